// "Export file": the eight formats byte for byte, the prompt rules, and the whole command on
// the screen with Order, All and Search, its ways back and its error handler.
#include "common/database/database_files.h"
#include "utilities/maintenance/export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/database/key_index.h"
#include "common/database/record_layout.h"
#include "common/restart.h"
#include "common/screen/key_readers.h"
#include "platform/errors.h"
#include "tests/common/temp_folder.h"
#include "tests/support/database_sketch.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"
#include "tests/utilities/utilities_screen.h"
#include "utilities/program_state.h"
#include "utilities/setup/save_database.h"

namespace qv {
namespace {

using testing::HeadlessScreen;
using testing::make_definition;
using testing::make_record;
using testing::read_host_file;
using testing::TempFolder;
using testing::write_host_file;
using namespace testing::key_codes;

// ---- The formats ----

TEST(ExportFormats, WriteTheExamplesByteForByte) {
  // 1 Name (12), 2 Balance (Numeric 6), 3 Since (Date), 4 Opened (Year), 5 Memo (Note 50),
  // 6 Code (Character 4).
  const DatabaseDefinition definition = make_definition({{"Name", FieldType::kCharacter, 12},
                                                         {"Balance", FieldType::kNumeric, 6, 1},
                                                         {"Since", FieldType::kDate, 8},
                                                         {"Opened", FieldType::kYear, 10},
                                                         {"Memo", FieldType::kNote, 50},
                                                         {"Code", FieldType::kCharacter, 4}});
  // The layout gives the field offsets and widths that make_record fills and the export reads.
  const RecordLayout layout = record_layout_of(definition);
  const std::string smith = make_record(layout, {"Smith, Jr", "12.5", "07-04-96", "07-04-1996",
                                                 "a note", "A\tB"});
  const std::string blank = make_record(layout, {"", "", "", "", "", ""});
  // The Note field is written at its full 50 characters: the 6 characters of "a note" and 44
  // blanks.
  const std::string memo = std::string("a note") + std::string(44, ' ');

  using F = ExportFormat;
  struct Case {
    const char* what;
    F format;
    char delimiter;
    std::vector<int> fields;
    std::vector<std::string> records;
    std::string bytes;
  };
  // Field lists may repeat a field and may be in any order, as in {1, 2, 1} or {6, 1, 2}. Fixed
  // length is the only format here whose records carry no line end, so its two records run
  // together. Word Perfect ends each value with a control byte and a line end, and each record
  // with a line of another control byte.
  const std::vector<Case> cases = {
      {"comma delimited: a quoted comma, a number as stored", F::kCommaDelimited, ',', {1, 2},
       {smith}, "\"Smith, Jr\",  12.5\r\n"},
      {"comma delimited: blank values keep their blanks", F::kCommaDelimited, ',', {1, 2, 3},
       {blank}, std::string(12, ' ') + "," + std::string(6, ' ') + ",  -  -  \r\n"},
      {"comma delimited: dates month first, notes at full length", F::kCommaDelimited, ',',
       {3, 4, 5, 6}, {smith}, "07-04-96,07-04-1996," + memo + ",A\tB\r\n"},
      {"Professional Write is comma delimited", F::kProfessionalWrite, ',', {1, 6}, {smith},
       "\"Smith, Jr\",A\tB\r\n"},
      {"user delimiter 9: tabs, a tab is not quoted, a comma is", F::kUserDelimiter, '\t',
       {6, 1, 2}, {smith}, "A\tB\t\"Smith, Jr\"\t  12.5\r\n"},
      {"Word Perfect merge", F::kWordPerfect, ',', {1, 2}, {smith, blank},
       "Smith, Jr\x12\r\n  12.5\x12\r\n\x05\r\n" + std::string(12, ' ') + "\x12\r\n" +
           std::string(6, ' ') + "\x12\r\n\x05\r\n"},
      {"Peachtext: one value a line, nothing between records", F::kPeachtext, ',', {6, 2},
       {smith, smith}, "A\tB\r\n  12.5\r\nA\tB\r\n  12.5\r\n"},
      {"fixed length: full widths, dates in their 8 and 10 characters", F::kFixedLength, ',',
       {1, 3, 4}, {smith, blank},
       "Smith, Jr   07-04-9607-04-1996" + std::string(12, ' ') + "  -  -    -  -    "},
      {"text editor: fixed-length lines", F::kTextEditor, ',', {6, 1, 2}, {smith},
       "A\tB Smith, Jr     12.5\r\n"},
      {"Microsoft Word merge: names first, every value quoted", F::kMicrosoftWord, ',',
       {1, 2, 1}, {smith},
       "\"Name\",\"Balance\",\"Name\"\r\n\"Smith, Jr\",\"  12.5\",\"Smith, Jr\"\r\n"},
  };
  for (const Case& c : cases) {
    const ExportLayout export_layout = make_export_layout(c.format, c.delimiter, definition,
                                                          c.fields);
    // Only the Microsoft Word case expects anything before the first record; every other case's
    // bytes start with the first record, so its header is empty.
    std::string out = export_header(export_layout);
    // Records are appended one after another into the same string, in the order listed.
    for (const std::string& record : c.records) append_export_record(out, export_layout, record);
    EXPECT_EQ(out, c.bytes) << c.what;
  }

  // Peachtext: 3 records of 4 fields are 12 lines.
  const ExportLayout peachtext = make_export_layout(F::kPeachtext, ',', definition, {1, 2, 3, 6});
  std::string lines;
  for (int i = 0; i < 3; ++i) append_export_record(lines, peachtext, smith);
  // Peachtext writes one line per value and nothing between records, so 3 records of 4 fields give
  // 3 × 4 = 12 lines.
  EXPECT_EQ(split_text_lines(lines).size(), 12u);
}

TEST(ExportPrompts, DelimiterAndNewFileRules) {
  // How delimiter_of_entry reads its entry, as these pairs show. Leading digits up to 255 give
  // that byte: "9" is a tab, "44" a comma, "255" byte 255. A leading blank is skipped (" 59" is
  // ';'), and trailing non-digits are dropped ("9a" is a tab). "0", "256" and "-5" give their
  // first character instead.
  const std::vector<std::pair<std::string, char>> delimiters = {
      {"9", '\t'}, {"44", ','}, {"0", '0'},   {";", ';'},  {"255", '\xFF'},
      {"256", '2'}, {"-5", '-'}, {"9a", '\t'}, {" 59", ';'}, {"|", '|'},
  };
  for (const auto& [typed, delimiter] : delimiters) {
    EXPECT_EQ(delimiter_of_entry(typed), delimiter) << typed;
  }
  // Acceptable names, by these cases, may be of any length and may hold a dot. Refused are empty
  // names, a leading blank or dot, "..", blanks, colons, either slash, and control characters.
  const std::vector<std::pair<std::string, bool>> names = {
      {"EXPORT", true}, {"a1", true},   {"", false},     {" AB", false},  {"A.B", true},
      {"air.csv", true}, {".csv", false}, {"..", false}, {"A B", false},   {"A:B", false},
      {"A\\B", false}, {"A/B", false},  {"\x01" "AB", false},
      {"a_name_longer_than_the_twelve_cells_of_the_prompt.csv", true},
  };
  for (const auto& [typed, acceptable] : names) {
    EXPECT_EQ(is_acceptable_export_name(typed), acceptable) << typed;
  }
}

// Files of the source database are refused in whatever form names the same folder: either slash,
// any case, a leading ".\". The name must be the base name plus one character: CUST3 and custy are
// refused though they do not exist, while CUSTQ, CUSTOMER and a CUSTX in another folder are not.
TEST(ExportPrompts, NamesOfTheSourceDatabasesOwnFilesAreRefused) {
  TempFolder folder;
  std::filesystem::create_directories("data");
  write_host_file("data/CUSTX", "x");
  write_host_file("data/custa", "a");
  write_host_file("data/CUST.QV", "q");
  write_host_file("data/CUSTOMER", "other");
  struct Case {
    std::string new_file;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"DATA\\CUSTX", true},   {"data/custx", true},  {".\\DATA\\CustA", true},
      {"DATA\\CUST3", true},   {"data\\custy", true}, {"DATA\\CUSTQ", false},
      {"DATA\\CUSTOMER", false}, {"CUSTX", false},  {"DATA\\OTHERX", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(names_database_file(c.new_file, "DATA\\CUST"), c.refused) << c.new_file;
  }
}

// ---- The command on the screen ----

// CUST: 1 Name (12), 2 Since (Date), 3 Balance (Numeric 8.2), 4 City (10). Record 3 is
// marked for deletion; it is exported like the others.
const std::vector<std::vector<std::string>> kCustomers = {
    {"smith, jr", "07-04-96", "12.50", "boston"},
    {"Adams", "", "100.00", "Salem"},
    {"jones", "01-02-03", "-5.00", "Boston"},
};

// Appends each row of kCustomers with its key, then writes the index header back so the record
// count of 3 is stored. Only after that is record 3 marked.
void make_customer_database() {
  const DatabaseDefinition definition = save_new_database(
      "CUST", make_definition({{"Name", FieldType::kCharacter, 12},
                               {"Since", FieldType::kDate, 8},
                               {"Balance", FieldType::kNumeric, 8, 2},
                               {"City", FieldType::kCharacter, 10}}));
  // The data file and the key index are open together, because append_record writes the record and
  // its key in one call.
  DataFile data = open_data_file(data_file_name("CUST"), record_layout_of(definition));
  KeyIndex index = open_key_index(key_index_file_name("CUST"));
  for (std::size_t i = 0; i < kCustomers.size(); ++i) {
    data.record = make_record(data.layout, kCustomers[i]);
    append_record(data, index);
  }
  write_back_header(index);
  mark_for_deletion(data, 3);
}

// Expected comma-delimited lines: a name is quoted only when it holds a comma, a blank date is
// exported as its dash pattern, and the 8-wide balance keeps its leading blanks.
const std::string kSmith = "\"smith, jr\",07-04-96,   12.50,boston\r\n";
const std::string kAdams = "Adams,  -  -  ,  100.00,Salem\r\n";
const std::string kJones = "jones,01-02-03,   -5.00,Boston\r\n";

// The utilities program started up on a headless screen, with an export folder and a
// temporary folder of its own.
struct ExportScreen : testing::UtilitiesScreen {
  // The host folders are created in lower case while the state names them "OUT\\" and "TMP\\".
  // Reading "out/EXP" below relies on these names being matched without regard to case or slash.
  ExportScreen() {
    std::filesystem::create_directories("out");
    std::filesystem::create_directories("tmp");
    state.data_path = "";
    state.import_export_path = "OUT\\";
    state.temporary_path = "TMP\\";
  }
  // Format, source and new file, ENTER after each name.
  void start(const std::string& format, const std::string& source, const std::string& name) {
    // The format is typed without ENTER, since it is a single hot key. The two names each end with
    // ENTER.
    type(format).line(source).line(name);
  }
  // Runs the command: true when it ended with a restart, false when the script ran out.
  bool run() { return UtilitiesScreen::run(export_file) == End::kRestart; }
};

// In each case the script starts after format 5 (comma delimited), source CUST, new file EXP, and
// all fields confirmed. Order sorts text as stored: the balances "   -5.00", "   12.50" and "
// 100.00" sort by their leading blanks, giving Jones, Smith, Adams.
TEST(ExportCommand, OrderAllAndSearch) {
  struct Case {
    const char* what;
    std::function<void(ExportScreen&)> script;  // after format, names, fields and confirm
    std::string bytes;
    bool not_found;
  };
  const std::vector<Case> cases = {
      {"All: record order, the marked record too",
       [](ExportScreen& e) { e.keys({ordinary_key('A'), kEnter}); }, kSmith + kAdams + kJones,
       false},
      {"Order: sorted on the upper-cased name",
       [](ExportScreen& e) { e.keys({ordinary_key('O'), kEnter, kEnter}); },
       kAdams + kJones + kSmith, false},
      {"Order: on the numeric balance as text",
       [](ExportScreen& e) { e.keys({ordinary_key('o'), kDown, kEnter, kEnter}); },
       kJones + kSmith + kAdams, false},
      {"Search: city equal to boston, records keep their case",
       [](ExportScreen& e) {
         // Records 1 and 3 both match "boston" though one is stored as "Boston", so the search
         // compares without regard to case, while the exported lines keep the stored case.
         e.keys({ordinary_key('S'), kRight, kDown, kEnter, ordinary_key('E')});
         e.type("boston");
         e.keys({kEnter, ordinary_key('D'), kEnter});
       },
       kSmith + kJones, false},
      {"Search: nothing found",
       [](ExportScreen& e) {
         // Nothing equals "zz", so no record is written and "Not Found" is shown on row 22.
         e.keys({ordinary_key('S'), kEnter, ordinary_key('I')});
         e.type("zz");
         e.keys({kEnter, ordinary_key('D'), kEnter});
       },
       "", true},
      {"Esc in the record choice and in the sort field come back to it",
       [](ExportScreen& e) {
         e.keys({ordinary_key('O'), kEsc, ordinary_key('S'), kEsc, ordinary_key('A'), kEnter});
       },
       kSmith + kAdams + kJones, false},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    make_customer_database();
    ExportScreen e;
    e.start("5", "CUST", "EXP");
    e.keys({kF3, kEnter});  // all fields, confirmed
    c.script(e);
    ASSERT_TRUE(e.run()) << c.what;
    EXPECT_EQ(read_host_file("out/EXP"), c.bytes) << c.what;
    // Only the case that finds nothing may show "Not Found"; the others must leave that place
    // clear.
    EXPECT_EQ(e.s.text(22, 35, 9) == "Not Found", c.not_found) << c.what;
    EXPECT_EQ(e.s.text(21, 12, 7), "Copying") << c.what;
    EXPECT_TRUE(testing::folder_entries("tmp").empty()) << c.what;  // sort files deleted
  }
}

TEST(ExportCommand, FieldListAndFormatChoices) {
  struct Case {
    const char* what;
    std::function<void(ExportScreen&)> script;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"fields in the order chosen, one twice, F2 ends the list",
       [](ExportScreen& e) {
         e.start("7", "CUST", "EXP");
         // Right and ENTER pick field 2 (Since); Home and ENTER pick Name, and ENTER picks it
         // again. F2 ends the list and ENTER confirms it, so the order chosen is Since, Name,
         // Name. Format 7 writes fixed-width lines ended by CR LF.
         e.keys({kRight, kEnter, extended_key(scan::kHome), kEnter, kEnter, kF2, kEnter,
                 ordinary_key('A'), kEnter});
       },
       "07-04-96smith, jr   smith, jr   \r\n  -  -  Adams       Adams       \r\n"
       "01-02-03jones       jones       \r\n"},
      {"No at the confirmation chooses again; F2 without a field does nothing",
       [](ExportScreen& e) {
         e.start("3", "CUST", "EXP");
         // The first list (Name) is thrown away by N at the confirmation. F2 on the now empty list
         // does nothing, and only Since is then chosen. Format 3 writes fixed-length records with
         // no line end, so the three dates run together.
         e.keys({kEnter, kF2, ordinary_key('N'), kF2, kRight, kEnter, kF2, kEnter,
                 ordinary_key('A'), kEnter});
       },
       "07-04-96  -  -  01-02-03"},
      {"user delimiter typed as 59",
       [](ExportScreen& e) {
         // Format 1 asks for a delimiter, and the first ENTER on an empty entry asks again. "59"
         // then becomes ';' in every line.
         e.type("1");
         e.keys({kEnter});  // an empty delimiter is asked again
         e.type("59");
         e.keys({kEnter});
         e.type("CUST");
         e.keys({kEnter});
         e.type("EXP");
         e.keys({kEnter, kF3, kEnter, ordinary_key('A'), kEnter});
       },
       "\"smith, jr\";07-04-96;   12.50;boston\r\nAdams;  -  -  ;  100.00;Salem\r\n"
       "jones;01-02-03;   -5.00;Boston\r\n"},
      {"Microsoft Word with a search that finds nothing: the header alone",
       [](ExportScreen& e) {
         e.start("8", "CUST", "EXP");
         // Y answers the confirmation here in place of ENTER. The Microsoft Word header line is
         // written even though the search finds no record.
         e.keys({kF3, ordinary_key('Y'), ordinary_key('S'), kEnter, ordinary_key('I')});
         e.type("zz");
         e.keys({kEnter, ordinary_key('D'), kEnter});
       },
       "\"Name\",\"Since\",\"Balance\",\"City\"\r\n"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    make_customer_database();
    ExportScreen e;
    c.script(e);
    ASSERT_TRUE(e.run()) << c.what;
    EXPECT_EQ(read_host_file("out/EXP"), c.bytes) << c.what;
  }
}

TEST(ExportCommand, RefusedNamesAreAskedAgainAndEscStepsBack) {
  TempFolder folder;
  make_customer_database();
  // The definition file's bytes are kept so that the test can show the refused name left it
  // untouched.
  const std::string definition = read_host_file("CUSTX");
  ExportScreen e;
  e.state.import_export_path = "";  // the data folder: the database's own files are in reach
  e.type("5CUST");
  e.keys({kEnter});
  e.type("custx");  // the definition file itself: refused with a beep
  e.keys({kEnter});
  e.type("my.exp");
  e.keys({kEnter, kEsc});  // back to the source prompt
  e.type("CUST");
  e.keys({kEnter});
  // CUST1 does not exist, yet it is refused, because it has the form of one of the database's own
  // file names (compare names_database_file).
  e.type("CUST1");  // a preset file that does not exist yet is refused too
  e.keys({kEnter});
  e.type("EXP");
  e.keys({kEnter, kEsc});  // Esc in the field list: the source prompt again
  e.type("CUST");
  e.keys({kEnter});
  e.type("EXP");
  e.keys({kEnter, kF3, kEnter, ordinary_key('A'), kEnter});
  ASSERT_TRUE(e.run());
  // Two beeps: one for "custx" and one for "CUST1". "my.exp" was accepted, and Esc then stepped
  // back from the field list.
  EXPECT_EQ(e.s.console.beeps, 2);
  EXPECT_EQ(read_host_file("EXP"), kSmith + kAdams + kJones);
  EXPECT_EQ(read_host_file("CUSTX"), definition);
  EXPECT_FALSE(file_exists("CUST1"));
}

TEST(ExportCommand, ScreensOfTheFirstSteps) {
  TempFolder folder;
  make_customer_database();
  ExportScreen e;
  e.type("5CUST");
  e.keys({kEnter});
  // run returns false when the keys run out before the command ends, which leaves the screen as it
  // stood at that prompt.
  EXPECT_FALSE(e.run());  // waiting for the new file's name
  EXPECT_EQ(e.s.text(8, 35, 11), "Export file");
  EXPECT_EQ(e.s.text(9, 12, 19), "Existing data file ");
  EXPECT_EQ(e.s.text(13, 12, 21), "Name of new file OUT\\");
  EXPECT_EQ(e.s.text(16, 35, 10), "Esc-Cancel");

  ExportScreen f;
  f.start("5", "CUST", "EXP");
  f.keys({kF3, kEnter});
  EXPECT_FALSE(f.run());  // the record choice
  EXPECT_EQ(f.s.text(4, 11, 18), "Selection criteria");
  EXPECT_EQ(f.s.text(5, 11, 5), "Order");
  EXPECT_EQ(f.s.text(8, 11, 10), "Esc=cancel");
  EXPECT_EQ(f.s.text(3, 15, 4), "Name");
  // F3 chose every field, and the chosen Name is drawn in the input attribute.
  EXPECT_EQ(f.s.attr(3, 15), f.s.ui.attrs.input_attr);  // chosen with F3

  ExportScreen g;
  // With no keys at all the command stops at its format menu.
  EXPECT_FALSE(g.run());  // the format menu
  EXPECT_EQ(g.s.text(7, 35, 11), "Export File");
  EXPECT_EQ(g.s.text(17, 34, 13), "Select format");
  EXPECT_EQ(g.s.text(15, 26, 23), "8  Microsoft Word merge");
}

TEST(ExportCommand, ErrorHandlerReportsAndStepsBack) {
  TempFolder folder;
  make_customer_database();
  const std::string enter = "...press " + kEnterSymbol;

  // A database that does not exist: "File Not Found", then the source prompt again.
  ExportScreen e;
  e.type("5NONE");
  e.keys({kEnter});
  EXPECT_FALSE(e.run());
  // The message runs from column 27: 14 characters of "File Not Found", then the press-ENTER text.
  EXPECT_EQ(e.s.text(25, 27, 14 + static_cast<int>(enter.size())), "File Not Found" + enter);
  ExportScreen e2;
  e2.type("5NONE");
  // The second ENTER acknowledges the message. The source prompt is shown again and row 7 stays
  // blank, so the command has not gone back to the format menu.
  e2.keys({kEnter, kEnter});
  EXPECT_FALSE(e2.run());
  EXPECT_EQ(e2.s.text(9, 12, 19), "Existing data file ");
  EXPECT_EQ(e2.s.text(7, 35, 11), std::string(11, ' '));  // not the format menu

  // A full disk while the export file is written after a sort: "Error 61", the sort files
  // deleted, then the format menu.
  for (bool acknowledged : {false, true}) {
    ExportScreen f;
    f.start("5", "CUST", "EXP");
    f.keys({kF3, kEnter, ordinary_key('O'), kEnter});
    if (acknowledged) f.keys({kEnter});
    // The limit counts from the bytes already written by the setup, so the disk fills 40 bytes
    // into this run's writing. The faults are reset right after the run so no later step is
    // affected.
    file_faults().disk_full_after_bytes = file_faults().bytes_written + 40;
    EXPECT_FALSE(f.run());
    file_faults() = {};
    if (!acknowledged) {
      EXPECT_EQ(f.s.text(25, 27, 9 + static_cast<int>(enter.size())), "Error 61 " + enter);
      EXPECT_TRUE(testing::folder_entries("tmp").empty());
    } else {
      EXPECT_EQ(f.s.text(7, 35, 11), "Export File");
    }
  }
}

}  // namespace
}  // namespace qv
