// "Import file": appends records to an existing database from a text file in one of four forms
// or from another database. Each imported record gets the next record number, a blank deletion
// flag and its record_key in the destination's key index; the record count in the index header
// changes once, at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/database/definition_file.h"

namespace qv {

struct ProgramState;

// The forms of menu box 30, numbered as its items.
enum class ImportFormat {
  kPeachtext = 1,       // field_count lines a record, line n the value of field n
  kFixedLength = 2,     // record_width bytes a record, no separators, copied as they are
  kCommaDelimited = 3,  // field_count values a record, read as list input across line ends
  kTextEditor = 4,      // lines of L characters + CR LF, L the first line's length, copied
  kQorvale = 5,         // the records of another database, copied field by field
};

// One import as the prompts settle it.
struct ImportJob {
  ImportFormat format = ImportFormat::kCommaDelimited;
  std::string destination;          // data folder + base name
  DatabaseDefinition definition;    // the destination's
  int record_count = 0;             // the destination's, from its key index
  std::string source;               // transfer folder + name; format 5: a base name
  std::uint64_t line_length = 0;    // format 4: L
  DatabaseDefinition source_definition;  // format 5
  int source_count = 0;                  // format 5
};

// The main-menu command: format menu, destination, source, copying, "Done", restart. Its own
// error handler reports a failure on row 25 and goes back to the format menu.
void import_file(ProgramState& state);

// Step 2: the destination's definition and record count. Throws the file layer's QvError (53
// for a database that does not exist).
ImportJob load_destination(ImportFormat format, const std::string& destination);
// Format 5's source name: upper-cased, ".QV" and what follows dropped. false for a name with
// any other ".".
bool database_source_name(const std::string& typed, std::string& base_name);
// Steps 4 and 6: format 5 loads the source database's definition and record count; format 4
// reads the first line's length, QvError 62 when the file is empty.
void prepare_source(ImportJob& job);

// Called with the number the "Copying" line shows: the records read (formats 1-4) or the
// destination record number being written (format 5).
using ImportProgress = std::function<void(int shown)>;

// What an import did, and what it could not take as it was.
struct ImportTally {
  int added = 0;                     // records stored
  int left_out = 0;                  // records of the source not stored: the database was full
  int not_dates = 0;                 // values for date fields that were not dates: stored blank
  long long unmapped_characters = 0; // characters without a code page 437 form: stored as "?"
};

// Steps 7 to 11 without the screen: appends the source's records and their keys, then writes
// the new record count into the index header. A comma-delimited source whose first line names
// the destination's fields has that line passed over.
ImportTally copy_records(const ImportJob& job, const ImportProgress& progress = {});

// All steps for a caller without a screen: destination, source (a file, QvError 53 when it is
// missing; format 5: a base name), copying. The second returns just the records added.
ImportTally import_with_tally(ImportFormat format, const std::string& destination,
                              const std::string& source, const ImportProgress& progress = {});
int import_into(ImportFormat format, const std::string& destination, const std::string& source,
                const ImportProgress& progress = {});

}  // namespace qv
