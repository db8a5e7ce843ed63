/*
 * Turns settings into key=value text and back, and keeps one loaded copy for the process. Two
 * tables pair each key with a Settings member; format and parse both walk them, so a new setting
 * needs a field and a table row. SettingsStore::load remembers the folder and fills the shared
 * copy, callers change it through current(), and commit writes it back through SettingsFile::save.
 * The load has to come first, since commit refuses without a folder.
 */
#include "engine/services/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/core/Warning.h"
#include "engine/services/SaveFolder.h"
#include "engine/services/Services.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

// Bounds are inclusive and checked only in parse. format writes whatever the field holds, so a
// battle speed of 3 would be saved and then make the next load report damage.
struct IntField {
    const char* key;
    int Settings::*field;
    int lo, hi;
};
struct BoolField {
    const char* key;
    bool Settings::*field;
};

// Window places are screen coordinates and may be negative on a multi-monitor desktop.
constexpr IntField kInts[] = {
    {"music_volume", &Settings::musicVolume, 0, 100},
    {"effects_volume", &Settings::effectsVolume, 0, 100},
    {"window_x", &Settings::windowX, -100000, 100000},
    {"window_y", &Settings::windowY, -100000, 100000},
    {"window_width", &Settings::windowWidth, 160, 100000},
    {"window_height", &Settings::windowHeight, 96, 100000},
    {"battle_speed", &Settings::battleSpeed, 1, 2},
};
constexpr BoolField kBools[] = {
    {"fullscreen", &Settings::fullscreen},
    {"window_placed", &Settings::hasWindowPlace},
    {"pause_on_focus_loss", &Settings::pauseOnFocusLoss},
};

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The whole text must be a number that fits an int: "80" passes, while "80%", "+80" and an empty
// value fail. out may already be changed on failure ("80%" leaves 80), so use it only after true.
bool toInt(std::string_view s, int& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// A rename is durable only once its folder's entry is synced.
void syncFolder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

struct Store {
    Settings settings;
    std::string dir;
    bool loaded = false;
};

Store& store() {
    static Store s;
    return s;
}

}  // namespace

std::string SettingsFile::format(const Settings& s) {
    std::ostringstream out;
    out << "# Quellmark settings\n";
    for (const IntField& f : kInts) out << f.key << '=' << s.*(f.field) << '\n';
    for (const BoolField& f : kBools) out << f.key << '=' << (s.*(f.field) ? 1 : 0) << '\n';
    return out.str();
}

// Overwrites only the fields that have a good line, so the caller sets the defaults beforehand.
// With "music_volume = 80" the field becomes 80; a later "music_volume=101" leaves 80 in place and
// makes the result false. Of several good lines for one key, the last wins.
bool SettingsFile::parse(const std::string& text, Settings& out) {
    bool good = true;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            good = false;
            continue;
        }
        const std::string_view key = trim(line.substr(0, eq));
        const std::string_view value = trim(line.substr(eq + 1));
        int v = 0;
        for (const IntField& f : kInts) {
            if (key != f.key) continue;
            if (toInt(value, v) && v >= f.lo && v <= f.hi) {
                out.*(f.field) = v;
            } else {
                good = false;
            }
        }
        for (const BoolField& f : kBools) {
            if (key != f.key) continue;
            if (value == "0" || value == "1") {
                out.*(f.field) = value == "1";
            } else {
                good = false;
            }
        }
        // A key this version does not know (a newer version's) is left alone rather than taken as damage.
    }
    return good;
}

SettingsLoad SettingsFile::load(const std::string& dir, Settings& out) {
    out = Settings{};
    const fs::path path = fs::path(dir) / kFileName;
    std::error_code ec;
    if (!fs::exists(path, ec)) return SettingsLoad::kFresh;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string body = text.str();
    // A text file of ours holds no NUL byte and stays small.
    const bool plausible = in.good() || in.eof();
    // The order matters: parse runs only once the stream, size and NUL checks have passed, so a
    // file that fails one of them leaves out at its defaults.
    if (plausible && body.size() < 64 * 1024 && body.find('\0') == std::string::npos && parse(body, out)) {
        return SettingsLoad::kOk;
    }
    if (body.size() >= 64 * 1024 || body.find('\0') != std::string::npos) out = Settings{};
    const std::string aside = std::string(kFileName) + ".damaged-" + std::to_string(std::time(nullptr));
    fs::rename(path, fs::path(dir) / aside, ec);
    warn(path.string(), "settings damaged, defaults used for what could not be read", "kept as " + aside);
    syncFolder(dir);
    return SettingsLoad::kDamaged;
}

bool SettingsFile::save(const std::string& dir, const Settings& settings) {
    const fs::path path = fs::path(dir) / kFileName;
    const fs::path tmp = fs::path(dir) / (std::string(kFileName) + ".new");
    const std::string body = format(settings);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        size_t done = 0;
        // write may take only part of the buffer, so the loop goes on from the bytes already
        // accepted.
        while (ok && done < body.size()) {
            const ssize_t n = ::write(fd, body.data() + done, body.size() - done);
            ok = n > 0;
            if (ok) done += static_cast<size_t>(n);
        }
        // The data must be on disk before the rename, or a crash could leave the real name
        // pointing at an incomplete file.
        ok = ok && ::fsync(fd) == 0;
        // close stands first so that the descriptor is released even when an earlier step failed.
        ok = ::close(fd) == 0 && ok;
    }
    std::error_code ec;
    if (ok) {
        // Both names are in the same folder, so the rename replaces the old file in one step;
        // until then the old settings are untouched.
        fs::rename(tmp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(tmp, ec);
        warn(path.string(), "cannot write settings", ec ? ec.message() : std::string("write failed"));
        return false;
    }
    syncFolder(dir);
    // Counted only after the rename, so whoever sees the count move finds the new file in place.
    noteSaveFolderWrite();
    return true;
}

Settings& SettingsStore::current() { return store().settings; }

SettingsLoad SettingsStore::load(const std::string& dir) {
    store().dir = dir;
    // Set whatever the load finds, so a first run with no file can still commit and create one.
    store().loaded = true;
    return SettingsFile::load(dir, store().settings);
}

bool SettingsStore::commit() {
    // Before a load there is no folder to write to, so this fails without a warning.
    if (!store().loaded) return false;
    return SettingsFile::save(store().dir, store().settings);
}

bool SettingsStore::loaded() { return store().loaded; }

// Scales percent to a fraction, 80 becoming 0.8. The levels are pushed once, so call it again
// after changing a volume or installing another player.
void SettingsStore::applyAudio() {
    const Settings& s = store().settings;
    Services::audio().setMusicVolume(static_cast<float>(s.musicVolume) / 100.0f);
    Services::audio().setEffectsVolume(static_cast<float>(s.effectsVolume) / 100.0f);
}

// Assigns in place, so references from current() stay valid and now show the defaults; commit
// fails again until the next load.
void SettingsStore::reset() { store() = Store{}; }

}  // namespace eng
