// Batch conversion: every source into the output folder, failures that do not stop the others,
// collisions refused before anything is written, and the progress line on terminals only.
#include "batch.h"

#include <gtest/gtest.h>

#include <sstream>

#ifndef _WIN32
#include <sys/wait.h>

#include "memory_limit.h"
#endif
#include "run_converter.h"
#include "test_files.h"

namespace quintara {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

using testing::Convert;
using testing::Outcome;

// Gives each test a fresh folder with an empty output folder and two sources of one subtitle each,
// one timed by the clock and one by frames.
class Batch : public ::testing::Test {
protected:
    Batch() {
        std::filesystem::create_directory(folder / "out");
        WriteBytes(folder / "one.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n\r\n");
        // At the 30 frames a second that --ntsc timecodes count, frames 30 and 60 are 1 and 2
        // seconds, the same times as in one.srt.
        WriteBytes(folder / "two.sub", "{30}{60}Two\r\n");
    }
    size_t FilesIn(const std::string& path) const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(path),
                                                 std::filesystem::directory_iterator()));
    }
    TempFolder folder;
    // Initialised from folder, so it must stay declared after it: members are built in the order
    // of their declaration.
    const std::string out = folder / "out";
};

TEST_F(Batch, VerboseTellsEachSourceAndItsFailure) {
    // The missing source stands between two good ones, so the report on the third shows that the
    // batch went on; one failure is enough for ExitFileFailure.
    const Outcome run = Convert(
        {"-v", "--out-dir", out, folder / "one.srt", folder / "missing.sub", folder / "two.sub"});
    EXPECT_EQ(run.exitCode, ExitFileFailure);
    EXPECT_EQ(run.err, "quintara-convert: " + folder / "one.srt" + ": 1 subtitle\n" +
                           "quintara-convert: " + folder / "missing.sub" +
                           ": File not found: there is no missing.sub in " +
                           folder.Path().string() +
                           " (moved, renamed or deleted?): choose it again where it is now.\n" +
                           "quintara-convert: " + folder / "two.sub" + ": 1 subtitle\n" +
                           "quintara-convert: 2 converted, 1 failed\n");
}

