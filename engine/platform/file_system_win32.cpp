// The file-system layer on Windows. The source is opened shared with readers only, so no other
// program (and no script path that leads to it) can write it while a job runs; written files are
// opened without truncating, checked, and only then emptied. Paths are UTF-8, handed to Windows as
// UTF-16.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>

#include "platform/file_system.h"
#include "quintara/wide_text_win32.h"

namespace quintara {

constexpr DWORD SharingViolationError = ERROR_SHARING_VIOLATION;  // 32

static std::string MessageForError(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:  // 2
            return "File not found";
        case ERROR_PATH_NOT_FOUND:  // 3
            return "Invalid filename";
        case ERROR_TOO_MANY_OPEN_FILES:  // 4
            return "Too many open files";
        case ERROR_ACCESS_DENIED:  // 5
            return "File access denied";
        default:
            return "I/O error " + std::to_string(error);
    }
}

static DWORD AttributesOf(const std::string& path) {
    return ::GetFileAttributesW(WideFromUtf8(path).c_str());
}

// Which trouble an error is, for its advice.
static FileTrouble TroubleOf(const std::string& path, DWORD error, FileUse use) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
            return FileTrouble::NotFound;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return FileTrouble::FolderMissing;
        case ERROR_ACCESS_DENIED: {
            const DWORD attributes = AttributesOf(path);
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
                return FileTrouble::IsFolder;
            if (use == FileUse::Reading) return FileTrouble::ReadDenied;
            return attributes != INVALID_FILE_ATTRIBUTES ? FileTrouble::FileReadOnly
                                                         : FileTrouble::FolderReadOnly;
        }
        case ERROR_WRITE_PROTECT:
            return FileTrouble::DiskReadOnly;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return FileTrouble::DiskFull;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return FileTrouble::InUse;
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
            return FileTrouble::ReaderGone;
        default:
            return FileTrouble::Other;
    }
}

// The one place where a system error becomes the engine's failure.
[[noreturn]] static void ThrowFileError(const std::string& path, DWORD error, FileUse use) {
    throw InOutError(path, MessageForError(error), static_cast<int>(error),
                     FileAdvice(TroubleOf(path, error, use), use, path));
}

InOutError SharingViolation(const std::string& path, std::string advice) {
    return InOutError(path, MessageForError(SharingViolationError),
                      static_cast<int>(SharingViolationError), std::move(advice));
}

InOutError OutOfMemory(const std::string& path) {
    return InOutError(path, "Out of memory", static_cast<int>(ERROR_NOT_ENOUGH_MEMORY));
}

static HANDLE AsHandle(intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

static std::atomic<bool> locking{true};

void LockFiles(bool on) {
    locking = on;
}

// Opens path for reading (it must exist), or for writing (made where missing, and then noted as
// made).
static intptr_t Open(const std::string& path, FileUse use, bool& created) {
    // the path is UTF-8, so that a name outside the ANSI code page opens too
    const DWORD sharing = locking ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
    const bool reading = use == FileUse::Reading;
    const HANDLE handle = ::CreateFileW(
        WideFromUtf8(path).c_str(), reading ? GENERIC_READ : GENERIC_WRITE, sharing, nullptr,
        reading ? OPEN_EXISTING : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) ThrowFileError(path, ::GetLastError(), use);
    created = !reading && ::GetLastError() != ERROR_ALREADY_EXISTS;
    return reinterpret_cast<intptr_t>(handle);
}

static FileIdentity IdentityOf(const std::string& path, intptr_t& handle, FileUse use) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(AsHandle(handle), &information)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(AsHandle(handle));
        handle = reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE);
        ThrowFileError(path, error, use);
    }
    return FileIdentity{
        information.dwVolumeSerialNumber,
        (static_cast<uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow,
        true};
}

FileIdentity IdentityOfPath(const std::string& path) {
    // no access asked, every sharing allowed: the file's information only, folders too
    const HANDLE handle = ::CreateFileW(
        WideFromUtf8(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = ::GetFileInformationByHandle(handle, &information);
    ::CloseHandle(handle);
    if (!known) return {};
    return FileIdentity{
        information.dwVolumeSerialNumber,
        (static_cast<uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow,
        true};
}

static void CloseQuietly(intptr_t handle) {
    if (AsHandle(handle) != INVALID_HANDLE_VALUE) ::CloseHandle(AsHandle(handle));
}

static void CloseChecked(const std::string& path, intptr_t& handle) {
    const HANDLE closing = AsHandle(handle);
    handle = reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE);
    if (closing != INVALID_HANDLE_VALUE && !::CloseHandle(closing))
        ThrowFileError(path, ::GetLastError(), FileUse::Writing);
}

static FileUse UseOf(bool reading) {
    return reading ? FileUse::Reading : FileUse::Writing;
}

// The file is opened in the body, not among the members' initialisers: created_ is initialised
// after handle_, and would forget that opening made the file.
LockedFile::LockedFile(const std::string& path, Access access)
    : path_(path), handle_(reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE)) {
    handle_ = Open(path, UseOf(access == Access::Read), created_);
    try {
        identity_ = IdentityOf(path, handle_, UseOf(access == Access::Read));
    } catch (...) {
        // a file this open made, and cannot use, is not left behind (closed first: Windows
        // deletes no file that is open)
        CloseQuietly(handle_);
        if (created_) ::DeleteFileW(WideFromUtf8(path).c_str());
        throw;
    }
}

LockedFile::~LockedFile() {
    CloseQuietly(handle_);
}

void LockedFile::Close() {
    CloseChecked(path_, handle_);
}

// The file is closed first: Windows deletes no file that is open without sharing its deletion.
void OutputFile::Abandon() {
    RemoveReplacement();
    CloseQuietly(handle_);
    handle_ = reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE);
    if (created_) ::DeleteFileW(WideFromUtf8(path_).c_str());
}

