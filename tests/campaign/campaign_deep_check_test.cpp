// The deep check of every shipped level: its exit reached from the start and from every
// checkpoint, and no soft lock anywhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "level/deep_check.hpp"
#include "level/level_files.hpp"
#include "level/level_trial.hpp"

namespace scamper {
namespace {

namespace fs = std::filesystem;

// A level's text: its name starts with the two digits that place it in the campaign.
bool IsLevelText(const fs::path& path) {
  // The length test comes before name[0] and name[1] are read. "01-intro.txt" passes, while
  // "7a.txt" and "notes.txt" do not.
  const std::string name = path.filename().string();
  return path.extension() == ".txt" && name.size() > 2 && std::isdigit(name[0]) != 0 &&
         std::isdigit(name[1]) != 0;
}

// Returns names without folder or extension, because the test builds both its path and its own
// name from them.
std::vector<std::string> ShippedLevels() {
  std::vector<std::string> levels;
  for (const auto& entry : fs::directory_iterator(LEVEL_SOURCES_DIR))
    if (IsLevelText(entry.path())) levels.push_back(entry.path().stem().string());
  // Directory iteration has no set order; sorting keeps the tests in campaign order.
  std::sort(levels.begin(), levels.end());
  return levels;
}

class CampaignDeepCheck : public testing::TestWithParam<std::string> {};

TEST_P(CampaignDeepCheck, ReachesTheExitFromEverySpawnWithoutASoftLock) {
  const std::string path = std::string(LEVEL_SOURCES_DIR) + "/" + GetParam() + ".txt";
  const auto loaded = levels::LoadLevelFile(path);
  // std::get<std::string> runs only if the assertion fails, when the variant holds the problem's
  // text instead of a level.
  ASSERT_TRUE(std::holds_alternative<levels::LoadedLevel>(loaded)) << std::get<std::string>(loaded);
  const auto game = levels::NewGameOn(std::get<levels::LoadedLevel>(loaded).level, path);
  ASSERT_TRUE(std::holds_alternative<Game>(game)) << std::get<std::string>(game);

  const solver::DeepCheckResult result = solver::DeepCheck(std::get<Game>(game));
  std::string errors;
  // Gathers all errors into one text, so a failing level shows them together, each with its cell
  // if it has one and its keys on the next line. Findings of other severities do not fail the
  // test.
  for (const solver::SolverFinding& finding : result.findings) {
    if (finding.severity != solver::Severity::error) continue;
    errors += finding.message;
    if (finding.cell)
      errors +=
          " at [" + std::to_string(finding.cell->x) + ", " + std::to_string(finding.cell->y) + "]";
    errors += "\n" + finding.keys;
  }
  // Checked apart from the errors, since an empty list says little about a search that did not run
  // to completion.
  EXPECT_EQ(result.figures.status, solver::SearchStatus::complete);
  EXPECT_TRUE(errors.empty()) << errors;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, CampaignDeepCheck, testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) {
                           std::string name = info.param;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "01-intro" becomes "01_intro". Two levels differing only in
                           // '-' and '_' would clash.
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace scamper
