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
  // A new index, filled by the copy alone: the keys are gathered and the tree built whole at
  // the end (build_key_index), many times faster than an insert per record.
  bool keys_later = false;
  std::string bytes;
  int first = 0;     // record number of the first waiting record
  std::string keys;  // the gathered keys, key length each, in record order
};

// Appends `record` (record_length bytes, flag included, as given) as the next record and
// inserts its record_key with that number (the index's count in memory grows by 1), or
// gathers the key when the keys come later.
void append_record_bytes(DataFile& data, KeyIndex& index, AppendedRecords& block,
                         std::string_view record);
// Writes the waiting records.
void write_appended_records(DataFile& data, AppendedRecords& block);
// Writes the waiting records and puts the gathered keys into the index.
void finish_appended_records(DataFile& data, KeyIndex& index, AppendedRecords& block);

}  // namespace qv
