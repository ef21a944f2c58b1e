// "Save file": the check of the definition and the file set it writes.
#include <gtest/gtest.h>

#include "common/database/data_file.h"
#include "common/database/report_table_file.h"
#include "tests/common/temp_folder.h"
#include "tests/utilities/setup/setup_script.h"
#include "utilities/setup/save_database.h"

namespace qv {
namespace {

using testing::folder_entries;
using testing::read_host_file;
using testing::SetupRun;
using testing::TempFolder;
using testing::write_host_file;

// Folder of fixture files, taken from the QV_SETUP_FIXTURES macro; FIVEX and FIVEY must match its
// copies byte for byte.
const std::string kFixtures = QV_SETUP_FIXTURES;

// Builds a field from only a name, a length and a type, with Character as the default type; every
// other member keeps its default value.
FieldDefinition named(const char* name, std::int16_t length, FieldType type = FieldType::kCharacter) {
  FieldDefinition field;
  field.name = name;
  field.length = length;
  field.type = type;
  return field;
}

// Expected report text for field n, including its trailing blank; for n = 2 it is 7 + 1 + 10 + 1 +
// 5 + 1 + 1 + 1 = 27 characters, the width read at row 1 in the form test.
std::string report_line(int n) { return "Invalid definition field " + std::to_string(n) + " "; }

// Each case gives a definition and the ascending 1-based numbers of the fields expected to be
// invalid; every case has at least one, so no save gets through. The cases expect these limits:
// Character up to 50, Numeric up to 20, Note up to 750, at most one Note and one Update, and no
// unnamed or zero-length field.
TEST(SaveCheck, ReportsEachInvalidFieldOnItsOwnLine) {
  struct Case {
    const char* what;
    std::vector<FieldDefinition> fields;
    std::vector<int> invalid;
  };
  const FieldDefinition text = named("Text", 10);
  const FieldDefinition note = named("Memo", 100, FieldType::kNote);
  const FieldDefinition update = named("Changed", 8, FieldType::kUpdate);
  const Case cases[] = {
      {"valid", {text, named("Amount", 20, FieldType::kNumeric), note,
                 named("Longest", 50), update, named("Long note", 750, FieldType::kNote)},
       {6}},
      {"Note of 120", {text, named("Memo", 120, FieldType::kNote)}, {2}},
      {"two Notes", {text, note, text, note}, {4}},
      {"three Notes", {text, note, note, text, note}, {3, 5}},
      {"two Updates", {text, update, update, update}, {3, 4}},
      {"Numeric of 21", {text, named("Amount", 21, FieldType::kNumeric)}, {2}},
      {"Character of 51", {text, named("Long", 51)}, {2}},
      {"Note of 800", {text, named("Memo", 800, FieldType::kNote)}, {2}},
      {"cleared name of 3 of 5", {text, text, FieldDefinition{}, text, text}, {3}},
      {"only field 5 named", {{}, {}, {}, {}, text}, {1, 2, 3, 4}},
      {"length 0", {text, named("Empty", 0)}, {2}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    testing::HeadlessScreen s;
    s.ui.menus = load_utilities_menu_table();
    SetupState setup;
    setup.database_name = "CUST";
    // Only the first fields.size() slots are filled, and field_count is set to match, so the check
    // sees exactly the case's fields.
    for (std::size_t i = 0; i < c.fields.size(); ++i) setup.definition.fields[i] = c.fields[i];
    setup.definition.field_count = static_cast<std::int16_t>(c.fields.size());
    EXPECT_EQ(invalid_definition_fields(setup.definition), c.invalid) << c.what;

    s.backend.type("x");  // ignored: only ENTER goes back to the menu
    s.backend.press(ordinary_key(13));
    save_file(s.ui, setup);
    for (std::size_t i = 0; i < c.invalid.size(); ++i) {
      const std::string line = report_line(c.invalid[i]);
      // Report line i goes on row i + 1 from column 1. One extra column is read to confirm that a
      // blank follows the line.
      EXPECT_EQ(s.text(static_cast<int>(i) + 1, 1, static_cast<int>(line.size()) + 1), line + " ")
          << c.what;
    }
    // The row after the last report line must be blank across all 80 columns, so nothing but the
    // report lines is shown.
    EXPECT_EQ(s.row(static_cast<int>(c.invalid.size()) + 1), std::string(80, ' ')) << c.what;
    EXPECT_EQ(s.text(25, 34, 9), "press \x11\xC4\xD9") << c.what;
    EXPECT_TRUE(s.backend.script.empty()) << c.what;
    // A refused save writes no files into the temporary folder.
    EXPECT_TRUE(folder_entries(folder.path).empty()) << c.what;
    // Even when the save is refused, record_width is still positive afterwards.
    EXPECT_TRUE(setup.definition.record_width > 0) << c.what;
  }
}

TEST(SaveCheck, ANoteOf120SetThroughTheFormIsReported) {
  TempFolder folder;
  SetupRun run;
  run.type("cust").enter().open_form(1).fill_form("Name", 10, 0, 4).down();
  run.enter().fill_form("Memo", 120, 0, 8).esc().type("S");
  EXPECT_FALSE(run.run());
  EXPECT_EQ(run.text(1, 1, 27), report_line(2));
  EXPECT_FALSE(file_exists("custX"));
}

// An empty definition is still saved: count 0, width 0, and a data file of 4 records, each 0 + 1
// bytes wide.
TEST(SaveCheck, NoFieldsAtAllIsSavedEmpty) {
  TempFolder folder;
  SetupRun run;
  run.type("empty").enter().type("S");
  EXPECT_FALSE(run.run());
  const DatabaseDefinition saved = read_definition_file("EMPTY");
  EXPECT_EQ(saved.field_count, 0);
  EXPECT_EQ(saved.record_width, 0);
  EXPECT_EQ(read_host_file("EMPTY.QV"), std::string(4, ' '));
}

// The header record of a new key index (record 1), then records 2 and 3 as NULs.
std::string new_index_bytes() {
  // Three index records of 251 bytes each, all NUL to start.
  std::string bytes(3 * 251, '\0');
  // Each value sets the first byte of a two-byte slot; the second byte of every slot stays NUL.
  const int values[] = {4, 27, 2, 31, 3, 2, 3, 0, 1, 0};  // offsets 0, 2, ... 18
  for (int i = 0; i < 10; ++i) bytes[static_cast<std::size_t>(2 * i)] = static_cast<char>(values[i]);
  // Bytes 98 to 133, between the two header lines, stay NUL. The tabular test reads screen 1's
  // field list from offset 98.
  bytes.replace(20, 78, std::string(78, ' '));   // tabular screen 1 header line
  bytes.replace(134, 78, std::string(78, ' '));  // tabular screen 2 header line
  return bytes;
}

TEST(SaveFile, FiveFieldsThroughTheScreensGiveTheWholeFileSet) {
  TempFolder folder;
  // Files go into the DATA subfolder, which must exist before the save.
  SetupRun run("DATA\\");
  std::filesystem::create_directories(folder.path / "DATA");
  run.type("five").enter().open_form(1).fill_form("Name", 20, 0, 4, {13});
  run.down().enter().fill_form("Balance", 8, 2, 9);
  run.down(2).enter().fill_form("Joined", 8, 0, 5);
  run.down(3).enter().fill_form("Founded", 10, 0, 7);
  run.down(4).enter().fill_form("Remarks", 100, 0, 8);
  run.esc().type("S");
  EXPECT_FALSE(run.run());
  EXPECT_TRUE(run.text(9, 35, 10) == "File Setup");  // back at the menu

  const auto data = folder.path / "DATA";
  // Exactly five files: the data file, the index, and the X, Y and Z files.
  EXPECT_EQ(folder_entries(data),
            (std::vector<std::string>{"FIVE.QV", "FIVEA", "FIVEX", "FIVEY", "FIVEZ"}));
  EXPECT_EQ(read_host_file(data / "FIVEX"), read_host_file(kFixtures + "/FIVEX"));
  EXPECT_EQ(read_host_file(data / "FIVEY"), read_host_file(kFixtures + "/FIVEY"));
  EXPECT_EQ(read_host_file(data / "FIVEA"), new_index_bytes());
  // R = 20 + 8 + 8 + 10 + 100 + 1.
  EXPECT_EQ(read_host_file(data / "FIVE.QV"), std::string(4 * 147, ' '));
  // FIVEZ has 21200 blanks; the CUST test below expects the same size with a different definition.
  EXPECT_EQ(read_host_file(data / "FIVEZ"), std::string(21200, ' '));
}

// The old files are longer or different, and each must come back holding only the new contents.
// CUST.QV goes from 5000 bytes to 44 and CUSTZ from 30000 to 21200, so old bytes past the new end
// do not survive.
TEST(SaveFile, SavingOverAnExistingDatabaseReplacesItsFiles) {
  TempFolder folder;
  write_host_file("CUST.QV", std::string(5000, 'r'));
  write_host_file("CUSTA", std::string(251 * 9, '\x05'));
  write_host_file("CUSTX", "old");
  write_host_file("CUSTY", "old");
  write_host_file("CUSTZ", std::string(30000, 'f'));
  SetupRun run;
  // The Y answers the prompt shown when CUST already exists.
  run.type("cust").enter().type("Y").open_form(1).fill_form("Name", 10, 0, 4).esc();
  run.type("S").type("S");  // saving twice writes the same set again
  EXPECT_FALSE(run.run());
  // 44 = 4 records × (10 + 1).
  EXPECT_EQ(read_host_file("CUST.QV"), std::string(44, ' '));
  EXPECT_EQ(read_host_file("CUSTA"), new_index_bytes());
  EXPECT_EQ(read_definition_file("CUST").fields[0].name, "Name");
  // The report table is rewritten as an empty default table, not kept from before.
  EXPECT_EQ(read_report_table_file("CUST"), ReportTable{});
  EXPECT_EQ(read_host_file("CUSTZ").size(), 21200u);
}

TEST(SaveNewDatabase, ScreenTextAndTabularScreensGoIntoTheirFiles) {
  TempFolder folder;
  DatabaseDefinition definition;
  definition.fields[0] = named("Name", 10);
  definition.field_count = 1;

  // Without screen text: flag 0 and an older BV file left as it was.
  write_host_file("CUSTV", "older");
  // The call without screen text and tabular screens returns the saved definition, whose width
  // here is the single field's 10.
  const DatabaseDefinition plain = save_new_database("CUST", definition);
  EXPECT_EQ(plain.screen_text_flag, 0);
  EXPECT_EQ(plain.record_width, 10);
  EXPECT_EQ(read_definition_file("CUST").screen_text_flag, 0);
  // With flag 0 the save leaves an existing CUSTV untouched.
  EXPECT_EQ(read_host_file("CUSTV"), "older");

  // One character typed anywhere: flag 99 and a BV file of 1680 bytes.
  std::string screen_text = blank_screen_text();
  screen_text[80] = 'N';  // line 2, column 1
  std::array<TabularScreen, 2> screens;
  screens[1].header_line = std::string(78, '-');
  screens[1].fields = {2, 1};
  save_new_database("CUST", definition, screen_text, screens);
  EXPECT_EQ(read_definition_file("CUST").screen_text_flag, 99);
  // CUSTV holds the screen text exactly as passed: 1680 bytes, 21 lines of 80.
  EXPECT_EQ(read_host_file("CUSTV"), screen_text);
  // The tabular screens are stored inside the header record of the index file CUSTA.
  const std::string header = read_index_header_record("CUSTA");
  EXPECT_EQ(decode_tabular_screens(header)[1].header_line, std::string(78, '-'));
  EXPECT_EQ(decode_tabular_screens(header)[1].fields, (std::vector<std::uint8_t>{2, 1}));
  // Writing the screens into the header leaves the record count at 0.
  EXPECT_EQ(read_index_header("CUSTA").record_count, 0);
}

}  // namespace
}  // namespace qv
