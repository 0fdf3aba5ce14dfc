// Decoding every PNG layout a sprite sheet may come in, and the sheet's checks.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "png_writer.hpp"
#include "render/png_io.hpp"
#include "render/png_read_stb.hpp"
#include "render/sheet_loader.hpp"
#include "support/run_tool.hpp"
#include "support/test_map.hpp"

namespace scamper {
namespace {

using test::PngSpec;
using Pixels = std::vector<std::uint8_t>;  // RGBA, row by row

// One PNG layout and the pixels it must decode to. The name becomes the test's suffix, so it may
// hold only letters, digits and underscores; expected holds four bytes for each pixel.
struct DecodeCase {
  const char* name;
  PngSpec spec;
  Pixels expected;
};

void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

// Each case runs through both tests below, so a layout added to the list is held against LoadPng
// and LoadPngWithStb alike.
class PngDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(PngDecode, GivesRgba8) {
  const DecodeCase& c = GetParam();
  test::TempDir dir;
  const std::string path = (dir.path() / "in.png").string();
  test::WritePng(path, c.spec);
  auto decoded = LoadPng(path);
  // The streamed std::get runs only when the assertion fails, which is when the variant holds the
  // message; on success it would throw.
  ASSERT_TRUE(std::holds_alternative<Image>(decoded)) << std::get<std::string>(decoded);
  const Image& image = std::get<Image>(decoded);
  EXPECT_EQ(image.width, c.spec.width);
  EXPECT_EQ(image.height, c.spec.height);
  EXPECT_EQ(image.rgba, c.expected);
}

// The web page decodes the sheet with stb_image: it must see the very same pixels.
TEST_P(PngDecode, StbImageGivesTheSameRgba) {
  const DecodeCase& c = GetParam();
  test::TempDir dir;
  const std::string path = (dir.path() / "in.png").string();
  test::WritePng(path, c.spec);
  auto decoded = LoadPngWithStb(path);
  ASSERT_TRUE(std::holds_alternative<Image>(decoded)) << std::get<std::string>(decoded);
  const Image& image = std::get<Image>(decoded);
  EXPECT_EQ(image.width, c.spec.width);
  EXPECT_EQ(image.height, c.spec.height);
  EXPECT_EQ(image.rgba, c.expected);
}

// The rows are raw sample bytes without filter bytes. Samples under 8 bits are packed from the
// high bit down, and 16-bit samples come high byte first.
PngSpec Spec(int width, int height, int colorType, int bitDepth, std::vector<png_byte> rows) {
  PngSpec spec;
  spec.width = width;
  spec.height = height;
  spec.colorType = colorType;
  spec.bitDepth = bitDepth;
  spec.rows = std::move(rows);
  return spec;
}

PngSpec WithTransparent(PngSpec spec, png_uint_16 grey, png_uint_16 r = 0, png_uint_16 g = 0,
                        png_uint_16 b = 0) {
  // png_color_16 starts with the palette index and ends with grey, hence the order here. Grey
  // images use only the grey value, RGB images only r, g and b, so the others may stay 0.
  spec.transparentColor = png_color_16{0, r, g, b, grey};
  return spec;
}

// A one-row image of `count` pixels at 2 bits each, so one byte holds up to four. 0b00011000 with
// count 3 reads as indices 0, 1, 2. An alpha list shorter than the palette leaves the remaining
// colours opaque.
PngSpec Palette(std::vector<png_byte> packedIndices, int count, std::vector<png_byte> alpha) {
  PngSpec spec = Spec(count, 1, PNG_COLOR_TYPE_PALETTE, 2, std::move(packedIndices));
  // Only indices 0 to 2 have a colour; a packed index of 3 would point past the palette.
  spec.palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
  spec.paletteAlpha = std::move(alpha);
  return spec;
}

// Red follows x and green follows y (0, 80, 160), so no two pixels are equal and one put in the
// wrong place by deinterlacing shows up.
PngSpec Interlaced() {
  std::vector<png_byte> rows;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) rows.insert(rows.end(), {png_byte(x * 80), png_byte(y * 80), 7});
  PngSpec spec = Spec(3, 3, PNG_COLOR_TYPE_RGB, 8, rows);
  spec.interlaced = true;
  return spec;
}

// The same formula as Interlaced() with alpha 255 added, in plain row order; the two must change
// together.
Pixels InterlacedExpected() {
  Pixels out;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) out.insert(out.end(), {uint8_t(x * 80), uint8_t(y * 80), 7, 255});
  return out;
}

