// Forms: the markers of a printed form, whole form runs against expected output files, the
// Forms menu and list, and the designer's keys, its test print, name, save and clearing.
#include <gtest/gtest.h>

#include "common/database/forms_file.h"
#include "common/database/record_layout.h"
#include "common/toolbox/toolbox.h"
#include "platform/errors.h"
#include "print/channel.h"
#include "print/forms/forms.h"
#include "print/print_state.h"
#include "tests/print/expected_output.h"
#include "tests/print/print_test_support.h"

namespace qv {
namespace {

using namespace testing::key_codes;
using testing::PrintFolder;
using testing::read_host_file;
using testing::PrintScreen;
using testing::TestField;

// ---------------------------------------------------------------------------------------------
// Fixtures

// Form lines from line 1 on, each cut or padded to 80 characters.
Form form_of(const std::vector<std::string>& lines, const std::string& name = "") {
  Form form;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    form.text.replace(k * kFormLineWidth, kFormLineWidth, padded(lines[k], kFormLineWidth));
  }
  form.name = padded(name, kFormNameLength);
  return form;
}

// Fields 1-6 of every kind a marker treats apart, then plain fields up to `count`.
std::vector<TestField> shop_fields(int count) {
  std::vector<TestField> fields = {
      {"Name", 20},
      {"City", 10},
      {"Joined", 8, FieldType::kDate},
      {"Born", 10, FieldType::kYear},
      {"Secret", 6, FieldType::kCharacter, 0, true},
      {"Qty", 5, FieldType::kNumeric},
  };
  for (int n = 7; n <= count; ++n) fields.push_back({"F" + std::to_string(n), 3});
  return fields;
}

std::vector<std::string> shop_record(const std::string& name, const std::string& city,
                                     int count) {
  std::vector<std::string> values = {name, city, "07-04-96", "12-25-1980", "hidden", "42"};
  for (int n = 7; n <= count; ++n) values.push_back("v" + std::to_string(n));
  return values;
}

void write_shop(int field_count, const std::vector<std::vector<std::string>>& records) {
  testing::write_test_database("SHOP", shop_fields(field_count), records);
}

// The printer file without its CR LF line ends: one entry per line.
std::vector<std::string> printed_lines(const std::string& printed) {
  return split_text_lines(printed);
}

// ---------------------------------------------------------------------------------------------
// Printing a form

// One form line printed with record 1 of a database of 9 or 12 fields; today is 03-05-2024.
TEST(FormMarkers, OneLinePrinted) {
  struct Case {
    const char* what;
    int field_count;
    std::string line;
    std::string printed;
  };
  const std::string john = padded("John Smith", 20);
  const Case cases[] = {
      {"a word, a blank, ^1 and a comma", 9, "Dear ^1,", "Dear " + john + ","},
      {"#1 as stored", 9, "#1|", padded("Smith, John", 20) + "|"},
      {"^ of a value without \", \"", 9, "^2|", "Boston    |"},
      {"#12 with 12 fields", 12, "#12|", "v12|"},
      {"#12 with 9 fields: the digits as text", 9, "#12|", "12|"},
      {"^12 with 9 fields", 9, "^12 end", "12 end"},
      {"#0 prints only the 0", 9, "a#0b", "a0b"},
      {"# at the end of a line", 9, "end #", "end "},
      {"# before a letter", 9, "#x", "x"},
      {"#5 invisible, a blank and @", 12, "#5 @", "       03-05-24"},
      {"#6 numeric, right-justified", 9, "<#6>", "<   42>"},
      {"#2, and #2 blank: the digits only", 9, "#2,#2 x", "Boston    ,Boston     x"},
      {"#23 with 9 fields: not field 2 and a 3", 9, "#23", "23"},
      {"#3 a date, ^4 a long date", 9, "#3 ^4", "07-04-96 12-25-1980"},
      {"[ written out", 9, "On [.", "On Mar 5, 2024."},
      {"\\ ends the line", 9, "kept\\gone #1", "kept"},
      {"the 80th column is not printed", 9, std::string(78, '.') + "YX",
       std::string(78, '.') + "Y"},
      {"trailing blanks removed", 9, "text   ", "text"},
  };
  for (const Case& c : cases) {
    PrintFolder folder;
    write_shop(12, {shop_record("Smith, John", "Boston", 12)});
    DatabaseDefinition definition = testing::test_definition(shop_fields(c.field_count));
    const RecordLayout layout = record_layout_of(definition);
    DataFile data = open_data_file(data_file_name("SHOP"), record_layout_of(
                                       testing::test_definition(shop_fields(12))), true);
    read_record(data, 1);
    PrintScreen s;
    UiState ui{.console = s.console};
    const PrintoutTexts texts{.today_long = "03-05-2024", .today_short = "03-05-24"};
    const ConfigRecord config = PrintFolder::print_test_config();
    PrintChannel printer;
    open_printer_channel(printer);
    print_form(ui, printer, FormPrintout{definition, layout, texts, config},
               form_of({c.line}).text, data.record);
    close_print_channel(ui, printer);
    const std::vector<std::string> lines = printed_lines(folder.printed());
    ASSERT_FALSE(lines.empty()) << c.what;
    EXPECT_EQ(lines[0], c.printed) << c.what;
  }
}

// "F", "P", form n, "6  all records", "Go print" and (when asked) the Enter of the end of the
// run.
void type_forms_print_job(HeadlessBackend& keys, int n, bool end_of_run = true) {
  keys.type("FP" + std::to_string(n) + "6G");
  if (end_of_run) keys.press(kEnter);
}

// Three records through the print run with form feeds: every marker, the digits of field
// numbers above field_count kept as text, and a "\" in line 10 that ends each form.
TEST(FormRun, EveryMarkerThreeRecordsWithFormFeeds) {
  testing::ReportLayout layout;
  layout.laser = true;
  PrintFolder folder(testing::config_for(layout));
  write_shop(11, {shop_record("Smith, John", "Boston", 11), shop_record("Doe, Jane  ", "Austin", 11),
                  shop_record("Madonna", "", 11)});
  FormsFile forms;
  forms.forms[1] = form_of(
      {
          "Dear ^1,",
          "#1|#2|#6|#11",
          "#2,#2 @ and #0, # #x",
          "Joined #3 born #4; ^3 ^4",
          "Secret <#5> ^5",
          "Written [ short @",
          "#12 and ^12 and #11 and #99",
          "",
          std::string(78, '-') + "YX",
          "Yours truly \\ not printed",
          "Line 11 is never printed",
      },
      "Letter");
  write_forms_file("SHOP", forms);
  PrintScreen s;
  type_forms_print_job(s.backend, 2);
  EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  testing::expect_output(folder.printed(), "form_every_marker.txt");
}

// Copies to the printer repeat the whole run, each with its closing form feed; a disk file
// receives one copy.
TEST(FormRun, CopiesEachEndWithTheirFormFeed) {
  for (const bool to_disk : {false, true}) {
    testing::ReportLayout layout;
    layout.laser = true;
    PrintFolder folder(testing::config_for(layout));
    write_shop(6, {shop_record("Smith, John", "Boston", 6), shop_record("Doe, Jane", "Austin", 6)});
    FormsFile forms;
    forms.forms[3] = form_of({"^1 of #2\\"});
    write_forms_file("SHOP", forms);
    PrintScreen s;
    s.backend.type("FP46");
    if (to_disk) {
      s.backend.type("Pcopy.txt");
      s.backend.press(kEnter);
    }
    s.backend.type("N2");
    s.backend.press(kEnter);
    s.backend.type("G");
    EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
    const std::string copy =
        "John Smith           of Boston    \r\n\fJane Doe             of Austin    \r\n\f\f";
    EXPECT_EQ(to_disk ? folder.file("copy.txt") : folder.printed(), to_disk ? copy : copy + copy);
    EXPECT_EQ(s.text(24, 2, 8), "Count: 2");
  }
}

// Without a "\" every line of the form is printed, empty ones as empty lines; without form
// feeds nothing follows the form.
TEST(FormRun, WithoutEndMarkerAllSixtySixLines) {
  PrintFolder folder;
  write_shop(6, {shop_record("Smith, John", "Boston", 6)});
  FormsFile forms;
  forms.forms[0] = form_of({"Top #2"});
  forms.forms[0].text.replace(65 * 80, 6, "Bottom");
  write_forms_file("SHOP", forms);
  PrintScreen s;
  type_forms_print_job(s.backend, 1, false);
  EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  std::vector<std::string> expected(66, "");
  expected.front() = "Top Boston    ";
  expected.back() = "Bottom";
  EXPECT_EQ(printed_lines(folder.printed()), expected);
  EXPECT_EQ(folder.printed().find('\f'), std::string::npos);
  EXPECT_EQ(s.text(24, 2, 8), "Count: 1");
}

// ---------------------------------------------------------------------------------------------
// The Forms menu, the list and the designer

const std::string kRule34(34, '\xC4');

// The cell of the designer's cursor: the one cell of the window in inverse video.
struct CursorCell {
  int row = 0;
  int column = 0;
  bool operator==(const CursorCell&) const = default;
};
std::ostream& operator<<(std::ostream& out, const CursorCell& c) {
  return out << "(" << c.row << ", " << c.column << ")";
}

CursorCell cursor_cell(const PrintScreen& s) {
  const ScreenAttributes attrs;
  CursorCell found;
  for (int r = 3; r <= 22; ++r) {
    for (int c = 1; c <= 80; ++c) {
      if (s.attr(r, c) != attrs.input_attr) continue;
      if (found.row != 0) return {};  // more than one: no cursor
      found = {r, c};
    }
  }
  return found;
}

// A session of the designer on form n of SHOP: "F", "D", n, then the keys, until they run out.
struct DesignerSession {
  PrintFolder folder;
  PrintScreen s;

