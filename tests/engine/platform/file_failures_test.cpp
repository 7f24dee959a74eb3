// Every row of the failure table with a real cause in a temporary folder: the message, its advice
// (the file or folder at fault and what to do) and the code, the source left byte-identical, no
// new script or palette left behind by a job that failed, no descriptor left open, and the job
// working again afterwards. Each job runs in a forked child, so resource limits and dropped
// privileges stay there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <functional>

#include "memory_limit.h"
#include "platform/file_system.h"
#include "quintara/convert_file.h"
#include "quintara/failures.h"
#include "quintara/file_names.h"
#include "test_files.h"

namespace quintara {
namespace {

using testing::OpenDescriptorCount;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Holds one entry in each of the two notations. The tests look for "Keep me" in a script to tell
// that it was really written.
const std::string SourceBytes = "{1}{2}Keep me\r\n1\r\n00:00:01,000 --> 00:00:02,000\r\nB\r\n\r\n";

// Root passes over file modes, so a test of refused access needs Unprivileged; AsIs keeps the
// identity of the test process.
enum class Child { AsIs, Unprivileged };

// Runs the job in a child process and reports "message: advice.|code" (FailureText), or "done",
// and any leaked descriptor.
std::string Outcome(
    const ConversionSettings& settings, Child mode, const std::function<void()>& limit = [] {}) {
    // The pipe carries the outcome from the child to the parent, since after the fork neither sees
    // the other's memory.
    int channel[2];
    if (::pipe(channel) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The group is changed first, because a process that has given up root may no longer
        // change it. A test already run by an ordinary user has nothing to drop. If dropping
        // fails, the child exits without writing, and the empty outcome fails the comparison.
        if (mode == Child::Unprivileged && ::geteuid() == 0 &&
            (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        // Counted with the pipe's write end open, as it still is at the second count, so the pipe
        // itself never looks like a leak.
        const size_t before = OpenDescriptorCount();
        // Both limits are kept whole. The callers lower only the soft value, which a process may
        // raise again up to the hard one without privileges.
        rlimit files{}, size{};
        ::getrlimit(RLIMIT_NOFILE, &files);
        ::getrlimit(RLIMIT_FSIZE, &size);
        limit();
        // Holds the exception beyond its catch block, so that its text can be built after the
        // limits are back.
        std::exception_ptr failed;
        try {
            ConvertFile(settings);
        } catch (...) {
            failed = std::current_exception();
        }
        // the failure is read once the limits are lifted: sanitizers need descriptors of their own
        ::setrlimit(RLIMIT_NOFILE, &files);
        ::setrlimit(RLIMIT_FSIZE, &size);
        std::string outcome = "done";
        // Throwing it again gives back its type, and with it the text and the code. A missing
        // source, for instance, ends in "|2".
        try {
            if (failed) std::rethrow_exception(failed);
        } catch (const Failure& failure) {
            outcome = FailureText(failure) + "|" + std::to_string(failure.Code());
        }
        // A leak lengthens the text, so each test that compares the whole outcome checks the
        // descriptors too, after failed and successful jobs alike.
        if (OpenDescriptorCount() != before) outcome += " (descriptor left open)";
        // The child leaves through _exit, which runs no destructors or exit handlers: the fixture
        // and any buffered output belong to the parent, and must not be torn down or flushed
        // twice.
        if (::write(channel[1], outcome.data(), outcome.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(channel[1]);
    // The parent has closed its own copy of the write end by now. While that stayed open, the
    // reading below would wait forever instead of meeting the end of the pipe when the child
    // exits.
    std::string outcome;
    char buffer[256];
    // Gathers pieces of up to 256 bytes until read gives 0 at the end of the pipe or -1 on an
    // error. Reading comes before waitpid, so a child with a long text cannot block on a full
    // pipe.
    for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        outcome.append(buffer, static_cast<size_t>(count));
    ::close(channel[0]);
    // Waiting reaps the child and makes sure that its copies of all descriptors are closed before
    // the test goes on.
    int status = 0;
    ::waitpid(child, &status, 0);
    return outcome;
}

// Holds an open-file-description lock the way another program would.
class LockedByAnotherProgram {
public:
    // A write lock needs a descriptor open for writing and a read lock one open for reading, hence
    // the two modes. The lock belongs to this opening of the file, so it conflicts with a lock
    // taken through any other opening, such as the job's own in the child.
    LockedByAnotherProgram(const std::string& path, short type)
        : descriptor_(::open(path.c_str(), type == F_WRLCK ? O_RDWR : O_RDONLY)) {
        // The zeroed start and length, with SEEK_SET, cover the whole file however long it grows.
        // F_OFD_SETLK also demands that l_pid be zero.
        struct flock lock {};
        lock.l_type = type;
        lock.l_whence = SEEK_SET;
        // F_OFD_SETLK does not wait: if the lock cannot be had, it fails at once and the test
        // reports it.
        EXPECT_EQ(::fcntl(descriptor_, F_OFD_SETLK, &lock), 0);
    }
    // The lock goes with the last descriptor of this opening. A forked child inherits one, but
    // Outcome has waited for it to end by then.
    ~LockedByAnotherProgram() { ::close(descriptor_); }

private:
    int descriptor_;
};

// Each test gets a fresh object, and so its own folder with movie.sub in it and settings that
// write movie.stl beside it. Tests change only what their failure needs.
class FileFailures : public ::testing::Test {
protected:
    FileFailures() {
        // Open to everyone, so that a child without privileges can enter and create files, and is
        // refused only by the modes a test sets itself.
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
        WriteBytes(folder / "movie.sub", SourceBytes);
        settings.SourcePath = folder / "movie.sub";
        settings.ScriptPath = folder / "movie.stl";
    }
    void ExpectSourceUnchanged() { EXPECT_EQ(ReadBytes(folder / "movie.sub"), SourceBytes); }
    // Checks nothing itself: it returns the outcome of a job without limits, which callers compare
    // with "done" or with the failure they expect.
    std::string Succeeds() { return Outcome(settings, Child::AsIs); }

    TempFolder folder;
    ConversionSettings settings;
};

// The text for a missing folder is the same whether the folder is absent or the path runs through
// a plain file; only the code tells them apart, 2 for the first and 20 for the second.
TEST_F(FileFailures, MissingFilesAndFolders) {
    struct Case {
        const char* what;
        std::string source;
        std::string script;
        std::string expected;
    };
    WriteBytes(folder / "plain-file", "");
    // Stands there through all the rows, so that each failure is also shown to leave an existing
    // script alone, even where the row names another one.
    WriteBytes(folder / "movie.stl", "old script");
    const std::string here = folder.Path().string();
    const std::string noFolder = ": choose a folder that exists.";
    const Case cases[] = {
        {"missing source", folder / "gone.sub", folder / "movie.stl",
         "File not found: there is no gone.sub in " + here +
             " (moved, renamed or deleted?): choose it again where it is now.|2"},
        {"source in a missing folder", folder / "none/movie.sub", folder / "movie.stl",
         "Invalid filename: the folder " + here + "/none does not exist" + noFolder + "|2"},
        {"source path through a file", folder / "plain-file/movie.sub", folder / "movie.stl",
         "Invalid filename: the folder " + here + "/plain-file does not exist" + noFolder + "|20"},
        {"script in a missing folder", folder / "movie.sub", folder / "none/movie.stl",
         "Invalid filename: the folder " + here + "/none does not exist" + noFolder + "|2"},
        {"script path through a file", folder / "movie.sub", folder / "plain-file/movie.stl",
         "Invalid filename: the folder " + here + "/plain-file does not exist" + noFolder + "|20"},
        {"folder as script", folder / "movie.sub", here,
         "File access denied: " + here + " is a folder: give the file a name in it.|21"},
        {"folder as source", here, folder / "movie.stl",
         "File access denied: " + here + " is a folder: choose a subtitle file in it.|21"},
    };
    for (const Case& c : cases) {
        settings.SourcePath = c.source;
        settings.ScriptPath = c.script;
        EXPECT_EQ(Outcome(settings, Child::AsIs), c.expected) << c.what;
        EXPECT_EQ(ReadBytes(folder / "movie.stl"), "old script") << c.what;
        ExpectSourceUnchanged();
    }
}

// Covers the same path, another spelling of it, a symbolic link and a hard link. A hard link has a
// path of its own that resolves to nothing else, so comparing paths cannot find it; comparing the
// files themselves can.
TEST_F(FileFailures, ScriptNamingTheSourceIsASharingViolation) {
    ASSERT_EQ(::symlink((folder / "movie.sub").c_str(), (folder / "symlink.stl").c_str()), 0);
    ASSERT_EQ(::link((folder / "movie.sub").c_str(), (folder / "hardlink.stl").c_str()), 0);
    for (const std::string& script : {folder / "movie.sub", folder / "./movie.sub",
                                      folder / "symlink.stl", folder / "hardlink.stl"}) {
        settings.ScriptPath = script;
        // The palette takes the script's name with the ending .spf, so a job not refused in time
        // for movie.sub would leave the movie.spf looked for below.
        settings.SavePalette = true;
        EXPECT_EQ(Outcome(settings, Child::AsIs),
                  "I/O error 32: " + FileNamePart(script) +
                      " is the subtitle source being converted: choose another name for the "
                      "script.|32")
            << script;
        ExpectSourceUnchanged();
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "movie.spf"));
}

// Where files cannot be locked (some network and FUSE file systems), the script's identity is
// what keeps it from emptying its source.
TEST_F(FileFailures, ScriptNamingTheSourceIsRefusedWithoutLocks) {
    // Set in the parent before the fork, so each child starts with locking off.
    LockFiles(false);
    for (const std::string& script : {folder / "movie.sub", folder / "./movie.sub"}) {
        settings.ScriptPath = script;
        // The first 28 characters reach just into "is the subtitle source", enough to tell this
        // refusal from "is in use" and "is being written", which have the same code.
        EXPECT_EQ(Outcome(settings, Child::AsIs).substr(0, 28), "I/O error 32: movie.sub is t")
            << script;
        ExpectSourceUnchanged();
    }
    // Later tests in this process rely on locks again.
    LockFiles(true);
}

TEST_F(FileFailures, FilesHeldByAnotherProgram) {
    WriteBytes(folder / "movie.stl", "old script");
    const std::string scriptInUse =
        "I/O error 32: movie.stl is in use by another program: close it there, or choose another "
        "name.|32";
    {
        // The braces end each lock before the next is taken, as two openings could not hold
        // conflicting locks on one file.
        LockedByAnotherProgram writer(folder / "movie.stl", F_WRLCK);
        EXPECT_EQ(Succeeds(), scriptInUse);
        EXPECT_EQ(ReadBytes(folder / "movie.stl"), "old script");  // not emptied
    }
    {
        // A program that merely reads the script is enough to stop the job.
        LockedByAnotherProgram reader(folder / "movie.stl", F_RDLCK);
        EXPECT_EQ(Succeeds(), scriptInUse);
    }
    {
        LockedByAnotherProgram writer(folder / "movie.sub", F_WRLCK);
        EXPECT_EQ(Succeeds(),
                  "I/O error 32: movie.sub is being written by another program: let it finish, "
                  "then try again.|32");
    }
    // With the locks gone the same settings work, so the refusals came from the locks alone.
    EXPECT_EQ(Succeeds(), "done");
    ExpectSourceUnchanged();
}

TEST_F(FileFailures, AccessDeniedByFileModes) {
    WriteBytes(folder / "read-only.stl", "old script");
    // Everyone may read and nobody may write, so the refusal is the same whether the child owns
    // the file or has become another user.
    std::filesystem::permissions(folder / "read-only.stl", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::group_read |
                                                               std::filesystem::perms::others_read);
    settings.ScriptPath = folder / "read-only.stl";
    const std::string here = folder.Path().string();
    EXPECT_EQ(Outcome(settings, Child::Unprivileged),
              "File access denied: read-only.stl in " + here +
                  " may not be written (it is read-only, or another user's): choose another name "
                  "or folder.|13");
    EXPECT_EQ(ReadBytes(folder / "read-only.stl"), "old script");

    settings.ScriptPath = folder / "movie.stl";
    std::filesystem::permissions(folder / "movie.sub", std::filesystem::perms::none);
    EXPECT_EQ(Outcome(settings, Child::Unprivileged),
              "File access denied: you may not read movie.sub in " + here +
                  ": ask the owner of the file to let you, or choose another file.|13");
    // The parent must be able to read the source again to compare it, which an ordinary user could
    // not do with all bits cleared.
    std::filesystem::permissions(folder / "movie.sub", std::filesystem::perms::owner_all);
    ExpectSourceUnchanged();

    // a folder one may not write in
    std::filesystem::permissions(folder / "movie.sub", std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    const std::string locked = folder / "locked";
    std::filesystem::create_directory(locked);
    // The folder can be entered and listed but takes no new files, neither from its owner nor from
    // others, so creating the script is the step that fails.
    std::filesystem::permissions(
        locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                    std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    settings.ScriptPath = locked + "/movie.stl";
    EXPECT_EQ(
        Outcome(settings, Child::Unprivileged),
        "File access denied: you may not write in " + locked + ": choose a folder of your own.|13");
}

// The script is finished before the palette is begun, so here a failed job still leaves a complete
// new script.
TEST_F(FileFailures, PaletteThatCannotBeWritten) {
    settings.SavePalette = true;
    // A folder in the palette's place makes opening it for writing fail, even for root.
    std::filesystem::create_directory(folder / "movie.spf");
    EXPECT_EQ(Succeeds(), "File access denied: " + folder / "movie.spf" +
                              " is a folder: give the file a name in it.|21");
    const std::string script = ReadBytes(folder / "movie.stl");
    EXPECT_NE(script.find("Keep me"), std::string::npos);  // the script is complete
    std::filesystem::remove(folder / "movie.spf");

    WriteBytes(folder / "movie.spf", "old palette");
    std::filesystem::permissions(folder / "movie.spf", std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::others_read);
    // Put back to other bytes, so that finding the converted text afterwards proves that this job
    // wrote it.
    WriteBytes(folder / "movie.stl", "old script");
    std::filesystem::permissions(folder / "movie.stl", std::filesystem::perms::all);
    EXPECT_EQ(Outcome(settings, Child::Unprivileged).substr(0, 33),
              "File access denied: movie.spf in ");
    EXPECT_EQ(ReadBytes(folder / "movie.spf"), "old palette");
    EXPECT_EQ(ReadBytes(folder / "movie.stl"), script);  // written before the palette failed

    std::filesystem::permissions(folder / "movie.spf", std::filesystem::perms::owner_all);
    EXPECT_EQ(Succeeds(), "done");
    EXPECT_EQ(ReadBytes(folder / "movie.spf").size(), 64u);
}

TEST_F(FileFailures, TooManyOpenFiles) {
    const auto noFurtherFile = [] {
        // dup gives the lowest free number, below which all are taken. With 0 to 4 open it gives
        // 5, and a limit of 5 allows only 0 to 4, so the next open fails whatever the test process
        // already holds.
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    };
    EXPECT_EQ(Outcome(settings, Child::AsIs, noFurtherFile), "Too many open files.|24");
    EXPECT_FALSE(std::filesystem::exists(folder / "movie.stl"));
    EXPECT_EQ(Succeeds(), "done");
}

// Writing to /dev/full always fails for want of space, so no disk has to be filled. The message
// names the folder holding the link, not /dev.
TEST_F(FileFailures, FullDiskWhileWritingTheScript) {
    ASSERT_EQ(::symlink("/dev/full", (folder / "full.stl").c_str()), 0);
    settings.ScriptPath = folder / "full.stl";
    settings.SavePalette = true;
    EXPECT_EQ(Succeeds(), "I/O error 28: the disk holding " + folder.Path().string() +
                              " is full: free some space, or choose a folder on another disk.|28");
    EXPECT_FALSE(std::filesystem::exists(folder / "full.spf"));  // no palette after a failed job
    ExpectSourceUnchanged();
}

// The script keeps its header and every entry line read before the failure.
// The first read comes before the script is made: a source that cannot be read leaves the script
// as it was.
TEST_F(FileFailures, ReadFailureLeavesTheScriptUntouched) {
    settings.SavePalette = true;
    WriteBytes(settings.ScriptPath, "old script");
    // In the child this is the child's own memory. It opens like a file, but nothing is mapped at
    // address 0, so the failure comes from reading and not from opening.
    settings.SourcePath = "/proc/self/mem";  // reading its first page always fails
    EXPECT_EQ(Succeeds(), "I/O error 5.|5");
    EXPECT_EQ(ReadBytes(settings.ScriptPath), "old script");
    EXPECT_FALSE(std::filesystem::exists(folder / "movie.spf"));
}

TEST_F(FileFailures, OutOfMemoryEndsTheJobLikeAFileFailure) {
    if (!testing::AddressSpaceCanBeLimited) GTEST_SKIP() << "no address-space limit here";
    settings.SavePalette = true;
    WriteBytes(settings.ScriptPath, "old script");  // an earlier script stays as it was
    settings.SourcePath = folder / "giant.sub";
    // The size, 1 << 30, is 1,073,741,824 bytes, sixteen times the 64 << 20 = 67,108,864 allowed
    // below.
    testing::WriteGiantSource(settings.SourcePath, "{1}{2}A\r\n{3}{4}B\n", off_t{1} << 30);
    // Outcome does not lift this limit, but it ends with the child, so the parent and later jobs
    // are not held to it.
    const auto sixtyFourMegabytesMore = [] { testing::LimitAddressSpace(64u << 20); };
    EXPECT_EQ(Outcome(settings, Child::AsIs, sixtyFourMegabytesMore), "Out of memory.|12");
    EXPECT_EQ(ReadBytes(settings.ScriptPath), "old script");
    EXPECT_FALSE(std::filesystem::exists(folder / "movie.spf"));
}

TEST_F(FileFailures, PaletteStoredShortIsDiskFull) {
    // the script goes to /dev/null, out of reach of the file-size limit that cuts the palette
    ASSERT_EQ(::symlink("/dev/null", (folder / "null.stl").c_str()), 0);
    settings.ScriptPath = folder / "null.stl";
    settings.SavePalette = true;
    const auto tenBytesAtMost = [] {
        // Passing the file-size limit raises SIGXFSZ, which by default would kill the child before
        // it could report. Ignored, it leaves the write to come back short or fail.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Less than the 64 bytes of a whole palette, so only its start can be stored. The pipe is
        // no regular file, so the outcome still gets through.
        limit.rlim_cur = 10;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
    EXPECT_EQ(Outcome(settings, Child::AsIs, tenBytesAtMost),
              "Disk full: the disk holding " + folder.Path().string() +
                  " is full: free some space, or choose a folder on another disk.|101");
    EXPECT_FALSE(std::filesystem::exists(folder / "null.spf"));  // a palette it made is removed
    EXPECT_EQ(Succeeds(), "done");
    EXPECT_EQ(ReadBytes(folder / "null.spf").size(), 64u);
}

TEST_F(FileFailures, PaletteOnAFullDisk) {
    const std::string disk = folder / "disk";
    std::filesystem::create_directory(disk);
    // Mounting needs privileges, so an ordinary user's run skips the test.
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    WriteBytes(disk + "/filler", "");
    {
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::string block(4096, 'f');
        // write returns the stream, which turns false once the disk takes no more. 64k has room
        // for at most 16 blocks of 4096 bytes, so the loop is short.
        while (filler.write(block.data(), block.size())) {
        }
    }
    // The script's bytes vanish in /dev/null, which leaves the palette as the only file that needs
    // room on the full disk.
    ASSERT_EQ(::symlink("/dev/null", (disk + "/movie.stl").c_str()), 0);
    settings.ScriptPath = disk + "/movie.stl";
    settings.SavePalette = true;
    // The fixed text is 31 characters long; the 32nd is the first of the folder's path.
    EXPECT_EQ(Succeeds().substr(0, 32), "I/O error 28: the disk holding " + disk.substr(0, 1));
    EXPECT_FALSE(std::filesystem::exists(disk + "/movie.spf"));  // no empty palette left
    // a new script on the full disk is not left behind either, half written or empty
    settings.ScriptPath = disk + "/new.stl";
    // Without a palette, the failure can come only from the script.
    settings.SavePalette = false;
    EXPECT_EQ(Succeeds().substr(0, 13), "I/O error 28:");
    EXPECT_FALSE(std::filesystem::exists(disk + "/new.stl"));
    settings.ScriptPath = disk + "/movie.stl";
    settings.SavePalette = true;
    std::filesystem::remove(disk + "/filler");
    EXPECT_EQ(Succeeds(), "done");
    ::umount(disk.c_str());
}

// A job that fails after it made its script leaves no script behind, and an earlier script
// exactly as it was; nothing is left beside them.
TEST_F(FileFailures, AFailedJobLeavesNoNewScript) {
    std::string crowded = "{1}{2}Before\r\n";
    // Seventy entries start one frame apart, at 10 to 79, and all last until 500. Those from 10 to
    // 73 make 64 at once, and the one at 74 is one too many. The entry before them is over by
    // then, so the job has something to write before it fails.
    for (int i = 10; i < 80; ++i)
        crowded += "{" + std::to_string(i) + "}{500}Line\r\n";
    WriteBytes(settings.SourcePath, crowded);
    EXPECT_EQ(Succeeds().substr(0, 40), "More than 64 subtitles show at once at 0");
    EXPECT_FALSE(std::filesystem::exists(settings.ScriptPath));
    WriteBytes(settings.ScriptPath, "old script");
    EXPECT_EQ(Succeeds().substr(0, 40), "More than 64 subtitles show at once at 0");
    EXPECT_EQ(ReadBytes(settings.ScriptPath), "old script");
    // Just movie.sub and movie.stl; a working file left beside them would be a third.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              2);
}

// An earlier script on a disk that fills up while the new one is written stays whole, and keeps
// its permissions once replaced; nothing is left beside it.
TEST_F(FileFailures, AnEarlierScriptOnAFullDiskStaysAsItWas) {
    const std::string disk = folder / "disk";
    std::filesystem::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    std::string earlier = "//TVSYSTEM = PAL\r\n";
    // A hundred lines of 41 bytes and the 18 of the header make 4118 bytes, so the earlier script
    // fits on the disk with room to spare.
    for (int line = 0; line < 100; ++line)
        earlier += "00:00:01:00,00:00:02:00,An earlier line\r\n";
    settings.ScriptPath = disk + "/earlier.stl";
    WriteBytes(settings.ScriptPath, earlier);
    // Not the mode new files commonly get, so finding it again at the end shows that it was
    // carried over.
    ASSERT_EQ(::chmod(settings.ScriptPath.c_str(), 0640), 0);
    std::string large;
    // The texts alone come to 4000 times 39 = 156,000 bytes, more than twice the 65,536 of the
    // disk. The entries run from 1 to 5, 11 to 15 and so on, never overlapping, so the limit of 64
    // at once plays no part.
    for (int line = 0; line < 4000; ++line)
        large += "{" + std::to_string(line * 10 + 1) + "}{" + std::to_string(line * 10 + 5) +
                 "}A subtitle long enough to fill the disk\r\n";
    WriteBytes(settings.SourcePath, large);
    EXPECT_EQ(Succeeds().substr(0, 13), "I/O error 28:");
    EXPECT_EQ(ReadBytes(settings.ScriptPath), earlier);
    // Only earlier.stl, since the source lies outside the small disk; an unfinished new script
    // would be counted here.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk),
                            std::filesystem::directory_iterator()),
              1);
    // a source that fits replaces it whole, with the permissions it had
    WriteBytes(settings.SourcePath, SourceBytes);
    EXPECT_EQ(Succeeds(), "done");
    EXPECT_NE(ReadBytes(settings.ScriptPath).find("Keep me"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(settings.ScriptPath.c_str(), &info), 0);
    // st_mode also holds the file's type, so the mask keeps just the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    ::umount(disk.c_str());
}

}  // namespace
}  // namespace quintara
