// The maintenance commands on the headless screen: what Check duplicates says of an empty
// database and how it leaves when the printer is not ready, Reorganize's field-1 rule and its
// new name that is another database's, and File recover into another folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/database/data_file.h"
#include "common/database/key_index.h"
#include "tests/common/temp_folder.h"
#include "tests/support/database_sketch.h"
#include "tests/utilities/utilities_screen.h"
#include "utilities/maintenance/check_duplicates.h"
#include "utilities/maintenance/import.h"
#include "utilities/maintenance/new_from_existing.h"
#include "utilities/maintenance/reorganize.h"
#include "utilities/setup/save_database.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::folder_entries;
using testing::make_definition;
using testing::read_host_file;
using testing::TempFolder;
using testing::write_host_file;
using namespace testing::key_codes;

// A database of Name, Amount and City with the given lines imported.
void make_database(const std::string& base, const std::string& lines) {
  save_new_database(base, make_definition({{"Name", FieldType::kCharacter, 12},
                                           {"Amount", FieldType::kNumeric, 8, 2},
                                           {"City", FieldType::kCharacter, 10}}));
  if (lines.empty()) return;
  write_host_file("IN.CSV", lines);
  import_into(ImportFormat::kCommaDelimited, base, "IN.CSV");
}

// The utilities program with its data in the current folder, its import/export folder OUT
// and its temporary folder TMP.
struct MaintenanceScreen : testing::UtilitiesScreen {
  MaintenanceScreen() {
    fs::create_directories("out");
    fs::create_directories("tmp");
    state.data_path = "";
    state.import_export_path = "OUT\\";
    state.temporary_path = "TMP\\";
  }
  bool restarts(void (*command)(ProgramState&)) { return run(command) == End::kRestart; }
};

TEST(CheckDuplicatesScreens, AnEmptyDatabaseIsSaidToHaveNoRecords) {
  TempFolder folder;
  make_database("EMPTY", "");
  MaintenanceScreen m;
  m.type("F").line("EMPTY").then([&] {
    EXPECT_EQ(m.text(15, 21, 18), "No Records in File");
  });
  // ENTER goes back to the command menu; Esc-exit restarts.
  m.keys({kEnter}).then([&] { EXPECT_EQ(m.text(5, 19, 16), "Check duplicates"); });
  m.keys({kEsc});
  EXPECT_TRUE(m.restarts(check_duplicates));
}

TEST(CheckDuplicatesScreens, NoToThePrinterQuestionLeavesNoSortFiles) {
  TempFolder folder;
  make_database("CUST", "Ann,1,Paris\r\nBob,2,Rome\r\nANN,3,Oslo\r\n");
  fs::create_directories("not-a-printer");
  ::setenv("QV_PRINTER", "not-a-printer", 1);
  MaintenanceScreen m;
  // Print duplicates on Name: the sort runs, then the printer is asked for.
  m.type("P").line("CUST").keys({kEnter}).then([&] {
    EXPECT_EQ(m.text(25, 24, 27), "Printer not ready...retry? ");
    EXPECT_FALSE(folder_entries("tmp").empty()) << "the sort files are there while it asks";
  });
  m.type("N");
  EXPECT_TRUE(m.restarts(check_duplicates));
  ::unsetenv("QV_PRINTER");
  EXPECT_GE(m.keyboard.beeps, 1);
  EXPECT_TRUE(folder_entries("tmp").empty());
}

// The field list of Reorganize, then Save file, All, the new name and the copy; the new name
// first answered with another database's when `over_other` is set.
void reorganize_fields(MaintenanceScreen& m, const std::vector<KeyCode>& field_keys,
                       bool over_other) {
  m.line("SRC").keys(field_keys);
  m.keys({kF2}).type("Y");                // the list, confirmed
  m.type("S").type("A");                  // Save file, All
  if (over_other) {
    m.line("OTHER").then([&] {
      EXPECT_EQ(m.text(11, 12, 11), "File exists");
      EXPECT_EQ(m.text(15, 20, 21), "Write over old file? ");
    });
    m.type("N");
  }
  m.line("NEW").keys({kEnter});           // the copy's Done
  m.keys({kEsc});                         // leaving after a save restarts
}

TEST(ReorganizeScreens, FieldOneComesOnlyFirstAndAnotherDatabaseIsNotWrittenOverUnasked) {
  struct Case {
    const char* what;
    std::vector<KeyCode> field_keys;  // from field 1; Down goes to the field below (two across)
    std::vector<std::string> names;   // of the new database's fields
    int beeps;
  };
  const Case cases[] = {
      {"3, then 1 refused", {kDown, kEnter, kUp, kEnter}, {"City"}, 1},
      {"1, then 3 kept", {kEnter, kDown, kEnter}, {"Name", "City"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    make_database("SRC", "Zeta,12.5,Oslo\r\nAlpha,3,Rome\r\n");
    make_database("OTHER", "Other,1,Bergen\r\n");
    fs::create_directories("out");
    const std::string other_files[] = {"OTHER.QV", "OTHERX", "OTHERA"};
    std::vector<std::string> other_bytes;
    for (const std::string& name : other_files) other_bytes.push_back(read_host_file(name));
    fs::copy_file("OTHER.QV", "out/OTHER.QV");  // the new name's folder is OUT
    fs::copy_file("OTHERX", "out/OTHERX");
    fs::copy_file("OTHERA", "out/OTHERA");

    MaintenanceScreen m;
    reorganize_fields(m, c.field_keys, true);
    EXPECT_TRUE(m.restarts(reorganize_file));
    EXPECT_EQ(m.keyboard.beeps, c.beeps);

    const DatabaseDefinition made = read_definition_file("out/NEW");
    ASSERT_EQ(made.field_count, static_cast<int>(c.names.size()));
    for (std::size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(made.fields[i].name, c.names[i]);
    EXPECT_EQ(read_index_header("out/NEWA").record_count, 2);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(read_host_file("out/" + other_files[i]), other_bytes[i]) << other_files[i];
    }
  }
}

TEST(FileRecoverScreens, AnotherFolderGetsTheNewFilesAndTheDatabaseStays) {
  TempFolder folder;
  make_database("CUST", "Ann,1,Paris\r\nBob,2,Rome\r\n");
  const std::string data = read_host_file("CUST.QV");
  const std::string index = read_host_file("CUSTA");
  MaintenanceScreen m;
  m.line("CUST").then([&] {
    EXPECT_EQ(m.text(13, 12, 24), " 0 Unrecoverable records");
    EXPECT_EQ(m.text(24, 38, 4), "Done");
  });
  m.keys({kEnter});
  EXPECT_TRUE(m.restarts(file_recover));
  EXPECT_EQ(read_host_file("CUST.QV"), data);
  EXPECT_EQ(read_host_file("CUSTA"), index);
  EXPECT_FALSE(fs::exists("CUST.OLD"));
  EXPECT_EQ(read_host_file("out/CUST.NEW"), data.substr(0, 2 * 31));
  EXPECT_EQ(read_index_header("out/CUSTA.NEW").record_count, 2);
}

}  // namespace
}  // namespace qv
