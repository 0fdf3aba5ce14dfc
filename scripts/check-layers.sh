#!/usr/bin/env bash
# Fails when a file of src/ includes a header from a higher layer, or a tool includes
# another tool's header. The layers, from the bottom:
#   world < player < control < app < level < editor < render < platform
# A tool (tools/NAME/) may include src/ from any layer, and its own folder's headers by
# their bare names; never a header of another tool.
set -euo pipefail
cd "$(dirname "$0")/.."
rank() {
  case "$1" in
    world) echo 0 ;; player) echo 1 ;; control) echo 2 ;; app) echo 3 ;; level) echo 4 ;;
    editor) echo 5 ;; render) echo 6 ;; platform) echo 7 ;; *) echo -1 ;;
  esac
}
# The quoted includes of a file, one a line.
includes() { sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"; }

status=0
while IFS= read -r file; do
  layer=$(echo "$file" | cut -d/ -f2)
  own=$(rank "$layer")
  while IFS= read -r included; do
    target=$(echo "$included" | cut -d/ -f1)
    theirs=$(rank "$target")
    if [ "$theirs" -gt "$own" ]; then
      echo "$file includes $included: $layer may only use the layers below it" >&2
      status=1
    fi
  done < <(includes "$file" | grep / || true)
done < <(git ls-files 'src/*.cpp' 'src/*.hpp')

while IFS= read -r file; do
  tool=$(echo "$file" | cut -d/ -f2)
  while IFS= read -r included; do
    if [[ "$included" == */* ]]; then
      if [ "$(rank "$(echo "$included" | cut -d/ -f1)")" -lt 0 ]; then
        echo "$file includes $included: a tool includes src/ or its own headers" >&2
        status=1
      fi
    elif [ ! -e "tools/$tool/$included" ]; then
      echo "$file includes $included, which is not in tools/$tool: a tool includes" \
        "src/ or its own headers, never another tool's" >&2
      status=1
    fi
  done < <(includes "$file")
done < <(git ls-files 'tools/*.cpp' 'tools/*.hpp')

[ $status -eq 0 ] && echo "layers: no include reaches up, no tool includes another"
exit $status
