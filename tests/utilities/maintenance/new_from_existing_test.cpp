// A new database from an existing one: the layout copied with fresh files, and the readable
// records copied into new files (and exchanged with the old ones when the folders agree).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/database/data_file.h"
#include "common/database/key_index.h"
#include "common/database/record_layout.h"
#include "platform/errors.h"
#include "tests/common/temp_folder.h"
#include "tests/support/database_sketch.h"
#include "tests/support/error_number.h"
#include "utilities/maintenance/import.h"
#include "utilities/maintenance/new_from_existing.h"
#include "utilities/setup/save_database.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::error_number_of;
using testing::folder_entries;
using testing::make_definition;
using testing::read_host_file;
using testing::TempFolder;
using testing::write_host_file;

// The data file's record stride: Name 14 + Amount 8 + one flag byte = 23. Record r fills bytes
// (r-1)*23 to r*23-1 and its flag is the last of them; for record 7 that is byte 7*23-1 = 160.
constexpr int kRecordLength = 23;  // Name 14 + Amount 8 + flag

// CUST with `count` records NAME1.. in record order, amounts 1..; record 7 marked.
void make_customers(const std::string& base, int count) {
  // Record n is named "NAME" + (1000 - n), so record 1 is NAME999 and record 5 is NAME995. Names
  // fall as record numbers rise, which makes key order the reverse of record order in the recover
  // test.
  save_new_database(base, make_definition({{"Name", FieldType::kCharacter, 14},
                                           {"Amount", FieldType::kNumeric, 8, 2}}));
  std::string lines;
  for (int n = 1; n <= count; ++n) {
    lines += "NAME" + std::to_string(1000 - n) + "," + std::to_string(n) + "\r\n";
  }
  write_host_file("IN.CSV", lines);
  // With a count of 0 the CSV is written but nothing is imported, so the database stays empty.
  if (count > 0) import_into(ImportFormat::kCommaDelimited, base, "IN.CSV");
  // Record 7 is marked only when it exists. The recover test checks that its flag byte survives
  // the copy.
  if (count >= 7) {
    DataFile data = open_data_file(data_file_name(base),
                                   record_layout_of(read_definition_file(base)));
    mark_for_deletion(data, 7);
  }
}

// A fresh KeyWalk starts at the first key. Record numbers are collected until next_in_key_order
// returns nothing, so an empty index gives an empty vector.
std::vector<int> record_numbers_in_key_order(const std::string& index_name) {
  KeyIndex index = open_key_index(index_name, true);
  std::vector<int> numbers;
  KeyWalk walk;
  while (auto entry = next_in_key_order(index, walk)) numbers.push_back(entry->record_number);
  return numbers;
}

TEST(UseExistingFormat, CopiesTheLayoutWithFreshDataAndIndex) {
  TempFolder folder;
  make_customers("SRC", 5);
  // Tabular screens in the source's header are kept; its record count is not.
  std::string header = read_host_file("SRCA").substr(0, kIndexRecordLength);
  header.replace(20, 6, "SCREEN");
  std::string index_bytes = read_host_file("SRCA");
  index_bytes.replace(0, kIndexRecordLength, header);
  write_host_file("SRCA", index_bytes);
  write_host_file("SRCY", "reports");
  write_host_file("SRCZ", "forms");
  const auto old_time = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  fs::last_write_time("SRCZ", old_time);

  std::vector<int> shown;
  // The callback collects each number copy_existing_format reports. The expected sequence 1, 2, 3,
  // 5 skips 4.
  copy_existing_format("SRC", "NEW", [&](int i) { shown.push_back(i); });

  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 5}));  // A, X, Y, Z
  // The new data file is 1000 spaces whatever the source held; the five source records are not
  // copied.
  EXPECT_EQ(read_host_file("NEW.QV"), std::string(1000, ' '));
  EXPECT_EQ(read_host_file("NEWX"), read_host_file("SRCX"));
  EXPECT_EQ(read_host_file("NEWY"), "reports");
  EXPECT_EQ(read_host_file("NEWZ"), "forms");
  EXPECT_EQ(fs::last_write_time("NEWZ"), old_time);
  EXPECT_FALSE(fs::exists("NEWV"));
  EXPECT_FALSE(fs::exists("NEW1"));
  const std::string new_header = read_host_file("NEWA").substr(0, kIndexRecordLength);
  EXPECT_EQ(new_header.substr(20, 6), "SCREEN");
  EXPECT_EQ(read_index_header("NEWA").record_count, 0);
  // The new header must be exactly new_index_header_record of the modified source header, with its
  // record count at 0.
  EXPECT_EQ(new_header, new_index_header_record(header));
  EXPECT_TRUE(record_numbers_in_key_order("NEWA").empty());
}

