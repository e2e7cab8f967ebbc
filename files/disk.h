#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace kaz {

// Paths are UTF-8 throughout the program; the file system takes them in its own form
// (UTF-16 on Windows, where a narrow path would be read in the ANSI code page).
std::filesystem::path PathFromUtf8(const std::string& path);
std::string Utf8FromPath(const std::filesystem::path& path);

// The program's arguments after its name, in UTF-8 (on Windows taken from the UTF-16
// command line, since argv there is in the ANSI code page).
std::vector<std::string> ProgramArguments(int argc, char** argv);
// Standard output and error pass every byte as written (on Windows no "\n" -> "\r\n").
void UseBinaryStandardStreams();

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
// put a subclass in place to make any of them fail part-way. On Windows, Fsync is
// FlushFileBuffers and Rename is MoveFileExW replacing the target and writing through; a
// target that another program holds makes Rename fail with EACCES.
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
// finished are removed first. On failure `error`, when given, says why. On Windows the
// rename is tried again for about a second while another program (a virus scanner, a
// spreadsheet) holds the target.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         DiskError* error = nullptr);

// Whether `name` is a temporary file that saving `target` (a file name without directory)
// would create.
bool IsTemporaryFileOf(std::string_view name, std::string_view target);

// Whether a directory can be listed without side effects: it exists, may be read and
// entered, and is not part of a kernel's pseudo file system (/proc, /sys, /dev), where
// merely looking at a file's content may block.
// On Windows: it exists and can be listed.
bool IsSafeToList(const std::string& dir);

// Whether a file could be created in the directory of `path` (the target is not touched).
bool CanCreateBeside(const std::string& path, DiskError* error = nullptr);

// Whether files may be created in the directory: its permission bits on Linux; on Windows,
// where those do not tell, by creating and removing a file there.
bool IsWritableDirectory(const std::string& dir);

}  // namespace kaz
