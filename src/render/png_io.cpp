#include "render/png_io.hpp"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace scamper {
namespace {

// Larger sheets are refused before any pixel memory is reserved.
constexpr png_uint_32 kMaxSide = 8192;
constexpr std::size_t kSignatureBytes = 8;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors through a callback that must not return; the message is
// kept here and control jumps back to the setjmp of the call in progress.
struct ReadSession {
  png_structp png = nullptr;
  png_infop info = nullptr;
  char message[200] = "";

  ~ReadSession() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* session = static_cast<ReadSession*>(png_get_error_ptr(png));
  std::snprintf(session->message, sizeof session->message, "%s", message);
  png_longjmp(png, 1);
}

// Warnings (odd chunks, bad CRCs in ancillary chunks) do not stop the game.
void IgnorePngWarning(png_structp, png_const_charp) {}

// Reads the header and sets every transform that ends in 8-bit RGBA rows.
// No C++ object lives in this frame, so the error jump leaves nothing behind.
bool ReadHeader(ReadSession& session, std::FILE* file) {
  if (setjmp(png_jmpbuf(session.png))) return false;
  png_init_io(session.png, file);
  png_set_sig_bytes(session.png, kSignatureBytes);
  png_set_user_limits(session.png, kMaxSide, kMaxSide);
  png_read_info(session.png, session.info);
  png_set_expand(session.png);  // palette to RGB, grey to 8 bits, tRNS to alpha
  png_set_strip_16(session.png);
  png_set_gray_to_rgb(session.png);
  png_set_add_alpha(session.png, 0xff, PNG_FILLER_AFTER);  // opaque when no alpha
  png_set_interlace_handling(session.png);
  png_read_update_info(session.png, session.info);
  return true;
}

bool ReadRows(ReadSession& session, png_bytepp rows) {
  if (setjmp(png_jmpbuf(session.png))) return false;
  png_read_image(session.png, rows);
  png_read_end(session.png, nullptr);
  return true;
}

std::string Problem(const std::string& path, const std::string& what) { return path + ": " + what; }

std::string OpenFailure(const std::string& path, int error) {
  if (error == ENOENT || error == ENOTDIR) return Problem(path, "missing");
  return Problem(path, std::string("cannot be opened: ") + std::strerror(error));
}

// Reads the PNG signature; an empty optional means the bytes are fine.
std::optional<std::string> CheckSignature(const std::string& path, std::FILE* file) {
  png_byte signature[kSignatureBytes];
  const std::size_t got = std::fread(signature, 1, kSignatureBytes, file);
  if (std::ferror(file)) return Problem(path, std::string("unreadable: ") + std::strerror(errno));
  if (got != kSignatureBytes || png_sig_cmp(signature, 0, kSignatureBytes) != 0)
    return Problem(path, "not a PNG file");
  return std::nullopt;
}

}  // namespace

std::variant<Image, std::string> LoadPng(const std::string& path) {
  errno = 0;
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return OpenFailure(path, errno);
  if (auto bad = CheckSignature(path, file.get())) return *bad;

  ReadSession session;
  session.png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, OnPngError, IgnorePngWarning);
  if (session.png) session.info = png_create_info_struct(session.png);
  if (!session.png || !session.info) return Problem(path, "unreadable: out of memory");

  if (!ReadHeader(session, file.get()))
    return Problem(path, std::string("unreadable: ") + session.message);
  Image image;
  image.width = static_cast<int>(png_get_image_width(session.png, session.info));
  image.height = static_cast<int>(png_get_image_height(session.png, session.info));
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  std::vector<png_bytep> rows(image.height);
  for (int y = 0; y < image.height; ++y) rows[y] = image.Pixel(0, y);
  if (!ReadRows(session, rows.data()))
    return Problem(path, std::string("unreadable: ") + session.message);
  return image;
}

std::optional<std::string> SavePng(const std::string& path, const Image& image) {
  png_image out{};
  out.version = PNG_IMAGE_VERSION;
  out.width = static_cast<png_uint_32>(image.width);
  out.height = static_cast<png_uint_32>(image.height);
  out.format = PNG_FORMAT_RGBA;
  if (png_image_write_to_file(&out, path.c_str(), 0, image.rgba.data(), 0, nullptr) == 0) {
    std::string reason = out.message;
    png_image_free(&out);
    return Problem(path, "cannot be written: " + reason);
  }
  return std::nullopt;
}

}  // namespace scamper
