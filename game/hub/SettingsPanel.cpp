/*
 * Shows an overlay with two pages, the settings and a list of the controls, of which one is
 * visible at a time. A row's nodes belong to the scene graph, while a small Slider or Switch
 * record keeps its value and a plain function that applies a change. Touch handlers hold raw
 * pointers to these records, so a record has to live as long as its row can be touched. A slider
 * applies its level while it is dragged and commits when let go; switches and the speed button
 * commit at each change.
 */
#include "game/hub/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Application.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "game/data/ScreenLook.h"
#include "game/shell/ControlAudio.h"

namespace {

constexpr float kRowX = 640.0f;
constexpr float kWordX = 340.0f;
// Centre 700 and width 300 put the trough's ends at x 550 and 850, the range that dragTo() maps to
// 0 to 100 percent.
constexpr float kSliderX = 700.0f;
constexpr float kSliderWidth = 300.0f;
constexpr float kPercentX = 918.0f;
constexpr float kSwitchX = 860.0f;
/// The knob covers the word that does not hold: right of centre while on, left while off.
constexpr float kKnobShift = 30.0f;
// The rows step down by 70. A new row has to keep clear of the controls button, centred at height
// 140.
constexpr float kRowSound = 580.0f, kRowMusic = 510.0f, kRowEffects = 440.0f, kRowFullscreen = 370.0f,
                kRowAway = 300.0f, kRowSpeed = 230.0f;
constexpr eng::Vec2 kControlsButton{640.0f, 140.0f};
constexpr eng::Vec2 kClose{1000.0f, 676.0f};
/// A finger need not hit the thin trough exactly.
constexpr float kGrab = 22.0f;
constexpr int kPageZ = 5;
/// The pictures carry their own words; their buttons get no caption.
constexpr float kCaption = 20.0f;

// A reference to the current settings: assigning through it changes them in memory, and
// SettingsStore::commit() is a separate step left to the callers.
eng::Settings& settings() { return eng::SettingsStore::current(); }

// The setting is kept as a whole percent, while the audio service is given a fraction: 70 becomes
// 0.7. This runs at each step of a drag, so it does not commit.
void applyMusic(int percent) {
    settings().musicVolume = percent;
    eng::Services::audio().setMusicVolume(static_cast<float>(percent) / 100.0f);
}

void applyEffects(int percent) {
    settings().effectsVolume = percent;
    eng::Services::audio().setEffectsVolume(static_cast<float>(percent) / 100.0f);
}

void applyFullscreen(bool on) {
    settings().fullscreen = on;
    eng::Application::instance().setFullscreen(on);
}

// Just records the choice; unlike the other switches it calls no service.
void applyPauseAway(bool on) { settings().pauseOnFocusLoss = on; }

// The game's sound switch, the same one the battle's pause panel turns: it stays in the profile.
void applySound(bool on) {
    // The flag changes first, so that the two calls after it run with the new value. They are made
    // for on and off alike.
    ControlAudio::isMusic = on;
    ControlAudio::stopBackGround();
    ControlAudio::runMusicMenu();
    // Written to the profile store under its own key, apart from the Settings object that
    // Switch::toggle() commits.
    eng::Services::store().setBool("za", on);
}

// The default anchor is the middle of the left edge, so texts given the same x line up on the left
// whatever their length. The returned pointer does not own the label; the page does.
eng::Label* addText(eng::Node& page, std::string_view text, float size, eng::Vec2 at, eng::Color3B colour,
                    eng::Vec2 anchor = {0.0f, 0.5f}) {
    auto label = eng::Label::create(text, screenlook::kFont, size, true);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setColor(colour);
    return page.add(std::move(label), 2);
}

}  // namespace

// The state of one slider row. The node pointers are borrowed from the page, and percent stays
// within 0 to 100 because both addSlider() and dragTo() clamp it.
struct SettingsPanel::Slider {
    eng::Node* track = nullptr;
    eng::ProgressBar* fill = nullptr;
    eng::Sprite* knob = nullptr;
    eng::Label* value = nullptr;
    int percent = 0;
    void (*apply)(int) = nullptr;

