#!/usr/bin/env bash
# startup_test.sh CASE GAME_BINARY BUILT_GAME_DIR
#
# Start-up failures: the game, started with no display at all, must stop with
# its own message and status 1. A sheet or level-list failure that came after
# the window would say there is no display instead, so these cases also show
# that the checks happen before any window is opened.
set -euo pipefail
case_name=$1 binary=$2 built=$3
source "$(dirname "$0")/game_folder.sh"

work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
as_user=()
game="$work/game"
make_game_folder "$game" "$binary" "$built"

case "$case_name" in
  missing_sheet)
    rm "$game/gfx.png"
    expected="^$game/gfx\\.png: missing\$" ;;
  not_a_png)
    echo "this is not a picture" >"$game/gfx.png"
    expected="^$game/gfx\\.png: not a PNG file\$" ;;
  small_sheet)
    convert -size 64x64 xc:red "png32:$game/gfx.png"
    expected="^$game/gfx\\.png: 64 x 64 pixels is too small" ;;
  sheet_is_a_folder)
    rm "$game/gfx.png"
    mkdir "$game/gfx.png"
    expected="^$game/gfx\\.png: is a folder, not a file\$" ;;
  no_levels)
    rm "$game/maps/"*
    touch "$game/maps/readme.txt" "$game/maps/level.DAT"
    expected="^$game/maps: no level files \\(\\*\\.dat\\) found\$" ;;
  fifo_level)
    mkfifo "$game/maps/x.dat"
    expected="^$game/maps/x\\.dat: is a FIFO \\(named pipe\\), not a file\$" ;;
  device_level)
    ln -s /dev/zero "$game/maps/zero.dat"
    expected="^$game/maps/zero\\.dat: is a link to a device, not a file\$" ;;
  unreadable_maps)
    # Root reads every folder, so the game is run as nobody.
    chmod 755 "$work" "$game"
    chmod 000 "$game/maps"
    [ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    expected="^$game/maps: the level folder cannot be read: Permission denied\$" ;;
  no_display)
    expected='^scamper: no display' ;;
  missing_icon)
    # The icon is only for show: the game says so and goes on, here to the missing display.
    rm "$game/icon.png"
    expected='^icon\.png: missing \(the window has no icon\)$' ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2 ;;
esac

# Started from elsewhere: the game must find its files beside itself.
cd "$work"
status=0
timeout 60 "${as_user[@]}" env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR "$game/scamper" \
  >"$work/out" 2>"$work/err" || status=$?

fail() {
  echo "FAIL ($case_name): $1" >&2
  echo "--- stderr:" >&2
  cat "$work/err" >&2
  exit 1
}
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
grep -Eq "$expected" "$work/err" || fail "no line matching /$expected/"
if [ "$case_name" = missing_icon ]; then
  grep -q '^scamper: no display' "$work/err" || fail "the game stopped at the missing icon"
elif [ "$case_name" != no_display ] && grep -qi display "$work/err"; then
  fail "the game tried to open its window before the failing check"
fi
[ ! -s "$work/out" ] || fail "unexpected output on stdout"
echo "ok: $(grep -E "$expected" "$work/err")"
