// Small databases for the print program's tests, made with the database writers: definition,
// empty defined-report table, data file and key index.
#pragma once

#include <string>
#include <vector>

#include "common/database/data_file.h"
#include "common/database/definition_file.h"
#include "common/database/key_index.h"
#include "common/database/record_layout.h"
#include "common/database/report_table_file.h"

namespace qv::testing {

struct TestField {
  std::string name;
  int length = 10;
  FieldType type = FieldType::kCharacter;
  int places = 0;
  bool invisible = false;
};

inline DatabaseDefinition test_definition(const std::vector<TestField>& fields) {
  DatabaseDefinition definition;
  definition.field_count = static_cast<std::int16_t>(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    FieldDefinition& field = definition.fields[i];
    field.name = fields[i].name;
    field.length = static_cast<std::int16_t>(fields[i].length);
    field.type = fields[i].type;
    field.places = static_cast<std::int16_t>(fields[i].places);
    field.invisible = fields[i].invisible;
  }
  update_derived_values(definition);
  return definition;
}

// Writes the database's files in the current folder. Values are given as typed: dates month
// first (stored year first), numbers right-justified. Records listed in `deleted` (numbers
// from 1) are marked for deletion.
inline void write_test_database(const std::string& base_name, const std::vector<TestField>& fields,
                                const std::vector<std::vector<std::string>>& records,
                                const std::vector<int>& deleted = {}) {
  const DatabaseDefinition definition = test_definition(fields);
  write_definition_file(base_name, definition);
  write_report_table_file(base_name, ReportTable{});
  const RecordLayout layout = record_layout_of(definition);
  create_empty_data_file(data_file_name(base_name), layout.record_length);
  create_empty_index(key_index_file_name(base_name));
  DataFile data = open_data_file(data_file_name(base_name), layout);
  KeyIndex index = open_key_index(key_index_file_name(base_name));
  for (const std::vector<std::string>& values : records) {
    data.record.assign(static_cast<std::size_t>(layout.record_length), ' ');
    for (std::size_t f = 0; f < values.size() && f < layout.fields.size(); ++f) {
      const FieldView& view = layout.fields[f];
      const bool date = view.storage == FieldStorage::kShortDate ||
                        view.storage == FieldStorage::kLongDate;
      store_field(data.record, view, date ? to_stored_date(values[f]) : values[f]);
    }
    append_record(data, index);
  }
  write_back_header(index);
  for (int n : deleted) mark_for_deletion(data, n);
}

}  // namespace qv::testing
