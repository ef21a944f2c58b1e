// The file set of a new database, written in the order the other programs expect to find it.
#include "utilities/setup/save_database.h"

#include "common/database/data_file.h"
#include "common/database/forms_file.h"
#include "common/database/report_table_file.h"

namespace qv {

DatabaseDefinition save_new_database(const std::string& database_name,
                                     const DatabaseDefinition& definition,
                                     const std::string& screen_text,
                                     const std::array<TabularScreen, 2>& tabular_screens) {
  // The caller's definition is left as it is. The copy gets the derived header values first
  // because the data file below is sized from its record_width.
  DatabaseDefinition saved = definition;
  update_derived_values(saved);

  write_report_table_file(database_name, ReportTable{});
  // The flag is set before the definition file is written so that file records whether a screen
  // text file follows it.
  saved.screen_text_flag = screen_text_flag_of(screen_text);
  write_definition_file(database_name, saved);
  if (saved.screen_text_flag == kScreenTextInUse) {
    write_screen_text_file(database_name, screen_text);
  }
  create_empty_index(key_index_file_name(database_name), tabular_screens);
  create_empty_data_file(data_file_name(database_name), saved.record_width + 1);
  write_forms_file(database_name, FormsFile{});
  return saved;
}

}  // namespace qv
