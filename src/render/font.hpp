#pragma once
// The built-in fixed-pitch font: one 8x16 cell per character code 32..127,
// drawn for this game. Inked pixels take the drawing colour; the rest is clear.

#include <string_view>

#include "render/image.hpp"
#include "render/sheet.hpp"
#include "world/state_messages.hpp"

namespace scamper {

class Canvas;

inline constexpr int kGlyphWidth = kTextCellWidth;    // px, also the advance
inline constexpr int kGlyphHeight = kTextCellHeight;  // px
inline constexpr int kFirstGlyphCode = 32;
inline constexpr int kLastGlyphCode = 127;  // a small box
inline constexpr int kGlyphCount = kLastGlyphCode - kFirstGlyphCode + 1;

// Whether the font draws this character code; other codes are skipped without advancing.
constexpr bool HasGlyph(int code) { return code >= kFirstGlyphCode && code <= kLastGlyphCode; }

// Whether pixel (col, row) of the glyph of `code` is inked; false outside the cell.
bool IsGlyphInked(int code, int col, int row);

// Every glyph in one image, 16 cells across, glyph of code c in cell c - 32:
// inked pixels opaque white, the rest fully transparent. Canvases draw text
// as cells of this sheet, so the colour multiplies the ink like any sprite.
Image MakeFontImage();
Sheet MakeFontSheet();

// Draws `text` as cells of the font sheet, one glyph width apart; characters
// the font does not have are skipped without advancing.
void DrawTextInCells(Canvas& canvas, const Sheet& font, std::string_view text, float x, float y);

}  // namespace scamper
