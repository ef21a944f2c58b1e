/*
 * Checks pick_from_list, which shows texts in a page of columns, moves a highlighted item with the
 * arrows and returns on any other key. A PickList carries the layout and attributes in, and
 * carries out the chosen item, the ending key's code and the page's first item. Its count is the
 * number of items going in and the chosen item coming back. Pages scroll by one column. The code
 * kResumePickList on entry continues on the previous page when that page still holds the item.
 */
#include "common/screen/pick_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"

namespace qv {
namespace {

using testing::HeadlessScreen;
using namespace testing::key_codes;

constexpr std::uint8_t kNormal = 0x17;
constexpr std::uint8_t kHighlight = 0x71;
constexpr int kTop = 5;
constexpr int kLeftColumn = 10;
// A column's pitch is the three characters of an item text plus the gap of two, so the second
// column of a page starts at column 15.
constexpr int kPitch = 3 + 2;  // item width and gap

// Items "I01", "I02", ...
std::vector<std::string> items(int count) {
  std::vector<std::string> texts;
  char text[16];  // room for any int, so that no output can be cut
  for (int i = 1; i <= count; ++i) {
    std::snprintf(text, sizeof text, "I%02d", i);
    texts.push_back(text);
  }
  return texts;
}

// Seven rows, three columns, two blanks between columns.
PickList layout(int count, int current, int code = 0) {
  // Seven rows by three columns give 21 slots on each page.
  return PickList{.normal_attr = kNormal, .highlight_attr = kHighlight, .rows = 7,
                  .columns = 3, .gap = 2, .top_row = kTop, .left_column = kLeftColumn,
                  .current = current, .count = count, .code = code};
}

// Screen position of the slot of a page: down the columns.
int slot_row(int slot) { return kTop + slot % 7; }
// Slots fill down each column first: slot 9 is at row 5 + 9 % 7 = 7, column 10 + (9 / 7) * 5 = 15.
int slot_column(int slot) { return kLeftColumn + (slot / 7) * kPitch; }

TEST(PickFromList, MovesThroughTwentyOneItemsOnOnePage) {
  struct Case {
    const char* what;
    int current;
    std::vector<KeyCode> keys;
    int chosen;
  };
  // Right and Left move one column, which is seven items, clamped to 1 and 21; 19 Left gives 12
  // and 20 Right gives 21. A current beyond the count starts on the last item.
  const Case cases[] = {
      {"Down on the last item", 21, {kDown}, 21},
      {"Down", 3, {kDown, kDown}, 5},
      {"Up on the first item", 1, {kUp}, 1},
      {"Up", 9, {kUp}, 8},
      {"Right on 20", 20, {kRight}, 21},
      {"Right on 15 stops at the last", 15, {kRight}, 21},
      {"Right", 2, {kRight, kRight}, 16},
      {"Left on 5", 5, {kLeft}, 1},
      {"Left on 7", 7, {kLeft}, 1},
      {"Left on 8", 8, {kLeft}, 1},
      {"Left on 19", 19, {kLeft}, 12},
      {"current out of range", 40, {}, 21},
  };
  const std::vector<std::string> texts = items(21);
  // All 21 items fit on the first page, so first_shown stays 1 and only the chosen item is
  // highlighted.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessScreen s;
    for (KeyCode key : c.keys) s.backend.press(key);
    s.backend.press(kEnter);
    PickList list = layout(21, c.current);
    pick_from_list(s.console, texts, list);
    EXPECT_EQ(list.count, c.chosen);
    EXPECT_EQ(list.code, key_char::kEnter);
    EXPECT_EQ(list.first_shown, 1);
    for (int item = 1; item <= 21; ++item) {
      int slot = item - 1;
      EXPECT_EQ(s.text(slot_row(slot), slot_column(slot), 3), texts[item - 1]);
      EXPECT_EQ(s.attr(slot_row(slot), slot_column(slot)),
                item == c.chosen ? kHighlight : kNormal)
          << item;
    }
  }
}

TEST(PickFromList, EndingKeys) {
  struct Case {
    KeyCode key;
    int code;
  };
  // An ordinary key ends with its character code and an extended key with its scan code negated;
  // the item stays where it was.
  const Case cases[] = {
      {kEnter, 13},
      {ordinary_key(key_char::kEsc), 27},
      {ordinary_key('a'), 'a'},
      {extended_key(scan::kF2), -scan::kF2},
      {extended_key(scan::kPgDn), -scan::kPgDn},
      {extended_key(scan::kShiftF1), -scan::kShiftF1},  // no macro intercepts here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    HeadlessScreen s;
    s.backend.press(c.key);
    PickList list = layout(21, 4);
    pick_from_list(s.console, items(21), list);
    EXPECT_EQ(list.code, c.code);
    EXPECT_EQ(list.count, 4);
  }
}

TEST(PickFromList, PagesMoveByOneColumn) {
  struct Case {
    const char* what;
    int current;
    std::vector<KeyCode> keys;
    int chosen;
    int first_shown;
  };
  // The first page is the block of 21 holding current, so current 25 shows items 22 to 42. Moving
  // off the page shifts it by one column of seven, so Down from 21 on page 1 gives the page from 8
  // to 28.
  const Case cases[] = {
      {"starts on the page of the current item", 25, {}, 25, 22},
      {"Down off the page", 21, {kDown}, 22, 8},
      {"Down twice off the page", 21, {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown},
       29, 15},
      {"Up off the page", 22, {kUp}, 21, 15},
      {"Right off the page", 20, {kRight}, 27, 8},
      {"Right to the last", 21, {kRight, kRight}, 30, 15},
      {"Left off the page", 24, {kLeft}, 17, 15},
      {"Left from the first column", 29, {kLeft, kLeft, kLeft, kLeft, kLeft}, 1, 1},
      {"Left near the top", 23, {kLeft, kLeft, kLeft, kLeft}, 1, 1},
  };
  const std::vector<std::string> texts = items(30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessScreen s;
    for (KeyCode key : c.keys) s.backend.press(key);
    s.backend.press(kEnter);
    PickList list = layout(30, c.current);
    pick_from_list(s.console, texts, list);
    EXPECT_EQ(list.count, c.chosen);
    EXPECT_EQ(list.first_shown, c.first_shown);
    for (int slot = 0; slot < 21; ++slot) {
      int item = c.first_shown + slot;
      std::string expected = item <= 30 ? texts[item - 1] : "   ";  // blanks after the last
      EXPECT_EQ(s.text(slot_row(slot), slot_column(slot), 3), expected) << slot;
      EXPECT_EQ(s.attr(slot_row(slot), slot_column(slot)),
                item == c.chosen ? kHighlight : kNormal)
          << slot;
    }
  }
}

TEST(PickFromList, CodeThreeResumesThePageAndItem) {
  HeadlessScreen s;
  const std::vector<std::string> texts = items(30);
  PickList list = layout(30, 21);
  s.backend.press(kDown);
  s.backend.press(kDown);
  s.backend.press(ordinary_key('x'));
  // Two Downs from 21 reach 23 and scroll to first_shown 8, and 'x' ends the pick.
  pick_from_list(s.console, texts, list);
  ASSERT_EQ(list.count, 23);
  ASSERT_EQ(list.first_shown, 8);

  // The caller hands in a fresh count and asks to go on.
  list.count = 30;
  // With kResumePickList the page from 8 and item 23 come back, rather than the page holding
  // current.
  list.code = kResumePickList;
  s.backend.press(kEnter);
  pick_from_list(s.console, texts, list);
  EXPECT_EQ(list.count, 23);
  EXPECT_EQ(list.first_shown, 8);
  EXPECT_EQ(s.text(kTop, kLeftColumn, 3), "I08");

  // Any other code starts on the page that holds the current item.
  list.count = 30;
  list.current = 23;
  list.code = key_char::kEnter;
  s.backend.press(kEnter);
  pick_from_list(s.console, texts, list);
  EXPECT_EQ(list.first_shown, 22);
  EXPECT_EQ(s.text(kTop, kLeftColumn, 3), "I22");
}

TEST(PickFromList, OddInputsDoNotBreakIt) {
  HeadlessScreen s;
  // No items: arrows do nothing, any other key ends with item 0.
  PickList empty = layout(0, 1);
  for (KeyCode key : {kDown, kUp, kRight, kLeft, kEnter}) s.backend.press(key);
  pick_from_list(s.console, {}, empty);
  EXPECT_EQ(empty.count, 0);
  EXPECT_EQ(empty.code, key_char::kEnter);

  // A count beyond the texts, texts of other widths, no rows or columns.
  std::vector<std::string> texts = {"AB", "C", "DEFG"};
  // Count 9 runs over three texts with no rows or columns. Up from 3 still returns 2, and item 2's
  // text shows at the top left followed by blanks.
  PickList list = layout(9, 3);
  list.rows = 0;
  list.columns = 0;
  s.backend.press(kUp);
  s.backend.press(kEnter);
  pick_from_list(s.console, texts, list);
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(s.text(kTop, kLeftColumn, 3), "C  ");

  // A resume whose page no longer holds the item starts on the item's page.
  PickList resumed = layout(21, 5, kResumePickList);
  // The page from 15 does not hold item 5, so the resume starts on the page from 1.
  resumed.first_shown = 15;
  s.backend.press(kEnter);
  pick_from_list(s.console, items(21), resumed);
  EXPECT_EQ(resumed.first_shown, 1);
}

}  // namespace
}  // namespace qv
