// "Password protect": the block stored in line 36 byte for byte, the refusals, a protected
// database opened again, the master password, the save through a temporary file, and the way
// back to the main menu.
#include "utilities/maintenance/password_protect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/config/config_file.h"
#include "common/restart.h"
#include "platform/errors.h"
#include "tests/common/temp_folder.h"
#include "tests/support/checkpoint_backend.h"
#include "tests/support/database_sketch.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"
#include "tests/utilities/utilities_screen.h"
#include "utilities/program_state.h"

namespace qv {
namespace {

using testing::HeadlessScreen;
using testing::make_definition;
using testing::read_host_file;
using testing::TempFolder;
using testing::write_host_file;
using namespace testing::key_codes;

// The definition file's lines, split at CR LF (the fixtures hold no CR LF inside a string).
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

// Line 36 as a reader of the file sees it: the quoted picture and the subtype (sixth value),
// taken from the text independently of the definition reader.
struct Line36 {
  std::string picture;
  int subtype = 0;
};
Line36 line_36_of(const std::string& bytes) {
  const std::string line = lines_of(bytes).at(36);
  const std::size_t open = line.find('"');
  const std::size_t close = line.find('"', open + 1);
  Line36 out{line.substr(open + 1, close - open - 1)};
  // After the picture: ,"extra","name",kind,subtype,...
  std::size_t pos = close + 1;
  for (int quotes = 0; quotes < 4; ++pos) quotes += line[pos] == '"';
  pos = line.find(',', pos + 1) + 1;  // past kind
  out.subtype = std::stoi(line.substr(pos));
  return out;
}

// The block for four passwords, built here byte by byte: 224, then 255 minus each character.
std::string expected_block(const std::vector<std::string>& passwords) {
  std::string block(1, static_cast<char>(224));
  for (const std::string& password : passwords) {
    for (char c : password) block += static_cast<char>(255 - static_cast<unsigned char>(c));
  }
  return block;
}
const std::string kBlank6(6, ' ');

// A database of three fields with a label design, data keys, an equation and a factor, so that
// "the rest of the file" has something in it.
void make_small_database(const std::string& base) {
  DatabaseDefinition d = make_definition({{"Name", FieldType::kCharacter, 12},
                                          {"Price", FieldType::kNumeric, 8, 2},
                                          {"Total", FieldType::kNumeric, 9, 2}});
  d.fields[2].calculation_slot = 1;
  d.fields[2].factor = 1.5f;
  d.equations[0] = "+B$_";
  d.data_keys[0] = "Smith\x0D";
  d.data_keys[25] = "zz, top";
  d.label_design = std::string("\x03\x01\x1E\x1E\x1E\x1E\x1E\x1E", 8);
  write_definition_file(base, d);
}

// 36 fields; field 36 of the given type (and Uppercase when asked).
void make_full_database(const std::string& base, FieldType last, bool uppercase = false) {
  std::vector<testing::FieldSketch> fields;
  for (int n = 1; n <= 35; ++n) fields.push_back({"F" + std::to_string(n)});
  const int length = last == FieldType::kYear ? 10 : last == FieldType::kDate ? 8 : 6;
  fields.push_back({"LAST", last, length, last == FieldType::kNumeric ? 2 : 0});
  DatabaseDefinition d = make_definition(fields);
  d.fields[35].uppercase = uppercase;
  write_definition_file(base, d);
}

// The utilities program on a headless screen, run into "Password protect"; checks run
// part-way through the key script (then).
struct ProtectScreen : testing::UtilitiesScreen {
  ProtectScreen() { state.data_path = ""; }
  // The master password (none set: ENTER) and the database.
  void open(const std::string& base) { keys({kEnter}).line(base); }
  End run() { return UtilitiesScreen::run(password_protect); }
};

TEST(PasswordProtect, ALevelsPasswordIsStoredScrambledAndTheRestOfTheFileStays) {
  TempFolder folder;
  make_small_database("CUST");
  const std::string before = read_host_file("CUSTX");

  ProtectScreen p;
  p.open("cust");
  p.keys({kDown, kDown, kDown, kDown, kEnter});  // "Read only"
  p.then([&] { EXPECT_EQ(p.s.text(25, 12, 34), "Type in password or Esc to Cancel "); });
  p.type("abc");
  p.keys({kEnter});
  p.then([&] { EXPECT_EQ(p.s.text(18, 57, 6), "ABC   "); });
  p.keys({kEsc});
  p.then([&] {  // the help line cleared for the question
    EXPECT_EQ(p.s.text(25, 12, 69), std::string(6, ' ') + "Save changes? Y" + std::string(48, ' '));
  });
  p.keys({kEnter});  // yes
  ASSERT_EQ(p.run(), ProtectScreen::End::kRestart);

  const std::string after = read_host_file("CUSTX");
  const Line36 line = line_36_of(after);
  const std::string block = expected_block({kBlank6, kBlank6, kBlank6, "ABC   "});
  EXPECT_EQ(line.picture, block);
  EXPECT_EQ(static_cast<unsigned char>(line.picture[0]), 224);
  EXPECT_EQ(static_cast<unsigned char>(line.picture[19]), 255 - 'A');
  EXPECT_EQ(static_cast<unsigned char>(line.picture[24]), 223);  // a blank
  EXPECT_EQ(line.subtype, 1);

  // Every other line byte for byte as it was; line 36 of the 3-field database: an empty field
  // carrying the block and the flag.
  const std::vector<std::string> old_lines = lines_of(before);
  const std::vector<std::string> new_lines = lines_of(after);
  ASSERT_EQ(new_lines.size(), 37u);
  for (std::size_t i = 0; i < 36; ++i) EXPECT_EQ(new_lines[i], old_lines[i]) << "line " << i;
  EXPECT_EQ(old_lines[36], "0,\"\",\"\",\"\",1,0,0,0,0,0,0");
  EXPECT_EQ(new_lines[36], "0,\"" + block + "\",\"\",\"\",1,1,0,0,0,0,0");
  EXPECT_EQ(after.size(), before.size() + 25);
  EXPECT_EQ(testing::folder_entries("."), std::vector<std::string>{"CUSTX"});  // no temp left

  // The definition reader takes it as the block; the fields are as before.
  const DatabaseDefinition read = read_definition_file("CUST");
  EXPECT_EQ(read.protection_block, block);
  EXPECT_EQ(read.fields[35], FieldDefinition{});
}

TEST(PasswordProtect, AProtectedDatabaseShowsItsPasswordsAndNoProtectionClearsThem) {
  TempFolder folder;
  make_small_database("CUST");
  StoredDefinition stored = parse_definition_text(read_host_file("CUSTX"));
  put_protection(stored, {"FULL  ", "GLOBAL", "EDIT  ", "READ  "});
  write_host_file("CUSTX", format_definition_text(stored));

  ProtectScreen p;
  HeadlessScreen& s = p.s;
  p.open("CUST");
  p.then([&] {
    // Box 7 at row 6, column 16; the title on its top line; the levels on rows 10 to 18.
    EXPECT_EQ(s.picture(6).substr(15, 50),
              "+------------Protect file: CUST------------------+");
    EXPECT_EQ(s.attr(6, 29), p.state.ui.attrs.title_attr);
    EXPECT_EQ(s.text(8, 18, 12), "ACCESS LEVEL");
    EXPECT_EQ(s.text(8, 56, 8), "PASSWORD");
    const char* rows[] = {"\x10No protection", "Full", "Global update",
                          "Edit, add, delete, condense", "Read only"};
    const char* shown[] = {"______", "FULL  ", "GLOBAL", "EDIT  ", "READ  "};
    for (int k = 1; k <= 5; ++k) {
      const int row = 2 * k + 8;
      const std::string name = rows[k - 1];
      EXPECT_EQ(s.text(row, k == 1 ? 17 : 18, static_cast<int>(name.size())), name) << k;
      EXPECT_EQ(s.text(row, 57, 6), shown[k - 1]) << k;
      EXPECT_EQ(s.attr(row, 18), p.state.ui.attrs.menu_attr) << k;
    }
    EXPECT_EQ(s.text(25, 12, 33), "Move pointer to access level and ");
    EXPECT_EQ(s.text(25, 45, 25), "press \x11\xC4\xD9 or Esc to Exit ");
  });
  // The pointer moves; ENTER on "No protection" asks at row 24, column 10.
  p.keys({kDown, kDown});
  p.then([&] {
    EXPECT_EQ(s.text(10, 17, 1), " ");
    EXPECT_EQ(s.text(14, 17, 1), "\x10");
  });
  p.keys({kUp, kUp, kEnter});
  p.then([&] {
    EXPECT_EQ(s.text(24, 10, 56), "NO PROTECTION will clear all passwords...confirm (Y/N) Y");
  });
  p.keys({key('y')});  // Y clears every password
  p.then([&] {
    for (int row = 12; row <= 18; row += 2) EXPECT_EQ(s.text(row, 57, 6), kBlank6) << row;
  });
  p.keys({kEsc, key('Y')});
  ASSERT_EQ(p.run(), ProtectScreen::End::kRestart);

  const Line36 line = line_36_of(read_host_file("CUSTX"));
  EXPECT_EQ(line.picture, expected_block({kBlank6, kBlank6, kBlank6, kBlank6}));
  EXPECT_EQ(line.subtype, 0);
}

TEST(PasswordProtect, EntriesEscAndNoLeaveTheFileAlone) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;  // after the database is open
    std::string password_2;     // "Global update" as shown before the save question
  };
  const std::vector<Case> cases = {
      {"Esc in the entry keeps the password", {kDown, kDown, kEnter, key('x'), kEsc}, "KEEP  "},
      {"an empty entry clears it", {kDown, kDown, kEnter, kAltEnd, kEnter}, kBlank6},
      {"N at the confirmation keeps them all", {kEnter, key('N')}, "KEEP  "},
      {"Up on row 1 and Down on row 5 stay",
       {kUp, kDown, kDown, kDown, kDown, kDown, kUp, kUp, kEnter, key('n'), kEnter}, "N     "},
      {"a password with character 221 is refused",
       {kDown, kDown, kEnter, ordinary_key(221), kEnter, key('q'), kEnter}, "Q     "},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    make_small_database("CUST");
    StoredDefinition stored = parse_definition_text(read_host_file("CUSTX"));
    put_protection(stored, {kBlank6, "KEEP  ", kBlank6, kBlank6});
    write_host_file("CUSTX", format_definition_text(stored));
    const std::string before = read_host_file("CUSTX");

    ProtectScreen p;
    p.open("CUST");
    p.keys(c.keys);
    p.then([&] { EXPECT_EQ(p.s.text(14, 57, 6), c.password_2) << c.what; });
    p.keys({kEsc, key('N')});  // not saved
    ASSERT_EQ(p.run(), ProtectScreen::End::kRestart) << c.what;
    EXPECT_EQ(read_host_file("CUSTX"), before) << c.what;
  }
}

