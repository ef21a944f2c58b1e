// The field definition editor: the list, the form and its rules, the normalisation.
#include <gtest/gtest.h>

#include "tests/common/temp_folder.h"
#include "tests/utilities/setup/setup_script.h"

namespace qv {
namespace {

using testing::SetupRun;
using testing::TempFolder;

// Line L of the form is on row L + 5, its entry from column 32.
std::string form_line(const SetupRun& run, int line) { return run.text(line + 5, 32, 25); }
std::string padded(const std::string& text) { return text + std::string(25 - text.size(), ' '); }

// A row of the field list from column 12 (column 11 holds the pointer): the number's digits,
// the name at 15, the length at 40, the type at 45 and the places at 68.
std::string list_row(const std::string& digits, const std::string& name,
                     const std::string& length, const std::string& type,
                     const std::string& places) {
  std::string row(59, ' ');
  auto put = [&](int column, const std::string& text) { row.replace(column - 12, text.size(), text); };
  put(12, digits);
  put(15, name);
  put(40, length);
  put(45, type);
  put(68, places);
  return row;
}

TEST(FieldList, PagesOfEighteenWithAPointer) {
  TempFolder folder;
  SetupRun run;
  run.type("cust").enter().open_form(2).fill_form("Balance", 8, 2, 9, {10}).down(30);
  EXPECT_FALSE(run.run());
  // Heading on the window's top line; field rows 4 to 21.
  EXPECT_EQ(run.text(2, 16, 54), "Field name" + std::string(13, '\xC4') + "Length" +
                                     std::string(3, '\xC4') + "Type" + std::string(12, '\xC4') +
                                     "Places");
  EXPECT_EQ(run.text(4, 12, 59), list_row("1", "", " 0", "", " 0"));
  EXPECT_EQ(run.text(5, 12, 59), list_row("2", "Balance", " 8", "Numeric Protected", " 2"));
  EXPECT_EQ(run.text(21, 12, 2), "18");
  EXPECT_EQ(run.text(23, 24, 32), "\x18\x19   Esc-Exit   F3-Toggle screen");
  EXPECT_EQ(run.text(24, 22, 36), "press \x11\xC4\xD9 to create field definition");
  // Down stops at the page's last field.
  EXPECT_EQ(run.text(21, 11, 1), "\x10");
  EXPECT_EQ(run.text(20, 11, 1), " ");
  EXPECT_EQ(run.text(4, 11, 1), " ");

  SetupRun toggled;
  toggled.type("cust").enter().type("F").down(3).key(scan::kF3).up();
  EXPECT_FALSE(toggled.run());
  EXPECT_EQ(toggled.text(4, 11, 3), "\x10" "19");  // the pointer on the page's first field
  EXPECT_EQ(toggled.text(21, 11, 3), " 36");
}

TEST(FieldForm, DrawnInBox36WithItsLabelsAndTitle) {
  TempFolder folder;
  SetupRun run;
  run.type("cust").enter().open_form(7);
  EXPECT_FALSE(run.run());
  EXPECT_EQ(run.text(4, 48, 8), "Field 7 ");
  EXPECT_EQ(run.text(20, 26, 25), "\x18\x19    Esc    PgUp    PgDn");
  const char* labels[] = {"Field name", "Length", "Places", "Character", "Date", "Update",
                          "Year", "Note", "Numeric", "Protected", "Invisible", "Uppercase",
                          "1stCaps"};
  for (int line = 1; line <= 13; ++line) {
    EXPECT_EQ(run.text(line + 5, 19, 10).find(labels[line - 1]), 0u) << line;
  }
  EXPECT_EQ(form_line(run, 2), padded("0"));
  EXPECT_EQ(form_line(run, 4), padded("Y"));
  EXPECT_EQ(form_line(run, 5), padded("N"));
  // The frame: rows 4 to 20, columns 17 to 59.
  EXPECT_EQ(run.text(4, 17, 1), "\xDA");
  EXPECT_EQ(run.text(20, 59, 1), "\xD9");
  // Editing starts on line 1.
  EXPECT_EQ(run.s.console.video.cursor.row, 6);
  EXPECT_EQ(run.s.console.video.cursor.column, 32);
}

TEST(FieldForm, DateOnALongUppercaseFieldShowsItsEffectsAtOnce) {
  TempFolder folder;
  SetupRun run;
  run.type("cust").enter().open_form(2);
  run.retype("Joined").enter().retype("30").enter().enter();  // name, length, places
  run.enter(8).type("Y").enter();                               // Uppercase (line 12)
  run.up(8).type("Y").down();                                   // Date (line 5)
  EXPECT_FALSE(run.run());
  EXPECT_EQ(form_line(run, 2), padded("8"));
  EXPECT_EQ(form_line(run, 4), padded("N"));
  EXPECT_EQ(form_line(run, 5), padded("Y"));
  EXPECT_EQ(form_line(run, 12), padded("N"));
  // Length 12 typed into a Date field stays 8.
  SetupRun retyped;
  retyped.type("cust").enter().open_form(2).fill_form("Joined", 30, 0, 5).down().enter();
  retyped.enter().retype("12").enter();
  EXPECT_FALSE(retyped.run());
  EXPECT_EQ(form_line(retyped, 2), padded("8"));
}

TEST(FieldForm, PlacesOfANumericField) {
  struct Case {
    const char* places;
    const char* shown;
  };
  const Case cases[] = {{"9", "0"}, {"5", "0"}, {"4", "4"}, {"2", "2"}, {".", "0"}};
  for (const Case& c : cases) {
    TempFolder folder;
    SetupRun run;
    // Length 5, Numeric, then back to the places.
    run.type("cust").enter().open_form(2).fill_form("Amount", 5, 0, 9).down().enter();
    run.enter(2).retype(c.places).enter();
    EXPECT_FALSE(run.run()) << c.places;
    EXPECT_EQ(form_line(run, 3), padded(c.shown)) << c.places;
  }
}

TEST(FieldForm, FieldOneIsOnlyEverACharacterField) {
  for (int line = 5; line <= 9; ++line) {
    TempFolder folder;
    SetupRun run;
    run.type("cust").enter().open_form(1).retype("Name").enter().retype("10").enter();
    run.enter(line - 3).type("Y").enter();
    EXPECT_FALSE(run.run()) << line;
    EXPECT_EQ(form_line(run, line), padded("N")) << line;
    EXPECT_EQ(form_line(run, 4), padded("Y")) << line;
    EXPECT_EQ(form_line(run, 2), padded("10")) << line;
  }
}

TEST(FieldForm, AnythingButYOrNIsRefusedEvenByEsc) {
  TempFolder folder;
  SetupRun run;
  run.type("cust").enter().open_form(1).enter(9).type("X").esc();
  EXPECT_FALSE(run.run());
  EXPECT_EQ(run.text(4, 48, 8), "Field 1 ");
  EXPECT_EQ(form_line(run, 10), padded("N"));
  EXPECT_EQ(run.s.console.video.cursor.row, 15);  // still editing line 10

  // A Y then Esc applies the line and closes the form.
  SetupRun accepted;
  accepted.type("cust").enter().open_form(1).retype("Name").enter().retype("10").enter();
  accepted.enter(7).type("x").esc().type("y").esc();
  EXPECT_FALSE(accepted.run());
  EXPECT_EQ(accepted.text(4, 12, 59), list_row("1", "Name", " 10", "Protected", " 0"));
}

TEST(FieldForm, PageKeysWrapAroundTheFields) {
  TempFolder folder;
  SetupRun down;
  down.type("cust").enter().open_form(36).key(scan::kPgDn);
  EXPECT_FALSE(down.run());
  EXPECT_EQ(down.text(4, 48, 8), "Field 1 ");
  EXPECT_EQ(down.s.console.video.cursor.row, 6);  // at line 1

  SetupRun up;
  up.type("cust").enter().open_form(1).key(scan::kPgUp);
  EXPECT_FALSE(up.run());
  EXPECT_EQ(up.text(4, 48, 9), "Field 36 ");

  // Up from line 1 goes to line 13, Down from 13 back to 1.
  SetupRun lines;
  lines.type("cust").enter().open_form(3).up();
  EXPECT_FALSE(lines.run());
  EXPECT_EQ(lines.s.console.video.cursor.row, 18);
}

// The rules of the lines, on one field of a state given directly.
struct RuleCase {
  const char* what;
  int field_number;
  FieldDefinition before;
  int line;
  const char* typed;
  FieldDefinition after;
};

FieldDefinition field_of(const char* name, std::int16_t length, FieldType type,
                         std::int16_t places = 0) {
  FieldDefinition field;
  field.name = name;
  field.length = length;
  field.type = type;
  field.places = places;
  return field;
}

template <typename Change>
FieldDefinition with(FieldDefinition field, Change change) {
  change(field);
  return field;
}

TEST(FieldForm, RulesOfTheLines) {
  const FieldDefinition text = field_of("Text", 30, FieldType::kCharacter);
  const FieldDefinition amount = field_of("Amount", 8, FieldType::kNumeric, 2);
  const RuleCase cases[] = {
      {"quote in a name", 2, text, 1, "Bob\"s", with(text, [](auto& f) { f.name = "Bob's"; })},
      {"negative length", 2, text, 2, "-12", with(text, [](auto& f) { f.length = 12; })},
      {"half to even", 2, text, 2, "2.5", with(text, [](auto& f) { f.length = 2; })},
      {"half up to even", 2, text, 2, "3.5", with(text, [](auto& f) { f.length = 4; })},
      {"length at places", 2, amount, 2, "2", with(amount, [](auto& f) {
         f.length = 2;
         f.places = 0;
       })},
      {"Year length", 2, field_of("Y", 10, FieldType::kYear), 2, "4",
       field_of("Y", 10, FieldType::kYear)},
      {"places of text", 2, text, 3, "3", text},
      {"Character Y", 2, amount, 4, "Y", with(amount, [](auto& f) {
         f.type = FieldType::kCharacter;
         f.places = 0;
       })},
      {"Update", 2, with(text, [](auto& f) { f.is_protected = f.uppercase = true; }), 6, "Y",
       with(text, [](auto& f) {
         f.type = FieldType::kUpdate;
         f.length = 8;
       })},
      {"Year", 2, with(text, [](auto& f) { f.first_capitals = true; }), 7, "Y",
       with(text, [](auto& f) {
         f.type = FieldType::kYear;
         f.length = 10;
       })},
      {"Note", 2, with(text, [](auto& f) { f.invisible = f.uppercase = true; }), 8, "Y",
       with(text, [](auto& f) { f.type = FieldType::kNote; })},
      {"Numeric", 2, with(text, [](auto& f) { f.is_protected = f.uppercase = true; }), 9, "Y",
       with(text, [](auto& f) {
         f.type = FieldType::kNumeric;
         f.is_protected = true;
       })},
      {"Protected ends Invisible", 2, with(text, [](auto& f) { f.invisible = true; }), 10, "Y",
       with(text, [](auto& f) { f.is_protected = true; })},
      {"Protected Update", 2, field_of("U", 8, FieldType::kUpdate), 10, "Y",
       field_of("U", 8, FieldType::kUpdate)},
      {"Invisible ends Protected", 2, with(text, [](auto& f) { f.is_protected = true; }), 11,
       "Y", with(text, [](auto& f) { f.invisible = true; })},
      {"Invisible Note", 2, field_of("N", 100, FieldType::kNote), 11, "Y",
       field_of("N", 100, FieldType::kNote)},
      {"Uppercase ends 1stCaps", 2, with(text, [](auto& f) { f.first_capitals = true; }), 12,
       "Y", with(text, [](auto& f) { f.uppercase = true; })},
      {"Uppercase Numeric", 2, amount, 12, "Y", amount},
      {"1stCaps ends Uppercase", 2, with(text, [](auto& f) { f.uppercase = true; }), 13, "y",
       with(text, [](auto& f) { f.first_capitals = true; })},
      {"N clears", 2, with(text, [](auto& f) { f.uppercase = true; }), 12, "N", text},
  };
  for (const RuleCase& c : cases) {
    testing::HeadlessScreen s;
    s.ui.menus = load_utilities_menu_table();
    SetupState setup;
    setup.definition.fields[c.field_number - 1] = c.before;
    for (int line = 1; line < c.line; ++line) s.backend.press(ordinary_key(13));
    s.backend.press(extended_key(scan::kAltEnd));
    s.backend.type(c.typed);
    s.backend.press(ordinary_key(27));
    run_field_form(s.ui, setup, c.field_number);
    EXPECT_EQ(setup.definition.fields[c.field_number - 1], c.after) << c.what;
  }
}

TEST(FieldForm, NOnTheLineOfTheTypeLeavesATextFieldUntilTheFormEnds) {
  TempFolder folder;
  SetupRun run;
  run.type("cust").enter().open_form(2).fill_form("Amount", 8, 2, 9).down().enter().enter(3);
  run.type("N").enter().enter(4).type("N").enter().up(3);  // Character N, Numeric N
  EXPECT_FALSE(run.run());
  EXPECT_EQ(form_line(run, 4), padded("N"));
  EXPECT_EQ(form_line(run, 9), padded("N"));
  EXPECT_EQ(form_line(run, 3), padded("2"));

  SetupRun ended;
  ended.type("cust").enter().open_form(2).fill_form("Amount", 8, 2, 9).down().enter();
  ended.enter(8).type("N").esc();
  EXPECT_FALSE(ended.run());
  EXPECT_EQ(ended.text(5, 12, 59), list_row("2", "Amount", " 8", "", " 0"));
}

// ---- Normalisation ----

TEST(Normalisation, BringsEveryFieldIntoAConsistentState) {
  SetupState setup;
  auto& fields = setup.definition.fields;
  fields[0] = field_of("Name", 20, FieldType::kCharacter);
  fields[0].lookup_target = 3;
  // Field 2: cleared name, was a protected Numeric on the screen.
  fields[1] = field_of("", 8, FieldType::kNumeric, 2);
  fields[1].is_protected = true;
  fields[1].screen_position = 405;
  // Field 3: a lookup field filled from field 1, no longer Character.
  fields[2] = field_of("Copy", 8, FieldType::kDate);
  fields[2].lookup_source = 1;
  // Field 4: validated, but its length is now 2.
  fields[3] = field_of("Code", 2, FieldType::kCharacter);
  fields[3].validation = "AB";
  // Field 5: a Note placed on the screen.
  fields[4] = field_of("Memo", 100, FieldType::kNote);
  fields[4].screen_position = 725;
  // Field 6: a calculated field set to Character, with its equation in slot 2.
  fields[5] = field_of("Total", 10, FieldType::kCharacter);
  fields[5].calculation_slot = 2;
  fields[5].factor = 1.5f;
  setup.equation_slots[1] = {6, "3+4$1.5"};
  setup.definition.equations[1] = "+C+D$_";
  // Field 10: a calculated Numeric over the Numeric field 9 keeps its slot.
  fields[8] = field_of("Gross", 10, FieldType::kNumeric, 2);
  fields[9] = field_of("Net", 10, FieldType::kNumeric, 2);
  fields[9].calculation_slot = 3;
  setup.equation_slots[2] = {10, "9"};
  setup.definition.equations[2] = "+I";
  // Field 8: a validated field of length 1 keeps its validation.
  fields[7] = field_of("Flag", 1, FieldType::kCharacter);
  fields[7].validation = "YN";
  // Field 12: unnamed, a lookup field of the source field 1 (whose target is field 3).
  fields[11].lookup_source = 1;

  normalise_fields(setup);
  EXPECT_EQ(fields[1], FieldDefinition{});
  EXPECT_EQ(fields[0].lookup_target, 0);
  EXPECT_EQ(fields[2].lookup_source, 0);
  EXPECT_EQ(fields[3].validation, "");
  EXPECT_EQ(fields[4].screen_position, 0);
  EXPECT_EQ(fields[5].calculation_slot, 0);
  EXPECT_EQ(fields[5].factor, 0.0f);
  EXPECT_EQ(setup.equation_slots[1].field, 0);
  EXPECT_EQ(setup.equation_slots[1].typed_text, "");
  EXPECT_EQ(setup.definition.equations[1], "");
  EXPECT_EQ(fields[9].calculation_slot, 3);
  EXPECT_EQ(setup.definition.equations[2], "+I");
  EXPECT_EQ(fields[7].validation, "YN");
  EXPECT_EQ(fields[11], FieldDefinition{});
  EXPECT_EQ(setup.definition.field_count, 10);
}

// A link or an equation naming a field that was removed or changed type goes at both ends, so
// the saved definition never names a field that cannot hold it.
TEST(Normalisation, LinksAndEquationsOfARemovedOrChangedFieldAreCleared) {
  SetupState setup;
  auto& fields = setup.definition.fields;
  fields[0] = field_of("Name", 20, FieldType::kCharacter);
  // Field 2 lost its name: its link to field 3 goes at both ends.
  fields[1] = field_of("", 10, FieldType::kCharacter);
  fields[1].lookup_target = 3;
  fields[2] = field_of("Copy", 10, FieldType::kCharacter);
  fields[2].lookup_source = 2;
  // Field 4 became a Date: its link to field 5 goes at both ends.
  fields[3] = field_of("Since", 8, FieldType::kDate);
  fields[3].lookup_target = 5;
  fields[4] = field_of("Again", 10, FieldType::kCharacter);
  fields[4].lookup_source = 4;
  // Field 6 stays Numeric, field 7 became Character: the equation of 8 over 7 is freed, the
  // one of 9 over 6 stays.
  fields[5] = field_of("Price", 8, FieldType::kNumeric);
  fields[6] = field_of("Count", 8, FieldType::kCharacter);
  fields[7] = field_of("Total", 10, FieldType::kNumeric);
  fields[7].calculation_slot = 1;
  fields[7].factor = 2;
  setup.equation_slots[0] = {8, "+6*7$2"};
  setup.definition.equations[0] = "+F*G$_";
  fields[8] = field_of("Tax", 10, FieldType::kNumeric);
  fields[8].calculation_slot = 2;
  setup.equation_slots[1] = {9, "+6"};
  setup.definition.equations[1] = "+F";
  // Fields 10 and 11 still hold their link.
  fields[9] = field_of("Town", 10, FieldType::kCharacter);
  fields[9].lookup_target = 11;
  fields[10] = field_of("Place", 10, FieldType::kCharacter);
  fields[10].lookup_source = 10;

  normalise_fields(setup);
  EXPECT_EQ(fields[1].lookup_target, 0);
  EXPECT_EQ(fields[2].lookup_source, 0);
  EXPECT_EQ(fields[3].lookup_target, 0);
  EXPECT_EQ(fields[4].lookup_source, 0);
  EXPECT_EQ(fields[7].calculation_slot, 0);
  EXPECT_EQ(fields[7].factor, 0.0f);
  EXPECT_EQ(setup.equation_slots[0].field, 0);
  EXPECT_EQ(setup.definition.equations[0], "");
  EXPECT_EQ(fields[8].calculation_slot, 2);
  EXPECT_EQ(setup.definition.equations[1], "+F");
  EXPECT_EQ(fields[9].lookup_target, 11);
  EXPECT_EQ(fields[10].lookup_source, 10);
  EXPECT_EQ(setup.definition.field_count, 11);
}

TEST(Normalisation, ClearingANameThroughTheFormDropsTheFieldCount) {
  TempFolder folder;
  SetupRun run;
  run.type("cust").enter().open_form(1).fill_form("Name", 10, 0, 4).down();
  run.enter().fill_form("Amount", 8, 2, 9).down().enter().retype("").esc().esc().type("S");
  EXPECT_FALSE(run.run());
  // Field 2 was the last named one: nothing is invalid and the saved count is 1.
  EXPECT_EQ(read_definition_file("cust").field_count, 1);
  EXPECT_EQ(read_definition_file("cust").record_width, 10);
}

}  // namespace
}  // namespace qv
