#!/usr/bin/env bash
# The benchmark: quintara-convert against a plain copy of the same file (dd bs=1M, the physical
# limit) and against ffmpeg converting the same SubRip file to SubRip (the peer), on generated
# 100 MB sources; then peak memory for a 1 MB and a 1 GB source. Prints MB/s, the ratios and the
# peak resident set size. Each timing is the best of five runs.
#   bash bench/run.sh [WORK_FOLDER]     (needs about 3 GB free there)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUINTARA_BUILD_TESTS=OFF \
  -DQUINTARA_BUILD_UI=OFF >/dev/null
cmake --build build/bench >/dev/null
bin=build/bench
work=${1:-build/bench-data}
mkdir -p "$work"
trap 'rm -f "$work"/*.stl "$work"/copy "$work"/ffmpeg.srt' EXIT

for kind in srt sub; do
  [[ -f "$work/100mb.$kind" ]] || "$bin/bench/quintara-generate-source" "$kind" 100 "$work/100mb.$kind"
done

# measure COMMAND...: best wall time of five runs (seconds, to the microsecond) and peak RSS (KiB).
# Every run writes a new file (the outputs are removed first), as the copy does.
measure() {
  local best="" rss=0 begin end seconds kib
  for _ in 1 2 3 4 5; do
    rm -f "$work"/*.stl "$work/copy" "$work/ffmpeg.srt"
    sync
    begin=$EPOCHREALTIME
    /usr/bin/time -f "%M" -o "$work/time.txt" "$@" >/dev/null 2>&1
    end=$EPOCHREALTIME
    seconds=$(awk "BEGIN {print $end - $begin}")
    read -r kib <"$work/time.txt"
    if [[ -z "$best" ]] || awk "BEGIN {exit !($seconds < $best)}"; then best=$seconds; fi
    ((kib > rss)) && rss=$kib
  done
  echo "$best $rss"
}

mb() { awk "BEGIN {printf \"%.1f\", $(stat -c %s "$1") / 1e6}"; }
rate() { awk "BEGIN {t = $2 < 0.001 ? 0.001 : $2; printf \"%.0f\", $1 / t}"; }

size_srt=$(mb "$work/100mb.srt")
read -r copy_s copy_rss < <(measure dd if="$work/100mb.srt" of="$work/copy" bs=1M)
read -r srt_s srt_rss < <(measure "$bin/cli/quintara-convert" "$work/100mb.srt" "$work/out.stl")
read -r sub_s sub_rss < <(measure "$bin/cli/quintara-convert" "$work/100mb.sub" "$work/out2.stl")
read -r ff_s ff_rss < <(measure ffmpeg -nostdin -y -loglevel error -i "$work/100mb.srt" -f srt \
  "$work/ffmpeg.srt")
size_sub=$(mb "$work/100mb.sub")

copy_rate=$(rate "$size_srt" "$copy_s")
srt_rate=$(rate "$size_srt" "$srt_s")
sub_rate=$(rate "$size_sub" "$sub_s")
ff_rate=$(rate "$size_srt" "$ff_s")
ratio() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }

echo
echo "Benchmark, $(date -u +%Y-%m-%d), $(nproc) cores, $(uname -m), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
printf '%-34s %9s %9s %11s %11s %10s\n' "job" "MB" "MB/s" "vs copy" "vs ffmpeg" "peak RSS"
printf '%-34s %9s %9s %11s %11s %8s KiB\n' "dd bs=1M copy of the .srt" "$size_srt" "$copy_rate" "1.00" "-" "$copy_rss"
printf '%-34s %9s %9s %11s %11s %8s KiB\n' "ffmpeg .srt -> .srt" "$size_srt" "$ff_rate" "$(ratio "$ff_rate" "$copy_rate")" "1.00" "$ff_rss"
printf '%-34s %9s %9s %11s %11s %8s KiB\n' "quintara-convert .srt -> .stl" "$size_srt" "$srt_rate" "$(ratio "$srt_rate" "$copy_rate")" "$(ratio "$srt_rate" "$ff_rate")" "$srt_rss"
printf '%-34s %9s %9s %11s %11s %8s KiB\n' "quintara-convert .sub -> .stl" "$size_sub" "$sub_rate" "$(ratio "$sub_rate" "$copy_rate")" "$(ratio "$sub_rate" "$ff_rate")" "$sub_rss"

# Peak memory does not grow with the size of the source.
"$bin/bench/quintara-generate-source" srt 1 "$work/1mb.srt"
[[ -f "$work/1gb.srt" ]] || "$bin/bench/quintara-generate-source" srt 1000 "$work/1gb.srt"
read -r _ small_rss < <(measure "$bin/cli/quintara-convert" "$work/1mb.srt" "$work/small.stl")
/usr/bin/time -f "%M" -o "$work/time.txt" "$bin/cli/quintara-convert" "$work/1gb.srt" "$work/big.stl"
read -r big_rss <"$work/time.txt"
rm -f "$work/1gb.srt"
echo
echo "peak RSS: 1 MB source ${small_rss} KiB, 1 GB source ${big_rss} KiB, growth $((big_rss - small_rss)) KiB"
