// Small databases for tests: a definition from a list of fields, and records built from
// values as a user types them.
#pragma once

#include <string>
#include <vector>

#include "common/database/data_file.h"
#include "common/database/definition_file.h"
#include "common/database/record_layout.h"

namespace qv::testing {

struct FieldSketch {
  std::string name;
  FieldType type = FieldType::kCharacter;
  int length = 10;
  int places = 0;
};

// Fields 1 to n as sketched, with the derived header values of a saved definition.
inline DatabaseDefinition make_definition(const std::vector<FieldSketch>& fields) {
  DatabaseDefinition definition;
  int n = 0;
  for (const FieldSketch& sketch : fields) {
    FieldDefinition& field = definition.fields[static_cast<std::size_t>(n++)];
    field.name = sketch.name;
    field.type = sketch.type;
    field.length = static_cast<std::int16_t>(sketch.length);
    field.places = static_cast<std::int16_t>(sketch.places);
  }
  definition.field_count = static_cast<std::int16_t>(n);
  update_derived_values(definition);
  return definition;
}

// A record of the layout from values as a user types them (dates month first), with its
// deletion flag.
inline std::string make_record(const RecordLayout& layout, const std::vector<std::string>& values,
                               char flag = ' ') {
  std::string record(static_cast<std::size_t>(layout.record_length), ' ');
  for (std::size_t i = 0; i < values.size() && i < layout.fields.size(); ++i) {
    const FieldView& view = layout.fields[i];
    const bool date = view.storage == FieldStorage::kShortDate ||
                      view.storage == FieldStorage::kLongDate;
    store_field(record, view, date ? to_stored_date(values[i]) : values[i]);
  }
  record[static_cast<std::size_t>(layout.flag_offset)] = flag;
  return record;
}

}  // namespace qv::testing
