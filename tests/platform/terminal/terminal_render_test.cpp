/*
 * Checks render_frame, which turns a page of character cells, a text cursor and options into the
 * terminal bytes that bring the screen up to date. Frame holds one page, cursor, RenderState and
 * set of options, and passes the same state to every render() call. The first call clears the
 * screen and draws everything; later calls send only the cells, colours and cursor changes made
 * since the previous call, and an empty string when nothing changed. Each test changes the page or
 * cursor between calls and compares the exact escape text.
 */
#include "platform/terminal/terminal_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace qv {
namespace {

struct Frame {
  VideoPage page{};
  TextCursor cursor{.row = 1, .column = 1, .visible = false};
  RenderState state;
  RenderOptions options;

  // Rows and columns count from 1, so (3,5) is index 2*kScreenColumns+4 of the page.
  Cell& at(int row, int column) { return page[(row - 1) * kScreenColumns + (column - 1)]; }
  std::string render() { return render_frame(state, page, cursor, options); }
};

TEST(TerminalRender, FirstFrameClearsAndDrawsEverythingThenOnlyChanges) {
  Frame f;
  std::string first = f.render();
  EXPECT_TRUE(first.starts_with("\x1b[0m\x1b[2J\x1b[1;1H\x1b[37;40m")) << first;
  EXPECT_EQ(std::count(first.begin(), first.end(), ' '), kPageCells);
  // The row moves are the only H bytes here, so this count shows each row is drawn as one run
  // after a single move.
  EXPECT_EQ(std::count(first.begin(), first.end(), 'H'), kScreenRows);  // one move a row
  EXPECT_EQ(f.render(), "");                               // nothing changed: nothing sent

  f.at(3, 5) = Cell{'A', 0x1E};
  EXPECT_EQ(f.render(), "\x1b[3;5H\x1b[93;44mA");
  f.at(3, 6) = Cell{'B', 0x1E};
  f.at(3, 7) = Cell{'C', 0x1E};
  f.at(4, 80) = Cell{'D', 0x1E};
  f.at(5, 1) = Cell{'E', 0x07};
  // B and C follow A's position and attribute, so they need no move and no colour. D needs only a
  // move, and E needs a move and new colours for 0x07.
  EXPECT_EQ(f.render(), "BC\x1b[4;80HD\x1b[5;1H\x1b[37;40mE");
  EXPECT_EQ(f.render(), "");
}

TEST(TerminalRender, PcColoursBecomeAnsiColours) {
  // PC colour index -> ANSI colour index: blue and red, cyan and yellow swap places.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 60, 64, 62, 66, 61, 65, 63, 67};
  for (int colour = 0; colour < 16; ++colour) {
    Frame f;
    f.render();
    // Both nibbles hold the same colour, so both SGR numbers come from one table entry.
    f.at(1, 1) = Cell{'x', static_cast<std::uint8_t>(colour << 4 | colour)};
    std::string sgr = "\x1b[" + std::to_string(30 + ansi[colour]) + ';' +
                      std::to_string(40 + ansi[colour]) + 'm';
    EXPECT_EQ(f.render(), "\x1b[1;1H" + sgr + "x") << colour;
  }
}

TEST(TerminalRender, Cp437GlyphsAsUtf8) {
  struct Case {
    std::uint8_t ch;
    const char* utf8;
  };
  const Case cases[] = {{201, "\u2554"}, {205, "\u2550"}, {176, "\u2591"}, {219, "\u2588"},
                        {17, "\u25c4"},  {196, "\u2500"}, {217, "\u2518"}, {127, "\u2302"},
                        {0, " "},        {255, "\u00a0"}, {130, "\u00e9"}, {225, "\u00df"}};
  for (const Case& c : cases) {
    Frame f;
    f.render();
    f.at(1, 2) = Cell{c.ch, 7};
    EXPECT_EQ(f.render(), std::string("\x1b[1;2H") + c.utf8) << int(c.ch);
  }
}

TEST(TerminalRender, MonochromeUsesNoColours) {
  struct Case {
    std::uint8_t attr;
    const char* sgr;
    const char* text;
  };
  const Case cases[] = {{0x07, "\x1b[0m", "m"},    {0x0F, "\x1b[0;1m", "m"},
                        {0x70, "\x1b[0;7m", "m"},  {0x01, "\x1b[0;4m", "m"},
                        {0x00, "\x1b[0m", " "},    {0x87, "\x1b[0m", "m"}};
  for (const Case& c : cases) {
    Frame f;
    f.options.monochrome = true;
    f.render();
    // Forgetting the remembered attribute makes every case send its SGR, 0x07 included.
    f.state.attr = -1;
    f.at(2, 1) = Cell{'m', c.attr};
    EXPECT_EQ(f.render(), std::string("\x1b[2;1H") + c.sgr + c.text) << int(c.attr);
  }
}

TEST(TerminalRender, CursorShownPlacedAndShaped) {
  Frame f;
  f.render();
  f.cursor = TextCursor{.row = 10, .column = 20, .visible = true, .first_line = 6, .last_line = 7};
  EXPECT_EQ(f.render(), "\x1b[3 q\x1b[10;20H\x1b[?25h");
  EXPECT_EQ(f.render(), "");
  f.at(1, 1) = Cell{'z', 7};  // drawing elsewhere brings the cursor back
  EXPECT_EQ(f.render(), "\x1b[1;1Hz\x1b[10;20H");
  f.cursor.first_line = 3;  // insert mode: a block
  // Only the shape changed, so only the shape sequence is sent.
  EXPECT_EQ(f.render(), "\x1b[1 q");
  f.cursor.visible = false;
  EXPECT_EQ(f.render(), "\x1b[?25l");
  f.cursor.visible = true;
  f.cursor.row = 26;  // off the screen: hidden
  // The cursor was hidden on the previous call, so a row beyond the screen sends nothing.
  EXPECT_EQ(f.render(), "");

  Frame linux_console;
  linux_console.options.linux_console = true;
  linux_console.cursor = TextCursor{.row = 1, .column = 1, .visible = true, .first_line = 12,
                                    .last_line = 13};
  // With linux_console set, the shape goes out as a different sequence, chosen from the same
  // first_line.
  EXPECT_TRUE(linux_console.render().ends_with("\x1b[?2c\x1b[1;1H\x1b[?25h"));
  linux_console.cursor.first_line = 6;
  EXPECT_EQ(linux_console.render(), "\x1b[?8c");
}

TEST(TerminalRender, SmallTerminalAsksToBeEnlargedUntilItIs) {
  Frame f;
  f.cursor.visible = true;
  f.options.size = {24, 80};
  // With too few rows the page is replaced by the request, and the cursor is hidden even though it
  // is visible.
  EXPECT_EQ(f.render(), "\x1b[0m\x1b[2J\x1b[1;1HPlease enlarge the terminal to 80 x 25\x1b[?25l");
  f.at(1, 1) = Cell{'Q', 7};
  // While the request is up, page changes send nothing.
  EXPECT_EQ(f.render(), "");
  f.options.size = {25, 20};
  EXPECT_EQ(f.render(), "");  // still asking

  Frame narrow;
  narrow.options.size = {30, 10};
  // A width of ten columns cuts the request to its first ten characters.
  EXPECT_EQ(narrow.render(), "\x1b[0m\x1b[2J\x1b[1;1HPlease enl\x1b[?25l");

  f.options.size = {50, 132};  // larger than needed: the screen at the top left
  // Once the terminal is large enough, the whole page is redrawn on a cleared screen, including
  // the cell changed while the request was up.
  std::string whole = f.render();
  EXPECT_TRUE(whole.starts_with("\x1b[0m\x1b[2J\x1b[1;1H\x1b[37;40mQ")) << whole;
  EXPECT_TRUE(whole.ends_with("\x1b[1;1H\x1b[?25h")) << whole;
}

}  // namespace
}  // namespace qv
