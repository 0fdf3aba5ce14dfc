#include "render/software_canvas.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "render/font.hpp"

namespace scamper {
namespace {

// One pixel's four bytes as they lie in memory. Pixels are read and written
// through memcpy, which compiles to single moves and is valid on any buffer.
using Word = std::uint32_t;
using Bytes = std::array<std::uint8_t, 4>;

Word Load(const std::uint8_t* pixel) {
  Word word;
  std::memcpy(&word, pixel, sizeof word);
  return word;
}

void Store(std::uint8_t* pixel, Word word) { std::memcpy(pixel, &word, sizeof word); }

void Fill(std::uint8_t* first, int count, Word word) {
  for (int i = 0; i < count; ++i) Store(first + 4 * i, word);
}

// Copies the first of `count` rows of `bytes` bytes into the others.
void RepeatRow(std::uint8_t* first, int count, std::ptrdiff_t pitch, std::size_t bytes) {
  for (int i = 1; i < count; ++i) std::memcpy(first + i * pitch, first, bytes);
}

// Same-size reinterpretations (what std::bit_cast does, which not every
// standard library here has yet).
Bytes BytesOf(Word word) {
  Bytes bytes;
  std::memcpy(bytes.data(), &word, sizeof word);
  return bytes;
}
Word WordOf(Bytes bytes) {
  Word word;
  std::memcpy(&word, bytes.data(), sizeof word);
  return word;
}
std::uint8_t AlphaOf(Word word) { return BytesOf(word)[3]; }

constexpr Bytes kOpaqueBlack = {0, 0, 0, 255};
constexpr Bytes kOpaqueWhite = {255, 255, 255, 255};

// The first pixel X whose centre X + 0.5 lies at or after `edge`, clipped to
// [0, limit]: a quad [x0, x1) covers the pixels from this of x0 to this of x1.
// Doubles hold the float edges exactly, so the centre test is decided without
// rounding; far-off or NaN edges clip instead of overflowing.
int FirstCentreAtOrAfter(double edge, int limit) {
  const double pixel = std::ceil(edge - 0.5);
  if (!(pixel > 0)) return 0;
  return pixel < limit ? static_cast<int>(pixel) : limit;
}

// Nearest texel of a cell for the pixel whose centre is `centre` window pixels
// past the quad's edge, floor(centre / scale); the clamp guards the last texel
// against float edges. Truncation is the floor wherever the clamp lets it matter.
int TexelIndex(double centre, double scale, int cellSize) {
  const double texel = centre / scale;
  if (!(texel > 0)) return 0;
  return texel < cellSize ? static_cast<int>(texel) : cellSize - 1;
}

// Whether every pixel centre col + 0.5 minus `edge` is exact in a double: an edge that is
// a multiple of 2^-20 within 2^30 of 0 leaves fewer bits than a double holds.
bool CentresExact(float edge) {
  const double scaled = static_cast<double>(edge) * 1048576.0;
  return std::abs(edge) < 1073741824.0f && scaled == std::floor(scaled);
}

// Rounds numerator / (255 * 255) to the nearest integer; halves never occur.
std::uint8_t RoundOver255Squared(unsigned numerator) {
  return static_cast<std::uint8_t>((numerator + 65025 / 2) / 65025);
}

// The same texel with its colour bytes in the given order.
Word InOrder(const std::uint8_t* rgba, PixelOrder order) {
  if (order == PixelOrder::rgba) return WordOf({rgba[0], rgba[1], rgba[2], rgba[3]});
  return WordOf({rgba[2], rgba[1], rgba[0], rgba[3]});
}

}  // namespace

// How a cell row's texels cover: all see-through, all opaque, or anything else.
enum class SoftwareCanvas::RowKind : std::uint8_t { clear, opaque, mixed };

struct SoftwareCanvas::PreparedSheet {
  std::shared_ptr<const Image> image;  // kept so that no other image can take over its address
  int cellWidth = 0;
  int cellHeight = 0;
  int cells = 0;              // whole cells in the image
  std::vector<Word> texels;   // cell after cell, each row by row
  std::vector<RowKind> rows;  // per cell row: cell * cellHeight + row
  std::vector<bool> clear;    // per cell: every row see-through (an empty map cell)

