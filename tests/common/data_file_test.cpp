// The data file: record layout, storing rules, dates, record keys and record I/O.
#include "common/database/data_file.h"

#include <gtest/gtest.h>

#include "common/database/key_index.h"
#include "common/toolbox/toolbox.h"
#include "platform/errors.h"
#include "tests/common/temp_folder.h"
#include "tests/support/error_number.h"

namespace qv {
namespace {

using testing::error_number_of;
using testing::read_host_file;
using testing::TempFolder;
using testing::write_host_file;

// Lengths 10, 8 and 5: a Character, a Date and a Numeric field.
RecordLayout example_layout() {
  // Offsets run 0, 10 and 18, the flag byte is at 23, and the record is 24 bytes long.
  return bind_views({{10, FieldStorage::kText}, {8, FieldStorage::kShortDate},
                     {5, FieldStorage::kNumber}});
}

TEST(DataFileLayout, FieldsFollowOneAnotherAndTheFlagComesLast) {
  const RecordLayout layout = example_layout();
  ASSERT_EQ(layout.fields.size(), 3u);
  EXPECT_EQ(layout.fields[0].offset, 0);
  EXPECT_EQ(layout.fields[1].offset, 10);
  EXPECT_EQ(layout.fields[2].offset, 18);
  // The flag comes right after the last field (18+5), and the record length is the sum of the
  // field widths plus that one byte.
  EXPECT_EQ(layout.flag_offset, 23);
  EXPECT_EQ(layout.record_length, 24);

  // With no fields the record is just the flag byte.
  const RecordLayout no_fields = bind_views({});
  EXPECT_EQ(no_fields.flag_offset, 0);
  EXPECT_EQ(no_fields.record_length, 1);
}

// Record n starts at (n-1)*24, so record 3 starts at 48 and three records fill 72 bytes.
TEST(DataFileLayout, RecordThreeStartsAtByte48) {
  TempFolder folder;
  DataFile data = open_data_file("CUST.QV", example_layout());
  for (int n = 1; n <= 3; ++n) {
    store_field(data.record, data.layout.fields[0], "name " + std::to_string(n));
    store_field(data.record, data.layout.fields[1], to_stored_date("07-04-96"));
    store_field(data.record, data.layout.fields[2], std::to_string(n * 7));
    write_record(data, n);
  }
  data.file.close();
  const std::string bytes = read_host_file("CUST.QV");
  ASSERT_EQ(bytes.size(), 72u);
  // Each field is visible in the expected text: the name left-justified in 10, the date stored
  // year first and padded to 8, the number 21 right-justified in 5, and a blank as the flag byte.
  EXPECT_EQ(bytes.substr(48, 24), "name 3    960704     21 ");
}

// Numbers are right-justified and keep their first characters when cut, so "1234567" in 5 gives
// "12345". Text and dates are left-justified with blank padding.
TEST(DataFileStoring, ValuesAreJustifiedAndCutToTheFieldWidth) {
  struct Case {
    FieldStorage storage;
    int width;
    std::string text;
    std::string stored;
  };
  const Case cases[] = {
      {FieldStorage::kNumber, 8, "123.45", "  123.45"},
      {FieldStorage::kNumber, 5, "1234567", "12345"},
      {FieldStorage::kNumber, 3, "", "   "},
      {FieldStorage::kText, 25, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
      {FieldStorage::kText, 6, "ab", "ab    "},
      {FieldStorage::kShortDate, 8, "960704", "960704  "},
      {FieldStorage::kLongDate, 10, "19960704", "19960704  "},
  };
  for (const Case& c : cases) {
    // The field sits between two others, which must not change.
    RecordLayout layout = bind_views({{2, FieldStorage::kText}, {c.width, c.storage},
                                      {2, FieldStorage::kText}});
    std::string record(static_cast<std::size_t>(layout.record_length), '#');
    store_field(record, layout.fields[1], c.text);
    EXPECT_EQ(record, "##" + c.stored + "###") << c.text;
    EXPECT_EQ(field_text(record, layout.fields[1]), c.stored);
  }
}

// Typed month-day-year is stored year-month-day, with the separators dropped.
TEST(DataFileDates, StoredYearFirstAndShownMonthFirst) {
  struct Case {
    std::string typed;
    std::string stored;
  };
  const Case stored_cases[] = {
      {"07-04-96", "960704"}, {"07-04-1996", "19960704"}, {"12/31/99", "991231"}, {"", ""},
      {"07-04", "0704"},  // an incomplete date gives what it has, without reading past its end
  };
  for (const Case& c : stored_cases) EXPECT_EQ(to_stored_date(c.typed), c.stored) << c.typed;

  struct DisplayCase {
    std::string stored;
    bool four_digit_year;
    std::string shown;
  };
  // A blank or empty stored date still shows its dashes, with 2 or 4 blanks for the year.
  const DisplayCase display_cases[] = {
      {"960704  ", false, "07-04-96"},
      {"19960704  ", true, "07-04-1996"},
      {"        ", false, "  -  -  "},
      {"          ", true, "  -  -    "},
      {"", false, "  -  -  "},
  };
  for (const DisplayCase& c : display_cases) {
    EXPECT_EQ(to_display_date(c.stored, c.four_digit_year), c.shown) << c.stored;
  }

  const RecordLayout layout = bind_views({{8, FieldStorage::kShortDate},
                                          {10, FieldStorage::kLongDate}});
  std::string record(static_cast<std::size_t>(layout.record_length), ' ');
  store_field(record, layout.fields[0], to_stored_date("07-04-96"));
  store_field(record, layout.fields[1], to_stored_date("07-04-1996"));
  // The expected text is "960704  " (8 bytes), "19960704  " (10 bytes) and the blank flag byte, 19
  // bytes in all.
  EXPECT_EQ(record, "960704  19960704   ");
  EXPECT_EQ(display_text(record, layout.fields[0]), "07-04-96");
  EXPECT_EQ(display_text(record, layout.fields[1]), "07-04-1996");
}

// A stored Numeric value is read as the decimal number its text begins with.
TEST(DataFileNumbers, StoredNumericTextReadsAsDecimal) {
  struct Case {
    std::string stored;
    double value;
  };
  const Case cases[] = {
      {"  123.45", 123.45}, {"        ", 0},     {"   -12.5", -12.5}, {"- 1 2", -12},
      {"  .25", 0.25},      {"1.2.3", 1.2},      {"12abc", 12},      {"+7", 7},
      {"  -", 0},           {"3-4", 3},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(leading_decimal(c.stored), c.value) << c.stored;
}

// The key is field 1, with a to z upper-cased, padded with blanks or cut to 27 characters.
TEST(DataFileRecordKey, FieldOneIn27UpperCasedCharacters) {
  struct Case {
    std::string field1;
    int width;
    std::string key;
  };
  const Case cases[] = {
      {"smith & co", 10, "SMITH & CO" + std::string(17, ' ')},
      {"abcdefghijklmnopqrstuvwxyz0123456789", 36, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0"},
      // Only a-z change: code-page-437 letters such as 130 and 164 stay as they are.
      {"caf\x82 \xa4", 6, "CAF\x82 \xa4" + std::string(21, ' ')},
  };
  for (const Case& c : cases) {
    const RecordLayout layout = bind_views({{c.width, FieldStorage::kText}});
    std::string record(static_cast<std::size_t>(layout.record_length), ' ');
    store_field(record, layout.fields[0], c.field1);
    EXPECT_EQ(record_key(record, layout), c.key) << c.field1;
  }
  // A layout with no fields gives 27 blanks.
  EXPECT_EQ(record_key(" ", bind_views({})), std::string(27, ' '));
}

TEST(DataFileRecords, AppendMarkAndReadBack) {
  TempFolder folder;
  create_empty_index("CUSTA");
  KeyIndex index = open_key_index("CUSTA");
  DataFile data = open_data_file("CUST.QV", example_layout());

  for (const char* name : {"baker", "adams", "clark"}) {
    store_field(data.record, data.layout.fields[0], name);
    // Byte 23 is the flag.
    data.record[23] = '*';  // appending always gives a live record
    append_record(data, index);
  }
  EXPECT_EQ(index.header.record_count, 3);
  // Marks record 2 as deleted. write_back_header then stores the index count so that reopening
  // sees it.
  mark_for_deletion(data, 2);
  write_back_header(index);

  // Passing true makes opening require an existing file, as the missing-file test shows.
  DataFile again = open_data_file("CUST.QV", example_layout(), true);
  std::vector<std::string> names;
  std::vector<bool> deleted;
  for (int n = 1; n <= 3; ++n) {
    read_record(again, n);
    names.emplace_back(field_text(again.record, again.layout.fields[0]));
    deleted.push_back(is_deleted(again));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"baker     ", "adams     ", "clark     "}));
  EXPECT_EQ(deleted, (std::vector<bool>{false, true, false}));

  // The index orders them by key and holds the count.
  KeyIndex reopened = open_key_index("CUSTA");
  EXPECT_EQ(reopened.header.record_count, 3);
  KeyWalk walk;
  std::vector<int> order;
  while (auto entry = next_in_key_order(reopened, walk)) order.push_back(entry->record_number);
  // In key order the records are adams (2), baker (1), clark (3).
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST(DataFileRecords, ReadsInRecordOrderSeeRecordsWrittenMeanwhile) {
  TempFolder folder;
  DataFile data = open_data_file("CUST.QV", example_layout());
  for (int n = 1; n <= 100; ++n) {
    store_field(data.record, data.layout.fields[0], "old " + std::to_string(n));
    write_record(data, n);
  }
  // Record 2 is written after the block holding it was read. Reading it back must show the new
  // value, not the block's copy.
  read_record(data, 1);  // brings the following records in as a block
  store_field(data.record, data.layout.fields[0], "new 2");
  write_record(data, 2);
  read_record(data, 2);
  EXPECT_EQ(field_text(data.record, data.layout.fields[0]), "new 2     ");

  // A record appended after the block was read is found too.
  store_field(data.record, data.layout.fields[0], "new 101");
  write_record(data, 101);
  // A sequential read up to 101 must reach past the end of the block that was read first.
  for (int n = 3; n <= 101; ++n) read_record(data, n);
  EXPECT_EQ(field_text(data.record, data.layout.fields[0]), "new 101   ");
}

TEST(DataFileRecords, FileReadWholeServesAnyOrderAndSeesWritesMeanwhile) {
  TempFolder folder;
  DataFile data = open_data_file("CUST.QV", example_layout());
  for (int n = 1; n <= 300; ++n) {
    store_field(data.record, data.layout.fields[0], "rec " + std::to_string(n));
    write_record(data, n);
  }
  DataFile reader = open_data_file("CUST.QV", example_layout());
  // After the whole file is read for 300 records, a later write to 150 must still be visible to
  // reads in any order.
  read_all_records(reader, 300);
  store_field(reader.record, reader.layout.fields[0], "new 150");
  write_record(reader, 150);
  for (const int n : {300, 1, 150, 299, 2}) {
    read_record(reader, n);
    EXPECT_EQ(field_text(reader.record, reader.layout.fields[0]),
              padded(n == 150 ? "new 150" : "rec " + std::to_string(n), 10));
  }
}

TEST(DataFileRecords, NewDataFileHasFourBlankRecordsAndNoneInUse) {
  TempFolder folder;
  // 500 bytes that the new file must replace entirely.
  write_host_file("CUST.QV", std::string(500, 'x'));  // an old file is replaced
  create_empty_data_file("CUST.QV", 24);
  // Four records of 24 blanks make 96 bytes.
  EXPECT_EQ(read_host_file("CUST.QV"), std::string(96, ' '));

  create_empty_index("CUSTA");
  EXPECT_EQ(open_key_index("CUSTA").header.record_count, 0);
}

TEST(DataFileRecords, OpeningCreatesAMissingFileAndKeepsAnExistingOne) {
  TempFolder folder;
  // Without the flag, a missing file is created empty.
  open_data_file("NEW.QV", example_layout());
  EXPECT_EQ(read_host_file("NEW.QV"), "");

  write_host_file("OLD.QV", std::string(48, 'z'));
  // The file name matches regardless of case. Record 2 is bytes 24 to 47 of the file.
  DataFile old = open_data_file("old.qv", example_layout());
  read_record(old, 2);
  EXPECT_EQ(old.record, std::string(24, 'z'));
  EXPECT_EQ(error_number_of([] { open_data_file("GONE.QV", example_layout(), true); }),
            error::kFileNotFound);
}

TEST(DataFileDamage, RecordsBeyondTheFileAndBadNumbersAreErrors) {
  TempFolder folder;
  // A file that holds two and a half records, while its index might count five.
  write_host_file("CUST.QV", std::string(60, 'a'));
  DataFile data = open_data_file("CUST.QV", example_layout());
  read_record(data, 1);
  read_record(data, 2);
  struct Case {
    int record;
    int error_number;
  };
  // Record 3 is incomplete and record 5 lies past the end, so both read past the end. 0 and -1 are
  // rejected as record numbers.
  const Case cases[] = {{3, error::kInputPastEnd}, {5, error::kInputPastEnd},
                        {0, error::kBadRecordNumber}, {-1, error::kBadRecordNumber}};
  // Each case is tried three ways: after the sequential reads above, by a direct read on a freshly
  // opened file, and after reading the file whole for five records it does not hold.
  for (const Case& c : cases) {
    EXPECT_EQ(error_number_of([&] { read_record(data, c.record); }), c.error_number) << c.record;
    // Straight to the record, not in sequence, as a walk in key order reads.
    DataFile fresh = open_data_file("CUST.QV", example_layout());
    EXPECT_EQ(error_number_of([&] { read_record(fresh, c.record); }), c.error_number);
    // With the file read whole for a count it does not hold.
    DataFile whole = open_data_file("CUST.QV", example_layout());
    read_all_records(whole, 5);
    EXPECT_EQ(error_number_of([&] { read_record(whole, c.record); }), c.error_number);
  }
  // Writing record 0 is rejected as well.
  EXPECT_EQ(error_number_of([&] { write_record(data, 0); }), error::kBadRecordNumber);
}

TEST(DataFileDamage, DiskFullWhileAppendingIsError61) {
  TempFolder folder;
  create_empty_index("CUSTA");
  KeyIndex index = open_key_index("CUSTA");
  DataFile data = open_data_file("CUST.QV", example_layout());
  // The disk fills after three 24-byte records.
  file_faults().disk_full_after_bytes = file_faults().bytes_written + 24 * 3;
  store_field(data.record, data.layout.fields[0], "name");
  for (int n = 1; n <= 3; ++n) append_record(data, index);
  EXPECT_EQ(error_number_of([&] { append_record(data, index); }), error::kDiskFull);
  // The failed fourth append leaves the index count at 3.
  EXPECT_EQ(index.header.record_count, 3);
}

}  // namespace
}  // namespace qv
