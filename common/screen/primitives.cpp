/*
 * Draws on a console by writing straight into its video pages of cells, using 1-based row and
 * column positions. Rectangle functions swap reversed corners and, except for draw_box, clip to
 * the screen first. Frames use a style's six character codes, and cells are written one by one
 * through put_cell, which drops anything off the screen or on a bad page. save_screen and
 * restore_screen copy a rectangle row by row to and from a flat buffer, so both must be given the
 * same rectangle. The cursor functions only record position, shape and visibility.
 */
#include "common/screen/primitives.h"

#include <algorithm>
#include <utility>

namespace qv {

namespace {

struct FrameChars {
  std::uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

FrameChars frame_chars(int style) {
  switch (style) {
    // The four styles map to fixed character codes for corners and sides; any other value is used
    // as the character for all six parts.
    case kSingleFrame: return {218, 191, 192, 217, 196, 179};
    case kDoubleFrame: return {201, 187, 200, 188, 205, 186};
    case kDoubleHorizontalFrame: return {213, 184, 212, 190, 205, 179};
    case kDoubleVerticalFrame: return {214, 183, 211, 189, 196, 186};
    default: {
      auto c = static_cast<std::uint8_t>(style);
      return {c, c, c, c, c, c};
    }
  }
}

void put_cell(Console& console, int page, int row, int column, std::uint8_t ch,
              std::uint8_t attr) {
  if (!on_screen(row, column) || page < 0 || page >= kVideoPages) return;
  Cell& cell = video_cell(console.video, page, row, column);
  cell.ch = ch;
  // kKeepAttr writes only the character, which is how text goes over existing colours.
  if (attr != kKeepAttr) cell.attr = attr;
}

void clamp_rectangle(int& top, int& left, int& bottom, int& right) {
  // Corners are put in order before clipping, so a rectangle lying wholly off the screen ends with
  // top past bottom and its loops draw nothing.
  if (top > bottom) std::swap(top, bottom);
  if (left > right) std::swap(left, right);
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, kScreenRows);
  right = std::min(right, kScreenColumns);
}

void draw_frame_on(Console& console, int page, int top, int left, int bottom, int right,
                   int style, std::uint8_t attr) {
  if (top > bottom) std::swap(top, bottom);
  if (left > right) std::swap(left, right);
  FrameChars f = frame_chars(style);
  // A one-row box is drawn as its top line with the top corners only.
  if (top == bottom) {  // a one-row box is a single line
    put_cell(console, page, top, left, f.top_left, attr);
    for (int c = left + 1; c < right; ++c) put_cell(console, page, top, c, f.horizontal, attr);
    if (right > left) put_cell(console, page, top, right, f.top_right, attr);
    return;
  }
  for (int c = left + 1; c < right; ++c) {
    put_cell(console, page, top, c, f.horizontal, attr);
    put_cell(console, page, bottom, c, f.horizontal, attr);
  }
  for (int r = top + 1; r < bottom; ++r) {
    put_cell(console, page, r, left, f.vertical, attr);
    put_cell(console, page, r, right, f.vertical, attr);
  }
  // Corners come last. When left equals right, top_right overwrites top_left in the same cell.
  put_cell(console, page, top, left, f.top_left, attr);
  put_cell(console, page, top, right, f.top_right, attr);
  put_cell(console, page, bottom, left, f.bottom_left, attr);
  put_cell(console, page, bottom, right, f.bottom_right, attr);
}

}  // namespace

void put_text(Console& console, const std::string& text, int row, int column,
              std::uint8_t attr) {
  // The text runs on through the page as one linear offset, so it wraps into the next row and
  // stops at the end of page 0.
  if (row < 1 || column < 1 || column > kScreenColumns) return;
  int offset = (row - 1) * kScreenColumns + (column - 1);
  for (char c : text) {
    if (offset >= kPageCells) break;
    Cell& cell = console.video.pages[0][offset++];
    cell.ch = static_cast<std::uint8_t>(c);
    if (attr != kKeepAttr) cell.attr = attr;
  }
}

void put_text_at_cursor(Console& console, const std::string& text, std::uint8_t attr) {
  put_text(console, text, console.video.cursor.row, console.video.cursor.column, attr);
}

void paint_attributes(Console& console, int top, int left, int bottom, int right,
                      std::uint8_t attr) {
  clamp_rectangle(top, left, bottom, right);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) video_cell(console.video, 0, r, c).attr = attr;
}

