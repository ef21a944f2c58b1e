// Reorganize: the new definition from the fields kept, and the copy a save makes.
#include <gtest/gtest.h>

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
#include "tests/support/headless_screen.h"
#include "utilities/maintenance/import.h"
#include "utilities/maintenance/reorganize.h"
#include "utilities/setup/save_database.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::error_number_of;
using testing::folder_entries;
using testing::HeadlessScreen;
using testing::make_definition;
using testing::read_host_file;
using testing::TempFolder;
using testing::write_host_file;

// Fields carry a calculation (Amount), a lookup and a validation (City), an equation, a data key,
// a label design and a protection block. This lets the test see which of them
// reorganized_definition keeps and which it clears.
DatabaseDefinition source_definition() {
  DatabaseDefinition d = make_definition({{"Name", FieldType::kCharacter, 20},
                                          {"Amount", FieldType::kNumeric, 8, 2},
                                          {"City", FieldType::kCharacter, 12}});
  d.label_design = std::string(1, '\x03') + "\x01\x1e";
  d.fields[1].calculation_slot = 1;
  d.fields[1].factor = 2.5f;
  d.equations[0] = "encoded";
  d.fields[2].lookup_source = 1;
  d.fields[2].validation = "ABC";
  d.data_keys[0] = "key A";
  d.protection_block = make_protection_block({"A", "B", "C", "D"});
  return d;
}

TEST(ReorganizedDefinition, KeepsTheChosenFieldsAndClearsWhatNamesFieldsByNumber) {
  const DatabaseDefinition source = source_definition();
  // Field numbers here are 1-based: {1, 3} keeps Name and City. record_width 32 is the sum of
  // their lengths, 20 + 12.
  const DatabaseDefinition kept = reorganized_definition(source, {1, 3});
  EXPECT_EQ(kept.field_count, 2);
  EXPECT_EQ(kept.fields[0].name, "Name");
  EXPECT_EQ(kept.fields[1].name, "City");
  EXPECT_EQ(kept.fields[1].validation, "ABC");      // validation stays
  EXPECT_EQ(kept.fields[1].lookup_source, 0);       // lookup links go
  EXPECT_TRUE(kept.fields[2].name.empty());
  EXPECT_EQ(kept.label_design, source.label_design);  // field 1 first: the design comes along
  EXPECT_EQ(kept.data_keys[0], "key A");
  EXPECT_TRUE(kept.protection_block.empty());        // not protected
  for (const std::string& equation : kept.equations) EXPECT_TRUE(equation.empty());
  EXPECT_EQ(kept.record_width, 32);

  // With Amount moved to the first slot, its calculation slot and factor are reset to 0. The label
  // design is dropped because field 1 no longer leads.
  const DatabaseDefinition moved = reorganized_definition(source, {2, 3});
  EXPECT_EQ(moved.fields[0].name, "Amount");
  EXPECT_EQ(moved.fields[0].type, FieldType::kNumeric);
  EXPECT_EQ(moved.fields[0].calculation_slot, 0);
  EXPECT_EQ(moved.fields[0].factor, 0.0f);
  EXPECT_TRUE(moved.label_design.empty());  // another field's picture is no label design
}

// The fixture must be built after a TempFolder, because its constructor writes files into the
// current folder. It imports three records, marks record 2 for deletion, and adds the side files
// SRCY and SRC1 that a copy should carry.
struct ReorganizeFixture {
  ReorganizeSource source;
  RecordLayout layout;

  ReorganizeFixture() {
    source.base = "SRC";
    source.definition = save_new_database("SRC", make_definition({
                                                     {"Name", FieldType::kCharacter, 20},
                                                     {"Amount", FieldType::kNumeric, 8, 2},
                                                     {"City", FieldType::kCharacter, 12},
                                                 }));
    write_host_file("IN.CSV",
                    "Zeta Long Name Here,12.5,Oslo\r\nAlpha,3,Rome\r\nMid,7.25,Paris\r\n");
    import_into(ImportFormat::kCommaDelimited, "SRC", "IN.CSV");
    layout = record_layout_of(source.definition);
    DataFile data = open_data_file("SRC.QV", layout);
    mark_for_deletion(data, 2);
    // Set by hand to match the three CSV lines imported above.
    source.record_count = 3;
    write_host_file("SRCY", "report table");
    write_host_file("SRC1", "preset");
  }

  // The new database's records as text without flags, and their flags.
  static std::vector<std::string> records_of(const std::string& base,
                                             const DatabaseDefinition& definition,
                                             std::string* flags = nullptr) {
    // The record count comes from the new index header, not from the data file's size. Each record
    // is cut at flag_offset, and when flags is given one flag character per record is appended to
    // it.
    const RecordLayout layout = record_layout_of(definition);
    DataFile data = open_data_file(data_file_name(base), layout, true);
    std::vector<std::string> records;
    const int count = read_index_header(key_index_file_name(base)).record_count;
    for (int r = 1; r <= count; ++r) {
      read_record(data, r);
      records.push_back(data.record.substr(0, static_cast<std::size_t>(layout.flag_offset)));
      if (flags != nullptr) *flags += data.record[static_cast<std::size_t>(layout.flag_offset)];
    }
    return records;
  }
};

