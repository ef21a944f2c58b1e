// Text exchanged with Linux tools: UTF-8 and code page 437 sources, ISO and US dates, doubled
// quotes and header lines on the way in; the comma-delimited export read back by Python's csv
// module on the way out.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/database/data_file.h"
#include "common/database/key_index.h"
#include "common/database/record_layout.h"
#include "common/select/search_criteria.h"
#include "common/toolbox/toolbox.h"
#include "tests/common/temp_folder.h"
#include "tests/support/database_sketch.h"
#include "tests/support/headless_screen.h"
#include "utilities/maintenance/export.h"
#include "utilities/maintenance/import.h"
#include "utilities/setup/save_database.h"

namespace qv {
namespace {

using testing::HeadlessScreen;
using testing::make_definition;
using testing::read_host_file;
using testing::TempFolder;
using testing::write_host_file;

// Name 12, Since (Date), Changed (Update), Opened (Year): record width 38.
void make_exchange_database() {
  save_new_database("EXCH", make_definition({{"Name", FieldType::kCharacter, 12},
                                             {"Since", FieldType::kDate, 8},
                                             {"Changed", FieldType::kUpdate, 8},
                                             {"Opened", FieldType::kYear, 10}}));
}

// Builds the expected 38-byte field area of one record by padding each value to its width (12, 8,
// 8, 10); fields("Abel") is "Abel" followed by 34 blanks, because every omitted date is stored
// blank.
std::string fields(const std::string& name, const std::string& since = "",
                   const std::string& changed = "", const std::string& opened = "") {
  return padded(name, 12) + padded(since, 8) + padded(changed, 8) + padded(opened, 10);
}

// Gives the field areas of records 1 to the record count held in the key index header, so any
// bytes stored past that count are never looked at.
std::vector<std::string> stored_field_areas(const std::string& base_name) {
  const int count = read_index_header(key_index_file_name(base_name)).record_count;
  const std::string bytes = read_whole_file(data_file_name(base_name));
  std::vector<std::string> records;
  // Records lie 39 bytes apart: the 38-byte field area and one more byte after it, which is left
  // out of each slice.
  for (int n = 0; n < count; ++n) records.push_back(bytes.substr(n * 39u, 38));
  return records;
}

TEST(ImportExchange, SourcesFromLinuxToolsAreStoredAsTheyMean) {
  struct Case {
    const char* what;
    std::string source;
    std::vector<std::string> stored;
    int not_dates;
    int unmapped;
  };
  // The not_dates and unmapped counts follow from the values. In the fourth case, month 13 in two
  // spellings, the short "7/4/96" and "tomorrow" make 4, while the blank patterns are not counted.
  // In the last case, the header-like line is stored as a record, and "Since", "Changed" and
  // "Open" give 3. In the second case, the two ? in the stored name match the count of 2, and the
  // 12-character cut applies after conversion.
  const Case cases[] = {
      {"UTF-8 letters become their code page 437 bytes; ISO dates in every date field",
       "\xC3\x96sterreich,2020-01-31,2020/12/01,1990-01-08\r\n",
       {fields("\x99sterreich", "200131", "201201", "19900108")}, 0, 0},
      {"characters code page 437 lacks are stored as ? and counted; widths count characters",
       "caf\xC3\xA9 \xC2\xB3\xE2\x82\xAC abcdefghij,,,\r\n", {fields("caf\x82 ?? abcde")}, 0, 2},
      {"a file that is not UTF-8 is taken as code page 437 bytes; US dates as before",
       "\x99sterreich,07-04-96,07-04-1996,07-04-1996\r\n",
       {fields("\x99sterreich", "960704", "19960704", "19960704")}, 0, 0},
      {"values that are not dates are stored blank and counted; blank dates are blank",
       "Bad,13-01-96,1990-13-01,7/4/96\r\nBlank,  -  -  ,,  -  -    \r\nWord,tomorrow,,\r\n",
       {fields("Bad"), fields("Blank"), fields("Word")}, 4, 0},
      {"two double quotes inside a quoted value are one, and the value goes on",
       "\"W. H. \"\"Bud\"\" Barron\",,,\r\n\"\"\"Quoted\"\"\",,,\r\n",
       {fields("W. H. \"Bud\" "), fields("\"Quoted\"")}, 0, 0},
      {"a first line naming the fields is passed over", "NAME , since,Changed,OPENED\r\nAbel,,,\r\n",
       {fields("Abel")}, 0, 0},
      {"a first line that does not name them all is a record",
       "Name,Since,Changed,Open\r\nAbel,,,\r\n", {fields("Name"), fields("Abel")}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each case, so every import starts from an empty EXCH database and the
    // tally counts only this case.
    TempFolder folder;
    make_exchange_database();
    write_host_file("IN.CSV", c.source);
    // The tally gives three counts checked below: records added, date values refused, and
    // characters with no code page 437 byte.
    const ImportTally tally = import_with_tally(ImportFormat::kCommaDelimited, "EXCH", "IN.CSV");
    EXPECT_EQ(stored_field_areas("EXCH"), c.stored);
    EXPECT_EQ(tally.added, static_cast<int>(c.stored.size()));
    EXPECT_EQ(tally.not_dates, c.not_dates);
    EXPECT_EQ(tally.unmapped_characters, c.unmapped);
  }
}

// The fields of each row of a CSV file as Python's csv module reads them, one line a field,
// rows ended by an empty line.
std::string read_with_python_csv(const std::string& file_name) {
  // The Python program is passed with -c and an embedded newline, and the file name becomes
  // sys.argv[1]. newline='' lets the csv module deal with the CR LF line ends itself, and each row
  // prints its fields one per line, then an empty line.
  const std::string command =
      "python3 -c \"import csv,sys\n"
      "for row in csv.reader(open(sys.argv[1], encoding='utf-8', newline='')):\n"
      "    print('\\n'.join(row)); print()\" " + file_name;
  // pclose is the deleter, so the pipe is closed and the Python process waited for when the
  // function returns.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 4096> chunk{};
  while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe.get())) out.append(chunk.data(), n);
  return out;
}

TEST(ExportExchange, CommaDelimitedExportReadsBackWithACsvReader) {
  TempFolder folder;
  make_exchange_database();
  write_host_file("IN.CSV",
                  "\xC3\x96sterreich,2020-01-31,,1990-01-08\r\n"
                  "\"W. H. \"\"Bud\"\" B\",,,\r\n"
                  "\"Smith, Jr\",,,\r\n"
                  "\"\"\"Hi\"\", caf\xC3\xA9\",,,\r\n");
  // The four records must be in place before export, or the expected rows below would not line up.
  ASSERT_EQ(import_into(ImportFormat::kCommaDelimited, "EXCH", "IN.CSV"), 4);

  HeadlessScreen s;
  const DatabaseDefinition definition = read_definition_file("EXCH");
  DataFile data = open_data_file(data_file_name("EXCH"), record_layout_of(definition), true);
  // Fields 1, 2 and 4 (Name, Since, Opened) are exported, so the Changed field is left out of
  // every row.
  const ExportLayout layout =
      make_export_layout(ExportFormat::kCommaDelimited, ',', definition, {1, 2, 4});
  SearchCriteria criteria;
  // All 4 records are exported in record order, with empty criteria, since kAll needs no search.
  write_export_file(s.ui, "OUT.CSV", layout, data, 4, RecordChoice::kAll, criteria, {});

  // Each row shows the round trip: stored code page 437 text comes back as UTF-8, and stored
  // year-first dates are written month first (200131 becomes 01-31-20). Blank dates come back as
  // their dash patterns. Embedded quotes and commas survive the csv quoting.
  EXPECT_EQ(read_with_python_csv("OUT.CSV"),
            "\xC3\x96sterreich\n01-31-20\n01-08-1990\n\n"
            "W. H. \"Bud\"\n  -  -  \n  -  -    \n\n"  // cut to the field's 12
            "Smith, Jr\n  -  -  \n  -  -    \n\n"
            "\"Hi\", caf\xC3\xA9\n  -  -  \n  -  -    \n\n");
}

}  // namespace
}  // namespace qv
