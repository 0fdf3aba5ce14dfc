/*
 * Turns a level into link text and link text back into map bytes. Going out, the level is encoded,
 * deflated and spelled in base64url. Coming in, the length is checked, then the characters are
 * decoded and the result inflated, and each step can end the read with a message. The functions
 * that read return a variant in which the string is the reason for failure and the vector is the
 * result.
 */
#include "level/level_link.hpp"

#include <zlib.h>

#include <array>
#include <optional>

#include "world/level_codec.hpp"
#include "world/map_loader.hpp"

namespace scamper::levels {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Base64Url(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  // This is the length rounded up: 1 byte gives 2 characters, 2 give 3 and 3 give 4.
  text.reserve((bytes.size() * 4 + 2) / 3);
  std::uint32_t bits = 0;
  int count = 0;
  for (const std::uint8_t byte : bytes) {
    // Older bits fall off the top of the 32-bit value, which does no harm because at most 12 bits
    // are waiting at a time.
    bits = (bits << 8) | byte;
    count += 8;
    while (count >= 6) {
      count -= 6;
      text.push_back(kAlphabet[(bits >> count) & 63]);
    }
  }
  // Bits left over are padded with zeros on the right. The byte ff gives 63, then its last 2 bits
  // shifted to 48, so the text is "_w".
  if (count > 0) text.push_back(kAlphabet[(bits << (6 - count)) & 63]);
  return text;
}

int Base64UrlValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

std::variant<std::vector<std::uint8_t>, std::string> FromBase64Url(std::string_view text) {
  // One character over a group of four carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::string("the link is cut short (its length is impossible)");
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() * 3 / 4);
  std::uint32_t bits = 0;
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int value = Base64UrlValue(text[i]);
    if (value < 0) {
      return "the link has a character that is not base64url at position " + std::to_string(i + 1);
    }
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<std::uint8_t>(bits >> count));
    }
  }
  // The leftover bits must be the zeros that Base64Url pads with, so that a byte string has one
  // spelling. "_w" leaves 0000 and passes; "_x" also decodes to ff but leaves 0001 and is refused.
  if ((bits & ((1u << count) - 1)) != 0)
    return std::string("the link's last character is not one a link ends with");
  return bytes;
}

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& bytes) {
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  // deflateBound gives room for the worst case, so a single call with Z_FINISH can write the whole
  // stream.
  std::vector<std::uint8_t> out(deflateBound(&stream, bytes.size()));
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Inflates in pieces so that a stream that grows past the cap is refused once it has
// passed it, never held whole.
std::variant<std::vector<std::uint8_t>, std::string> Inflate(const std::vector<std::uint8_t>& in,
                                                             std::uint64_t maxBytes) {
  z_stream stream{};
  if (inflateInit2(&stream, -15) != Z_OK)
    return std::string("the link cannot be unpacked (out of memory)");
  stream.next_in = const_cast<Bytef*>(in.data());
  stream.avail_in = static_cast<uInt>(in.size());
  std::vector<std::uint8_t> out;
  std::array<std::uint8_t, 64 * 1024> piece{};
  std::optional<std::string> problem;
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = piece.data();
    stream.avail_out = static_cast<uInt>(piece.size());
    status = inflate(&stream, Z_NO_FLUSH);
    const std::size_t made = piece.size() - stream.avail_out;
    // Tested before the piece is appended, so `out` stays within `maxBytes`.
    if (out.size() + made > maxBytes) {
      problem = "the level in the link is larger than a map may be (" + std::to_string(maxBytes) +
                " bytes)";
      break;
    }
    out.insert(out.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(made));
    // zlib reports Z_BUF_ERROR when it can make no progress. With the input used up, that means
    // the stream has not reached its end marker.
    if (status == Z_BUF_ERROR && stream.avail_in == 0) {
      problem = "the link is cut short (its level ends early)";
    } else if (status == Z_DATA_ERROR) {
      problem = std::string("the link is damaged (") + (stream.msg ? stream.msg : "bad data") + ")";
    } else if (status == Z_MEM_ERROR) {
      problem = "the link cannot be unpacked (out of memory)";
    } else if (status == Z_STREAM_END && stream.avail_in != 0) {
      problem = "the link has data after its level";
    } else if (status != Z_OK && status != Z_STREAM_END) {
      problem = "the link cannot be unpacked";
    }
  }
  // The loop's early exit also lands here, so zlib's state is freed whatever the outcome.
  inflateEnd(&stream);
  if (problem) return *problem;
  return out;
}

}  // namespace

std::string MakeLevelLink(const Level& level) { return Base64Url(Deflate(EncodeLevel(level))); }

// A map the loader would refuse to hold is refused before it is held.
std::variant<std::vector<std::uint8_t>, std::string> ReadLevelLink(std::string_view link,
                                                                   std::uint64_t maxBytes) {
  if (link.empty()) return std::string("the link carries no level");
  // Checked before decoding, so an overlong link costs no memory for its bytes.
  if (link.size() > kLevelLinkMaxChars) {
    return "the link is longer than a level's link may be (" + std::to_string(kLevelLinkMaxChars) +
           " characters)";
  }
  auto packed = FromBase64Url(link);
  if (auto* problem = std::get_if<std::string>(&packed)) return *problem;
  // Zero stands for the default budget, so it cannot be used to ask for a cap of no bytes.
  return Inflate(std::get<std::vector<std::uint8_t>>(packed),
                 maxBytes == 0 ? kMapBudgetBytes : maxBytes);
}

}  // namespace scamper::levels
