// "Use existing format" and "File recover": a new database made from an existing one. The first
// copies the layout (definition, screen text, defined reports, forms, preset selections) with
// a fresh empty data file and index; the second copies every readable record into new files
// and, when the data and import/export folders agree, exchanges them with the old ones, which
// are kept as B.OLD and BA.OLD. Both build their files under temporary names and put them in
// place only when the whole copy succeeded; the source is only read.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qv {

struct ProgramState;

// The companion files in the order they are copied. "A" (the key index) is listed on the
// screen but built fresh, not copied.
inline constexpr std::string_view kCompanionLetters = "AXYVZ123456789";

// The main-menu commands.
void use_existing_format(ProgramState& state);
void file_recover(ProgramState& state);

// The new name of a database made from `source`: "Name of new file " and the import/export
// folder at (prompt_row, 12), a base name by the rules of export's new file. Returns the folder
// and the name upper-cased, or "" after Esc. The source's own name is refused with a beep;
// another database's asks "Write over old file? " (shown with "File exists" on file_exists_row),
// and N asks again.
std::string ask_new_database_name(ProgramState& state, const std::string& source, int prompt_row,
                                  int file_exists_row);

// Called with i (1-14) for each letter of kCompanionLetters whose file the source has.
using CompanionShown = std::function<void(int letter_number)>;

// The new database `target` with the layout of `source`: a data file of one record of 1000
// blanks, a fresh index keeping the source's tabular screens (count 0), and copies of the
// companion files with their dates. QvError on failure, leaving nothing under `target`.
void copy_existing_format(const std::string& source, const std::string& target,
                          const CompanionShown& shown = {});

struct RecoverTally {
  int count = 0;          // the records to copy: the index's count, or counted in the data file
  bool counted_in_file = false;  // no usable count in the index: the data file's records
  int recovered = 0;
};

// Copies records 1 to the count of `source` that can be read into target + ".NEW", with a new
// index target + "A.NEW" (no tabular screens). Records are copied whole, flag included. The
// progress callback sees each record number before it is read.
RecoverTally recover_records(const std::string& source, const std::string& target,
                             const std::function<void(int)>& progress = {});

// The exchange after a recover into the database's own folder: B.QV and BA become B.OLD and
// BA.OLD (older ones are deleted), B.NEW and BA.NEW become B.QV and BA. A rename that fails
// puts back what was renamed and throws its QvError: the database never loses its files.
void exchange_recovered_files(const std::string& base);

}  // namespace qv