TEST(PasswordProtect, Field36DatesAndNumbersAreRefusedOthersLoseTheirSubtype) {
  struct Case {
    const char* what;
    FieldType type;
    bool uppercase;
    const char* refusal;  // nullptr: protected
  };
  const Case cases[] = {
      {"Year", FieldType::kYear, false, "date field"},
      {"Date", FieldType::kDate, false, "date field"},
      {"Numeric", FieldType::kNumeric, false, "numeric field"},
      {"Uppercase", FieldType::kCharacter, true, nullptr},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    make_full_database("BIG", c.type, c.uppercase);
    const std::string before = read_host_file("BIGX");

    ProtectScreen p;
    p.open("BIG");
    if (c.refusal != nullptr) {
      p.then([&] {
        EXPECT_EQ(p.s.text(13, 12, 53),
                  std::string("File cannot be protected. Field 36 is a ") + c.refusal +
                      std::string(13 - std::string(c.refusal).size(), ' '))
            << c.what;
        EXPECT_EQ(p.s.text(25, 35, 9), "press \x11\xC4\xD9") << c.what;
      });
      p.keys({kEnter});  // back to the name prompt
      p.then([&] {
        EXPECT_EQ(p.s.text(9, 12, 40), "File to password protect or Esc to Exit ") << c.what;
        EXPECT_EQ(p.s.text(13, 12, 10), std::string(10, ' ')) << c.what;
      });
      p.keys({kEsc});
      ASSERT_EQ(p.run(), ProtectScreen::End::kRestart) << c.what;
      EXPECT_EQ(read_host_file("BIGX"), before) << c.what;
      continue;
    }
    EXPECT_EQ(line_36_of(before).subtype, 2) << c.what;
    p.keys({kDown, kEnter});
    p.type("pw");
    p.keys({kEnter, kEsc, kEnter});
    ASSERT_EQ(p.run(), ProtectScreen::End::kRestart) << c.what;
    const Line36 line = line_36_of(read_host_file("BIGX"));
    EXPECT_EQ(line.subtype, 1) << c.what;
    EXPECT_EQ(line.picture, expected_block({"PW    ", kBlank6, kBlank6, kBlank6})) << c.what;
  }
}

