// "Export file": chosen fields of chosen records of a database written as a text file for
// another program. The record loop and the field list also serve reorganize.
//
// | No. | Format                   | Separator    | Quotes              | After value    | After record |
// |-----|--------------------------|--------------|---------------------|----------------|--------------|
// | 1   | User defined delimiter   | the delimiter| when it has a comma | -              | CR LF        |
// | 2   | Professional Write merge | ","          | when it has a comma | -              | CR LF        |
// | 3   | Fixed length             | -            | -                   | -              | -            |
// | 4   | Peachtext                | -            | -                   | CR LF          | -            |
// | 5   | Comma delimited          | ","          | when it has a comma | -              | CR LF        |
// | 6   | Word Perfect merge       | -            | -                   | char 18, CR LF | char 5, CR LF|
// | 7   | Text editor              | -            | -                   | -              | CR LF        |
// | 8   | Microsoft Word merge     | ","          | always              | -              | CR LF        |
//
// Format 8 begins with a header line: the chosen field names, quoted, separated by ",".
// Values: dates month first (MM-DD-YY, Year fields MM-DD-YYYY); formats 3 and 7 write every
// other field as stored; the others write Character fields without trailing blanks, except a
// value that is all blanks, which is written as stored like Numeric and Note fields.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/database/data_file.h"
#include "common/database/definition_file.h"
#include "common/screen/ui_state.h"
#include "common/select/search_criteria.h"

namespace qv {

struct ProgramState;

enum class ExportFormat {
  kUserDelimiter = 1,
  kProfessionalWrite = 2,
  kFixedLength = 3,
  kPeachtext = 4,
  kCommaDelimited = 5,
  kWordPerfect = 6,
  kTextEditor = 7,
  kMicrosoftWord = 8,
};

// The items of the record-choice menu (box 5).
enum class RecordChoice { kOrder = 1, kAll = 2, kSearch = 3 };

// One entry of the field list as the writer needs it.
struct ExportColumn {
  FieldView view;
  FieldType type = FieldType::kCharacter;
  std::string name;
};

// How each record is written.
struct ExportLayout {
  ExportFormat format = ExportFormat::kCommaDelimited;
  char delimiter = ',';  // format 1's separator
  std::vector<ExportColumn> columns;
};

// The columns of the field list (field numbers 1 to field_count) for the format.
ExportLayout make_export_layout(ExportFormat format, char delimiter,
                                const DatabaseDefinition& definition,
                                const std::vector<int>& field_list);

// The value of one column as the format writes it, without quotes.
std::string export_value(const ExportColumn& column, ExportFormat format, std::string_view record);
// Format 8's first line; "" for the other formats.
std::string export_header(const ExportLayout& layout);
// Appends one record in the format.
void append_export_record(std::string& out, const ExportLayout& layout, std::string_view record);

// The delimiter of format 1 from its entry: the character with that code when the entry read
// as a number is 1 to 255, else the first character typed.
char delimiter_of_entry(const std::string& typed);
// A new file's name: not empty, first character above a blank and not ".", no ":", blank, "\"
// or "/".
bool is_acceptable_export_name(const std::string& typed);

// ---- Shared with reorganize ----

enum class FieldListRule { kAnyField, kFieldOneOnlyFirst };
// The field-list dialog: points at fields (Enter appends, F3 all, F2 done), then "Confirm (Y/N)".
// Returns false on Esc. With kFieldOneOnlyFirst field 1 is refused after the first entry.
bool choose_export_fields(UiState& ui, const DatabaseDefinition& definition,
                          std::vector<int>& field_list,
                          FieldListRule rule = FieldListRule::kAnyField);

// The record loop: positions 1 to record_count, in the order of `order` when it is not empty
// (the sorted record numbers), else record order; with kSearch only the records the criteria
// select, read again before they are written. Shows "Copying" and the position in a window
// at row 20 and "Not Found" when a search selects nothing. Returns the records written.
using ExportRecordWriter = std::function<void(const std::string& record)>;
int export_records(UiState& ui, DataFile& data, int record_count, RecordChoice choice,
                   const SearchCriteria& criteria, const std::vector<int>& order,
                   const ExportRecordWriter& write);

// Writes the export file (transfer folder + name, replaced when it exists, and only once it is
// complete) from an open data file; the screen shows the record loop. Returns the records written.
int write_export_file(UiState& ui, const std::string& file_name, const ExportLayout& layout,
                      DataFile& data, int record_count, RecordChoice choice,
                      const SearchCriteria& criteria, const std::vector<int>& order);

// The main-menu command.
void export_file(ProgramState& state);

}  // namespace qv
