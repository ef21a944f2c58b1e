/*
 * Checks the screen primitives on a headless screen by drawing and then reading cells back. It
 * covers the frame styles and fills of draw_box, and wrapping and kept attributes in put_text and
 * fill_rectangle. It also covers attribute runs across video pages with paint_run, and a
 * save_screen/restore_screen round trip. Rows and columns are 1-based up to 25 by 80, as the reads
 * at row 25 and at column 80 show.
 */
#include "common/screen/primitives.h"

#include <gtest/gtest.h>

#include "tests/support/char_codes.h"
#include "tests/support/headless_screen.h"

namespace qv {
namespace {

using testing::chars;
using testing::HeadlessScreen;

TEST(DrawBox, FrameStyles) {
  struct Case { int style; std::string top, middle, bottom; };
  const Case cases[] = {
      {1, chars({218, 196, 191}), chars({179, ' ', 179}), chars({192, 196, 217})},
      {2, chars({201, 205, 187}), chars({186, ' ', 186}), chars({200, 205, 188})},
      {3, chars({213, 205, 184}), chars({179, ' ', 179}), chars({212, 205, 190})},
      {4, chars({214, 196, 183}), chars({186, ' ', 186}), chars({211, 196, 189})},
      {219, chars({219, 219, 219}), chars({219, ' ', 219}), chars({219, 219, 219})},
  };
  for (const Case& c : cases) {
    HeadlessScreen s;
    // After the console come the interior attribute, the frame style, the frame attribute, 0, then
    // top row, left column, bottom row and right column. So row 4, column 6 is inside and takes
    // 0x1F, while the corner at (3, 5) takes 0x1E.
    draw_box(s.console, 0x1F, c.style, 0x1E, 0, 3, 5, 5, 7);
    EXPECT_EQ(s.text(3, 5, 3), c.top) << c.style;
    EXPECT_EQ(s.text(4, 5, 3), c.middle) << c.style;
    EXPECT_EQ(s.text(5, 5, 3), c.bottom) << c.style;
    EXPECT_EQ(s.attr(3, 5), 0x1E);
    EXPECT_EQ(s.attr(4, 6), 0x1F);
  }
}

TEST(DrawBox, CornersInTheWrongOrderOneRowAndUnfilled) {
  HeadlessScreen s;
  // Corners given bottom-right first still draw the same box from row 3 to row 5.
  draw_box(s.console, 0x07, 1, 0x07, 0, 5, 7, 3, 5);  // bottom-right given first
  EXPECT_EQ(s.text(3, 5, 3), chars({218, 196, 191}));
  EXPECT_EQ(s.text(5, 5, 3), chars({192, 196, 217}));

  // A one-row box of style 219 fills columns 5 to 7 and leaves columns 4 and 8 blank.
  draw_box(s.console, 0x07, 219, 0x0C, 0, 10, 5, 10, 7);  // a colour swatch
  EXPECT_EQ(s.text(10, 4, 5), chars({' ', 219, 219, 219, ' '}));
  // A one-row box of style 1 draws only its top edge: corners at columns 5 and 9 with three bars
  // between them.
  draw_box(s.console, 0x07, 1, 0x07, 0, 12, 5, 12, 9);
  EXPECT_EQ(s.text(12, 5, 5), chars({218, 196, 196, 196, 191}));

  put_text(s.console, "KEEP", 16, 6, 0x07);
  // An interior attribute of 0 leaves the inside cells as they were, so "KEEP" survives between
  // the sides of the style-2 frame.
  draw_box(s.console, 0, 2, 0x07, 0, 15, 5, 17, 10);  // fill 0 leaves the interior
  EXPECT_EQ(s.text(16, 5, 6), chars({186, 'K', 'E', 'E', 'P', 186}));
}

TEST(PutText, WrapsToTheNextRowAndKeepsAttributesWith255) {
  HeadlessScreen s;
  // From column 78 only three letters fit in row 1, so "DE" continues at row 2, column 1.
  put_text(s.console, "ABCDE", 1, 78, 0x1F);
  EXPECT_EQ(s.text(1, 78, 3), "ABC");
  EXPECT_EQ(s.text(2, 1, 2), "DE");
  EXPECT_EQ(s.attr(2, 2), 0x1F);
  put_text(s.console, "xy", 2, 1, kKeepAttr);
  EXPECT_EQ(s.text(2, 1, 2), "xy");
  EXPECT_EQ(s.attr(2, 1), 0x1F);
  put_text(s.console, "tail", 25, 79, 0x07);  // nothing is written past the last cell
  EXPECT_EQ(s.text(25, 79, 2), "ta");

  // The arguments are top row, left column, bottom row, right column, attribute and character.
  // kKeepAttr keeps the 0x1F that put_text left there.
  fill_rectangle(s.console, 1, 78, 2, 80, kKeepAttr, '#');
  EXPECT_EQ(s.text(1, 78, 3), "###");
  EXPECT_EQ(s.attr(1, 78), 0x1F);
}

TEST(PaintRun, OnEveryPageAndNothingOutsideThem) {
  HeadlessScreen s;
  for (int page = 0; page < 4; ++page) {
    // A run of 3 from row 1, column 79 covers (1,79), (1,80) and (2,1), so (2,2) keeps attribute
    // 7.
    paint_run(s.console, page, 1, 79, 0x4E, 3);
    EXPECT_EQ(video_cell(s.console.video, page, 1, 80).attr, 0x4E);
    EXPECT_EQ(video_cell(s.console.video, page, 2, 1).attr, 0x4E);
    EXPECT_EQ(video_cell(s.console.video, page, 2, 2).attr, 7);
  }
  VideoMemory before = s.console.video;
  // Pages 4 and -1 lie outside 0 to 3, and the comparison with the copy shows that neither call
  // changed any page.
  paint_run(s.console, 4, 1, 1, 0x4E, 10);
  paint_run(s.console, -1, 1, 1, 0x4E, 10);
  EXPECT_EQ(before.pages, s.console.video.pages);
}

TEST(SaveScreen, RestoresTheRectangle) {
  HeadlessScreen s;
  put_text(s.console, "hello", 10, 10, 0x1E);
  ScreenBuffer saved;
  save_screen(s.console, 10, 10, 11, 14, saved);
  // Rows 10–11 by columns 10–14 is 2 × 5 = 10 entries, one per cell. Each entry holds enough to
  // bring back both the text and the attribute.
  EXPECT_EQ(saved.size(), 10u);
  fill_rectangle(s.console, 1, 1, 25, 80, 0x07, ' ');
  restore_screen(s.console, 10, 10, 11, 14, saved);
  EXPECT_EQ(s.text(10, 10, 5), "hello");
  EXPECT_EQ(s.attr(10, 10), 0x1E);
}

}  // namespace
}  // namespace qv
