#pragma once
// The settings panel the hub's cog opens: the sound switch, music and effect volumes, full screen,
// pausing when the player goes away, the battle speed, and a page that lists the keyboard and mouse
// controls.

#include <memory>

#include "game/shell/TradeHostOverlay.h"

namespace eng {
class Label;
class MenuItem;
class Node;
class ProgressBar;
class Sprite;
}  // namespace eng

class SettingsPanel : public TradeHostOverlay {
public:
    /// The overlay's name on the running scene.
    static constexpr const char* kName = "settings";

    /// Lays a new panel over the running scene; null without one.
    static SettingsPanel* show();
    /// The panel on the running scene, or null.
    static SettingsPanel* find();

    SettingsPanel();
    ~SettingsPanel() override;

    /// The volume rows, in percent (what the sliders show).
    int musicVolume() const;
    int effectsVolume() const;
    /// Moves a volume slider to a design x, as a finger dragging its knob there would.
    void dragMusicTo(float x);
    void dragEffectsTo(float x);
    /// True while the controls page shows instead of the settings.
    bool showsControls() const;
    /// Switches between the settings and the controls page.
    void showControls(bool on);

private:
    struct Slider;
    struct Switch;

    void buildSettingsPage();
    void buildControlsPage();
    void addRow(eng::Node& page, float y, const char* word);
    Slider* addSlider(eng::Node& page, float y, const char* word, int percent, void (*apply)(int));
    Switch* addSwitch(eng::Node& page, float y, const char* word, bool on, void (*apply)(bool));
    void toggleSpeed();
    void showSpeed();
    void back();

    eng::Node* settingsPage_ = nullptr;
    eng::Node* controlsPage_ = nullptr;
    std::unique_ptr<Switch> sound_;
    std::unique_ptr<Slider> music_;
    std::unique_ptr<Slider> effects_;
    std::unique_ptr<Switch> fullscreen_;
    std::unique_ptr<Switch> pauseAway_;
    eng::MenuItem* speed_ = nullptr;
    eng::MenuItem* controls_ = nullptr;
};
