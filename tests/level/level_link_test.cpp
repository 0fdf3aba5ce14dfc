// Levels carried in links: every shipped level comes back byte for byte in a short link,
// and a damaged link is refused with a message.

#include "level/level_link.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "level/level_files.hpp"
#include "world/level_codec.hpp"

namespace scamper::levels {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// Directory iteration has no set order, so the paths are sorted. This makes `front()` in the
// damaged-link test name the same level on every machine.
std::vector<fs::path> ShippedLevels() {
  std::vector<fs::path> levels;
  for (const auto& entry : fs::directory_iterator(LEVEL_SOURCES_DIR))
    if (entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt")
      levels.push_back(entry.path());
  std::sort(levels.begin(), levels.end());
  return levels;
}

Level LoadShipped(const fs::path& path) {
  auto loaded = LoadLevelFile(path.string());
  // ADD_FAILURE records the message but does not stop. When loading failed, the `std::get` below
  // then throws `bad_variant_access`, which ends the test instead of handing on a made-up level.
  if (auto* message = std::get_if<std::string>(&loaded)) ADD_FAILURE() << *message;
  return std::get<LoadedLevel>(loaded).level;
}

// Raw deflate of `bytes` repeated `times`, in base64url without padding.
std::string Packed(const Bytes& bytes, int times = 1) {
  z_stream stream{};
  // Negative window bits ask zlib for a bare deflate stream, without header or checksum. These
  // settings must give the same bytes as MakeLevelLink, because the damaged-link test compares the
  // two strings.
  deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  Bytes out(1 << 16);
  Bytes packed;
  for (int i = 0; i < times; ++i) {
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    // Z_FINISH is passed with the last copy alone, so all the copies end up in one stream and not
    // in several joined ones.
    const int flush = i + 1 == times ? Z_FINISH : Z_NO_FLUSH;
    // A full output buffer may mean that zlib still holds more, so deflate runs again until it
    // leaves room over.
    do {
      stream.next_out = out.data();
      stream.avail_out = static_cast<uInt>(out.size());
      deflate(&stream, flush);
      packed.insert(packed.end(), out.begin(), out.end() - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string text;
  std::uint32_t bits = 0;
  int count = 0;
  for (const std::uint8_t byte : packed) {
    bits = (bits << 8) | byte;
    // Six bits leave from the top while at least six are waiting. Over three bytes `count` goes 8
    // to 2, 10 to 4, then 12 to 6 to 0, which gives four characters. Old bits shifted out of the
    // unsigned word are already written.
    for (count += 8; count >= 6;) text.push_back(kAlphabet[(bits >> (count -= 6)) & 63]);
  }
  // Two or four bits can be left over. They are moved to the top of a last character and filled
  // with zeros, with no '=' after it.
  if (count > 0) text.push_back(kAlphabet[(bits << (6 - count)) & 63]);
  return text;
}

TEST(LevelLink, EveryShippedLevelComesBackExactlyInAShortLink) {
  const auto levels = ShippedLevels();
  ASSERT_FALSE(levels.empty());
  for (const fs::path& path : levels) {
    SCOPED_TRACE(path.filename().string());
    const Level level = LoadShipped(path);
    const std::string link = MakeLevelLink(level);
    EXPECT_LT(std::string("index.html").size() + kLevelLinkKey.size() + link.size(), 2000u);
    const auto read = ReadLevelLink(link);
    ASSERT_TRUE(std::holds_alternative<Bytes>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<Bytes>(read), EncodeLevel(level));
  }
}

TEST(LevelLink, DamagedLinksAreRefusedWithAMessage) {
  const Level level = LoadShipped(ShippedLevels().front());
  const std::string good = MakeLevelLink(level);
  const Bytes map = EncodeLevel(level);
  // This ties the local packer to the real one, so the case below that appends to `Packed(map)`
  // starts from a valid link.
  ASSERT_EQ(Packed(map), good);
  struct Case {
    std::string name;
    std::string link;
    std::string message;
  };
  // Positions in messages count from 1: replacing index 10 is reported as position 11. The
  // impossible length is a multiple of four plus one, where the last character brings six bits,
  // too few for a byte.
  const std::vector<Case> cases = {
      {"empty", "", "carries no level"},
      {"a character outside base64url", good.substr(0, 10) + "+" + good.substr(11),
       "not base64url at position 11"},
      {"padding", good + "=", "not base64url"},
      {"an impossible length", good.substr(0, 4 * (good.size() / 4)) + "A", "cut short"},
      {"cut short", good.substr(0, good.size() / 2), "cut short"},
      {"not deflate", "_____________w", "damaged"},
      {"data after the level", Packed(map) + "AAAA", "data after its level"},
      {"too long", std::string(kLevelLinkMaxChars + 1, 'A'), "longer than a level's link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = ReadLevelLink(c.link);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_NE(std::get<std::string>(read).find(c.message), std::string::npos)
        << std::get<std::string>(read);
  }
}

TEST(LevelLink, ALevelUnpackingPastTheBudgetIsRefusedOnceItPassesIt) {
  const Bytes zeros(1 << 20, 0);
  const std::string bomb = Packed(zeros, 16);  // 16 MB of zeros in a short link
  EXPECT_LT(bomb.size(), 100'000u);
  // The same link is read under two budgets. It unpacks to 16 * 2^20 bytes, so 8 MiB refuses it
  // and exactly 16 MiB lets it through: the limit is inclusive.
  const auto refused = ReadLevelLink(bomb, std::uint64_t{8} << 20);
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_NE(std::get<std::string>(refused).find("larger than a map may be"), std::string::npos);
  const auto allowed = ReadLevelLink(bomb, std::uint64_t{16} << 20);
  ASSERT_TRUE(std::holds_alternative<Bytes>(allowed)) << std::get<std::string>(allowed);
  EXPECT_EQ(std::get<Bytes>(allowed).size(), std::size_t{16} << 20);
}

}  // namespace
}  // namespace scamper::levels