// Small grey samples are scaled to the full range: in 0x5f the 4-bit values 5 and 15 become 5 * 17
// = 85 and 255. The transparent value is given at the file's own depth, so 5 matches the first
// pixel, which keeps its colour and gets alpha 0. 16-bit samples keep their high byte: 0xab 0xcd
// gives 0xab.
INSTANTIATE_TEST_SUITE_P(
    Render, PngDecode,
    testing::Values(
        DecodeCase{"grey_is_opaque",
                   Spec(2, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 128}),
                   {0, 0, 0, 255, 128, 128, 128, 255}},
        DecodeCase{"grey_1bit_expands",
                   Spec(3, 1, PNG_COLOR_TYPE_GRAY, 1, {0b10100000}),
                   {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        DecodeCase{"grey_4bit_trns_value_is_transparent",
                   WithTransparent(Spec(2, 1, PNG_COLOR_TYPE_GRAY, 4, {0x5f}), 5),
                   {85, 85, 85, 0, 255, 255, 255, 255}},
        DecodeCase{
            "grey_alpha", Spec(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {200, 50}), {200, 200, 200, 50}},
        DecodeCase{"rgb_is_opaque",
                   Spec(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}),
                   {1, 2, 3, 255, 4, 5, 6, 255}},
        DecodeCase{
            "rgb_trns_colour_is_transparent",
            WithTransparent(Spec(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}), 0, 4, 5, 6),
            {1, 2, 3, 255, 4, 5, 6, 0}},
        DecodeCase{"rgba", Spec(1, 1, PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4}), {1, 2, 3, 4}},
        DecodeCase{"palette_2bit_with_trns",
                   Palette({0b00011000}, 3, {0, 128}),
                   {10, 20, 30, 0, 40, 50, 60, 128, 70, 80, 90, 255}},
        DecodeCase{"palette_without_trns_is_opaque",
                   Palette({0b10000000}, 2, {}),
                   {70, 80, 90, 255, 10, 20, 30, 255}},
        DecodeCase{
            "rgba_16bit_keeps_high_bytes",
            Spec(1, 1, PNG_COLOR_TYPE_RGBA, 16, {0xab, 0xcd, 0x12, 0x34, 0xff, 0, 0x80, 0x7f}),
            {0xab, 0x12, 0xff, 0x80}},
        DecodeCase{"grey_16bit",
                   Spec(1, 1, PNG_COLOR_TYPE_GRAY, 16, {0x7f, 0xff}),
                   {0x7f, 0x7f, 0x7f, 255}},
        DecodeCase{"interlaced", Interlaced(), InterlacedExpected()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PngDecoders, AgreeOnTheGamesSheet) {
  const std::string path = test::GameDir() + "/gfx.png";
  auto fromLibpng = LoadPng(path);
  auto fromStb = LoadPngWithStb(path);
  ASSERT_TRUE(std::holds_alternative<Image>(fromLibpng)) << std::get<std::string>(fromLibpng);
  ASSERT_TRUE(std::holds_alternative<Image>(fromStb)) << std::get<std::string>(fromStb);
  // The sizes are compared too, because equal bytes alone would not tell a 2 x 8 image from a 4 x
  // 4 one.
  EXPECT_EQ(std::get<Image>(fromStb).width, std::get<Image>(fromLibpng).width);
  EXPECT_EQ(std::get<Image>(fromStb).height, std::get<Image>(fromLibpng).height);
  EXPECT_TRUE(std::get<Image>(fromStb).rgba == std::get<Image>(fromLibpng).rgba);
}

