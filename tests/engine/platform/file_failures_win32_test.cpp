// The failure table on Windows, with real causes: missing files and folders, a script that names
// the source, and a script that another program holds open without sharing it for writing. Each
// ends with the system's code and leaves the source as it was; a job that fails leaves no script
// it made.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "expect_in_out_error.h"
#include "platform/file_system.h"
#include "quintara/convert_file.h"
#include "test_files.h"

namespace quintara {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

const std::string SourceBytes = "{1}{2}Keep me\r\n";

class FileFailures : public ::testing::Test {
protected:
    FileFailures() {
        WriteBytes(folder / "movie.sub", SourceBytes);
        settings.SourcePath = folder / "movie.sub";
        settings.ScriptPath = folder / "movie.stl";
    }
    TempFolder folder;
    ConversionSettings settings;
};

TEST_F(FileFailures, MissingFilesAndFolders) {
    WriteBytes(folder / "movie.stl", "old script");
    settings.SourcePath = folder / "gone.sub";
    EXPECT_IN_OUT_ERROR(ConvertFile(settings), "File not found", 2);
    settings.SourcePath = folder / "none\\movie.sub";
    EXPECT_IN_OUT_ERROR(ConvertFile(settings), "Invalid filename", 3);
    EXPECT_EQ(ReadBytes(folder / "movie.stl"), "old script");
    settings.SourcePath = folder / "movie.sub";
    settings.ScriptPath = folder / "none\\movie.stl";
    EXPECT_IN_OUT_ERROR(ConvertFile(settings), "Invalid filename", 3);
}

TEST_F(FileFailures, ScriptNamingTheSourceIsASharingViolation) {
    for (const std::string& script : {folder / "movie.sub", folder / ".\\MOVIE.SUB"}) {
        settings.ScriptPath = script;
        settings.SavePalette = true;
        EXPECT_IN_OUT_ERROR(ConvertFile(settings), "I/O error 32", 32);
        EXPECT_EQ(ReadBytes(folder / "movie.sub"), SourceBytes) << script;
    }
}

// Shared for writing too, as where files cannot be locked, the script's identity is what keeps
// it from emptying its source.
TEST_F(FileFailures, ScriptNamingTheSourceIsRefusedWithoutLocks) {
    LockFiles(false);
    for (const std::string& script : {folder / "movie.sub", folder / ".\\MOVIE.SUB"}) {
        settings.ScriptPath = script;
        EXPECT_IN_OUT_ERROR(ConvertFile(settings), "I/O error 32", 32);
        EXPECT_EQ(ReadBytes(folder / "movie.sub"), SourceBytes) << script;
    }
    LockFiles(true);
}

TEST_F(FileFailures, ScriptHeldOpenByAnotherProgram) {
    WriteBytes(folder / "movie.stl", "old script");
    const std::string script = folder / "movie.stl";
    const HANDLE holder = ::CreateFileA(script.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    settings.SavePalette = true;
    EXPECT_IN_OUT_ERROR(ConvertFile(settings), "I/O error 32", 32);
    ::CloseHandle(holder);
    EXPECT_EQ(ReadBytes(script), "old script");
    EXPECT_FALSE(std::filesystem::exists(folder / "movie.spf"));
    ConvertFile(settings);  // works again once the other program lets go
    EXPECT_NE(ReadBytes(script).find("Keep me"), std::string::npos);
}

// A job that fails after it made its script leaves no script behind (opening notes that it made
// the file), and an earlier script exactly as it was; nothing is left beside them.
TEST_F(FileFailures, AFailedJobLeavesNoNewScript) {
    std::string crowded = "{1}{2}Before\r\n";
    for (int i = 10; i < 80; ++i)
        crowded += "{" + std::to_string(i) + "}{500}Line\r\n";
    WriteBytes(settings.SourcePath, crowded);
    EXPECT_THROW(ConvertFile(settings), RefusedSource);
    EXPECT_FALSE(std::filesystem::exists(settings.ScriptPath));
    WriteBytes(settings.ScriptPath, "old script");
    EXPECT_THROW(ConvertFile(settings), RefusedSource);
    EXPECT_EQ(ReadBytes(settings.ScriptPath), "old script");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              2);
    // a source that converts replaces it whole
    WriteBytes(settings.SourcePath, SourceBytes);
    ConvertFile(settings);
    EXPECT_NE(ReadBytes(settings.ScriptPath).find("Keep me"), std::string::npos);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              2);
}

}  // namespace
}  // namespace quintara
