#pragma once
// Reading and writing RGBA PNG files.

#include <optional>
#include <string>

#include "image.hpp"

namespace gfxc {

// Writes `image` as an 8-bit RGBA PNG; on failure, returns what went wrong.
std::optional<std::string> WritePng(const std::string& path, const Image& image);

// Reads any PNG as 8-bit RGBA into `image`; on failure, returns what went wrong.
// `hadAlpha` tells whether the file itself stores an alpha channel.
std::optional<std::string> ReadPng(const std::string& path, Image& image, bool& hadAlpha);

}  // namespace gfxc