OutputFile::~OutputFile() {
    RemoveReplacement();
}

void OutputFile::RemoveReplacement() {
    if (replacementPath_.empty()) return;
    CloseQuietly(replacement_);
    replacement_ = reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE);
    ::DeleteFileW(WideFromUtf8(replacementPath_).c_str());
    replacementPath_.clear();
}

size_t InputFile::Read(char* buffer, size_t size) {
    DWORD count = 0;
    const DWORD wanted = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    if (!::ReadFile(AsHandle(handle_), buffer, wanted, &count, nullptr))
        ThrowFileError(path_, ::GetLastError(), FileUse::Reading);
    return count;
}

uint64_t InputFile::SizeHint() const {
    LARGE_INTEGER size{};
    if (::GetFileType(AsHandle(handle_)) != FILE_TYPE_DISK ||
        !::GetFileSizeEx(AsHandle(handle_), &size))
        return 0;
    return static_cast<uint64_t>(size.QuadPart);
}

// Empties the file where it stands, for a file that cannot be replaced by another.
void OutputFile::EmptyInPlace() {
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(AsHandle(handle_), start, nullptr, FILE_BEGIN) ||
        !::SetEndOfFile(AsHandle(handle_)))
        ThrowFileError(path_, ::GetLastError(), FileUse::Writing);
}

// A name beside the file for its new content: hidden, and unique to this process and moment.
static std::string ReplacementPathFor(const std::string& path, unsigned attempt) {
    const size_t slash = path.find_last_of("\\/:");
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    static std::atomic<unsigned> made{0};
    return folder + "." + name + "." + std::to_string(::GetCurrentProcessId()) + "-" +
           std::to_string(made++) + "-" + std::to_string(attempt) + ".quintara";
}

void OutputFile::StartWriting() {
    // devices and pipes have nothing to replace, nor has a new file
    if (created_ || ::GetFileType(AsHandle(handle_)) != FILE_TYPE_DISK) return;
    // a file with other names keeps them only where it is written itself
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(AsHandle(handle_), &information) &&
        information.nNumberOfLinks > 1)
        return EmptyInPlace();
    for (unsigned attempt = 0;; ++attempt) {
        const std::string replacement = ReplacementPathFor(path_, attempt);
        const HANDLE handle =
            ::CreateFileW(WideFromUtf8(replacement).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            replacement_ = reinterpret_cast<intptr_t>(handle);
            replacementPath_ = replacement;
            return;
        }
        const DWORD error = ::GetLastError();
        // a folder where no file can be made, though the file may be written: written itself
        if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT) return EmptyInPlace();
        if (error != ERROR_FILE_EXISTS || attempt == 100)
            ThrowFileError(path_, error, FileUse::Writing);
    }
}

// The file is let go before the new one takes its place (Windows moves nothing onto a file that
// is open without sharing its deletion); a program that takes it in between fails the move, and
// the file stays as it was.
void OutputFile::Close() {
    if (!replacementPath_.empty()) {
        const HANDLE replacement = AsHandle(replacement_);
        replacement_ = reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE);
        if (!::CloseHandle(replacement)) {
            const DWORD error = ::GetLastError();
            RemoveReplacement();
            ThrowFileError(path_, error, FileUse::Writing);
        }
        CloseQuietly(handle_);
        handle_ = reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE);
        const std::wstring from = WideFromUtf8(replacementPath_);
        if (!::MoveFileExW(from.c_str(), WideFromUtf8(path_).c_str(), MOVEFILE_REPLACE_EXISTING)) {
            const DWORD error = ::GetLastError();
            RemoveReplacement();
            ThrowFileError(path_, error, FileUse::Writing);
        }
        replacementPath_.clear();
        identity_ = IdentityOfPath(path_);  // the file at the path is the new one now
        return;
    }
    LockedFile::Close();
}

size_t OutputFile::WriteOnce(const char* data, size_t size) {
    DWORD written = 0;
    const DWORD wanted = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    const intptr_t handle = replacementPath_.empty() ? handle_ : replacement_;
    if (!::WriteFile(AsHandle(handle), data, wanted, &written, nullptr))
        ThrowFileError(path_, ::GetLastError(), FileUse::Writing);
    return written;
}

void OutputFile::ThrowNothingWritten() const {
    ThrowFileError(path_, ERROR_DISK_FULL, FileUse::Writing);
}

}  // namespace quintara
