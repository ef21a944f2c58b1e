// "Check file for duplicates": records whose values in one field agree once the file is sorted
// on it (neighbours in sorted order, compared in full and without regard to letter case). The
// later record of each pair can be marked for deletion, the pairs printed, or the records
// already marked printed. Marked records stay in the data file: qv removes them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/database/data_file.h"

namespace qv {

struct ProgramState;
struct PrinterLines;

// The main-menu command.
void check_duplicates(ProgramState& state);

// Neighbours in sorted order whose field values agree: `current` follows `previous`.
struct DuplicatePair {
  int previous = 0;
  int current = 0;
};

// Walks the records in `order` (record numbers in sorted order, from the sort's pointer file)
// comparing field `field` (1-based) of each with the one before, upper-cased. `shown` sees
// each position from 2 on and the pairs found so far.
std::vector<DuplicatePair> find_duplicates(DataFile& data, const std::vector<int>& order,
                                           int field,
                                           const std::function<void(int, int)>& shown = {});

// Marks the later record of each pair for deletion, as one change of the database.
void flag_duplicates(const std::string& base_name, const RecordLayout& layout,
                     const std::vector<DuplicatePair>& pairs);

// The three printed lines of a pair: a blank line, then each record's text (its fields
// without the flag) followed by " #" and its number.
void print_duplicate_pair(PrinterLines& lines, DataFile& data, const DuplicatePair& pair);

// The deletion report: its title and a blank line, then the first 70 characters of each
// marked record's text followed by "  #" and its number. `shown` sees each record number.
void print_deletion_report(PrinterLines& lines, DataFile& data, int record_count,
                           const std::function<void(int)>& shown = {});

}  // namespace qv