TEST(PngDecoders, StbImageNamesTheFileAndTheProblem) {
  test::TempDir dir;
  const std::string missing = (dir.path() / "nothing.png").string();
  EXPECT_EQ(std::get<std::string>(LoadPngWithStb(missing)), missing + ": missing");
  const std::string text = dir.WriteText("gfx.png", "GIF89a");
  EXPECT_EQ(std::get<std::string>(LoadPngWithStb(text)), text + ": not a PNG file");
  // Eight bytes of room for the signature. With "IHDR" added the file is 12 bytes long: it passes
  // the signature check but ends inside the first chunk, so the answer is "unreadable" and not
  // "not a PNG file".
  std::string bytes(8, 0);
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::copy(std::begin(signature), std::end(signature), bytes.begin());
  const std::string cut = dir.WriteText("cut.png", bytes + "IHDR");
  // rfind with position 0 looks for a match at the very start only, so this is a prefix test; the
  // decoder's own wording after it is left open.
  EXPECT_EQ(std::get<std::string>(LoadPngWithStb(cut)).rfind(cut + ": unreadable: ", 0), 0u);
}

// Gives "" when the file decodes, so an unexpected success fails the caller's comparison instead
// of throwing from std::get.
std::string LoadError(const std::string& path) {
  auto result = LoadPng(path);
  return std::holds_alternative<std::string>(result) ? std::get<std::string>(result) : "";
}

TEST(PngErrors, NameTheFileAndTheProblem) {
  test::TempDir dir;
  const std::string missing = (dir.path() / "nothing.png").string();
  EXPECT_EQ(LoadError(missing), missing + ": missing");
  // A missing parent folder must read the same as a missing file.
  EXPECT_EQ(LoadError((dir.path() / "no_such_folder" / "gfx.png").string()),
            (dir.path() / "no_such_folder" / "gfx.png").string() + ": missing");

  const std::string text = dir.WriteText("gfx.png", "these are not the pixels you want\n");
  EXPECT_EQ(LoadError(text), text + ": not a PNG file");
  const std::string empty = dir.WriteText("empty.png", "");
  EXPECT_EQ(LoadError(empty), empty + ": not a PNG file");

  const std::string whole = (dir.path() / "whole.png").string();
  test::WritePng(whole, Spec(16, 16, PNG_COLOR_TYPE_RGB, 8, std::vector<png_byte>(16 * 16 * 3, 9)));
  std::ifstream in(whole, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // Half the file still holds the whole 8-byte signature, so the loader gets past that check and
  // fails on the data.
  const std::string truncated = dir.WriteText("truncated.png", bytes.substr(0, bytes.size() / 2));
  EXPECT_TRUE(LoadError(truncated).starts_with(truncated + ": unreadable: "))
      << LoadError(truncated);

  std::string corrupt = bytes;
  // Byte 16 is the top byte of the width, so the flip turns 16 into 1073741840. The expected
  // answer is still "unreadable": a bad checksum is reported ahead of the size limit.
  corrupt[16] ^= 0x40;  // inside IHDR: its checksum no longer matches
  const std::string corrupted = dir.WriteText("corrupt.png", corrupt);
  EXPECT_TRUE(LoadError(corrupted).starts_with(corrupted + ": unreadable: "))
      << LoadError(corrupted);

  const std::string folder = (dir.path() / "folder.png").string();
  std::filesystem::create_directory(folder);
  EXPECT_EQ(LoadError(folder), folder + ": is a folder, not a file");
  const std::string fifo = (dir.path() / "fifo.png").string();
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here. The loader
  // has to recognise the file type without such an open, or this test would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(LoadError(fifo), fifo + ": is a FIFO (named pipe), not a file");
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, not
// an error.
std::string BytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Overwrites four bytes in place, highest first: 33 becomes 0, 0, 0, 33. The string must already
// reach at + 4, as the index is not checked.
void PutBigEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// The inner crc32 call with a null buffer returns zlib's starting value, and the outer one runs
// over the bytes. PNG checksums cover a chunk's type and data but not its length.
std::uint32_t Crc(std::string_view bytes) {
  return static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0),
                                          reinterpret_cast<const Bytef*>(bytes.data()),
                                          static_cast<uInt>(bytes.size())));
}

// The PNG with its IHDR declaring another size, its checksum made to match.
std::string WithDeclaredSize(std::string png, std::uint32_t width, std::uint32_t height) {
  // After the 8-byte signature come IHDR's length at 8 and type at 12, so its data starts at 16
  // with the width, and the height follows at 20.
  PutBigEndian32(png, 16, width);
  PutBigEndian32(png, 20, height);
  // The checksum covers the 4 type bytes and 13 data bytes from 12 to 28 and is stored at 29. It
  // must be computed last, after both sizes are written.
  PutBigEndian32(png, 29, Crc(std::string_view(png).substr(12, 17)));
  return png;
}

