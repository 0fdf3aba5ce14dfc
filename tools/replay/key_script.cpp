/*
 * Turns key script text into a list of steps, and that list into numbered passes with the keys
 * pressed in them. ParseKeyScript cuts each line into keys and an optional repeat count and stops
 * at the first bad line, so a caller gets a whole script or one error. TimelineOf then unrolls the
 * repeats.
 */
#include "key_script.hpp"

#include <charconv>
#include <sstream>
#include <string_view>

namespace scamper {
namespace {

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Reads the key letters of a pass, or "." for no key. Returns an error text.
std::string ParseKeys(std::string_view keys, ScriptPass& pass) {
  if (keys == ".") return {};
  if (keys.empty()) return "a pass needs keys (U, D, L, R, E) or '.'";
  // Letters only set flags, so "LRL" gives the same pass as "LR". A '.' next to a letter is an
  // error.
  for (char c : keys) {
    switch (c) {
      case 'U':
        pass.keys.up = true;
        break;
      case 'D':
        pass.keys.down = true;
        break;
      case 'L':
        pass.keys.left = true;
        break;
      case 'R':
        pass.keys.right = true;
        break;
      case 'E':
        pass.escape = true;
        break;
      default:
        return std::string("unexpected '") + c + "' (keys are U, D, L, R, E or '.')";
    }
  }
  return {};
}

std::string ParseRepeat(std::string_view count, ScriptPass& pass) {
  long long n = 0;
  // from_chars stops at the first character that does not fit, so the end check rejects "3x" and
  // "2*3"; ec reports a count too large for long long.
  const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
  if (count.empty() || ec != std::errc() || end != count.data() + count.size() || n < 1) {
    return "'*' must be followed by a whole number of passes, 1 or more";
  }
  pass.repeat = n;
  return {};
}

}  // namespace

std::variant<KeyScript, ScriptError> ParseKeyScript(const std::string& text) {
  KeyScript script;
  std::istringstream lines(text);
  std::string raw;
  // Counts skipped lines too, so an error names the line as numbered in the text.
  for (int number = 1; std::getline(lines, raw); ++number) {
    std::string_view line(raw);
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    ScriptPass pass;
    pass.line = number;
    const auto star = line.find('*');
    std::string error = ParseKeys(Trim(line.substr(0, star)), pass);
    if (error.empty() && star != std::string_view::npos) {
      error = ParseRepeat(Trim(line.substr(star + 1)), pass);
    }
    if (!error.empty()) return ScriptError{number, error};
    script.push_back(pass);
  }
  return script;
}

// An escape step ends the timeline without counting as a pass, and its own keys and repeat are
// dropped. Counting from 0, ".*2", "R*3", "E" gives 5 passes with presses at 3, 4 and 5.
KeyTimeline TimelineOf(const KeyScript& script) {
  KeyTimeline timeline;
  for (const ScriptPass& step : script) {
    if (step.escape) {
      timeline.endsWithEscape = true;
      break;
    }
    const Keys& k = step.keys;
    const bool anyKey = k.up || k.down || k.left || k.right;
    for (long long i = 0; i < step.repeat; ++i) {
      ++timeline.passes;
      if (anyKey) timeline.presses.push_back(KeyPress{timeline.passes, k, step.line});
    }
  }
  return timeline;
}

}  // namespace scamper
