// The search dialog of both programs, and the print program's search filter files.
#include "common/select/search_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/screen/menu_tables.h"
#include "platform/errors.h"
#include "tests/common/temp_folder.h"
#include "tests/support/database_sketch.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"

namespace qv {
namespace {

using testing::make_definition;
using testing::TempFolder;
using testing::write_host_file;
using namespace testing::key_codes;

// 1 Name (10), 2 Amount (Numeric 8.2), 3 Visit (Date), 4 City (10), 5 State (2).
const DatabaseDefinition& example_definition() {
  // The definition is built once, on the first call, and every test here shares it. Field 2 is
  // numeric with width 8, which is why typed amounts come back right-aligned to eight characters:
  // "5" becomes "       5" and "12.50" becomes "   12.50".
  static const DatabaseDefinition definition = make_definition({
      {"Name", FieldType::kCharacter, 10},
      {"Amount", FieldType::kNumeric, 8, 2},
      {"Visit", FieldType::kDate, 8},
      {"City", FieldType::kCharacter, 10},
      {"State", FieldType::kCharacter, 2},
  });
  return definition;
}

// A plain two-column list: the names where both programs' lists put them.
void paint_test_field_list(UiState& ui, const DatabaseDefinition& definition) {
  // Blanking the whole 25 by 80 console first means the text checks later see only what this list
  // and the dialog draw.
  fill_rectangle(ui.console, 1, 1, 25, 80, ui.attrs.normal_attr, ' ');
  // Odd-numbered fields go in column 15 and even ones in column 45, two to a row from row 3. For
  // example, n = 2 gives row (2+1)/2+2 = 3 at column 45, which is where ShowsEachProgramsTexts
  // finds "Amount".
  for (int n = 1; n <= kFieldSlots; ++n) {
    put_text(ui.console, definition.fields[static_cast<std::size_t>(n - 1)].name,
             (n + 1) / 2 + 2, n % 2 == 1 ? 15 : 45, ui.attrs.normal_attr);
  }
}

// The program kind picks the menu table loaded here. The tests below show that it also changes the
// dialog's prompts and whether an empty value is accepted.
struct SearchScreen : testing::HeadlessScreen {
  explicit SearchScreen(ProgramKind program) {
    ui.program = program;
    ui.menus = program == ProgramKind::kPrint ? load_print_menu_table()
                                              : load_utilities_menu_table();
  }
  // Keys: text is typed, KeyCodes pressed.
  void keys(const std::vector<KeyCode>& codes) {
    for (KeyCode k : codes) backend.press(k);
  }
  void type(const std::string& text) { backend.type(text); }
};

// Narrows field and negate to the int16 members of SearchCriterion, so the expected slots can be
// written with plain ints.
SearchCriterion criterion(int field, ComparisonCode comparison, int negate, std::string value) {
  return SearchCriterion{static_cast<std::int16_t>(field), comparison,
                         static_cast<std::int16_t>(negate), std::move(value)};
}

// Runs the dialog on the script; InputExhausted counts as "still in the dialog".
std::optional<SearchOutcome> run_dialog(SearchScreen& s, SearchCriteria& criteria) {
  // The backend throws InputExhausted when the script runs out before the dialog ends. Mapping
  // that to nullopt lets a test stop mid-dialog and then inspect the screen as it was left.
  try {
    return enter_criteria(s.ui, example_definition(), criteria, paint_test_field_list);
  } catch (const InputExhausted&) {
    return std::nullopt;
  }
}

TEST(EnterCriteria, BuildsSlotsFromTheDialog) {
  using C = ComparisonCode;
  // Keys are pressed before the text is typed, so a step such as {kEnter, key('E')} then "smith"
  // picks the search type first and then fills the value prompt.
  struct Step {
    std::vector<KeyCode> keys;
    std::string text;  // typed after the keys
  };
  struct Case {
    const char* what;
    std::vector<Step> script;
    std::vector<std::pair<int, SearchCriterion>> slots;
    int highest_level;
  };
  // Slots are 1-based and each level owns eight of them, so an OR puts its first criterion in slot
  // 9 and raises highest_level to 1. The expected slots show what each search type letter yields.
  // 'E' and 'N' give kContains padded to the field width (10), with negate 0 and 1. 'I' and 'D'
  // give kContains as typed, with negate 0 and 1. 'L' gives kTextLess. Every value is upper-cased.
  // The same letter can mean something else in the continuation menu.
  const std::vector<Case> cases = {
      {"equal to, then done",
       {{{kEnter, key('E')}, "smith"}, {{kEnter, key('D')}, ""}},
       {{1, criterion(1, C::kContains, 0, "SMITH     ")}},
       0},
      {"AND, then OR",
       {{{kRight, kEnter, key('G')}, "5"},
        {{kEnter, key('N'), kDown, kRight, kEnter, key('I')}, "bos"},
        {{kEnter, key('Z'), kEnter, key('D')}, "x"},
        {{kEnter, key('D')}, ""}},
       {{1, criterion(2, C::kNumberGreater, 0, "       5")},
        {2, criterion(4, C::kContains, 0, "BOS")},
        {9, criterion(1, C::kContains, 1, "X")}},
       1},
      {"Esc in the search type menu points again",
       {{{kEnter, kEsc, kRight, kEnter, key('E')}, "12.50"}, {{kEnter, key('D')}, ""}},
       {{1, criterion(2, C::kContains, 0, "   12.50")}},
       0},
      {"Esc in the continuation menu asks the search type again",
       {{{kEnter, key('E')}, "a"}, {{kEnter, kEsc, key('L')}, "b"}, {{kEnter, key('D')}, ""}},
       {{1, criterion(1, C::kTextLess, 0, "B         ")}},
       0},
      {"a field beyond field_count, F2 and F3 are not taken",
       {{{kEnd, kEnter, kF2, kF3, kHome, kEnter, key('N')}, "q"}, {{kEnter, key('D')}, ""}},
       {{1, criterion(1, C::kContains, 1, "Q         ")}},
       0},
      {"an empty value is asked again in the utilities program",
       {{{kEnter, key('I'), kEnter}, "a"}, {{kEnter, key('D')}, ""}},
       {{1, criterion(1, C::kContains, 0, "A")}},
       0},
  };
  // Each case gets a fresh utilities screen, so no queued keys or screen contents carry over from
  // the previous case.
  for (const Case& c : cases) {
    SearchScreen s(ProgramKind::kUtilities);
    for (const Step& step : c.script) {
      s.keys(step.keys);
      s.type(step.text);
    }
    SearchCriteria criteria;
    // ASSERT_EQ returns from the whole test, not just this case, because the slot checks would
    // mean nothing if the dialog did not finish.
    ASSERT_EQ(run_dialog(s, criteria), SearchOutcome::kDone) << c.what;
    EXPECT_EQ(criteria.highest_level, c.highest_level) << c.what;
    // Counting every non-empty slot up to kSearchSlots catches stray extra criteria that checking
    // only the listed slots would miss.
    int used = 0;
    for (int k = 1; k <= kSearchSlots; ++k) {
      if (slot(criteria, k).comparison != C::kEmpty) ++used;
    }
    EXPECT_EQ(used, static_cast<int>(c.slots.size())) << c.what;
    for (const auto& [k, expected] : c.slots) {
      const SearchCriterion& got = slot(criteria, k);
      EXPECT_EQ(got.field, expected.field) << c.what << " slot " << k;
      EXPECT_EQ(got.comparison, expected.comparison) << c.what << " slot " << k;
      EXPECT_EQ(got.negate, expected.negate) << c.what << " slot " << k;
      EXPECT_EQ(got.value, expected.value) << c.what << " slot " << k;
    }
  }
}

// One criterion is finished and 'N' is chosen; then Esc at the field pointer cancels. The finished
// criterion must also be gone: slot 1 is back to kEmpty and highest_level is back to 0.
TEST(EnterCriteria, EscAtTheFieldPointerClearsEverything) {
  SearchScreen s(ProgramKind::kUtilities);
  s.keys({kEnter, key('E')});
  s.type("a");
  s.keys({kEnter, key('N'), kEsc});
  SearchCriteria criteria;
  EXPECT_EQ(run_dialog(s, criteria), SearchOutcome::kCancelled);
  EXPECT_EQ(slot(criteria, 1).comparison, ComparisonCode::kEmpty);
  EXPECT_EQ(criteria.highest_level, 0);
}

// Each block stops its script mid-dialog and reads the screen. The title shows the 1-based search
// number and the 1-based level. The utilities prompt starts at column 14, while the print
// program's starts at column 10.
TEST(EnterCriteria, ShowsEachProgramsTexts) {
  {
    SearchScreen s(ProgramKind::kUtilities);
    SearchCriteria criteria;
    EXPECT_EQ(run_dialog(s, criteria), std::nullopt);  // pointing at the first field
    EXPECT_EQ(s.text(1, 10, 17), "Search 1 Level 1 ");
    EXPECT_EQ(s.text(24, 14, 37), "Select search field or Esc to Cancel ");
  }
  {
    SearchScreen s(ProgramKind::kUtilities);
    s.keys({kEnter, key('E')});
    s.type("a");
    // kRight moves the pointer from Name to Amount before Enter, so the second criterion is on
    // field 2. That field is then redrawn at its list position in input_attr.
    s.keys({kEnter, key('N'), kRight, kEnter, key('I')});
    SearchCriteria criteria;
    EXPECT_EQ(run_dialog(s, criteria), std::nullopt);  // typing the second value
    EXPECT_EQ(s.text(1, 10, 17), "Search 2 Level 1 ");
    EXPECT_EQ(s.text(23, 1, 13), "Search for:  ");
    EXPECT_EQ(s.text(3, 45, 6), "Amount");  // the chosen field in inverse video
    EXPECT_EQ(s.attr(3, 45), s.ui.attrs.input_attr);
    EXPECT_EQ(s.text(18, 61, 11), "Search type");
    EXPECT_EQ(s.text(11, 59, 11), "Included in");
  }
  {
    SearchScreen s(ProgramKind::kPrint);
    // 'I' followed at once by Enter stores an empty value, which the print program accepts. 'Z'
    // then moves to the next level, shown as "Level 2" although highest_level counts from 0.
    s.keys({kEnter, key('I'), kEnter, key('Z')});
    SearchCriteria criteria;
    EXPECT_EQ(run_dialog(s, criteria), std::nullopt);  // pointing on the second level
    EXPECT_EQ(s.text(1, 10, 17), "Search 1 Level 2 ");
    EXPECT_EQ(s.text(24, 10, 37), "Select search field or Esc to Cancel ");
  }
}

// The utilities program asks again for an empty value, but the print program keeps it: slot 1
// holds kContains with "".
TEST(EnterCriteria, PrintProgramTakesAnEmptyValue) {
  SearchScreen s(ProgramKind::kPrint);
  s.keys({kEnter, key('I'), kEnter, key('D')});
  SearchCriteria criteria;
  EXPECT_EQ(run_dialog(s, criteria), SearchOutcome::kDone);
  EXPECT_EQ(slot(criteria, 1).comparison, ComparisonCode::kContains);
  EXPECT_EQ(slot(criteria, 1).value, "");
  EXPECT_EQ(s.text(23, 1, 12), "Search for: ");
}

TEST(EnterCriteria, ContinuationMenuShrinksAtTheLimits) {
  // Eight AND items on level 4: only "Done" and "Esc=cancel" remain.
  SearchScreen s(ProgramKind::kUtilities);
  // Each pass stores one criterion and presses 'Z', moving up one level. After four passes the
  // dialog is on level 4, the last one, whose slots are 33 to 40.
  for (int level = 0; level < 4; ++level) {
    s.keys({kEnter, key('I')});
    s.type("a");
    s.keys({kEnter, key('Z')});
  }
  // 'N' is pressed only between items, so after the eighth criterion the dialog is left waiting in
  // the continuation menu, whose shrunken form is then read.
  for (int item = 1; item <= 8; ++item) {
    s.keys({kEnter, key('I')});
    s.type("a");
    s.keys({kEnter});
    if (item < 8) s.keys({key('N')});
  }
  SearchCriteria criteria;
  EXPECT_EQ(run_dialog(s, criteria), std::nullopt);
  EXPECT_EQ(s.text(16, 48, 4), "Done");
  EXPECT_EQ(s.text(17, 48, 10), "Esc=cancel");
  EXPECT_EQ(s.text(1, 10, 17), "Search 8 Level 5 ");

  // At item 8 of level 0 the OR item stays.
  SearchScreen t(ProgramKind::kUtilities);
  for (int item = 1; item <= 8; ++item) {
    t.keys({kEnter, key('I')});
    t.type("a");
    t.keys({kEnter});
    if (item < 8) t.keys({key('N')});
  }
  // After eight criteria on level 0 there is no slot left for AND, so the 'N' has no effect. 'Z'
  // opens level 1 at slot 9, as the checks on slots 8 and 9 confirm.
  t.keys({key('N'), key('Z'), kEnter, key('I')});  // N is no longer offered
  t.type("b");
  t.keys({kEnter, key('D')});
  SearchCriteria more;
  EXPECT_EQ(run_dialog(t, more), SearchOutcome::kDone);
  EXPECT_EQ(slot(more, 8).value, "A");
  EXPECT_EQ(slot(more, 9).value, "B");
  EXPECT_EQ(more.highest_level, 1);
}

// ---- Filter files ----

std::string crlf_lines(const std::vector<std::string>& lines) {
  // Every line gets CR LF, the last one included, so an empty vector gives an empty string.
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Each body line triple is value, field number, comparison code. The expectations show codes 1 and
// 6 giving kContains as typed (negate 0 and 1), 4 and 5 giving it padded to the field width, 2
// giving kTextLess and 3 giving kNumberGreater. A date value such as "07-04-96" on the 8-wide date
// field is stored as "960704  ".
TEST(SearchFilterFile, LoadsTheChosenBody) {
  using C = ComparisonCode;
  struct Case {
    const char* what;
    std::vector<std::string> lines;  // after the names
    int chosen;
    std::vector<std::pair<int, SearchCriterion>> slots;
    int highest_level;
    int used;  // slots in use
  };
  // Eight complete criteria fill all of level 0, so the *OR* appended after them has to begin
  // level 1 at slot 9.
  const std::vector<std::string> eight = {"A", "1", "1", "B", "1", "1", "C", "1", "1",
                                          "D", "1", "1", "E", "1", "1", "F", "1", "1",
                                          "G", "1", "1", "H", "1", "1"};
  std::vector<std::string> eight_then_or = eight;
  for (const char* line : {"*OR*", "boston", "4", "4", "ENDFILTER"}) eight_then_or.push_back(line);

  // In the malformed case, field 0, field 99, comparison 7 and field "x" each leave an empty slot
  // that ends its level. Each following *OR* still moves up a level, so "E" and "F" land on level
  // 4 in slots 33 and 34, and highest_level is 4. In "ENDFILTER in place of a field number", body
  // 1 ends at once, and the criterion after it belongs to body 2, which is not chosen.
  const std::vector<Case> cases = {
      {"two levels",
       {"BOSTON", "4", "1", "100", "2", "3", "*OR*", "MA", "5", "4", "ENDFILTER"},
       1,
       {{1, criterion(4, C::kContains, 0, "BOSTON")},
        {2, criterion(2, C::kNumberGreater, 0, "     100")},
        {9, criterion(5, C::kContains, 0, "MA")}},
       1, 3},
      {"the second body, markers in lower case",
       {"x", "1", "1", "endfilter", "smith", "1", "5", "*or*", "07-04-96", "3", "2",
        "EndFilter"},
       2,
       {{1, criterion(1, C::kContains, 1, "SMITH     ")},
        {9, criterion(3, C::kTextLess, 0, "960704  ")}},
       1, 2},
      {"*OR* after eight criteria starts level 1 at slot 9", eight_then_or, 1,
       {{8, criterion(1, C::kContains, 0, "H")}, {9, criterion(4, C::kContains, 0, "BOSTON    ")}},
       1, 9},
      {"a body that ends at the end of the file", {"SMITH", "1", "6", "JONES", "1"}, 1,
       {{1, criterion(1, C::kContains, 1, "SMITH")}}, 0, 1},
      {"malformed items make empty slots that end their level",
       {"A", "0", "1", "*OR*", "B", "99", "1", "*OR*", "C", "1", "7", "*OR*", "D", "x", "1",
        "*OR*", "E", "1", "6", "F", "1", "1", "ENDFILTER"},
       1,
       {{33, criterion(1, C::kContains, 1, "E")}, {34, criterion(1, C::kContains, 0, "F")}},
       4, 2},
      {"ENDFILTER in place of a field number ends the body there",
       {"A", "ENDFILTER", "B", "1", "1", "ENDFILTER"}, 1, {}, 0, 0},
      {"*OR* in place of a comparison starts the next level",
       {"A", "1", "*OR*", "B", "1", "1", "ENDFILTER"}, 1,
       {{9, criterion(1, C::kContains, 0, "B")}}, 1, 1},
  };
  for (const Case& c : cases) {
    // Every case shares the same header, offer mode 0 and two names, so c.chosen picks body 1 or 2
    // of the lines that follow.
    std::vector<std::string> lines = {"0", "2", "First", "Second"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    const SearchFilterFile file = parse_search_filter_file(crlf_lines(lines));
    SearchCriteria criteria;
    // chosen is a 1-based body number.
    load_search_filter(file, c.chosen, example_definition(), criteria);
    EXPECT_EQ(criteria.highest_level, c.highest_level) << c.what;
    int used = 0;
    for (int k = 1; k <= kSearchSlots; ++k) {
      if (slot(criteria, k).comparison != C::kEmpty) ++used;
    }
    EXPECT_EQ(used, c.used) << c.what;
    for (const auto& [k, expected] : c.slots) {
      EXPECT_EQ(slot(criteria, k), expected) << c.what << " slot " << k;
    }
  }
}

TEST(SearchFilterFile, HeaderIsReadWithoutChecks) {
  // The count line says 3, but only two name lines exist, so names holds just those two.
  SearchFilterFile file = parse_search_filter_file(crlf_lines({"1", "3", "One", "Two"}));
  EXPECT_EQ(file.offer_mode, 1);
  EXPECT_EQ(file.names, (std::vector<std::string>{"One", "Two"}));
  file = parse_search_filter_file("");
  EXPECT_EQ(file.offer_mode, 0);
  EXPECT_TRUE(file.names.empty());
  // A count that is not a number gives no names, so "One" is taken as the first body instead.
  file = parse_search_filter_file(crlf_lines({"2", "x", "One"}));
  EXPECT_TRUE(file.names.empty());
  EXPECT_EQ(file.bodies, (std::vector<std::string>{"One"}));
  // Files cut short after the first or second line; an offer mode too large for a number.
  for (const std::string& bytes : {std::string("1"), crlf_lines({"1", "3"})}) {
    file = parse_search_filter_file(bytes);
    EXPECT_EQ(file.offer_mode, 1);
    EXPECT_TRUE(file.names.empty());
    EXPECT_TRUE(file.bodies.empty());
  }
  EXPECT_EQ(parse_search_filter_file(crlf_lines({"1E999", "1", "One"})).offer_mode, 0);
}

// With neither file present the result is empty. The shared file is found once it exists. Once the
// database's own file exists (written in lower case on disk), it wins and is reported as CUST.FLT.
TEST(SearchFilterFile, DatabaseFileComesBeforeTheSharedOne) {
  TempFolder folder;
  EXPECT_EQ(find_search_filter_file("CUST"), "");
  write_host_file("QORVALEX.FLT", crlf_lines({"1", "0"}));
  EXPECT_EQ(find_search_filter_file("CUST"), "QORVALEX.FLT");
  // The offer mode is the number on the filter file's first line, here 1.
  EXPECT_EQ(read_filter_offer_mode("QORVALEX.FLT"), 1);
  write_host_file("cust.flt", crlf_lines({"0", "0"}));
  EXPECT_EQ(find_search_filter_file("CUST"), "CUST.FLT");
}

// Offer mode 1, two names, then two bodies, each closed by ENDFILTER. Body 1 uses code 4 and so
// gives a padded value. Body 2 uses code 1 and gives it as typed. The second name is longer than
// the list shows.
const std::vector<std::string> kTwoFilters = {
    "1", "2", "Boston customers", "Smiths in any city, with a long name",
    "BOSTON", "4", "4", "ENDFILTER",
    "SMITH", "1", "1", "ENDFILTER"};

TEST(ChooseFilter, PicksFromTheListOrFallsBackToTypedCriteria) {
  TempFolder folder;
  write_host_file("CUST.FLT", crlf_lines(kTwoFilters));
  {
    SearchScreen s(ProgramKind::kPrint);
    // kDown moves to the second filter, and 'x' only redraws the list. Enter then loads body 2, so
    // slot 1 holds SMITH on field 1.
    s.keys({kDown, key('x'), kEnter});  // other keys show the list again
    SearchCriteria criteria;
    EXPECT_EQ(choose_filter(s.ui, "CUST.FLT", example_definition(), criteria,
                            paint_test_field_list),
              SearchOutcome::kDone);
    EXPECT_EQ(slot(criteria, 1), criterion(1, ComparisonCode::kContains, 0, "SMITH"));
    EXPECT_EQ(s.text(3, 33, 14), "Search Filters");
    EXPECT_EQ(s.text(4, 13, 25), "Boston customers         ");
    EXPECT_EQ(s.text(5, 13, 26), "Smiths in any city, with  ");
    EXPECT_EQ(s.attr(5, 13), s.ui.attrs.input_attr);
  }
  {
    SearchScreen s(ProgramKind::kPrint);
    // Esc in the filter list falls through to the typed-criteria dialog, where the print program's
    // empty value is kept.
    s.keys({kEsc, kEnter, key('I'), kEnter, key('D')});
    SearchCriteria criteria;
    EXPECT_EQ(choose_filter(s.ui, "CUST.FLT", example_definition(), criteria,
                            paint_test_field_list),
              SearchOutcome::kDone);
    EXPECT_EQ(slot(criteria, 1), criterion(1, ComparisonCode::kContains, 0, ""));
  }
}

TEST(AskForSearch, OffersTheFilterAsTheOfferModeSays) {
  TempFolder folder;
  write_host_file("CUST.FLT", crlf_lines(kTwoFilters));
  struct Case {
    const char* what;
    std::string filter_file;
    int offer_mode;
    SearchRequestFrom from;
    std::vector<KeyCode> keys;
    SearchOutcome outcome;
    std::string slot1_value;
  };
  const SearchRequestFrom menu = SearchRequestFrom::kSelectionMenu;
  const SearchRequestFrom report = SearchRequestFrom::kReportDefinition;
  // Without a filter file the dialog opens at once. Offer mode 1 first asks whether to use a
  // filter or enter criteria. Offer mode 0 goes straight to the list. A request from the report
  // definition always asks, whatever the offer mode.
  const std::vector<Case> cases = {
      {"no filter file: typed criteria", "", 1, menu, {kEnter, key('I'), key('q'), kEnter, key('D')},
       SearchOutcome::kDone, "Q"},
      {"offer mode 1: use a filter", "CUST.FLT", 1, menu, {key('U'), kEnter},
       SearchOutcome::kDone, "BOSTON    "},
      {"offer mode 1: enter the criteria", "CUST.FLT", 1, menu,
       {key('E'), kEnter, key('I'), key('q'), kEnter, key('D')}, SearchOutcome::kDone, "Q"},
      {"offer mode 1: Esc in the list goes to typed criteria", "CUST.FLT", 1, menu,
       {key('U'), kEsc, kEnter, key('I'), key('r'), kEnter, key('D')}, SearchOutcome::kDone, "R"},
      {"offer mode 1: cancel", "CUST.FLT", 1, menu, {kEsc}, SearchOutcome::kCancelled, ""},
      {"offer mode 0: straight to the list", "CUST.FLT", 0, menu, {kDown, kEnter},
       SearchOutcome::kDone, "SMITH"},
      {"report definition: always the menu", "CUST.FLT", 0, report, {key('U'), kEnter},
       SearchOutcome::kDone, "BOSTON    "},
  };
  for (const Case& c : cases) {
    SearchScreen s(ProgramKind::kPrint);
    s.keys(c.keys);
    SearchCriteria criteria;
    EXPECT_EQ(ask_for_search(s.ui, c.filter_file, c.offer_mode, c.from, example_definition(),
                             criteria, paint_test_field_list),
              c.outcome)
        << c.what;
    EXPECT_EQ(slot(criteria, 1).value, c.slot1_value) << c.what;
  }
  // With no keys queued, the first key read in the offer menu throws. The menu is still on screen,
  // so its two items can be checked.
  SearchScreen s(ProgramKind::kPrint);
  s.keys({});
  SearchCriteria criteria;
  EXPECT_THROW(ask_for_search(s.ui, "CUST.FLT", 1, menu, example_definition(), criteria,
                              paint_test_field_list),
               InputExhausted);
  EXPECT_EQ(s.text(16, 25, 19), "Use a search filter");
  EXPECT_EQ(s.text(17, 25, 25), "Enter the search criteria");
}

}  // namespace
}  // namespace qv
