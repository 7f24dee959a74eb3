#!/usr/bin/env bash
# Converts every file of a folder of sources with a fixed list of option sets, writing each script,
# palette, message and exit code into a folder: run it with the build before and after a
# restructure and compare the two folders with `diff -r`, which must find nothing.
#   bash scripts/snapshot-outputs.sh QUINTARA_CONVERT SOURCE_FOLDER OUTPUT_FOLDER
set -euo pipefail
converter=$(realpath "$1")
sources=$(realpath "$2")
out=$3
mkdir -p "$out"
out=$(realpath "$out")
# the authoring code page follows the locale: the same one for every run
export LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8

option_sets=(
  ""
  "--ntsc"
  "--styles"
  "--styles --ntsc"
  "--encoding auto"
  "--encoding keep"
  "--encoding windows-1250"
  "--no-styles --encoding keep"
  "--styles --encoding auto --palette --absolute --bold --halign left --valign top"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for source in "$sources"/*; do
  name=$(basename "$source")
  for index in "${!option_sets[@]}"; do
    read -r -a options <<<"${option_sets[$index]}"
    status=0
    (cd "$work" && "$converter" -v "${options[@]}" "$source" "script.stl") \
      >"$out/$name.$index.out" 2>"$out/$name.$index.err" || status=$?
    # the source's path is the same in every run's messages
    sed -i "s|$sources/||g" "$out/$name.$index.err"
    echo "$status" >"$out/$name.$index.status"
    [[ -f $work/script.stl ]] && mv "$work/script.stl" "$out/$name.$index.stl"
    [[ -f $work/script.spf ]] && mv "$work/script.spf" "$out/$name.$index.spf"
  done
done
# what the command line says besides conversions
for arguments in "--help" "--version" "--list-encodings" "missing.srt out.stl" "--bogus" "a.srt"; do
  read -r -a words <<<"$arguments"
  status=0
  (cd "$work" && "$converter" "${words[@]}") >"$out/cli.${arguments// /_}.out" \
    2>"$out/cli.${arguments// /_}.err" || status=$?
  echo "$status" >"$out/cli.${arguments// /_}.status"
done
echo "$(ls "$out" | wc -l) files in $out"
