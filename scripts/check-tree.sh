#!/usr/bin/env bash
# Checks what the tree promises and no compiler sees: every repository path that README.md and the
# notes in docs/ name (in backquotes or as a link) exists, as a file or folder, or as a module
# named without its ".h"/".cpp", also from the engine's, the windows' or the tests' folders; every
# source file of the engine, the command line and the windows is named in docs/dev/architecture.md; and
# the rooms are layered: the engine's platform, text and vocabulary rooms include no stage room
# (read/, time/, screen/, write/), no stage includes one after it, no room below the job includes
# the job, and the front ends include nothing of the engine's but its public folder (quintara/).
#   bash scripts/check-tree.sh
set -euo pipefail
cd "$(dirname "$0")/.."
failed=0

# A name resolves where it stands, or as a module, from the root or from one of these folders.
resolves() {
  local name=$1 base
  for base in . engine engine/include engine/read ui tests; do
    for candidate in "$base/$name" "$base/$name.h" "$base/$name.cpp"; do
      [[ -e $candidate ]] && return 0
    done
  done
  return 1
}

for document in README.md $(git ls-files 'docs/*.md'); do
  # `path/like/this` and [text](path/like/this): names with a "/" and no blank, glob or variable
  while IFS= read -r name; do
    name=${name%/}
    case $name in
      build/* | /* | ~* | http* | *'*'* | *'$'* | *'<'* | *'{'* | */) continue ;;
    esac
    # placeholders: DIR/NAME.stl
    [[ $name =~ (^|/)(DIR|NAME|SCRIPT|SOURCE|TARGET)(\.|/|$) ]] && continue
    if ! resolves "$name" && ! [[ -e "$(dirname "$document")/$name" ]]; then
      echo "$document names $name, which is not in the tree" >&2
      failed=1
    fi
  done < <(grep -o -E '`[A-Za-z0-9_.+-]+(/[A-Za-z0-9_.+-]+)+/?`|\]\([A-Za-z0-9_.+-]+(/[A-Za-z0-9_.+-]+)+\)' \
    "$document" | sed -E 's/^`//; s/`$//; s/^\]\(//; s/\)$//' | sort -u)
done

# every source file of the engine, the command line and the windows is in the architecture's layout
for file in $(git ls-files 'engine/*.cpp' 'engine/*.h' 'cli/*.cpp' 'cli/*.h' 'ui/*.cpp' 'ui/*.h'); do
  stem=$(basename "$file")
  stem=${stem%.*}
  if ! grep -q -E "\`$stem(\.h|\.cpp)?\`" docs/dev/architecture.md; then
    echo "docs/dev/architecture.md leaves out $file" >&2
    failed=1
  fi
done

stage_rooms='#include "(read|time|screen|write)/'
if grep -n -E "$stage_rooms" engine/platform/* engine/text/* engine/vocabulary/*; then
  echo "the platform, text and vocabulary rooms include a stage room (above)" >&2
  failed=1
fi
# the stages in the order a subtitle passes them: read/, time/, screen/, write/ (time/ serves the
# readers, so read/ may include it); none includes a stage after it
if grep -rn -E '#include "(screen|write)/' engine/read engine/time ||
  grep -rn -E '#include "write/' engine/screen ||
  grep -rn -E '#include "(read|screen)/' engine/time engine/write; then
  echo "a stage includes a stage after it (above)" >&2
  failed=1
fi
if grep -rn -E '#include "quintara/convert_file.h"' engine/read engine/time engine/screen \
  engine/write engine/vocabulary engine/platform engine/text engine/scan; then
  echo "a room below the job includes the job (above)" >&2
  failed=1
fi
if grep -n -E '#include "(read|time|write|scan|platform|text)/' $(git ls-files 'cli/*' 'ui/*'); then
  echo "a front end includes a room of the engine (above): only quintara/ is public" >&2
  failed=1
fi

((failed == 0)) && echo "the tree holds what README.md and docs/ name, and its rooms are layered"
exit "$failed"
