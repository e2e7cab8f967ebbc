#include "disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace kaz {

namespace fs = std::filesystem;

bool PathExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(fs::path(path), ec);
}

bool IsRegularFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::path(path), ec);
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
    case ENOSPC:
    case EDQUOT: return DiskError::NoSpace;
    case EFBIG: return DiskError::TooLarge;
    default: return DiskError::Other;
    }
}

namespace {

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
    const fs::file_status st = fs::status(fs::path(path), ec);
    if (ec || !fs::is_regular_file(st)) {
        if (fs::is_directory(st))
            return Fail(error, DiskError::IsFolder);
        return Fail(error, ec ? DiskErrorOf(ec.value()) : DiskError::Other);
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Fail(error, errno != 0 ? DiskErrorOf(errno) : DiskError::Other);
    std::string data;
    std::vector<char> buf(65536);
    while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        data.append(buf.data(), static_cast<std::size_t>(in.gcount()));
        if (data.size() > maxBytes)
            return Fail(error, DiskError::TooLarge);
    }
    if (in.bad())
        return Fail(error, DiskError::Other);
    return data;
}

ssize_t DiskCalls::Write(int fd, const void* data, std::size_t size)
{
    return ::write(fd, data, size);
}
int DiskCalls::Fsync(int fd) { return ::fsync(fd); }
int DiskCalls::Close(int fd) { return ::close(fd); }
int DiskCalls::Rename(const char* from, const char* to) { return std::rename(from, to); }

namespace {

DiskCalls g_realCalls;
DiskCalls* g_calls = &g_realCalls;

}  // namespace

DiskCalls* SetDiskCallsForTesting(DiskCalls* calls)
{
    DiskCalls* previous = g_calls;
    g_calls = calls != nullptr ? calls : &g_realCalls;
    return previous;
}

namespace {

constexpr std::string_view kTempMark = ".kaz-tmp-";
constexpr std::string_view kTempSuffix = "XXXXXX";

fs::path DirectoryOf(const fs::path& p) { return p.has_parent_path() ? p.parent_path() : "."; }

// Named so that a leftover of a crashed save is recognisable as ours, and as belonging to
// `path`, in the user's data folder.
std::string TempPattern(const std::string& path)
{
    const fs::path p(path);
    return (DirectoryOf(p) /
            ("." + p.filename().string() + std::string(kTempMark) + std::string(kTempSuffix)))
        .string();
}

// Leftovers of earlier saves of `path` that never reached their rename.
void RemoveLeftovers(const std::string& path)
{
    const fs::path p(path);
    const std::string target = p.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(DirectoryOf(p), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (IsTemporaryFileOf(it->path().filename().string(), target) &&
            it->symlink_status(typeEc).type() == fs::file_type::regular) {
            std::error_code removeEc;
            fs::remove(it->path(), removeEc);
        }
    }
}

// Keeps the first failure's errno.
bool Note(bool ok, int& failure)
{
    if (!ok && failure == 0)
        failure = errno != 0 ? errno : EIO;
    return ok;
}

bool WriteAll(int fd, std::string_view bytes, int& failure)
{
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
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec))
        return Failed(error, fs::is_directory(path, ec) ? DiskError::IsFolder : DiskError::Other);
    RemoveLeftovers(path);
    std::string tmp = TempPattern(path);
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        return Failed(error, DiskErrorOf(errno));
    mode_t mode = 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    int failure = 0;
    errno = 0;
    bool ok = WriteAll(fd, bytes, failure) && Note(::fchmod(fd, mode) == 0, failure) &&
              Note(g_calls->Fsync(fd) == 0, failure);
    errno = 0;
    ok = Note(g_calls->Close(fd) == 0, failure) && ok;
    errno = 0;
    if (ok)
        ok = Note(g_calls->Rename(tmp.c_str(), path.c_str()) == 0, failure);
    if (!ok) {
        ::unlink(tmp.c_str());
        return Failed(error, DiskErrorOf(failure));
    }
    return true;
}

bool CanCreateBeside(const std::string& path, DiskError* error)
{
    if (path.empty())
        return Failed(error, DiskError::NotFound);
    std::string tmp = TempPattern(path);
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        return Failed(error, DiskErrorOf(errno));
    ::close(fd);
    ::unlink(tmp.c_str());
    return true;
}

bool IsSafeToList(const std::string& dir)
{
    if (dir.empty())
        return false;
    std::error_code ec;
    const fs::path real = fs::canonical(fs::path(dir), ec);
    if (ec || !fs::is_directory(real, ec) || ::access(real.c_str(), R_OK | X_OK) != 0)
        return false;
    for (const char* pseudo : {"/proc", "/sys", "/dev"}) {
        const std::string p = real.string();
        const std::size_t n = std::char_traits<char>::length(pseudo);
        if (p.compare(0, n, pseudo) == 0 && (p.size() == n || p[n] == '/'))
            return false;
    }
    return true;
}

}  // namespace kaz
