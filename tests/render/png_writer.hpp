#pragma once
// Writes small PNGs of any colour type and bit depth with libpng, so tests can
// feed the decoder every layout a sheet may come in.

#include <png.h>

#include <optional>
#include <string>
#include <vector>

namespace scamper::test {

struct PngSpec {
  int width = 1;
  int height = 1;
  int colorType = PNG_COLOR_TYPE_RGBA;
  int bitDepth = 8;
  std::vector<png_byte> rows;                    // packed rows, 16-bit samples big-endian
  std::vector<png_color> palette;                // palette images only
  std::vector<png_byte> paletteAlpha;            // tRNS of a palette image
  std::optional<png_color_16> transparentColor;  // tRNS of a grey or RGB image
  bool interlaced = false;
};

void WritePng(const std::string& path, const PngSpec& spec);

}  // namespace scamper::test
