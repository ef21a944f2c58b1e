// Video memory: four text pages of 25 x 80 cells, the way the PC's text mode holds them.
// Every screen primitive writes here; a backend only shows page 0 when the program waits.
#pragma once

#include <array>
#include <cstdint>

namespace qv {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kVideoPages = 4;
inline constexpr int kPageCells = kScreenRows * kScreenColumns;  // 2000

// One cell: a code-page-437 character and its attribute (background*16 + foreground).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

// The text cursor. Its shape is given in scan lines of the 8-line colour cell (0-7) or the
// 14-line monochrome cell (0-13); four or more lines read as a block (insert mode).
struct TextCursor {
  int row = 1;
  int column = 1;
  bool visible = true;
  int first_line = 6;
  int last_line = 7;
};

using VideoPage = std::array<Cell, kPageCells>;

struct VideoMemory {
  std::array<VideoPage, kVideoPages> pages{};
  TextCursor cursor;
};

// Cell (row, column) of a page; rows and columns are 1-based. Callers keep them in range.
inline Cell& video_cell(VideoMemory& video, int page, int row, int column) {
  return video.pages[page][(row - 1) * kScreenColumns + (column - 1)];
}
inline const Cell& video_cell(const VideoMemory& video, int page, int row, int column) {
  return video.pages[page][(row - 1) * kScreenColumns + (column - 1)];
}
inline bool on_screen(int row, int column) {
  return row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns;
}

}  // namespace qv
