/*
 * Checks the yes/no prompts, keyboard stuffing and key polling against scripted keys on a headless
 * screen. Each test presses keys into the backend first, then calls the code, and reads back the
 * answer, the cells, the cursor and what is left in the type-ahead queue. The prompts take their
 * position from numbered menu boxes, so the tests put those boxes in the UI table first. Running
 * out of keys throws InputExhausted, which lets a test see the screen while a prompt is still
 * waiting.
 */
#include "common/screen/prompts.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/screen/key_readers.h"
#include "platform/errors.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"

namespace qv {
namespace {

using testing::HeadlessScreen;
using namespace testing::key_codes;

// The prompt-position boxes the tests use, as the utilities table places them.
void add_prompt_boxes(UiState& ui) {
  // Box numbers are 1-based, so box n sits at index n - 1 and the table needs 33 entries to hold
  // box 33.
  ui.menus.boxes.resize(33);
  ui.menus.boxes[9 - 1] = MenuBox{.row = 25, .column = 18};
  ui.menus.boxes[24 - 1] = MenuBox{.row = 24, .column = 10};
  ui.menus.boxes[33 - 1] = MenuBox{.row = 14, .column = 20, .height = 4, .width = 38};
}

// Counts calls of the play_macro hook. The yes/no cases expect it to stay 0, so a macro key such
// as Shift-F1 is skipped like any other key and not played.
int g_macros_played = 0;
void count_macro(UiState&, int) { ++g_macros_played; }

TEST(AskYesNo, AsksUntilYesNoOrCancelWithTheSettingBox) {
  struct Case {
    const char* what;
    int box;
    bool inside_box;
    std::vector<KeyCode> keys;
    YesNoAnswer answer;
  };
  const Case cases[] = {
      {"ENTER is yes", 9, false, {kEnter}, YesNoAnswer::kYes},
      {"y", 9, false, {ordinary_key('y')}, YesNoAnswer::kYes},
      {"Y", 9, false, {ordinary_key('Y')}, YesNoAnswer::kYes},
      {"n", 9, false, {ordinary_key('n')}, YesNoAnswer::kNo},
      {"Esc ignored", 9, false, {kEsc, ordinary_key('n')}, YesNoAnswer::kNo},
      {"Esc ignored in box 24", 24, false, {kEsc, kEnter}, YesNoAnswer::kYes},
      {"other keys ignored", 9, false, {ordinary_key('x'), kF2, ordinary_key(' '), kEnter},
       YesNoAnswer::kYes},
      {"macro keys are not played", 9, false,
       {extended_key(scan::kShiftF1), ordinary_key('N')}, YesNoAnswer::kNo},
      {"Esc cancels with box 33", 33, false, {kEsc}, YesNoAnswer::kCancel},
      {"Esc cancels inside box 33", 33, true, {kEsc}, YesNoAnswer::kCancel},
      {"n inside box 33", 33, true, {ordinary_key('n')}, YesNoAnswer::kNo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessScreen s;
    add_prompt_boxes(s.ui);
    g_macros_played = 0;
    s.ui.play_macro = count_macro;
    for (KeyCode key : c.keys) s.backend.press(key);
    // Box 33 cancels on Esc whether the prompt is placed at the box or inside it. Boxes 9 and 24
    // skip Esc and wait for another key.
    YesNoAnswer answer = c.inside_box ? ask_yes_no_inside_box(s.ui, c.box, "Sure? ")
                                      : ask_yes_no_at(s.ui, c.box, "Sure? ");
    EXPECT_EQ(answer, c.answer);
    // An empty script shows the prompt read exactly the listed keys, with none left over.
    EXPECT_TRUE(s.backend.script.empty());
    EXPECT_EQ(g_macros_played, 0);
  }
}

TEST(AskYesNo, ShowsThePromptAndTheAnswerInTheirAttributes) {
  struct Case {
    const char* what;
    bool inside_box;
    int row, column;  // of the prompt
    std::uint8_t prompt_attr, answer_attr;
  };
  HeadlessScreen colours;
  const ScreenAttributes& a = colours.ui.attrs;
  const Case cases[] = {
      {"at the prompt position", false, 25, 18, a.normal_attr, a.input_attr},
      {"inside the box", true, 15, 22, a.menu_attr, a.bar_attr},
  };
  const std::string prompt = "Save changes? ";
  // "Save changes? " has 14 characters, so the answer sits at column 18 + 14 = 32 for box 9 and at
  // 22 + 14 = 36 inside box 33.
  const int answer_offset = static_cast<int>(prompt.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessScreen s;
    add_prompt_boxes(s.ui);
    // Inside box 33 the prompt starts one row below and two columns right of the corner at (14,
    // 20), hence (15, 22).
    const int box = c.inside_box ? 33 : 9;
    auto ask = [&] {
      return c.inside_box ? ask_yes_no_inside_box(s.ui, box, prompt)
                          : ask_yes_no_at(s.ui, box, prompt);
    };
    set_cursor_shape(s.console, 0, 7);
    hide_cursor(s.console);

    // While waiting: the answer "Y" under an underline cursor in the answer attribute.
    EXPECT_THROW(ask(), InputExhausted);
    EXPECT_EQ(s.text(c.row, c.column, answer_offset + 1), prompt + "Y");
    EXPECT_EQ(s.attr(c.row, c.column), c.prompt_attr);
    EXPECT_EQ(s.attr(c.row, c.column + answer_offset), c.answer_attr);
    EXPECT_EQ(s.console.video.cursor.row, c.row);
    EXPECT_EQ(s.console.video.cursor.column, c.column + answer_offset);
    EXPECT_EQ(s.console.video.cursor.first_line, 6);
    EXPECT_EQ(s.console.video.cursor.last_line, 7);
    EXPECT_TRUE(s.console.video.cursor.visible);

    // Answered: the new answer in the prompt attribute, the cursor as it was.
    set_cursor_shape(s.console, 0, 7);
    hide_cursor(s.console);
    s.backend.type("n");
    EXPECT_EQ(ask(), YesNoAnswer::kNo);
    EXPECT_EQ(s.text(c.row, c.column + answer_offset, 1), "N");
    EXPECT_EQ(s.attr(c.row, c.column + answer_offset), c.prompt_attr);
    EXPECT_EQ(s.console.video.cursor.first_line, 0);
    EXPECT_EQ(s.console.video.cursor.last_line, 7);
    EXPECT_FALSE(s.console.video.cursor.visible);
  }
}

TEST(AskYesNo, RawPromptReturnsTheMaskedKey) {
  struct Case {
    KeyCode key;
    int code;
    char answer;
  };
  const Case cases[] = {
      {ordinary_key('y'), 'Y', 'Y'},        {ordinary_key('n'), 'N', 'N'},
      {kEnter, key_char::kEnter, 'Y'},      {kEsc, key_char::kEsc, 'Y'},
      {ordinary_key('q'), 'Q', 'Y'},        {ordinary_key(' '), 0, 'Y'},
      {kF3, -scan::kF3, 'Y'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    HeadlessScreen s;
    s.ui.monochrome = true;
    char answer = 'Y';
    s.backend.press(c.key);
    // The arguments after the prompt are two attributes, then row and column, and the answer is
    // passed by reference as the default. The return is the upper-cased letter, the ENTER or Esc
    // character, 0 for a space, or the negative scan code for an extended key. The answer changes
    // only for Y or N.
    EXPECT_EQ(ask_yes_no(s.ui, answer, "Go? ", 0x07, 0x70, 3, 5), c.code);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(s.text(3, 5, 5), std::string("Go? ") + c.answer);
  }
}

// Copies the type-ahead queue into a vector so it compares directly with the expected keys.
std::vector<KeyCode> waiting_keys(const Console& console) {
  return {console.type_ahead.begin(), console.type_ahead.end()};
}

TEST(StuffKeyboard, ReplacesTheBufferWithTheKeystrokes) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<KeyCode> keys;
  };
  // In the stuffed text a 0 byte makes the next byte a scan code, so "\0<" is F2 and "\0\0" is an
  // extended key with scan 0. A 0 with nothing after it is dropped. At most 15 keystrokes are
  // kept, and an extended pair counts as one of them.
  const Case cases[] = {
      {"a letter and F2", std::string("A\0<", 3), {ordinary_key('A'), kF2}},
      {"a lone 0 at the end is dropped", std::string("AB\0", 3),
       {ordinary_key('A'), ordinary_key('B')}},
      {"a 0 scan code", std::string("\0\0X", 3), {extended_key(0), ordinary_key('X')}},
      {"empty", "", {}},
      {"the first 15 keystrokes", "ABCDEFGHIJKLMNOPQRST",
       {ordinary_key('A'), ordinary_key('B'), ordinary_key('C'), ordinary_key('D'),
        ordinary_key('E'), ordinary_key('F'), ordinary_key('G'), ordinary_key('H'),
        ordinary_key('I'), ordinary_key('J'), ordinary_key('K'), ordinary_key('L'),
        ordinary_key('M'), ordinary_key('N'), ordinary_key('O')}},
      {"an extended key counts once", std::string(14, 'x') + std::string("\0D", 2),
       [] {
         std::vector<KeyCode> k(14, ordinary_key('x'));
         k.push_back(extended_key(68));
         return k;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessScreen s;
    s.console.type_ahead.push_back(ordinary_key('Z'));  // waiting keys are discarded
    stuff_keyboard(s.ui, c.text);
    EXPECT_EQ(waiting_keys(s.console), c.keys);
  }
}

TEST(PollKey, TakesEscF2AndF3AndLeavesOtherKeysWaiting) {
  HeadlessScreen s;
  // Distinct starting values show which fields poll_key overwrites and which it keeps.
  s.ui.key = KeyPress{.key_char = 'q', .key_scan = 1, .key_text = "q"};

  // Nothing waiting: key_scan 0, key_char as it was.
  EXPECT_FALSE(poll_key(s.ui));
  EXPECT_EQ(s.ui.key.key_char, 'q');
  EXPECT_EQ(s.ui.key.key_scan, 0);

  s.backend.type("x");
  // A plain key is reported in key_char with key_scan 0 but stays waiting in the queue, and
  // key_text keeps its old "q".
  EXPECT_TRUE(poll_key(s.ui));
  EXPECT_EQ(s.ui.key.key_char, 'x');
  EXPECT_EQ(s.ui.key.key_scan, 0);
  EXPECT_EQ(s.ui.key.key_text, "q");
  EXPECT_EQ(waiting_keys(s.console), std::vector<KeyCode>{ordinary_key('x')});

  struct Case {
    KeyCode key;
    int key_char, key_scan;
  };
  // Esc, F2 and F3 are taken out of the queue, and key_text is also set from the key.
  const Case taken[] = {{kF2, 0, scan::kF2}, {kF3, 0, scan::kF3}, {kEsc, key_char::kEsc, 0}};
  for (const Case& c : taken) {
    SCOPED_TRACE(c.key_scan);
    // Empties the queue first, because the 'x' from above still waits and would be polled ahead of
    // the pressed key.
    s.console.type_ahead.clear();
    s.backend.press(c.key);
    EXPECT_TRUE(poll_key(s.ui));
    EXPECT_EQ(s.ui.key.key_char, c.key_char);
    EXPECT_EQ(s.ui.key.key_scan, c.key_scan);
    EXPECT_EQ(s.ui.key.key_text, key_text_of(c.key));
    EXPECT_TRUE(s.console.type_ahead.empty());
  }

  // Other extended keys stay waiting too.
  s.backend.press(extended_key(scan::kF10));
  EXPECT_TRUE(poll_key(s.ui));
  EXPECT_EQ(s.ui.key.key_scan, scan::kF10);
  EXPECT_EQ(s.console.type_ahead.size(), 1u);
}

}  // namespace
}  // namespace qv