    // Brings fill, knob and number in line with percent. At 25 the knob stands at 550 + 75 = 625.
    void show() {
        fill->setPercentage(static_cast<float>(percent));
        knob->setPositionX(kSliderX - kSliderWidth * 0.5f + kSliderWidth * static_cast<float>(percent) / 100.0f);
        value->setString(std::to_string(percent) + "%");
    }
    void dragTo(float x) {
        // The inverse of the knob's placing in show(): x 625 gives (625 - 550) / 300 = 0.25, so 25
        // percent. Points left of 550 clamp to 0 and points right of 850 to 100.
        const float share = (x - (kSliderX - kSliderWidth * 0.5f)) / kSliderWidth;
        const int next = static_cast<int>(std::lround(std::clamp(share, 0.0f, 1.0f) * 100.0f));
        // Many small finger moves round to the same percent; these end here without calling the
        // service or redrawing.
        if (next == percent) return;
        percent = next;
        apply(percent);
        show();
    }
};

// The state of one switch row. The knob is borrowed from the page, and the value changes through
// toggle().
struct SettingsPanel::Switch {
    eng::Sprite* knob = nullptr;
    bool on = false;
    void (*apply)(bool) = nullptr;

    // The knob stands at x 890 while on and 830 while off.
    void show() { knob->setPositionX(kSwitchX + (on ? kKnobShift : -kKnobShift)); }
    void toggle() {
        on = !on;
        // Applied before the commit, so that the commit includes the new value, and before the
        // click, which then plays with the change already in force.
        apply(on);
        eng::SettingsStore::commit();
        ControlAudio::runSoundButton();
        show();
    }
};

// The overlay is handed over to the running scene and the caller gets a borrowed pointer. The
// static cast holds because the object passed in is made here as a SettingsPanel.
SettingsPanel* SettingsPanel::show() {
    return static_cast<SettingsPanel*>(showOnRunningScene(std::make_unique<SettingsPanel>()));
}

// Gives null when nothing is found under the name or when what is found is of another type.
SettingsPanel* SettingsPanel::find() { return dynamic_cast<SettingsPanel*>(findOnRunningScene(kName)); }

SettingsPanel::SettingsPanel() : TradeHostOverlay(kName, true) {
    auto dim = std::make_unique<eng::ColorLayer>(eng::Color4B{0, 0, 0, 160});
    dim->setPosition(0, 0);
    addChild(std::move(dim), 0);
    buildSettingsPage();
    buildControlsPage();
    // Both pages must be built by now, since showControls() uses them without a null check.
    showControls(false);
    // The cancel button and the back key share back(), so both leave the controls page before they
    // close the panel.
    addButton("img/button_cancel.png", "", kCaption, kClose, [this] { back(); });
    setOnBack([this] { back(); });
}

// Defined here because Slider and Switch are complete types only in this file, and the members
// that own them need that to delete them.
SettingsPanel::~SettingsPanel() = default;

// The backing lies at depth 1 and the word at 2; the row's slider or switch is added by the caller
// at 2 and above.
void SettingsPanel::addRow(eng::Node& page, float y, const char* word) {
    auto row = eng::Sprite::create("menu/settings_row.png");
    row->setPosition(kRowX, y);
    page.addChild(std::move(row), 1);
    addText(page, word, 26, {kWordX, y}, screenlook::kInk);
}

