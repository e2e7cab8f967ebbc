#include "settings.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "cp932.h"
#include "disk.h"
#include "task_file.h"
#include "text/field_parse.h"
#include "text/lines.h"

namespace kaz {

std::string WriteSettingsFile(const Settings& s)
{
    return NumberItem(s.StartupView) + "\r\n" + Utf8ToCp932(s.DataDir) + "\r\n" +
           Utf8ToCp932(s.LastDataFile) + "\r\n" + NumberItem(s.LiTarget) + "\r\n";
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
    return s;
}

std::string WithLiTargetLine(std::string_view bytes, float target)
{
    const std::vector<std::string_view> lines = SplitLines(bytes);
    std::string out;
    for (std::size_t i = 0; i < 3; ++i) {
        if (i < lines.size())
            out += lines[i];
        else if (i == 0)
            out += NumberItem(Settings{}.StartupView);
        out += "\r\n";
    }
    out += NumberItem(target) + "\r\n";
    // Lines a later version may add stay.
    for (std::size_t i = 4; i < lines.size(); ++i)
        out += std::string(lines[i]) + "\r\n";
    return out;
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
    if (auto bytes = ReadWholeFile(settingsPath, 1 << 16))
        return ReadSettingsFile(*bytes);
    return Settings{};
}

bool SaveSettings(const Settings& settings, const std::string& settingsPath)
{
    std::error_code ec;
    const std::filesystem::path dir = PathFromUtf8(settingsPath).parent_path();
    if (!dir.empty())
        std::filesystem::create_directories(dir, ec);
    return WriteFileAtomically(settingsPath, WriteSettingsFile(settings));
}

bool SaveLiTarget(float target, const std::string& settingsPath)
{
    const auto bytes = ReadWholeFile(settingsPath, 1 << 16);
    if (!bytes && PathExists(settingsPath))
        return false;  // unreadable: better no target than a file that lost its lines
    std::error_code ec;
    const std::filesystem::path dir = PathFromUtf8(settingsPath).parent_path();
    if (!dir.empty())
        std::filesystem::create_directories(dir, ec);
    return WriteFileAtomically(settingsPath, WithLiTargetLine(bytes.value_or(""), target));
}

}  // namespace kaz
