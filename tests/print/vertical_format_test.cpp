// Vertical format: the note wrapping, the blocks printed end to end through the command's
// screens (compared with the expected output files), the page rule and the settings screen.
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "print/print_state.h"
#include "print/vertical/vertical_format.h"
#include "tests/print/expected_output.h"
#include "tests/print/print_test_support.h"

namespace qv {
namespace {

using testing::config_for;
using testing::expect_output;
using testing::kDown;
using testing::kEnter;
using testing::kEsc;
using testing::kF2;
using testing::PrintFolder;
using testing::PrintScreen;
using testing::ReportJob;
using testing::TestField;
using Layout = testing::ReportLayout;

std::string padded(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, std::min(text.size(), width));
  out.resize(width, ' ');
  return out;
}

TEST(VerticalFormat, NoteWrappedAtBlanksIntoLinesOfFifty) {
  const std::string two_sentences =
      "The customer pays on time and likes to be called. Send the catalogue every spring.";
  const std::string long_word = "Call " + std::string(60, 'w') + " later";
  const std::string too_long = std::string(45, 'a') + " " + std::string(45, 'b') + " " +
                               std::string(45, 'c') + " tail";
  struct Case {
    const char* what;
    std::string text;
    int field_length;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"two sentences broken at the blank before the 51st position", two_sentences, 100,
       {padded("The customer pays on time and likes to be called. ", 50),
        padded("Send the catalogue every spring.", 50)}},
      // From the long word on, the lines before the last stay blank; the last shows 50
      // characters starting at the word.
      {"a word longer than 51 characters", long_word, 150,
       {padded("Call ", 50), std::string(50, ' '), padded(std::string(60, 'w'), 50)}},
      {"text beyond the last line is lost", too_long, 100,
       {padded(std::string(45, 'a') + " ", 50), padded(std::string(45, 'b') + " " +
                                                       std::string(45, 'c'), 50)}},
      {"an empty note is blank lines", "", 100, {std::string(50, ' '), std::string(50, ' ')}},
      {"one line takes the text from its start", "short note", 50, {padded("short note", 50)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(wrap_note(padded(c.text, static_cast<std::size_t>(c.field_length)),
                        static_cast<int>(c.lines.size())),
              c.lines);
  }
}

// A Vertical format job: "V", F2 on the settings, "6  all records", the print options.
void type_vertical_job(HeadlessBackend& keys, const ReportJob& job) {
  keys.type("V");
  keys.press(kF2);
  keys.type("6");
  testing::type_print_options(keys, job);
}

struct VerticalCase {
  const char* expected;
  Layout layout;
  std::vector<TestField> fields;
  std::vector<std::vector<std::string>> records;
};

std::vector<TestField> numbered_fields(int count) {
  std::vector<TestField> fields;
  for (int n = 1; n <= count; ++n) fields.push_back({"F" + std::to_string(n), 3});
  return fields;
}

std::vector<std::vector<std::string>> numbered_records(int count, int field_count) {
  std::vector<std::vector<std::string>> records;
  for (int r = 1; r <= count; ++r) {
    std::vector<std::string> values;
    for (int f = 1; f <= field_count; ++f) values.push_back(std::to_string(r));
    records.push_back(values);
  }
  return records;
}

TEST(VerticalFormat, PrintedAsTheExpectedFiles) {
  std::vector<VerticalCase> cases;
  // Names padded to the longest (6), dates month first in both forms, an invisible field as
  // one blank, the Note field (between other fields) wrapped after the fields, a word longer
  // than 51 characters.
  cases.push_back(
      {"vertical_notes.txt",
       Layout{},
       {{"Name", 12},
        {"Born", 8, FieldType::kDate},
        {"Joined", 10, FieldType::kYear},
        {"Secret", 6, FieldType::kCharacter, 0, true},
        {"Notes", 100, FieldType::kNote},
        {"City", 10}},
       {{"Ann Lee", "07-04-96", "02-29-1996", "x1",
         "The customer pays on time and likes to be called. Send the catalogue every spring.",
         "Oslo"},
        {"Bob", "", "", "x2",
         "See http://example.com/a-very-long-address-without-any-blanks-at-all then", "Rome"}}});
  // Too small a page for one record (13 fields + 12 > 24): every record, the first included,
  // comes after a page end; here a form feed.
  Layout small_page;
  small_page.page_length = 24;
  small_page.laser = true;
  cases.push_back({"vertical_small_page.txt", small_page, numbered_fields(13),
                   numbered_records(2, 13)});
  for (const VerticalCase& c : cases) {
    SCOPED_TRACE(c.expected);
    PrintFolder folder(config_for(c.layout));
    testing::write_test_database("SHOP", c.fields, c.records);
    PrintScreen s;
    type_vertical_job(s.backend, {.disk_file = "OUT.TXT"});
    EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
    EXPECT_TRUE(s.backend.script.empty());
    expect_output(folder.file("OUT.TXT"), c.expected);
  }
}

TEST(VerticalFormat, FourBlocksOfTwelveLinesOnAPageOfSixtySix) {
  // Ten fields and no note: 12 lines a record. A new page begins before a record when more
  // than 44 lines are on the page, so records 5 and 9 start pages; the copy ends its page.
  PrintFolder folder(config_for(Layout{}));
  testing::write_test_database("SHOP", numbered_fields(10), numbered_records(9, 10));
  PrintScreen s;
  type_vertical_job(s.backend, {.end_of_run = false});
  EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  const std::vector<std::string> lines = split_text_lines(folder.printed());
  ASSERT_EQ(lines.size(), 3u * 66u);
  const std::size_t first_lines[] = {0, 12, 24, 36, 66, 78, 90, 102, 132};
  for (std::size_t r = 0; r < 9; ++r) {
    SCOPED_TRACE(r + 1);
    EXPECT_EQ(lines[first_lines[r]], "F1 :  " + padded(std::to_string(r + 1), 3));
    EXPECT_EQ(lines[first_lines[r] + 10], "# " + std::to_string(r + 1) + " ");
    EXPECT_EQ(lines[first_lines[r] + 11], " ");
  }
  for (std::size_t at : {48u, 65u, 114u, 131u, 144u, 197u}) EXPECT_EQ(lines[at], " ") << at;
  EXPECT_EQ(s.text(24, 2, 8), "Count: 9");
}

TEST(VerticalFormat, EscAtThePauseBeforeABlockEndsTheRunWithoutIt) {
  // Pause between pages: the page ends before record 5; Esc there leaves record 5 unprinted
  // and uncounted, and the copy's page is ended.
  ConfigRecord config = config_for(Layout{});
  config.pause_between_pages = 8;
  PrintFolder folder(config);
  testing::write_test_database("SHOP", numbered_fields(10), numbered_records(6, 10));
  PrintScreen s;
  type_vertical_job(s.backend, {.end_of_run = false});
  s.backend.quiet_looks = 4;  // the looks after records 1-4 find no key
  s.backend.press(kEsc);
  EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  const std::vector<std::string> lines = split_text_lines(folder.printed());
  EXPECT_EQ(lines.size(), 2u * 66u) << "four blocks, the page end, then the copy's page end";
  EXPECT_EQ(lines[36], "F1 :  4  ");
  EXPECT_EQ(lines[66], " ");
  EXPECT_EQ(s.text(24, 2, 9), "Count: 4 ");
}

TEST(VerticalFormat, SettingsScreenWithItsTwoItemsAndThePageLengthRule) {
  // 19 fields and a Note of 6 lines: a page needs 19 + 1 + 6 + 2 = 28 lines at least.
  PrintFolder folder;
  std::vector<TestField> fields = numbered_fields(19);
  fields.push_back({"Memo", 300, FieldType::kNote});
  testing::write_test_database("SHOP", fields, {});
  PrintScreen s;
  s.backend.type("V");
  s.backend.press(kDown);
  s.backend.press(kDown);  // no wrap: stays on the page length
  s.backend.press(kEnter);
  s.backend.type("27");
  s.backend.press(kEnter);  // refused, asked again
  EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  EXPECT_EQ(s.text(5, 10, 1), "\xDA");
  EXPECT_EQ(s.text(11, 71, 1), "\xD9");
  EXPECT_EQ(s.text(5, 33, 14), "Print Vertical");
  EXPECT_EQ(s.text(6, 11, 40), std::string(40, ' '));
  EXPECT_EQ(s.text(8, 11, 20), " Pause between pages");
  EXPECT_EQ(s.text(9, 11, 12), "\x10Page length");
  EXPECT_EQ(s.text(10, 11, 30), std::string(30, ' '));
  EXPECT_EQ(s.console.video.cursor.row, 9) << "the page length asked again";

  PrintScreen accepted;
  accepted.backend.type("V");
  accepted.backend.press(kDown);
  accepted.backend.press(kEnter);
  accepted.backend.type("28");
  accepted.backend.press(kEnter);
  accepted.backend.press(kF2);
  EXPECT_THROW(run_print(accepted.console, {"SHOP"}), InputExhausted);
  EXPECT_EQ(accepted.text(9, 16, 14), "Print Vertical") << "the record-selection menu";

  // Esc goes back to the Print menu.
  PrintScreen cancelled;
  cancelled.backend.type("V");
  cancelled.backend.press(kEsc);
  cancelled.backend.type("E");
  EXPECT_EQ(run_print(cancelled.console, {"SHOP"}), ProgramEnd::kLeft);
  EXPECT_TRUE(cancelled.backend.script.empty());
}

}  // namespace
}  // namespace qv
