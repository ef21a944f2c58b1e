// The small database the fuzz targets and their corpus generator share: one field of every
// type, and a few records as a user would type them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/database/data_file.h"
#include "common/database/definition_file.h"

namespace qv::fuzz {

// Name, Since (Date), Balance (Numeric 8.2), Opened (Year), State (Uppercase), Changed
// (Update), Notes (Note): a record of 68 bytes and its flag.
inline DatabaseDefinition every_type_definition() {
  struct Field {
    const char* name;
    FieldType type;
    int length;
    int places;
  };
  static constexpr Field kFields[] = {
      {"Name", FieldType::kCharacter, 12, 0}, {"Since", FieldType::kDate, 8, 0},
      {"Balance", FieldType::kNumeric, 8, 2},  {"Opened", FieldType::kYear, 10, 0},
      {"State", FieldType::kCharacter, 2, 0},  {"Changed", FieldType::kUpdate, 8, 0},
      {"Notes", FieldType::kNote, 20, 0},
  };
  DatabaseDefinition definition;
  std::size_t n = 0;
  for (const Field& sketch : kFields) {
    FieldDefinition& field = definition.fields[n++];
    field.name = sketch.name;
    field.type = sketch.type;
    field.length = static_cast<std::int16_t>(sketch.length);
    field.places = static_cast<std::int16_t>(sketch.places);
  }
  definition.fields[4].uppercase = true;
  definition.field_count = static_cast<std::int16_t>(n);
  update_derived_values(definition);
  return definition;
}

// Values as typed (dates month first), one vector a record.
inline std::vector<std::vector<std::string>> sample_values() {
  return {
      {"Boston Tea", "07-04-96", "12.50", "07-04-1996", "MA", "01-01-97", "regular, pays cash"},
      {"smith", "", "-3", "", "ny", "", ""},
      {"", "12-31-99", "1234567", "02-29-2000", "", "01-01-00", "???"},
      {"Zimmer & Co", "01-15-88", "0.07", "03-01-1988", "TX", "", "\"quoted\" note"},
  };
}

// A record of the layout from typed values, with a blank deletion flag.
inline std::string record_of(const RecordLayout& layout, const std::vector<std::string>& values) {
  std::string record(static_cast<std::size_t>(layout.record_length), ' ');
  for (std::size_t i = 0; i < values.size() && i < layout.fields.size(); ++i) {
    const FieldView& view = layout.fields[i];
    const bool date =
        view.storage == FieldStorage::kShortDate || view.storage == FieldStorage::kLongDate;
    store_field(record, view, date ? to_stored_date(values[i]) : values[i]);
  }
  return record;
}

}  // namespace qv::fuzz
