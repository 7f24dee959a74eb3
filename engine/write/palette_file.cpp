// The palette file (see palette_file.h): 64 bytes stored with one write.
#include "write/palette_file.h"

#include "quintara/file_names.h"

namespace quintara {

// Works on a copy of FixedPalette; the chosen colours overwrite entries from 0 on and the rest
// stay fixed.
PaletteColorTable PaletteFor(const ConversionSettings& settings) {
    PaletteColorTable table = FixedPalette;
    for (size_t index = 0; index < settings.PaletteColors.size(); ++index)
        table[index] = settings.PaletteColors[index];
    return table;
}

// Our own code for failures that have no system error behind them.
constexpr int NoSystemCode = 0;
constexpr int DiskFullCode = 101;
// Must stay 4 bytes for each of the table's 16 entries, since the loop below fills bytes by index.
constexpr size_t PaletteFileSize = 64;

void WritePaletteFile(const ConversionSettings& settings, const FileIdentity& script,
                      const FileIdentity& source) {
    if (!settings.SavePalette) return;
    const PaletteColorTable table = PaletteFor(settings);

    const std::string path = PalettePathFor(settings.ScriptPath);
    OutputFile file(path);
    const std::string anotherName = "give the script another name";
    // A script path already ending in ".spf" gets itself back from PalettePathFor. Both identity
    // checks come before StartWriting, so a refusal writes nothing.
    if (file.Identity() == script)
        throw InOutError(path, "The palette file would replace the script", NoSystemCode,
                         anotherName);
    if (file.Identity() == source)
        throw InOutError(path, "The palette file would replace the source", NoSystemCode,
                         anotherName);
    try {
        file.StartWriting();
        char bytes[PaletteFileSize];
        for (size_t index = 0; index < table.size(); ++index) {
            // Lowest byte first, which puts red in front: aqua, 0x00FFFF00, is stored as 00 FF FF
            // 00.
            for (size_t byte = 0; byte < 4; ++byte)
                bytes[index * 4 + byte] = static_cast<char>((table[index] >> (8 * byte)) & 0xFF);
        }
        // A count below 64 is taken as a full disk, and the throw goes through the catch below.
        if (file.WriteOnce(bytes, sizeof bytes) < sizeof bytes)
            throw InOutError(path, "Disk full", DiskFullCode,
                             FileAdvice(FileTrouble::DiskFull, FileUse::Writing, path));
        // Closed inside the try, so that a failure thrown here also abandons the file.
        file.Close();
    } catch (...) {
        file.Abandon();  // no palette half written, an earlier one as it was
        throw;
    }
}

}  // namespace quintara