  void run(int n, const std::vector<KeyCode>& keys) {
    s.backend.type("FD" + std::to_string(n));
    for (KeyCode key : keys) s.backend.press(key);
    EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  }
  Form stored(int n) const {
    return read_forms_file("SHOP").forms[static_cast<std::size_t>(n - 1)];
  }
};

std::vector<KeyCode> typed(const std::string& text) {
  std::vector<KeyCode> keys;
  for (char c : text) keys.push_back(key(c));
  return keys;
}

std::vector<KeyCode> repeated(KeyCode key, int count) {
  return std::vector<KeyCode>(static_cast<std::size_t>(count), key);
}

std::vector<KeyCode> operator+(std::vector<KeyCode> a, const std::vector<KeyCode>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A database without a forms file: four forms "Not defined"; F7 makes the file of four
// records, F6 names the form, and the list shows the new name when it comes back.
TEST(FormsMenu, NoFormsFileFourFormsNotDefined) {
  DesignerSession session;
  write_shop(6, {shop_record("Smith, John", "Boston", 6)});
  PrintScreen& s = session.s;
  s.backend.type("FD");
  EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  const ScreenAttributes attrs;
  EXPECT_EQ(s.text(6, 23, 6), "\xDA\xC4\xC4\xC4\xC4\xC4");
  EXPECT_EQ(s.text(6, 29, 5), "Forms");
  EXPECT_EQ(s.attr(6, 29), attrs.title_attr);
  EXPECT_EQ(s.text(7, 25, 6), "Design");
  EXPECT_EQ(s.text(8, 25, 5), "Print");
  EXPECT_EQ(s.text(9, 25, 10), "Esc=cancel");
  EXPECT_EQ(s.text(11, 10, 3), "\xDA\xC4\xC4");
  EXPECT_EQ(s.text(21, 71, 1), "\xD9");
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(s.text(11 + n, 24, 16), " " + std::to_string(n) + " Not defined  ");
  }
  EXPECT_EQ(s.text(1, 1, 1), "\xC9");
  EXPECT_EQ(s.text(25, 20, 36), "Select form to use or Esc to Cancel ");
  EXPECT_FALSE(file_exists("SHOPZ"));
}

TEST(FormsMenu, SaveMakesTheMissingFile) {
  DesignerSession again;
  write_shop(6, {shop_record("Smith, John", "Boston", 6)});
  again.run(3, typed("Hi") + std::vector<KeyCode>{kF7, kF6} + typed("Memo") +
                   std::vector<KeyCode>{kEnter, kF7, kEsc, key('D')});
  EXPECT_EQ(read_host_file("SHOPZ").size(), 21200u);
  EXPECT_EQ(again.stored(3), form_of({"Hi"}, "Memo"));
  for (int n : {1, 2, 4}) EXPECT_EQ(again.stored(n), Form{}) << n;
  EXPECT_EQ(again.s.text(14, 24, 26), " 3 Memo                   ");
  EXPECT_EQ(again.s.text(12, 24, 14), " 1 Not defined");
}

// Saving form 3 changes the bytes of record 3 and nothing else, not even bytes after record 4.
TEST(FormsMenu, SaveRewritesOnlyItsOwnRecord) {
  DesignerSession session;
  write_shop(6, {});
  FormsFile forms;
  for (int n = 1; n <= 4; ++n) {
    forms.forms[static_cast<std::size_t>(n - 1)] =
        form_of({"Form number " + std::to_string(n)}, "Name " + std::to_string(n));
  }
  write_forms_file("SHOP", forms);
  std::string before = read_host_file("SHOPZ");
  before[5] = '\0';  // a byte our writer would not write
  before += "tail";
  testing::write_host_file("SHOPZ", before);
  session.run(3, typed("XY") + std::vector<KeyCode>{kF7, kEsc});
  std::string expected = before;
  expected.replace(2 * 5300, 2, "XY");
  EXPECT_EQ(read_host_file("SHOPZ"), expected);
}

TEST(FormDesigner, ScreenOfAStoredForm) {
  DesignerSession session;
  write_shop(6, {});
  FormsFile forms;
  forms.forms[1] = form_of({"First line", "", "Third line"}, "Invoice");
  forms.forms[1].text.replace(20 * 80, 12, "Line 21 text");
  write_forms_file("SHOP", forms);
  session.run(2, {});
  const PrintScreen& s = session.s;
  EXPECT_EQ(s.text(1, 1, 27), "Form 2 Invoice             ");
  EXPECT_EQ(s.text(1, 60, 8), "Line 1  ");
  EXPECT_EQ(s.row(2), kRule34 + "Design Form" + kRule34 + " ");
  EXPECT_EQ(s.row(3), padded("First line", 80));
  EXPECT_EQ(s.row(5), padded("Third line", 80));
  EXPECT_EQ(s.row(22), std::string(80, ' '));  // line 20: line 21 is below the window
  EXPECT_EQ(s.row(23), std::string(79, '\xC4') + " ");
  EXPECT_EQ(s.row(24), padded("\\ End of form    @ Date   Esc-Exit   F5-Print   F6-Name   "
                              "F7-Save   F8-Clear", 80));
  EXPECT_EQ(cursor_cell(s), (CursorCell{3, 1}));
}

// Lines "L1" to "L66": the window of 20 lines follows the cursor; Up stops at line 1 and Down
// at line 66, without a beep.
TEST(FormDesigner, UpDownAndTheScrollingWindow) {
  struct Case {
    int downs;
    int ups;
    int line;
    int cursor_row;
    int top_line;  // the form line shown at row 3
  };
  const Case cases[] = {
      {0, 1, 1, 3, 1},       {19, 0, 20, 22, 1},    {20, 0, 21, 22, 2},
      {70, 0, 66, 22, 47},   {70, 19, 47, 3, 47},   {70, 20, 46, 3, 46},
      {70, 70, 1, 3, 1},     {25, 3, 23, 19, 7},
  };
  for (const Case& c : cases) {
    DesignerSession session;
    write_shop(6, {});
    std::vector<std::string> lines;
    for (int k = 1; k <= 66; ++k) lines.push_back("L" + std::to_string(k));
    FormsFile forms;
    forms.forms[0] = form_of(lines);
    write_forms_file("SHOP", forms);
    session.run(1, repeated(kDown, c.downs) + repeated(kUp, c.ups));
    const PrintScreen& s = session.s;
    const std::string what = std::to_string(c.downs) + " down, " + std::to_string(c.ups) + " up";
    EXPECT_EQ(s.text(1, 60, 8), padded("Line " + std::to_string(c.line) + " ", 8)) << what;
    EXPECT_EQ(cursor_cell(s), (CursorCell{c.cursor_row, 1})) << what;
    for (int r = 3; r <= 22; ++r) {
      EXPECT_EQ(s.text(r, 1, 4), padded("L" + std::to_string(c.top_line + r - 3), 4)) << what;
    }
    EXPECT_EQ(s.backend.beeps, 0) << what;
  }
}

// Column 80 takes no character (a beep), but what was typed in column 79 stays; Right stops
// at column 80 and Left at column 1.
TEST(FormDesigner, ColumnEightyBeeps) {
  DesignerSession session;
  write_shop(6, {});
  session.run(1, repeated(kRight, 78) + typed("Y") + std::vector<KeyCode>{kRight} + typed("Z") +
                     std::vector<KeyCode>{kF7});
  const PrintScreen& s = session.s;
  EXPECT_EQ(cursor_cell(s), (CursorCell{3, 80}));
  EXPECT_EQ(s.text(3, 79, 2), "Y ");
  EXPECT_EQ(s.backend.beeps, 1);
  EXPECT_EQ(session.stored(1), form_of({std::string(78, ' ') + "Y"}));

  DesignerSession left;
  write_shop(6, {});
  left.run(1, typed("ab") + repeated(kLeft, 5) + typed("c"));
  EXPECT_EQ(left.s.text(3, 1, 3), "cb ");
  EXPECT_EQ(cursor_cell(left.s), (CursorCell{3, 2}));
  EXPECT_EQ(left.s.backend.beeps, 0);
}

// Keys that move nothing: extended keys from 48h to 53h are ignored, the other extended keys
// and the control characters beep. None changes the form or moves the cursor.
TEST(FormDesigner, IgnoredKeysAndKeysThatBeep) {
  struct Case {
    const char* what;
    KeyCode key;
    int beeps;
  };
  const Case cases[] = {
      {"PgUp", kPgUp, 0},   {"PgDn", kPgDn, 0},      {"End", kEnd, 0},
      {"Ins", kIns, 0},     {"Del", kDel, 0},        {"F1", kF1, 1},
      {"F2", kF2, 1},       {"F4", kF4, 1},          {"F10", kF10, 1},
      {"Home", kHome, 1},   {"Enter", kEnter, 1},    {"Backspace", kBackspace, 1},
      {"Tab", kTab, 1},     {"Ctrl-A", key('\x01'), 1}, {"Alt-1 (repeat rate)", kAlt1, 0},
  };
  for (const Case& c : cases) {
    DesignerSession session;
    write_shop(6, {});
    session.run(1, typed("A") + std::vector<KeyCode>{c.key});
    EXPECT_EQ(session.s.backend.beeps, c.beeps) << c.what;
    EXPECT_EQ(session.s.text(3, 1, 3), "A  ") << c.what;
    EXPECT_EQ(cursor_cell(session.s), (CursorCell{3, 2})) << c.what;
  }
}

// F8 blanks the form in the designer only: Esc afterwards leaves the stored form as it was.
TEST(FormDesigner, ClearThenEscKeepsTheStoredForm) {
  DesignerSession session;
  write_shop(6, {});
  FormsFile forms;
  forms.forms[0] = form_of({"Keep me"}, "Kept");
  write_forms_file("SHOP", forms);
  const std::string before = read_host_file("SHOPZ");
  session.run(1, repeated(kDown, 30) + std::vector<KeyCode>{kF8});
  EXPECT_EQ(session.s.text(25, 20, 18), "Form cleared.. Pre");

  DesignerSession cleared;
  write_shop(6, {});
  write_forms_file("SHOP", forms);
  cleared.run(1, repeated(kDown, 30) + std::vector<KeyCode>{kF8, kEnter});
  const PrintScreen& s = cleared.s;
  EXPECT_EQ(s.text(1, 1, 27), "Form 1 " + std::string(20, ' '));
  EXPECT_EQ(s.text(1, 60, 8), "Line 1  ");
  EXPECT_EQ(cursor_cell(s), (CursorCell{3, 1}));
  EXPECT_EQ(s.row(25), std::string(80, ' '));

  DesignerSession escaped;
  write_shop(6, {});
  write_forms_file("SHOP", forms);
  escaped.run(1, std::vector<KeyCode>{kF8, kEnter, kEsc});
  EXPECT_EQ(read_host_file("SHOPZ"), before);
  EXPECT_EQ(escaped.s.text(6, 29, 5), "Forms");  // back in the Forms menu
}

// F6: the name prompt at row 24; Esc keeps the old name.
TEST(FormDesigner, NameTypedOrKept) {
  DesignerSession session;
  write_shop(6, {});
  FormsFile forms;
  forms.forms[0] = form_of({"x"}, "Old name");
  write_forms_file("SHOP", forms);
  session.run(1, std::vector<KeyCode>{kF6});
  EXPECT_EQ(session.s.text(24, 1, 38), "Type in name of form or Esc to Cancel ");

  DesignerSession kept;
  write_shop(6, {});
  write_forms_file("SHOP", forms);
  kept.run(1, std::vector<KeyCode>{kF6} + typed("New") + std::vector<KeyCode>{kEsc, kF7});
  EXPECT_EQ(kept.s.text(1, 1, 15), "Form 1 Old name");
  EXPECT_EQ(kept.stored(1).name, padded("Old name", 20));

  DesignerSession named;
  write_shop(6, {});
  write_forms_file("SHOP", forms);
  named.run(1, std::vector<KeyCode>{kF6} + typed("Twenty characters ok") +
                   std::vector<KeyCode>{kEnter});
  EXPECT_EQ(named.s.text(1, 1, 28), "Form 1 Twenty characters ok ");
  EXPECT_EQ(named.s.text(24, 1, 14), "\\ End of form ");
  EXPECT_EQ(named.stored(1).name, padded("Old name", 20));  // not saved without F7
}

// F5 prints the form being edited with record 1 on the printer; a blank form or a printer
// that is not ready only beeps.
TEST(FormDesigner, TestPrintWithRecordOne) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> records;
    std::string typed;
    bool printer_gone;
    std::string printed;  // "" when nothing is printed
    int beeps;
  };
  const Case cases[] = {
      {"record 1", {shop_record("Smith, John", "Boston", 6), shop_record("Doe, Jane", "x", 6)},
       "Hi ^1#2\\", false, "Hi John Smith          Boston    \r\n", 0},
      {"no records: a blank record", {}, "Hi #2!\\", false, "Hi           !\r\n", 0},
      {"a blank form", {shop_record("Smith, John", "Boston", 6)}, "", false, "", 1},
      {"printer not ready", {shop_record("Smith, John", "Boston", 6)}, "Hi\\", true, "", 1},
  };
  for (const Case& c : cases) {
    DesignerSession session;
    write_shop(6, c.records);
    printer_faults().gone = c.printer_gone;
    session.run(1, typed(c.typed) + std::vector<KeyCode>{kF5});
    printer_faults() = {};
    EXPECT_EQ(session.folder.printed(), c.printed) << c.what;
    EXPECT_EQ(session.s.backend.beeps, c.beeps) << c.what;
    EXPECT_FALSE(file_exists("SHOPZ")) << c.what;  // F5 saves nothing
  }
}

