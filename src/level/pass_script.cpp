/*
 * Converts between one key choice per pass and key scripts, where equal neighbouring passes fold
 * into one line.
 */
#include "level/pass_script.hpp"

#include <variant>

#include "app/key_script_writer.hpp"

namespace scamper::solver {

std::string ScriptOf(const Passes& passes, const std::vector<std::string>& comments) {
  std::string text;
  for (const std::string& comment : comments) text += "# " + comment + "\n";
  for (std::size_t i = 0; i < passes.size();) {
    std::size_t run = 1;
    while (i + run < passes.size() && passes[i + run] == passes[i]) ++run;
    text += KeyLetters(KeysOf(passes[i]));
    if (run > 1) text += "*" + std::to_string(run);
    text += "\n";
    i += run;
  }
  return text;
}

Passes PassesOf(const KeyTimeline& timeline) {
  Passes passes(static_cast<std::size_t>(timeline.passes), kNoKey);
  // Passes count from 1: a press at pass 3 fills index 2, and passes without a press keep kNoKey.
  for (const KeyPress& press : timeline.presses)
    passes[static_cast<std::size_t>(press.pass - 1)] = ChoiceOf(press.keys);
  return passes;
}

KeyTimeline TimelineOfPasses(const Passes& passes) {
  // std::get throws if the text does not parse, so ScriptOf must write what ParseKeyScript
  // accepts.
  return TimelineOf(std::get<KeyScript>(ParseKeyScript(ScriptOf(passes))));
}

}  // namespace scamper::solver
