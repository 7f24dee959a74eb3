#!/usr/bin/env bash
# The benchmark of worst cases: each hostile construction of quintara-generate-hostile (styles that
# name each other, deep nesting, many paragraphs in one SAMI sync, many classes, one huge line,
# thousands of tags or unclosed braces in one line, a million tiny cues ...) at 1 MB and at 4 MB,
# converted by quintara-convert: the median time of three runs and the peak memory, per MB, beside
# a plain copy of the same file, and how the time grows from 1 to 4 MB (linear is 4, quadratic 16).
#   bash bench/hostile.sh [WORK_FOLDER] [KIND...]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
bin=build/bench
work=${1:-build/hostile-data}
shift || true
mkdir -p "$work"
trap 'rm -f "$work"/out.stl "$work"/copy "$work"/time.txt' EXIT
kinds=("$@")
((${#kinds[@]})) || mapfile -t kinds < <("$bin/bench/quintara-generate-hostile" --list | cut -d' ' -f1)

source bench/measure.sh
before_run() { rm -f "$work/out.stl" "$work/copy"; }

echo "Worst cases, $(date -u +%Y-%m-%d), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
printf '%-20s %10s %10s %10s %10s %10s %8s\n' kind "1 MB s" "4 MB s" "copy s/MB" "job s/MB" \
  "KiB/MB" growth
for kind in "${kinds[@]}"; do
  declare -A seconds=() rss=()
  for size in 1 4; do
    source="$work/$kind.$size"
    [[ -f $source ]] || "$bin/bench/quintara-generate-hostile" "$kind" "$size" "$source"
    read -r copy_s _ < <(measure 3 dd if="$source" of="$work/copy" bs=1M)
    read -r job_s job_rss < <(measure 3 "$bin/cli/quintara-convert" "$source" "$work/out.stl")
    seconds[$size]=$job_s
    rss[$size]=$job_rss
    copy[$size]=$copy_s
  done
  printf '%-20s %10.3f %10.3f %10.4f %10.4f %10.0f %8.1f\n' "$kind" "${seconds[1]}" \
    "${seconds[4]}" "$(awk "BEGIN {print ${copy[4]} / 4}")" \
    "$(awk "BEGIN {print ${seconds[4]} / 4}")" "$(awk "BEGIN {print ${rss[4]} / 4}")" \
    "$(awk "BEGIN {s = ${seconds[1]} < 0.005 ? 0.005 : ${seconds[1]}; print ${seconds[4]} / s}")"
done
