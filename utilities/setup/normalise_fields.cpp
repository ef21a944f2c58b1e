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

// A lookup field that can hold its link: a named Character field above a named Character
// source that names it back.
bool link_holds(const DatabaseDefinition& definition, int n) {
  const FieldDefinition& field = definition.fields[n - 1];
  const int source = field.lookup_source;
  if (source < 1 || source >= n || field.name.empty() || field.type != FieldType::kCharacter) {
    return false;
  }
  const FieldDefinition& from = definition.fields[source - 1];
  return !from.name.empty() && from.type == FieldType::kCharacter && from.lookup_target == n;
}

// A target whose lookup field does not name this field back.
bool target_holds(const DatabaseDefinition& definition, int n) {
  const int target = definition.fields[n - 1].lookup_target;
  return target > n && target <= kFieldSlots &&
         definition.fields[target - 1].lookup_source == n;
}

// An equation whose operands are all Numeric fields below its field.
bool equation_holds(const DatabaseDefinition& definition, int field, const std::string& encoded) {
  for (std::size_t i = 1; i < encoded.size(); i += 2) {
    if (encoded[i - 1] == '$') continue;
    const int operand = static_cast<unsigned char>(encoded[i]) - 64;
    if (operand < 2 || operand >= field) return false;
    if (definition.fields[operand - 1].type != FieldType::kNumeric) return false;
  }
  return true;
}

}  // namespace

void drop_broken_references(SetupState& setup) {
  DatabaseDefinition& definition = setup.definition;
  for (int n = 1; n <= kFieldSlots; ++n) {
    FieldDefinition& field = definition.fields[n - 1];
    if (field.lookup_source != 0 && !link_holds(definition, n)) remove_lookup_link(definition, n);
  }
  for (int n = 1; n <= kFieldSlots; ++n) {
    FieldDefinition& field = definition.fields[n - 1];
    if (field.lookup_target != 0 && !target_holds(definition, n)) field.lookup_target = 0;
  }
  for (int slot = 1; slot <= kEquationSlots; ++slot) {
    const int field = setup.equation_slots[slot - 1].field;
    if (field == 0) continue;
    if (!equation_holds(definition, field, definition.equations[slot - 1])) {
      remove_calculation(setup, field);
    }
  }
}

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
  // Links and equations naming a field that was removed or changed type go too, at both ends:
  // the data-entry program would fill or read a field that cannot hold the value.
  drop_broken_references(setup);
  definition.field_count = last_named_field(definition);
}

}  // namespace qv