// 8 signature bytes, then 4 of length, 4 of type, 13 of data and 4 of checksum.
constexpr std::size_t kAfterHeader = 33;  // signature and IHDR chunk

// The PNG with one more chunk right after IHDR, its checksum right.
std::string WithChunk(std::string png, std::string_view type, std::string_view data) {
  // Four placeholder bytes for the length, which counts the data only; a chunk with empty data is
  // still 12 bytes long.
  std::string chunk(4, '\0');
  PutBigEndian32(chunk, 0, static_cast<std::uint32_t>(data.size()));
  chunk.append(type).append(data);
  chunk.append(4, '\0');
  // Skips the length field and covers type and data. The four bytes just appended are where the
  // result goes.
  PutBigEndian32(chunk, chunk.size() - 4, Crc(std::string_view(chunk).substr(4, 4 + data.size())));
  // The insertion point is fixed, so with nested calls the chunk added last comes first in the
  // file.
  png.insert(kAfterHeader, chunk);
  return png;
}

// A huge declared size is refused by name, before the decoder reserves any pixel memory.
TEST(PngErrors, ASheetOverTheSizeLimitIsTooLarge) {
  test::TempDir dir;
  const std::string small = (dir.path() / "small.png").string();
  test::WritePng(small, Spec(1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}));
  const std::string bytes = BytesOf(small);
  struct Case {
    std::uint32_t width, height;
    const char* size;
  };
  // The limit holds for each side by itself: 2049 x 1 is one over, and 1 x 100000 is refused
  // although it has far fewer pixels than 2048 x 2048. The last case is the largest size a PNG can
  // declare, with a pixel count far beyond 32 bits.
  for (const Case& c : {Case{2049, 1, "2049 x 1"}, Case{1, 100000, "1 x 100000"},
                        Case{0x7fffffff, 0x7fffffff, "2147483647 x 2147483647"}}) {
    const std::string path = dir.WriteText("huge.png", WithDeclaredSize(bytes, c.width, c.height));
    EXPECT_EQ(LoadError(path),
              path + ": too large: " + c.size + " pixels; a sheet may be at most 2048 x 2048");
  }
}

// Both decoders refuse alike what no declared length may make them reserve.
struct ChunkCase {
  const char* name;
  std::string bytes;
  std::string problem;  // after "<path>: "
};

void PrintTo(const ChunkCase& c, std::ostream* out) { *out << c.name; }

// The cases share one expected text, so a change to the wording in one decoder has to be made in
// the other as well.
class PngChunkLimits : public testing::TestWithParam<ChunkCase> {};

TEST_P(PngChunkLimits, BothDecodersRefuseBeforeReserving) {
  const ChunkCase& c = GetParam();
  test::TempDir dir;
  const std::string path = dir.WriteText("gfx.png", c.bytes);
  EXPECT_EQ(LoadError(path), path + ": " + c.problem);
  const auto fromStb = LoadPngWithStb(path);
  ASSERT_TRUE(std::holds_alternative<std::string>(fromStb));
  EXPECT_EQ(std::get<std::string>(fromStb), path + ": " + c.problem);
  // The sheet loader must pass the same message on unchanged.
  const auto sheets = LoadSheets(path);
  ASSERT_TRUE(std::holds_alternative<std::string>(sheets));
  EXPECT_EQ(std::get<std::string>(sheets), path + ": " + c.problem);
}

std::string GreyPng(int width, int height) {
  test::TempDir dir;
  const std::string path = (dir.path() / "grey.png").string();
  // Rows of 1-bit pixels are padded to whole bytes: 16 pixels take 2 bytes, 1 pixel takes 1.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) + 7) / 8;
  test::WritePng(path, Spec(width, height, PNG_COLOR_TYPE_GRAY, 1,
                            std::vector<png_byte>(rowBytes * height, 0)));
  return BytesOf(path);
}