  const Word* Row(int cell, int row) const {
    return &texels[(static_cast<std::size_t>(cell) * cellHeight + row) * cellWidth];
  }
  RowKind KindOf(int cell, int row) const {
    return rows[static_cast<std::size_t>(cell) * cellHeight + row];
  }
  bool Clear(int cell) const { return clear[static_cast<std::size_t>(cell)]; }
};

namespace {

SoftwareCanvas::RowKind KindOfRow(const Word* texels, int count) {
  bool clear = true, opaque = true;
  for (int i = 0; i < count; ++i) {
    clear = clear && AlphaOf(texels[i]) == 0;
    opaque = opaque && AlphaOf(texels[i]) == 255;
  }
  if (clear) return SoftwareCanvas::RowKind::clear;
  return opaque ? SoftwareCanvas::RowKind::opaque : SoftwareCanvas::RowKind::mixed;
}

std::shared_ptr<const SoftwareCanvas::PreparedSheet> PrepareSheet(const Sheet& sheet,
                                                                  PixelOrder order) {
  auto prepared = std::make_shared<SoftwareCanvas::PreparedSheet>();
  const Image& image = sheet.image();
  const int w = sheet.cell_width(), h = sheet.cell_height();
  const int across = image.width / w;
  prepared->image = sheet.shared_image();
  prepared->cellWidth = w;
  prepared->cellHeight = h;
  prepared->cells = across * (image.height / h);
  prepared->texels.reserve(static_cast<std::size_t>(prepared->cells) * w * h);
  prepared->rows.reserve(static_cast<std::size_t>(prepared->cells) * h);
  for (int cell = 0; cell < prepared->cells; ++cell) {
    bool clear = true;
    for (int row = 0; row < h; ++row) {
      const std::uint8_t* source = image.Pixel(cell % across * w, cell / across * h + row);
      for (int col = 0; col < w; ++col)
        prepared->texels.push_back(InOrder(source + 4 * col, order));
      prepared->rows.push_back(KindOfRow(prepared->Row(cell, row), w));
      clear = clear && prepared->rows.back() == SoftwareCanvas::RowKind::clear;
    }
    prepared->clear.push_back(clear);
  }
  return prepared;
}

}  // namespace

struct SoftwareCanvas::TexelEffect {
  enum class Kind { keep, replace, mix } kind;
  Word word;  // replace: the new pixel; mix: the texel
};

SoftwareCanvas::SoftwareCanvas(int outputWidth, int outputHeight) : font_(MakeFontSheet()) {
  image_.width = outputWidth;
  image_.height = outputHeight;
  image_.rgba.resize(static_cast<std::size_t>(outputWidth) * outputHeight * 4);
  Clear();
}

SoftwareCanvas::SoftwareCanvas(const PixelRows& target)
    : target_(target), ownsPixels_(false), order_(target.order), font_(MakeFontSheet()) {
  Clear();
}

PixelRows SoftwareCanvas::Rows() {
  if (!ownsPixels_) return target_;
  return {image_.rgba.data(), image_.width, image_.height,
          static_cast<std::ptrdiff_t>(image_.width) * 4, PixelOrder::rgba};
}

void SoftwareCanvas::SetCanvasSize(int w, int h) {
  scaleX_ = static_cast<float>(OutputWidth()) / static_cast<float>(w);
  scaleY_ = static_cast<float>(OutputHeight()) / static_cast<float>(h);
}

void SoftwareCanvas::SetAlphaBlending() { blending_ = true; }

void SoftwareCanvas::Clear() {
  const PixelRows rows = Rows();
  if (rows.height == 0) return;
  Fill(rows.first, rows.width, WordOf(kOpaqueBlack));
  RepeatRow(rows.first, rows.height, rows.pitch, static_cast<std::size_t>(rows.width) * 4);
}

void SoftwareCanvas::SetOrigin(float x, float y) {
  originX_ = x;
  originY_ = y;
}

void SoftwareCanvas::SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const bool rgba = order_ == PixelOrder::rgba;
  shade_[0] = rgba ? r : b;
  shade_[1] = g;
  shade_[2] = rgba ? b : r;
  white_ = r == 255 && g == 255 && b == 255;
}

