// A database designed through every editor of file setup (fields, an equation, a validation, a
// lookup, a data key, a placed label with screen text, two tabular screens), saved: its files
// and the printout of its definition are compared byte for byte with fixtures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/printer.h"
#include "tests/common/temp_folder.h"
#include "tests/support/key_codes.h"
#include "tests/utilities/setup/setup_script.h"

namespace qv {
namespace {

std::string fixture(const char* name) {
  return testing::read_host_file(std::filesystem::path(QV_SETUP_FIXTURES) / "designed" / name);
}

TEST(DesignedDatabase, OneOfEverythingSavedAndPrintedAsTheFixtures) {
  testing::TempFolder folder;
  const std::string printer = (folder.path / "LPT1.OUT").string();
  ::setenv("QV_PRINTER", printer.c_str(), 1);
  ::setenv("QV_CHARSET", "cp437", 1);
  printer_faults() = {};
  testing::SetupRun run;
  run.type("cust").enter();
  run.open_form(1).fill_form("Name", 10, 0, 4).down(1).enter();
  run.fill_form("Price", 8, 2, 9).down(2).enter();
  run.fill_form("Total", 10, 2, 9).down(3).enter();
  run.fill_form("Flag", 1, 0, 4).down(4).enter();
  run.fill_form("Town", 10, 0, 4).esc();
  run.type("CD").down().enter().type("2$1.5").enter().esc();            // Total = Price * 1.5
  run.type("V").key(scan::kRight).down().enter().type("YN").enter().esc();  // Flag: Y or N
  run.type("L").down(2).enter().up(2).enter().esc();                    // Town from Name
  run.type("D").type("a").type("Hello").enter().esc();                  // key A
  run.type("B").type("A").enter().down(2).key(scan::kRight, 3).enter().type("Y");  // Name placed
  run.type("T").down(5).type("Hello").esc().esc();                      // screen text
  run.type("T").type("A").enter().type("S").type("A").enter();          // both tabular screens
  run.type("H").type("Head").enter().esc();
  run.type("P");                                                        // the printout
  run.type("S");
  EXPECT_FALSE(run.run());
  ::unsetenv("QV_PRINTER");
  ::unsetenv("QV_CHARSET");

  EXPECT_EQ(testing::read_host_file("CUSTX"), fixture("CUSTX"));
  EXPECT_EQ(testing::read_host_file("CUSTV"), fixture("CUSTV"));
  EXPECT_EQ(testing::read_host_file("CUSTA"), fixture("CUSTA"));
  EXPECT_EQ(testing::read_host_file(printer), fixture("CUST.PRN"));
}

}  // namespace
}  // namespace qv
