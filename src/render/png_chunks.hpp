#pragma once
// What a PNG file's chunk list shows before a decoder reserves memory for it,
// read from the whole file in memory without decoding anything. Both decoders
// (libpng, and stb_image for the page) ask here first, so no declared length can
// make either reserve more than the file could fill: a chunk's length must fit in
// the file, and the pixels the header declares must fit in what its image data
// could inflate to.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace scamper {

// The header (IHDR) fields that decide the size of the decoded pixels.
struct PngHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bitDepth = 0;
  int colourType = 0;
};

// The chunks up to IEND (or the end of the file).
struct PngChunks {
  std::uint64_t imageDataBytes = 0;  // the compressed pixels: all IDAT chunks together
};

// The chunks of `file` (signature included), or why a decoder must not be given it:
// "the tEXt chunk at byte 299 says it holds 1833075330 bytes, more than the 98 left
// in the file".
// A file that ends inside a chunk header or without IEND is left to the decoder.
std::variant<PngChunks, std::string> ReadPngChunks(std::span<const std::uint8_t> file);

// The header as the file states it, unchecked; none when the first chunk is not IHDR.
std::optional<PngHeader> ReadPngHeader(std::span<const std::uint8_t> file);

// Why the image data cannot hold the pixels `header` declares: deflate gives at most
// 1032 bytes for each byte it reads, so a file whose header promises more is cut short
// or lying, and is refused before its pixels are reserved. An unknown colour type is
// left to the decoder.
std::optional<std::string> CheckImageData(const PngChunks& chunks, const PngHeader& header);

}  // namespace scamper
