// The palette file (see palette_file.h): 64 bytes stored with one write.
#include "palette_file.h"

namespace quintara {

PaletteColorTable& PaletteTable() {
    static PaletteColorTable table = {
        0x00000000, 0x00202020, 0x00FFFFFF, 0x000000FF,  // outline 1, outline 2, text, background
        0x00808080, 0x00C0C0C0, 0x00FFFF00, 0x00FF00FF,  // grey, silver, aqua, fuchsia
        0x0000FFFF, 0x00800000, 0x00008000, 0x00000080,  // yellow, navy, green, maroon
        0x00808000, 0x00800080, 0x00008080, 0x00FFFFFF,  // teal, purple, olive, white
    };
    return table;
}

std::string PaletteFileName(const std::string& scriptPath) {
    const size_t kept = scriptPath.size() < 3 ? 0 : scriptPath.size() - 3;
    return scriptPath.substr(0, kept) + "spf";
}

// Our own code for failures that have no system error behind them.
constexpr int NoSystemCode = 0;
constexpr int DiskFullCode = 101;
constexpr size_t PaletteFileSize = 64;

void WritePaletteFile(const ConversionSettings& settings, const FileIdentity& script,
                      const FileIdentity& source) {
    if (!settings.SavePalette) return;
    PaletteColorTable& table = PaletteTable();
    for (size_t index = 0; index < 4; ++index)
        table[index] = settings.PaletteColors[index];

    const std::string path = PaletteFileName(settings.ScriptPath);
    OutputFile file(path);
    if (file.Identity() == script)
        throw InOutError(path, "The palette file would replace the script", NoSystemCode);
    if (file.Identity() == source)
        throw InOutError(path, "The palette file would replace the source", NoSystemCode);
    file.Empty();

    char bytes[PaletteFileSize];
    for (size_t index = 0; index < table.size(); ++index) {
        for (size_t byte = 0; byte < 4; ++byte)
            bytes[index * 4 + byte] = static_cast<char>((table[index] >> (8 * byte)) & 0xFF);
    }
    if (file.WriteOnce(bytes, sizeof bytes) < sizeof bytes)
        throw InOutError(path, "Disk full", DiskFullCode);
    file.Close();
}

}  // namespace quintara
