// Test support (POSIX): a giant source whose one line cannot fit in memory, and a child-process
// limit on the address space that makes it so. Sanitizers reserve terabytes of address space,
// so the limit is not usable under them.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define QUINTARA_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || \
    __has_feature(thread_sanitizer)
#define QUINTARA_UNDER_SANITIZER 1
#endif
#endif

namespace quintara::testing {

#ifdef QUINTARA_UNDER_SANITIZER
constexpr bool AddressSpaceCanBeLimited = false;
#else
constexpr bool AddressSpaceCanBeLimited = true;
#endif

// The bytes of head followed by NUL bytes up to size: a sparse file, so it costs no disk, whose
// last line (NUL is an ordinary byte) is as long as the file.
inline void WriteGiantSource(const std::string& path, const std::string& head, off_t size) {
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << head;
    }
    if (::truncate(path.c_str(), size) != 0) throw std::runtime_error("cannot grow " + path);
}

// Limits this process's address space to what it uses now and spare bytes more; returns the
// limit it replaced.
inline rlimit LimitAddressSpace(size_t spare) {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    const auto used = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
    rlimit before{};
    ::getrlimit(RLIMIT_AS, &before);
    rlimit limit = before;
    limit.rlim_cur = used + spare;
    ::setrlimit(RLIMIT_AS, &limit);
    return before;
}

// The same limit for as long as the object lives.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(size_t spare) : before_(LimitAddressSpace(spare)) {}
    ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &before_); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit before_;
};

}  // namespace quintara::testing