TEST(ReorganizeCopy, CopiesEachKeptFieldIntoItsNewLength) {
  TempFolder folder;
  ReorganizeFixture f;
  f.source.field_list = {1, 2};
  DatabaseDefinition definition = reorganized_definition(f.source.definition, f.source.field_list);
  definition.fields[0].length = 10;  // Name shortened from 20
  definition.fields[1].length = 10;  // Amount enlarged from 8: its text stays left-justified
  // The lengths were changed after reorganized_definition, so the derived values must be
  // recomputed before the copy uses them.
  update_derived_values(definition);
  HeadlessScreen s;
  SearchCriteria none;
  // The copy takes every record (kAll) with empty criteria and no order list, and returns how many
  // records it copied.
  const int copied = copy_reorganized_database(s.ui, f.source, definition, blank_screen_text(),
                                               "NEW", RecordChoice::kAll, none, {});
  EXPECT_EQ(copied, 3);
  std::string flags;
  // Name is cut from 20 to 10 characters ("Zeta Long "). Amount's 8-character text "    12.5" gets
  // 2 trailing spaces in its 10-character slot.
  EXPECT_EQ(ReorganizeFixture::records_of("NEW", definition, &flags),
            (std::vector<std::string>{"Zeta Long " "    12.5  ", "Alpha     " "       3  ",
                                      "Mid       " "    7.25  "}));
  // Three spaces: record 2, marked in the source, arrives unmarked.
  EXPECT_EQ(flags, "   ");  // the marked record arrives live
  EXPECT_EQ(read_host_file("NEWY"), "report table");
  EXPECT_EQ(read_host_file("NEW1"), "preset");
  EXPECT_EQ(read_definition_file("NEW").fields[0].length, 10);
  // Passing blank_screen_text() means no NEWV file is written.
  EXPECT_FALSE(fs::exists("NEWV"));  // no screen text in use
  // No tabular screens: the header record past the index values is NUL.
  const std::string header = read_host_file("NEWA").substr(0, kIndexRecordLength);
  // The first 18 bytes must equal new_index_header_record of an all-NUL header, and everything
  // from byte 20 on must be NUL. Bytes 18 and 19 are taken from the header itself, so they are not
  // compared here.
  EXPECT_EQ(header, new_index_header_record(std::string(kIndexRecordLength, '\0')).substr(0, 18) +
                        header.substr(18, 2) + std::string(kIndexRecordLength - 20, '\0'));
  EXPECT_EQ(read_index_header("NEWA").record_count, 3);
}

TEST(ReorganizeCopy, OrderFollowsTheSourcesKeyIndex) {
  TempFolder folder;
  ReorganizeFixture f;
  f.source.field_list = {1};
  const DatabaseDefinition definition =
      reorganized_definition(f.source.definition, f.source.field_list);
  std::vector<int> order;
  {
    KeyIndex index = open_key_index("SRCA", true);
    KeyWalk walk;
    while (auto entry = next_in_key_order(index, walk)) order.push_back(entry->record_number);
  }
  // Key order by Name is Alpha (2), Mid (3), Zeta (1). The marked record 2 still has its key in
  // the index.
  ASSERT_EQ(order, (std::vector<int>{2, 3, 1}));
  HeadlessScreen s;
  SearchCriteria none;
  // With kOrder the records are copied in the list's order, so new record 1 is Alpha.
  copy_reorganized_database(s.ui, f.source, definition, blank_screen_text(), "NEW",
                            RecordChoice::kOrder, none, order);
  const std::vector<std::string> records = ReorganizeFixture::records_of("NEW", definition);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].substr(0, 5), "Alpha");
  EXPECT_EQ(records[1].substr(0, 3), "Mid");
  EXPECT_EQ(records[2].substr(0, 4), "Zeta");
}

// A copy that fails part-way leaves nothing under the new name, and another database of that
// name as it was.
TEST(ReorganizeCopy, AFailedCopyLeavesNothingUnderTheNewName) {
  TempFolder folder;
  ReorganizeFixture f;
  f.source.field_list = {1, 3};
  const DatabaseDefinition definition =
      reorganized_definition(f.source.definition, f.source.field_list);
  HeadlessScreen s;
  SearchCriteria none;
  file_faults() = {};
  copy_reorganized_database(s.ui, f.source, definition, blank_screen_text(), "ONE",
                            RecordChoice::kAll, none, {});
  // ONE serves only to count the writes of a clean copy; each write from 1 to that count is then
  // made to fail in turn.
  const long long writes = file_faults().write_calls;
  save_new_database("OTHER", make_definition({{"X", FieldType::kCharacter, 4}}));
  const std::string other_definition = read_host_file("OTHERX");
  for (const std::string target : {"FRESH", "OTHER"}) {
    for (long long k = 1; k <= writes; ++k) {
      SCOPED_TRACE(target + " write " + std::to_string(k));
      file_faults() = {};
      file_faults().fail_at_write = k;
      EXPECT_EQ(error_number_of([&] {
                  copy_reorganized_database(s.ui, f.source, definition, blank_screen_text(),
                                            target, RecordChoice::kAll, none, {});
                }),
                error::kDiskFull);
      file_faults() = {};
      for (const std::string& name : folder_entries(".")) {
        // No name containing '~' may remain after any failure.
        EXPECT_EQ(name.find('~'), std::string::npos) << name;
        if (target == "FRESH") {
          EXPECT_NE(name.rfind("FRESH", 0), 0u) << name;
        }
      }
      // OTHER's definition file must be unchanged after every failure point.
      EXPECT_EQ(read_host_file("OTHERX"), other_definition);
    }
  }
}

}  // namespace
}  // namespace qv