TEST(PasswordProtect, TheRefusalReadsOnlyARealMask) {
  const auto line = [](const std::string& picture, std::int16_t subtype) {
    StoredField f;
    f.picture = picture;
    f.subtype = subtype;
    return f;
  };
  const std::string block = make_protection_block({"A", "", "", ""});
  EXPECT_EQ(protection_refusal(line("", 0)), ProtectionRefusal::kNone);
  EXPECT_EQ(protection_refusal(line(block, 1)), ProtectionRefusal::kNone);
  EXPECT_EQ(protection_refusal(line("##.##", 0)), ProtectionRefusal::kNumericField);
  EXPECT_EQ(protection_refusal(line("", -2)), ProtectionRefusal::kDateField);
  // A picture that begins with 224 but is no block is not taken for one.
  EXPECT_EQ(protection_refusal(line(block.substr(0, 10), 0)), ProtectionRefusal::kNumericField);

  EXPECT_EQ(level_password_of("abc"), "ABC   ");
  EXPECT_EQ(level_password_of(""), kBlank6);
  EXPECT_EQ(level_password_of("a\xDD"), std::nullopt);  // stored it would be a double quote
}

TEST(PasswordProtect, TheMasterPasswordIsMaskedAndAskedAgainUntilItMatches) {
  TempFolder folder;
  make_small_database("CUST");
  ProtectScreen p;
  p.state.config.master_password = scramble_password("Secret");
  p.type("wrong");
  p.then([&] {
    // A window at row 8; the text typed shows as "*".
    EXPECT_EQ(p.s.text(10, 12, 25), "Master password: *****   ");
    EXPECT_EQ(p.s.text(14, 37, 10), "Esc-Cancel");
  });
  p.keys({kEnter});
  p.then([&] {
    EXPECT_EQ(p.s.console.beeps, 1);
    EXPECT_EQ(p.s.text(10, 29, 8), std::string(8, ' '));  // asked again, empty
  });
  p.type("secret");
  p.keys({kEnter});
  p.then([&] {
    EXPECT_EQ(p.s.console.beeps, 1);
    EXPECT_EQ(p.s.text(9, 12, 40), "File to password protect or Esc to Exit ");
  });
  EXPECT_EQ(p.run(), ProtectScreen::End::kScriptUsedUp);

  // Esc at the master password goes back to the main menu, without a restart.
  ProtectScreen q;
  q.state.config.master_password = scramble_password("Secret");
  q.keys({kEsc});
  EXPECT_EQ(q.run(), ProtectScreen::End::kMainMenu);

  // A QV.CFG whose password bytes are zeros holds no password: ENTER opens.
  ProtectScreen r;
  r.state.config.master_password = std::string(8, '\0');
  r.keys({kEnter});
  r.then([&] {
    EXPECT_EQ(r.s.text(9, 12, 40), "File to password protect or Esc to Exit ");
    EXPECT_EQ(r.s.console.beeps, 0);
  });
  EXPECT_EQ(r.run(), ProtectScreen::End::kScriptUsedUp);
}

