/*
 * Carries the program's disk access: conversion between its UTF-8 paths and the platform's own
 * form, reading a whole file under a size limit, and saving by writing a temporary file beside the
 * target and renaming it over. Failures are reduced to DiskError through errno; Windows errors are
 * first mapped onto errno values, so both platforms share DiskErrorOf. A save removes leftovers,
 * creates the temporary file, writes and flushes it, closes it, and only then renames it. The
 * write, flush, close and rename go through g_calls, which SetDiskCallsForTesting can swap.
 */
#include "files/disk.h"

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <algorithm>
#include <chrono>
#include <climits>
#include <io.h>
#include <random>
#include <shellapi.h>
#include <stdio.h>
#include <thread>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace kaz {

namespace fs = std::filesystem;

#ifdef _WIN32

namespace {

std::wstring Widen(const std::string& s)
{
    if (s.empty())
        return {};
    // Works in two passes: the first only measures the UTF-16 length, and the second fills a
    // string of that size. A failed measure returns 0 and so gives an empty result.
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

std::string Narrow(const std::wstring& w)
{
    if (w.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                        nullptr);
    return s;
}

}  // namespace

fs::path PathFromUtf8(const std::string& path) { return fs::path(Widen(path)); }
std::string Utf8FromPath(const fs::path& path) { return Narrow(path.wstring()); }

std::vector<std::string> ProgramArguments(int, char**)
{
    std::vector<std::string> args;
    int n = 0;
    wchar_t** wargv = CommandLineToArgvW(GetCommandLineW(), &n);
    if (wargv == nullptr)
        return args;
    // Index 0 is the program itself and is skipped. The array comes from the system and is given
    // back with LocalFree.
    for (int i = 1; i < n; ++i)
        args.push_back(Narrow(wargv[i]));
    LocalFree(wargv);
    return args;
}

void UseBinaryStandardStreams()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

#else

fs::path PathFromUtf8(const std::string& path) { return fs::path(path); }
std::string Utf8FromPath(const fs::path& path) { return path.string(); }

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + 1, argv + argc);
}

void UseBinaryStandardStreams() {}

#endif

bool PathExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(PathFromUtf8(path), ec);
}

bool IsRegularFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(PathFromUtf8(path), ec);
}

DiskError DiskErrorOf(int errnoValue)
{
    switch (errnoValue) {
    case 0: return DiskError::None;
    case ENOENT:
    case ENOTDIR: return DiskError::NotFound;
    case EISDIR: return DiskError::IsFolder;
    case EACCES:
    case EPERM:
    case EROFS: return DiskError::NoPermission;
    // A full disk and an exhausted quota look the same to the user. EDQUOT is listed only where
    // the platform defines it.
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return DiskError::NoSpace;
    case EFBIG: return DiskError::TooLarge;
    default: return DiskError::Other;
    }
}

namespace {

// Returns nullopt_t so that a function returning an optional can write return Fail(...). The error
// slot may be null.
std::nullopt_t Fail(DiskError* error, DiskError why)
{
    if (error != nullptr)
        *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                         DiskError* error)
{
    if (path.empty())
        return Fail(error, DiskError::NotFound);
    std::error_code ec;
    const fs::path file = PathFromUtf8(path);
    // The status is taken first, to tell a folder apart from a missing or unreadable path before
    // any open.
    const fs::file_status st = fs::status(file, ec);
    if (ec || !fs::is_regular_file(st)) {
        if (fs::is_directory(st))
            return Fail(error, DiskError::IsFolder);
        return Fail(error,
                    ec ? DiskErrorOf(ec.default_error_condition().value()) : DiskError::Other);
    }
    // errno is cleared, so a value found after a failed open comes from that open; otherwise the
    // reason is Other.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Fail(error, errno != 0 ? DiskErrorOf(errno) : DiskError::Other);
    std::string data;
    std::vector<char> buf(65536);
    // The file is read in 64 KiB chunks, with the size checked after each one. A file over
    // maxBytes therefore fails within one chunk past the limit, and a file of exactly maxBytes is
    // accepted. At end of file, read sets failbit with a partial gcount, and that part is still
    // appended before the loop stops.
    while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        data.append(buf.data(), static_cast<std::size_t>(in.gcount()));
        if (data.size() > maxBytes)
            return Fail(error, DiskError::TooLarge);
    }
    // Only bad() marks a real read error; the failbit left by reaching the end is expected.
    if (in.bad())
        return Fail(error, DiskError::Other);
    return data;
}

