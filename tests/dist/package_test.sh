#!/usr/bin/env bash
# package_test.sh BUILD_DIR SOURCE_DIR
#
# The Debian package as a user gets it: CPack builds it from BUILD_DIR, lintian finds no
# error in it, and it is unpacked into a scratch root (a relocated install: nothing lies in
# /usr). There every file is where the install layout says, the metadata, menu entry and
# icons validate together, every tool answers --help and finds the game's data, and the game started with its
# menu entry's command on a private Xvfb display shows a frame and an icon, and ends with
# status 0 when Escape is held.
set -euo pipefail
source "$(dirname "$0")/../support/xvfb.sh"
build=$1 source=$2

work=$(mktemp -d)
root="$work/root"
xvfb_pid=""
game_pid=""

cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  if [ -n "${SCAMPER_KEEP_TEST_FILES:-}" ]; then
    echo "files kept in $work"
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

fail() {
  echo "FAIL: $1" >&2
  for log in cpack.log game.err xvfb.log; do
    if [ -s "$work/$log" ]; then
      echo "--- $log:" >&2
      cat "$work/$log" >&2
    fi
  done
  exit 1
}

build_package() {
  cpack -G DEB -B "$work/cpack" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed"
  deb=$(find "$work/cpack" -maxdepth 1 -name 'scamper_*.deb')
  [ -n "$deb" ] || fail "cpack made no scamper_*.deb"
  echo "package: $(basename "$deb")"
  [[ $(dpkg-deb -f "$deb" Depends) == *libsdl2* ]] || fail "the package does not depend on SDL2"
}

# Errors fail the test; warnings and notes are shown for the record.
run_lintian() {
  local report status=0
  report=$(lintian --fail-on error -I "$deb" 2>&1) || status=$?
  echo "lintian:"
  grep -v 'running with root privileges' <<<"$report" | sed 's/^/  /' || true
  [ "$status" -eq 0 ] || fail "lintian found errors"
}

# Every file of the install layout, relative to the root.
expect_layout() {
  local path size tool
  local expected=(
    usr/games/scamper
    usr/share/games/scamper/gfx.png
    usr/share/games/scamper/icon.png
    usr/share/games/scamper/maps/01-first-steps.dat
    usr/share/applications/scamper.desktop
    usr/share/metainfo/io.github.scamper_game.scamper.metainfo.xml
    usr/share/man/man6/scamper.6.gz
    usr/share/doc/scamper/copyright
    usr/share/doc/scamper/changelog.gz
  )
  for tool in replay mapc mapview gfxc keywindow edit; do
    expected+=("usr/games/scamper-$tool" "usr/share/man/man1/scamper-$tool.1.gz")
  done
  for size in 16 32 48 64 128 256; do
    path="usr/share/icons/hicolor/${size}x${size}/apps/scamper.png"
    expected+=("$path")
  done
  for path in "${expected[@]}"; do
    [ -f "$root/$path" ] || fail "the package has no /$path"
  done
  for size in 16 32 48 64 128 256; do
    path="$root/usr/share/icons/hicolor/${size}x${size}/apps/scamper.png"
    [ "$(identify -format '%wx%h' "$path")" = "${size}x${size}" ] ||
      fail "the ${size}x${size} icon is $(identify -format '%wx%h' "$path")"
  done
}

# The tools, installed apart from the data, run and find the game's own sheet and levels.
check_tools() {
  local maps="$root/usr/share/games/scamper/maps" tool
  for tool in replay mapc mapview gfxc keywindow edit; do
    "$root/usr/games/scamper-$tool" --help >/dev/null || fail "scamper-$tool --help failed"
  done
  "$root/usr/games/scamper-mapc" check "$maps/01-first-steps.dat" ||
    fail "scamper-mapc cannot check an installed level"
  "$root/usr/games/scamper-mapview" "$maps/01-first-steps.dat" "$work/level.png" ||
    fail "scamper-mapview cannot draw an installed level with the game's sheet"
  "$root/usr/games/scamper-keywindow" "$maps/01-first-steps.dat" \
    "$source/assets/levels/solutions/01-first-steps.keys" --max 2 >/dev/null ||
    fail "scamper-keywindow cannot measure an installed level with its solution"
}

# The menu entry's command, found in the scratch root as a shell would find it in /usr.
installed_command() {
  local exec_line program folder
  exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/scamper.desktop")
  program=${exec_line%% *}
  [ -n "$program" ] || fail "the menu entry has no Exec line"
  if [[ $program == /* ]]; then
    echo "$root$program"
    return
  fi
  for folder in usr/games usr/bin; do
    if [ -x "$root/$folder/$program" ]; then
      echo "$root/$folder/$program"
      return
    fi
  done
  fail "the menu entry's command '$program' is not in the package"
}


play_installed_game() {
  local game
  game=$(installed_command)
  echo "menu entry runs: ${game#"$root"}"
  start_display "$work" || fail "Xvfb did not start"
  # Started from elsewhere, as a menu would: the game must find its data from its binary.
  (cd "$work" && exec "$game") >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^scamper$' | head -n 1) ||
    fail "no window titled 'scamper' appeared"
  xdotool windowfocus --sync "$window"
  sleep 1

  import -window "$window" "$work/frame.png"
  local colours brightest
  colours=$(identify -format '%k' "$work/frame.png")
  brightest=$(convert "$work/frame.png" -format '%[fx:maxima]' info:)
  [ "$colours" -ge 8 ] && [ "$brightest" != 0 ] ||
    fail "the window shows no frame ($colours colours, brightest $brightest)"
  echo "frame: $colours colours"
  # Read whole first: `grep -q` leaving a pipe early would fail xprop under pipefail.
  local icon
  icon=$(xprop -id "$window" _NET_WM_ICON)
  grep -q 'Icon (64 x 64)' <<<"$icon" || fail "the window has no 64 x 64 icon"
  [ ! -s "$work/game.err" ] || fail "the game complained"

  xdotool keydown Escape
  local status=0
  for ((i = 0; i < 100; i++)); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  xdotool keyup Escape
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on Escape"
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
}

build_package
run_lintian
dpkg-deb -x "$deb" "$root"
expect_layout
appstreamcli validate-tree --no-net "$root" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli validate-tree: $(cat "$work/appstream.log")"
check_tools
play_installed_game
echo "ok"
