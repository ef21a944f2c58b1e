// The pass after every field form that brings all fields into a consistent state.
#include "utilities/setup/file_setup.h"

namespace qv {
namespace {

// A lookup field loses its link at both ends: its source no longer names it as target.
void remove_lookup_link(DatabaseDefinition& definition, int n) {
  FieldDefinition& field = definition.fields[n - 1];
  const int source = field.lookup_source;
  if (source >= 1 && source <= kFieldSlots &&
      definition.fields[source - 1].lookup_target == n) {
    definition.fields[source - 1].lookup_target = 0;
  }
  field.lookup_source = 0;
}

// A field that is no longer Numeric frees every equation slot that belongs to it.
void remove_calculation(SetupState& setup, int n) {
  FieldDefinition& field = setup.definition.fields[n - 1];
  field.calculation_slot = 0;
  field.factor = 0;
  for (int slot = 1; slot <= kEquationSlots; ++slot) {
    EquationSlot& equation = setup.equation_slots[slot - 1];
    if (equation.field != n) continue;
    equation = EquationSlot{};
    setup.definition.equations[slot - 1].clear();
  }
}

}  // namespace

void normalise_fields(SetupState& setup) {
  DatabaseDefinition& definition = setup.definition;
  for (int n = 1; n <= kFieldSlots; ++n) {
    FieldDefinition& field = definition.fields[n - 1];
    if (field.name.empty()) {
      field.is_protected = false;
      field.invisible = false;
      field.uppercase = false;
      field.first_capitals = false;
      field.places = 0;
      field.type = FieldType::kCharacter;
      field.length = 0;
      field.screen_position = 0;
      if (field.lookup_source != 0) remove_lookup_link(definition, n);
    }
    // A field with none of the other types is a Character field: FieldType always holds one.
    if (field.length != 1) field.validation.clear();
    if (field.type != FieldType::kCharacter) {
      field.validation.clear();
      if (field.lookup_source != 0) remove_lookup_link(definition, n);
    }
    if (field.type == FieldType::kNote) field.screen_position = 0;
    if (field.type != FieldType::kNumeric) {
      field.places = 0;
      remove_calculation(setup, n);
    }
  }
  definition.field_count = last_named_field(definition);
}

}  // namespace qv
