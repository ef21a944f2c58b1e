#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/config/config_file.h"
#include "common/config/macro_file.h"
#include "platform/errors.h"
#include "tests/common/temp_folder.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"
#include "utilities/defaults/defaults_menu.h"
#include "utilities/defaults/folders.h"
#include "utilities/program_state.h"

namespace qv {
namespace {

using testing::HeadlessScreen;
using testing::read_host_file;
using testing::write_host_file;
using namespace testing::key_codes;

std::string expected_path(const std::string& name) {
  return std::string(QV_DEFAULTS_EXPECTED) + "/" + name;
}

// A QV.CFG as another program may have left it: the default record with the reserved bytes
// 318-402 in use and six bytes after the record.
std::string config_fixture() {
  std::string bytes = default_config_bytes();
  for (std::size_t i = 0; i < config_offset::kReservedLength; ++i) {
    bytes[config_offset::kReserved + i] = static_cast<char>('A' + i % 26);
  }
  return bytes + "EXTRA!";
}

// A run through every item of the Defaults menu, up to the save question.
void press_a_run_through_the_defaults(HeadlessBackend& keys) {
  keys.type("D");          // main menu: Defaults
  keys.type("SN");         // Safeguard off
  keys.type("VN");         // View commands off
  keys.type("H");          // Help colors on
  keys.press(kEnter);
  keys.type("B");          // background 176 -> 177
  keys.type("TN");         // clock off
  keys.type("DD");         // data folder
  keys.type("c:\\data");
  keys.press(kEnter);
  keys.type("DIx");        // import/export folder: a drive
  keys.press(kEnter);
  keys.type("PPP12");      // page number column 35 -> 12
  keys.press(kEnter);
  keys.type("PPF");        // page number format
  keys.type("- # -");
  keys.press(kEnter);
  keys.type("PSC27 40 115");  // printer code 1
  keys.press(kEnter);
  keys.type("DCondensed");    // and its description
  keys.press(kEnter);
  keys.press(kEsc);
  keys.type("PL");         // laser printer on
  keys.press(kEnter);
  keys.type("PR");         // reports: page length 60 (printed lines follow), print date N
  for (int i = 0; i < 4; ++i) keys.press(kDown);
  keys.press(kEnter);
  keys.type("60");
  keys.press(kEnter);
  for (int i = 0; i < 7; ++i) keys.press(kDown);
  keys.press(kEnter);
  keys.type("n");
  keys.press(kEnter);
  keys.press(kEsc);
  keys.type("C");          // colours: normal text 14 on background 4
  keys.press(kEnter);
  for (int i = 0; i < 14; ++i) keys.press(kDown);
  keys.press(kEnter);
  keys.press(kDown);
  keys.press(kEnter);
  for (int i = 0; i < 4; ++i) keys.press(kDown);
  keys.press(kEnter);
  keys.press(kEsc);        // Esc=exit
  keys.type("N");          // new password: none yet, so an empty master password
  keys.press(kEnter);
  keys.type("secret");
  keys.press(kEnter);
  keys.press(kEsc);        // leave: "Save changes? "
}

TEST(DefaultsSave, QvCfgAfterARunThroughTheDefaultsIsTheExpectedFile) {
  testing::TempFolder folder;
  write_host_file("QV.CFG", config_fixture());
  HeadlessScreen s;
  press_a_run_through_the_defaults(s.backend);
  s.backend.type("Y");
  s.backend.press(kEsc);  // the main menu again, no restart: leave
  EXPECT_EQ(run_utilities(s.console, {}), ProgramEnd::kLeft);

  const std::string saved = read_host_file("QV.CFG");
  if (std::getenv("QV_UPDATE_EXPECTED") != nullptr) write_host_file(expected_path("QV.CFG"), saved);
  EXPECT_EQ(saved, read_host_file(expected_path("QV.CFG")));
  // What the utilities program does not manage is as it was.
  EXPECT_EQ(saved.substr(config_offset::kReserved, config_offset::kReservedLength),
            config_fixture().substr(config_offset::kReserved, config_offset::kReservedLength));
  EXPECT_EQ(saved.substr(kUtilitiesConfigLength), "EXTRA!");
  EXPECT_FALSE(std::filesystem::exists("QV.MAC"));  // the macros were not changed
}

TEST(DefaultsSave, AnswerNoLeavesQvCfgAsItWasAndTheChangesInMemory) {
  testing::TempFolder folder;
  write_host_file("QV.CFG", config_fixture());
  HeadlessScreen s;
  press_a_run_through_the_defaults(s.backend);
  s.backend.type("N");
  EXPECT_THROW(run_utilities(s.console, {}), InputExhausted);
  EXPECT_EQ(read_host_file("QV.CFG"), config_fixture());
  // The main menu is drawn with the new desktop and colours.
  EXPECT_EQ(s.text(2, 2, 1)[0], static_cast<char>(177));
  EXPECT_EQ(s.attr(2, 2), 0x4E);
  EXPECT_FALSE(s.console.clock.on);
}

TEST(DefaultsSave, ChangedMacrosAreWrittenWithTheSettings) {
  testing::TempFolder folder;
  HeadlessScreen s;
  ProgramState state{.ui = {.console = s.console}};
  start_up(state);
  state.macros.texts[0] = "<ENTER>";
  state.macros_changed = true;
  save_defaults(state);
  EXPECT_EQ(read_macro_file().texts[0], "<ENTER>");
  EXPECT_FALSE(state.macros_changed);
  EXPECT_EQ(read_host_file("QV.CFG").size(), kUtilitiesConfigLength);
}

// The Defaults menu run on a fresh state until the keys run out.
struct DefaultsRun {
  testing::TempFolder folder;
  HeadlessScreen s;
  ProgramState state{.ui = {.console = s.console}};
  explicit DefaultsRun(bool monochrome = false) {
    if (monochrome) s.backend.colours = 2;
    start_up(state);
  }
  void run() { EXPECT_THROW(run_defaults(state), InputExhausted); }
};

TEST(DefaultsMenu, DrawnWithItsTitleOverTheDesktop) {
  DefaultsRun r;
  r.run();
  EXPECT_EQ(r.s.text(2, 11, 8), "Defaults");
  EXPECT_EQ(r.s.attr(2, 11), r.s.ui.attrs.title_attr);
  EXPECT_EQ(r.s.text(3, 8, 6), "Macros");
  EXPECT_EQ(r.s.text(13, 8, 8), "Esc-exit");
  EXPECT_EQ(r.s.attr(3, 8), r.s.ui.attrs.bar_attr);
}

TEST(DefaultsMenu, YesNoSettings) {
  struct Case {
    const char* what;
    const char* keys;  // the item's hot key and the answer; "\r" ENTER, "\x1b" Esc
    int safeguard_before;
    int flags_before;
    int clock_before;
    int safeguard, flags, clock;
  };
  const Case cases[] = {
      {"Esc keeps the setting", "S\x1b", 1, 1, 1, 1, 1, 1},
      {"ENTER sets yes whatever it was", "S\r", 0, 1, 1, 1, 1, 1},
      {"N sets no", "Sn", 1, 1, 1, 0, 1, 1},
      {"View commands is bit 0", "VN", 1, 3, 1, 1, 2, 1},
      {"View commands yes", "VY", 1, 2, 1, 1, 3, 1},
      {"Help colors is bit 1", "HY", 1, 1, 1, 1, 3, 1},
      {"Help colors no", "HN", 1, 3, 1, 1, 1, 1},
      {"Time off", "TN", 1, 1, 1, 1, 1, 0},
      {"Time on", "T\r", 1, 1, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    DefaultsRun r;
    r.state.config.safeguard = c.safeguard_before;
    r.state.config.display_flags = c.flags_before;
    r.state.config.clock_on = c.clock_before;
    r.s.backend.type(c.keys);
    r.run();
    EXPECT_EQ(r.state.config.safeguard, c.safeguard) << c.what;
    EXPECT_EQ(r.state.config.display_flags, c.flags) << c.what;
    EXPECT_EQ(r.state.config.clock_on, c.clock) << c.what;
    EXPECT_EQ(r.s.console.clock.on, c.clock == 1) << c.what;
  }
}

TEST(DefaultsMenu, SettingDialogShowsTheCurrentValueAndAsks) {
  DefaultsRun r;
  r.state.config.safeguard = 0;
  r.s.backend.type("S");
  r.run();
  EXPECT_EQ(r.s.text(16, 23, 18), "Current setting: N");
  EXPECT_EQ(r.s.text(15, 22, 31), "Type in new setting (Y/N/Esc) Y");
  EXPECT_EQ(r.s.attr(16, 23), r.s.ui.attrs.menu_attr);
  EXPECT_EQ(r.s.text(14, 20, 1), "\xDA");  // box 33's corner
}

TEST(DefaultsMenu, TimeShowsOrRemovesTheClockAtOnce) {
  DefaultsRun r;
  r.s.backend.time = {2026, 3, 7, 14, 30, 5};
  r.state.config.clock_on = 0;
  apply_screen_settings(r.state.config, r.s.ui);
  r.s.backend.type("TY");
  r.run();
  EXPECT_TRUE(r.s.console.clock.on);
  EXPECT_EQ(r.s.text(25, 1, 11), "02:30:05 pm");
  EXPECT_EQ(r.s.attr(25, 1), clock_attribute(r.state.config));
}

TEST(DefaultsMenu, HelpColorsOnAMonochromeAdapterOnlyBeeps) {
  DefaultsRun r(true);
  const int flags = r.state.config.display_flags;
  r.s.backend.type("H");
  r.run();
  EXPECT_EQ(r.s.backend.beeps, 1);
  EXPECT_EQ(r.state.config.display_flags, flags);
  EXPECT_NE(r.s.text(15, 22, 8), "Type in ");
}

TEST(DefaultsMenu, BackgroundCycle) {
  EXPECT_EQ(next_background_char(178), 32);
  EXPECT_EQ(next_background_char(32), 176);
  EXPECT_EQ(next_background_char(176), 177);
  EXPECT_EQ(next_background_char(177), 178);
  // Outside the cycle it steps into it, never to character 0.
  EXPECT_EQ(next_background_char(0), 178);
  EXPECT_EQ(next_background_char(65), 178);

  DefaultsRun r;
  const int first = r.state.config.background_char;
  r.s.backend.type("B");
  r.run();
  EXPECT_EQ(r.s.text(5, 2, 1)[0], static_cast<char>(next_background_char(first)));
  r.s.backend.type("BBB");
  r.run();
  EXPECT_EQ(r.state.config.background_char, first);
  EXPECT_EQ(r.s.text(5, 2, 1)[0], static_cast<char>(first));
}

TEST(DefaultsMenu, DrivePathEntries) {
  struct Case {
    const char* start;  // the folder, where the field starts
    const char* typed;  // over it
    int beeps;          // a refused entry beeps and is asked again; Esc then keeps the folder
    const char* folder;
  };
  const Case cases[] = {
      {"", "C", 0, "C:"},          {"", "C:\\DATA", 0, "C:\\DATA\\"},
      {"", "DATA", 0, "DATA\\"},   {"", "c:", 0, "C:"},
      {"", "A:\\", 0, "A:\\"},     {"", "\\", 0, "\\"},
      {"", "data/", 0, "DATA/"},   {"", "5", 1, ""},
      {"", " X", 1, ""},           {"OLD\\", "    ", 0, ""},
      {"OLD\\", "N", 0, "NLD\\"},
  };
  for (const Case& c : cases) {
    DefaultsRun r;
    r.state.config.data_folder = c.start;
    r.s.backend.type("DD");
    r.s.backend.type(c.typed);
    r.s.backend.press(kEnter);
    if (c.beeps > 0) r.s.backend.press(kEsc);
    r.run();
    EXPECT_EQ(r.state.config.data_folder, c.folder) << c.typed;
    EXPECT_EQ(r.state.data_path, c.folder) << c.typed;  // what the commands use
    EXPECT_EQ(r.s.backend.beeps, c.beeps) << c.typed;
  }
  // Esc keeps the folder.
  DefaultsRun r;
  r.state.config.data_folder = "OLD\\";
  r.s.backend.type("DDX:");
  r.s.backend.press(kEsc);
  r.run();
  EXPECT_EQ(r.state.config.data_folder, "OLD\\");
}

TEST(DefaultsMenu, DrivePathScreen) {
  DefaultsRun r;
  r.s.backend.type("DT");
  r.run();
  EXPECT_EQ(r.s.text(11, 24, 17), "Change drive/path");
  EXPECT_EQ(r.s.text(12, 23, 10), "Data files");
  EXPECT_EQ(r.s.text(20, 12, 26), "Enter default drive/path: ");
  EXPECT_EQ(r.s.text(22, 35, 10), "Esc-Cancel");
}

TEST(DefaultsMenu, NewPasswordAfterTheMasterPassword) {
  struct Case {
    const char* what;
    const char* master;  // typed entries, each ended with ENTER
    const char* fresh;   // the new password; nullptr: Esc on it
    int beeps;
    const char* stored;  // the password the record then holds
  };
  const Case cases[] = {
      {"a wrong master password is asked again", "wrong\rOLD\r", "new", 1, "NEW"},
      {"an empty new password", "old\r", "", 0, ""},
      {"Esc on the new password keeps the old one", "old\r", nullptr, 0, "OLD"},
      {"Esc on the master password", "\x1b", nullptr, 0, "OLD"},
  };
  for (const Case& c : cases) {
    DefaultsRun r;
    r.state.config.master_password = scramble_password("old");
    r.s.backend.type("N");
    r.s.backend.type(c.master);
    if (c.fresh != nullptr) {
      r.s.backend.type(c.fresh);
      r.s.backend.press(kEnter);
    } else if (std::string(c.master) != "\x1b") {
      r.s.backend.type("x");
      r.s.backend.press(kEsc);
    }
    r.run();
    EXPECT_EQ(r.s.backend.beeps, c.beeps) << c.what;
    EXPECT_EQ(r.state.config.master_password, scramble_password(c.stored)) << c.what;
  }
}

TEST(DefaultsMenu, PasswordsAreShownAsStars) {
  DefaultsRun r;
  r.s.backend.type("Nabc");
  r.run();
  EXPECT_EQ(r.s.text(10, 12, 20), "Master password: ***");
  r.s.backend.press(kEnter);  // no master password yet: an empty entry matches, abc does not
  r.s.backend.press(kEsc);
  r.run();
  DefaultsRun fresh;
  fresh.s.backend.type("N");
  fresh.s.backend.press(kEnter);
  fresh.s.backend.type("new");
  fresh.run();
  EXPECT_EQ(fresh.s.text(12, 12, 25), "Type in new password: ***");
}

TEST(DefaultsMenu, MacrosMenuGoesBackToTheDefaults) {
  DefaultsRun r;
  r.s.backend.type("M");
  r.run();
  EXPECT_EQ(r.s.text(11, 10, 11), "Edit macros");
  EXPECT_EQ(r.s.text(13, 10, 10), "Esc=cancel");
  r.s.backend.press(kEsc);
  r.run();
  EXPECT_EQ(r.s.text(2, 11, 8), "Defaults");
  EXPECT_NE(r.s.text(11, 10, 11), "Edit macros");
}

}  // namespace
}  // namespace qv
