#include "desktop_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "disk.h"

namespace kaz {

std::optional<FileStamp> StampOf(const std::string& path)
{
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStamp{static_cast<std::uintmax_t>(st.st_size),
                     std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool ChangedSinceKnown(const std::string& path, const std::optional<KnownFile>& known)
{
    if (!known || known->path != path)
        return false;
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
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0)
        return "フォルダが見つかりません";
    if (!S_ISDIR(st.st_mode))
        return "フォルダではありません";
    // Tried rather than asked: permission bits do not tell about read-only mounts or ACLs.
    if (::access(dir.c_str(), W_OK | X_OK) != 0 || !CanCreateBeside(dir + "/kaz-check"))
        return "書き込み権限がありません";
    return {};
}

std::vector<std::string> WithRecentFile(std::vector<std::string> recent, const std::string& path)
{
    if (path.empty())
        return recent;
    recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
    recent.insert(recent.begin(), path);
    if (recent.size() > kRecentFileCount)
        recent.resize(kRecentFileCount);
    return recent;
}

}  // namespace kaz
