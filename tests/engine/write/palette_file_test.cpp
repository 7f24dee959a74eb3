// The palette file beside the script: its 64 bytes, its name, and the files it must never replace.
#include "write/palette_file.h"
#include "quintara/file_names.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "expect_in_out_error.h"
#include "quintara/convert_file.h"
#include "test_files.h"

namespace quintara {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Sixteen entries of four bytes: red, green, blue and a zero. The length is passed because the
// bytes hold zeros: without it the string would end at the first one and be empty.
const std::string DefaultPalette(
    "\x00\x00\x00\x00\x20\x20\x20\x00\xFF\xFF\xFF\x00\xFF\x00\x00\x00"
    "\x80\x80\x80\x00\xC0\xC0\xC0\x00\x00\xFF\xFF\x00\xFF\x00\xFF\x00"
    "\xFF\xFF\x00\x00\x00\x00\x80\x00\x00\x80\x00\x00\x80\x00\x00\x00"
    "\x00\x80\x80\x00\x80\x00\x80\x00\x80\x80\x00\x00\xFF\xFF\xFF\x00",
    64);

// Each test gets a new folder with a one-line source and a job that asks for the palette; a test
// that wants none turns SavePalette off itself.
class PaletteFile : public ::testing::Test {
protected:
    PaletteFile() {
        WriteBytes(folder / "movie.sub", "{1}{2}A\r\n");
        settings.SourcePath = folder / "movie.sub";
        settings.ScriptPath = folder / "movie.stl";
        settings.SavePalette = true;
    }
    TempFolder folder;
    ConversionSettings settings;
};

TEST_F(PaletteFile, HoldsTheChosenColoursThenTheFixedOnes) {
    ConvertFile(settings);
    EXPECT_EQ(ReadBytes(folder / "movie.spf"), DefaultPalette);

    // A colour's lowest byte is its red and stands first in the file, so 0x0000FFFF is written FF
    // FF 00 00.
    settings.PaletteColors[2] = 0x0000FFFF;  // yellow text
    ConvertFile(settings);
    std::string expected = DefaultPalette;
    // Entry 2 starts at byte 2 * 4 = 8. The explicit 4 keeps the two zeros; without it the
    // expected file would shrink to 62 bytes.
    expected.replace(8, 4, std::string("\xFF\xFF\x00\x00", 4));
    EXPECT_EQ(ReadBytes(folder / "movie.spf"), expected);
    EXPECT_EQ(PaletteFor(settings)[2], 0x0000FFFFu);
    EXPECT_EQ(FixedPalette[2], 0x00FFFFFFu);  // nothing the job does changes it
}

TEST_F(PaletteFile, NotAskedForLeavesAnyPaletteUntouched) {
    WriteBytes(folder / "movie.spf", "keep me");
    settings.SavePalette = false;
    ConvertFile(settings);
    EXPECT_EQ(ReadBytes(folder / "movie.spf"), "keep me");
}

// The palette is the script's name with ".spf" for its extension, or added where it has none.
TEST(PalettePath, IsTheScriptsNameWithSpf) {
    // Only a dot within the last part of the path, and not at its start, begins an extension: the
    // one in "/films.new/abc" belongs to the folder.
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\subs\\movie.stl", "C:\\subs\\movie.spf"},
        {"movie.STL", "movie.spf"},
        {"movie.subtitle", "movie.spf"},
        {"/home/a/movie.stl", "/home/a/movie.spf"},
        {"abc", "abc.spf"},
        {"/films.new/abc", "/films.new/abc.spf"},
        {".hidden", ".hidden.spf"},
    };
    for (const auto& [script, palette] : cases)
        EXPECT_EQ(PalettePathFor(script), palette);
}

TEST_F(PaletteFile, NeverReplacesTheScript) {
    settings.ScriptPath = folder / "movie.spf";
    EXPECT_IN_OUT_ERROR(ConvertFile(settings), "The palette file would replace the script", 0);
    settings.SavePalette = false;
    // What the refused job left at the path must equal what a job without a palette writes there:
    // the script is whole although the job failed.
    const std::string script = ReadBytes(folder / "movie.spf");
    ConvertFile(settings);
    EXPECT_EQ(ReadBytes(folder / "movie.spf"), script);
}

#ifndef _WIN32
TEST_F(PaletteFile, NeverReplacesTheSourceWhateverThePathLooksLike) {
    const std::string source = "{1}{2}My subtitles\r\n";
    WriteBytes(folder / "source.srt", source);
    settings.SourcePath = folder / "source.srt";
    // the palette path leads to the source by a symbolic link or by a hard link
    ASSERT_EQ(::symlink((folder / "source.srt").c_str(), (folder / "a.spf").c_str()), 0);
    // A hard link has no target to resolve, so comparing resolved paths would miss it; only the
    // file's identity tells.
    ASSERT_EQ(::link((folder / "source.srt").c_str(), (folder / "b.spf").c_str()), 0);
    for (const char* script : {"a.stl", "b.stl"}) {
        // "a.stl" gives the palette "a.spf", the symbolic link, and "b.stl" the hard link "b.spf".
        settings.ScriptPath = folder / script;
        EXPECT_IN_OUT_ERROR(ConvertFile(settings), "The palette file would replace the source", 0);
        EXPECT_EQ(ReadBytes(folder / "source.srt"), source) << script;
    }
}
#endif

}  // namespace
}  // namespace quintara
