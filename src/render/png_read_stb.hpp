#pragma once
// A second PNG decoder, stb_image, for builds without libpng (the web page).
// For every valid PNG it gives the same RGBA8 image as LoadPng: palettes and low
// bit depths expanded, tRNS as alpha, the high byte of 16-bit channels, grey and
// RGB opaque, no gamma applied. Unlike libpng it does not check chunk CRCs.

#include <string>
#include <variant>

#include "render/image.hpp"

namespace scamper {

// Failures read as LoadPng's: "<path>: missing", "<path>: not a PNG file" or
// "<path>: unreadable: <reason>".
std::variant<Image, std::string> LoadPngWithStb(const std::string& path);

}  // namespace scamper
