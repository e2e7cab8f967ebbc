#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kaz {

// What a file looked like when this run last read or wrote it, so that a save notices
// another program's (or another copy's) write in between.
struct FileStamp {
    std::uintmax_t size = 0;
    std::int64_t modifiedNs = 0;  // modification time, nanoseconds since the epoch
    bool operator==(const FileStamp&) const = default;
};

// Nothing when the path is not a regular file that can be looked at.
std::optional<FileStamp> StampOf(const std::string& path);

// The file the task set was last loaded from or saved to, with its stamp at that moment.
struct KnownFile {
    std::string path;
    std::optional<FileStamp> stamp;
};

// Whether saving over `path` would overwrite a change made since `known` was taken: the
// same file, it exists, and it differs in size or time from then (or was not there then).
bool ChangedSinceKnown(const std::string& path, const std::optional<KnownFile>& known);

inline constexpr const char* kMsgChangedOnDisk =
    "このファイルは読み込んだ後に変更されています。上書きしますか？";

// The extension of task files, added to a name typed without any.
inline constexpr const char* kTaskFileExtension = ".kaz";
// `title` with ".kaz" appended when it has no extension of its own (no dot after its first
// character).
bool NeedsTaskFileExtension(const std::string& title);

// Why a data folder cannot be used, or empty when it can (or when no folder is given).
std::string DataDirProblem(const std::string& dir);
inline constexpr const char* kMsgBadDataDir = "データファイルディレクトリを使用できません";

// The files used last, newest first, without repeats, at most kRecentFileCount.
inline constexpr std::size_t kRecentFileCount = 5;
std::vector<std::string> WithRecentFile(std::vector<std::string> recent, const std::string& path);

}  // namespace kaz
