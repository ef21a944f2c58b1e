// Column reports printed end to end through the Report command's screens, compared with the
// expected output files in tests/print/expected.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/errors.h"
#include "print/print_state.h"
#include "tests/print/expected_output.h"
#include "tests/print/print_test_support.h"

namespace qv {
namespace {

using testing::PrintFolder;
using testing::PrintScreen;
using testing::ReportJob;
using testing::TestField;

using testing::expect_output;

using Layout = testing::ReportLayout;
using testing::config_for;

struct Database {
  std::vector<TestField> fields;
  std::vector<std::vector<std::string>> records;
  std::vector<int> deleted;
};

// A small customer list: text, a date, a number, and an invisible text.
Database customers() {
  return {{{"Customer", 14},
           {"City", 10},
           {"Since", 8, FieldType::kDate},
           {"Balance", 9, FieldType::kNumeric, 2},
           {"Secret", 6, FieldType::kCharacter, 0, true}},
          {{"Anders & Co", "Aarhus", "07-04-96", "1234.50", "x1"},
           {"Brill", "Bergen", "12-31-99", "-5.25", "x2"},
           {"Cole Ltd", "Cork", "01-02-03", "0.00", "x3"},
           {"Dunn", "Dublin", "", "77", "x4"},
           {"Ek", "Espoo", "06-15-88", "100000.99", "x5"}},
          {}};
}

// Ten numbered records of one short field, for page breaks.
Database numbered(int count) {
  Database db{{{"Item", 6}, {"Qty", 3, FieldType::kNumeric}}, {}, {}};
  for (int n = 1; n <= count; ++n) db.records.push_back({"item" + std::to_string(n), std::to_string(n)});
  return db;
}

struct ReportCase {
  const char* expected;
  Layout layout;
  Database database;
  ReportJob job;
};

std::vector<ReportCase> report_cases() {
  std::vector<ReportCase> cases;
  {
    // Three fields of lengths 10, 5 and 8 with shorter names, spacing 2, margin 5: each record
    // line is 32 characters and a final blank; the heading 27 wide, the underline 28.
    Database db{{{"Company", 10}, {"Zip", 5}, {"Phone", 8}},
                {{"Acme", "12345", "555-0101"}, {"Bolt Works", "9", "555-0202"}},
                {}};
    Layout layout;
    layout.left_margin = 5;
    cases.push_back({"thirty_two_characters.txt", layout, db,
                     {.fields = {1, 2, 3}, .field_count = 3, .disk_file = "OUT.TXT"}});
  }
  {
    // A name longer than its field (Qty, 3 wide, named "Quantity") and a field longer than its
    // name (Description, 20 wide, named "Text"); dates month first; an invisible field blank.
    Database db{{{"Quantity", 3, FieldType::kNumeric},
                 {"Text", 20},
                 {"Born", 10, FieldType::kYear},
                 {"Hidden", 5, FieldType::kCharacter, 0, true}},
                {{"7", "short", "02-29-1996", "seen?"}, {"123", "twenty characters...", "", "no"}},
                {}};
    cases.push_back({"name_and_field_widths.txt", Layout{}, db,
                     {.fields = {1, 2, 3, 4}, .field_count = 4, .disk_file = "OUT.TXT"}});
  }
  {
    // Printed lines 8 with single spacing: 4 header lines and 4 records a page.
    Layout layout;
    layout.page_length = 24;
    layout.printed_lines = 8;
    cases.push_back({"page_breaks_single.txt", layout, numbered(10),
                     {.disk_file = "OUT.TXT"}});
  }
  {
    // Printed lines 8 with double spacing: 4 + 2 + 2 lines, so 2 records a page.
    Layout layout;
    layout.page_length = 24;
    layout.printed_lines = 8;
    layout.line_spacing = 2;
    cases.push_back({"page_breaks_double.txt", layout, numbered(5), {.disk_file = "OUT.TXT"}});
  }
  {
    // Page numbers with a prefix and a suffix at their column, the date, two header lines.
    Layout layout;
    layout.page_length = 30;
    layout.printed_lines = 12;
    layout.left_margin = 2;
    layout.page_numbers = true;
    layout.page_number_format = "Page #.";
    layout.page_number_column = 20;
    layout.date = true;
    cases.push_back({"page_numbers_date_headers.txt", layout, customers(),
                     {.header_line_1 = "Customer list",
                      .header_line_2 = "All customers, live only",
                      .fields = {1, 2, 3},
                      .field_count = 5,
                      .disk_file = "OUT.TXT"}});
  }
  {
    // Record numbers, deleted records included: the deleted one ends its line with "*". On
    // the printer the copy ends with the count line.
    Database db = customers();
    db.deleted = {2, 4};
    Layout layout;
    layout.record_numbers = true;
    cases.push_back({"record_numbers_deleted.txt", layout, db,
                     {.fields = {1, 4}, .field_count = 5, .include_deleted = true}});
  }
  {
    // Deleted records skipped by default: neither printed nor counted.
    Database db = customers();
    db.deleted = {2, 4};
    Layout layout;
    layout.record_numbers = true;
    cases.push_back({"record_numbers_skipped.txt", layout, db,
                     {.fields = {1, 4}, .field_count = 5}});
  }
  {
    // F2 for all fields on a database with a Note field: every field but the note.
    Database db{{{"Name", 8}, {"Memo", 100, FieldType::kNote}, {"Age", 3, FieldType::kNumeric}},
                {{"Ann", "a long note that is not printed", "41"}},
                {}};
    Layout layout;
    layout.page_length = 24;
    layout.printed_lines = 18;
    cases.push_back({"all_fields_but_note.txt", layout, db, {.disk_file = "OUT.TXT"}});
  }
  {
    // Three copies to the printer: the whole output three times, page numbers from 1 in each.
    Layout layout;
    layout.page_length = 24;
    layout.printed_lines = 10;
    layout.page_numbers = true;
    cases.push_back({"three_copies_printer.txt", layout, numbered(6), {.copies = 3}});
  }
  {
    // Three copies to a disk file give one copy, without the count line.
    Layout layout;
    layout.page_length = 24;
    layout.printed_lines = 10;
    layout.page_numbers = true;
    cases.push_back(
        {"three_copies_disk.txt", layout, numbered(6), {.disk_file = "OUT.TXT", .copies = 3}});
  }
  {
    // A laser printer ends each page with a form feed instead of blank lines.
    Layout layout;
    layout.page_length = 24;
    layout.printed_lines = 8;
    layout.laser = true;
    cases.push_back({"laser_form_feeds.txt", layout, numbered(5), {}});
  }
  return cases;
}

TEST(ColumnReport, PrintedAsTheExpectedFiles) {
  for (const ReportCase& c : report_cases()) {
    SCOPED_TRACE(c.expected);
    PrintFolder folder(config_for(c.layout));
    testing::write_test_database("SHOP", c.database.fields, c.database.records, c.database.deleted);
    PrintScreen s;
    testing::type_report_job(s.backend, c.job);
    EXPECT_THROW(run_print(s.console, {"shop"}), InputExhausted);
    EXPECT_TRUE(s.backend.script.empty());
    const std::string printed = c.job.disk_file.empty() ? folder.printed() : folder.file(c.job.disk_file);
    expect_output(printed, c.expected);
    if (!c.job.disk_file.empty()) {
      EXPECT_EQ(folder.printed(), "") << "nothing goes to the printer";
    }
  }
}

TEST(ColumnReport, RecordLineOfThirtyTwoCharactersAndAFinalBlank) {
  PrintFolder folder(config_for(Layout{.left_margin = 5}));
  testing::write_test_database("SHOP", {{"Company", 10}, {"Zip", 5}, {"Phone", 8}},
                               {{"Acme", "12345", "555-0101"}});
  PrintScreen s;
  testing::type_report_job(s.backend, {.fields = {1, 2, 3}, .field_count = 3, .disk_file = "A"});
  EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  const std::vector<std::string> lines = split_text_lines(folder.file("A"));
  ASSERT_GE(lines.size(), 5u);
  // Blank line, heading, underline, blank line, then the record.
  EXPECT_EQ(lines[1].size(), 5u + 27u + 1u);
  EXPECT_EQ(lines[2], "     " + std::string(28, '-'));
  EXPECT_EQ(lines[4], "     Acme        12345  555-0101 ");
  EXPECT_EQ(lines.size(), 66u) << "one page of 66 lines";
}

// Printed text leaves in UTF-8, so a name with letters beyond ASCII keeps its columns in
// characters; with QV_CHARSET=cp437 the same report is the stored bytes, byte for byte.
TEST(ColumnReport, NamesBeyondAsciiLineUpInUtf8AndGoAsStoredInCodePage437) {
  struct Case {
    const char* charset;
    std::string record_line;
  };
  const Case cases[] = {
      {nullptr, "\xC3\x96sterreich  Gr\xC3\xBC\xC3\x9F Gott  12345 "},
      {"cp437", "\x99sterreich  Gr\x81\xE1 Gott  12345 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charset == nullptr ? "utf-8" : c.charset);
    if (c.charset != nullptr) ::setenv("QV_CHARSET", c.charset, 1);
    PrintFolder folder(config_for(Layout{}));
    testing::write_test_database("SHOP", {{"Country", 10}, {"Greeting", 9}, {"Zip", 5}},
                                 {{"\x99sterreich", "Gr\x81\xE1 Gott", "12345"}});
    PrintScreen s;
    testing::type_report_job(s.backend, {.fields = {1, 2, 3}, .field_count = 3, .disk_file = "A"});
    EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
    ::unsetenv("QV_CHARSET");
    const std::vector<std::string> lines = split_text_lines(folder.file("A"));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "Country     Greeting   Zip   ");
    EXPECT_EQ(lines[4], c.record_line);
  }
}

}  // namespace
}  // namespace qv
