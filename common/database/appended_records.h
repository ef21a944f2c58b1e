// Records appended to a data file a block at a time rather than with a write each, their keys
// going into the index as they come. Like the index nodes, which stay in memory until the
// header is written back, waiting records are part of the database only once written. In a
// change of an existing database the bytes they overwrite inside the file's old size (the
// blank records of a new file, a failed import's leftovers) are kept in the change's journal
// first; the files of a database still being built need no journal.
#pragma once

#include <string>
#include <string_view>

#include "common/database/data_file.h"
#include "common/database/database_change.h"
#include "common/database/key_index.h"

namespace qv {

struct AppendedRecords {
  DatabaseChange* change = nullptr;  // nullptr: a database nobody relies on yet
  std::string bytes;
  int first = 0;  // record number of the first waiting record
};

// Appends `record` (record_length bytes, flag included, as given) as record count + 1 and
// inserts its record_key with that number (the index's count in memory grows by 1).
void append_record_bytes(DataFile& data, KeyIndex& index, AppendedRecords& block,
                         std::string_view record);
// Writes the waiting records.
void write_appended_records(DataFile& data, AppendedRecords& block);

}  // namespace qv
