// The external sort: orders the records of a database on up to three key fields without moving
// them, by writing the pointer file POINT.Q_V, whose record i holds the number of the i-th
// record in sorted order.
//
// SortEntry, 30 bytes per record, compared byte by byte as unsigned values:
//
// | Bytes    | Content                                                                    |
// |----------|----------------------------------------------------------------------------|
// | 1 - 27   | key area: key 1 from byte 1, key 2 from a1 + 1, key 3 from a1 + a2 + 1     |
// | 28       | external sort: the run number 1-64; in memory: a blank or key text         |
// | 29 - 30  | the record number, 16-bit little-endian                                    |
//
// Key text is upper-cased (a-z); a descending key's bytes are taken exclusive-or 255. Records
// whose key areas agree are ordered by byte 28, then by the low and the high byte of their
// number (record 256 comes before record 1).
//
// Up to 500 records are sorted in memory. Larger files are cut into runs of 500 that are
// sorted in memory and written in place to the scratch file SCR.Q_V (30-byte records: run k
// holds records (k - 1) * 500 + 1 to k * 500), then merged into POINT.Q_V (2-byte records);
// the merge takes the runs from memory, where they still are.
// Both files are the temporary folder followed directly by their names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/database/data_file.h"
#include "common/screen/ui_state.h"

namespace qv {

inline constexpr int kSortEntryLength = 30;
inline constexpr int kSortKeyAreaLength = 27;
inline constexpr int kRunNumberByte = 28;  // 1-based, as in the table above
inline constexpr int kSortRunLength = 500;
inline constexpr int kMaxSortKeys = 3;

using SortEntry = std::array<std::uint8_t, kSortEntryLength>;

// A key field and its direction. Report definitions keep it as a signed field number,
// negative for descending.
struct SortKey {
  int field = 0;
  bool descending = false;
  bool operator==(const SortKey&) const = default;
};
SortKey sort_key_from_signed(int signed_field);

// The print program's share of the 27 key bytes for keys of the given lengths (one to three):
// 27; 13 and 14; 9, 9 and 9; each cut to its key's length, then the bytes left over handed out
// one at a time to the keys longer than their share, in key order.
std::array<int, kMaxSortKeys> allot_key_bytes(const std::vector<int>& key_lengths);

// How the entries of one sort are built.
struct SortPlan {
  ProgramKind program = ProgramKind::kUtilities;
  std::vector<SortKey> keys;                  // keys naming no field of the layout are left out
  std::array<int, kMaxSortKeys> allotment{};  // print program
};
SortPlan make_sort_plan(ProgramKind program, const std::vector<SortKey>& keys,
                        const RecordLayout& layout);

// The entry of record `record_number` from its buffer, whose key fields are changed: their
// letters a-z upper-cased, and those of descending keys then taken exclusive-or 255. The print program copies each key's whole field
// from its start byte (stopping at byte 30, a later key overwriting an earlier one); the
// utilities program copies the first 27 characters of its one key. A run number of 0 (in-memory
// sort) leaves byte 28 as the keys left it.
SortEntry build_sort_entry(const SortPlan& plan, const RecordLayout& layout, std::string& record,
                           int record_number, int run_number);

// Sorts entries in place, byte by byte as unsigned values.
void sort_entries(SortEntry* entries, int count);

// The record number in bytes 29-30.
int record_number_of(const SortEntry& entry);

std::string pointer_file_name(const std::string& temp_folder);
std::string scratch_file_name(const std::string& temp_folder);

// Sorts records 1 to record_count of the open data file and writes POINT.Q_V, showing the
// progress in a window (rows 3-19 in the utilities program, 3-14 in the print program). The
// print program writes record N of both files first, so that N = 0 is error 63 there; the
// utilities program leaves an empty pointer file for N = 0. File errors are QvErrors (a
// temporary folder that does not exist: 76); the caller's handler deletes the sort files.
void sort_records(UiState& ui, DataFile& data, int record_count, const std::vector<SortKey>& keys,
                  const std::string& temp_folder);

// Record numbers 1 to record_count of POINT.Q_V, in sorted order.
std::vector<int> read_sort_pointers(const std::string& temp_folder, int record_count);

// Deletes POINT.Q_V and SCR.Q_V in the temporary folder, each when it exists. Until then a
// signal that ends the program removes the files sort_records made (register_transient_file).
void delete_sort_files(const std::string& temp_folder);

}  // namespace qv
