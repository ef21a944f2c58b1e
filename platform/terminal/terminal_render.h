// Brings page 0 of the video memory to an ANSI terminal, sending only what changed since the
// last frame. Pure: a frame and what the terminal shows go in, the bytes to send come out.
#pragma once

#include <string>

#include "platform/video.h"

namespace qv {

struct TerminalSize {
  int rows = kScreenRows;
  int columns = kScreenColumns;
};

// What the terminal shows, as far as the renderer knows. A fresh state makes the next frame
// clear the screen and draw every cell (after start, a resize, a return from a stop).
struct RenderState {
  bool screen_known = false;       // cells below are what the terminal shows
  bool asking_to_enlarge = false;  // the request to enlarge the terminal is shown instead
  VideoPage cells{};
  int attr = -1;          // attribute the terminal's colours are set to; -1 unknown
  int row = 0;            // where the terminal's cursor is (1-based); 0 unknown
  int column = 0;
  int cursor_shown = -1;  // 1 shown, 0 hidden, -1 unknown
  int cursor_shape = -1;  // 0 underline, 1 block, -1 unknown
};

struct RenderOptions {
  TerminalSize size;
  bool monochrome = false;     // no colours: bold, underline and reverse as a monochrome card
  bool linux_console = false;  // cursor shape by ESC [?Nc instead of DECSCUSR
};

// Bytes that turn what the terminal shows into the given page and cursor.
std::string render_frame(RenderState& state, const VideoPage& page, const TextCursor& cursor,
                         const RenderOptions& options);

}  // namespace qv
