// Screen primitives: everything that draws writes straight into video memory through these.
// Rows 1-25 and columns 1-80 are 1-based; an attribute is background*16 + foreground, and
// where allowed the attribute 255 means "keep": only the characters are written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"

namespace qv {

inline constexpr std::uint8_t kKeepAttr = 255;

// Frame styles of draw_box and draw_frame; any other value draws every part with that character.
enum FrameStyle : int { kSingleFrame = 1, kDoubleFrame = 2, kDoubleHorizontalFrame = 3,
                        kDoubleVerticalFrame = 4 };

// Writes text from (row, column) on page 0; a text longer than the rest of the row continues
// on the next row.
void put_text(Console& console, const std::string& text, int row, int column, std::uint8_t attr);
// As put_text at the cursor; the cursor does not move.
void put_text_at_cursor(Console& console, const std::string& text, std::uint8_t attr);
void paint_attributes(Console& console, int top, int left, int bottom, int right,
                      std::uint8_t attr);
void fill_rectangle(Console& console, int top, int left, int bottom, int right,
                    std::uint8_t attr, std::uint8_t ch);
// Frame in the style and frame attribute; a fill attribute other than 0 clears the interior
// with blanks in it. Corners given in the wrong order are swapped.
void draw_box(Console& console, std::uint8_t fill_attr, int style, std::uint8_t frame_attr,
              int page, int top, int left, int bottom, int right);
void draw_frame(Console& console, int top, int left, int bottom, int right, int style,
                std::uint8_t attr);
// Sets count attribute bytes from (row, column) on, running on through the rows of the page.
// A page outside 0-3 does nothing.
void paint_run(Console& console, int page, int row, int column, std::uint8_t attr, int count);

using ScreenBuffer = std::vector<Cell>;
// A full-screen buffer holds 2000 cells.
void save_screen(const Console& console, int top, int left, int bottom, int right,
                 ScreenBuffer& buffer);
void restore_screen(Console& console, int top, int left, int bottom, int right,
                    const ScreenBuffer& buffer);

// Display adapter class: 7 (colour) or 1 (monochrome).
int adapter_class_of_display(const Console& console);

// Cursor.
void set_cursor(Console& console, int row, int column);
void hide_cursor(Console& console);
void show_cursor(Console& console);
void set_cursor_shape(Console& console, int first_line, int last_line);

// Characters and attributes read back (used by the line editor and by tests).
std::string text_at(const Console& console, int row, int column, int length);
std::uint8_t attr_at(const Console& console, int row, int column);
std::uint8_t char_at(const Console& console, int row, int column);

}  // namespace qv
