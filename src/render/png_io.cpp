#include "render/png_io.hpp"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include "render/png_chunks.hpp"
#include "world/input_file.hpp"
#include "world/input_limits.hpp"
#include "world/output_file.hpp"

namespace scamper {
namespace {

// Larger sheets are refused before any pixel memory is reserved: 16 times the
// shipped sheet's side, 16 MB of pixels, with room for any layout of its cells
// (16 x 1024 is the narrowest). The canvas keeps a copy of every cell of each
// cutting, so a sheet costs about three times its pixels.
constexpr png_uint_32 kMaxSide = 2048;
// The most libpng may reserve for one chunk's data, and the most ancillary chunks
// it may keep: a sheet needs none of them.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t{4} << 20;
constexpr png_uint_32 kMaxKeptChunks = 16;
constexpr std::size_t kSignatureBytes = 8;
// After the signature: the IHDR chunk (length, type, 13 bytes of data, checksum).
constexpr std::size_t kHeaderChunkBytes = 25;

using Bytes = std::span<const png_byte>;

// libpng reports errors through a callback that must not return; the message is
// kept here and control jumps back to the setjmp of the call in progress. The
// file is read from memory, from `next` on.
struct ReadSession {
  png_structp png = nullptr;
  png_infop info = nullptr;
  Bytes file;
  std::size_t next = 0;
  char message[200] = "";

  ~ReadSession() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* session = static_cast<ReadSession*>(png_get_io_ptr(png));
  if (length > session->file.size() - session->next) png_error(png, "the file ends early");
  std::memcpy(out, session->file.data() + session->next, length);
  session->next += length;
}

void OnPngError(png_structp png, png_const_charp message) {
  auto* session = static_cast<ReadSession*>(png_get_error_ptr(png));
  std::snprintf(session->message, sizeof session->message, "%s", message);
  png_longjmp(png, 1);
}

// Warnings (odd chunks, bad CRCs in ancillary chunks) do not stop the game.
void IgnorePngWarning(png_structp, png_const_charp) {}

// Reads the header and sets every transform that ends in 8-bit RGBA rows.
// No C++ object lives in this frame, so the error jump leaves nothing behind.
bool ReadHeader(ReadSession& session) {
  if (setjmp(png_jmpbuf(session.png))) return false;
  png_set_read_fn(session.png, &session, ReadFromMemory);
  session.next = kSignatureBytes;
  png_set_sig_bytes(session.png, kSignatureBytes);
  png_set_user_limits(session.png, kMaxSide, kMaxSide);
  png_set_chunk_malloc_max(session.png, kMaxChunkBytes);
  png_set_chunk_cache_max(session.png, kMaxKeptChunks);
  // Every ancillary chunk but tRNS (which gives alpha) is skipped unread: this
  // libpng only warns about a chunk over the limit above, then reserves its
  // declared length anyway.
  png_set_keep_unknown_chunks(session.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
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
// which would only call a huge size "Invalid IHDR data". A damaged or short
// header is libpng's to report.
std::optional<std::string> CheckDeclaredSize(const std::string& path, Bytes file) {
  if (file.size() < kSignatureBytes + kHeaderChunkBytes) return std::nullopt;
  const png_byte* header = file.data() + kSignatureBytes;
  if (std::memcmp(header + 4, "IHDR", 4) != 0) return std::nullopt;
  if (crc32(crc32(0, nullptr, 0), header + 4, 17) != BigEndian32(header + 21)) return std::nullopt;
  const std::uint32_t width = BigEndian32(header + 8), height = BigEndian32(header + 12);
  if (width <= kMaxSide && height <= kMaxSide) return std::nullopt;
  return Problem(path, "too large: " + std::to_string(width) + " x " + std::to_string(height) +
                           " pixels; a sheet may be at most " + std::to_string(kMaxSide) + " x " +
                           std::to_string(kMaxSide));
}

// Reads the PNG signature; an empty optional means the bytes are fine.
std::optional<std::string> CheckSignature(const std::string& path, Bytes file) {
  if (file.size() < kSignatureBytes || png_sig_cmp(file.data(), 0, kSignatureBytes) != 0)
    return Problem(path, "not a PNG file");
  return std::nullopt;
}

}  // namespace

std::variant<Image, std::string> LoadPng(const std::string& path) {
  const auto read = ReadInputFile(path, kSheetPngLimit);
  if (auto* problem = std::get_if<InputFileProblem>(&read)) return Problem(path, problem->what);
  const std::string& content = std::get<std::string>(read);
  const Bytes file(reinterpret_cast<const png_byte*>(content.data()), content.size());
  if (auto bad = CheckSignature(path, file)) return *bad;
  if (auto bad = CheckDeclaredSize(path, file)) return *bad;
  const auto chunks = ReadPngChunks(file);
  if (auto* bad = std::get_if<std::string>(&chunks)) return Problem(path, "unreadable: " + *bad);

  ReadSession session;
  session.file = file;
  session.png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, OnPngError, IgnorePngWarning);
  if (session.png) session.info = png_create_info_struct(session.png);
  if (!session.png || !session.info) return Problem(path, "unreadable: out of memory");

  if (!ReadHeader(session)) return Problem(path, std::string("unreadable: ") + session.message);
  // The header libpng has just checked, as the file gives it (before the transforms).
  const std::optional<PngHeader> header = ReadPngHeader(file);
  if (auto bad = header ? CheckImageData(std::get<PngChunks>(chunks), *header) : std::nullopt)
    return Problem(path, "unreadable: " + *bad);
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
