// "Build screen": placing labels, the line moves, text entry and the keys each mode takes.
#include <gtest/gtest.h>

#include <functional>

#include "common/screen/menu_tables.h"
#include "platform/errors.h"
#include "tests/support/headless_screen.h"
#include "tests/common/temp_folder.h"
#include "tests/support/key_codes.h"
#include "tests/utilities/setup/setup_script.h"
#include "tests/utilities/setup/editor_script.h"
#include "utilities/setup/screen_builder.h"

namespace qv {
namespace {

using namespace testing::key_codes;

// Row r, column c of the data-entry screen as a text index and as a screen position.
std::size_t text_index(int row, int column) {
  // The screen text starts at screen row 2 with 80 characters per row. Row 5, column 40 gives 3 ×
  // 80 + 39 = 279, and rows 2 to 22 give 21 × 80 = 1680 characters.
  return static_cast<std::size_t>((row - 2) * 80 + column - 1);
}
// Row and column are not zero-based here: row 5, column 5 gives 405. A position of 0 means the
// field is not placed.
std::int16_t position(int row, int column) { return static_cast<std::int16_t>(row * 80 + column); }

// The builder run on its own over a definition of four fields: Name (10), City (8), Notes (a
// Note field) and Zip (5).
struct Builder : testing::EditorScript<Builder> {
  // Fills only the first four slots and sets field_count to 4. No field has a screen position, so
  // every label starts unplaced.
  Builder() {
    const struct {
      const char* name;
      int length;
      FieldType type;
    } fields[] = {{"Name", 10, FieldType::kCharacter},
                  {"City", 8, FieldType::kCharacter},
                  {"Notes", 50, FieldType::kNote},
                  {"Zip", 5, FieldType::kCharacter}};
    for (std::size_t i = 0; i < 4; ++i) {
      FieldDefinition& f = setup.definition.fields[i];
      f.name = fields[i].name;
      f.length = static_cast<std::int16_t>(fields[i].length);
      f.type = fields[i].type;
    }
    setup.definition.field_count = 4;
  }
  // Field numbers are 1-based, as on the screen.
  FieldDefinition& field(int n) { return setup.definition.fields[static_cast<std::size_t>(n - 1)]; }
  void put_text(int row, int column, const std::string& text) {
    // Overwrites in place with the same number of characters, so the text keeps its 1680 length.
    setup.screen_text.replace(text_index(row, column), text.size(), text);
  }
  // From the builder menu to the cursor of a mode at row r, column c (the cursor starts at
  // row 2, column 2).
  Builder& to(int row, int column) {
    // Relative moves that assume the cursor is still at row 2, column 2. to(5, 70) gives 3 Downs
    // and 68 Rights. From anywhere else the keys land elsewhere.
    press(kDown, row - 2);
    return column >= 2 ? press(kRight, column - 2) : press(kLeft, 2 - column);
  }
  void run() { EditorScript::run(run_build_screen); }
};

TEST(BuildScreen, TheDataEntryScreenInsideItsFrameWithTheLabelsAndTheMenu) {
  Builder b;
  b.field(2).screen_position = position(5, 5);
  // Column 1 lies under the frame, so this text is kept but not shown.
  b.put_text(3, 1, "hidden");
  b.put_text(3, 10, "Customer");
  b.run();
  const testing::HeadlessScreen& s = b.s;
  EXPECT_EQ(s.picture(1), "#" + std::string(78, '=') + "#");
  // Box 22 (rows 16-23, columns 50-65) ends on the frame's bottom line.
  EXPECT_EQ(s.picture(23), "#" + std::string(48, '=') + "+" + std::string(14, '-') + "+" +
                               std::string(14, '=') + "#");
  // Row 5, holding City's label, is in normal_attr in all 80 columns.
  EXPECT_EQ(s.attr_picture(5), std::string(80, 'n'));
  EXPECT_EQ(s.text(3, 1, 1), "\xBA") << "text column 1 is under the frame";
  EXPECT_EQ(s.text(3, 10, 8), "Customer");
  // A label is the name, a colon, the cell 255, then one underscore per character of length (8 for
  // City), followed by a blank.
  EXPECT_EQ(s.text(5, 5, 15), "City:\xFF________ ");
  EXPECT_EQ(s.text(16, 55, 6), "Screen");
  EXPECT_EQ(s.attr(16, 55), s.ui.attrs.title_attr);
  EXPECT_EQ(s.text(17, 52, 9), "Add field");
  // The test expects unsaved_changes to be set after the run, even though no key was scripted.
  EXPECT_TRUE(b.setup.unsaved_changes);
}

TEST(BuildScreen, AddFieldChecksWidthAndOverlapAndAsksForConfirmation) {
  struct Case {
    const char* what;
    std::function<void(Builder&)> keys;
    int field;
    std::int16_t placed;
    int beeps;
  };
  const Case cases[] = {
      {"Name (16 cells) at column 65 would reach column 80; at column 64 it fits",
       [](Builder& b) { b.type("A").press(kEnter).to(2, 65).press(kEnter).press(kLeft);
                        b.press(kEnter).type("Y"); },
       1, position(2, 64), 1},
      {"over text, then over another label, then No: nothing placed",
       [](Builder& b) {
         // Placing Name at row 3, column 5 would cover columns 5 to 20 and so X at column 10. City
         // at row 5 covers columns 5 to 18, so column 18 overlaps too. Column 19 fits, but N
         // declines it; the two overlaps are the two beeps.
         b.put_text(3, 10, "X");
         b.field(2).screen_position = position(5, 5);
         b.type("A").press(kEnter).to(3, 5).press(kEnter);
         b.press(kDown, 2).press(kRight, 13).press(kEnter);  // row 5, column 18: City's last cell
         b.press(kRight).press(kEnter).type("N").press(kEsc);
       },
       1, 0, 2},
      {"a placed field and a Note field cannot be chosen",
       [](Builder& b) {
         // Field 2 is already placed and field 3 is a Note; ENTER on either is ignored without a
         // beep. Field 4 is then placed at the cursor's start, row 2, column 2.
         b.field(2).screen_position = position(10, 5);
         b.type("A").press(kRight).press(kEnter).press(kRight).press(kEnter);
         b.press(kRight).press(kEnter).press(kEnter).type("Y");
       },
       4, position(2, 2), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Builder b;
    c.keys(b);
    // A final Esc leaves the builder, so ended is true whenever the case's keys left it in its
    // menu.
    b.press(kEsc);
    b.run();
    EXPECT_TRUE(b.ended);
    EXPECT_EQ(b.field(c.field).screen_position, c.placed);
    EXPECT_EQ(b.s.console.beeps, c.beeps);
  }
}

TEST(BuildScreen, AddFieldShowsThePreviewAndTheConfirmPrompt) {
  Builder select;
  select.type("A");
  select.run();
  EXPECT_EQ(select.s.text(1, 36, 9), "Add Field");
  EXPECT_EQ(select.s.text(24, 14, 31), "Select field  or Esc to Cancel ");

  Builder preview;
  preview.type("A").press(kEnter).to(4, 7).press(kEnter);
  preview.run();
  EXPECT_EQ(preview.s.text(24, 1, 18), "Position cursor an") << "the prompt goes on under Confirm";
  // The preview label appears at the chosen cursor in input_attr, before any answer is given.
  EXPECT_EQ(preview.s.text(4, 7, 17), "Name: __________ ");
  EXPECT_EQ(preview.s.attr(4, 7), preview.s.ui.attrs.input_attr);
  EXPECT_EQ(preview.s.text(24, 19, 14), "Confirm (Y/N) ");

  Builder no;
  no.type("A").press(kEnter).to(4, 7).press(kEnter).type("N");
  no.run();
  EXPECT_EQ(no.s.text(4, 7, 17), std::string(17, ' ')) << "No wipes the preview";
  EXPECT_EQ(no.s.text(24, 1, 20), "Position cursor and ");
}

TEST(BuildScreen, DeleteFieldTakesTheLabelOff) {
  Builder b;
  b.field(2).screen_position = position(5, 5);
  // Right moves the pointer from field 1 to field 2, whose label ENTER removes.
  b.type("D").press(kRight).press(kEnter).press(kEsc);
  b.run();
  EXPECT_TRUE(b.ended);
  EXPECT_EQ(b.field(2).screen_position, 0);
}

TEST(BuildScreen, InsertAndRemoveLineMoveLabelsAndTextButNotColumn80) {
  Builder b;
  b.field(1).screen_position = position(5, 5);
  b.field(2).screen_position = position(4, 5);
  b.field(4).screen_position = position(2, 30);
  b.put_text(5, 40, "Hello");
  b.put_text(5, 80, "Z");
  b.put_text(22, 80, "E");
  // The line is inserted at row 5. Labels on row 5 or below move down one row, labels above stay,
  // and columns 1 to 79 of the text shift while column 80 stays.
  b.type("I").to(5, 2).press(kEnter).press(kEsc, 2);
  b.run();
  EXPECT_TRUE(b.ended);
  EXPECT_EQ(b.s.console.beeps, 0);
  EXPECT_EQ(b.field(1).screen_position, position(6, 5));
  EXPECT_EQ(b.field(2).screen_position, position(4, 5));
  EXPECT_EQ(b.field(4).screen_position, position(2, 30));
  const std::string& text = b.setup.screen_text;
  EXPECT_EQ(text.substr(text_index(6, 40), 5), "Hello");
  // The inserted row 5 is blank in columns 1 to 79.
  EXPECT_EQ(text.substr(text_index(5, 1), 79), std::string(79, ' '));
  EXPECT_EQ(text[text_index(5, 80)], 'Z');
  // Column 80 does not move, so row 6 gets a blank there and the Z stays on row 5.
  EXPECT_EQ(text[text_index(6, 80)], ' ');
  // Text in column 80 of row 22 does not block the insert; the refusal test below uses column 40.
  EXPECT_EQ(text[text_index(22, 80)], 'E');
  EXPECT_EQ(text.size(), 1680u);

  // Removing row 5 (now empty) brings both back; on row 6 (Hello) it beeps.
  b.type("R").to(6, 2).press(kEnter).to(5, 70).press(kEnter).press(kEsc, 2);
  b.run();
  EXPECT_EQ(b.s.console.beeps, 1);
  EXPECT_EQ(b.field(1).screen_position, position(5, 5));
  EXPECT_EQ(b.setup.screen_text.substr(text_index(5, 40), 5), "Hello");
  EXPECT_EQ(b.setup.screen_text[text_index(5, 80)], 'Z');
}

TEST(BuildScreen, InsertLineIsRefusedWithTextOrALabelOnRow22) {
  for (const bool label : {false, true}) {
    SCOPED_TRACE(label ? "label" : "text");
    Builder b;
    // Either a label or text on row 22 alone must make the insert beep and change nothing.
    if (label) b.field(4).screen_position = position(22, 60);
    else b.put_text(22, 40, "Q");
    b.field(1).screen_position = position(5, 5);
    // A full copy, so both the text and the definition can be compared after the refused insert.
    const SetupState before = b.setup;
    b.type("I").to(5, 2).press(kEnter).press(kEsc, 2);
    b.run();
    EXPECT_EQ(b.s.console.beeps, 1);
    EXPECT_EQ(b.setup.screen_text, before.screen_text);
    EXPECT_EQ(b.setup.definition, before.definition);
  }
}

TEST(BuildScreen, TextEntryTypesAroundLabelsAndNeverInColumns1Or80) {
  Builder b;
  b.field(2).screen_position = position(5, 5);  // "City:" columns 5-9, 255 at 10
  b.put_text(3, 20, "old");
  b.type("T").press(kF2).type("ab");             // a blank at column 2, then a and b
  b.press(kDown, 3).type("x");                  // row 5, column 5: the label's C
  b.press(kRight, 5).type("y");                 // the label's blank cell (255)
  b.press(kLeft, 9).type("z");                  // column 1
  b.press(kRight, 79).type("w");                // column 80
  b.press(kUp, 2).press(kLeft, 60).type("N");   // row 3, column 20: over text, replaced
  b.press(kF5).press(kPgDn).press(kEnter).press(kF2);
  b.run();
  const std::string& text = b.setup.screen_text;
  // Column 1 stays blank, F2 put a blank at column 2, and a and b went to columns 3 and 4.
  EXPECT_EQ(text.substr(text_index(2, 1), 5), "  ab ");
  // The last F2 writes N at column 21, so F5, PgDn and ENTER left the cursor where typing N had
  // put it.
  EXPECT_EQ(text.substr(text_index(3, 20), 3), "NNd") << "F2 repeats the last typed character";
  // Row 5 is unchanged: typing on the label's letters, on its cell 255, in column 1 or in column
  // 80 is refused.
  EXPECT_EQ(text.substr(text_index(5, 1), 80), std::string(80, ' '));
  EXPECT_EQ(text[text_index(5, 1)], ' ');
  EXPECT_EQ(b.s.console.beeps, 6) << "x, y, z, w, F5, ENTER";
  EXPECT_EQ(b.s.text(1, 36, 10), "Text Entry");
  EXPECT_EQ(b.s.text(24, 1, 45), "Position cursor and type text or Esc to Exit ");
  EXPECT_EQ(b.s.text(25, 20, 6), "F2 = N");
  // The label is still drawn as before, since no keystroke reached it.
  EXPECT_EQ(b.s.text(5, 5, 6), "City:\xFF");
}

TEST(BuildScreen, PlacedLabelsScreenTextAndTabularScreensAreSavedWithTheDatabase) {
  testing::TempFolder folder;
  testing::SetupRun run;
  run.type("cust").enter().open_form(1).fill_form("Name", 10, 0, 4).esc();
  // In the builder, Add picks Name. From row 2, column 2, two Downs and three Rights reach row 4,
  // column 5, and Y places it.
  run.type("B").type("A").enter().down(2).key(scan::kRight, 3).enter().type("Y");
  // In text entry, five Downs reach row 7, column 2, where Hello is typed. Two Escs go back to the
  // setup menu, where T opens the tabular screen command.
  run.type("T").down(5).type("Hello").esc().esc();
  // Field 1 goes on screen 1; S switches to screen 2, where field 1 is added again.
  run.type("T").type("A").enter().type("S").type("A").enter();
  run.type("H").type("Head").enter().esc();
  run.type("S");
  EXPECT_FALSE(run.run());
  const DatabaseDefinition saved = read_definition_file("cust");
  EXPECT_EQ(saved.fields[0].screen_position, position(4, 5));
  EXPECT_EQ(saved.screen_text_flag, kScreenTextInUse);
  EXPECT_EQ(testing::read_host_file("CUSTV").size(), 1680u);
  std::string text = blank_screen_text();
  text.replace(text_index(7, 2), 5, "Hello");
  EXPECT_EQ(read_screen_text_file("cust"), text);
  const auto screens = decode_tabular_screens(read_index_header_record("custA"));
  EXPECT_EQ(screens[0].fields, std::vector<std::uint8_t>{1});
  EXPECT_EQ(screens[1].fields, std::vector<std::uint8_t>{1});
  EXPECT_EQ(screens[1].header_line, "Head" + std::string(74, ' '));
  // Screen 1's header line was never edited, so it is stored as 78 blanks.
  EXPECT_EQ(screens[0].header_line, std::string(78, ' '));
}

}  // namespace
}  // namespace qv