// Returns a record that the caller must take over, as buildSettingsPage() does with reset();
// otherwise it leaks.
SettingsPanel::Slider* SettingsPanel::addSlider(eng::Node& page, float y, const char* word, int percent,
                                                void (*apply)(int)) {
    addRow(page, y, word);
    auto s = std::make_unique<Slider>();
    auto track = eng::Sprite::create("menu/slider_track.png");
    track->setPosition(kSliderX, y);
    s->track = page.add(std::move(track), 2);
    auto fill = eng::ProgressBar::create("menu/slider_fill.png", eng::FillFrom::Left);
    fill->setPosition(kSliderX, y);
    s->fill = page.add(std::move(fill), 3);
    auto knob = eng::Sprite::create("img/btnShow.png");
    // show() moves the knob along x only, so its height has to be set here.
    knob->setPosition(kSliderX, y);
    knob->setScale(0.8f);
    s->knob = page.add(std::move(knob), 4);
    // Centred on its point, so the number stays in place as it grows from "5%" to "100%".
    s->value = addText(page, "", 24, {kPercentX, y}, screenlook::kInk, {0.5f, 0.5f});
    // A stored level outside the range is shown at the nearer limit. The setting itself is not
    // rewritten until the slider is moved.
    s->percent = std::clamp(percent, 0, 100);
    s->apply = apply;
    s->show();
    // The handlers keep this pointer, not the local owner, which release() empties at the end. The
    // record itself stays at the same address.
    Slider* slider = s.get();
    // The slider follows the finger from anywhere on its trough; the new level is kept when it lets go.
    auto grab = [slider](const eng::Touch& t) {
        // The box is widened by 22 on each side: the origin moves back by 22 and the size grows by
        // 44. It is compared with the touch point without conversion, which relies on the page
        // lying unshifted at the origin.
        eng::Rect box = slider->track->getBoundingBox();
        box.origin = box.origin - eng::Vec2{kGrab, kGrab};
        box.size = {box.size.width + 2 * kGrab, box.size.height + 2 * kGrab};
        if (!box.containsPoint(t.getLocation())) return false;
        // The level jumps to the finger on the first press, before any movement.
        slider->dragTo(t.getLocation().x);
        return true;
    };
    // Moves are not tested against the box, so a drag goes on when the finger strays off the
    // trough; the clamp in dragTo() holds it at the ends.
    s->track->addTouchListener(eng::makeSwallowingListener(
        grab, [slider](const eng::Touch& t) { slider->dragTo(t.getLocation().x); },
        [](const eng::Touch&, bool) {
            // One commit for the whole drag instead of one per step. The cancelled flag is
            // ignored, because the level has already been applied.
            eng::SettingsStore::commit();
            // The effects level is heard by a click at it; music is heard as it plays.
            ControlAudio::runSoundButton();
        }));
    return s.release();
}

// The caller takes over the returned record, as with addSlider().
SettingsPanel::Switch* SettingsPanel::addSwitch(eng::Node& page, float y, const char* word, bool on,
                                                void (*apply)(bool)) {
    addRow(page, y, word);
    auto s = std::make_unique<Switch>();
    auto track = eng::Sprite::create("menu/switch_track.png");
    track->setPosition(kSwitchX, y);
    eng::Sprite* trackNode = page.add(std::move(track), 2);
    auto knob = eng::Sprite::create("img/btnShow.png");
    knob->setPosition(kSwitchX, y);
    s->knob = page.add(std::move(knob), 4);
    s->on = on;
    s->apply = apply;
    s->show();
    Switch* sw = s.get();
    trackNode->addTouchListener(eng::makeSwallowingListener(
        [trackNode](const eng::Touch& t) { return trackNode->getBoundingBox().containsPoint(t.getLocation()); },
        [](const eng::Touch&) {},
        [trackNode, sw](const eng::Touch& t, bool cancelled) {
            // The switch turns on release, not on press: sliding off the track before letting go,
            // or a cancelled touch, leaves it as it was.
            if (!cancelled && trackNode->getBoundingBox().containsPoint(t.getLocation())) sw->toggle();
        }));
    return s.release();
}

void SettingsPanel::buildSettingsPage() {
    auto page = std::make_unique<eng::Node>();
    page->setAnchorPoint({0, 0});
    // The reference stays good after the page is moved into the panel below, since the move passes
    // on ownership and not the node itself.
    eng::Node& p = *page;
    auto tab = eng::Sprite::create("menu/tab_settings.png");
    tab->setPosition(640.0f, 384.0f);
    p.addChild(std::move(tab), 0);
    const eng::Settings& s = settings();
    // The starting value comes from ControlAudio, not from Settings as for the rows below.
    sound_.reset(addSwitch(p, kRowSound, "SOUND", ControlAudio::isMusic, applySound));
    music_.reset(addSlider(p, kRowMusic, "MUSIC", s.musicVolume, applyMusic));
    effects_.reset(addSlider(p, kRowEffects, "EFFECTS", s.effectsVolume, applyEffects));
    fullscreen_.reset(addSwitch(p, kRowFullscreen, "FULL SCREEN", s.fullscreen, applyFullscreen));
    pauseAway_.reset(addSwitch(p, kRowAway, "PAUSE WHEN AWAY", s.pauseOnFocusLoss, applyPauseAway));
    addRow(p, kRowSpeed, "BATTLE SPEED");
    settingsPage_ = add(std::move(page), kPageZ);
    // This button and the controls button are added to the panel, not the page, so showControls()
    // has to hide them separately. The pictures given here are placeholders until showSpeed() sets
    // those for the stored speed, which it can do only once speed_ is assigned.
    speed_ = addButton(eng::Sprite::create("img/button_speed_1.png"), eng::Sprite::create("img/button_speed_1.png"),
                       {kSwitchX, kRowSpeed}, [this] { toggleSpeed(); });
    speed_->setScale(0.8f);
    showSpeed();
    controls_ = addButton("menu/button_controls.png", "", kCaption, kControlsButton, [this] { showControls(true); });
}

