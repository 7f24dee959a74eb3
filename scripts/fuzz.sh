#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer and runs
# each for a bounded time (FUZZ_SECONDS, default 60), seeded from tests/data/corpus,
# tests/data/formats and fuzz/seeds. New inputs go to build/fuzz-corpus/TARGET; a crash, a leak, or
# an input that takes longer than FUZZ_INPUT_SECONDS (default 5: a hang, where the readers are
# linear and an input is 64 KiB at most) stops the run with the failing input in build/fuzz-crashes
# and fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
input_seconds=${FUZZ_INPUT_SECONDS:-5}
cmake --preset fuzzing >/dev/null
cmake --build --preset fuzzing
seeds=(tests/data/corpus/srt tests/data/corpus/sub tests/data/formats fuzz/seeds)
mkdir -p build/fuzz-crashes
for target in fuzz_convert fuzz_lenient_integer fuzz_srt_time; do
  echo "=== $target for ${seconds}s"
  mkdir -p "build/fuzz-corpus/$target"
  status=0
  "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout="$input_seconds" \
    -timeout_exitcode=1 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="build/fuzz-crashes/$target-" \
    "build/fuzz-corpus/$target" "${seeds[@]}" >"build/fuzz-$target.log" 2>&1 || status=$?
  grep -E "^(stat::number_of_executed_units|stat::new_units_added|==|SUMMARY|INFO: Done)|ERROR" \
    "build/fuzz-$target.log" || true
  if ((status != 0)) || ls build/fuzz-crashes/"$target"-* >/dev/null 2>&1; then
    echo "$target failed (exit status $status); its log: build/fuzz-$target.log"
    ls build/fuzz-crashes/"$target"-* 2>/dev/null || true
    exit 1
  fi
done
echo "fuzzing found nothing"
