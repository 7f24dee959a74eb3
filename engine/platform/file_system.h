// The file-system layer, one of the engine's two platform-specific parts (the text-encoding layer
// is the other). Files are RAII objects that close on every path; every failure becomes an
// InOutError via one error mapping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "in_out_error.h"

namespace quintara {

// Which file a path leads to, whatever its spelling or links.
struct FileIdentity {
    uint64_t Device = 0;
    uint64_t Inode = 0;
    bool Known = false;

    friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
        return a.Known && b.Known && a.Device == b.Device && a.Inode == b.Inode;
    }
};

// The failure of a file that cannot be shared the way a job needs (a sharing violation).
InOutError SharingViolation(const std::string& path);
// The failure of a job that ran out of memory while working on path.
InOutError OutOfMemory(const std::string& path);

// A file opened for reading; other programs may read it but not write it while it is open.
class InputFile {
public:
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    size_t Read(char* buffer, size_t size);  // 0 at the end of the file
    const FileIdentity& Identity() const { return identity_; }
    void Close();

private:
    std::string path_;
    intptr_t handle_;
    FileIdentity identity_;
};

// A file opened for writing, created when missing and locked against other writers. Opening never
// truncates: the caller checks Identity() first and then calls Empty().
class OutputFile {
public:
    explicit OutputFile(const std::string& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const FileIdentity& Identity() const { return identity_; }
    void Empty();
    void Write(const char* data, size_t size);        // all of it, or a failure
    size_t WriteOnce(const char* data, size_t size);  // one system write: how much it stored
    void Close();

private:
    [[noreturn]] void ThrowNothingWritten() const;  // a write that stored nothing: a full disk

    std::string path_;
    intptr_t handle_;
    FileIdentity identity_;
};

}  // namespace quintara
