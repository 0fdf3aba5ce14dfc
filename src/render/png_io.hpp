#pragma once
// Reading and writing PNG files as RGBA8 images. Failures come back as one-line
// messages that start with the file name.

#include <optional>
#include <string>
#include <variant>

#include "render/image.hpp"

namespace scamper {

// Decodes any PNG colour type into RGBA8: palettes and low bit depths are
// expanded, tRNS becomes alpha, 16-bit channels keep their high byte, and grey
// and RGB images are opaque. On failure: "<path>: missing", "<path>: not a PNG
// file" or "<path>: unreadable: <reason>".
std::variant<Image, std::string> LoadPng(const std::string& path);

// Writes the image as an 8-bit RGBA PNG; returns a message on failure.
std::optional<std::string> SavePng(const std::string& path, const Image& image);

}  // namespace scamper
