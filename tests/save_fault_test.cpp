// Saving under injected disk faults: whatever fails and wherever it fails, the old file keeps
// every byte, no temporary file stays behind and the caller learns that the save failed.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/task_table.h"
#include "files/disk.h"
#include "files/file_session.h"
#include "files/settings.h"
#include "files/task_file.h"
#include "tests/temp_dir.h"

using namespace kaz;
namespace fs = std::filesystem;

namespace {

enum class Fault { NoSpace, WriteError, SyncError, CloseError, RenameError, Held };

struct FaultCase {
    Fault fault;
    std::size_t failAt;  // bytes that reach the disk before a write fails
    std::size_t chunk;   // most bytes one write call takes
};

std::string Describe(const FaultCase& c)
{
    static const char* const names[] = {"ENOSPC", "EIO on write", "fsync",
                                        "close",  "rename",       "target held"};
    return std::string(names[static_cast<int>(c.fault)]) + " after " + std::to_string(c.failAt) +
           " bytes, " + (c.chunk == 1 ? "one-byte" : "whole") + " writes";
}

bool IsWriteFault(Fault f) { return f == Fault::NoSpace || f == Fault::WriteError; }

// Real system calls, except the one that the case makes fail.
class FailingDisk : public DiskCalls {
public:
    explicit FailingDisk(const FaultCase& c) : m_case(c), m_left(c.failAt) {}
    bool injected = false;

    ssize_t Write(int fd, const void* data, std::size_t size) override
    {
        if (IsWriteFault(m_case.fault)) {
            if (m_left == 0)
                return Fail(m_case.fault == Fault::NoSpace ? ENOSPC : EIO);
            size = std::min(size, m_left);
        }
        const ssize_t n = DiskCalls::Write(fd, data, std::min(size, m_case.chunk));
        if (n > 0 && IsWriteFault(m_case.fault))
            m_left -= static_cast<std::size_t>(n);
        return n;
    }
    int Fsync(int fd) override
    {
        return m_case.fault == Fault::SyncError ? Fail(EIO) : DiskCalls::Fsync(fd);
    }
    int Close(int fd) override
    {
        const int r = DiskCalls::Close(fd);  // the descriptor is gone even when close fails
        return m_case.fault == Fault::CloseError ? Fail(EIO) : r;
    }
    int Rename(const char* from, const char* to) override
    {
        ++renames;
        if (m_case.fault == Fault::RenameError)
            return Fail(EXDEV);
        // Held by another program for failAt attempts, as Windows reports it.
        if (m_case.fault == Fault::Held && renames <= m_case.failAt)
            return Fail(EACCES);
        return DiskCalls::Rename(from, to);
    }
    std::size_t renames = 0;

private:
    int Fail(int error)
    {
        injected = true;
        errno = error;
        return -1;
    }
    FaultCase m_case;
    std::size_t m_left;
};

class ScopedDisk {
public:
    explicit ScopedDisk(DiskCalls& calls) : m_previous(SetDiskCallsForTesting(&calls)) {}
    ~ScopedDisk() { SetDiskCallsForTesting(m_previous); }

private:
    DiskCalls* m_previous;
};

// Write faults at every byte from 0 to the whole length (where they no longer bite), with
// whole and with one-byte writes; sync, close and rename failures after a complete write.
std::vector<FaultCase> EveryFault(std::size_t length)
{
    const std::size_t whole = std::numeric_limits<std::size_t>::max();
    std::vector<FaultCase> cases;
    for (Fault f : {Fault::NoSpace, Fault::WriteError})
        for (std::size_t chunk : {whole, std::size_t{1}})
            for (std::size_t k = 0; k <= length; ++k)
                cases.push_back({f, k, chunk});
    for (Fault f : {Fault::SyncError, Fault::CloseError, Fault::RenameError})
        for (std::size_t chunk : {whole, std::size_t{1}})
            cases.push_back({f, whole, chunk});
    return cases;
}

bool Bites(const FaultCase& c, std::size_t length)
{
    return !IsWriteFault(c.fault) || c.failAt < length;
}

#ifndef _WIN32
// On Windows an open file cannot be removed, so a descriptor left open shows as a temporary
// file left behind.
std::size_t OpenDescriptors()
{
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}
#endif

struct SaveFaults : testing::Test {
    fs::path dir;
    SaveFaults() { dir = test::MakeTempDir("kaz-faults"); }
    ~SaveFaults() override { fs::remove_all(dir); }
    std::string PathOf(const std::string& name) const
    {
        return Utf8FromPath(dir / PathFromUtf8(name));
    }
    void Put(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(PathFromUtf8(PathOf(name)), std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name) const
    {
        return ReadWholeFile(PathOf(name), 1 << 20).value_or("<missing>");
    }
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.insert(Utf8FromPath(entry.path().filename()));
        return names;
    }
};

// Confirms the chosen file and the overwrite question; records the warnings.
class ConfirmingServices : public FileServices {
public:
    std::string path;
    std::vector<std::string> warnings;
    std::optional<FileChoice> RunFileDialog(const FileDialogSetup&) override
    {
        return FileChoice{path, fs::path(path).filename().string()};
    }
    void ShowWarning(const std::string& title, const std::string& text) override
    {
        warnings.push_back(title + ": " + text);
    }
    bool AskYesNo(const std::string&) override { return true; }
    Answer AskYesNoCancel(const std::string&) override { return Answer::Cancel; }
    void ShowInformation(const std::string&) override {}
};

}  // namespace

