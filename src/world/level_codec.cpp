/*
 * Turns map file bytes into calls on a sink, and a Level back into bytes. ReadLevel takes the
 * header, checks that the remaining bytes can hold the promised records, lets the sink refuse
 * through Begin and then passes on layers and cells in file order. DecodeLevel runs it with a
 * builder that collects a Level, judges size and layer count afterwards and keeps the bytes that
 * follow. The reading steps stop at the first failed read and return its error.
 */
#include "world/level_codec.hpp"

#include <string>

namespace scamper::levels {
namespace {

constexpr std::uint64_t kLayerRecordBytes = 2;
constexpr std::uint64_t kBareCellBytes = 6;  // a cell without an object

// The field being read, named only when the file ends inside it.
struct Field {
  enum Part { tileNumber, layerIndex, objectFlag };
  int x = 0, y = 0;
  bool object = false;
  Part part = tileNumber;

  // With x 3, y 2, object set and part layerIndex this gives "cell [3, 2] object layer index". The
  // flag is handled first because it belongs to neither the terrain nor the object.
  std::string Name() const {
    const std::string cell = "cell [" + std::to_string(x) + ", " + std::to_string(y) + "]";
    if (part == objectFlag) return cell + " object flag";
    return cell + (object ? " object" : " terrain") +
           (part == tileNumber ? " tile number" : " layer index");
  }
};

// A source that failed to read is not a short file, so earlyEnd is false for it; the second return
// leaves earlyEnd at its default, true.
BinaryError EndsEarly(const ByteSource& in, const std::string& what) {
  if (in.failed()) return {in.offset(), "cannot read the file, inside the " + what, false};
  return {in.offset(), "file ends early, inside the " + what};
}

// Takes every sink call and keeps nothing: finds where a short file ends.
class DiscardSink : public LevelSink {
 public:
  std::optional<std::string> Begin(const LevelHeader&) override { return std::nullopt; }
  void Layer(int, const LayerRecord&) override {}
  void Add(int, int, const Cell&) override {}
};

// Sets field.part before each read, so that after a false result it still names the value that was
// missing.
bool ReadTilePart(ByteSource& in, TilePart& part, Field& field) {
  field.part = Field::tileNumber;
  if (!in.ReadByte(part.tile)) return false;
  field.part = Field::layerIndex;
  return in.ReadInt32(part.layer);
}

std::optional<BinaryError> ReadCells(ByteSource& in, const LevelHeader& header, LevelSink& sink) {
  // Without this a width of 0 and a height of two billion would loop through empty rows, reading
  // nothing.
  if (header.CellRecords() == 0) return std::nullopt;
  Field field;
  Cell cell;
  for (int y = 0; y < header.height; ++y) {
    for (int x = 0; x < header.width; ++x) {
      field = {x, y, false, Field::tileNumber};
      // One Cell serves the whole loop, so the previous object is cleared; otherwise a cell with
      // flag 0 would hand it to the sink.
      cell.object = {};
      if (!ReadTilePart(in, cell.terrain, field)) return EndsEarly(in, field.Name());
      field.part = Field::objectFlag;
      if (!in.ReadByte(cell.objectFlag)) return EndsEarly(in, field.Name());
      // From here a failed read belongs to the object, and ReadTilePart sets the part that goes
      // with it.
      field.object = true;
      if (cell.HasObject() && !ReadTilePart(in, cell.object, field))
        return EndsEarly(in, field.Name());
      sink.Add(x, y, cell);
    }
  }
  return std::nullopt;
}

std::optional<BinaryError> ReadLayers(ByteSource& in, const LevelHeader& header, LevelSink& sink) {
  for (std::uint64_t i = 0; i < header.LayerRecords(); ++i) {
    LayerRecord record;
    if (!in.ReadByte(record.ground) || !in.ReadByte(record.autoon))
      return EndsEarly(in, "record of layer " + std::to_string(i));
    sink.Layer(static_cast<int>(i), record);
  }
  return std::nullopt;
}

std::optional<BinaryError> ReadHeader(ByteSource& in, LevelHeader& header) {
  if (!in.ReadInt32(header.width)) return EndsEarly(in, "header (map width)");
  if (!in.ReadInt32(header.height)) return EndsEarly(in, "header (map height)");
  if (!in.ReadInt32(header.layerCount)) return EndsEarly(in, "header (layer count)");
  return std::nullopt;
}

std::optional<BinaryError> ReadRecords(ByteSource& in, const LevelHeader& header, LevelSink& sink) {
  if (auto error = ReadLayers(in, header, sink)) return error;
  return ReadCells(in, header, sink);
}

// Whether the bytes left can hold the records the header promises, each cell at its
// smallest: checked before the sink allocates anything for them.
bool CanHold(const ByteSource& in, const LevelHeader& header) {
  const std::uint64_t left = in.remaining();
  const std::uint64_t layerBytes = header.LayerRecords() * kLayerRecordBytes;
  // The first test keeps the unsigned subtraction from wrapping. Dividing instead of multiplying
  // avoids overflow, since the largest int32 sides times 6 exceed 64 bits. With 20 bytes left and
  // 2 layers, 16 bytes remain and hold at most 2 cells.
  return layerBytes <= left && header.CellRecords() <= (left - layerBytes) / kBareCellBytes;
}

// Lowest byte first. Going through unsigned bits keeps negative values intact: -2 is written as
// 254, 255, 255, 255.
void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void PutTilePart(std::vector<std::uint8_t>& out, const TilePart& part) {
  out.push_back(part.tile);
  PutInt32(out, part.layer);
}

// Collects a whole Level for the tools.
class LevelBuilder : public LevelSink {
 public:
  explicit LevelBuilder(Level& level) : level_(level) {}
  std::optional<std::string> Begin(const LevelHeader& header) override {
    // Kept because Level stores only the layer list, where a negative count would look the same as
    // 0; DecodeLevel checks the count through header().
    header_ = header;
    level_.width = header.width;
    level_.height = header.height;
    level_.layers.reserve(header.LayerRecords());
    level_.cells.reserve(header.CellRecords());
    return std::nullopt;
  }
  void Layer(int, const LayerRecord& record) override { level_.layers.push_back(record); }
  void Add(int, int, const Cell& cell) override { level_.cells.push_back(cell); }
  const LevelHeader& header() const { return header_; }

