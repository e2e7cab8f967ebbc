#include "disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes)
{
    if (!IsRegularFile(path))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string data;
    std::vector<char> buf(65536);
    while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        data.append(buf.data(), static_cast<std::size_t>(in.gcount()));
        if (data.size() > maxBytes)
            return std::nullopt;
    }
    if (in.bad())
        return std::nullopt;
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

std::string TempPattern(const std::string& path)
{
    const fs::path p(path);
    const fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
    return (dir / ("." + p.filename().string() + ".XXXXXX")).string();
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = g_calls->Write(fd, bytes.data(), bytes.size());
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        return false;
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec))
        return false;
    std::string tmp = TempPattern(path);
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        return false;
    mode_t mode = 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && g_calls->Fsync(fd) == 0;
    ok = (g_calls->Close(fd) == 0) && ok;
    if (ok)
        ok = g_calls->Rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(tmp.c_str());
    return ok;
}

bool CanCreateBeside(const std::string& path)
{
    if (path.empty())
        return false;
    std::string tmp = TempPattern(path);
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        return false;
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
