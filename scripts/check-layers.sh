#!/usr/bin/env bash
# Fails when a file of src/ includes a header from a higher layer. The layers, from
# the bottom: world < player < control < app < render < platform.
set -euo pipefail
cd "$(dirname "$0")/.."
rank() {
  case "$1" in
    world) echo 0 ;; player) echo 1 ;; control) echo 2 ;; app) echo 3 ;;
    render) echo 4 ;; platform) echo 5 ;; *) echo -1 ;;
  esac
}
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
  done < <(sed -n 's/^#include "\([a-z_]*\/[^"]*\)".*/\1/p' "$file")
done < <(git ls-files 'src/*.cpp' 'src/*.hpp')
[ $status -eq 0 ] && echo "layers: no include reaches up"
exit $status
