// "Mailing labels design": the size prompt, the design screen, the editing keys and the
// design string read back from the label area.
#include <gtest/gtest.h>

#include <functional>

#include "common/screen/menu_tables.h"
#include "platform/errors.h"
#include "tests/common/temp_folder.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"
#include "tests/utilities/setup/setup_script.h"
#include "tests/utilities/setup/editor_script.h"
#include "utilities/setup/file_setup.h"

namespace qv {
namespace {

using namespace testing::key_codes;

// One line-end byte of the saved design. In each expected design below, every label line ends with
// one, designed or not, so a 6-line label saves six.
const std::string kEnd(1, '\x1e');

std::string line_ends(int count) { return std::string(static_cast<std::size_t>(count), '\x1e'); }

// The design screen run on its own, with a definition whose first fields have names.
struct Design : testing::EditorScript<Design> {
  // Names only the first five fields, A to E. The design string starts as given, which lets the
  // tests check that Esc leaves it untouched.
  explicit Design(const std::string& design = "") {
    const char* names[] = {"Name", "Street", "City", "State", "Zip"};
    for (int i = 0; i < 5; ++i) setup.definition.fields[static_cast<std::size_t>(i)].name = names[i];
    setup.definition.field_count = 5;
    setup.definition.label_design = design;
  }
  Design& size(const std::string& typed) { return type(typed).enter(); }
  void run() { EditorScript::run(run_label_design); }
};

TEST(LabelDesign, SizesOutsideSixToFortyEightAreAskedAgain) {
  Design d;
  // 5, 49 and an empty entry are each refused and the prompt waits again, so the keys run out with
  // ended false. The cursor at column 53 is the prompt's start, 20, plus its 33 cells.
  d.size("5").size("49").size("");
  d.run();
  EXPECT_FALSE(d.ended);
  EXPECT_EQ(d.s.text(16, 20, 33), "Select label size (6-48 lines):  ");
  EXPECT_EQ(d.s.text(20, 35, 10), "Esc-Cancel");
  EXPECT_EQ(d.s.text(14, 10, 1), "\xDA");
  EXPECT_EQ(d.s.text(18, 71, 1), "\xD9");
  EXPECT_EQ(d.s.console.video.cursor.column, 53);

  Design cancelled("\x03" "old" + kEnd);
  // Esc at the size prompt, even after a refused size, ends the design with the old string
  // unchanged.
  cancelled.size("5").press(kEsc);
  cancelled.run();
  EXPECT_TRUE(cancelled.ended);
  EXPECT_EQ(cancelled.setup.definition.label_design, "\x03" "old" + kEnd);
}

TEST(LabelDesign, TheScreenWithItsThreeBoxesAndTheFieldLetters) {
  // A stored design of four lines drawn into a 6-line label: inside a line, the bytes 1 to 5 come
  // back as A# to E#, while the literal S# stays as typed.
  Design d("\x03" "\x01" + kEnd + "\x02 S#" + kEnd + kEnd + "\x03, \x04  \x05" + kEnd +
           line_ends(16));
  d.size("6");
  d.run();
  const testing::HeadlessScreen& s = d.s;
  EXPECT_EQ(s.picture(2).substr(0, 80),
            "+----------------------------+ +----------------Design Label-------------------+");
  EXPECT_EQ(s.text(3, 1, 30), "\xB3 A_Name                     \xB3");
  EXPECT_EQ(s.text(7, 3, 5), "E_Zip");
  EXPECT_EQ(s.text(20, 3, 3), "R_ ");
  EXPECT_EQ(s.text(21, 1, 1), "\xC0");
  EXPECT_EQ(s.text(8, 42, 30), "Esc-Cancel    F2-Save and exit");
  // A label of 6 lines: 5 designed lines, the area over rows 11-17 with no shadow.
  EXPECT_EQ(s.text(11, 32, 1), "\xDA");
  EXPECT_EQ(s.text(17, 32, 1), "\xC0");
  EXPECT_EQ(s.text(17, 80, 1), "\xD9");
  EXPECT_EQ(s.text(12, 33, 3), "A# ");
  EXPECT_EQ(s.text(13, 33, 7), "B# S#  ");
  EXPECT_EQ(s.text(14, 33, 3), "   ");
  EXPECT_EQ(s.text(15, 33, 12), "C#, D#  E#  ");
  EXPECT_EQ(s.attr(18, 33), s.ui.attrs.normal_attr) << "no shadow under the label area";
  EXPECT_EQ(s.attr(12, 33), s.ui.attrs.input_attr) << "the cursor cell";
  EXPECT_EQ(s.attr(12, 34), s.ui.attrs.normal_attr);
}

TEST(LabelDesign, SavedAsFieldCodesLineEndsAndExtraLineEnds) {
  struct Case {
    const char* what;
    std::string size;
    std::function<void(Design&)> keys;
    std::string design;
  };
  // Each case types into a fresh design and saves with F2; the expected string is traced line by
  // line, with one line end for each label line.
  const Case cases[] = {
      {"A# B# on line 1 of a 20-line label: 9 designed lines and 11 more line ends", "20",
       [](Design& d) { d.type("A# B#"); },
       "\x03\x01 \x02" + kEnd + line_ends(8) + line_ends(11)},
      {"S# stays text, lower-case letters count, a letter without # is text", "6",
       [](Design& d) { d.type("S# r#x a").press(kDown).press(kLeft, 8).type("To: b#"); },
       "\x03S# \x12x a" + kEnd + "To: \x02" + kEnd + line_ends(3) + kEnd},
      {"a double quote is ignored; Enter beeps; typing stops at column 80 until moved back",
       "6",
       [](Design& d) {
         // For the 6-line label, Down 4 reaches the fifth and last designed line. x goes to label
         // column 1, and Right 60 stops at column 48 (screen 80), where typing yz! adds nothing.
         d.press(kDown, 4).type("\"x\"").press(kEnter).press(kRight, 60).type("yz!");
         // Left moves to column 47 (screen 79): E lands there and the # is refused at column 80,
         // so E stays plain text after 45 blanks.
         d.press(kLeft).type("E#");
       },
       "\x03" + line_ends(4) + "x" + std::string(45, ' ') + "E" + kEnd + kEnd},
      {"Up and Down stay within the designed lines", "7",
       [](Design& d) { d.press(kUp).type("1").press(kDown, 9).type("6"); },
       "\x03" "1" + kEnd + line_ends(4) + " 6" + kEnd + kEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Design d;
    d.size(c.size);
    c.keys(d);
    d.press(kF2);
    d.run();
    EXPECT_TRUE(d.ended);
    EXPECT_EQ(d.setup.definition.label_design, c.design);
    EXPECT_FALSE(d.setup.unsaved_changes);
  }
}

TEST(LabelDesign, EscKeepsTheOldDesignAndASmallerSizeCutsIt) {
  // Nine designed lines plus eleven more line ends make a 20-line design.
  const std::string nine_lines = "\x03" "1" + kEnd + "2" + kEnd + "3" + kEnd + "4" + kEnd + "5" +
                                 kEnd + "6" + kEnd + "7" + kEnd + "8" + kEnd + "9" + kEnd +
                                 line_ends(11);
  Design escaped(nine_lines);
  escaped.size("6").type("changed").press(kEsc);
  escaped.run();
  EXPECT_TRUE(escaped.ended);
  EXPECT_EQ(escaped.setup.definition.label_design, nine_lines);

  Design smaller(nine_lines);
  smaller.size("6").press(kF2);
  smaller.run();
  EXPECT_EQ(smaller.s.text(16, 33, 2), "5 ");
  EXPECT_EQ(smaller.s.text(17, 33, 2), "\xC4\xC4") << "the frame below line 5";
  EXPECT_EQ(smaller.setup.definition.label_design,
            "\x03" "1" + kEnd + "2" + kEnd + "3" + kEnd + "4" + kEnd + "5" + kEnd + kEnd);
}

TEST(LabelDesign, ReachedFromTheSetupMenuAndSavedWithTheDefinition) {
  testing::TempFolder folder;
  testing::SetupRun run;
  run.type("cust").enter().open_form(1).fill_form("Name", 20, 0, 4).esc();
  // M opens the design from the setup menu, 6 is the size and F2 ends it, before S saves the file.
  run.type("M").type("6").enter().type("Dear A#").key(scan::kF2);
  run.type("S").enter();  // save file, then the ENTER after "Saving File"
  EXPECT_FALSE(run.run());
  EXPECT_EQ(read_definition_file("cust").label_design,
            "\x03" "Dear \x01" + kEnd + line_ends(5));
}

}  // namespace
}  // namespace qv
