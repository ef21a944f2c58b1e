// Writing the whole file set of a new database: what "Save file" of file setup does once the
// definition has passed its check, and what any other command that makes a database calls.
#pragma once

#include <array>
#include <string>

#include "common/database/definition_file.h"
#include "common/database/key_index.h"
#include "common/database/screen_text_file.h"

namespace qv {

// Writes, under database_name (data folder + base name B), in this order:
//   BY    the defined-report table with nine free slots
//   BX    the definition file, with screen_text_flag 99 when the screen text holds a
//         character other than blank or NUL, else 0, and the derived header values
//   BV    the screen text, only when the flag is 99
//   BA    a new empty key index (record count 0) holding the two tabular screens
//   B.QV  an empty data file of four records of record_width + 1 bytes
//   BZ    the forms file: four records of 5300 blanks
// Files that already exist under these names are replaced. A failure throws the file layer's
// QvError; files written before it stay as they are. Returns the definition as saved (derived
// header values and flag filled in).
DatabaseDefinition save_new_database(const std::string& database_name,
                                     const DatabaseDefinition& definition,
                                     const std::string& screen_text = blank_screen_text(),
                                     const std::array<TabularScreen, 2>& tabular_screens = {});

}  // namespace qv
