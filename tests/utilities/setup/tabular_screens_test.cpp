// "Tabular screen": the width rule, the packed field lists and the screen of the command.
#include <gtest/gtest.h>

#include "common/screen/menu_tables.h"
#include "platform/errors.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"
#include "tests/utilities/setup/editor_script.h"
#include "utilities/setup/screen_builder.h"

namespace qv {
namespace {

using namespace testing::key_codes;

using Fields = std::vector<std::uint8_t>;

// Fields 1-6 with the given lengths, all named.
DatabaseDefinition definition_of(const std::vector<int>& lengths) {
  // Names are F1, F2 and so on. Types stay at the default, and field_count equals the number of
  // lengths.
  DatabaseDefinition definition;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    definition.fields[i].name = "F" + std::to_string(i + 1);
    definition.fields[i].length = static_cast<std::int16_t>(lengths[i]);
  }
  definition.field_count = static_cast<std::int16_t>(lengths.size());
  return definition;
}

// A field is taken only if the used width plus its length is at most 78. With 40 used, a field of
// 38 gives 78 and is taken, while 39 gives 79 and is refused.
TEST(TabularScreens, AddKeepsTheUsedWidthWithin78AndMovesAListedFieldToTheEnd) {
  // Field 2 (39 long) uses 40 columns.
  const DatabaseDefinition definition = definition_of({40, 39, 38, 39, 2, 3});
  struct Case {
    const char* what;
    Fields before;
    int added;
    bool taken;
    Fields after;
  };
  const Case cases[] = {
      {"40 long on 40 used", {2}, 1, false, {2}},
      {"39 long on 40 used", {2}, 4, false, {2}},
      {"38 long on 40 used: exactly 78", {2}, 3, true, {2, 3}},
      {"a listed field moves to the end", {5, 2, 6}, 5, true, {2, 6, 5}},
      {"into an empty list", {}, 6, true, {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TabularScreen screen;
    screen.fields = c.before;
    // The return value tells whether the field was taken; a refused field leaves the list
    // unchanged.
    EXPECT_EQ(add_to_tabular_screen(definition, screen, c.added), c.taken);
    EXPECT_EQ(screen.fields, c.after);
  }
  TabularScreen full;
  full.fields = {2, 3};
  // The used width counts a blank after every listed field, so a list that was taken can still
  // measure 79.
  EXPECT_EQ(tabular_used_width(definition, full), 79) << "39 + 1 + 38 + 1";
}

TEST(TabularScreens, DeleteClosesTheListUp) {
  TabularScreen screen;
  screen.fields = {4, 1, 6};
  // The argument is a field number, not a list position, so the value 1 is removed and 6 closes up
  // behind 4.
  remove_from_tabular_screen(screen, 1);
  EXPECT_EQ(screen.fields, (Fields{4, 6}));
  std::string header_record;
  encode_tabular_screens({screen, TabularScreen{}}, header_record);
  EXPECT_EQ(decode_tabular_screens(header_record)[0].fields, (Fields{4, 6}));
  // Screen 1's list sits from offset 98 of the header record, one byte per field number. The byte
  // after the last listed field is NUL.
  EXPECT_EQ(header_record.substr(98, 4), std::string("\x04\x06\0\0", 4)) << "third byte NUL";

  remove_from_tabular_screen(screen, 5);
  EXPECT_EQ(screen.fields, (Fields{4, 6})) << "a field not listed changes nothing";
  remove_from_tabular_screen(screen, 6);
  remove_from_tabular_screen(screen, 4);
  EXPECT_TRUE(screen.fields.empty());
}

struct Tabular : testing::EditorScript<Tabular> {
  // With lengths 10, 5 and 62, F1 and F2 together use 17 columns, which leaves room for nothing of
  // 62.
  Tabular() { setup.definition = definition_of({10, 5, 62}); }
  void run() { EditorScript::run(run_tabular_screen); }
};

TEST(TabularScreens, SwitchThenAddFillsScreen2AndTheCommandStaysThere) {
  Tabular t;
  t.type("A").press(kRight).press(kEnter);        // F2 on screen 1
  t.type("S").type("A").press(kEnter);            // F1 on screen 2
  t.type("A").press(kRight).press(kEnter);        // then F2
  // The refusal keeps the field prompt open, so the Esc below cancels it.
  t.type("A").press(kRight, 2).press(kEnter);     // F3 (62): 62 + 11 + 6 > 78, asked again
  t.press(kEsc);
  t.type("H").type("Sales").press(kEnter);
  t.run();
  // The script ran out inside the command, so the screen read below is the command's screen at
  // that point.
  EXPECT_FALSE(t.ended);
  EXPECT_EQ(t.setup.tabular_screens[0].fields, (Fields{2}));
  EXPECT_EQ(t.setup.tabular_screens[1].fields, (Fields{1, 2}));
  EXPECT_EQ(t.setup.tabular_screens[1].header_line, "Sales" + std::string(73, ' '));
  EXPECT_EQ(t.setup.tabular_screens[0].header_line, std::string(78, ' '));
  EXPECT_EQ(t.s.text(24, 1, 17), "Tabular screen 2 ");
  EXPECT_EQ(t.s.text(1, 2, 6), "Sales ");
  EXPECT_EQ(t.s.attr(1, 2), t.s.ui.attrs.input_attr);
  // Row 2 shows one cell per character of each listed field on screen 2: 10 for F1, then a blank,
  // then 5 for F2.
  EXPECT_EQ(t.s.text(2, 2, 18), std::string(10, '\xFE') + " " + std::string(5, '\xFE') + "  ");
  EXPECT_EQ(t.s.attr(3, 15), t.s.ui.attrs.input_attr) << "listed names in input_attr";
  EXPECT_EQ(t.s.attr(3, 45), t.s.ui.attrs.input_attr);
  // Row 4 names an unlisted field and stays in normal_attr.
  EXPECT_EQ(t.s.attr(4, 15), t.s.ui.attrs.normal_attr);

  // Header: Esc leaves it as it was; the List shows the names; Esc-exit leaves the command,
  // which comes back on screen 2.
  Tabular again;
  // Copies the whole setup state, so the new run starts with screen 2 current and its list and
  // header filled.
  again.setup = t.setup;
  again.type("H").type("x").press(kEsc).type("L");
  again.run();
  EXPECT_EQ(again.setup.tabular_screens[1].header_line, "Sales" + std::string(73, ' '));
  EXPECT_EQ(again.s.text(2, 20, 30), "F1" + std::string(28, ' '));
  EXPECT_EQ(again.s.text(2, 52, 1), "\xB3");
  EXPECT_EQ(again.s.text(3, 20, 2), "F2");
  EXPECT_EQ(again.s.text(23, 31, 8), "Esc-Exit");
  // A second run gets only Esc, which leaves the command. current_tabular_screen stays 2, so the
  // command opens on screen 2 the next time.
  again.press(kEsc);
  again.run();
  EXPECT_TRUE(again.ended);
  EXPECT_EQ(again.setup.current_tabular_screen, 2);
}

}  // namespace
}  // namespace qv
