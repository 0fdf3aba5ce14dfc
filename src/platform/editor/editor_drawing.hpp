#pragma once
// Paints the editor's window: the map cells the view shows (and only those) with the
// game's own cell drawing, the grid, the marks of findings and of the last test run's
// keys, the panel and the status line, and a dialog over them when one asks something.

#include <cstdint>

namespace scamper {
class Canvas;
struct Sheets;
}  // namespace scamper

namespace scamper::editwin {

class EditorScreen;

void DrawEditor(Canvas& canvas, const EditorScreen& screen, const Sheets& sheets,
                std::int64_t clock);

}  // namespace scamper::editwin
