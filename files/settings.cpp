#include "files/settings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "files/cp932.h"
#include "files/desktop_files.h"
#include "files/disk.h"
#include "files/task_file.h"
#include "text/field_parse.h"
#include "text/lines.h"

namespace kaz {

namespace {

// A line feed would start another line; a lone CR stays, as in the other text lines.
std::string OneLine(const std::string& text)
{
    std::string out = Utf8ToCp932(text);
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

// The bytes with line `index` (0-based) replaced; lines before it that are missing are
// written as their defaults, lines after it stay.
std::string WithLine(std::string_view bytes, std::size_t index, const std::string& text)
{
    const std::vector<std::string_view> lines = SplitLines(bytes);
    const Settings defaults;
    std::string out;
    for (std::size_t i = 0; i < index; ++i) {
        if (i < lines.size())
            out += lines[i];
        else if (i == 0)
            out += NumberItem(defaults.StartupView);
        else if (i == 3)
            out += NumberItem(defaults.LiTarget);
        out += "\r\n";
    }
    out += text + "\r\n";
    // Lines a later version may add stay.
    for (std::size_t i = index + 1; i < lines.size(); ++i)
        out += std::string(lines[i]) + "\r\n";
    return out;
}

constexpr std::size_t kAssessorLine = 4;     // zero-based: the fifth line
constexpr std::size_t kFirstRecentLine = 5;  // the sixth line and on

// A path that a line can hold: no line break in it.
bool FitsALine(const std::string& path) { return path.find_first_of("\r\n") == std::string::npos; }

// The recent files as KAZ.ini holds them: those whose CP932 form reads back as the same path
// (a path with other characters would come back with "?" in their place, a wrong entry).
std::vector<std::string> Cp932RecentFiles(const std::vector<std::string>& recent)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < recent.size() && i < kRecentFileCount; ++i)
        if (FitsALine(recent[i]) && Cp932ToUtf8(Utf8ToCp932(recent[i])) == recent[i])
            out.push_back(recent[i]);
    return out;
}

std::string RecentLines(const std::vector<std::string>& recent)
{
    std::string out;
    for (const std::string& path : Cp932RecentFiles(recent))
        out += Utf8ToCp932(path) + "\r\n";
    return out;
}

}  // namespace

std::string WriteSettingsFile(const Settings& s)
{
    std::string out = NumberItem(s.StartupView) + "\r\n" + Utf8ToCp932(s.DataDir) + "\r\n" +
                      Utf8ToCp932(s.LastDataFile) + "\r\n" + NumberItem(s.LiTarget) + "\r\n";
    // The assessor's line stays, empty, where recent files follow it.
    if (!s.Assessor.empty() || !Cp932RecentFiles(s.RecentFiles).empty())
        out += OneLine(s.Assessor) + "\r\n";
    return out + RecentLines(s.RecentFiles);
}

float ValidLiTarget(double value)
{
    if (!(value >= kLowestLiTarget && value <= kHighestLiTarget))
        return 1.0f;
    return static_cast<float>(std::round(value * 20) / 20);
}

Settings ReadSettingsFile(std::string_view bytes)
{
    Settings s;
    const std::vector<std::string_view> lines = SplitLines(bytes);
    if (!lines.empty()) {
        double v = 0;
        const std::string item = TrimBlanks(lines[0]);
        if (ParseDecimalNumber(item, v) && (v == 1 || v == 2))
            s.StartupView = static_cast<std::int16_t>(v);
    }
    if (lines.size() > 1)
        s.DataDir = Cp932ToUtf8(lines[1]).value_or(std::string());
    if (lines.size() > 2)
        s.LastDataFile = Cp932ToUtf8(lines[2]).value_or(std::string());
    if (lines.size() > 3) {
        double v = 0;
        if (ParseDecimalNumber(TrimBlanks(lines[3]), v))
            s.LiTarget = ValidLiTarget(v);
    }
    if (lines.size() > kAssessorLine)
        s.Assessor = Cp932ToUtf8(lines[kAssessorLine]).value_or(std::string());
    for (std::size_t i = kFirstRecentLine;
         i < lines.size() && i < kFirstRecentLine + kRecentFileCount; ++i) {
        // A line with a lone CR names no path a save could write back: left out.
        const auto path = Cp932ToUtf8(lines[i]);
        if (path && !path->empty() && FitsALine(*path))
            s.RecentFiles.push_back(*path);
    }
    return s;
}

std::string WithLiTargetLine(std::string_view bytes, float target)
{
    return WithLine(bytes, 3, NumberItem(target));
}

std::string WithAssessorLine(std::string_view bytes, const std::string& assessor)
{
    return WithLine(bytes, kAssessorLine, OneLine(assessor));
}

std::string WithRecentFileLines(std::string_view bytes, const std::vector<std::string>& recent)
{
    const std::vector<std::string_view> lines = SplitLines(bytes);
    std::string out;
    for (std::size_t i = 0; i < kFirstRecentLine; ++i) {
        if (i < lines.size())
            out += lines[i];
        else if (i == 0)
            out += NumberItem(Settings{}.StartupView);
        else if (i == 3)
            out += NumberItem(Settings{}.LiTarget);
        out += "\r\n";
    }
    return out + RecentLines(recent);
}