#ifndef _WIN32
// Runs the command line in a child whose address space is limited; what it printed on stderr
// goes to the file err.
int ConvertWithLittleMemory(const std::vector<std::string>& arguments, const std::string& err) {
    // The limit is set in a child process so that it cannot starve the test program or the tests
    // that follow.
    const pid_t child = ::fork();
    if (child == 0) {
        std::ostringstream out, said;
        int exitCode = 0;
        {
            const testing::AddressSpaceLimit limit(64u << 20);
            exitCode = RunConverter(arguments, out, said);
        }
        // The inner block has ended the lifetime of limit by here. A file carries the messages
        // because the parent does not see the child's memory, and _exit then leaves without
        // running the test program's exit handlers.
        WriteBytes(err, said.str());
        ::_exit(exitCode);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit code; -1 can match no expected one, as a normal exit
    // gives 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(Batch, OutOfMemoryIsAFailureOfOneSource) {
    if (!testing::AddressSpaceCanBeLimited) GTEST_SKIP() << "no address-space limit here";
    const std::string giant = folder / "giant.sub";
    // The size passed is 1 GiB, 16 times the 64 MiB of address space the child gets, so the source
    // cannot be held or mapped whole.
    testing::WriteGiantSource(giant, "{1}{2}A\n", off_t{1} << 30);
    EXPECT_EQ(ConvertWithLittleMemory({giant, folder / "giant.stl"}, folder / "err"),
              ExitFileFailure);
    EXPECT_EQ(ReadBytes(folder / "err"), "quintara-convert: " + giant + ": Out of memory.\n");

    // The giant comes first, so two.sub has to be converted in the same limited process after
    // memory ran out. With --out-dir a summary line follows, which the single conversion above
    // does not print.
    EXPECT_EQ(
        ConvertWithLittleMemory({"--out-dir", out, giant, folder / "two.sub"}, folder / "err"),
        ExitFileFailure);
    EXPECT_EQ(ReadBytes(folder / "err"), "quintara-convert: " + giant +
                                             ": Out of memory.\nquintara-convert: 1 converted, 1 "
                                             "failed\n");
    EXPECT_NE(ReadBytes(out + "/two.stl").find(",Two\r\n"), std::string::npos);
}
#endif

TEST(BatchScriptPath, IsTheSourceNameWithoutItsLastExtension) {
    // The folders of the source are dropped and one extension goes, so "x.en.srt" keeps its ".en".
    // A leading dot begins a name, not an extension, so ".hidden" is kept whole.
    const std::pair<const char*, const char*> cases[] = {
        {"movie.srt", "movie.stl"}, {"/a/b/movie.sub", "movie.stl"},
        {"x.en.srt", "x.en.stl"},   {"noextension", "noextension.stl"},
        {".hidden", ".hidden.stl"},
    };
    // The expected path is joined by std::filesystem too, so that it has the separator of the
    // platform.
    for (const auto& [source, script] : cases)
        EXPECT_EQ(BatchScriptPath("out", source), (std::filesystem::path("out") / script).string());
}

TEST_F(Batch, ConvertsEverySourceWithTheSameSettings) {
    const Outcome run =
        Convert({"--ntsc", "--palette", "--out-dir", out, folder / "one.srt", folder / "two.sub"});
    EXPECT_EQ(run.exitCode, ExitSuccess);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quintara-convert: 2 converted, 0 failed\n");
    const std::string one = ReadBytes(out + "/one.stl");
    // "//TVSYSTEM = NTSC" is 17 characters long, and CR LF makes it 19.
    EXPECT_EQ(one.substr(0, 19), "//TVSYSTEM = NTSC\r\n");
    // The line ends on both sides make this match a whole line, so a stray character before the
    // times or after the text would fail it.
    EXPECT_NE(one.find("\r\n00:00:01:00,00:00:02:00,One\r\n"), std::string::npos);
    EXPECT_NE(ReadBytes(out + "/two.stl").find("\r\n00:00:01:00,00:00:02:00,Two\r\n"),
              std::string::npos);
    EXPECT_EQ(ReadBytes(out + "/one.spf").size(), 64u);
    EXPECT_EQ(ReadBytes(out + "/two.spf").size(), 64u);
}

TEST_F(Batch, AFailingSourceDoesNotStopTheOthers) {
    const std::string missing = folder / "missing.srt";
    // Without -v the sources that succeed are not named: only the failure and the summary are
    // printed.
    const Outcome run =
        Convert({"--out-dir", out, folder / "one.srt", missing, folder / "two.sub"});
    EXPECT_EQ(run.exitCode, ExitFileFailure);
    EXPECT_EQ(run.err, "quintara-convert: " + missing + ": File not found: there is no " +
                           "missing.srt in " + folder.Path().string() +
                           " (moved, renamed or deleted?): choose it again where it is now.\n" +
                           "quintara-convert: 2 converted, 1 failed\n");
    EXPECT_TRUE(std::filesystem::exists(out + "/one.stl"));
    EXPECT_TRUE(std::filesystem::exists(out + "/two.stl"));
}

TEST_F(Batch, CollisionsAreRefusedBeforeAnythingIsWritten) {
    WriteBytes(folder / "one.sub", "{1}{2}A\r\n");
    WriteBytes(out + "/two.stl", "a source that happens to sit in the output folder");
    // In the first case both sources would write one.stl; in the second the script of two.sub
    // would land on two.stl, which is itself a source.
    const std::vector<std::vector<std::string>> cases = {
        {"--out-dir", out, folder / "one.srt", folder / "one.sub"},
        {"--out-dir", out, folder / "one.srt", folder / "two.sub", out + "/two.stl"},
    };
    for (const auto& arguments : cases) {
        const Outcome run = Convert(arguments);
        EXPECT_EQ(run.exitCode, ExitUsage);
        EXPECT_NE(run.err.find("nothing was converted"), std::string::npos) << run.err;
        // one.srt comes first in both cases, so a script found here would mean that the batch had
        // begun before the collision was noticed.
        EXPECT_FALSE(std::filesystem::exists(out + "/one.stl"));
    }
    // The slash binds tighter than the plus, so this is the full path of one.srt, the word "and",
    // then the full path of one.sub.
    EXPECT_NE(Convert(cases[0]).err.find(folder / "one.srt and " + folder / "one.sub"),
              std::string::npos);
    EXPECT_EQ(ReadBytes(out + "/two.stl"), "a source that happens to sit in the output folder");
}

// A missing output folder is made where its parent exists; a file in its place is refused.
TEST_F(Batch, AMissingOutputFolderIsMadeInOneThatExists) {
    EXPECT_EQ(Convert({"--out-dir", folder / "new", folder / "one.srt"}).exitCode, ExitSuccess);
    EXPECT_TRUE(std::filesystem::exists(folder / "new/one.stl"));
    // Two levels are missing here and just one may be made, so the run fails and must not leave
    // the upper level behind.
    const Outcome deeper = Convert({"--out-dir", folder / "none/deeper", folder / "one.srt"});
    EXPECT_EQ(deeper.exitCode, ExitFileFailure);
    EXPECT_NE(deeper.err.find("its parent folder must exist"), std::string::npos) << deeper.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "none"));
    // A file where the folder should be is a usage error, while a missing parent folder is a file
    // failure: the two exit codes differ.
    const Outcome file = Convert({"--out-dir", folder / "one.srt", folder / "two.sub"});
    EXPECT_EQ(file.exitCode, ExitUsage);
    EXPECT_EQ(file.err, "quintara-convert: " + (folder / "one.srt") + ": not a folder\n");
}

TEST_F(Batch, ProgressLineOnlyOnATerminalAndForMoreThanAHandful) {
    std::vector<std::string> arguments = {"--out-dir", out};
    // The text "[6/6]" expected below fixes ProgressFromSources at 6, so this makes part0.sub to
    // part5.sub; another threshold needs other expected texts.
    for (size_t index = 0; index < ProgressFromSources; ++index) {
        const std::string source = folder / ("part" + std::to_string(index) + ".sub");
        WriteBytes(source, "{1}{2}A\r\n");
        arguments.push_back(source);
    }
    const Outcome onTerminal = Convert(arguments, true);
    EXPECT_NE(onTerminal.err.find("\r[6/6] "), std::string::npos);
    // The last carriage return is followed by ESC [K, which clears to the end of the line, so the
    // summary does not stand on the remains of a longer progress line.
    EXPECT_EQ(onTerminal.err.substr(onTerminal.err.rfind('\r')),
              "\r\x1b[Kquintara-convert: 6 converted, 0 failed\n");
    EXPECT_EQ(Convert(arguments, false).err, "quintara-convert: 6 converted, 0 failed\n");
    // Five sources are one below the threshold, so even a terminal gets no progress line.
    arguments.pop_back();
    EXPECT_EQ(Convert(arguments, true).err.find('\r'), std::string::npos);
}

}  // namespace
}  // namespace quintara