// Print: with no form defined only the Enter prompt; a form that is not defined beeps; a
// defined one leads to the record selection of "Print Forms".
TEST(FormsMenu, PrintChoosesADefinedForm) {
  {
    DesignerSession session;
    write_shop(6, {});
    session.s.backend.type("FP");
    EXPECT_THROW(run_print(session.s.console, {"SHOP"}), InputExhausted);
    EXPECT_EQ(session.s.text(25, 35, 6), "Press ");
    EXPECT_EQ(session.s.text(12, 24, 14), " 1 Not defined");
  }
  DesignerSession session;
  write_shop(6, {});
  FormsFile forms;
  forms.forms[1] = form_of({"Only form 2"});
  write_forms_file("SHOP", forms);
  session.s.backend.type("FP1x");
  EXPECT_THROW(run_print(session.s.console, {"SHOP"}), InputExhausted);
  EXPECT_EQ(session.s.backend.beeps, 1);
  EXPECT_EQ(session.s.text(13, 24, 12), " 2 Not named");
  EXPECT_EQ(session.s.text(25, 21, 37), "Select form to print or Esc to Cancel");

  PrintScreen chosen;
  chosen.backend.type("FP2");
  EXPECT_THROW(run_print(chosen.console, {"SHOP"}), InputExhausted);
  EXPECT_EQ(chosen.text(9, 16, 11), "Print Forms");
}

}  // namespace
}  // namespace qv