SoftwareCanvas::Quad SoftwareCanvas::Cover(float x, float y, float w, float h) const {
  // The origin is added in logical pixels first, then scaled, all in float, the way
  // a GPU rasterizer takes positions.
  const float left = (x + originX_) * scaleX_;
  const float top = (y + originY_) * scaleY_;
  const float right = (x + originX_ + w) * scaleX_;
  const float bottom = (y + originY_ + h) * scaleY_;
  Quad quad{left, top, {}, {}};
  quad.columns = {FirstCentreAtOrAfter(left, OutputWidth()),
                  FirstCentreAtOrAfter(right, OutputWidth())};
  quad.rows = {FirstCentreAtOrAfter(top, OutputHeight()),
               FirstCentreAtOrAfter(bottom, OutputHeight())};
  return quad;
}

// Whether the texel leaves the pixel as it is, replaces it with one value
// whatever it was, or mixes with it:
//   dst = src * colour * a + dst * (1 - a), rounded to nearest, and the window's
//   alpha a + dst_a * (1 - a), so opaque stays opaque;
// without blending the texel, times the colour, replaces the pixel.
SoftwareCanvas::TexelEffect SoftwareCanvas::EffectOf(Word texel) const {
  const unsigned alpha = AlphaOf(texel);
  if (blending_ && alpha == 0) return {TexelEffect::Kind::keep, texel};
  if (alpha == 255 && white_) return {TexelEffect::Kind::replace, texel};
  if (blending_ && alpha != 255) return {TexelEffect::Kind::mix, texel};
  const Bytes t = BytesOf(texel);
  Bytes out;
  for (int c = 0; c < 3; ++c) out[c] = RoundOver255Squared(t[c] * shade_[c] * 255u);
  out[3] = blending_ ? 255 : t[3];
  return {TexelEffect::Kind::replace, WordOf(out)};
}

namespace {

// Blends a partly see-through texel (already known not to be 0 or 255 alpha) over `count` pixels.
void Mix(std::uint8_t* dst, int count, Word texel, const std::uint8_t* shade) {
  const Bytes t = BytesOf(texel);
  const unsigned alpha = t[3];
  const unsigned keep = (255 - alpha) * 255;
  const unsigned source[3] = {t[0] * shade[0] * alpha, t[1] * shade[1] * alpha,
                              t[2] * shade[2] * alpha};
  for (int i = 0; i < count; ++i, dst += 4) {
    const Bytes d = BytesOf(Load(dst));
    Bytes out;
    for (int c = 0; c < 3; ++c) out[c] = RoundOver255Squared(source[c] + d[c] * keep);
    out[3] = static_cast<std::uint8_t>(alpha + (d[3] * (255 - alpha) + 127) / 255);
    Store(dst, WordOf(out));
  }
}

}  // namespace

