#pragma once
// A play-test of the level being edited on the page: the editor's own test run
// (editor::PlayTest, the one the desktop editor plays), from the level's start or from a
// cell given a temporary start, at the game's pace with the page's keys, drawn by the
// game, or with the keys of the solver's solution, pass by pass. Escape ends it (a
// solution's run ends by itself too) and hands the run back, whose keys can become the
// solution.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/play_test.hpp"
#include "editor/played_script.hpp"
#include "level/level_checks.hpp"
#include "level/level_document.hpp"
#include "level/level_files.hpp"
#include "platform/key_state.hpp"
#include "platform/tick_timer.hpp"
#include "platform/web/page_run.hpp"
#include "platform/web/web_keyboard.hpp"
#include "render/sheet.hpp"
#include "render/software_canvas.hpp"

namespace scamper {

// The level of `document`, with its only start at `start` when one is given (the
// level's own start tiles are taken away for the test).
levels::Level PlayTestLevel(const levels::LevelDocument& document,
                            std::optional<levels::CellPosition> start);

// The first error that keeps `loaded` from being played, as `mapc check` words it.
std::optional<std::string> FirstErrorOf(const levels::LoadedLevel& loaded);

class TestRunOnPage {
 public:
  using Ended = std::function<void(editor::PlayTest run)>;

  // `script`: the keys of each pass from the first, or none for the page's keys.
  TestRunOnPage(editor::PlayTest run, Sheets sheets, Ended ended, std::vector<Keys> script = {});
  TestRunOnPage(const TestRunOnPage&) = delete;
  TestRunOnPage& operator=(const TestRunOnPage&) = delete;

  // Runs the first pass at once, then one pass at each tick until Escape, which hands
  // the run to `ended`. The run owns itself from here.
  static void Start(std::unique_ptr<TestRunOnPage> run);

 private:
  static int OnAnimationFrame(double time, void* self);
  // One pass, shown on the page; false once Escape has ended the run.
  bool Pass();
  void End();
  void Publish() const;

  editor::PlayTest run_;
  Sheets sheets_;
  Ended ended_;
  TickTimer timer_;
  SoftwareCanvas canvas_;
  KeyState keys_;
  WebKeyboard keyboard_{keys_};
  PageRun record_;  // for "Download the test run"
  long long passesWithPresses_ = 0;
  editor::PlayedScript script_;
};

// Starts a test run of `document` from its start or `start` on the page, named `name` in
// messages, with the page's keys or those of `script`; `ended` gets the run back. Returns
// why it cannot start instead: the level's first error.
std::optional<std::string> StartPlayTest(const levels::LevelDocument& document,
                                         const std::string& name,
                                         std::optional<levels::CellPosition> start,
                                         const Sheets& sheets, TestRunOnPage::Ended ended,
                                         std::vector<Keys> script = {});

}  // namespace scamper