TEST_F(SaveFaults, TaskFileKeepsItsOldBytesWhereverTheWriteFails)
{
    TaskTable oldTable;
    InitTaskTable(oldTable);
    const std::string oldBytes = WriteTaskFile(oldTable);
    TaskTable table;
    InitTaskTable(table);
    table.comment = "二作業の例";
    table.task(1).name = "箱の積み込み";
    table.task(2).Lav = 12.5f;
    const std::string newBytes = WriteTaskFile(table);
    ASSERT_NE(newBytes, oldBytes);

#ifndef _WIN32
    const std::size_t descriptors = OpenDescriptors();
#endif
    for (const bool existing : {true, false}) {
        for (const FaultCase& c : EveryFault(newBytes.size())) {
            SCOPED_TRACE(Describe(c) + (existing ? ", old file" : ", new file"));
            fs::remove(PathOf("tasks.kaz"));
            if (existing)
                Put("tasks.kaz", oldBytes);
            Settings settings;
            ConfirmingServices ui;
            ui.path = PathOf("tasks.kaz");
            FileOutcome outcome = FileOutcome::Cancelled;
            FailingDisk disk(c);
            {
                ScopedDisk scoped(disk);
                outcome = SaveTaskFile(table, settings, ui);
            }
            if (Bites(c, newBytes.size())) {
                ASSERT_TRUE(disk.injected);
                EXPECT_EQ(outcome, FileOutcome::Failed);
                const char* reason = c.fault == Fault::NoSpace
                                         ? "ディスクの空きがありません"
                                         : "ディスクへの書き込みに失敗しました";
                EXPECT_EQ(ui.warnings, std::vector<std::string>{std::string("保存エラー: ") +
                                                                kMsgWriteFailed + "\r\n" + reason});
                if (existing) {
                    EXPECT_EQ(Get("tasks.kaz"), oldBytes);
                    EXPECT_EQ(Names(), std::set<std::string>{"tasks.kaz"});
                } else {
                    EXPECT_TRUE(Names().empty());
                }
            } else {
                EXPECT_EQ(outcome, FileOutcome::Done);
                EXPECT_TRUE(ui.warnings.empty());
                EXPECT_EQ(Get("tasks.kaz"), newBytes);
                EXPECT_EQ(Names(), std::set<std::string>{"tasks.kaz"});
            }
            if (HasFailure())
                return;  // one case's report is enough
        }
    }
#ifndef _WIN32
    EXPECT_EQ(OpenDescriptors(), descriptors);
#endif
}

