/*
 * Walks a PNG's chunks by their declared lengths and adds up the compressed pixel bytes, which
 * CheckImageData then weighs against the size ReadPngHeader finds. The walk starts past the
 * signature without looking at it, so callers check that first. Chunk checksums are stepped over,
 * not verified.
 */
#include "render/png_chunks.hpp"

#include <string_view>

#include "world/utf8.hpp"

namespace scamper {
namespace {

constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kChunkHeaderBytes = 8;  // length, type
constexpr std::size_t kChunkCrcBytes = 4;
constexpr std::size_t kHeaderDataBytes = 13;
// Deflate's best case: a 258-byte match for every 2 bits read.
constexpr std::uint64_t kMostInflatedPerByte = 1032;

std::uint32_t BigEndian32(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

// The view points into `file`, and at least 8 bytes must remain from `at`; both callers check that
// first.
std::string_view TypeAt(std::span<const std::uint8_t> file, std::size_t at) {
  return {reinterpret_cast<const char*>(file.data() + at + 4), 4};
}

// Channels of each colour type; 0 for a type PNG does not have.
int ChannelsOf(int colourType) {
  switch (colourType) {
    case 0:
      return 1;  // grey
    case 2:
      return 3;  // RGB
    case 3:
      return 1;  // palette index
    case 4:
      return 2;  // grey and alpha
    case 6:
      return 4;  // RGBA
    default:
      return 0;
  }
}

}  // namespace

std::variant<PngChunks, std::string> ReadPngChunks(std::span<const std::uint8_t> file) {
  PngChunks chunks;
  std::size_t at = kSignatureBytes;
  // The first test keeps the unsigned subtraction from wrapping when `at` lies past the end, as
  // with a file under 8 bytes.
  while (at <= file.size() && file.size() - at >= kChunkHeaderBytes) {
    const std::uint32_t length = BigEndian32(file.data() + at);
    const std::string_view type = TypeAt(file, at);
    const std::size_t after = file.size() - at - kChunkHeaderBytes;
    // With 3 bytes after the header, room is 0, not a wrapped huge number. An empty chunk still
    // passes there, and the step below takes `at` past the end, which stops the loop.
    const std::size_t room = after > kChunkCrcBytes ? after - kChunkCrcBytes : 0;
    if (length > room) {
      return "the " + ShownText(type) + " chunk at byte " + std::to_string(at) + " says it holds " +
             std::to_string(length) + " bytes, more than the " + std::to_string(room) +
             " left in the file";
    }
    if (type == "IDAT") chunks.imageDataBytes += length;
    if (type == "IEND") break;
    at += kChunkHeaderBytes + length + kChunkCrcBytes;
  }
  return chunks;
}

std::optional<PngHeader> ReadPngHeader(std::span<const std::uint8_t> file) {
  constexpr std::size_t kData = kSignatureBytes + kChunkHeaderBytes;
  if (file.size() < kData + kHeaderDataBytes || TypeAt(file, kSignatureBytes) != "IHDR")
    return std::nullopt;
  return PngHeader{.width = BigEndian32(file.data() + kData),
                   .height = BigEndian32(file.data() + kData + 4),
                   .bitDepth = file[kData + 8],
                   .colourType = file[kData + 9]};
}

std::optional<std::string> CheckImageData(const PngChunks& chunks, const PngHeader& header) {
  const int channels = ChannelsOf(header.colourType);
  // A depth of 0 would also make the division below divide by zero.
  if (channels == 0 || header.bitDepth < 1 || header.bitDepth > 16) return std::nullopt;
  const std::uint64_t bitsPerPixel = static_cast<std::uint64_t>(channels * header.bitDepth);
  const std::uint64_t pixels = std::uint64_t{header.width} * header.height;
  const std::uint64_t mostBits = chunks.imageDataBytes * kMostInflatedPerByte * 8;
  // Dividing the budget avoids overflow in pixels * bitsPerPixel. For example, 10 bytes allow
  // 82560 bits, or 2580 RGBA pixels at depth 8: 51 x 50 passes, 51 x 51 is refused. Row filter
  // bytes are not counted, so passing does not prove the data is complete.
  if (pixels <= mostBits / bitsPerPixel) return std::nullopt;
  return std::to_string(chunks.imageDataBytes) + " bytes of image data cannot hold " +
         std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels";
}

}  // namespace scamper