// The chunk at byte 33 (right after IHDR) made to claim `length` bytes.
std::string WithFirstChunkLength(std::string png, std::uint32_t length) {
  // The checksum needs no update, since it does not cover the length. The false length is then the
  // only thing wrong with the file.
  PutBigEndian32(png, kAfterHeader, length);
  return png;
}

// What both decoders say of the chunk at byte 33 claiming `length` bytes of `png`.
std::string Overrun(const std::string& png, const char* shownType, std::uint32_t length) {
  // 45 is the 33 bytes before the chunk plus its own length, type and checksum fields of 4 bytes
  // each. What remains is the most data the chunk could hold with its checksum still in the file.
  return "unreadable: the " + std::string(shownType) + " chunk at byte 33 says it holds " +
         std::to_string(length) + " bytes, more than the " + std::to_string(png.size() - 45) +
         " left in the file";
}

// Reads only the low two bytes of the length, so the chunk must be under 65536 bytes, which
// Grey()'s few bytes of image data are. The casts to uint8_t stop bytes from 0x80 up from being
// sign-extended.
std::uint32_t FirstChunkLength(const std::string& png) {
  return std::uint32_t{static_cast<std::uint8_t>(png[kAfterHeader + 3])} |
         std::uint32_t{static_cast<std::uint8_t>(png[kAfterHeader + 2])} << 8;
}

// shownType is the type as the message prints it, which differs from the raw bytes when they are
// unprintable.
ChunkCase OverrunCase(const char* name, const std::string& png, const char* shownType,
                      std::uint32_t length) {
  return {name, WithFirstChunkLength(png, length), Overrun(png, shownType, length)};
}

// The macro must be a string literal, as it is joined to "/" at compile time.
std::string Corpus(const std::string& name) { return BytesOf(FUZZ_CORPUS_DIR "/" + name); }

// 16 x 16 grey, its IDAT chunk right after IHDR.
const std::string& Grey() {
  // Built on the first call and shared afterwards, so the cases that use it all start from
  // identical bytes.
  static const std::string png = GreyPng(16, 16);
  return png;
}

// The explicit length keeps exactly four bytes: a, 0x01, carriage return, z. The middle two have
// to appear escaped in the message.
std::string WithOddChunkType() { return WithChunk(Grey(), std::string("a\x01\rz", 4), ""); }

// size - 44 is one more than the chunk can hold, the smallest length that must fail. In the last
// case 2048 rows of 257 bytes make 526336 bytes, which need at least 511 deflated bytes at 1032 to
// 1, while Grey()'s data was packed from only 48.
INSTANTIATE_TEST_SUITE_P(
    Render, PngChunkLimits,
    testing::Values(
        // 409 bytes whose text chunk claims 1.8 GB: libpng reserved it all before reading.
        ChunkCase{"text_chunk_longer_than_the_file", Corpus("sheet_png_fuzz/huge-text-chunk.png"),
                  "unreadable: the tEXt chunk at byte 299 says it holds 1833075330 bytes, more "
                  "than the 98 left in the file"},
        OverrunCase("image_data_longer_than_the_file", Grey(), "IDAT", 0x7fffffff),
        // Its data fits, but not its checksum.
        OverrunCase("chunk_checksum_cut_off", Grey(), "IDAT",
                    static_cast<std::uint32_t>(Grey().size() - 44)),
        OverrunCase("unprintable_chunk_type", WithOddChunkType(), "a\\x01\\rz", 1000),
        // 2048 x 2048 RGBA would reserve 16 MB for a few bytes of image data.
        ChunkCase{"more_pixels_than_the_image_data_can_hold", WithDeclaredSize(Grey(), 2048, 2048),
                  "unreadable: " + std::to_string(FirstChunkLength(Grey())) +
                      " bytes of image data cannot hold 2048 x 2048 pixels"}),
    [](const auto& info) { return std::string(info.param.name); });

