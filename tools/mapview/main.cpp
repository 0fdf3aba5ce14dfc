// mapview: draws a whole level to a PNG, so a designer sees it at a glance.

#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/game_files.hpp"
#include "app/game_folder.hpp"
#include "level/level_files.hpp"
#include "map_picture.hpp"
#include "render/png_io.hpp"
#include "render/sheet_loader.hpp"
#include "render/software_canvas.hpp"
#include "world/output_file.hpp"
#include "world/tool_usage.hpp"

namespace {

using namespace scamper;
using namespace scamper::levels;

constexpr const char* kUsage =
    "usage: mapview MAP OUT.png [--gfx gfx.png] [--scale N] [--clock N]\n"
    "  MAP is a map file (*.dat) or level text; the sheet defaults to the game's gfx.png;\n"
    "  N output pixels per map pixel (default 2); clock default 40\n";

// Exit status when the level, the picture's size, the sheet, the drawing or the saving fails; a
// wrong command line gives kBadUsage instead, so scripts can tell the two apart.
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;
constexpr int kDefaultScale = 2;
constexpr int kLargestSide = 16384;  // output pixels; keeps a typo from eating the memory

struct Options {
  std::string map;
  std::string png;
  std::string gfx;
  int scale = kDefaultScale;
  int clock = kPictureClock;
};

int Usage(const std::string& problem) {
  std::cerr << "mapview: " << problem << "\n" << kUsage;
  return kBadUsage;
}

// Takes the whole text or nothing: from_chars stops at the first character that is not part of the
// number, so "2x" parses as 2 but leaves ptr short of the end and is refused. Empty text and
// values too big for an int set ec.
std::optional<int> ParseCount(const std::string& text, int lowest, int highest) {
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

// The game's own sheet: beside mapview in the build's game folder, or in the install's data.
std::string GameSheet(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without a readable /proc link, the path is built from argv[0] and the current directory.
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return GameFilesIn(FindGameFolder(self.parent_path())).sheet;
}

// Fills `options`; a message when the command line is wrong.
std::optional<std::string> ParseArgs(const std::vector<std::string>& args, Options& options) {
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!arg.starts_with("--")) {
      paths.push_back(arg);
      continue;
    }
    // Every option takes a value, so this test comes before the name is looked at, and the next
    // argument is consumed even if it starts with "--".
    if (i + 1 >= args.size()) return arg + " needs a value";
    const std::string& value = args[++i];
    if (arg == "--gfx") {
      options.gfx = value;
    } else if (arg == "--scale") {
      auto scale = ParseCount(value, 1, 16);
      if (!scale) return "--scale takes a whole number from 1 to 16, not '" + value + "'";
      options.scale = *scale;
    } else if (arg == "--clock") {
      auto clock = ParseCount(value, 0, 1 << 30);
      if (!clock) return "--clock takes a whole number from 0, not '" + value + "'";
      options.clock = *clock;
    } else {
      return "unknown option " + arg;
    }
  }
  // Counted after the loop, so options may stand before, between or after the two paths.
  if (paths.size() != 2) return "give a map and an output file";
  options.map = paths[0];
  options.png = paths[1];
  return std::nullopt;
}

int Draw(const Options& options) {
  auto loaded = LoadLevelFile(options.map);
  if (auto* message = std::get_if<std::string>(&loaded)) {
    std::cerr << *message << "\n";
    return kFailed;
  }
  const Level& level = std::get<LoadedLevel>(loaded).level;
  // Worked out in long long so that the limit is tested on the true size, before the casts to int
  // below. At scale 2 a level 1024 cells wide gives 8 * 1024 * 2 = 16384 and is accepted; 1025
  // cells give 16400 and are refused.
  const long long width = 8LL * level.width * options.scale;
  const long long height = 8LL * level.height * options.scale;
  if (width > kLargestSide || height > kLargestSide) {
    std::cerr << options.map << ": error: the picture would be " << width << " x " << height
              << " pixels; try a smaller --scale\n";
    return kFailed;
  }

  auto sheets = LoadSheets(options.gfx);
  if (auto* message = std::get_if<std::string>(&sheets)) {
    std::cerr << "mapview: " << *message << "\n";
    return kFailed;
  }
  SoftwareCanvas canvas(static_cast<int>(width), static_cast<int>(height));
  // DrawLevel is not told the scale; it reaches the drawing only through the canvas size.
  if (auto error = DrawLevel(canvas, level, std::get<Sheets>(sheets), options.clock)) {
    std::cerr << options.map << ": error: " << *error << "\n";
    return kFailed;
  }
  // The output path is first used here, so an earlier failure leaves an existing picture as it
  // was.
  if (auto error = SavePng(options.png, canvas.image())) {
    std::cerr << "mapview: " << *error << "\n";
    return kFailed;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ReportFileSizeLimitAsWriteError();
  // Must come before ParseArgs, which knows no help option.
  if (AsksForHelp(argc, argv)) return WriteUsage("mapview", kUsage, kFailed);
  const std::vector<std::string> args(argv + 1, argv + argc);
  Options options;
  // Set before parsing, so that --gfx replaces it.
  options.gfx = GameSheet(argv[0]);
  if (auto problem = ParseArgs(args, options)) return Usage(*problem);
  return Draw(options);
}
