#!/usr/bin/env bash
# The benchmark: quintara-convert on each kind of source (SubRip with CR LF, with LF, in UTF-16 and
# in UTF-8 with accents and italics; frame-based with CR LF; WebVTT; SAMI; ASS; TTML) against a plain
# copy of the same file (dd bs=1M, the physical limit), and against ffmpeg converting the SubRip
# file to SubRip (the peer), on generated 100 MB sources;
# then peak memory for 1 MB and 1 GB sources (CR LF and UTF-16). Prints MB/s, the ratios and the
# peak resident set size. Each timing is the median of seven runs.
#   bash bench/run.sh [WORK_FOLDER]     (needs about 3 GB free there)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
bin=build/bench
work=${1:-build/bench-data}
mkdir -p "$work"
trap 'rm -f "$work"/*.stl "$work"/copy "$work"/ffmpeg.srt' EXIT

kinds=(srt srt-lf sub srt-utf16 srt-utf8 vtt smi ass ttml)
for kind in "${kinds[@]}"; do
  [[ -f "$work/100mb.$kind" ]] || "$bin/bench/quintara-generate-source" "$kind" 100 "$work/100mb.$kind"
done

source bench/measure.sh
before_run() {
  rm -f "$work"/*.stl "$work/copy" "$work/ffmpeg.srt"
  sync
}

mb() { awk "BEGIN {printf \"%.1f\", $(stat -c %s "$1") / 1e6}"; }
rate() { awk "BEGIN {t = $2 < 0.001 ? 0.001 : $2; printf \"%.0f\", $1 / t}"; }
ratio() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }
row() { printf '%-40s %7s %7s %8s %10s %9s KiB\n' "$@"; }

echo
echo "Benchmark, $(date -u +%Y-%m-%d), $(nproc) cores, $(uname -m), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
printf '%-40s %7s %7s %8s %10s %13s\n' "job" "MB" "MB/s" "vs copy" "vs ffmpeg" "peak RSS"
read -r ff_s ff_rss < <(measure 7 ffmpeg -nostdin -y -loglevel error -i "$work/100mb.srt" -f srt \
  "$work/ffmpeg.srt")
ff_rate=$(rate "$(mb "$work/100mb.srt")" "$ff_s")
for kind in "${kinds[@]}"; do
  source="$work/100mb.$kind"
  size=$(mb "$source")
  read -r copy_s copy_rss < <(measure 7 dd if="$source" of="$work/copy" bs=1M)
  read -r job_s job_rss < <(measure 7 "$bin/cli/quintara-convert" "$source" "$work/out.stl")
  copy_rate=$(rate "$size" "$copy_s")
  job_rate=$(rate "$size" "$job_s")
  row "dd bs=1M copy of the $kind" "$size" "$copy_rate" "1.00" "-" "$copy_rss"
  row "quintara-convert $kind -> .stl" "$size" "$job_rate" "$(ratio "$job_rate" "$copy_rate")" \
    "$(ratio "$job_rate" "$ff_rate")" "$job_rss"
done
row "ffmpeg srt -> .srt" "$(mb "$work/100mb.srt")" "$ff_rate" "-" "1.00" "$ff_rss"

# Peak memory does not grow with the size of the source, in UTF-16 either.
echo
for kind in srt srt-utf16; do
  "$bin/bench/quintara-generate-source" "$kind" 1 "$work/1mb.$kind"
  "$bin/bench/quintara-generate-source" "$kind" 1000 "$work/1gb.$kind"
  /usr/bin/time -f "%M" -o "$work/time.txt" "$bin/cli/quintara-convert" "$work/1mb.$kind" "$work/small.stl"
  read -r small_rss <"$work/time.txt"
  /usr/bin/time -f "%M" -o "$work/time.txt" "$bin/cli/quintara-convert" "$work/1gb.$kind" "$work/big.stl"
  read -r big_rss <"$work/time.txt"
  rm -f "$work/1gb.$kind" "$work/1mb.$kind"
  echo "peak RSS, $kind: 1 MB source ${small_rss} KiB, 1 GB source ${big_rss} KiB, growth $((big_rss - small_rss)) KiB"
done