void fill_rectangle(Console& console, int top, int left, int bottom, int right,
                    std::uint8_t attr, std::uint8_t ch) {
  clamp_rectangle(top, left, bottom, right);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) put_cell(console, 0, r, c, ch, attr);
}

void draw_box(Console& console, std::uint8_t fill_attr, int style, std::uint8_t frame_attr,
              int page, int top, int left, int bottom, int right) {
  if (page < 0 || page >= kVideoPages) return;
  if (top > bottom) std::swap(top, bottom);
  if (left > right) std::swap(left, right);
  // A fill attribute of 0 leaves the interior as it was. Only the cells strictly between the frame
  // lines are cleared.
  if (fill_attr != 0) {
    for (int r = top + 1; r < bottom; ++r)
      for (int c = left + 1; c < right; ++c) put_cell(console, page, r, c, ' ', fill_attr);
  }
  draw_frame_on(console, page, top, left, bottom, right, style, frame_attr);
}

void draw_frame(Console& console, int top, int left, int bottom, int right, int style,
                std::uint8_t attr) {
  draw_frame_on(console, 0, top, left, bottom, right, style, attr);
}

void paint_run(Console& console, int page, int row, int column, std::uint8_t attr, int count) {
  if (page < 0 || page >= kVideoPages || !on_screen(row, column)) return;
  int offset = (row - 1) * kScreenColumns + (column - 1);
  // A count of 0 or less paints nothing; a run reaching the page end stops there.
  for (int i = 0; i < count && offset < kPageCells; ++i)
    console.video.pages[page][offset++].attr = attr;
}

void save_screen(const Console& console, int top, int left, int bottom, int right,
                 ScreenBuffer& buffer) {
  clamp_rectangle(top, left, bottom, right);
  // The buffer is cleared first, then holds the cells row by row: a full screen gives 25 * 80 =
  // 2000 cells.
  buffer.clear();
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) buffer.push_back(video_cell(console.video, 0, r, c));
}

void restore_screen(Console& console, int top, int left, int bottom, int right,
                    const ScreenBuffer& buffer) {
  clamp_rectangle(top, left, bottom, right);
  std::size_t i = 0;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right && i < buffer.size(); ++c)
      video_cell(console.video, 0, r, c) = buffer[i++];
}

int adapter_class_of_display(const Console& console) {
  // Backends reporting 8 or more colours count as colour (7), all others as monochrome (1).
  return console.backend->colour_count() >= 8 ? 7 : 1;
}

void set_cursor(Console& console, int row, int column) {
  console.video.cursor.row = row;
  console.video.cursor.column = column;
}
void hide_cursor(Console& console) { console.video.cursor.visible = false; }
void show_cursor(Console& console) { console.video.cursor.visible = true; }
void set_cursor_shape(Console& console, int first_line, int last_line) {
  console.video.cursor.first_line = first_line;
  console.video.cursor.last_line = last_line;
}

std::string text_at(const Console& console, int row, int column, int length) {
  std::string text;
  int offset = (row - 1) * kScreenColumns + (column - 1);
  // Reading runs across row ends and stops at either edge of the page, so the text can be shorter
  // than length.
  for (int i = 0; i < length && offset >= 0 && offset < kPageCells; ++i)
    text += static_cast<char>(console.video.pages[0][offset++].ch);
  return text;
}

std::uint8_t attr_at(const Console& console, int row, int column) {
  return video_cell(console.video, 0, row, column).attr;
}
std::uint8_t char_at(const Console& console, int row, int column) {
  return video_cell(console.video, 0, row, column).ch;
}

}  // namespace qv
