// The file set of a new database, written in the order the other programs expect to find it.
#include "utilities/setup/save_database.h"

#include "common/database/data_file.h"
#include "common/database/report_table_file.h"
#include "platform/files.h"

namespace qv {

std::string forms_file_name(const std::string& base_name) { return base_name + "Z"; }

namespace {

void create_blank_forms_file(const std::string& file_name) {
  File file = File::open(file_name, FileMode::kCreate);
  const std::string records(static_cast<std::size_t>(kFormsRecords) * kFormsRecordLength, ' ');
  file.write_at(0, records.data(), records.size());
}

}  // namespace

DatabaseDefinition save_new_database(const std::string& database_name,
                                     const DatabaseDefinition& definition,
                                     const std::string& screen_text,
                                     const std::array<TabularScreen, 2>& tabular_screens) {
  DatabaseDefinition saved = definition;
  update_derived_values(saved);

  write_report_table_file(database_name, ReportTable{});
  saved.screen_text_flag = screen_text_flag_of(screen_text);
  write_definition_file(database_name, saved);
  if (saved.screen_text_flag == kScreenTextInUse) {
    write_screen_text_file(database_name, screen_text);
  }
  create_empty_index(key_index_file_name(database_name), tabular_screens);
  create_empty_data_file(data_file_name(database_name), saved.record_width + 1);
  create_blank_forms_file(forms_file_name(database_name));
  return saved;
}

}  // namespace qv
