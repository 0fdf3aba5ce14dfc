/*
 * Folds equal passes by holding the current run back as letters and a count until it closes. Pass
 * and End both flush through TakePending, so the final run comes out only with End.
 */
#include "app/key_script_writer.hpp"

namespace scamper {

std::string KeyLetters(const Keys& keys) {
  std::string letters;
  if (keys.up) letters += 'U';
  if (keys.down) letters += 'D';
  if (keys.left) letters += 'L';
  if (keys.right) letters += 'R';
  return letters.empty() ? "." : letters;
}

std::string KeyScriptWriter::TakePending() {
  if (!pending_) return {};
  std::string line = *pending_;
  if (count_ > 1) line += " *" + std::to_string(count_);
  pending_.reset();
  count_ = 0;
  return line + "\n";
}

std::string KeyScriptWriter::Pass(const Keys& keys) {
  std::string letters = KeyLetters(keys);
  // A full count also closes the run: 51 passes of U give "U *50", then "U".
  if (pending_ && *pending_ == letters && count_ < kLongestFold) {
    ++count_;
    return {};
  }
  std::string written = TakePending();
  pending_ = std::move(letters);
  count_ = 1;
  return written;
}

std::string KeyScriptWriter::End(bool escape) {
  std::string written = TakePending();
  if (escape) written += "E\n";
  return written;
}

}  // namespace scamper
