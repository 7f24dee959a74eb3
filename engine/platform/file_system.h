// The file-system layer, one of the engine's two platform-specific parts (the text-encoding layer
// is the other). Files are RAII objects that close on every path; every failure becomes an
// InOutError via one error mapping, with the advice of file_advice.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_advice.h"
#include "quintara/failures.h"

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

// The identity of the file at path, without opening it for a job (not Known where there is none).
FileIdentity IdentityOfPath(const std::string& path);

// Whether files are locked (on Windows, shared only with readers) while a job has them open; on by
// default. Off, files are opened as on a file system without locks, where the other guards must
// hold alone (the tests turn it off to see that they do).
void LockFiles(bool on);

// The failure of a file that cannot be shared the way a job needs (a sharing violation), with the
// advice given.
InOutError SharingViolation(const std::string& path, std::string advice);
// The failure of a job that ran out of memory while working on path.
InOutError OutOfMemory(const std::string& path);

// A file a job opens for one operation, locked for it and closed by its owner on every path: as
// its owner goes, quietly; by Close, with any failure that closing finds.
class LockedFile {
public:
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    const FileIdentity& Identity() const { return identity_; }
    void Close();

protected:
    enum class Access {
        Read,   // the file must exist; others may read it, nobody may write it
        Write,  // created when missing, never truncated; nobody else may write it
    };
    LockedFile(const std::string& path, Access access);
    ~LockedFile();

    std::string path_;
    intptr_t handle_;
    FileIdentity identity_;
    bool created_ = false;  // a file opened for writing that opening made
};

// A file opened for reading; other programs may read it but not write it while it is open.
class InputFile : public LockedFile {
public:
    explicit InputFile(const std::string& path) : LockedFile(path, Access::Read) {}

    size_t Read(char* buffer, size_t size);  // 0 at the end of the file
    // The size of the file where it is a file on a disk (for a buffer that is to hold all of
    // it); 0 for a pipe or a device, or where the system does not say.
    uint64_t SizeHint() const;
};

// A file opened for writing, created when missing and locked against other writers. Opening never
// truncates: the caller checks Identity() first and then calls StartWriting(). A file on a disk
// that was there is replaced only by a whole one: the new content goes to a file beside it, which
// takes its place at Close, so a job that does not get there leaves it exactly as it was. A file
// opening made, a device or a pipe is written itself.
class OutputFile : public LockedFile {
public:
    explicit OutputFile(const std::string& path) : LockedFile(path, Access::Write) {}
    ~OutputFile();

    // Whether opening made the file (it was not there before).
    bool Created() const { return created_; }
    // Readies the file for its new content (see above).
    void StartWriting();
    void Write(const char* data, size_t size);        // all of it, or a failure
    size_t WriteOnce(const char* data, size_t size);  // one system write: how much it stored
    // Closes the file, the new content in its place, with any failure that finds.
    void Close();
    // Closes the file without its new content: a file written beside it is deleted, and so is a
    // file opening made (where it still stands at its path). Never fails.
    void Abandon();

private:
    [[noreturn]] void ThrowNothingWritten() const;  // a write that stored nothing: a full disk
    void EmptyInPlace();
    void RemoveReplacement();

    // The file the new content is written to beside it, until Close puts it in its place.
    std::string replacementPath_;
    std::string replacementTarget_;  // the path the file stands at, links followed
    intptr_t replacement_ = -1;
};

}  // namespace quintara
