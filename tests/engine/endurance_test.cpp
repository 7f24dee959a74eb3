// Ten thousand jobs in one process, successes and failures mixed: no descriptor is left open and
// memory stays flat.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <fstream>

#include "quintara/convert_file.h"
#include "quintara/failures.h"
#include "test_files.h"

// Resident memory is measured from /proc, and not under AddressSanitizer, whose quarantine holds
// freed memory on purpose (LeakSanitizer checks for leaks there instead).
#if defined(__SANITIZE_ADDRESS__) || defined(_WIN32)
#define QUINTARA_SKIP_MEMORY_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUINTARA_SKIP_MEMORY_CHECK 1
#endif
#endif

namespace quintara {
namespace {

using testing::OpenDescriptorCount;
using testing::TempFolder;
using testing::WriteBytes;

#ifndef QUINTARA_SKIP_MEMORY_CHECK
size_t ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) / 1024;
}
#endif

TEST(Endurance, TenThousandMixedJobs) {
    TempFolder folder;
    WriteBytes(folder / "movie.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n{1}{2}B\r\n");
    ConversionSettings good;
    good.SourcePath = folder / "movie.srt";
    good.ScriptPath = folder / "movie.stl";
    good.SavePalette = true;
    ConversionSettings missingSource = good;
    missingSource.SourcePath = folder / "gone.srt";
    ConversionSettings missingFolder = good;
    missingFolder.ScriptPath = folder / "none/movie.stl";
    ConversionSettings scriptIsSource = good;
    scriptIsSource.ScriptPath = good.SourcePath;
    const ConversionSettings* jobs[] = {&good, &missingSource, &good, &missingFolder,
                                        &scriptIsSource};

    const size_t descriptors = OpenDescriptorCount();
    size_t failures = 0;
    [[maybe_unused]] size_t residentAfterWarmUp = 0;
    for (int job = 0; job < 10000; ++job) {
        try {
            ConvertFile(*jobs[job % 5]);
        } catch (const InOutError&) {
            ++failures;
        }
#ifndef QUINTARA_SKIP_MEMORY_CHECK
        if (job == 999) residentAfterWarmUp = ResidentKilobytes();
#endif
    }
    EXPECT_EQ(failures, 6000u);
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
#ifndef QUINTARA_SKIP_MEMORY_CHECK
    EXPECT_LT(ResidentKilobytes(), residentAfterWarmUp + 1024) << "memory grows with the jobs";
#endif
}

}  // namespace
}  // namespace quintara
