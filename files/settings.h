#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kaz {

struct Settings {
    std::int16_t StartupView = 1;  // 1 single-task window in front, 2 multi-task window
    std::string DataDir;
    std::string LastDataFile;
    bool operator==(const Settings&) const = default;
};

inline constexpr const char* kSettingsFileName = "KAZ.ini";

// Three CP932 lines with CR LF: the start-up view as a number item, the data directory,
// the last data file.
std::string WriteSettingsFile(const Settings& settings);
// Missing lines keep their defaults; a start-up view other than 1 or 2 becomes 1.
Settings ReadSettingsFile(std::string_view bytes);

// `dir` with a trailing "/" ("" stays empty).
std::string WithTrailingSlash(const std::string& dir);

// Where "KAZ.ini" lives: beside the program when that directory is writable (or already
// holds the file and nothing is in the user's configuration directory), else in
// `configDir` (the user's XDG configuration directory for this program).
std::string SettingsPath(const std::string& appDir, const std::string& configDir);

// The start-up read: the defaults when the file is missing or unreadable.
Settings LoadSettings(const std::string& settingsPath);
// Writes all three values; false when the file could not be written (the old one stays).
bool SaveSettings(const Settings& settings, const std::string& settingsPath);

}  // namespace kaz
