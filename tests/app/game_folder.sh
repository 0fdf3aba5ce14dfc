# Shared by the start-up and window tests: a throw-away game folder holding a
# copy of the game, a sheet and one tiny level. Sourced, not run.

# The tiny level, one character per 8x8 cell: '#' wall, '.' empty, 'S' the
# start marker, 'o' a coin. Small enough that the whole map is in view.
TINY_LEVEL=(
  "##########################"
  "#........................#"
  "#.....o..o..o............#"
  "#...........S............#"
  "#......#####.......###...#"
  "#........................#"
  "#..o..........#..........#"
  "##########################"
)

# Tile numbers of the level file format.
SOLID_TILE=39
EMPTY_TILE=11  # a one-shot sparkle: shows nothing once its few frames have run
START_TILE=0
COIN_TILE=8

# The file is built as one printf format of \xNN escapes, without subshells.
level_bytes=""

byte() { printf -v level_bytes '%s\\x%02x' "$level_bytes" $(($1 & 255)); }

le32() {
  byte "$1"
  byte $(($1 >> 8))
  byte $(($1 >> 16))
  byte $(($1 >> 24))
}

# terrain tile, then the object tile or nothing; every cell on layer 0.
cell_record() {
  byte "$1"
  le32 0
  if [ $# -eq 1 ]; then
    byte 0
  else
    byte 1
    byte "$2"
    le32 0
  fi
}

# write_tiny_level FILE
write_tiny_level() {
  local width=${#TINY_LEVEL[0]} height=${#TINY_LEVEL[@]} row x
  level_bytes=""
  le32 "$width"
  le32 "$height"
  le32 1
  byte 1  # layer 0: ground
  byte 0  # never switches itself back on
  for row in "${TINY_LEVEL[@]}"; do
    for ((x = 0; x < width; x++)); do
      case "${row:x:1}" in
        '#') cell_record $SOLID_TILE ;;
        'S') cell_record $EMPTY_TILE $START_TILE ;;
        'o') cell_record $EMPTY_TILE $COIN_TILE ;;
        *) cell_record $EMPTY_TILE ;;
      esac
    done
  done
  printf "$level_bytes" >"$1"
}

# make_game_folder FOLDER GAME_BINARY BUILT_GAME_DIR: the game, the built
# gfx.png and icon.png, and the tiny level as maps/level1.dat.
make_game_folder() {
  local folder=$1 binary=$2 built=$3
  mkdir -p "$folder/maps"
  cp "$binary" "$folder/scamper"
  if [ ! -f "$built/gfx.png" ]; then
    echo "no sheet at $built/gfx.png: build the whole project first" >&2
    return 1
  fi
  cp "$built/gfx.png" "$folder/gfx.png"
  cp "$built/icon.png" "$folder/icon.png"
  write_tiny_level "$folder/maps/level1.dat"
}