void SettingsPanel::buildControlsPage() {
    auto page = std::make_unique<eng::Node>();
    page->setAnchorPoint({0, 0});
    auto tab = eng::Sprite::create("menu/tab_controls.png");
    tab->setPosition(640.0f, 384.0f);
    page->addChild(std::move(tab), 0);
    struct Line {
        const char* keys;
        const char* action;
    };
    static constexpr Line kLines[] = {
        {"Left button", "aim and fire; hold to repeat"},
        {"Space / right button", "shield"},
        {"E / middle button", "bullet rain"},
        {"1 / 2 / Tab", "switch guns"},
        {"Esc / P", "pause and resume the battle"},
        {"F", "battle speed 1x / 2x"},
        {"F11 / Alt+Enter", "full screen"},
        {"Wheel / drag", "scroll lists"},
        {"Esc", "back, on every other screen"},
    };
    // Nine lines at steps of 54 run from 592 down to 160; a further line would land at 106.
    float y = 592.0f;
    for (const Line& l : kLines) {
        // Keys start at x 320 and actions at 620, so a longer key text must fit within 300 points.
        addText(*page, l.keys, 23, {320.0f, y}, {255, 196, 90});
        addText(*page, l.action, 23, {620.0f, y}, {235, 242, 247});
        y -= 54.0f;
    }
    controlsPage_ = add(std::move(page), kPageZ);
}

// The accessors and drag methods use the records directly, which works because the constructor has
// filled them.
int SettingsPanel::musicVolume() const { return music_->percent; }
int SettingsPanel::effectsVolume() const { return effects_->percent; }
// Takes the same path as a finger, so x 700 means 50 percent, but does not commit; that belongs to
// the end of a touch.
void SettingsPanel::dragMusicTo(float x) { music_->dragTo(x); }
void SettingsPanel::dragEffectsTo(float x) { effects_->dragTo(x); }

// The page's visibility is itself the state, so there is no separate flag to keep in step.
bool SettingsPanel::showsControls() const { return controlsPage_->isVisible(); }

void SettingsPanel::showControls(bool on) {
    controlsPage_->setVisible(on);
    settingsPage_->setVisible(!on);
    // A hidden page's buttons and sliders take no touches.
    for (eng::Node* page : {settingsPage_, controlsPage_}) {
        const bool shown = page->isVisible();
        // Covers direct children only. That is enough for the slider and switch tracks, which are
        // added straight to the page; a control nested deeper would go on taking touches.
        for (const auto& child : page->getChildren()) {
            for (const auto& l : child->touchListeners()) l->enabled = shown;
        }
    }
    if (speed_) speed_->setVisible(!on);
    if (controls_) controls_->setVisible(!on);
}

void SettingsPanel::toggleSpeed() {
    // A stored speed of 2 becomes 1, and whatever else is stored becomes 2.
    settings().battleSpeed = settings().battleSpeed == 2 ? 1 : 2;
    eng::SettingsStore::commit();
    ControlAudio::runSoundButton();
    showSpeed();
}

void SettingsPanel::showSpeed() {
    const char* file = settings().battleSpeed == 2 ? "img/button_speed_2.png" : "img/button_speed_1.png";
    // The two images are separate sprites because each is handed over to the button. The pressed
    // one is the same picture made fainter.
    speed_->setNormalImage(eng::Sprite::create(file));
    auto pressed = eng::Sprite::create(file);
    pressed->setOpacity(100);
    speed_->setPressedImage(std::move(pressed));
}

// From the controls page the first call returns to the settings, and a second one closes the
// panel.
void SettingsPanel::back() {
    if (showsControls()) {
        showControls(false);
        return;
    }
    close();
}
