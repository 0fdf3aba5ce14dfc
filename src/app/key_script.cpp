/*
 * Turns key script text into a list of passes, then flattens that list into numbered key presses.
 * ParseKeyScript peels off one line at a time and hands its helpers views into that line, so a
 * mistake's column is found by pointer subtraction. A helper signals a mistake with a non-empty
 * message, and the first one ends the parse.
 */
#include "app/key_script.hpp"

#include <charconv>
#include <string_view>

#include "world/utf8.hpp"

namespace scamper {
namespace {

// Stripping '\r' lets CRLF lines parse. A blank input yields a view with null data, which must not
// reach ErrorAt; callers substitute a non-empty part of the line.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// A problem at the first byte of `at`, which lies inside `line`.
Diagnostic ErrorAt(const std::string& name, int number, std::string_view line, std::string_view at,
                   std::string message) {
  return Diagnostic{{name, number, static_cast<int>(at.data() - line.data()) + 1},
                    std::move(message)};
}

// Reads the key letters of a pass, or "." for no key. Returns the offending
// part of the line and the error text, or an empty text.
std::pair<std::string_view, std::string> ParseKeys(std::string_view keys, ScriptPass& pass) {
  if (keys == ".") return {};
  if (keys.empty()) return {keys, "a pass needs keys (U, D, L, R, E) or '.'"};
  // Repeated letters are harmless ("UU" equals "U"), but '.' counts only when alone: "U." is
  // refused at the dot.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    switch (keys[i]) {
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
        return {keys.substr(i), "unexpected '" + ShownText(keys.substr(i, 1)) +
                                    "' (keys are U, D, L, R, E or '.')"};
    }
  }
  return {};
}

std::string ParseRepeat(std::string_view count, ScriptPass& pass) {
  long long n = 0;
  const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
  // Comparing `end` refuses trailing text such as "3x"; `ec` catches a number too large for long
  // long.
  if (count.empty() || ec != std::errc() || end != count.data() + count.size() || n < 1) {
    return "'*' must be followed by a whole number of passes, 1 or more, not '" + ShownText(count) +
           "'";
  }
  pass.repeat = n;
  return {};
}

}  // namespace

std::variant<KeyScript, Diagnostic> ParseKeyScript(std::string_view text, const std::string& name) {
  KeyScript script;
  for (int number = 1; !text.empty(); ++number) {
    const std::size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    // Without the npos case, end + 1 would wrap to 0 on an unterminated last line and the loop
    // would never finish.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const std::string_view line = Trim(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;
    ScriptPass pass;
    pass.line = number;
    const auto star = line.find('*');
    const std::string_view keys = Trim(line.substr(0, star));
    if (auto [at, error] = ParseKeys(keys, pass); !error.empty()) {
      // For "  *3" the keys are empty, so the error points at the star, column 3.
      return ErrorAt(name, number, raw, at.empty() ? line : at, error);
    }
    if (star != std::string_view::npos) {
      const std::string_view count = Trim(line.substr(star + 1));
      if (std::string error = ParseRepeat(count, pass); !error.empty()) {
        return ErrorAt(name, number, raw, count.empty() ? line.substr(star) : count, error);
      }
    }
    script.push_back(pass);
  }
  return script;
}

KeyTimeline TimelineOf(const KeyScript& script) {
  KeyTimeline timeline;
  for (const ScriptPass& step : script) {
    // The Escape pass is not counted, and its arrows and repeat are dropped.
    if (step.escape) {
      timeline.endsWithEscape = true;
      break;
    }
    const Keys& k = step.keys;
    const bool anyKey = AnyArrow(k);
    // ".*3" followed by "R*2" gives 5 passes, with presses at 4 and 5.
    for (long long i = 0; i < step.repeat; ++i) {
      ++timeline.passes;
      if (anyKey) timeline.presses.push_back(KeyPress{timeline.passes, k, step.line});
    }
  }
  return timeline;
}

}  // namespace scamper
