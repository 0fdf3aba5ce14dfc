# Shared by the start-up and window tests: a throw-away game folder holding a
# copy of the game, a sheet and one tiny level. Sourced, not run.

# The tiny level in the level text of mapc (default legend: '#' dirt, '.' open
# air, 'S' the start, 'E' the exit, 'o' a coin). Small enough that the whole map is in view.
TINY_LEVEL='layer 0
map
##########################
#........................#
#.....o..o..o............#
#...........S............#
#......#####.......###...#
#........................#
#..o..........#.........E#
##########################
'

# make_game_folder FOLDER GAME_BINARY BUILT_GAME_DIR: the game, the built
# gfx.png and icon.png, and the tiny level, compiled by the built mapc, as
# maps/level1.dat.
make_game_folder() {
  local folder=$1 binary=$2 built=$3
  mkdir -p "$folder/maps"
  cp "$binary" "$folder/scamper"
  if [ ! -f "$built/gfx.png" ] || [ ! -x "$built/mapc" ]; then
    echo "no sheet or mapc in $built: build the whole project first" >&2
    return 1
  fi
  cp "$built/gfx.png" "$folder/gfx.png"
  cp "$built/icon.png" "$folder/icon.png"
  printf '%s' "$TINY_LEVEL" >"$folder/tiny.txt"
  "$built/mapc" compile "$folder/tiny.txt" "$folder/maps/level1.dat"
  rm "$folder/tiny.txt"
}
