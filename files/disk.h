#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kaz {

bool PathExists(const std::string& path);
bool IsRegularFile(const std::string& path);

// Why a file could not be read or written, as far as the user can act on it.
enum class DiskError { None, NotFound, IsFolder, NoPermission, NoSpace, TooLarge, Other };
DiskError DiskErrorOf(int errnoValue);

// The whole file, or nothing when it cannot be opened or is larger than maxBytes (then
// `error`, when given, says why).
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                         DiskError* error = nullptr);

// The system calls behind WriteFileAtomically. The program runs on these real ones; tests
// put a subclass in place to make any of them fail part-way.
class DiskCalls {
public:
    virtual ~DiskCalls() = default;
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
};

// Puts `calls` in place of the real calls (nullptr: the real ones again) and returns the
// previous ones. Not for concurrent use.
DiskCalls* SetDiskCallsForTesting(DiskCalls* calls);

// Writes a temporary file beside `path` and renames it over `path`, so the old content
// survives any failure. An existing target keeps its permission bits. The temporary file is
// named ".NAME.kaz-tmp-XXXXXX"; such files left beside `path` by an earlier save that never
// finished are removed first. On failure `error`, when given, says why.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         DiskError* error = nullptr);

// Whether `name` is a temporary file that saving `target` (a file name without directory)
// would create.
bool IsTemporaryFileOf(std::string_view name, std::string_view target);

// Whether a directory can be listed without side effects: it exists, may be read and
// entered, and is not part of a kernel's pseudo file system (/proc, /sys, /dev), where
// merely looking at a file's content may block.
bool IsSafeToList(const std::string& dir);

// Whether a file could be created in the directory of `path` (the target is not touched).
bool CanCreateBeside(const std::string& path, DiskError* error = nullptr);

}  // namespace kaz
