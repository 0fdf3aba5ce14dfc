/*
 * Checks ParseKeyScript, which returns either the whole list of steps or one error with its line
 * number. The tests assert which of the two is held before std::get, since std::get throws on the
 * other one.
 */
#include <gtest/gtest.h>

#include "key_script.hpp"

namespace scamper {
namespace {

TEST(KeyScript, ReadsPassesRepeatsAndComments) {
  const auto parsed = ParseKeyScript(
      "# a comment line\n"
      "\n"
      "R\n"
      "  .*3   # three idle passes\n"
      "LU\n"
      "DRUL * 2\n"
      "E\n");
  ASSERT_TRUE(std::holds_alternative<KeyScript>(parsed));
  const KeyScript& script = std::get<KeyScript>(parsed);
  // Seven lines give five steps: the comment and the empty line add none, and a repeat stays a
  // count within its step.
  ASSERT_EQ(script.size(), 5u);
  EXPECT_TRUE(script[0].keys.right);
  EXPECT_FALSE(script[0].keys.left);
  EXPECT_EQ(script[1].repeat, 3);
  EXPECT_FALSE(script[1].keys.up || script[1].keys.down || script[1].keys.left);
  EXPECT_TRUE(script[2].keys.left && script[2].keys.up);
  EXPECT_TRUE(script[3].keys.up && script[3].keys.down && script[3].keys.left &&
              script[3].keys.right);
  EXPECT_EQ(script[3].repeat, 2);
  EXPECT_TRUE(script[4].escape);
}

TEST(KeyScript, RejectsAnythingElseWithItsLineNumber) {
  struct Bad {
    const char* text;
    int line;
  };
  for (const Bad& bad : {Bad{"R\nX\n", 2}, Bad{".\n\n.*0\n", 3}, Bad{"*4\n", 1}, Bad{"U*\n", 1},
                         Bad{"u\n", 1}, Bad{"R*2x\n", 1}, Bad{".U\n", 1}, Bad{"L*-1\n", 1}}) {
    const auto parsed = ParseKeyScript(bad.text);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << bad.text;
    EXPECT_EQ(std::get<ScriptError>(parsed).line, bad.line) << bad.text;
  }
}

}  // namespace
}  // namespace scamper