// A copy that fails at any write leaves nothing under the new name, and a database already
// there untouched.
TEST(UseExistingFormat, AFailedCopyLeavesNothingBehind) {
  TempFolder folder;
  make_customers("SRC", 3);
  write_host_file("SRCY", "reports");
  // Faults are cleared and one clean copy is run only to count its writes. Requiring more than 3
  // makes the loop below try several failure points.
  file_faults() = {};
  copy_existing_format("SRC", "NEW");
  const long long writes = file_faults().write_calls;
  ASSERT_GT(writes, 3);
  // OTHER already exists as a database, so a failed copy onto an existing name can be checked to
  // leave it untouched.
  make_customers("OTHER", 2);
  const std::string other_data = read_host_file("OTHER.QV");
  for (const std::string& target : {std::string("FRESH"), std::string("OTHER")}) {
    // Each write from 1 to the counted total is made to fail in turn, for a new name and for an
    // existing one. Every run must end in kDiskFull.
    for (long long k = 1; k <= writes; ++k) {
      SCOPED_TRACE(target + " write " + std::to_string(k));
      file_faults() = {};
      file_faults().fail_at_write = k;
      EXPECT_EQ(error_number_of([&] { copy_existing_format("SRC", target); }), error::kDiskFull);
      // Faults are cleared before inspecting the folder, so the checks' own reads cannot fail.
      file_faults() = {};
      for (const std::string& name : folder_entries(".")) {
        EXPECT_EQ(name.find(".QVN"), std::string::npos) << name;
        if (target == "FRESH") {
          // rfind(prefix, 0) == 0 tests for a name starting with FRESH; none may remain after the
          // failure.
          EXPECT_NE(name.rfind("FRESH", 0), 0u) << name;
        }
      }
      EXPECT_EQ(read_host_file("OTHER.QV"), other_data);
    }
  }
}

// count is the record count the tally reports and recovered is how many records were copied.
// counted_in_file is the expected value of the tally's flag, which is true only in the
// missing-index case.
struct RecoverCase {
  const char* what;
  int records;          // in the database
  int cut_to_bytes;     // data file cut to this size; -1 = whole
  bool remove_index;
  int count;            // expected
  int recovered;
  bool counted_in_file;
};

TEST(FileRecover, CopiesTheReadableRecords) {
  // In the cut case, 60*23+5 bytes hold 60 whole records plus 5 bytes of record 61. So 60 records
  // are recovered while the count stays 100.
  const RecoverCase cases[] = {
      {"all readable", 100, -1, false, 100, 100, false},
      {"a data file cut short", 100, 60 * kRecordLength + 5, false, 100, 60, false},
      {"no records", 0, -1, false, 0, 0, false},
      // The new data file's four blank records are filler, not records.
      {"a missing index", 30, -1, true, 30, 30, true},
  };
  for (const RecoverCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    make_customers("CUST", c.records);
    if (c.cut_to_bytes >= 0) fs::resize_file("CUST.QV", static_cast<std::uintmax_t>(c.cut_to_bytes));
    if (c.remove_index) fs::remove("CUSTA");
    const std::string old_data = read_host_file("CUST.QV");
    fs::create_directory("out");

    // Writing into "out" puts the results in out/CUST.NEW and out/CUSTA.NEW, away from the source
    // files.
    const RecoverTally tally = recover_records("CUST", "out/CUST");

    EXPECT_EQ(tally.count, c.count);
    EXPECT_EQ(tally.recovered, c.recovered);
    EXPECT_EQ(tally.counted_in_file, c.counted_in_file);
    EXPECT_EQ(read_host_file("CUST.QV"), old_data);  // the source is only read
    const std::string recovered = read_host_file("out/CUST.NEW");
    // Full size at once: the unrecoverable records are blank at the end.
    EXPECT_EQ(recovered.size(), static_cast<std::size_t>(c.count * kRecordLength));
    EXPECT_EQ(recovered.substr(0, static_cast<std::size_t>(c.recovered * kRecordLength)),
              old_data.substr(0, static_cast<std::size_t>(c.recovered * kRecordLength)));
    EXPECT_EQ(recovered.substr(static_cast<std::size_t>(c.recovered * kRecordLength)),
              std::string(static_cast<std::size_t>((c.count - c.recovered) * kRecordLength), ' '));
    if (c.recovered >= 7) {
      // 7*23-1 = 160 is record 7's flag byte, set by make_customers.
      EXPECT_EQ(recovered[7 * kRecordLength - 1], '*');  // still marked
    }
    EXPECT_EQ(read_index_header("out/CUSTA.NEW").record_count, c.recovered);
    std::vector<int> numbers = record_numbers_in_key_order("out/CUSTA.NEW");
    // Names count down, so key order is the reverse of record order.
    std::vector<int> expected;
    // The expected order runs from the recovered count down to 1, e.g. 3, 2, 1, because names
    // descend with record number.
    for (int n = c.recovered; n >= 1; --n) expected.push_back(n);
    EXPECT_EQ(numbers, expected);
  }
}

