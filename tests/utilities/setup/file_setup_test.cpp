// File setup's screens: the name prompt, the setup menu, leaving, renaming and the error
// handler.
#include <gtest/gtest.h>

#include "common/screen/field_columns.h"
#include "tests/common/temp_folder.h"
#include "tests/utilities/setup/setup_script.h"

namespace qv {
namespace {

using testing::SetupRun;
using testing::TempFolder;
using testing::write_host_file;

// Nine-cell text the tests expect at row 25 whenever a screen waits for Enter: after the F2 file
// list and after an error number.
const std::string kEnterPrompt = "press \x11\xC4\xD9";

bool name_prompt_shown(const SetupRun& run, const std::string& folder = "") {
  return run.text(9, 34, 10) == "File Setup" &&
         run.text(11, 12, 24 + static_cast<int>(folder.size()) + 7) ==
             "Name of file to create  " + folder + "       ";
}

// The menu's title sits one column right of the prompt's (35 against 34), so a screen matches at
// most one of the two checks; the write-over test relies on that when it expects exactly one of
// them.
bool setup_menu_shown(const SetupRun& run) {
  return run.text(9, 35, 10) == "File Setup" && run.text(10, 29, 17) == "Field definitions";
}

TEST(NamePrompt, DrawnInItsWindowWithTheDataFolder) {
  TempFolder folder;
  SetupRun run("DATA\\");
  // run() returns false here because the keys ran out with the prompt still waiting; the Esc test
  // shows it returns true once file setup is left.
  EXPECT_FALSE(run.run());
  EXPECT_TRUE(name_prompt_shown(run, "DATA\\"));
  EXPECT_EQ(run.text(15, 28, 29), "Esc-Cancel   F2-Display files");
  // The window: rows 9 to 16, columns 10 to 71.
  EXPECT_EQ(run.text(16, 10, 1), "\xC0");
  EXPECT_EQ(run.text(16, 71, 1), "\xD9");
  // The name is typed right after the folder.
  EXPECT_EQ(run.s.console.video.cursor.row, 11);
  EXPECT_EQ(run.s.console.video.cursor.column, 12 + 24 + 5);
}

TEST(NamePrompt, RefusedNamesShowThePromptAgainWithoutAMessage) {
  // Each name holds a dot, a space, a colon, a backslash or a slash, or is empty. Each pass gets
  // its own folder and run, so one name's result can't carry into the next.
  const char* refused[] = {"cust.x", "my db", "a:cust", "", "a\\cust", "a/cust", " cust"};
  for (const char* name : refused) {
    TempFolder folder;
    SetupRun run;
    run.type(name).enter();
    EXPECT_FALSE(run.run()) << name;
    EXPECT_TRUE(name_prompt_shown(run)) << name;
    EXPECT_EQ(run.text(13, 20, 11), std::string(11, ' ')) << name;
    EXPECT_EQ(run.row(25), std::string(80, ' ')) << name;
    EXPECT_TRUE(testing::folder_entries(folder.path).empty()) << name;
  }
}

TEST(NamePrompt, EscLeavesFileSetup) {
  TempFolder folder;
  SetupRun run;
  run.type("cu").esc();
  EXPECT_TRUE(run.run());
  // An empty script shows no key was left over after Esc, and the true result shows file setup
  // ended with the name half typed.
  EXPECT_TRUE(run.s.backend.script.empty());
}

TEST(NamePrompt, AcceptedNameOpensTheSetupMenu) {
  TempFolder folder;
  SetupRun run("DATA\\");
  run.type("cust").enter();
  EXPECT_FALSE(run.run());
  EXPECT_TRUE(setup_menu_shown(run));
  // The menu shows the folder and the typed name together at row 24 from column 15, in the normal
  // attribute, while the title uses the title attribute.
  EXPECT_EQ(run.text(24, 15, 9), "DATA\\cust");
  const ScreenAttributes attrs;
  EXPECT_EQ(run.s.attr(9, 35), attrs.title_attr);
  EXPECT_EQ(run.s.attr(24, 15), attrs.normal_attr);
  EXPECT_EQ(run.text(21, 29, 8), "Esc-exit");
}

TEST(NamePrompt, ExistingDatabaseAsksWhetherToWriteOver) {
  struct Case {
    const char* answer;
    bool menu;
  };
  // The host file is upper case with a .QV extension while cust is typed in lower case, yet it
  // still counts as existing. N and n return to the name prompt; Y and a bare Enter, which takes
  // the shown default, open the menu.
  const Case cases[] = {{"N", false}, {"n", false}, {"Y", true}, {"\r", true}};
  {
    TempFolder folder;
    write_host_file("DATA/CUST.QV", "x");
    SetupRun asked("DATA\\");
    // This run stops at the question so that its text can be checked before any answer.
    asked.type("cust").enter();
    EXPECT_FALSE(asked.run());
    EXPECT_EQ(asked.text(13, 20, 11), "File exists");
    EXPECT_EQ(asked.text(15, 20, 22), "Write over old file? Y");
  }
  for (const Case& c : cases) {
    TempFolder folder;
    write_host_file("DATA/CUST.QV", "x");
    SetupRun run("DATA\\");
    run.type("cust").enter();
    run.type(c.answer);
    EXPECT_FALSE(run.run()) << c.answer;
    EXPECT_EQ(setup_menu_shown(run), c.menu) << c.answer;
    EXPECT_EQ(name_prompt_shown(run, "DATA\\"), !c.menu) << c.answer;
  }
}

TEST(NamePrompt, F2ListsTheDataFilesThenAsksAgain) {
  TempFolder folder;
  write_host_file("DATA/CUST.QV", "x");
  write_host_file("DATA/NOTES.TXT", "x");
  write_host_file("CUSTOMER.QV", "x");  // not in the data folder
  SetupRun run("DATA\\");
  run.key(scan::kF2);
  EXPECT_FALSE(run.run());
  // Only CUST.QV is listed: NOTES.TXT has another extension and CUSTOMER.QV lies outside the data
  // folder. Row 1 is padded to 80 cells and rows 2 to 24 stay blank.
  EXPECT_EQ(run.row(1), "CUST.QV" + std::string(73, ' '));
  for (int r = 2; r <= 24; ++r) EXPECT_EQ(run.row(r), std::string(80, ' ')) << r;
  EXPECT_EQ(run.text(25, 34, 9), kEnterPrompt);

  SetupRun again("DATA\\");
  // After the list, x and Enter lead back to the prompt; the blank cells checked after the folder
  // show that x was not taken as the name.
  again.key(scan::kF2).type("x").enter();
  EXPECT_FALSE(again.run());
  EXPECT_TRUE(name_prompt_shown(again, "DATA\\"));
}

TEST(SetupMenu, LeavingAsksOnlyAfterAFieldFormWasOpened) {
  TempFolder folder;
  // Only data keys: nothing to lose, no question.
  SetupRun keys_only;
  // Data keys typed with D and left with Esc don't count as unsaved work: two Esc presses end file
  // setup with no key left over.
  keys_only.type("cust").enter().type("D").esc().esc();
  EXPECT_TRUE(keys_only.run());
  EXPECT_TRUE(keys_only.s.backend.script.empty());

  // A form opened: "Exit without saving? " at row 25, column 24.
  SetupRun asked;
  // The third Esc reaches the question, whose shown default is Y; N returns to the menu and Y ends
  // file setup.
  asked.type("cust").enter().open_form(1).esc().esc().esc();
  EXPECT_FALSE(asked.run());
  EXPECT_EQ(asked.text(25, 24, 22), "Exit without saving? Y");

  SetupRun no;
  no.type("cust").enter().open_form(1).esc().esc().esc().type("N");
  EXPECT_FALSE(no.run());
  EXPECT_TRUE(setup_menu_shown(no));

  SetupRun yes;
  yes.type("cust").enter().open_form(1).esc().esc().esc().type("Y");
  EXPECT_TRUE(yes.run());

  // After a save nothing is unsaved.
  SetupRun saved;
  // Saving with S clears the unsaved state, so the single Esc after it ends file setup with every
  // key used.
  saved.type("cust").enter().open_form(1).fill_form("Name", 10, 0, 4).esc().type("S").esc();
  EXPECT_TRUE(saved.run());
  EXPECT_TRUE(saved.s.backend.script.empty());
}

TEST(SetupMenu, RenameTakesTheNewNameOrKeepsTheOldOnEsc) {
  TempFolder folder;
  SetupRun renamed("DATA\\");
  // The new name replaces cust in the row 24 path; DATA\new fills eight of the ten cells read.
  renamed.type("cust").enter().type("R").type("new").enter();
  EXPECT_FALSE(renamed.run());
  EXPECT_TRUE(setup_menu_shown(renamed));
  EXPECT_EQ(renamed.text(24, 15, 10), "DATA\\new\xCD\xCD");  // then the desktop frame

  // The name of an existing database: saving would replace its records, so a rename asks
  // too. No shows the prompt again, where Esc keeps the old name; Yes takes the new one.
  write_host_file("DATA/OLD.QV", "x");
  SetupRun asked("DATA\\");
  asked.type("cust").enter().type("R").type("old").enter();
  EXPECT_FALSE(asked.run());
  EXPECT_EQ(asked.text(13, 20, 11), "File exists");
  EXPECT_EQ(asked.text(15, 20, 22), "Write over old file? Y");

  SetupRun refused("DATA\\");
  refused.type("cust").enter().type("R").type("old").enter().type("N");
  EXPECT_FALSE(refused.run());
  EXPECT_TRUE(name_prompt_shown(refused, "DATA\\"));
  SetupRun kept("DATA\\");
  // N followed by Esc leaves the rename with the old name; DATA\cust fills nine of the ten cells
  // read.
  kept.type("cust").enter().type("R").type("old").enter().type("N").esc();
  EXPECT_FALSE(kept.run());
  EXPECT_EQ(kept.text(24, 15, 10), "DATA\\cust\xCD");
  SetupRun taken("DATA\\");
  taken.type("cust").enter().type("R").type("old").enter().type("Y");
  EXPECT_FALSE(taken.run());
  EXPECT_TRUE(setup_menu_shown(taken));
  EXPECT_EQ(taken.text(24, 15, 10), "DATA\\old\xCD\xCD");

  SetupRun cancelled("DATA\\");
  // Esc at the rename prompt keeps cust without asking anything.
  cancelled.type("cust").enter().type("R").type("new").esc();
  EXPECT_FALSE(cancelled.run());
  EXPECT_TRUE(setup_menu_shown(cancelled));
  EXPECT_EQ(cancelled.text(24, 15, 10), "DATA\\cust\xCD");
}

TEST(SetupMenu, ErrorsAreReportedAndSetupGoesOnAtTheMenu) {
  TempFolder folder;
  // The data folder does not exist: the save fails with "path not found".
  SetupRun run("NOWHERE\\");
  run.type("cust").enter().open_form(1).fill_form("Name", 10, 0, 4).esc().type("S");
  EXPECT_FALSE(run.run());
  // Row 25 from column 28 holds the 9-cell error number, 3 dots and the 9-cell Enter prompt, 21
  // cells in all.
  EXPECT_EQ(run.text(25, 28, 9 + 3 + 9), "Error 76 ..." + kEnterPrompt);

  SetupRun resumed("NOWHERE\\");
  // Enter after the error returns to the menu with NOWHERE\cust still as the name.
  resumed.type("cust").enter().open_form(1).fill_form("Name", 10, 0, 4).esc().type("S").enter();
  EXPECT_FALSE(resumed.run());
  EXPECT_TRUE(setup_menu_shown(resumed));
  EXPECT_EQ(resumed.text(24, 15, 12), "NOWHERE\\cust");
}

TEST(SetupMenu, AFullDiskLeavesTheFilesWrittenBeforeIt) {
  TempFolder folder;
  file_faults().disk_full_after_bytes = 2500;  // the report table and the definition fit
  SetupRun run;
  run.type("cust").enter().open_form(1).fill_form("Name", 10, 0, 4).esc().type("S");
  EXPECT_FALSE(run.run());
  // Writing stops with error 61 once 2500 bytes are out. CUSTY and CUSTX exist by then and CUSTZ
  // was never created, so the save writes Z after the other two.
  EXPECT_EQ(run.text(25, 28, 9), "Error 61 ");
  EXPECT_TRUE(file_exists("CUSTY"));
  EXPECT_TRUE(file_exists("CUSTX"));
  EXPECT_FALSE(file_exists("CUSTZ"));
}

TEST(FieldColumns, AllFieldsTwoToARowAndTheLookupVariant) {
  testing::HeadlessScreen s;
  DatabaseDefinition definition;
  definition.fields[0].name = "Name";
  definition.fields[1].name = "Company name of 25 chars.";
  definition.fields[2].name = "Copied from the company";
  definition.fields[2].lookup_source = 2;
  definition.fields[35].name = "Last";

  // Field n goes to row 3 + (n - 1) / 2, odd numbers in the left column from 11 and even ones
  // right of the divider at column 40: field 36 lands on row 3 + 17 = 20. Unnamed slots such as 35
  // still show their numbers.
  show_field_columns(s.ui, definition);
  // Without lookup marks the 25-character name is shown whole; the left cell is 29 wide, so the
  // divider falls at column 11 + 29 = 40.
  EXPECT_EQ(s.text(3, 11, 60), " 1  Name" + std::string(21, ' ') +
                                   "\xB3 2  Company name of 25 chars." + std::string(1, ' '));
  EXPECT_EQ(s.text(4, 11, 29), " 3  Copied from the company  ");
  EXPECT_EQ(s.text(20, 11, 38), "35" + std::string(27, ' ') + "\xB3" "36  Last");
  EXPECT_EQ(s.text(2, 40, 1), "\xC2");
  EXPECT_EQ(s.text(21, 40, 1), "\xC1");
  EXPECT_EQ(s.text(21, 10, 1), "\xC0");  // the window, rows 2 to 21

  // The lookup variant cuts Copied from the company to its first 21 characters, then puts one mark
  // cell and the source number 2 before the divider: 4 + 21 + 1 + 3 = 29 cells again.
  show_field_columns(s.ui, definition, {.lookup_marks = true});
  // Names cut to 21 characters; a lookup field shows its source after character 219.
  EXPECT_EQ(s.text(3, 40, 30), "\xB3 2  Company name of 25 ch    ");
  EXPECT_EQ(s.text(4, 11, 30), " 3  Copied from the compa\xDB 2 \xB3");
}

}  // namespace
}  // namespace qv
