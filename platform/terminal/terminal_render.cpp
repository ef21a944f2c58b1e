#include "platform/terminal/terminal_render.h"

#include <string_view>

#include "platform/cp437.h"

namespace qv {

namespace {

// Shown instead of the screen while the terminal is too small for it.
constexpr std::string_view kEnlargeRequest = "Please enlarge the terminal to 80 x 25";

// The PC numbers its colours blue-green-red, ANSI red-green-blue.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Cursor shapes: DECSCUSR blinking underline / block; the Linux console's own.
constexpr std::string_view kCursorShape[2] = {"\x1b[3 q", "\x1b[1 q"};
constexpr std::string_view kLinuxCursorShape[2] = {"\x1b[?2c", "\x1b[?8c"};

constexpr std::string_view kResetAndClear = "\x1b[0m\x1b[2J";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kHideCursor = "\x1b[?25l";

// A cursor of four or more scan lines is a block (insert mode), fewer an underline.
constexpr int kBlockScanLines = 4;

void move_to(std::string& out, int row, int column) {
  out += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

// Colours: foreground and background (bit 7 is a bright background, not blinking).
void colour_sgr(std::string& out, int attr) {
  int fg = attr & 0x0F, bg = (attr >> 4) & 0x0F;
  int fg_code = (fg < 8 ? 30 : 90) + kAnsiColour[fg & 7];
  int bg_code = (bg < 8 ? 40 : 100) + kAnsiColour[bg & 7];
  out += "\x1b[" + std::to_string(fg_code) + ';' + std::to_string(bg_code) + 'm';
}

// A monochrome card draws black-on-black as nothing, black on white as reverse, foreground 1
// underlined and a bright foreground in high intensity.
bool mono_invisible(int attr) { return (attr & 0x77) == 0; }

void mono_sgr(std::string& out, int attr) {
  out += "\x1b[0";
  if (mono_invisible(attr)) {
    out += 'm';
    return;
  }
  if (attr & 0x08) out += ";1";
  if ((attr & 0x07) == 1) out += ";4";
  if ((attr & 0x70) == 0x70 && (attr & 0x07) == 0) out += ";7";
  out += 'm';
}

std::string render_request(RenderState& state, const RenderOptions& options) {
  if (state.asking_to_enlarge) return {};
  state = RenderState{};
  state.asking_to_enlarge = true;
  state.cursor_shown = 0;
  std::string out(kResetAndClear);
  move_to(out, 1, 1);
  out += kEnlargeRequest.substr(0, static_cast<std::size_t>(options.size.columns));
  out += kHideCursor;
  return out;
}

}  // namespace

std::string render_frame(RenderState& state, const VideoPage& page, const TextCursor& cursor,
                         const RenderOptions& options) {
  if (options.size.rows < kScreenRows || options.size.columns < kScreenColumns) {
    return render_request(state, options);
  }
  std::string out;
  if (!state.screen_known) {
    state = RenderState{.cursor_shown = state.cursor_shown, .cursor_shape = state.cursor_shape};
    out += kResetAndClear;
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      int index = (row - 1) * kScreenColumns + (column - 1);
      const Cell& cell = page[index];
      if (state.screen_known && state.cells[index] == cell) continue;
      state.cells[index] = cell;
      if (state.row != row || state.column != column) move_to(out, row, column);
      if (state.attr != cell.attr) {
        if (options.monochrome) {
          mono_sgr(out, cell.attr);
        } else {
          colour_sgr(out, cell.attr);
        }
        state.attr = cell.attr;
      }
      bool blank = options.monochrome && mono_invisible(cell.attr);
      out += blank ? std::string_view(" ") : cp437_utf8(cell.ch);
      state.row = row;
      // With auto-wrap off the cursor stays on the last column; do not count on either.
      state.column = column < kScreenColumns ? column + 1 : 0;
    }
  }
  state.screen_known = true;

  bool shown = cursor.visible && on_screen(cursor.row, cursor.column);
  if (shown) {
    int shape = cursor.last_line - cursor.first_line + 1 >= kBlockScanLines ? 1 : 0;
    if (state.cursor_shape != shape) {
      out += (options.linux_console ? kLinuxCursorShape : kCursorShape)[shape];
      state.cursor_shape = shape;
    }
    if (state.row != cursor.row || state.column != cursor.column) {
      move_to(out, cursor.row, cursor.column);
      state.row = cursor.row;
      state.column = cursor.column;
    }
  }
  if (state.cursor_shown != (shown ? 1 : 0)) {
    out += shown ? kShowCursor : kHideCursor;
    state.cursor_shown = shown ? 1 : 0;
  }
  return out;
}

}  // namespace qv