std::string RecentFilesPath(const std::string& settingsPath)
{
    return Utf8FromPath(PathFromUtf8(settingsPath).replace_filename(kRecentFilesFileName));
}

std::optional<std::string> WriteRecentFilesFile(const std::vector<std::string>& recent)
{
    std::string out;
    bool needed = false;
    const std::vector<std::string> inIni = Cp932RecentFiles(recent);
    for (std::size_t i = 0; i < recent.size() && i < kRecentFileCount; ++i) {
        if (!FitsALine(recent[i]))
            continue;
        needed = needed || std::find(inIni.begin(), inIni.end(), recent[i]) == inIni.end();
        out += recent[i] + "\r\n";
    }
    if (!needed)
        return std::nullopt;
    return out;
}

std::vector<std::string> RecentFilesOf(const std::vector<std::string>& fromIni,
                                       std::optional<std::string_view> recentFile)
{
    if (!recentFile)
        return fromIni;
    std::vector<std::string> all;
    for (const std::string_view line : SplitLines(*recentFile))
        if (!line.empty() && all.size() < kRecentFileCount)
            all.emplace_back(line);
    // Written with the same list as KAZ.ini, or else stale: a program that knows only KAZ.ini
    // has changed the list since, and KAZ.ini is the one to trust.
    return Cp932RecentFiles(all) == fromIni ? all : fromIni;
}

std::string WithTrailingSlash(const std::string& dir)
{
    if (dir.empty() || dir.back() == '/')
        return dir;
    return dir + "/";
}

std::string SettingsPath(const std::string& appDir, const std::string& configDir)
{
    const std::string besideProgram = WithTrailingSlash(appDir) + kSettingsFileName;
    const std::string inConfig = WithTrailingSlash(configDir) + kSettingsFileName;
    if (!appDir.empty() && IsWritableDirectory(appDir))
        return besideProgram;
    if (configDir.empty() || (PathExists(besideProgram) && !PathExists(inConfig)))
        return appDir.empty() ? inConfig : besideProgram;
    return inConfig;
}

Settings LoadSettings(const std::string& settingsPath)
{
    const auto bytes = ReadWholeFile(settingsPath, 1 << 16);
    if (!bytes)
        return Settings{};
    Settings s = ReadSettingsFile(*bytes);
    const auto recent = ReadWholeFile(RecentFilesPath(settingsPath), 1 << 16);
    s.RecentFiles = RecentFilesOf(s.RecentFiles, recent);
    return s;
}

namespace {

// The list of every recent file beside KAZ.ini, or none where KAZ.ini holds them all. A
// convenience: a failure here costs at most the paths KAZ.ini cannot hold.
void SaveRecentFilesFile(const std::vector<std::string>& recent, const std::string& settingsPath)
{
    const std::string path = RecentFilesPath(settingsPath);
    if (const auto bytes = WriteRecentFilesFile(recent)) {
        WriteFileAtomically(path, *bytes);
    } else if (PathExists(path)) {
        std::error_code ec;
        std::filesystem::remove(PathFromUtf8(path), ec);
    }
}

}  // namespace

bool SaveSettings(const Settings& settings, const std::string& settingsPath)
{
    std::error_code ec;
    const std::filesystem::path dir = PathFromUtf8(settingsPath).parent_path();
    if (!dir.empty())
        std::filesystem::create_directories(dir, ec);
    if (!WriteFileAtomically(settingsPath, WriteSettingsFile(settings)))
        return false;
    SaveRecentFilesFile(settings.RecentFiles, settingsPath);
    return true;
}

namespace {

// Rewrites the file through `edit`, keeping what it cannot read rather than losing lines.
template <class Edit>
bool RewriteSettings(const std::string& settingsPath, Edit edit)
{
    const auto bytes = ReadWholeFile(settingsPath, 1 << 16);
    if (!bytes && PathExists(settingsPath))
        return false;  // unreadable: better no change than a file that lost its lines
    std::error_code ec;
    const std::filesystem::path dir = PathFromUtf8(settingsPath).parent_path();
    if (!dir.empty())
        std::filesystem::create_directories(dir, ec);
    return WriteFileAtomically(settingsPath, edit(bytes.value_or("")));
}

}  // namespace

bool SaveLiTarget(float target, const std::string& settingsPath)
{
    return RewriteSettings(settingsPath,
                           [&](std::string_view b) { return WithLiTargetLine(b, target); });
}

bool SaveAssessor(const std::string& assessor, const std::string& settingsPath)
{
    return RewriteSettings(settingsPath,
                           [&](std::string_view b) { return WithAssessorLine(b, assessor); });
}

bool SaveRecentFiles(const std::vector<std::string>& recent, const std::string& settingsPath)
{
    if (!RewriteSettings(settingsPath,
                         [&recent](std::string_view b) { return WithRecentFileLines(b, recent); }))
        return false;
    SaveRecentFilesFile(recent, settingsPath);
    return true;
}

}  // namespace kaz