void SoftwareCanvas::PaintRow(std::uint8_t* dst, const Word* texels, RowKind kind) const {
  if (kind == RowKind::clear && blending_) return;
  if (kind == RowKind::opaque && white_) {
    for (const ColumnRun& run : runs_) {
      Fill(dst, run.count, texels[run.texel]);
      dst += 4 * run.count;
    }
    return;
  }
  for (const ColumnRun& run : runs_) {
    const Word texel = texels[run.texel];
    const std::uint8_t alpha = AlphaOf(texel);
    if (alpha == 0 && blending_) {  // most texels are see-through or opaque
      dst += 4 * run.count;
      continue;
    }
    if (alpha == 255 && white_) {
      Fill(dst, run.count, texel);
      dst += 4 * run.count;
      continue;
    }
    const TexelEffect effect = EffectOf(texel);
    if (effect.kind == TexelEffect::Kind::replace)
      Fill(dst, run.count, effect.word);
    else if (effect.kind == TexelEffect::Kind::mix)
      Mix(dst, run.count, effect.word, shade_);
    dst += 4 * run.count;
  }
}

void SoftwareCanvas::FillRect(float x, float y, float w, float h) {
  const Quad quad = Cover(x, y, w, h);
  if (quad.columns.first >= quad.columns.end) return;
  // White opaque texels times the colour: the same value over every pixel.
  const Word word = EffectOf(WordOf(kOpaqueWhite)).word;
  const PixelRows rows = Rows();
  for (int row = quad.rows.first; row < quad.rows.end; ++row)
    Fill(rows.first + row * rows.pitch + 4 * quad.columns.first,
         quad.columns.end - quad.columns.first, word);
}

const SoftwareCanvas::PreparedSheet& SoftwareCanvas::Prepare(const Sheet& sheet) {
  for (const auto& prepared : prepared_)
    if (prepared->image.get() == &sheet.image() && prepared->cellWidth == sheet.cell_width() &&
        prepared->cellHeight == sheet.cell_height())
      return *prepared;
  prepared_.push_back(PrepareSheet(sheet, order_));
  return *prepared_.back();
}

void SoftwareCanvas::CutIntoRuns(const Quad& quad, int cellWidth) {
  // Cells drawn one after another along a row of the map lie alike on the pixels: the
  // runs depend only on where the first covered centre falls in the quad, when the
  // centres measured from its edge are exact.
  const RunsKey key{quad.columns.first + 0.5 - quad.left, quad.columns.end - quad.columns.first,
                    scaleX_, cellWidth};
  const bool exact = CentresExact(quad.left);
  if (exact && runsKey_ && *runsKey_ == key) return;
  runsKey_ = exact ? std::optional(key) : std::nullopt;
  runs_.clear();
  for (int col = quad.columns.first; col < quad.columns.end; ++col) {
    const int texel = TexelIndex(col + 0.5 - quad.left, scaleX_, cellWidth);
    if (!runs_.empty() && runs_.back().texel == texel)
      ++runs_.back().count;
    else
      runs_.push_back({1, texel});
  }
}

void SoftwareCanvas::DrawCell(const Sheet& sheet, float x, float y, int frame) {
  if (frame < 0 || frame >= sheet.cell_count()) return;
  const int cellW = sheet.cell_width();
  const int cellH = sheet.cell_height();
  const PreparedSheet& prepared = Prepare(sheet);
  if (frame >= prepared.cells) return;
  if (blending_ && prepared.Clear(frame)) return;  // it would leave every pixel as it is
  const Quad quad = Cover(x, y, static_cast<float>(cellW), static_cast<float>(cellH));
  if (quad.columns.first >= quad.columns.end) return;
  CutIntoRuns(quad, cellW);
  const PixelRows rows = Rows();
  for (int row = quad.rows.first; row < quad.rows.end; ++row) {
    const int texelRow = TexelIndex(row + 0.5 - quad.top, scaleY_, cellH);
    PaintRow(rows.first + row * rows.pitch + 4 * quad.columns.first, prepared.Row(frame, texelRow),
             prepared.KindOf(frame, texelRow));
  }
}

void SoftwareCanvas::DrawText(std::string_view text, float x, float y) {
  DrawTextInCells(*this, font_, text, x, y);
}

}  // namespace scamper
