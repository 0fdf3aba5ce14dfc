// gfxc: compiles the sprite sheet's text sources into one 128 x 136 RGBA PNG.
//
//   gfxc [--draft] [-o gfx.png] [--icon SIZE:icon.png]... palette.txt player.txt ...
//
// The sources are read in order and share one palette. Any problem in them is reported as
// file:line:column and nothing is written. Pictures the game draws but the sources leave
// blank are listed too; --draft writes the sheet anyway, for work in progress. Each --icon
// also writes the game's icon, cut from the sheet, at SIZE x SIZE pixels.

#include <iostream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "icon.hpp"
#include "png_file.hpp"
#include "sheet_coverage.hpp"
#include "sheet_painter.hpp"
#include "sheet_source.hpp"
#include "world/input_file.hpp"
#include "world/input_limits.hpp"
#include "world/output_file.hpp"
#include "world/tool_usage.hpp"

namespace {

struct Options {
  std::string output;
  std::vector<gfxc::IconRequest> icons;
  std::vector<std::string> sources;
  bool draft = false;
};

constexpr const char* kUsage =
    "usage: gfxc [--draft] [-o OUTPUT.png] [--icon SIZE:ICON.png]... SOURCE.txt...\n"
    "  compiles the sprite sheet's text sources, in order, into one PNG; --draft writes it even\n"
    "  with pictures left blank; each --icon also writes the game's icon at SIZE x SIZE pixels\n";

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      options.output = argv[++i];
    } else if (arg == "--icon" && i + 1 < argc) {
      auto icon = gfxc::ParseIconRequest(argv[++i]);
      if (const auto* problem = std::get_if<std::string>(&icon)) {
        std::cerr << "gfxc: " << *problem << "\n";
        return std::nullopt;
      }
      options.icons.push_back(std::get<gfxc::IconRequest>(icon));
    } else if (arg == "--draft") {
      options.draft = true;
    } else if (arg.starts_with("-")) {
      return std::nullopt;
    } else {
      options.sources.push_back(arg);
    }
  }
  if ((options.output.empty() && options.icons.empty()) || options.sources.empty()) {
    return std::nullopt;
  }
  return options;
}

bool ReportAll(const gfxc::Diagnostics& problems) {
  for (const gfxc::Diagnostic& problem : problems)
    std::cerr << scamper::FormatDiagnostic(problem) << "\n";
  return problems.empty();
}

// Lists the blank pictures; true when there are none.
// Writes one PNG; false, with a message naming the file, when it cannot.
bool Save(const std::string& path, const gfxc::Image& image) {
  if (const std::optional<std::string> error = gfxc::WritePng(path, image)) {
    std::cerr << path << ": cannot write: " << *error << "\n";
    return false;
  }
  return true;
}

bool ReportBlank(const gfxc::Image& sheet, bool draft) {
  const std::vector<gfxc::Requirement> blank = gfxc::FindBlankPictures(sheet);
  for (const gfxc::Requirement& missing : blank) {
    std::cerr << "gfxc: " << (draft ? "warning: " : "") << gfxc::Name(missing.id) << " ("
              << missing.role << ") is not drawn\n";
  }
  return blank.empty();
}

}  // namespace

int main(int argc, char** argv) {
  scamper::ReportFileSizeLimitAsWriteError();
  if (scamper::AsksForHelp(argc, argv)) return scamper::WriteUsage("gfxc", kUsage, 1);
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  gfxc::SheetSource source;
  gfxc::Diagnostics problems;
  for (const std::string& path : options->sources) {
    const auto text = scamper::ReadInputFile(path, scamper::kSheetSourceLimit);
    if (const auto* problem = std::get_if<scamper::InputFileProblem>(&text)) {
      std::cerr << path << ": " << problem->what << "\n";
      return 1;
    }
    gfxc::ParseSheetText(path, std::get<std::string>(text), source, problems);
  }
  if (!ReportAll(problems)) return 1;
  const gfxc::Image sheet = gfxc::PaintSheet(source, problems);
  if (!ReportAll(problems)) return 1;
  if (!ReportBlank(sheet, options->draft) && !options->draft) return 1;
  if (!options->output.empty() && !Save(options->output, sheet)) return 1;
  for (const gfxc::IconRequest& icon : options->icons) {
    if (!Save(icon.path, gfxc::PaintIcon(sheet, icon.size))) return 1;
  }
  return 0;
}