#ifdef _WIN32

ssize_t DiskCalls::Write(int fd, const void* data, std::size_t size)
{
    // _write takes an unsigned count and returns an int, so a larger buffer is written INT_MAX
    // bytes at a time through WriteAll's loop.
    return ::_write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

int DiskCalls::Fsync(int fd)
{
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    // A failed flush sets no errno of its own, so EIO is set for Note to record.
    if (handle == INVALID_HANDLE_VALUE || !FlushFileBuffers(handle)) {
        errno = EIO;
        return -1;
    }
    return 0;
}

int DiskCalls::Close(int fd) { return ::_close(fd); }

int DiskCalls::Rename(const char* from, const char* to)
{
    if (MoveFileExW(Widen(from).c_str(), Widen(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    // Windows error codes are mapped onto errno, so that ReplaceFile can retry on EACCES and
    // DiskErrorOf can name the reason as it does on POSIX.
    switch (GetLastError()) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_ACCESS_DENIED: errno = EACCES; break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: errno = ENOENT; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
    default: errno = EIO; break;
    }
    return -1;
}

#else

ssize_t DiskCalls::Write(int fd, const void* data, std::size_t size)
{
    return ::write(fd, data, size);
}
int DiskCalls::Fsync(int fd) { return ::fsync(fd); }
int DiskCalls::Close(int fd) { return ::close(fd); }
int DiskCalls::Rename(const char* from, const char* to) { return std::rename(from, to); }

#endif

namespace {

DiskCalls g_realCalls;
DiskCalls* g_calls = &g_realCalls;

}  // namespace

DiskCalls* SetDiskCallsForTesting(DiskCalls* calls)
{
    DiskCalls* previous = g_calls;
    // A null argument restores the real calls rather than leaving g_calls null.
    g_calls = calls != nullptr ? calls : &g_realCalls;
    return previous;
}

namespace {

constexpr std::string_view kTempMark = ".kaz-tmp-";
constexpr std::string_view kTempSuffix = "XXXXXX";

// A bare file name has no parent path, so its directory is taken to be the current one.
fs::path DirectoryOf(const fs::path& p) { return p.has_parent_path() ? p.parent_path() : "."; }

// Named so that a leftover of a crashed save is recognisable as ours, and as belonging to
// `path`, in the user's data folder.
std::string TempPattern(const std::string& path)
{
    // For data/job.kaz the pattern is data/.job.kaz.kaz-tmp-XXXXXX. The six X are filled in by
    // mkstemp on POSIX, or by random letters on Windows.
    const fs::path p = PathFromUtf8(path);
    return Utf8FromPath(DirectoryOf(p) /
                        PathFromUtf8("." + Utf8FromPath(p.filename()) + std::string(kTempMark) +
                                     std::string(kTempSuffix)));
}

// Leftovers of earlier saves of `path` that never reached their rename.
void RemoveLeftovers(const std::string& path)
{
    const fs::path p = PathFromUtf8(path);
    const std::string target = Utf8FromPath(p.filename());
    std::error_code ec;
    // Listing stops at the first error, and a failed removal is ignored. symlink_status keeps a
    // link bearing such a name from being followed; only regular files are removed.
    for (fs::directory_iterator it(DirectoryOf(p), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (IsTemporaryFileOf(Utf8FromPath(it->path().filename()), target) &&
            it->symlink_status(typeEc).type() == fs::file_type::regular) {
            std::error_code removeEc;
            fs::remove(it->path(), removeEc);
        }
    }
}

// Keeps the first failure's errno.
bool Note(bool ok, int& failure)
{
    // Only the first failure is kept, so a later close error does not hide the write error before
    // it. An errno of 0 becomes EIO, since 0 would map to DiskError::None.
    if (!ok && failure == 0)
        failure = errno != 0 ? errno : EIO;
    return ok;
}

#ifdef _WIN32

// A new file of its own beside `path`, open for writing: its descriptor and its name in
// `tmp`, or -1 with errno set.
int CreateTempBeside(const std::string& path, std::string& tmp)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 rng(std::random_device{}() ^ GetTickCount64());
    const std::string pattern = TempPattern(path);
    // Up to 100 random names are tried. _O_EXCL makes an existing name fail with EEXIST, which
    // draws a new name; any other error is returned at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = pattern;
        for (std::size_t i = tmp.size() - kTempSuffix.size(); i < tmp.size(); ++i)
            tmp[i] = letters[rng() % (sizeof letters - 1)];
        const int fd =
            ::_wopen(Widen(tmp).c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY | _O_NOINHERIT,
                     _S_IREAD | _S_IWRITE);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void RemoveFile(const std::string& path) { ::_wunlink(Widen(path).c_str()); }

// Another program that has the target open without sharing it (a virus scanner looking at
// the new file, a spreadsheet that has it open) makes the replace fail for a moment.
bool ReplaceFile(const std::string& from, const std::string& to, int& failure)
{
    constexpr int kTries = 20;
    constexpr auto kPause = std::chrono::milliseconds(50);
    // Up to 20 tries 50 ms apart, about a second in all. Only EACCES is retried, which the Rename
    // mapping gives for sharing and lock violations.
    for (int attempt = 1;; ++attempt) {
        errno = 0;
        if (g_calls->Rename(from.c_str(), to.c_str()) == 0)
            return true;
        if (errno != EACCES || attempt == kTries)
            return Note(false, failure);
        std::this_thread::sleep_for(kPause);
    }
}

#else

int CreateTempBeside(const std::string& path, std::string& tmp)
{
    tmp = TempPattern(path);
    // mkstemp replaces the trailing XXXXXX of tmp in place and opens the new file exclusively. On
    // failure it returns -1 with errno set.
    return ::mkstemp(tmp.data());
}

void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }

bool ReplaceFile(const std::string& from, const std::string& to, int& failure)
{
    errno = 0;
    return Note(g_calls->Rename(from.c_str(), to.c_str()) == 0, failure);
}

#endif

bool WriteAll(int fd, std::string_view bytes, int& failure)
{
    // A partial write continues with the rest. A result of 0 counts as a failure, so the loop
    // cannot spin forever.
    while (!bytes.empty()) {
        errno = 0;
        const ssize_t n = g_calls->Write(fd, bytes.data(), bytes.size());
        if (n <= 0)
            return Note(false, failure);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool Failed(DiskError* error, DiskError why)
{
    if (error != nullptr)
        *error = why;
    return false;
}

}  // namespace

bool IsTemporaryFileOf(std::string_view name, std::string_view target)
{
    // For target job.kaz the stem is 1 + 7 + 9 = 17 characters, so a match has exactly 23: the
    // dot, the target, the mark and six letters or digits. Upper case is accepted, as mkstemp may
    // use it.
    const std::size_t stem = 1 + target.size() + kTempMark.size();
    if (target.empty() || name.size() != stem + kTempSuffix.size() || name[0] != '.' ||
        name.substr(1, target.size()) != target ||
        name.substr(1 + target.size(), kTempMark.size()) != kTempMark)
        return false;
    for (const char c : name.substr(stem)) {
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alnum)
            return false;
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, DiskError* error)
{
    if (path.empty())
        return Failed(error, DiskError::NotFound);
    std::error_code ec;
    const fs::path target = PathFromUtf8(path);
    // An existing folder or other non-regular file is refused before anything is created beside
    // it.
    if (fs::exists(target, ec) && !fs::is_regular_file(target, ec))
        return Failed(error, fs::is_directory(target, ec) ? DiskError::IsFolder : DiskError::Other);
    // Earlier leftovers are removed first, so repeated failed saves do not pile up temporary
    // files.
    RemoveLeftovers(path);
    std::string tmp;
    const int fd = CreateTempBeside(path, tmp);
    if (fd < 0)
        return Failed(error, DiskErrorOf(errno));
    int failure = 0;
#ifdef _WIN32
    errno = 0;
    bool ok = WriteAll(fd, bytes, failure) && Note(g_calls->Fsync(fd) == 0, failure);
#else
    mode_t mode = 0;
    struct stat st {};
    // mkstemp creates the file with mode 0600, so the target's own bits are copied onto it; a new
    // file gets 0666 less the umask. The umask can only be read by setting it, hence the second
    // call that restores it.
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    errno = 0;
    // The flush comes before the rename, so the new content is on disk before it takes the
    // target's name.
    bool ok = WriteAll(fd, bytes, failure) && Note(::fchmod(fd, mode) == 0, failure) &&
              Note(g_calls->Fsync(fd) == 0, failure);
#endif
    errno = 0;
    // The close comes first in the expression, so it runs even after a failed write; Note keeps
    // that earlier failure.
    ok = Note(g_calls->Close(fd) == 0, failure) && ok;
    if (ok)
        ok = ReplaceFile(tmp, path, failure);
    // On any failure the temporary file is removed and the target is untouched. The first recorded
    // errno decides the reported reason.
    if (!ok) {
        RemoveFile(tmp);
        return Failed(error, DiskErrorOf(failure));
    }
    return true;
}

bool CanCreateBeside(const std::string& path, DiskError* error)
{
    if (path.empty())
        return Failed(error, DiskError::NotFound);
    std::string tmp;
    // The probe is a real temporary file in the directory of path, closed and removed at once;
    // path itself is never opened.
    const int fd = CreateTempBeside(path, tmp);
    if (fd < 0)
        return Failed(error, DiskErrorOf(errno));
#ifdef _WIN32
    ::_close(fd);
#else
    ::close(fd);
#endif
    RemoveFile(tmp);
    return true;
}

bool IsWritableDirectory(const std::string& dir)
{
#ifdef _WIN32
    // The read-only attribute of a folder is ignored and its access rights are not at hand,
    // so only a real file says whether one can be made there.
    std::error_code ec;
    return !dir.empty() && fs::is_directory(PathFromUtf8(dir), ec) &&
           CanCreateBeside(Utf8FromPath(PathFromUtf8(dir) / "kaz-write-probe"));
#else
    return ::access(dir.c_str(), W_OK) == 0;
#endif
}

bool IsSafeToList(const std::string& dir)
{
    if (dir.empty())
        return false;
    std::error_code ec;
    // canonical resolves links and .. first, so /var/../proc or a link to it is judged by its real
    // place. A path that does not exist fails here.
    const fs::path real = fs::canonical(PathFromUtf8(dir), ec);
#ifdef _WIN32
    if (ec || !fs::is_directory(real, ec))
        return false;
    const fs::directory_iterator listing(real, ec);
    return !ec;
#else
    if (ec || !fs::is_directory(real, ec) || ::access(real.c_str(), R_OK | X_OK) != 0)
        return false;
    for (const char* pseudo : {"/proc", "/sys", "/dev"}) {
        const std::string p = real.string();
        const std::size_t n = std::char_traits<char>::length(pseudo);
        // The next character must be a slash or the end, so /proc and /proc/1 are refused but
        // /procs is not.
        if (p.compare(0, n, pseudo) == 0 && (p.size() == n || p[n] == '/'))
            return false;
    }
    return true;
#endif
}

}  // namespace kaz
