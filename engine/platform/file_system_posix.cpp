// The file-system layer on POSIX systems. The "shared with readers only" mode is emulated with
// open-file-description locks, which also conflict between two opens inside one process, and file
// identity is compared as a second guard where a file system offers no locks.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "platform/file_system.h"

namespace quintara {

static bool FolderOfPathExists(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

static bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

static bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Which trouble an error is, for its advice.
static FileTrouble TroubleOf(const std::string& path, int error, FileUse use) {
    switch (error) {
        case ENOENT:
            return FolderOfPathExists(path) ? FileTrouble::NotFound : FileTrouble::FolderMissing;
        case ENOTDIR:
            return FileTrouble::FolderMissing;
        case EISDIR:
            return FileTrouble::IsFolder;
        case EACCES:
        case EPERM:
            if (IsFolder(path)) return FileTrouble::IsFolder;
            if (use == FileUse::Reading) return FileTrouble::ReadDenied;
            return Exists(path) ? FileTrouble::FileReadOnly : FileTrouble::FolderReadOnly;
        case EROFS:
            return FileTrouble::DiskReadOnly;
        case ENOSPC:
        case EDQUOT:
            return FileTrouble::DiskFull;
        case EPIPE:
            return FileTrouble::ReaderGone;
        default:
            return FileTrouble::Other;
    }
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
[[noreturn]] static void ThrowFileError(const std::string& path, int error, FileUse use) {
    throw InOutError(path, MessageForError(path, error), error,
                     FileAdvice(TroubleOf(path, error, use), use, path));
}

// The sharing mode emulates Windows' with locks, and a conflict is told as Windows tells it, with
// its sharing-violation code (not the locks' EAGAIN), so that the same act gets the same words in
// both windows and on the command line everywhere.
constexpr int SharingViolationCode = 32;

InOutError SharingViolation(const std::string& path, std::string advice) {
    return InOutError(path, "I/O error " + std::to_string(SharingViolationCode),
                      SharingViolationCode, std::move(advice));
}

InOutError OutOfMemory(const std::string& path) {
    return InOutError(path, "Out of memory", ENOMEM);
}

static int OpenOnce(const std::string& path, int flags) {
    // O_NONBLOCK keeps a FIFO without a peer from hanging the open; it is cleared right after.
    int descriptor = -1;
    do {
        descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// Opens path for reading, or for writing (made where missing, and then noted as made).
static int OpenFile(const std::string& path, FileUse use, bool& created) {
    int descriptor = -1;
    if (use == FileUse::Reading) {
        descriptor = OpenOnce(path, O_RDONLY);
    } else {
        descriptor = OpenOnce(path, O_WRONLY | O_CREAT | O_EXCL);
        created = descriptor >= 0;
        if (descriptor < 0 && errno == EEXIST) descriptor = OpenOnce(path, O_WRONLY | O_CREAT);
    }
    if (descriptor < 0) ThrowFileError(path, errno, use);
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

static void CloseQuietly(int descriptor) {
    if (descriptor >= 0) ::close(descriptor);
}

static struct stat StatusOf(const std::string& path, int descriptor, FileUse use) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        const int error = errno;
        CloseQuietly(descriptor);
        ThrowFileError(path, error, use);
    }
    if (S_ISDIR(info.st_mode)) {
        CloseQuietly(descriptor);
        ThrowFileError(path, EISDIR, use);
    }
    return info;
}

static FileIdentity IdentityOf(const struct stat& info) {
    return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                        true};
}

FileIdentity IdentityOfPath(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return IdentityOf(info);
}

// Takes a whole-file lock on a regular file: shared for readers, exclusive for the writer.
// Devices and pipes are not shared files and are not locked; a file system without locks is
// accepted; a lock held by someone else is a sharing violation.
static std::atomic<bool> locking{true};

void LockFiles(bool on) {
    locking = on;
}

static void LockWholeFile(const std::string& path, int descriptor, const struct stat& info,
                          FileUse use) {
    if (!S_ISREG(info.st_mode) || !locking) return;
    struct flock lock {};
    lock.l_type = use == FileUse::Reading ? F_RDLCK : F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    if (::fcntl(descriptor, F_OFD_SETLK, &lock) == 0) return;
    const int error = errno;
    if (error == EAGAIN || error == EACCES) {
        CloseQuietly(descriptor);
        throw SharingViolation(path, FileAdvice(FileTrouble::InUse, use, path));
    }
}

static void CloseChecked(const std::string& path, intptr_t& handle, FileUse use) {
    const int descriptor = static_cast<int>(handle);
    handle = -1;
    if (descriptor >= 0 && ::close(descriptor) != 0 && errno != EINTR)
        ThrowFileError(path, errno, use);
}

static FileUse UseOf(bool reading) {
    return reading ? FileUse::Reading : FileUse::Writing;
}

LockedFile::LockedFile(const std::string& path, Access access) : path_(path), handle_(-1) {
    const FileUse use = UseOf(access == Access::Read);
    const int descriptor = OpenFile(path, use, created_);
    try {
        const struct stat info = StatusOf(path, descriptor, use);
        identity_ = IdentityOf(info);
        LockWholeFile(path, descriptor, info, use);
    } catch (...) {
        // a file this open made, and cannot use, is not left behind
        if (created_) ::unlink(path.c_str());
        throw;
    }
    handle_ = descriptor;
}

LockedFile::~LockedFile() {
    CloseQuietly(static_cast<int>(handle_));
}

void LockedFile::Close() {
    CloseChecked(path_, handle_, FileUse::Writing);
}

// A file opening made is deleted where it still stands at its path.
void OutputFile::Abandon() {
    RemoveReplacement();
    struct stat info {};
    const bool stillOurs =
        created_ && ::stat(path_.c_str(), &info) == 0 && IdentityOf(info) == identity_;
    if (stillOurs) ::unlink(path_.c_str());
    CloseQuietly(static_cast<int>(handle_));
    handle_ = -1;
}

OutputFile::~OutputFile() {
    RemoveReplacement();
}

void OutputFile::RemoveReplacement() {
    if (replacementPath_.empty()) return;
    CloseQuietly(static_cast<int>(replacement_));
    replacement_ = -1;
    ::unlink(replacementPath_.c_str());
    replacementPath_.clear();
}

size_t InputFile::Read(char* buffer, size_t size) {
    for (;;) {
        const ssize_t count = ::read(static_cast<int>(handle_), buffer, size);
        if (count >= 0) return static_cast<size_t>(count);
        if (errno != EINTR) ThrowFileError(path_, errno, FileUse::Reading);
    }
}

uint64_t InputFile::SizeHint() const {
    struct stat info {};
    if (::fstat(static_cast<int>(handle_), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    return static_cast<uint64_t>(info.st_size);
}

// Empties the file where it stands, for a file that cannot be replaced by another.
void OutputFile::EmptyInPlace() {
    const int descriptor = static_cast<int>(handle_);
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) ThrowFileError(path_, errno, FileUse::Writing);
    // Truncating an empty file is not free: ext4 then starts writing the whole script back in
    // close(), 5 to 30 ms per 80 MB.
    if (info.st_size == 0) return;
    int result = 0;
    do {
        result = ::ftruncate(descriptor, 0);
    } while (result != 0 && errno == EINTR);
    if (result != 0) ThrowFileError(path_, errno, FileUse::Writing);
}

// The path the file stands at, links followed: the new content takes the place of the file a link
// leads to, not of the link.
static std::string RealPathOf(const std::string& path) {
    char* const real = ::realpath(path.c_str(), nullptr);
    if (!real) return path;
    std::string resolved(real);
    std::free(real);
    return resolved;
}

// A name beside the file for its new content: hidden, and unique to this process and moment.
static std::string ReplacementPathFor(const std::string& path, unsigned attempt) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    static std::atomic<unsigned> made{0};
    return folder + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(made++) +
           "-" + std::to_string(attempt) + ".quintara";
}

void OutputFile::StartWriting() {
    struct stat info {};
    if (::fstat(static_cast<int>(handle_), &info) != 0)
        ThrowFileError(path_, errno, FileUse::Writing);
    // devices and pipes have nothing to replace, nor has a new file
    if (created_ || !S_ISREG(info.st_mode)) return;
    // a file with other names keeps them only where it is written itself
    if (info.st_nlink > 1) return EmptyInPlace();
    const std::string target = RealPathOf(path_);
    for (unsigned attempt = 0;; ++attempt) {
        const std::string replacement = ReplacementPathFor(target, attempt);
        int descriptor = -1;
        do {
            descriptor = ::open(replacement.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        } while (descriptor < 0 && errno == EINTR);
        if (descriptor >= 0) {
            replacement_ = descriptor;
            replacementPath_ = replacement;
            break;
        }
        // a folder where no file can be made, though the file may be written: written itself
        if (errno == EACCES || errno == EPERM || errno == EROFS) return EmptyInPlace();
        if (errno != EEXIST || attempt == 100) ThrowFileError(path_, errno, FileUse::Writing);
    }
    // the new file as the old one was: its permissions, and its owner where this user may say
    ::fchmod(static_cast<int>(replacement_), info.st_mode & 07777);
    if (::fchown(static_cast<int>(replacement_), info.st_uid, info.st_gid) != 0) {
        // another user's file becomes this user's, as any file this user writes anew
    }
    replacementTarget_ = target;
}

void OutputFile::Close() {
    if (!replacementPath_.empty()) {
        const int descriptor = static_cast<int>(replacement_);
        replacement_ = -1;
        if (::close(descriptor) != 0 && errno != EINTR) {
            const int error = errno;
            RemoveReplacement();
            ThrowFileError(path_, error, FileUse::Writing);
        }
        if (::rename(replacementPath_.c_str(), replacementTarget_.c_str()) != 0) {
            const int error = errno;
            RemoveReplacement();
            ThrowFileError(path_, error, FileUse::Writing);
        }
        replacementPath_.clear();
        struct stat info {};  // the file at the path is the new one now
        if (::stat(replacementTarget_.c_str(), &info) == 0) identity_ = IdentityOf(info);
    }
    LockedFile::Close();
}

size_t OutputFile::WriteOnce(const char* data, size_t size) {
    const int descriptor = static_cast<int>(replacementPath_.empty() ? handle_ : replacement_);
    for (;;) {
        const ssize_t count = ::write(descriptor, data, size);
        if (count >= 0) return static_cast<size_t>(count);
        if (errno != EINTR) ThrowFileError(path_, errno, FileUse::Writing);
    }
}

void OutputFile::ThrowNothingWritten() const {
    ThrowFileError(path_, ENOSPC, FileUse::Writing);
}

}  // namespace quintara
