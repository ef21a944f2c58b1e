// Calculated fields: the encoding of typed equations, Define with its refusals and List.
#include <gtest/gtest.h>

#include "tests/utilities/setup/editor_script.h"

namespace qv {
namespace {

using testing::EditorRun;
using testing::named_field;

// Field 1 Character, 2 to 35 Numeric, 7 Character; 36 Numeric.
DatabaseDefinition numeric_fields() {
  DatabaseDefinition definition;
  definition.fields[0] = named_field("Name", 10, FieldType::kCharacter);
  for (int n = 2; n <= kFieldSlots; ++n) {
    definition.fields[n - 1] = named_field("F" + std::to_string(n), 8, FieldType::kNumeric);
  }
  definition.fields[6] = named_field("Text", 8, FieldType::kCharacter);
  definition.field_count = kFieldSlots;
  return definition;
}

struct EquationCase {
  const char* typed;
  int field;
  const char* encoded;  // nullptr: refused
  float factor;
};

TEST(EquationEncoding, TypedEquationsAndTheirSteps) {
  const EquationCase cases[] = {
      {"2+3", 6, "+B+C", 0},
      {"+2+3", 6, "+B+C", 0},
      {"2*3$1.5", 6, "+B*C$_", 1.5f},
      {"2$.5-4", 6, "+B$_-D", 0.5f},
      {"2$3/4", 6, "+B$_/D", 3},
      {"6+2", 6, nullptr, 0},      // 6 is not below 6
      {"1+2", 6, nullptr, 0},      // 1 is below 2
      {"2+", 6, nullptr, 0},       // ends on an operator
      {"2$", 6, nullptr, 0},
      {"2$0", 6, nullptr, 0},      // zero factor
      {"2$3$4", 6, nullptr, 0},    // a second constant
      {"$3", 6, nullptr, 0},       // a constant without an operand before it
      {"", 6, nullptr, 0},         // "+" alone ends on an operator
      {"05", 6, nullptr, 0},       // the 5 is then read as an operator
      {"2x3", 6, nullptr, 0},
      {"7", 9, nullptr, 0},        // field 7 is not Numeric
      {"2$-1.5", 6, "+B$_", -1.5f},
      {"2$1E3", 6, "+B$_", 1000},
      {"2$123456789", 6, "+B$_", 12345678},  // the 9th character is ignored
      {"2$9E99", 6, nullptr, 0},   // beyond single precision
      {"35", 36, "+c", 0},
      {"2+35", 36, "+B+c", 0},
      {"12-10*2", 20, "+L-J*B", 0},
      {"10$2*11", 20, "+J$_*K", 2},
      {"3", 3, nullptr, 0},
      {"2", 3, "+B", 0},
  };
  const DatabaseDefinition definition = numeric_fields();
  for (const EquationCase& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto equation = encode_equation(c.typed, c.field, definition);
    if (c.encoded == nullptr) {
      EXPECT_FALSE(equation.has_value());
      continue;
    }
    ASSERT_TRUE(equation.has_value());
    EXPECT_EQ(equation->encoded, c.encoded);
    EXPECT_EQ(equation->factor, c.factor);
    EXPECT_EQ(equation->typed.front(), '+');
  }
}

// Fields: 1 Name, 2 and 3 Numeric, 4 Character, 5 and 6 Numeric.
DatabaseDefinition small_database() {
  DatabaseDefinition definition;
  definition.fields[0] = named_field("Name", 10, FieldType::kCharacter);
  definition.fields[1] = named_field("Price", 8, FieldType::kNumeric);
  definition.fields[2] = named_field("Count", 8, FieldType::kNumeric);
  definition.fields[3] = named_field("Note", 8, FieldType::kCharacter);
  definition.fields[4] = named_field("Tax", 8, FieldType::kNumeric);
  definition.fields[5] = named_field("Total", 10, FieldType::kNumeric);
  definition.field_count = 6;
  return definition;
}

// From field 1 of the two-column list to field 6: right to 2, down to 4 and 6.
EditorRun& to_field_6(EditorRun& run) { return run.right().down(2); }

TEST(CalculatedFields, DefineStoresTheEquationInTheLowestFreeSlot) {
  EditorRun run(small_database());
  run.setup.equation_slots[0] = {5, "+2"};
  run.setup.definition.equations[0] = "+B";
  run.setup.definition.fields[4].calculation_slot = 1;
  run.type("D");
  to_field_6(run).enter().type("2*3$1.5").enter();
  run.type("L");
  EXPECT_FALSE(run.run(run_calculated_fields));
  const FieldDefinition& total = run.setup.definition.fields[5];
  EXPECT_EQ(total.calculation_slot, 2);
  EXPECT_EQ(total.factor, 1.5f);
  EXPECT_EQ(type_description(total), "Numeric Calc          ");
  EXPECT_EQ(run.setup.definition.equations[1], "+B*C$_");
  EXPECT_EQ(run.setup.equation_slots[1].field, 6);
  EXPECT_EQ(run.setup.equation_slots[1].typed_text, "+2*3$1.5");
  EXPECT_TRUE(run.setup.unsaved_changes);
  // The List.
  EXPECT_EQ(run.text(1, 31, 17), "Calculated Fields");
  EXPECT_EQ(run.row(2), std::string(79, '\xC4') + " ");
  EXPECT_EQ(run.text(5, 1, 15), "Field 5 = +2   ");
  EXPECT_EQ(run.text(6, 1, 19), "Field 6 = +2*3$1.5 ");
  EXPECT_EQ(run.text(23, 1, 79), std::string(79, '\xC4'));
}

TEST(CalculatedFields, TheEquationLineAndItsPrompts) {
  EditorRun run(small_database());
  run.type("D");
  to_field_6(run).enter();
  EXPECT_FALSE(run.run(run_calculated_fields));
  EXPECT_EQ(run.text(1, 3, 66),
            "+ Add   - Subtract   * Multiply   / Divide   $ Multiply by a value");
  EXPECT_EQ(run.text(23, 10, 8), "Total=  ");
  EXPECT_EQ(run.text(25, 33, 16), "Type in equation");
  EXPECT_EQ(run.text(24, 1, 80), std::string(80, ' '));
  EXPECT_EQ(run.s.console.video.cursor.row, 23);
  EXPECT_EQ(run.s.console.video.cursor.column, 18);
}

TEST(CalculatedFields, AnInvalidEquationIsTypedAgainFromTheStoredText) {
  auto script = [](EditorRun& run) -> EditorRun& {
    run.type("D");
    to_field_6(run).enter().type("2+3").enter();
    run.type("D");
    return to_field_6(run).enter().key(scan::kAltEnd).type("6+2").enter();
  };
  EditorRun shown(small_database());  // the message, before ENTER
  script(shown);
  EXPECT_FALSE(shown.run(run_calculated_fields));
  EXPECT_EQ(shown.text(25, 25, 19), "Invalid equation...");

  EditorRun run(small_database());
  script(run).enter();
  EXPECT_FALSE(run.run(run_calculated_fields));
  EXPECT_EQ(run.text(23, 10, 14), "Total=  +2+3  ");
  EXPECT_EQ(run.setup.definition.equations[0], "+B+C");
  EXPECT_EQ(run.setup.equation_slots[0].typed_text, "+2+3");

  // Defined again with a valid equation: the same slot, replaced.
  EditorRun replaced(small_database());
  script(replaced).enter().key(scan::kAltEnd).type("3").enter();
  EXPECT_FALSE(replaced.run(run_calculated_fields));
  EXPECT_EQ(replaced.setup.definition.equations[0], "+C");
  EXPECT_EQ(replaced.setup.equation_slots[0].typed_text, "+3");
  EXPECT_EQ(replaced.setup.equation_slots[1].field, 0);
  EXPECT_EQ(replaced.setup.definition.fields[5].calculation_slot, 1);

  // A new field whose first equation fails keeps no slot.
  EditorRun fresh(small_database());
  fresh.type("D");
  to_field_6(fresh).enter().type("2+").enter().enter();
  EXPECT_FALSE(fresh.run(run_calculated_fields));
  EXPECT_EQ(fresh.text(23, 10, 10), "Total=    ");
  EXPECT_EQ(fresh.setup.equation_slots[0].field, 0);
  EXPECT_EQ(fresh.setup.definition.fields[5].calculation_slot, 0);
  EXPECT_FALSE(fresh.setup.unsaved_changes);
}

TEST(CalculatedFields, FieldsThatCannotBeCalculatedBeep) {
  // Field 2 is below 3, field 4 is not Numeric; an unnamed field does not end the pointing.
  EditorRun run(small_database());
  run.type("D").right().enter().right(3).enter().down(3).enter();
  EXPECT_FALSE(run.run(run_calculated_fields));
  EXPECT_EQ(run.s.backend.beeps, 2);
  EXPECT_EQ(run.text(23, 10, 6), std::string(6, ' '));

  // All ten slots belong to other fields.
  EditorRun full(small_database());
  for (int slot = 1; slot <= kEquationSlots; ++slot) {
    full.setup.equation_slots[slot - 1] = {static_cast<std::int16_t>(20 + slot), "+2"};
  }
  full.type("D");
  to_field_6(full).enter();
  EXPECT_FALSE(full.run(run_calculated_fields));
  EXPECT_EQ(full.s.backend.beeps, 1);
}

TEST(CalculatedFields, ListWithNothingDefined) {
  EditorRun run(small_database());
  run.type("L");
  EXPECT_FALSE(run.run(run_calculated_fields));
  EXPECT_EQ(run.text(5, 1, 13), "None defined ");
  EXPECT_EQ(run.text(23, 1, 79), std::string(79, '\xC4'));
  EXPECT_EQ(run.text(25, 35, 6), "press ");
}

}  // namespace
}  // namespace qv
