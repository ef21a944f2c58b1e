// "Print file definitions": the printout of the definition in memory, the readiness question
// and a printer failure half-way.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/screen/menu_tables.h"
#include "platform/errors.h"
#include "platform/printer.h"
#include "tests/common/temp_folder.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"
#include "tests/utilities/setup/setup_script.h"
#include "utilities/setup/screen_builder.h"

namespace qv {
namespace {

using namespace testing::key_codes;

// The printer is a file of the test's folder, written as code page 437.
struct PrinterFile {
  // folder is declared first so that it exists when path's initializer reads folder.path; members
  // are built in declaration order.
  testing::TempFolder folder;
  std::string path = (folder.path / "LPT1.OUT").string();
  // The environment points printing at the file before any print call. Both the constructor and
  // the destructor reset printer_faults, so a fault set in one test doesn't reach another.
  PrinterFile() {
    ::setenv("QV_PRINTER", path.c_str(), 1);
    ::setenv("QV_CHARSET", "cp437", 1);
    printer_faults() = {};
  }
  ~PrinterFile() {
    printer_faults() = {};
    ::unsetenv("QV_PRINTER");
    ::unsetenv("QV_CHARSET");
  }
  std::string printed() const { return testing::read_host_file(path); }
};

// Four fields with one of each: an upper-cased name, a validated flag, a calculated amount and a
// lookup field; two data keys and one equation.
SetupState small_database() {
  SetupState setup;
  setup.database_name = "CUST";
  setup.laser_printer = true;
  auto& f = setup.definition.fields;
  f[0] = {.name = "Name", .length = 20, .uppercase = true};
  f[1] = {.name = "Ok", .length = 1, .validation = "YN"};
  f[2] = {.name = "Amount", .length = 8, .places = 2, .type = FieldType::kNumeric,
          .is_protected = true, .calculation_slot = 1};
  f[3] = {.name = "Town", .length = 15, .lookup_source = 1};
  setup.definition.field_count = 4;
  setup.definition.data_keys[0] = "Smith";
  setup.definition.data_keys[2] = "Jones";
  setup.equation_slots[0] = {3, "2+3"};
  return setup;
}

struct Printing {
  testing::HeadlessScreen s;
  SetupState setup = small_database();
  bool ended = false;
  Printing() { s.ui.menus = load_utilities_menu_table(); }
  // InputExhausted is swallowed, so ended stays false when the script runs out before
  // print_file_definitions returns.
  void run() {
    try {
      print_file_definitions(s.ui, setup);
      ended = true;
    } catch (const InputExhausted&) {
    }
  }
};

TEST(PrintFileDefinitions, TheDefinitionInMemoryLineForLine) {
  PrinterFile printer;
  Printing p;
  p.run();
  EXPECT_TRUE(p.ended);
  EXPECT_EQ(p.s.console.beeps, 0);
  // The whole printout must match the fixture CUST.PRN byte for byte, and printing it gives no
  // beep.
  EXPECT_EQ(printer.printed(), testing::read_host_file(QV_SETUP_FIXTURES "/CUST.PRN"));
}

// With zero fields the count line is followed only by an empty line and a single space before Data
// Keys at index 5; the total is 4 + 3 + 26 + 3 + 10 = 46 lines.
TEST(PrintFileDefinitions, NoFieldsGoesStraightToTheDataKeys) {
  SetupState empty;
  empty.database_name = "data/NEW";
  const std::vector<std::string> lines = definition_printout(empty);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "File: data/NEW");
  EXPECT_EQ(lines[2], " 0 Fields");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], " ");
  EXPECT_EQ(lines[5], "Data Keys");
  EXPECT_EQ(lines.back(), "10 ");
  EXPECT_EQ(lines.size(), 4u + 3u + 26u + 3u + 10u);
}

TEST(PrintFileDefinitions, NotReadyAsksToRetryAndNoPrintsNothing) {
  PrinterFile printer;
  // gone makes the printer not ready. The question's shown default is N, and typing N ends with
  // one beep and an empty file.
  printer_faults().gone = true;
  Printing p;
  p.s.backend.type("N");
  p.run();
  EXPECT_TRUE(p.ended);
  EXPECT_EQ(p.s.console.beeps, 1);
  EXPECT_EQ(p.s.text(25, 24, 28), "Printer not ready...retry? N");
  EXPECT_EQ(printer.printed(), "");
}

TEST(PrintFileDefinitions, APrinterFailureHalfWayGoesToFileSetupsErrorHandler) {
  PrinterFile printer;
  testing::SetupRun run;
  run.type("cust").enter().type("P");
  // The fault is set after the keys are queued but before run(), so it applies to the print that P
  // starts; the error appears where file setup shows errors 76 and 61.
  printer_faults().fail_after_bytes = 40;
  EXPECT_FALSE(run.run());
  EXPECT_EQ(run.text(25, 28, 9), "Error 25 ");
}

}  // namespace
}  // namespace qv
