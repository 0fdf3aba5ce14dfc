// A link's level as the play page meets it: the link text read back into map file
// bytes, then those bytes loaded through the main loop's pass as a level held in memory
// and played for a few passes. A level that reads is made into a link again and must
// come back as the same map file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>
#include <vector>

#include "app/levels_in_memory.hpp"
#include "app/main_pass.hpp"
#include "fuzz_support.hpp"
#include "level/level_link.hpp"
#include "world/game.hpp"
#include "world/level_codec.hpp"

namespace {

constexpr int kPasses = 50;

using Bytes = std::vector<std::uint8_t>;

// A level the codec reads gives a link of its own that reads back as its map file.
void RequireRoundTrip(const Bytes& bytes) {
  using namespace scamper::levels;
  const auto decoded = DecodeLevel(bytes);
  const auto* level = std::get_if<Level>(&decoded);
  if (!level) return;
  const auto again = ReadLevelLink(MakeLevelLink(*level));
  const auto* back = std::get_if<Bytes>(&again);
  if (!back || *back != EncodeLevel(*level)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace scamper;
  const std::string_view link(reinterpret_cast<const char*>(data), size);
  auto read = levels::ReadLevelLink(link);
  if (const auto* problem = std::get_if<std::string>(&read)) {
    fuzz::RequireReadable(*problem);
    return 0;
  }
  Bytes& bytes = std::get<Bytes>(read);
  RequireRoundTrip(bytes);
  LevelsInMemory level;
  level.Add("link", std::move(bytes));
  Game game;
  App::NewGame(game);
  fuzz::KeyStream keys(data, size);
  for (int pass = 1; pass <= kPasses; ++pass) {
    if (auto refused = App::RunPass(game, level, keys.Next())) {
      fuzz::RequireReadable(FormatMapError(*refused));
      return 0;
    }
  }
  return 0;
}
