# Sourced by the benchmark scripts: measure RUNS COMMAND... prints the median wall time of RUNS runs
# of COMMAND (seconds) and its peak resident set size (KiB). Before each run it calls the caller's
# before_run, which removes what the last run wrote (every run writes a new file). Needs $work.
measure() {
  local runs=$1 times=() rss=0 begin end kib
  shift
  for ((run = 0; run < runs; ++run)); do
    before_run
    begin=$EPOCHREALTIME
    /usr/bin/time -f "%M" -o "$work/time.txt" "$@" >/dev/null 2>&1 || true
    end=$EPOCHREALTIME
    times+=("$(awk "BEGIN {print $end - $begin}")")
    kib=$(tail -n 1 "$work/time.txt")  # after a line on a failing exit
    ((kib > rss)) && rss=$kib
  done
  echo "$(printf '%s\n' "${times[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p") $rss"
}
