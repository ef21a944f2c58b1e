// The two-column field list: its window, its looks, the marks and inverse names callers set on
// it, and the pointer running over it.
#include "common/screen/field_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "tests/support/database_sketch.h"
#include "tests/support/headless_screen.h"

namespace qv {
namespace {

using testing::HeadlessScreen;
using testing::make_definition;

// A headless screen with normal_attr 0x17 and input_attr 0x71, two different values; attr_picture
// writes each cell as 'n' or 'i'. The program kind picks the look.
struct ListScreen : HeadlessScreen {
  explicit ListScreen(ProgramKind program = ProgramKind::kUtilities) {
    ui.program = program;
    ui.attrs.normal_attr = 0x17;
    ui.attrs.input_attr = 0x71;
  }
  void keys(const std::vector<KeyCode>& codes) {
    for (KeyCode k : codes) backend.press(k);
  }
  // Matches rows[i] with pictures[i], so both vectors must be the same length; the message names
  // the row that failed.
  void expect_rows(const std::vector<int>& rows, const std::vector<std::string>& pictures) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(picture(rows[i]), pictures[i]) << "row " << rows[i];
  }
};

// 1 Name, 2 Company, 3 City, 4 Amount, 5 Zip.
DatabaseDefinition five_fields() {
  // Only the first five slots get names. Tests later set slot index 35, so the definition holds at
  // least 36 slots.
  return make_definition({{"Name"}, {"Company"}, {"City"}, {"Amount"}, {"Zip"}});
}

const std::string kBlankRow(80, ' ');

// The window fills rows 2 to 21, with odd slots on the left. Slot n sits on row 3 + (n - 1) / 2,
// so slots 35 and 36 share row 20 and all 36 slots fit in 18 rows.
TEST(FieldColumns, AllSlotsTwoToARowInAWindow) {
  ListScreen s;
  DatabaseDefinition definition = five_fields();
  // Index 35 is slot 36; its name appears on row 20 although only five names were given.
  definition.fields[35].name = "Last";
  show_field_columns(s.ui, definition);

  s.expect_rows({1, 2, 3, 4, 5, 6, 20, 21, 22}, {
      kBlankRow,
      "         +-----------------------------+------------------------------+         ",
      "         | 1  Name                     | 2  Company                   |         ",
      "         | 3  City                     | 4  Amount                    |         ",
      "         | 5  Zip                      | 6                            |         ",
      "         | 7                           | 8                            |         ",
      "         |35                           |36  Last                      |         ",
      "         +-----------------------------+------------------------------+         ",
      kBlankRow,
  });
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(s.attr_picture(r), std::string(80, 'n')) << "row " << r;
}

TEST(FieldColumns, PrintLookNamesOnlyTheDatabasesFields) {
  ListScreen s(ProgramKind::kPrint);
  DatabaseDefinition definition = five_fields();
  definition.field_count = 3;  // names past the count are not the database's fields
  // With named_fields at 3, slots 4 and 5 keep their numbers but show no names.
  show_field_columns(s.ui, definition, {.named_fields = definition.field_count});

  s.expect_rows({3, 4, 5}, {
      "         | 1  Name                     | 2  Company                   |         ",
      "         | 3  City                     | 4                            |         ",
      "         | 5                           | 6                            |         ",
  });
}

TEST(FieldColumns, LookupVariantCutsNamesAndMarksLookupFields) {
  ListScreen s;
  DatabaseDefinition definition = five_fields();
  definition.fields[0].name = "Customer name of 25 chars";
  definition.fields[0].lookup_source = 12;  // its text reaches the middle line, drawn over it
  definition.fields[1].name = "Company name of 25 chars.";
  definition.fields[3].lookup_source = 3;
  // With lookup_marks, names are cut to 21 characters. A field with a lookup source gets the mark
  // character, a blank and the source number after its name. For slot 1 that is 21 + 1 + 3 = 25
  // cells, the whole left name column.
  show_field_columns(s.ui, definition, {.lookup_marks = true});

  s.expect_rows({3, 4, 5}, {
      "         | 1  Customer name of 25 c\xDB 12| 2  Company name of 25 ch     |         ",
      "         | 3  City                     | 4  Amount\xDB 3                 |         ",
      "         | 5  Zip                      | 6                            |         ",
  });
}

TEST(FieldColumns, PickedNamesInInverseVideoAndMarksBeforeNames) {
  ListScreen s;
  const DatabaseDefinition definition = five_fields();
  show_field_columns(s.ui, definition);
  show_field_name_inverse(s.ui, definition, 2);
  show_field_name_inverse(s.ui, definition, 3);
  // The two mark cells follow the slot number: kFirst writes from the first cell, kSecond into the
  // second, and a two-character mark such as D1 fills both.
  show_field_mark(s.ui, 1, MarkCell::kFirst, "T");
  show_field_mark(s.ui, 3, MarkCell::kSecond, "A");
  show_field_mark(s.ui, 4, MarkCell::kFirst, "D1");
  show_field_name_inverse(s.ui, definition, 37);  // no such slot: nothing

  s.expect_rows({3, 4}, {
      "         | 1T Name                     | 2  Company                   |         ",
      "         | 3 ACity                     | 4D1Amount                    |         ",
  });
  EXPECT_EQ(s.attr_picture(3),
            "nnnnnnnnnnnninnnnnnnnnnnnnnnnnnnnnnnnnnnnnnniiiiiiinnnnnnnnnnnnnnnnnnnnnnnnnnnnn");
  // On row 4, indexes 13 to 17 hold slot 3's mark A and its name City, and indexes 42 to 43 hold
  // D1; all of these are inverse, while Amount stays normal.
  EXPECT_EQ(s.attr_picture(4),
            "nnnnnnnnnnnnniiiiinnnnnnnnnnnnnnnnnnnnnnnniinnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn");
  EXPECT_EQ(s.attr_picture(5), std::string(80, 'n'));
}

TEST(FieldColumns, ThePointerLeavesTheListAsItWas) {
  ListScreen s;
  const DatabaseDefinition definition = five_fields();
  show_field_columns(s.ui, definition);
  // Starting from slot 1, Right, Down and Left move the pointer through slots 2, 4 and 3. The
  // script then runs out, so the call throws with the pointer on slot 3.
  s.keys({extended_key(scan::kRight), extended_key(scan::kDown),
          extended_key(scan::kLeft)});  // 1, 2, 4, 3
  EXPECT_THROW(point_to_field(s.ui, 1, 5), InputExhausted);

  // The pointer character takes the place of slot 3's left border, and the hint fills row 25 while
  // the pointer waits.
  s.expect_rows({3, 4, 25}, {
      "         | 1  Name                     | 2  Company                   |         ",
      "         \x10 3  City                     | 4  Amount                    |         ",
      "                           Use \x1B\x18\x19\x1A and press ENTER                             ",
  });

  s.keys({ordinary_key(key_char::kEnter)});
  // The second call starts on slot 3, and Enter returns the slot under the pointer.
  EXPECT_EQ(point_to_field(s.ui, 3, 5), 3);
  EXPECT_EQ(s.picture(25), kBlankRow);  // the hint is cleared
}

}  // namespace
}  // namespace qv
