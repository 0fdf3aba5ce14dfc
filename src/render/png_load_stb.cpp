// LoadPng for builds without libpng: the sheet is decoded by stb_image, which
// gives the same pixels (the render tests compare both decoders).

#include "render/png_io.hpp"
#include "render/png_read_stb.hpp"

namespace scamper {

std::variant<Image, std::string> LoadPng(const std::string& path) { return LoadPngWithStb(path); }

}  // namespace scamper
