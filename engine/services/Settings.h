#pragma once
// The player's settings for this machine (volumes, window, pause on focus loss, battle speed), kept
// in their own small file beside the profile so that neither can damage the other.

#include <string>

namespace eng {

/// What the player chose; the defaults are what a first run uses.
struct Settings {
    int musicVolume = 100;        ///< percent, 0..100
    int effectsVolume = 100;      ///< percent, 0..100
    bool fullscreen = false;
    bool hasWindowPlace = false;  ///< a window position was remembered
    int windowX = 0, windowY = 0;
    int windowWidth = 1280, windowHeight = 768;
    bool pauseOnFocusLoss = true;  ///< the battle pauses when the window loses focus or is minimised
    int battleSpeed = 1;           ///< logic steps per drawn frame in battle: 1 or 2

    bool operator==(const Settings&) const = default;
};

/// How a settings file read.
enum class SettingsLoad {
    kFresh,    ///< no file yet: defaults
    kOk,       ///< read whole
    kDamaged,  ///< unreadable in part: what could be read was kept, the file was set aside
};

/// The settings file "settings.ini" in one folder: `key=value` lines. Reads take every good line
/// and default the rest; a file with a bad line is renamed "settings.ini.damaged-<unix time>" so
/// the next write cannot destroy it. Writes go to a temporary file that is synced and renamed over
/// the old one, so a write is whole or not at all.
class SettingsFile {
public:
    /// File name inside the folder.
    static constexpr const char* kFileName = "settings.ini";

    /// Reads the folder's settings into out (defaults for anything missing or bad).
    static SettingsLoad load(const std::string& dir, Settings& out);
    /// Writes all settings at once; false (with a warning) when the disk refused.
    static bool save(const std::string& dir, const Settings& settings);
    /// The file's text for some settings (one `key=value` a line).
    static std::string format(const Settings& settings);
    /// Parses a file's text into out; false when any line was bad (out keeps the good ones).
    static bool parse(const std::string& text, Settings& out);
};

/// The settings of this run and where they live (one per process).
class SettingsStore {
public:
    /// The current settings (defaults until load()).
    static Settings& current();
    /// Loads the folder's file into current() and remembers the folder for commit().
    static SettingsLoad load(const std::string& dir);
    /// Writes current() to the folder it was loaded from; false when that failed or none was loaded.
    static bool commit();
    /// True once load() ran.
    static bool loaded();
    /// Sets the installed audio player's music and effect levels from current().
    static void applyAudio();
    /// Forgets the folder and restores the defaults (tests).
    static void reset();
};

}  // namespace eng