// A 1-bit grey image of zeros, deflated as tightly as zlib can: close to
// deflate's best ratio, 1032 to 1.
std::string DenseGreyPng(std::uint32_t width, std::uint32_t height) {
  const std::size_t rowBytes = 1 + (width + 7) / 8;  // filter byte, then the pixels
  // All zeros means filter type 0 (none) on every row and black pixels.
  const std::string raw(rowBytes * height, '\0');
  // compressBound gives the worst-case size, so the output cannot run out of room. packedSize goes
  // in as the capacity and comes back as the length used.
  std::string packed(compressBound(raw.size()), '\0');
  uLongf packedSize = packed.size();
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                      reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 9),
            Z_OK);
  // Without this cut the unused tail would end up inside the IDAT chunk.
  packed.resize(packedSize);
  // Keeps only the signature and IHDR of a 1 x 1 image, which already state 1-bit grey; its own
  // IDAT and IEND are dropped.
  const std::string header = WithDeclaredSize(GreyPng(1, 1).substr(0, kAfterHeader), width, height);
  // Both chunks go in right after IHDR, so IEND is added first and IDAT then lands in front of it.
  return WithChunk(WithChunk(header, "IEND", ""), "IDAT", packed);
}

// What is within the limits still decodes: ancillary chunks larger than libpng
// may keep are skipped unread, and image data at deflate's best ratio holds its
// pixels.
TEST(PngChunkLimits, LargeAncillaryChunksAndDenseImageDataStillDecode) {
  test::TempDir dir;
  const std::string dense = DenseGreyPng(2048, 2048);
  // A tEXt chunk is a keyword, a zero byte and the text, here 5 MiB of it.
  const std::string comment = std::string("Comment") + '\0' + std::string(5 << 20, 'x');
  // Each extra chunk lands before IDAT, so a decoder must get past it to reach the pixels. The
  // zTXt data has no zero byte to end a keyword and would be malformed if it were parsed.
  for (const std::string& bytes : {dense, WithChunk(dense, "tEXt", comment),
                                   WithChunk(dense, "zTXt", std::string(5 << 20, '\x78')),
                                   WithChunk(dense, "prVt", std::string(5 << 20, '\0'))}) {
    const std::string path = dir.WriteText("gfx.png", bytes);
    for (const auto& decoded : {LoadPng(path), LoadPngWithStb(path)}) {
      ASSERT_TRUE(std::holds_alternative<Image>(decoded)) << std::get<std::string>(decoded);
      const Image& image = std::get<Image>(decoded);
      EXPECT_EQ(image.width, 2048);
      EXPECT_EQ(image.height, 2048);
      // Three zero bytes for each black pixel and none from alpha; a higher count would mean that
      // some pixels came out transparent.
      EXPECT_EQ(std::count(image.rgba.begin(), image.rgba.end(), 0), 2048 * 2048 * 3);
    }
  }
}

// stb_image names an unknown critical chunk by its raw type bytes.
TEST(PngDecoders, StbImageNamesUnknownChunksReadably) {
  test::TempDir dir;
  struct Case {
    std::string type;
    std::string problem;
  };
  // A clear 0x20 bit in the first type byte marks a chunk as critical, which holds for 'B', 0x01
  // and 0. With the bit set the chunk could simply be skipped. The explicit lengths keep the type
  // that starts with a zero byte from becoming an empty string.
  for (const Case& c : {Case{"BIEN", "BIEN PNG chunk not known"},
                        Case{std::string("\x01IEN", 4), "\\x01IEN PNG chunk not known"},
                        Case{std::string("\0IEN", 4), "PNG chunk not known"}}) {
    const std::string path = dir.WriteText("gfx.png", WithChunk(Grey(), c.type, ""));
    EXPECT_EQ(std::get<std::string>(LoadPngWithStb(path)), path + ": unreadable: " + c.problem);
  }
}

TEST(PngSave, RoundTripsAndReportsAnUnwritablePath) {
  Image image;
  image.width = 3;
  image.height = 2;
  // 24 different bytes from 0 to 253, so swapped channels or rows would show, and alpha varies as
  // well.
  for (int i = 0; i < 3 * 2 * 4; ++i) image.rgba.push_back(static_cast<std::uint8_t>(i * 11));
  test::TempDir dir;
  const std::string path = (dir.path() / "shot.png").string();
  // std::nullopt means the file was written; otherwise the value is the message.
  ASSERT_EQ(SavePng(path, image), std::nullopt);
  auto loaded = LoadPng(path);
  ASSERT_TRUE(std::holds_alternative<Image>(loaded));
  EXPECT_EQ(std::get<Image>(loaded).rgba, image.rgba);

  const std::string nowhere = (dir.path() / "missing" / "shot.png").string();
  const auto error = SavePng(nowhere, image);
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->starts_with(nowhere + ": ")) << *error;
}

