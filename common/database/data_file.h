// The data file (base name + ".QV"): fixed-length records of text, numbered from 1.
//
// Record n occupies bytes (n - 1) * R to n * R - 1, R = record_width + 1; no header, separator
// or trailer. How many records the database holds is the record count of the key index
// header, not the file size.
//
// | Bytes                                   | Content                                     |
// |-----------------------------------------|---------------------------------------------|
// | field n at o(n) = length(1) + ... +     | the field's value as text, exactly as wide  |
// |   length(n - 1), for n = 1 .. count     |   as its length                             |
// | record_width (the last byte)            | deletion flag: "*" marked, blank live       |
//
// Storage of a value: Numeric right-justified, everything else left-justified, both blank
// padded and cut after the field width. Dates are stored year first: YYMMDD (Date, Update,
// 8 wide) and YYYYMMDD (Year, 10 wide), the last two bytes blank.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace qv {

struct KeyIndex;
struct KeyWalk;

// How a field's value is kept as text.
enum class FieldStorage {
  kText,       // Character, Note: left-justified
  kNumber,     // Numeric: right-justified decimal text
  kShortDate,  // Date, Update: YYMMDD
  kLongDate,   // Year: YYYYMMDD
};

// A field as the record layout needs it: its length and how its value is stored.
struct FieldSpec {
  int length = 0;
  FieldStorage storage = FieldStorage::kText;
};

// Where a field lies in the record buffer.
struct FieldView {
  int offset = 0;
  int width = 0;
  FieldStorage storage = FieldStorage::kText;
};

// The views of fields 1 to field_count (index 0 is field 1) and of the deletion flag.
struct RecordLayout {
  std::vector<FieldView> fields;
  int flag_offset = 0;    // = record_width
  int record_length = 1;  // = record_width + 1
};

// Binds the views: each field starts where the previous one ends; the flag follows the last.
RecordLayout bind_views(const std::vector<FieldSpec>& fields);

inline constexpr int kRecordKeyLength = 27;
inline constexpr char kDeletedFlag = '*';

// The data file's name: base name (with its folder) + ".QV".
std::string data_file_name(const std::string& base_name);

// --- Values in a record buffer ----------------------------------------------------------------

// Inline: every printed record takes each of its fields this way.
inline std::string_view field_text(std::string_view record, const FieldView& view) {
  return record.substr(static_cast<std::size_t>(view.offset), static_cast<std::size_t>(view.width));
}
// The first min(text length, width) characters at the start, blanks after them.
void store_left(std::string& record, const FieldView& view, std::string_view text);
// Blanks first, then the text; a text longer than the field keeps its first `width` characters.
void store_right(std::string& record, const FieldView& view, std::string_view text);
// Numbers right-justified, every other kind left-justified.
void store_field(std::string& record, const FieldView& view, std::string_view text);

// A typed date (month at 1-2, day at 4-5, year from 7 on; separators not looked at) in stored
// form: "07-04-96" gives "960704", "07-04-1996" gives "19960704", "" stays "".
std::string to_stored_date(std::string_view typed);
// A date value from a text file in the stored form of a date field: month first as typed
// ("07-04-96", "07-04-1996": to_stored_date), or year first as Linux tools write it
// ("1996-07-04", "1996/07/04": the year cut to two digits for a Date or Update field). A value
// of blanks and separators only ("  -  -  ", as blank dates are exported) is a blank date.
// Anything else is not a date: nothing.
std::optional<std::string> stored_date_of_value(std::string_view value, FieldStorage storage);
// A stored date shown month first: "960704" gives "07-04-96"; with a four-digit year
// "19960704" gives "07-04-1996". Blanks give "  -  -  " (or "  -  -    ").
std::string to_display_date(std::string_view stored, bool four_digit_year);
// The same written at `out` (8 or 10 characters), for lines built in place; returns the end.
inline constexpr int kShortDisplayDateLength = 8;
inline constexpr int kLongDisplayDateLength = 10;
char* put_display_date(char* out, std::string_view stored, bool four_digit_year);
// A field's text as shown: dates through to_display_date, other values as stored.
std::string display_text(std::string_view record, const FieldView& view);

// Field 1 in 27 characters (cut or blank-padded), letters a-z upper-cased; 27 blanks for a
// record without fields.
std::string record_key(std::string_view record, const RecordLayout& layout);

bool is_deleted(std::string_view record, const RecordLayout& layout);

// --- The open data file --------------------------------------------------------------------------

// An open data file with its record buffer and views. Reads in record order are served from a
// block of neighbouring records read at once.
struct DataFile {
  File file;
  RecordLayout layout;
  std::string record;  // the record buffer, layout.record_length bytes

  ReadBuffer block;    // records block_first .. block_first + block_count - 1, as read
  int block_first = 0;
  int block_count = 0;
  int last_read = 0;
};

// Opens (creating it when missing) for reading and writing, or opens an existing file for
// reading only. The buffer starts as a blank record.
DataFile open_data_file(const std::string& file_name, RecordLayout layout, bool read_only = false);

// Record n into the buffer. 63 for n below 1; 62 when the file ends before record n (a file
// shorter than its record count).
void read_record(DataFile& data, int n);
// Reads record n as read_record does but leaves the buffer alone: its record_length bytes in
// the block, valid until the next read. For scans that only look at the records.
const char* read_record_in_block(DataFile& data, int n);
// Reads records 1 to record_count with one read, so that visits in any order (key order,
// sorted order) come from memory instead of a read per record. A file shorter than that keeps
// what it has (a missing record still gives 62); a file too large to hold in memory is left
// to the reads of read_record.
void read_all_records(DataFile& data, int record_count);
// Reading ahead, for visits out of record order from a file held whole (read_all_records):
// asks the processor to bring record n into its cache, so that its read does not wait for
// the memory. A record not in memory is left alone.
void prefetch_record(const DataFile& data, int n);
// The same for the records a walk in key order yields next from the leaf it is in.
void prefetch_next_in_key_order(const DataFile& data, const KeyIndex& index, const KeyWalk& walk,
                                bool descending);
// The whole buffer, flag included, as record n.
void write_record(DataFile& data, int n);
// Appends the buffer as record count + 1 with a blank flag and inserts its record_key into the
// index, which adds 1 to the count held in memory (written back with write_back_header).
// Returns the new record number.
int append_record(DataFile& data, KeyIndex& index);
// Reads record n, sets its flag to "*" and writes it back; the buffer then holds it.
void mark_for_deletion(DataFile& data, int n);
bool is_deleted(const DataFile& data);
std::string record_key(const DataFile& data);

// File setup: a new data file of four records of blanks (4 * R bytes), holding no records
// because the new index's count is 0.
void create_empty_data_file(const std::string& file_name, int record_length);

}  // namespace qv
