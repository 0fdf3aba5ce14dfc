#include "app/level_list.hpp"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "world/input_file.hpp"

namespace scamper {
namespace {

constexpr std::string_view kLevelSuffix = ".dat";

bool IsLevelName(const std::string& name) {
  return name.size() >= kLevelSuffix.size() &&
         std::string_view(name).substr(name.size() - kLevelSuffix.size()) == kLevelSuffix;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Letters compare without case; every other byte by its unsigned value, so the
// order is the same wherever char is signed or not.
unsigned char Lower(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Compares the runs of digits starting at a[i] and b[j] by value; advances both.
int CompareNumbers(std::string_view a, std::size_t& i, std::string_view b, std::size_t& j) {
  while (i < a.size() && a[i] == '0') ++i;  // leading zeros do not change the value
  while (j < b.size() && b[j] == '0') ++j;
  const std::size_t startA = i, startB = j;
  while (i < a.size() && IsDigit(a[i])) ++i;
  while (j < b.size() && IsDigit(b[j])) ++j;
  const std::size_t lengthA = i - startA, lengthB = j - startB;
  if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
  const int digits = a.substr(startA, lengthA).compare(b.substr(startB, lengthB));
  return digits < 0 ? -1 : (digits > 0 ? 1 : 0);
}

// Natural order ignoring case: -1, 0 or 1.
int NaturalCompare(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      if (int order = CompareNumbers(a, i, b, j)) return order;
      continue;
    }
    const unsigned char ca = Lower(a[i]), cb = Lower(b[j]);
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace

bool LevelNameLess(const std::string& a, const std::string& b) {
  if (int order = NaturalCompare(a, b)) return order < 0;
  return a < b;  // names equal but for case or zeros: plain byte order
}

std::variant<std::vector<std::string>, std::string> ListLevelFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (IsLevelName(name)) names.push_back(std::move(name));
  }
  if (ec == std::errc::no_such_file_or_directory) return folder + ": the level folder is missing";
  if (ec) return folder + ": the level folder cannot be read: " + ec.message();
  std::sort(names.begin(), names.end(), LevelNameLess);
  return names;
}

std::variant<LevelFiles, std::string> LevelFiles::InFolder(const std::string& folder) {
  auto listed = ListLevelFiles(folder);
  if (auto* problem = std::get_if<std::string>(&listed)) return *problem;
  std::vector<std::string> paths;
  for (const std::string& name : std::get<std::vector<std::string>>(listed)) {
    paths.push_back(folder + "/" + name);
    if (auto problem = CheckInputFile(paths.back())) return paths.back() + ": " + problem->what;
  }
  if (paths.empty()) return folder + ": no level files (*.dat) found";
  return LevelFiles(std::move(paths));
}

std::optional<MapError> LevelFiles::Load(Game& game, int index) const {
  return Engine::Load(game, paths_.at(index));
}

}  // namespace scamper