TEST_F(SaveFaults, SettingsFileKeepsItsOldBytesWhereverTheWriteFails)
{
    const std::string oldBytes = WriteSettingsFile(Settings{2, "/srv/データ", "/srv/データ/a.kaz"});
    const Settings settings{1, "/home/作業", "/home/作業/持ち上げ.kaz"};
    const std::string newBytes = WriteSettingsFile(settings);

#ifndef _WIN32
    const std::size_t descriptors = OpenDescriptors();
#endif
    for (const bool existing : {true, false}) {
        for (const FaultCase& c : EveryFault(newBytes.size())) {
            SCOPED_TRACE(Describe(c) + (existing ? ", old file" : ", new file"));
            fs::remove(PathOf(kSettingsFileName));
            if (existing)
                Put(kSettingsFileName, oldBytes);
            FailingDisk disk(c);
            bool saved = false;
            {
                ScopedDisk scoped(disk);
                saved = SaveSettings(settings, PathOf(kSettingsFileName));
            }
            if (Bites(c, newBytes.size())) {
                ASSERT_TRUE(disk.injected);
                EXPECT_FALSE(saved);
                if (existing) {
                    EXPECT_EQ(Get(kSettingsFileName), oldBytes);
                    EXPECT_EQ(LoadSettings(PathOf(kSettingsFileName)).StartupView, 2);
                    EXPECT_EQ(Names(), std::set<std::string>{kSettingsFileName});
                } else {
                    EXPECT_TRUE(Names().empty());
                }
            } else {
                EXPECT_TRUE(saved);
                EXPECT_EQ(Get(kSettingsFileName), newBytes);
                EXPECT_EQ(Names(), std::set<std::string>{kSettingsFileName});
            }
            if (HasFailure())
                return;
        }
    }
#ifndef _WIN32
    EXPECT_EQ(OpenDescriptors(), descriptors);
#endif
}

// A target held by another program (EACCES from the replace): Windows tries again for about a
// second and then gives up with the old file whole; on Linux the failure is final at once.
TEST_F(SaveFaults, HeldTargetIsTriedAgainOnWindowsOnly)
{
#ifdef _WIN32
    const bool retries = true;
#else
    const bool retries = false;
#endif
    const struct {
        std::size_t heldFor;  // failed attempts before the target is free
        bool saved;
        std::size_t renames;
    } cases[] = {
        {1, retries, retries ? 2u : 1u},
        {5, retries, retries ? 6u : 1u},
        {1000, false, retries ? 20u : 1u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("held for " + std::to_string(c.heldFor) + " attempts");
        Put("tasks.kaz", "old bytes");
        FailingDisk disk({Fault::Held, c.heldFor, std::numeric_limits<std::size_t>::max()});
        bool saved = false;
        {
            ScopedDisk scoped(disk);
            saved = WriteFileAtomically(PathOf("tasks.kaz"), "new bytes");
        }
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(disk.renames, c.renames);
        EXPECT_EQ(Get("tasks.kaz"), c.saved ? "new bytes" : "old bytes");
        EXPECT_EQ(Names(), std::set<std::string>{"tasks.kaz"});
    }
}

// The temporary file is written beside the target under the target's own name, also when
// that name is Japanese (on Windows it must not pass through the ANSI code page).
TEST_F(SaveFaults, TemporaryFileSitsBesideTheTargetUnderItsName)
{
    struct RecordingDisk : DiskCalls {
        std::string from, to;
        int Rename(const char* f, const char* t) override
        {
            from = f;
            to = t;
            return DiskCalls::Rename(f, t);
        }
    } disk;
    const std::string path = PathOf("持ち上げ.kaz");
    {
        ScopedDisk scoped(disk);
        ASSERT_TRUE(WriteFileAtomically(path, "bytes"));
    }
    EXPECT_EQ(disk.to, path);
    const fs::path tmp = PathFromUtf8(disk.from);
    EXPECT_EQ(tmp.parent_path(), dir);
    const std::string name = Utf8FromPath(tmp.filename());
    EXPECT_TRUE(name.starts_with(".持ち上げ.kaz.kaz-tmp-")) << name;
    EXPECT_EQ(name.size(), std::string(".持ち上げ.kaz.kaz-tmp-").size() + 6) << name;
    EXPECT_TRUE(IsTemporaryFileOf(name, "持ち上げ.kaz")) << name;
    EXPECT_EQ(Names(), std::set<std::string>{"持ち上げ.kaz"});
}

// A save that never reached its rename leaves ".NAME.kaz-tmp-XXXXXX" beside NAME; the next
// save of NAME removes such files, and nothing else.
TEST_F(SaveFaults, LeftoversOfACrashedSaveGoAtTheNextSave)
{
    // Where the write fails, the temporary file is there under its recognisable name.
    class Recording : public DiskCalls {
    public:
        std::vector<std::string> names;
        int Fsync(int) override
        {
            errno = EIO;
            return -1;
        }
        fs::path folder;
        ssize_t Write(int fd, const void* data, std::size_t size) override
        {
#ifdef _WIN32
            // No /proc: the file being written is the only one in the test's folder.
            for (const fs::directory_entry& e : fs::directory_iterator(folder))
                names.push_back(Utf8FromPath(e.path().filename()));
#else
            names.push_back(fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).filename());
#endif
            return DiskCalls::Write(fd, data, size);
        }
    } recording;
    recording.folder = dir;
    {
        ScopedDisk scoped(recording);
        EXPECT_FALSE(WriteFileAtomically(PathOf("tasks.kaz"), "x"));
    }
    ASSERT_EQ(recording.names.size(), 1u);
    EXPECT_TRUE(IsTemporaryFileOf(recording.names[0], "tasks.kaz")) << recording.names[0];
    EXPECT_EQ(recording.names[0].substr(0, 19), ".tasks.kaz.kaz-tmp-");

    std::set<std::string> kept = {
        ".other.kaz.kaz-tmp-AbC123",   // another file's
        "tasks.kaz.kaz-tmp-AbC123",    // not hidden
        ".tasks.kaz.kaz-tmp-AbC12",    // too short
        ".tasks.kaz.kaz-tmp-AbC1234",  // too long
        ".tasks.kaz.kaz-tmp-AbC_23",   // not what mkstemp makes
        ".tasks.kaz.XyZ789",           // the older naming: not known to be ours
        ".tasks.kaz.kaz-tmp-Dir123",   // a folder
        ".tasks.kaz.kaz-tmp-Lnk123",   // a link, even to a leftover
        "tasks.kaz",
    };
    for (const std::string& name : kept)
        if (name != ".tasks.kaz.kaz-tmp-Dir123" && name != ".tasks.kaz.kaz-tmp-Lnk123")
            Put(name, "keep");
    fs::create_directory(dir / ".tasks.kaz.kaz-tmp-Dir123");
    Put(".tasks.kaz.kaz-tmp-q1W2e3", "left over");
    Put(".tasks.kaz.kaz-tmp-000000", "left over");
#ifdef _WIN32  // links need rights that a user seldom has there
    kept.erase(".tasks.kaz.kaz-tmp-Lnk123");
#else
    fs::create_symlink(dir / ".tasks.kaz.kaz-tmp-q1W2e3", dir / ".tasks.kaz.kaz-tmp-Lnk123");
#endif

    ASSERT_TRUE(WriteFileAtomically(PathOf("tasks.kaz"), "new"));
    EXPECT_EQ(Names(), kept);
    EXPECT_EQ(Get("tasks.kaz"), "new");
    EXPECT_EQ(Get(".other.kaz.kaz-tmp-AbC123"), "keep");

    EXPECT_FALSE(IsTemporaryFileOf(".tasks.kaz.kaz-tmp-AbC123", ""));
    EXPECT_FALSE(IsTemporaryFileOf(".kaz-tmp-AbC123", ""));
}

