#include "render/png_io.hpp"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "world/input_file.hpp"
#include "world/output_file.hpp"

namespace scamper {
namespace {

// Larger sheets are refused before any pixel memory is reserved.
constexpr png_uint_32 kMaxSide = 8192;
constexpr std::size_t kSignatureBytes = 8;
// After the signature: the IHDR chunk (length, type, 13 bytes of data, checksum).
constexpr std::size_t kHeaderChunkBytes = 25;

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

std::uint32_t BigEndian32(const png_byte* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

// Says "too large" for a sheet over the limit before libpng sees its header,
// which would only call a huge size "Invalid IHDR data". Leaves the file just
// after the signature; a damaged or short header is libpng's to report.
std::optional<std::string> CheckDeclaredSize(const std::string& path, std::FILE* file) {
  png_byte header[kHeaderChunkBytes];
  const std::size_t got = std::fread(header, 1, kHeaderChunkBytes, file);
  if (std::fseek(file, kSignatureBytes, SEEK_SET) != 0)
    return Problem(path, std::string("unreadable: ") + std::strerror(errno));
  if (got < kHeaderChunkBytes || std::memcmp(header + 4, "IHDR", 4) != 0) return std::nullopt;
  if (crc32(crc32(0, nullptr, 0), header + 4, 17) != BigEndian32(header + 21)) return std::nullopt;
  const std::uint32_t width = BigEndian32(header + 8), height = BigEndian32(header + 12);
  if (width <= kMaxSide && height <= kMaxSide) return std::nullopt;
  return Problem(path, "too large: " + std::to_string(width) + " x " + std::to_string(height) +
                           " pixels; a sheet may be at most " + std::to_string(kMaxSide) + " x " +
                           std::to_string(kMaxSide));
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
  auto opened = OpenInputFile(path);
  if (auto* problem = std::get_if<InputFileProblem>(&opened)) return Problem(path, problem->what);
  const InputFile file = std::get<InputFile>(std::move(opened));
  if (auto bad = CheckSignature(path, file.get())) return *bad;
  if (auto bad = CheckDeclaredSize(path, file.get())) return *bad;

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
  // Encoded in memory first, so the file is written whole or not at all.
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&out, nullptr, &size, 0, image.rgba.data(), 0, nullptr) == 0)
    return Problem(path, std::string("cannot be written: ") + out.message);
  std::string encoded(size, '\0');
  if (png_image_write_to_memory(&out, encoded.data(), &size, 0, image.rgba.data(), 0, nullptr) == 0)
    return Problem(path, std::string("cannot be written: ") + out.message);
  encoded.resize(size);
  if (auto reason = WriteFileReplacing(path, encoded))
    return Problem(path, "cannot be written: " + *reason);
  return std::nullopt;
}

}  // namespace scamper
