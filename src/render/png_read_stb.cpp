#include "render/png_read_stb.hpp"

#include <cstring>
#include <memory>
#include <span>

#include "render/png_chunks.hpp"
#include "world/input_file.hpp"
#include "world/input_limits.hpp"
#include "world/utf8.hpp"

// Only the PNG decoder, reading from memory; sheets larger than libpng's limit
// in LoadPng are refused the same way. stb_image reserves an IDAT chunk's declared
// length and the inflated size of the pixels before it reads them, so the chunk
// list is checked first (png_chunks.hpp).
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 2048
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace scamper {
namespace {

constexpr int kRgba = 4;
constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

std::string Problem(const std::string& path, const std::string& what) { return path + ": " + what; }

// stb_image names an unknown critical chunk by its raw type bytes ("\x01IEN PNG chunk
// not known"), which may not print, and stop the name at a zero byte.
std::string Reason(const char* reason) {
  return *reason != '\0' ? ShownText(reason) : "PNG chunk not known";
}

}  // namespace

std::variant<Image, std::string> LoadPngWithStb(const std::string& path) {
  auto read = ReadInputFile(path, kSheetPngLimit);
  if (auto* problem = std::get_if<InputFileProblem>(&read)) return Problem(path, problem->what);
  const std::string& bytes = std::get<std::string>(read);
  if (bytes.size() < sizeof kSignature ||
      std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
    return Problem(path, "not a PNG file");
  }
  const std::span file(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  const auto chunks = ReadPngChunks(file);
  if (auto* bad = std::get_if<std::string>(&chunks)) return Problem(path, "unreadable: " + *bad);
  const std::optional<PngHeader> header = ReadPngHeader(file);
  if (auto bad = header ? CheckImageData(std::get<PngChunks>(chunks), *header) : std::nullopt)
    return Problem(path, "unreadable: " + *bad);

  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, StbFree> pixels(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                            static_cast<int>(bytes.size()), &width, &height, &channels, kRgba));
  if (!pixels) return Problem(path, "unreadable: " + Reason(stbi_failure_reason()));

  Image image;
  image.width = width;
  image.height = height;
  const std::size_t size = static_cast<std::size_t>(width) * height * kRgba;
  image.rgba.assign(pixels.get(), pixels.get() + size);
  return image;
}

}  // namespace scamper