TEST(PasswordProtect, ErrorsAreReportedAndTheNameIsAskedAgain) {
  TempFolder folder;
  make_small_database("CUST");
  const std::string before = read_host_file("CUSTX");

  ProtectScreen p;
  p.open("NONE");  // no such database
  p.then([&] { EXPECT_EQ(p.s.text(25, 27, 14), "File Not Found"); });
  p.keys({kEnter});
  // Blank and empty names are asked again; then a save on a full disk.
  p.type(" A");
  p.keys({kEnter, kEnter});
  p.type("CUST");
  p.keys({kEnter, kDown, kEnter});
  p.type("new");
  p.keys({kEnter, kEsc});
  p.then([&] {
    file_faults().fail_at_write = 1;
    file_faults().keep_failing = true;
  });
  p.keys({kEnter});
  p.then([&] {
    EXPECT_EQ(p.s.text(25, 27, 9), "Error 61 ");
    EXPECT_EQ(read_host_file("CUSTX"), before);
    EXPECT_EQ(testing::folder_entries("."), std::vector<std::string>{"CUSTX"});
    file_faults() = {};
  });
  p.keys({kEnter});
  p.then([&] {
    EXPECT_EQ(p.s.text(9, 12, 40), "File to password protect or Esc to Exit ");
  });
  EXPECT_EQ(p.run(), ProtectScreen::End::kScriptUsedUp);
}

TEST(PasswordProtect, FromTheMainMenuAndBackWithEsc) {
  TempFolder folder;
  HeadlessScreen s;
  s.backend.press(key('P'));
  s.backend.press(kEsc);  // at the master password: back to the main menu
  s.backend.press(kEsc);  // which leaves
  EXPECT_EQ(run_utilities(s.console, {}), ProgramEnd::kLeft);
  EXPECT_EQ(s.text(6, 35, 9), "Utilities");
  EXPECT_TRUE(s.backend.script.empty());

  ProgramState state{.ui = {.console = s.console}};
  start_up(state);
  s.backend.press(kEsc);
  EXPECT_EQ(dispatch_main_menu(state, 10), MainMenuOutcome::kMainMenu);
}

}  // namespace
}  // namespace qv
