/*
 * Converts a level to and from the bytes of a binary map, with the fields in the same order both
 * ways. Decoding runs through header, layer records and cells, then keeps the remaining bytes as
 * they are. The read helpers return an empty optional on failure while the field reader holds the
 * error and its offset, so each caller stops at the first empty value and fetches the error from
 * there. Encoding writes the cells as they stand, without comparing their number with width and
 * height.
 */
#include "level_binary.hpp"

#include <algorithm>
#include <optional>

#include "world/map_reader.hpp"

namespace scamper::levels {
namespace {

// One byte of terrain tile, four of layer index and one of object flag; an object part adds five
// more.
constexpr std::size_t kBareCellBytes = 6;

// Reads fields in file order and remembers the first failure with its offset.
class FieldReader {
 public:
  explicit FieldReader(const std::vector<std::uint8_t>& bytes)
      : bytes_(bytes), reader_(std::span(bytes)) {}

  std::size_t offset() const { return bytes_.size() - reader_.remaining(); }
  std::size_t remaining() const { return reader_.remaining(); }

  std::optional<std::uint8_t> Byte(const std::string& what) {
    // Taken before the read, so that an error names the first byte of the field that is cut short.
    const std::size_t at = offset();
    auto value = reader_.ReadByte();
    if (!value) return Fail<std::uint8_t>(at, what);
    return static_cast<std::uint8_t>(*value);
  }

  std::optional<std::int32_t> Int32(const std::string& what) {
    const std::size_t at = offset();
    auto value = reader_.ReadInt32();
    if (!value) return Fail<std::int32_t>(at, what);
    return *value;
  }

  const std::optional<BinaryError>& error() const { return error_; }

 private:
  template <typename T>
  std::optional<T> Fail(std::size_t at, const std::string& what) {
    // Each call replaces the stored error, so it stays the first failure only while callers stop
    // reading at an empty result.
    error_ = BinaryError{at, "file ends early, inside the " + what};
    return std::nullopt;
  }

  // A reference, not a copy: the bytes must outlive the reader.
  const std::vector<std::uint8_t>& bytes_;
  MapReader reader_;
  std::optional<BinaryError> error_;
};

std::string CellName(int x, int y) {
  return "cell [" + std::to_string(x) + ", " + std::to_string(y) + "]";
}

std::optional<TilePart> ReadTilePart(FieldReader& in, const std::string& what) {
  auto tile = in.Byte(what + " tile number");
  if (!tile) return std::nullopt;
  auto layer = in.Int32(what + " layer index");
  if (!layer) return std::nullopt;
  return TilePart{*tile, *layer};
}

std::optional<Cell> ReadCell(FieldReader& in, int x, int y) {
  const std::string name = CellName(x, y);
  Cell cell;
  auto terrain = ReadTilePart(in, name + " terrain");
  if (!terrain) return std::nullopt;
  cell.terrain = *terrain;
  auto flag = in.Byte(name + " object flag");
  if (!flag) return std::nullopt;
  cell.objectFlag = *flag;
  // The flag has to be stored before this question, because it decides whether an object part
  // follows in the file. Without one, the next byte already belongs to the next cell.
  if (cell.HasObject()) {
    auto object = ReadTilePart(in, name + " object");
    if (!object) return std::nullopt;
    cell.object = *object;
  }
  return cell;
}

std::optional<BinaryError> ReadHeader(FieldReader& in, Level& level, std::int32_t& layerCount) {
  auto width = in.Int32("header (map width)");
  // Once one read fails, the later ones are skipped, so the error still names the field that was
  // cut short first.
  auto height = width ? in.Int32("header (map height)") : std::nullopt;
  auto count = height ? in.Int32("header (layer count)") : std::nullopt;
  if (!count) return in.error();
  if (*width < 1 || *height < 1) {
    // Width and height fill bytes 0 to 7, so a bad size is reported at offset 0 and a bad layer
    // count at 8.
    return BinaryError{0, "map size " + std::to_string(*width) + " x " + std::to_string(*height) +
                              " cells; a map needs at least one row and one column"};
  }
  if (*count < 0) {
    return BinaryError{8, "layer count " + std::to_string(*count) + " is negative"};
  }
  level.width = *width;
  level.height = *height;
  layerCount = *count;
  return std::nullopt;
}

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  // Shifting the unsigned form gives the two's complement bytes of negative values too. The lowest
  // byte goes first: 258 becomes 02 01 00 00, and -1 becomes ff ff ff ff.
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void PutTilePart(std::vector<std::uint8_t>& out, const TilePart& part) {
  out.push_back(part.tile);
  PutInt32(out, part.layer);
}

}  // namespace

std::variant<Level, BinaryError> DecodeLevel(const std::vector<std::uint8_t>& bytes) {
  FieldReader in(bytes);
  Level level;
  std::int32_t layerCount = 0;
  if (auto error = ReadHeader(in, level, layerCount)) return *error;

  for (int i = 0; i < layerCount; ++i) {
    const std::string what = "record of layer " + std::to_string(i);
    auto ground = in.Byte(what);
    auto autoon = ground ? in.Byte(what) : std::nullopt;
    if (!autoon) return *in.error();
    level.layers.push_back({*ground, *autoon});
  }

  // Records are read one by one, so a header that promises more than the file holds
  // fails at the file's end; only what the file can hold is reserved.
  const auto cellCount = static_cast<std::uint64_t>(level.width) * level.height;
  // The product is formed in 64 bits because two large 32-bit sizes would overflow an int. If a
  // header promises 1000 x 1000 cells but 600 bytes remain, room for 100 cells is reserved.
  level.cells.reserve(std::min<std::uint64_t>(cellCount, in.remaining() / kBareCellBytes));
  // Cells are stored row by row, so cell [x, y] ends up at index y * width + x.
  for (int y = 0; y < level.height; ++y) {
    for (int x = 0; x < level.width; ++x) {
      auto cell = ReadCell(in, x, y);
      if (!cell) return *in.error();
      level.cells.push_back(*cell);
    }
  }
  level.trailing.assign(bytes.begin() + static_cast<std::ptrdiff_t>(in.offset()), bytes.end());
  return level;
}

std::vector<std::uint8_t> EncodeLevel(const Level& level) {
  std::vector<std::uint8_t> out;
  PutInt32(out, level.width);
  PutInt32(out, level.height);
  PutInt32(out, static_cast<std::int32_t>(level.layers.size()));
  for (const LayerRecord& layer : level.layers) {
    out.push_back(layer.ground);
    out.push_back(layer.autoon);
  }
  for (const Cell& cell : level.cells) {
    PutTilePart(out, cell.terrain);
    out.push_back(cell.objectFlag);
    // The object part is written under the same condition as it is read; writing it for a cell
    // without an object would shift everything after it.
    if (cell.HasObject()) PutTilePart(out, cell.object);
  }
  out.insert(out.end(), level.trailing.begin(), level.trailing.end());
  return out;
}

}  // namespace scamper::levels
