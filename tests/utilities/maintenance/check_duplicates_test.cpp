// Duplicates: neighbours in sorted order with equal values (in full, any letter case), the later
// one marked or printed; and the report of the records already marked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/database/database_change.h"
#include "common/database/key_index.h"
#include "common/database/record_layout.h"
#include "common/select/external_sort.h"
#include "tests/common/temp_folder.h"
#include "tests/support/database_sketch.h"
#include "tests/support/headless_screen.h"
#include "utilities/maintenance/check_duplicates.h"
#include "utilities/maintenance/import.h"
#include "utilities/printer_lines.h"
#include "utilities/setup/save_database.h"

namespace qv {
namespace {

using testing::HeadlessScreen;
using testing::make_definition;
using testing::read_host_file;
using testing::TempFolder;
using testing::write_host_file;

// CUST: Name (30 wide, longer than the sort's 27 key bytes) and City; one record per line.
RecordLayout make_database(const std::vector<std::string>& lines) {
  const DatabaseDefinition definition = make_definition(
      {{"Name", FieldType::kCharacter, 30}, {"City", FieldType::kCharacter, 6}});
  save_new_database("CUST", definition);
  std::string csv;
  for (const std::string& line : lines) csv += line + "\r\n";
  write_host_file("IN.CSV", csv);
  import_into(ImportFormat::kCommaDelimited, "CUST", "IN.CSV");
  return record_layout_of(definition);
}

// Sorts on the field and flags the pairs, as "Flag records" does; the records marked after.
std::vector<int> flag_on_field(const RecordLayout& layout, int count, int field,
                               int* pairs_found = nullptr) {
  HeadlessScreen s;
  std::vector<DuplicatePair> pairs;
  {
    DataFile data = open_data_file("CUST.QV", layout, true);
    sort_records(s.ui, data, count, {SortKey{field, false}}, "");
    pairs = find_duplicates(data, read_sort_pointers("", count), field);
    delete_sort_files("");
  }
  flag_duplicates("CUST", layout, pairs);
  if (pairs_found != nullptr) *pairs_found = static_cast<int>(pairs.size());
  std::vector<int> marked;
  DataFile data = open_data_file("CUST.QV", layout, true);
  for (int r = 1; r <= count; ++r) {
    read_record(data, r);
    if (is_deleted(data)) marked.push_back(r);
  }
  return marked;
}

TEST(CheckDuplicates, EqualValuesInAnyCaseMarkAllButTheFirst) {
  TempFolder folder;
  const RecordLayout layout =
      make_database({"Smith,A", "Jones,B", "SMITH,C", "smith,D", "Brown,E"});
  int pairs = 0;
  EXPECT_EQ(flag_on_field(layout, 5, 1, &pairs), (std::vector<int>{3, 4}));
  EXPECT_EQ(pairs, 2);
  // Marked records are still compared: a second run marks the same two.
  EXPECT_EQ(flag_on_field(layout, 5, 1, &pairs), (std::vector<int>{3, 4}));
  EXPECT_EQ(pairs, 2);
  EXPECT_FALSE(std::filesystem::exists("CUST.QVJ"));
  // No pair on a field whose values all differ.
  EXPECT_TRUE(flag_on_field(make_database({"A,X", "B,Y"}), 2, 2).empty());
}

TEST(CheckDuplicates, ValuesAreComparedInFullPastTheSortKey) {
  TempFolder folder;
  const std::string stem(27, 'Q');
  const RecordLayout layout = make_database({stem + "AAA,1", stem + "BBB,2", stem + "AAA,3"});
  // 1 and 3 share 27 characters with 2, which sorts between them by record number: no pair
  // has equal values in full.
  EXPECT_TRUE(flag_on_field(layout, 3, 1).empty());
}

TEST(CheckDuplicates, TheSortsTieBreakDecidesWhichRecordIsMarked) {
  TempFolder folder;
  std::vector<std::string> lines;
  for (int n = 1; n <= 256; ++n) {
    lines.push_back(n == 1 || n == 256 ? "Same,X" : "Name" + std::to_string(n) + ",X");
  }
  const RecordLayout layout = make_database(lines);
  // Records 256 and 1 tie; the low byte of 256 (0) comes first, so record 1 is marked.
  EXPECT_EQ(flag_on_field(layout, 256, 1), (std::vector<int>{1}));
}

TEST(CheckDuplicates, PrintoutsGoToThePrinterLineByLine) {
  TempFolder folder;
  ::setenv("QV_PRINTER", "printed.txt", 1);
  ::setenv("QV_CHARSET", "cp437", 1);
  const RecordLayout layout = make_database({"Ann,Paris", "Bob,Rome", "ANN,Oslo"});
  {
    DataFile data = open_data_file("CUST.QV", layout, true);
    PrinterLines lines = open_printer_lines();
    print_duplicate_pair(lines, data, {1, 3});
    close_printer_lines(lines);
  }
  const std::string name1 = "Ann" + std::string(27, ' ') + "Paris ";
  const std::string name3 = "ANN" + std::string(27, ' ') + "Oslo  ";
  EXPECT_EQ(read_host_file("printed.txt"),
            " \r\n" + name1 + " # 1 \r\n" + name3 + " # 3 \r\n");

  std::filesystem::remove("printed.txt");
  {
    DataFile data = open_data_file("CUST.QV", layout);
    mark_for_deletion(data, 3);
  }
  {
    DataFile data = open_data_file("CUST.QV", layout, true);
    PrinterLines lines = open_printer_lines();
    print_deletion_report(lines, data, 3);
    close_printer_lines(lines);
  }
  EXPECT_EQ(read_host_file("printed.txt"),
            "Records Marked for Deletion\r\n \r\n" + name3 + "  # 3 \r\n");
  ::unsetenv("QV_PRINTER");
  ::unsetenv("QV_CHARSET");
}

}  // namespace
}  // namespace qv
