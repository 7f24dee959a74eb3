// The file-system layer on POSIX systems. The "shared with readers only" mode is emulated with
// open-file-description locks, which also conflict between two opens inside one process, and file
// identity is compared as a second guard where a file system offers no locks.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/file_system.h"

namespace quintara {

static bool FolderOfPathExists(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

static std::string MessageForError(const std::string& path, int error) {
    switch (error) {
        case ENOENT:
            return FolderOfPathExists(path) ? "File not found" : "Invalid filename";
        case ENOTDIR:
            return "Invalid filename";
        case EMFILE:
        case ENFILE:
            return "Too many open files";
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return "File access denied";
        default:
            return "I/O error " + std::to_string(error);
    }
}

// The one place where a system error becomes the engine's failure.
[[noreturn]] static void ThrowFileError(const std::string& path, int error) {
    throw InOutError(path, MessageForError(path, error), error);
}

// The sharing mode emulates Windows' with locks, and a conflict is told as Windows tells it, with
// its sharing-violation code (not the locks' EAGAIN), so that the same act gets the same words in
// both windows and on the command line everywhere.
constexpr int SharingViolationCode = 32;

InOutError SharingViolation(const std::string& path) {
    return InOutError(path, "I/O error " + std::to_string(SharingViolationCode),
                      SharingViolationCode);
}

InOutError OutOfMemory(const std::string& path) {
    return InOutError(path, "Out of memory", ENOMEM);
}

static int OpenFile(const std::string& path, int flags) {
    // O_NONBLOCK keeps a FIFO without a peer from hanging the open; it is cleared right after.
    int descriptor = -1;
    do {
        descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) ThrowFileError(path, errno);
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

static void CloseQuietly(int descriptor) {
    if (descriptor >= 0) ::close(descriptor);
}

static struct stat StatusOf(const std::string& path, int descriptor) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        const int error = errno;
        CloseQuietly(descriptor);
        ThrowFileError(path, error);
    }
    if (S_ISDIR(info.st_mode)) {
        CloseQuietly(descriptor);
        ThrowFileError(path, EISDIR);
    }
    return info;
}

static FileIdentity IdentityOf(const struct stat& info) {
    return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                        true};
}

// Takes a whole-file lock on a regular file: shared for readers, exclusive for the writer.
// Devices and pipes are not shared files and are not locked; a file system without locks is
// accepted; a lock held by someone else is a sharing violation.
static std::atomic<bool> locking{true};

void LockFiles(bool on) {
    locking = on;
}

static void LockWholeFile(const std::string& path, int descriptor, const struct stat& info,
                          short type) {
    if (!S_ISREG(info.st_mode) || !locking) return;
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    if (::fcntl(descriptor, F_OFD_SETLK, &lock) == 0) return;
    const int error = errno;
    if (error == EAGAIN || error == EACCES) {
        CloseQuietly(descriptor);
        throw SharingViolation(path);
    }
}

static void CloseChecked(const std::string& path, intptr_t& handle) {
    const int descriptor = static_cast<int>(handle);
    handle = -1;
    if (descriptor >= 0 && ::close(descriptor) != 0 && errno != EINTR) ThrowFileError(path, errno);
}

LockedFile::LockedFile(const std::string& path, Access access) : path_(path), handle_(-1) {
    const bool reading = access == Access::Read;
    const int descriptor = OpenFile(path, reading ? O_RDONLY : O_WRONLY | O_CREAT);
    const struct stat info = StatusOf(path, descriptor);
    identity_ = IdentityOf(info);
    LockWholeFile(path, descriptor, info, reading ? F_RDLCK : F_WRLCK);
    handle_ = descriptor;
}

LockedFile::~LockedFile() {
    CloseQuietly(static_cast<int>(handle_));
}

void LockedFile::Close() {
    CloseChecked(path_, handle_);
}

size_t InputFile::Read(char* buffer, size_t size) {
    for (;;) {
        const ssize_t count = ::read(static_cast<int>(handle_), buffer, size);
        if (count >= 0) return static_cast<size_t>(count);
        if (errno != EINTR) ThrowFileError(path_, errno);
    }
}

uint64_t InputFile::SizeHint() const {
    struct stat info {};
    if (::fstat(static_cast<int>(handle_), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    return static_cast<uint64_t>(info.st_size);
}

void OutputFile::Empty() {
    const int descriptor = static_cast<int>(handle_);
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) ThrowFileError(path_, errno);
    // Devices and pipes have nothing to empty, nor has a new file. Truncating an empty file is not
    // free: ext4 then starts writing the whole script back in close(), 5 to 30 ms per 80 MB.
    if (!S_ISREG(info.st_mode) || info.st_size == 0) return;
    int result = 0;
    do {
        result = ::ftruncate(descriptor, 0);
    } while (result != 0 && errno == EINTR);
    if (result != 0) ThrowFileError(path_, errno);
}

size_t OutputFile::WriteOnce(const char* data, size_t size) {
    for (;;) {
        const ssize_t count = ::write(static_cast<int>(handle_), data, size);
        if (count >= 0) return static_cast<size_t>(count);
        if (errno != EINTR) ThrowFileError(path_, errno);
    }
}

void OutputFile::ThrowNothingWritten() const {
    ThrowFileError(path_, ENOSPC);
}

}  // namespace quintara
