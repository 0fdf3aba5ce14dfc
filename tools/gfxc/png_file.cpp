/*
 * Converts between RGBA images in memory and PNG files through libpng's simplified API. Both
 * directions hand back std::nullopt on success and a message on failure.
 */
#include "png_file.hpp"

#include <png.h>

#include "world/output_file.hpp"

namespace gfxc {

std::optional<std::string> WritePng(const std::string& path, const Image& image) {
  png_image header{};
  header.version = PNG_IMAGE_VERSION;
  header.width = static_cast<png_uint_32>(image.width());
  header.height = static_cast<png_uint_32>(image.height());
  header.format = PNG_FORMAT_RGBA;
  // Encoded in memory first, so the file is written whole or not at all.
  png_alloc_size_t size = 0;
  // Four bytes a pixel, so a 128-pixel row takes 512 bytes.
  const int stride = image.width() * 4;
  // With no buffer given, this call only works out how many bytes the encoding needs.
  if (!png_image_write_to_memory(&header, nullptr, &size, 0, image.pixels().data(), stride,
                                 nullptr)) {
    return std::string(header.message);
  }
  std::string encoded(size, '\0');
  if (!png_image_write_to_memory(&header, encoded.data(), &size, 0, image.pixels().data(), stride,
                                 nullptr)) {
    return std::string(header.message);
  }
  encoded.resize(size);
  return scamper::WriteFileReplacing(path, encoded);
}

std::optional<std::string> ReadPng(const std::string& path, Image& image, bool& hadAlpha) {
  png_image header{};
  header.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&header, path.c_str())) return std::string(header.message);
  // Read before the next line overwrites the format the file reported.
  hadAlpha = (header.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  header.format = PNG_FORMAT_RGBA;
  // Decoding into a separate image leaves the caller's image untouched when the pixel data cannot
  // be read.
  Image decoded(static_cast<int>(header.width), static_cast<int>(header.height));
  if (!png_image_finish_read(&header, nullptr, decoded.pixels().data(), 0, nullptr)) {
    std::string message = header.message;
    png_image_free(&header);
    return message;
  }
  image = std::move(decoded);
  return std::nullopt;
}

}  // namespace gfxc
