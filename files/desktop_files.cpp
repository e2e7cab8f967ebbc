/*
 * Gives the desktop program's file bookkeeping. StampOf reads a regular file's size and
 * modification time on either platform, and ChangedSinceKnown compares that with the stamp taken
 * at the last load or save to spot an edit made elsewhere. Alongside sit the rule for adding the
 * task file extension, a check that a data folder exists and accepts new files, and the update of
 * the recent-files list.
 */
#include "files/desktop_files.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>

#include "files/disk.h"

namespace kaz {

#ifdef _WIN32

std::optional<FileStamp> StampOf(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // Directories and devices give nothing, so only ordinary files get a stamp.
    if (path.empty() ||
        !GetFileAttributesExW(PathFromUtf8(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
        return std::nullopt;
    // FILETIME counts 100 ns steps from 1601-01-01.
    constexpr std::int64_t kUnixEpochIn100ns = 116444736000000000;
    const std::int64_t ticks = (std::int64_t(data.ftLastWriteTime.dwHighDateTime) << 32) |
                               data.ftLastWriteTime.dwLowDateTime;
    // The 64-bit write time is moved to the Unix epoch and scaled to nanoseconds: a write one
    // second after 1970 has ticks = kUnixEpochIn100ns + 10000000, which gives 1000000000.
    return FileStamp{(std::uintmax_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
                     (ticks - kUnixEpochIn100ns) * 100};
}

#else

std::optional<FileStamp> StampOf(const std::string& path)
{
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStamp{static_cast<std::uintmax_t>(st.st_size),
                     std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

#endif

bool ChangedSinceKnown(const std::string& path, const std::optional<KnownFile>& known)
{
    if (!known || known->path != path)
        return false;
    // A file that is missing now counts as unchanged. A file that exists now but had no stamp then
    // counts as changed, since a stamp never equals nothing.
    const auto now = StampOf(path);
    return now && now != known->stamp;
}

bool NeedsTaskFileExtension(const std::string& title)
{
    // ".profile" is a name without an extension; "job." ends in an empty one.
    return title.size() > 0 && title.find('.', 1) == std::string::npos;
}

std::string DataDirProblem(const std::string& dir)
{
    if (dir.empty())
        return {};
#ifdef _WIN32
    // Folder permissions are not at hand there: only creating a file tells.
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(PathFromUtf8(dir), ec);
    if (ec || !std::filesystem::exists(st))
        return "フォルダが見つかりません";
    if (!std::filesystem::is_directory(st))
        return "フォルダではありません";
    // The probe's temporary file is made inside dir and removed again at once.
    if (!CanCreateBeside(dir + "/kaz-check"))
        return "書き込み権限がありません";
    return {};
#else
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0)
        return "フォルダが見つかりません";
    if (!S_ISDIR(st.st_mode))
        return "フォルダではありません";
    // Tried rather than asked: permission bits do not tell about read-only mounts or ACLs.
    if (::access(dir.c_str(), W_OK | X_OK) != 0 || !CanCreateBeside(dir + "/kaz-check"))
        return "書き込み権限がありません";
    return {};
#endif
}

std::vector<std::string> WithRecentFile(std::vector<std::string> recent, const std::string& path)
{
    if (path.empty())
        return recent;
    // Any earlier entry of the same path is dropped before the new front entry is added. With
    // {a,b,c,d,e}, adding c gives {c,a,b,d,e}, and adding f gives six entries, cut back to
    // {f,a,b,c,d}.
    recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
    recent.insert(recent.begin(), path);
    if (recent.size() > kRecentFileCount)
        recent.resize(kRecentFileCount);
    return recent;
}

}  // namespace kaz