// A sheet image whose pixel (x, y) holds (x, y, 1).
std::string WriteSheet(const test::TempDir& dir, int width, int height) {
  // The coordinates are stored in single bytes and wrap from 256 on, so they identify a pixel only
  // in images up to 256 a side.
  std::vector<png_byte> rows;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) rows.insert(rows.end(), {png_byte(x), png_byte(y), 1});
  const std::string path = (dir.path() / "gfx.png").string();
  test::WritePng(path, Spec(width, height, PNG_COLOR_TYPE_RGB, 8, rows));
  return path;
}

TEST(LoadSheets, CutsOneDecodedImageBothWays) {
  test::TempDir dir;
  // 136 wide: 17 whole 8x8 cells across, 8 whole 16x16 cells (the last 8 columns unused).
  auto loaded = LoadSheets(WriteSheet(dir, 136, 128));
  ASSERT_TRUE(std::holds_alternative<Sheets>(loaded)) << std::get<std::string>(loaded);
  const Sheets& sheets = std::get<Sheets>(loaded);
  // The image has room for 17 * 16 = 272 small cells and 8 * 8 = 64 large ones, yet the sheets
  // report the fixed counts of 256 and 22.
  EXPECT_EQ(sheets.gfx8.cell_count(), 256);
  EXPECT_EQ(sheets.gfx16.cell_count(), 22);
  // Equal addresses prove that both sheets refer to one decoded image and not to two copies.
  EXPECT_EQ(&sheets.gfx8.image(), &sheets.gfx16.image());
  // With 17 cells across, cell 17 is the first of the second row; for the large cells, 8 across,
  // that is cell 8.
  EXPECT_EQ(sheets.gfx8.CellLeft(17), 0);
  EXPECT_EQ(sheets.gfx8.CellTop(17), 8);
  EXPECT_EQ(sheets.gfx16.CellLeft(8), 0);
  EXPECT_EQ(sheets.gfx16.CellTop(8), 16);
  // The last pixel lies in the columns that no 16 x 16 cell uses, but it must still be in the
  // image.
  const std::uint8_t* pixel = sheets.gfx8.image().Pixel(135, 127);
  EXPECT_EQ((Pixels{pixel, pixel + 4}), (Pixels{135, 127, 1, 255}));
}

TEST(LoadSheets, RefusesAnImageWithoutEnoughWholeCells) {
  // 136 x 120 has 255 whole 8x8 cells; 2048 x 8 has no 16x16 cell; 16 x 352 has
  // 22 of 16x16 but only 88 of 8x8; 15 x 2048 has no 16x16 cell.
  for (const auto& [w, h] : {std::pair{136, 120}, {2048, 8}, {16, 352}, {15, 2048}}) {
    test::TempDir dir;
    const std::string path = WriteSheet(dir, w, h);
    auto loaded = LoadSheets(path);
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << w << " x " << h;
    const std::string& message = std::get<std::string>(loaded);
    EXPECT_TRUE(message.starts_with(path + ": " + std::to_string(w) + " x " + std::to_string(h)))
        << message;
    // The message has to stay on one line.
    EXPECT_EQ(message.find('\n'), std::string::npos);
  }
  test::TempDir dir;
  // 16 is the narrowest width that fits a large cell: 2 * 256 small and 1 * 128 large cells are
  // more than enough.
  EXPECT_TRUE(LoadSheets(WriteSheet(dir, 16, 2048)).index() == 0) << "512 + 128 cells fit";
}

TEST(LoadSheets, PassesOnTheDecodersMessages) {
  test::TempDir dir;
  const std::string missing = (dir.path() / "gfx.png").string();
  EXPECT_EQ(std::get<std::string>(LoadSheets(missing)), missing + ": missing");
  const std::string text = dir.WriteText("gfx.png", "GIF89a");
  EXPECT_EQ(std::get<std::string>(LoadSheets(text)), text + ": not a PNG file");
}

}  // namespace
}  // namespace scamper
