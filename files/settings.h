#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kaz {

struct Settings {
    std::int16_t StartupView = 1;  // 1 single-task window in front, 2 multi-task window
    std::string DataDir;
    std::string LastDataFile;
    float LiTarget = 1.0f;   // the target LI of the 改善目標 window, 0.5 .. 3 in steps of 0.05
    std::string Assessor{};  // the 評価者 a new set of assessment details starts with
    std::vector<std::string> RecentFiles = {};  // task files used last, newest first, at most 5
    bool operator==(const Settings&) const = default;
};

inline constexpr const char* kSettingsFileName = "KAZ.ini";

// Four CP932 lines with CR LF: the start-up view as a number item, the data directory,
// the last data file, the target LI as a number item (" 1 ", " 1.25 ", " .75 "); a fifth,
// the assessor's name (empty when none is remembered), then one line for each recent file
// that CP932 holds exactly; the fifth and later lines only when there is something to keep.
std::string WriteSettingsFile(const Settings& settings);
// Missing lines keep their defaults (a file of an older version has no fourth line);
// a start-up view other than 1 or 2 becomes 1, a target LI that is no number or lies
// outside 0.5 .. 3 becomes 1, any other is rounded to the nearest 0.05. Recent files are
// the non-empty lines among lines 5 to 9.
Settings ReadSettingsFile(std::string_view bytes);

inline constexpr float kLowestLiTarget = 0.5f;
inline constexpr float kHighestLiTarget = 3.0f;
// The nearest step of 0.05 within 0.5 .. 3; 1 for anything else (not a number, outside).
float ValidLiTarget(double value);

// The settings file's bytes with the fourth line set to `target` and everything else kept
// byte for byte (missing first lines written as their defaults): a new target is kept
// without storing what only the settings dialog confirms.
std::string WithLiTargetLine(std::string_view bytes, float target);

// The settings file's bytes with the fifth line set to `assessor` (a line feed as a blank),
// everything else kept as WithLiTargetLine keeps it.
std::string WithAssessorLine(std::string_view bytes, const std::string& assessor);

// The settings file's bytes with the recent files (those CP932 holds exactly) after the fifth
// line and the first five lines kept byte for byte (missing ones written as their defaults).
std::string WithRecentFileLines(std::string_view bytes, const std::vector<std::string>& recent);

// KAZ.ini holds the recent files that CP932 can hold exactly; a path with other characters
// ("𠮷") would come back as another one. Where the list has such a path, the whole list is
// kept, newest first, in a UTF-8 file beside KAZ.ini, one path a line with CR LF; a program
// that reads only KAZ.ini sees the others and no wrong entry.
inline constexpr const char* kRecentFilesFileName = "KAZ-recent.txt";
std::string RecentFilesPath(const std::string& settingsPath);
// That file's bytes for `recent`; nothing where KAZ.ini holds every path of it. A path with
// a line break is in neither.
std::optional<std::string> WriteRecentFilesFile(const std::vector<std::string>& recent);
// The recent files from KAZ.ini's list and that file's bytes: the file's list when it is the
// one written with KAZ.ini's (less the paths KAZ.ini cannot hold, it is the same), else
// KAZ.ini's, which a program that knows only KAZ.ini has changed since.
std::vector<std::string> RecentFilesOf(const std::vector<std::string>& fromIni,
                                       std::optional<std::string_view> recentFile);

// `dir` with a trailing "/" ("" stays empty).
std::string WithTrailingSlash(const std::string& dir);

// Where "KAZ.ini" lives: beside the program when that directory is writable (or already
// holds the file and nothing is in the user's configuration directory), else in
// `configDir` (the user's XDG configuration directory for this program).
std::string SettingsPath(const std::string& appDir, const std::string& configDir);

// The start-up read: the defaults when the file is missing or unreadable; the recent files
// as RecentFilesOf gives them.
Settings LoadSettings(const std::string& settingsPath);
// Writes all values (and the recent files' own file, or removes it where KAZ.ini holds
// them all); false when KAZ.ini could not be written (the old one stays).
bool SaveSettings(const Settings& settings, const std::string& settingsPath);
// Rewrites only the target LI line of the file (creating the file when there is none).
bool SaveLiTarget(float target, const std::string& settingsPath);
// Rewrites only the assessor line of the file (creating the file when there is none).
bool SaveAssessor(const std::string& assessor, const std::string& settingsPath);
// Rewrites only the recent files' lines (creating the file when there is none), and their
// own file as SaveSettings does.
bool SaveRecentFiles(const std::vector<std::string>& recent, const std::string& settingsPath);

}  // namespace kaz
