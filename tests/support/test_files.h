// Test support: real files in a temporary folder that is removed afterwards, byte-exact file
// reading and writing, and open-descriptor counting.
#pragma once

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace quintara::testing {

// Owns one folder for as long as the object lives: the constructor creates it, the destructor
// removes it with its contents.
class TempFolder {
public:
    TempFolder() {
        // Seeded once per process, so successive folders take successive numbers of one sequence.
        static std::mt19937_64 random(std::random_device{}());
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = std::filesystem::temp_directory_path() /
                    ("quintara-" + std::to_string(random() % 1000000000000u));
            // create_directory gives false for a folder that already exists, and the loop then
            // draws another number.
            if (std::filesystem::create_directory(path_)) return;  // a new folder, ours alone
        }
        throw std::runtime_error("cannot make a temporary folder");
    }
    ~TempFolder() {
        std::error_code ignored;
        // Owner rights come back first, because a folder without them could not be emptied. The
        // error_code overloads keep the destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    // Binary mode keeps CR LF as two bytes, so tests can compare line ends exactly.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// text as UTF-16 bytes in the given byte order, without a byte-order mark
inline std::string Utf16Bytes(const std::u16string& text, bool bigEndian) {
    std::string bytes;
    for (char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        // "A" (0x0041) gives the bytes 41 00 in little-endian order and 00 41 in big-endian order.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// Open descriptors (handles on Windows) of this process.
inline size_t OpenDescriptorCount() {
#ifdef _WIN32
    DWORD count = 0;
    ::GetProcessHandleCount(::GetCurrentProcess(), &count);
    return count;
#else
    size_t count = 0;
    // The iteration holds a descriptor of its own, which is listed too. Comparing two counts
    // cancels it out.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
#endif
}

}  // namespace quintara::testing
