/*
 * Feeds short texts to ParseKeyScript and checks both outcomes of the variant it returns: a
 * KeyScript of passes, or a Diagnostic with a place and a message. The tests go from a good
 * script, through the line number of refused ones, to the full text FormatDiagnostic makes of
 * them.
 */
#include "app/key_script.hpp"

#include <gtest/gtest.h>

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
  // Seven lines give five entries, since the comment line and the blank line add none. A wrong
  // size stops the test here, before script[4] is read.
  ASSERT_EQ(script.size(), 5u);
  EXPECT_TRUE(script[0].keys.right);
  EXPECT_FALSE(script[0].keys.left);
  // ".*3" stays one entry with a repeat of 3; it is not unrolled into three entries.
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
    ASSERT_TRUE(std::holds_alternative<Diagnostic>(parsed)) << bad.text;
    EXPECT_EQ(std::get<Diagnostic>(parsed).place.line, bad.line) << bad.text;
  }
}

// Bytes that do not print are shown escaped, at their line and column, so a
// script saved with CR line ends or holding a NUL says what is wrong with it.
TEST(KeyScript, ShowsBadBytesEscapedWithLineAndColumn) {
  struct Bad {
    // A std::string, because one text holds a NUL, which would end a C string early; that text is
    // built with its length of 4.
    std::string text;
    std::string message;
  };
  // Columns count bytes from 1, leading blanks included: in "  UD\x1bL" the bad byte is the fifth.
  // A bad count is placed where its text starts (1:5 for "U * 3\x0c"), a missing one at the '*'
  // itself (1:2 for "U*").
  for (const Bad& bad : {
           Bad{"R\r.\rU\r", "s.keys:1:2: error: unexpected '\\r' (keys are U, D, L, R, E or '.')"},
           Bad{std::string("R\n\0\n", 4),
               "s.keys:2:1: error: unexpected '\\x00' (keys are U, D, L, R, E or '.')"},
           Bad{"R\n  UD\x1bL\n",
               "s.keys:2:5: error: unexpected '\\x1b' (keys are U, D, L, R, E or '.')"},
           Bad{"R\n\xef\xbb\xbfU\n",
               "s.keys:2:1: error: unexpected '\\xef' (keys are U, D, L, R, E or '.')"},
           Bad{"U * 3\x0c\n",
               "s.keys:1:5: error: '*' must be followed by a whole number of passes, 1 or more, "
               "not "
               "'3\\x0c'"},
           Bad{"U*\n",
               "s.keys:1:2: error: '*' must be followed by a whole number of passes, 1 or more, "
               "not ''"},
       }) {
    const auto parsed = ParseKeyScript(bad.text, "s.keys");
    ASSERT_TRUE(std::holds_alternative<Diagnostic>(parsed)) << bad.message;
    EXPECT_EQ(FormatDiagnostic(std::get<Diagnostic>(parsed)), bad.message);
  }
}

}  // namespace
}  // namespace scamper
