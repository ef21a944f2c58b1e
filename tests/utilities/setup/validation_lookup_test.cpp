// Validate, Lookup and Data keys on their own, their place in the setup menu, and a database
// designed with one of each saved and read back.
#include <gtest/gtest.h>

#include "common/toolbox/toolbox.h"
#include "tests/common/temp_folder.h"
#include "tests/utilities/setup/editor_script.h"
#include "tests/utilities/setup/setup_script.h"

namespace qv {
namespace {

using testing::EditorRun;
using testing::named_field;

// ---- Validate ----

// 1 Name, 2 Flag (one character), 3 Code (one character, validated AB), 4 Sum (Numeric of 1),
// 36 Last (one character).
DatabaseDefinition validation_database() {
  DatabaseDefinition definition;
  definition.fields[0] = named_field("Name", 10, FieldType::kCharacter);
  definition.fields[1] = named_field("Flag", 1, FieldType::kCharacter);
  definition.fields[2] = named_field("Code", 1, FieldType::kCharacter);
  definition.fields[2].validation = "AB";
  definition.fields[3] = named_field("Sum", 1, FieldType::kNumeric);
  definition.fields[35] = named_field("Last", 1, FieldType::kCharacter);
  definition.field_count = 36;
  return definition;
}

TEST(Validate, OnlyOneCharacterFieldsFrom2To35) {
  // Field 1, the Numeric field 4 and field 36: the pointing goes on without a message.
  EditorRun run(validation_database());
  run.enter().right(3).enter().key(scan::kEnd).enter();
  EXPECT_FALSE(run.run(run_validation_editor));
  EXPECT_EQ(run.text(1, 35, 8), "Validate");
  EXPECT_EQ(run.text(22, 10, 40), "Select field to validate or Esc to Exit ");
  EXPECT_EQ(run.text(23, 30, 10), std::string(10, ' '));
}

TEST(Validate, DoubleQuoteRefusedAndF2Empties) {
  auto script = [](EditorRun& run) -> EditorRun& {
    return run.down().enter().type("X\"Y").enter();
  };
  EditorRun refused(validation_database());
  script(refused);
  EXPECT_FALSE(refused.run(run_validation_editor));
  EXPECT_EQ(refused.setup.definition.fields[2].validation, "AB");
  EXPECT_EQ(refused.text(22, 1, 18), "Validation = [AB] ");
  EXPECT_EQ(refused.text(22, 41, 21), "Type new validation: ");
  EXPECT_EQ(refused.text(23, 30, 21), "Esc-Cancel   F2-Erase");
  // The chosen field's name in input_attr over its place in the list (field 3: row 4).
  const std::string attrs = refused.s.attr_picture(4);
  EXPECT_EQ(attrs.substr(14, 4), "iiii");
  EXPECT_EQ(attrs.substr(44, 4), "nnnn");

  EditorRun erased(validation_database());
  script(erased).key(scan::kF2);
  EXPECT_FALSE(erased.run(run_validation_editor));
  EXPECT_EQ(erased.setup.definition.fields[2].validation, "");
  EXPECT_EQ(erased.text(22, 1, 16), "Validation = [] ");

  // F3 asks again and keeps the validation; Esc goes back to the pointing.
  EditorRun escaped(validation_database());
  script(escaped).type("Q").key(scan::kF3).type("Q").esc();
  EXPECT_FALSE(escaped.run(run_validation_editor));
  EXPECT_EQ(escaped.setup.definition.fields[2].validation, "AB");
  EXPECT_EQ(escaped.text(22, 1, 50),
            std::string(9, ' ') + "Select field to validate or Esc to Exit  ");

  // An empty entry asks again; a new text is taken and the list comes back; Esc leaves.
  EditorRun typed(validation_database());
  script(typed).enter().type("YN").enter().esc();
  EXPECT_TRUE(typed.run(run_validation_editor));
  EXPECT_EQ(typed.setup.definition.fields[2].validation, "YN");
  EXPECT_FALSE(typed.setup.unsaved_changes);
}

// ---- Lookup ----

// 1 Name, 2 Town, 3 Code, 4 Amount (Numeric), 5 Place, 6 unnamed, 7 Area.
DatabaseDefinition lookup_database() {
  DatabaseDefinition definition;
  definition.fields[0] = named_field("Name", 10, FieldType::kCharacter);
  definition.fields[1] = named_field("Town", 10, FieldType::kCharacter);
  definition.fields[2] = named_field("Code", 10, FieldType::kCharacter);
  definition.fields[3] = named_field("Amount", 8, FieldType::kNumeric);
  definition.fields[4] = named_field("Place of the customer's office", 25, FieldType::kCharacter);
  definition.fields[6] = named_field("Area", 10, FieldType::kCharacter);
  definition.field_count = 7;
  return definition;
}

void link(DatabaseDefinition& definition, int lookup, int source) {
  definition.fields[lookup - 1].lookup_source = static_cast<std::int16_t>(source);
  definition.fields[source - 1].lookup_target = static_cast<std::int16_t>(lookup);
}

TEST(Lookup, LinksALookupFieldToASourceBelowIt) {
  EditorRun run(lookup_database());
  // Field 1 is refused as a lookup field; 5 is taken, then its source 2 (left to 4, up to 2).
  run.enter().down(2).enter().left().up().enter();
  EXPECT_FALSE(run.run(run_lookup_editor));
  EXPECT_EQ(run.setup.definition.fields[4].lookup_source, 2);
  EXPECT_EQ(run.setup.definition.fields[1].lookup_target, 5);
  EXPECT_FALSE(run.setup.unsaved_changes);
  // The list again: the name cut to 21, character 219 and the source's number.
  EXPECT_EQ(run.text(1, 30, 19), "Define lookup field");
  EXPECT_EQ(run.text(5, 11, 29), " 5  Place of the customer\xDB 2 ");
  EXPECT_EQ(run.text(22, 1, 51), "Select lookup field or F2 to delete or Esc to Exit ");
}

TEST(Lookup, Refusals) {
  // A source not below the lookup field: 3 takes neither 3 nor 5; the source prompt stays.
  EditorRun below(lookup_database());
  below.down().enter().enter().down().enter();
  EXPECT_FALSE(below.run(run_lookup_editor));
  EXPECT_EQ(below.setup.definition.fields[2].lookup_source, 0);
  EXPECT_EQ(below.text(23, 1, 37), "Select source field or Esc to Cancel ");

  // Field 1 as lookup field: no source is asked.
  EditorRun first(lookup_database());
  first.enter();
  EXPECT_FALSE(first.run(run_lookup_editor));
  EXPECT_EQ(first.text(23, 1, 20), std::string(20, ' '));

  // After 5 is linked to 2, 5 is no lookup field again and 2 no source for 7; 7 takes 1.
  EditorRun linked(lookup_database());
  link(linked.setup.definition, 5, 2);
  linked.down(2).enter().down().enter().up(2).left().enter().left().enter();
  EXPECT_FALSE(linked.run(run_lookup_editor));
  const auto& fields = linked.setup.definition.fields;
  EXPECT_EQ(fields[6].lookup_source, 1);
  EXPECT_EQ(fields[0].lookup_target, 7);
  EXPECT_EQ(fields[1].lookup_target, 5);
  EXPECT_EQ(fields[4].lookup_source, 2);

  // A Numeric field is neither end.
  EditorRun numeric(lookup_database());
  numeric.right(3).enter();
  EXPECT_FALSE(numeric.run(run_lookup_editor));
  EXPECT_EQ(numeric.text(23, 1, 20), std::string(20, ' '));
}

TEST(Lookup, EscAtTheSourceAsksForTheLookupFieldAgain) {
  EditorRun run(lookup_database());
  run.down().enter().esc().down().enter().up(2).enter().esc();
  EXPECT_TRUE(run.run(run_lookup_editor));
  // Esc at the source of 3; the pointer went on from 3 to 5, whose source is 1.
  EXPECT_EQ(run.setup.definition.fields[2].lookup_source, 0);
  EXPECT_EQ(run.setup.definition.fields[4].lookup_source, 1);
}

TEST(Lookup, DeleteRemovesTheLinkAtBothEnds) {
  EditorRun run(lookup_database());
  link(run.setup.definition, 5, 2);
  run.key(scan::kF2);
  EditorRun prompt(lookup_database());
  prompt.key(scan::kF2);
  EXPECT_FALSE(prompt.run(run_lookup_editor));
  EXPECT_EQ(prompt.text(23, 1, 41), "Select field to delete or Esc to Cancel  ");

  // Deleting field 3 (no link) changes nothing; deleting 5 removes its link.
  run.down().enter().key(scan::kF2).down().enter();
  EXPECT_FALSE(run.run(run_lookup_editor));
  EXPECT_EQ(run.setup.definition.fields[4].lookup_source, 0);
  EXPECT_EQ(run.setup.definition.fields[1].lookup_target, 0);
  EXPECT_EQ(run.text(5, 11, 12), " 5  Place of");
  EXPECT_EQ(run.text(5, 36, 1), " ");
}

// ---- Data keys ----

TEST(DataKeys, TwoColumnsOfThirteen) {
  EditorRun run{DatabaseDefinition{}};
  run.setup.definition.data_keys[0] = "Dear Sir";
  EXPECT_FALSE(run.run(run_data_keys_editor));
  const std::string unset(24, '_');
  const std::string expected[] = {
      "H........+------------------------Data Keys---------------------------+........H",
      "H........|                                                            |........H",
      "H........|  A Dear Sir                    N " + unset + "  |........H",
      "H........|  M " + unset + "    Z " + unset + "  |........H",
      "H........+-------------------------Esc-Exit---------------------------+........H",
  };
  const int rows[] = {3, 4, 5, 17, 18};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(run.s.picture(rows[i]), expected[i]) << rows[i];
  EXPECT_EQ(run.text(25, 30, 10), "Select key");
}

TEST(DataKeys, ChoosingAndTypingAKey) {
  // 1 and Up do nothing; m chooses M: its mark and the entry.
  EditorRun chosen{DatabaseDefinition{}};
  chosen.type("1").up().type("m");
  EXPECT_FALSE(chosen.run(run_data_keys_editor));
  EXPECT_EQ(chosen.text(17, 12, 1), "\xFB");
  EXPECT_EQ(chosen.text(25, 15, 22), "Type in data for key: ");

  EditorRun run{DatabaseDefinition{}};
  run.setup.definition.data_keys[0] = "Dear Sir";
  run.setup.definition.data_keys[1] = "Old";
  run.setup.definition.data_keys[2] = "Kept";
  // A double quote is refused; Esc and F2 keep the old text; an empty text undefines the key.
  run.type("a").key(scan::kAltEnd).type("Say \"hi\"").enter();
  run.type("m").type("Madam").enter();
  run.type("b").key(scan::kAltEnd).enter();
  run.type("c").type("X").esc().type("c").type("X").key(scan::kF2);
  run.esc();
  EXPECT_TRUE(run.run(run_data_keys_editor));
  const auto& keys = run.setup.definition.data_keys;
  EXPECT_EQ(keys[0], "Dear Sir");
  EXPECT_EQ(keys[12], "Madam");
  EXPECT_EQ(keys[1], "");
  EXPECT_EQ(keys[2], "Kept");
  EXPECT_FALSE(run.setup.unsaved_changes);
}

// ---- Through the setup menu and saved ----

TEST(SetupEditors, ReachedFromTheSetupMenu) {
  struct Case {
    const char* hot_key;
    int row;
    int column;
    const char* shown;
  };
  const Case cases[] = {
      {"C", 14, 25, "Define"},
      {"D", 3, 35, "Data Keys"},
      {"L", 1, 30, "Define lookup field"},
      {"V", 1, 35, "Validate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hot_key);
    testing::TempFolder folder;
    testing::SetupRun run;
    run.type("cust").enter().type(c.hot_key);
    EXPECT_FALSE(run.run());
    EXPECT_EQ(run.text(c.row, c.column, static_cast<int>(std::string(c.shown).size())), c.shown);
  }
}

TEST(SetupEditors, OneOfEachSavedInTheDefinitionFile) {
  testing::TempFolder folder;
  testing::SetupRun run;
  run.type("cust").enter();
  // After each form the list points at field 1 again.
  run.open_form(1).fill_form("Name", 10, 0, 4).down(1).enter();
  run.fill_form("Price", 8, 2, 9).down(2).enter();
  run.fill_form("Total", 10, 2, 9).down(3).enter();
  run.fill_form("Flag", 1, 0, 4).down(4).enter();
  run.fill_form("Town", 10, 0, 4).esc();
  // Field 3 = field 2 times 1.5.
  run.type("CD").down().enter().type("2$1.5").enter().esc();
  // Field 4 takes Y or N.
  run.type("V").key(scan::kRight).down().enter().type("YN").enter().esc();
  // Field 5 is filled from field 1.
  run.type("L").down(2).enter().up(2).enter().esc();
  // Key A.
  run.type("D").type("a").type("Hello").enter().esc();
  run.type("S");
  EXPECT_FALSE(run.run());

  const std::string text = testing::read_host_file("CUSTX");
  const StoredDefinition stored = parse_definition_text(text);
  const StoredField& total = stored.lines[2];
  EXPECT_EQ(total.kind, 2);
  EXPECT_EQ(total.subtype, 27);
  EXPECT_EQ(total.factor, 1.5f);
  EXPECT_EQ(stored.lines[26].extra_text, "+B$_");
  EXPECT_EQ(stored.lines[3].kind, 4);
  EXPECT_EQ(stored.lines[3].picture, "\x1EYN");
  EXPECT_EQ(stored.lines[4].lookup_source, 1);
  EXPECT_EQ(stored.lines[0].lookup_target, 5);
  EXPECT_EQ(stored.lines[0].extra_text, "Hello");
  EXPECT_NE(text.find("\r\n10,\"#######.##\",\"\",\"Total\",2,27,565,1.5,0,0,0\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("\r\n0,\"\",\"+B$_\",\"\",1,0,0,0,0,0,0\r\n"), std::string::npos);
}

// Links and equations left naming a field that the field editor changed are gone from the file.
TEST(SetupEditors, AChangedFieldTakesItsLinksAndEquationsOutOfTheFile) {
  testing::TempFolder folder;
  testing::SetupRun run;
  run.type("cust").enter();
  run.open_form(1).fill_form("Name", 10, 0, 4).down(1).enter();
  run.fill_form("Price", 8, 0, 9).down(2).enter();
  run.fill_form("Total", 10, 0, 9).down(3).enter();
  run.fill_form("Town", 10, 0, 4).down(4).enter();
  run.fill_form("Place", 10, 0, 4).esc();
  run.type("CD").down().enter().type("2").enter().esc();  // Total = Price
  run.type("L").down(2).enter().key(scan::kLeft).enter().esc();  // Place from Town
  // Price becomes Character, Town Numeric.
  run.type("F").down(1).enter().enter(3).type("Y").esc();
  run.down(3).enter().enter(8).type("Y").esc().esc();
  run.type("S");
  EXPECT_FALSE(run.run());

  const StoredDefinition stored = parse_definition_text(testing::read_host_file("CUSTX"));
  EXPECT_EQ(stored.lines[2].kind, 1);
  EXPECT_EQ(stored.lines[2].subtype, 0);
  EXPECT_EQ(stored.lines[26].extra_text, "");
  EXPECT_EQ(stored.lines[3].picture, "##########");
  EXPECT_EQ(stored.lines[3].lookup_target, 0);
  EXPECT_EQ(stored.lines[4].lookup_source, 0);
}

// A lookup field may be linked before it has a name; unnamed at the save, its link is not
// written.
TEST(SetupEditors, ALinkToAnUnnamedFieldIsNotSaved) {
  testing::TempFolder folder;
  EditorRun run(lookup_database());
  run.setup.definition.fields[5] = named_field("Spare", 10, FieldType::kCharacter);
  link(run.setup.definition, 8, 2);
  link(run.setup.definition, 5, 1);
  run.setup.database_name = "LINKS";
  save_file(run.s.ui, run.setup);
  const DatabaseDefinition saved = read_definition_file("LINKS");
  EXPECT_EQ(saved.fields[7].lookup_source, 0);
  EXPECT_EQ(saved.fields[1].lookup_target, 0);
  EXPECT_EQ(saved.fields[4].lookup_source, 1);
  EXPECT_EQ(saved.fields[0].lookup_target, 5);
}

}  // namespace
}  // namespace qv