 private:
  Level& level_;
  LevelHeader header_;
};

}  // namespace

std::uint64_t LevelHeader::LayerRecords() const {
  return layerCount > 0 ? static_cast<std::uint64_t>(layerCount) : 0;
}

std::uint64_t LevelHeader::CellRecords() const {
  if (width < 1 || height < 1) return 0;
  // Both sides are widened before multiplying: 65536 x 65536 is 4294967296, which no longer fits
  // in 32 bits.
  return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
}

std::optional<BinaryError> ReadLevel(ByteSource& in, LevelSink& sink) {
  LevelHeader header;
  if (auto error = ReadHeader(in, header)) return error;
  if (!CanHold(in, header)) {
    DiscardSink discard;  // reads on to the exact place where the file ends
    if (auto error = ReadRecords(in, header, discard)) return error;
  }
  // A refusal judges the level as a whole, so it carries offset 0 and is not marked as an early
  // end.
  if (auto refusal = sink.Begin(header)) return BinaryError{0, *refusal, false};
  // This can still end early: CanHold counts 6 bytes a cell, but a cell with an object takes 11.
  return ReadRecords(in, header, sink);
}

std::variant<Level, BinaryError> DecodeLevel(const std::vector<std::uint8_t>& bytes) {
  ByteSource in(bytes);
  Level level;
  LevelBuilder builder(level);
  if (auto error = ReadLevel(in, builder)) return *error;
  // Judged after the read, so a file that is also too short is reported as short first. Such a
  // size has no cell records, so only layers were read.
  if (level.width < 1 || level.height < 1) {
    return BinaryError{0,
                       "map size " + std::to_string(level.width) + " x " +
                           std::to_string(level.height) +
                           " cells; a map needs at least one row and one column",
                       false};
  }
  if (const std::int32_t layerCount = builder.header().layerCount; layerCount < 0) {
    // Offset 8 is where the layer count starts, after two 4-byte sizes.
    return BinaryError{8, "layer count " + std::to_string(layerCount) + " is negative", false};
  }
  // The source now stands just behind the last cell; keeping the rest lets EncodeLevel reproduce
  // the file exactly.
  level.trailing = in.Rest();
  return level;
}

// Writes the cells as listed, so level.cells must hold width * height of them, row by row. The
// flag goes out unchanged, so a value such as 7 survives decoding and encoding.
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
    if (cell.HasObject()) PutTilePart(out, cell.object);
  }
  out.insert(out.end(), level.trailing.begin(), level.trailing.end());
  return out;
}

}  // namespace scamper::levels