TEST(FileRecover, TheExchangeKeepsTheOldFilesAsOld) {
  TempFolder folder;
  make_customers("CUST", 20);
  const std::string data = read_host_file("CUST.QV");
  const std::string index = read_host_file("CUSTA");
  // Cutting to 10 of 20 records leaves the index describing 20, so the exchange can be seen to
  // install an index of 10 while keeping the old one as CUSTA.OLD.
  fs::resize_file("CUST.QV", 10 * kRecordLength);
  const std::string cut = read_host_file("CUST.QV");

  recover_records("CUST", "CUST");
  exchange_recovered_files("CUST");
  EXPECT_EQ(read_host_file("CUST.OLD"), cut);
  EXPECT_EQ(read_host_file("CUSTA.OLD"), index);
  EXPECT_EQ(read_index_header("CUSTA").record_count, 10);
  EXPECT_EQ(read_host_file("CUST.QV").substr(0, 10 * kRecordLength), data.substr(0, 10 * kRecordLength));
  EXPECT_FALSE(fs::exists("CUST.NEW"));
  EXPECT_FALSE(fs::exists("CUSTA.NEW"));

  // Again: the previous .OLD files are replaced.
  const std::string first_recovered = read_host_file("CUST.QV");
  // A second round must overwrite the existing .OLD files rather than fail on them.
  recover_records("CUST", "CUST");
  exchange_recovered_files("CUST");
  EXPECT_EQ(read_host_file("CUST.OLD"), first_recovered);
  EXPECT_EQ(read_index_header("CUSTA").record_count, 10);
}

// A rename that cannot be made (no new index to put in place) puts back what was renamed.
TEST(FileRecover, AFailedExchangeLeavesTheDatabaseAsItWas) {
  TempFolder folder;
  make_customers("CUST", 5);
  const std::string data = read_host_file("CUST.QV");
  const std::string index = read_host_file("CUSTA");
  recover_records("CUST", "CUST");
  // Deleting the new index makes the exchange fail part-way. The data and index must be back under
  // their names, and CUST.NEW must still exist.
  fs::remove("CUSTA.NEW");
  EXPECT_NE(error_number_of([] { exchange_recovered_files("CUST"); }), 0);
  EXPECT_EQ(read_host_file("CUST.QV"), data);
  EXPECT_EQ(read_host_file("CUSTA"), index);
  EXPECT_TRUE(fs::exists("CUST.NEW"));
}

TEST(FileRecover, AFailedCopyLeavesNoNewFiles) {
  TempFolder folder;
  make_customers("CUST", 40);
  const std::string data = read_host_file("CUST.QV");
  file_faults() = {};
  recover_records("CUST", "CUST");
  // A clean run counts the writes. Its outputs are removed so each faulty run starts with no .NEW
  // files.
  const long long writes = file_faults().write_calls;
  fs::remove("CUST.NEW");
  fs::remove("CUSTA.NEW");
  for (long long k = 1; k <= writes; ++k) {
    SCOPED_TRACE(k);
    file_faults() = {};
    file_faults().fail_at_write = k;
    EXPECT_EQ(error_number_of([] { recover_records("CUST", "CUST"); }), error::kDiskFull);
    file_faults() = {};
    EXPECT_FALSE(fs::exists("CUST.NEW"));
    EXPECT_FALSE(fs::exists("CUSTA.NEW"));
    for (const std::string& name : folder_entries(".")) {
      EXPECT_EQ(name.find(".QVN"), std::string::npos) << name;
    }
    // The source data file must be unchanged after every failure point.
    EXPECT_EQ(read_host_file("CUST.QV"), data);
  }
}

}  // namespace
}  // namespace qv