// The reason under "ファイルを保存できませんでした" comes from the failing call's errno.
TEST_F(SaveFaults, WriteFailureSaysWhy)
{
    const struct {
        int errnoValue;
        const char* reason;
    } cases[] = {
        {ENOSPC, "ディスクの空きがありません"},
#ifdef EDQUOT  // no quotas on Windows
        {EDQUOT, "ディスクの空きがありません"},
#endif
        {EACCES, "書き込み権限がありません"},
        {EIO, "ディスクへの書き込みに失敗しました"},
    };
    for (const auto& c : cases) {
        class Refusing : public DiskCalls {
        public:
            int error = 0;
            ssize_t Write(int, const void*, std::size_t) override
            {
                errno = error;
                return -1;
            }
        } refusing;
        refusing.error = c.errnoValue;
        ConfirmingServices ui;
        ui.path = PathOf("tasks.kaz");
        Settings settings;
        TaskTable table;
        InitTaskTable(table);
        FileOutcome outcome = FileOutcome::Done;
        {
            ScopedDisk scoped(refusing);
            outcome = SaveTaskFile(table, settings, ui);
        }
        EXPECT_EQ(outcome, FileOutcome::Failed);
        EXPECT_EQ(ui.warnings, std::vector<std::string>{std::string("保存エラー: ") +
                                                        kMsgWriteFailed + "\r\n" + c.reason});
    }
}
