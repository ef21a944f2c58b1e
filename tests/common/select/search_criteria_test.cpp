// Search criteria: value preparation, the pattern and number rules, and the record test.
#include "common/select/search_criteria.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/toolbox/toolbox.h"
#include "tests/support/database_sketch.h"

namespace qv {
namespace {

using testing::make_definition;
using testing::make_record;

// 1 Name (10), 2 Amount (Numeric 8.2), 3 Visit (Date), 4 Since (Year), 5 City (10).
const DatabaseDefinition& example_definition() {
  // Built once on first use and shared by every test below; criteria_of and the cases index its
  // fields by one-based number, so field 2 is the 8-wide Amount and field 4 the 10-wide Year.
  static const DatabaseDefinition definition = make_definition({
      {"Name", FieldType::kCharacter, 10},
      {"Amount", FieldType::kNumeric, 8, 2},
      {"Visit", FieldType::kDate, 8},
      {"Since", FieldType::kYear, 10},
      {"City", FieldType::kCharacter, 10},
  });
  return definition;
}

// One criterion as a user would type it: level and item pick its slot through slot_number, field
// is one-based into example_definition, and value is the raw typed text before set_criterion
// prepares it.
struct Typed {
  int level;
  int item;
  int field;
  SearchType type;
  std::string value;
};

SearchCriteria criteria_of(const std::vector<Typed>& typed) {
  SearchCriteria criteria;
  // Clearing first leaves every slot not named in typed empty, which the empty-level and
  // no-criteria cases rely on.
  clear_criteria(criteria);
  for (const Typed& t : typed) {
    SearchCriterion& criterion = slot(criteria, slot_number(t.level, t.item));
    criterion.field = static_cast<std::int16_t>(t.field);
    set_criterion(criterion, t.type,
                  example_definition().fields[static_cast<std::size_t>(t.field - 1)], t.value);
    // highest_level ends as the largest level given, so levels 0 and 2 give 2 and record_selected
    // still walks past the empty level 1 to reach level 2.
    criteria.highest_level = std::max(criteria.highest_level, t.level);
  }
  return criteria;
}

// record lists values in field order; fields left off the end are passed to make_record as they
// are.
struct SelectionCase {
  const char* what;
  std::vector<Typed> criteria;
  std::vector<std::string> record;  // Name, Amount, Visit, Since, City as typed
  bool selected;
};

TEST(RecordSelected, FollowsTheComparisonRules) {
  using T = SearchType;
  // Criteria in one level must all hold, and any one level holding selects the record. In "OR,
  // first criterion only", Adams meets level 0's first criterion but Zed lacks B, and 3 is not
  // greater than 5, so nothing holds. Dates compare as year, month, day, so 12-31-95 becomes
  // 951231, and 01-01-96 (960101) is not less.
  const std::vector<SelectionCase> cases = {
      {"equal to on text, whole field", {{0, 1, 1, T::kEqualTo, "SMITH"}}, {"Smith"}, true},
      {"equal to on text, longer text", {{0, 1, 1, T::kEqualTo, "SMITH"}}, {"Smithson"}, false},
      {"included in, longer text", {{0, 1, 1, T::kIncludedIn, "SMITH"}}, {"Smithson"}, true},
      {"included in, lower-case value", {{0, 1, 1, T::kIncludedIn, "mit"}}, {"Smith"}, true},
      {"equal to on a number, same text", {{0, 1, 2, T::kEqualTo, "12.50"}}, {"", "12.50"}, true},
      {"equal to on a number is a text match", {{0, 1, 2, T::kEqualTo, "12.50"}}, {"", "12.5"},
       false},
      {"less than, numeric", {{0, 1, 2, T::kLessThan, "100"}}, {"", "99.5"}, true},
      {"less than, numeric, not by text", {{0, 1, 2, T::kLessThan, "100"}}, {"", "1000"}, false},
      {"less than, negative number", {{0, 1, 2, T::kLessThan, "-2"}}, {"", "-3.5"}, true},
      {"greater than, numeric", {{0, 1, 2, T::kGreaterThan, "9"}}, {"", "10"}, true},
      {"less than, text", {{0, 1, 1, T::kLessThan, "M"}}, {"Lee"}, true},
      {"less than, text, later name", {{0, 1, 1, T::kLessThan, "M"}}, {"Moore"}, false},
      {"less than, text, lower-case m equals M", {{0, 1, 1, T::kLessThan, "M"}}, {"m"}, false},
      {"greater than, text", {{0, 1, 1, T::kGreaterThan, "m"}}, {"Moore"}, true},
      {"question mark, SMITH", {{0, 1, 1, T::kIncludedIn, "S?ITH"}}, {"SMITH"}, true},
      {"question mark, SMITH and SMYTH", {{0, 1, 1, T::kIncludedIn, "SM?TH"}}, {"SMITH"}, true},
      {"question mark, SMYTH", {{0, 1, 1, T::kIncludedIn, "SM?TH"}}, {"smyth"}, true},
      {"question mark, one character only", {{0, 1, 1, T::kIncludedIn, "S?ITH"}}, {"SMYTH"},
       false},
      {"question mark, too short", {{0, 1, 1, T::kIncludedIn, "S?ITH"}}, {"SITH"}, false},
      {"equal to a date", {{0, 1, 3, T::kEqualTo, "07-04-96"}}, {"", "", "07-04-96"}, true},
      {"equal to another date", {{0, 1, 3, T::kEqualTo, "07-04-96"}}, {"", "", "07-04-97"}, false},
      {"month and day in any year", {{0, 1, 3, T::kIncludedIn, "07-04"}}, {"", "", "07-04-91"},
       true},
      {"month and day, other day", {{0, 1, 3, T::kIncludedIn, "07-04"}}, {"", "", "07-05-96"},
       false},
      {"date less than, year first", {{0, 1, 3, T::kLessThan, "12-31-95"}}, {"", "", "01-01-96"},
       false},
      {"four-digit year", {{0, 1, 4, T::kGreaterThan, "12-31-1999"}},
       {"", "", "", "01-01-2000"}, true},
      {"does not include, absent", {{0, 1, 1, T::kDoesNotInclude, "X"}}, {"Smith"}, true},
      {"does not include, present", {{0, 1, 1, T::kDoesNotInclude, "x"}}, {"Max"}, false},
      {"not equal, equal", {{0, 1, 1, T::kNotEqual, "SMITH"}}, {"smith"}, false},
      {"not equal, other", {{0, 1, 1, T::kNotEqual, "SMITH"}}, {"Smithson"}, true},
      {"AND, both", {{0, 1, 1, T::kIncludedIn, "SM"}, {0, 2, 5, T::kEqualTo, "BOSTON"}},
       {"Smith", "", "", "", "Boston"}, true},
      {"AND, one fails", {{0, 1, 1, T::kIncludedIn, "SM"}, {0, 2, 5, T::kEqualTo, "BOSTON"}},
       {"Smith", "", "", "", "Salem"}, false},
      {"OR, only the second level",
       {{0, 1, 1, T::kIncludedIn, "A"}, {0, 2, 5, T::kIncludedIn, "B"},
        {1, 1, 2, T::kGreaterThan, "5"}},
       {"Zed", "7", "", "", "Zed"}, true},
      {"OR, first criterion only",
       {{0, 1, 1, T::kIncludedIn, "A"}, {0, 2, 5, T::kIncludedIn, "B"},
        {1, 1, 2, T::kGreaterThan, "5"}},
       {"Adams", "3", "", "", "Zed"}, false},
      {"OR, an empty level in between",
       {{0, 1, 1, T::kIncludedIn, "Q"}, {2, 1, 1, T::kIncludedIn, "SMITH"}}, {"Smith"}, true},
      {"empty value is found everywhere", {{0, 1, 1, T::kIncludedIn, ""}}, {""}, true},
  };
  const RecordLayout layout = record_layout_of(example_definition());
  for (const SelectionCase& c : cases) {
    const SearchCriteria criteria = criteria_of(c.criteria);
    // Each case builds a fresh record, because record_selected upper-cases the buffer it is given
    // and a reused one would carry that into the next case.
    std::string record = make_record(layout, c.record);
    EXPECT_EQ(record_selected(criteria, record, layout), c.selected) << c.what;
  }
}

TEST(RecordSelected, UpperCasesTheBufferAndIgnoresBrokenSlots) {
  const RecordLayout layout = record_layout_of(example_definition());
  std::string record = make_record(layout, {"smith", "", "", "", "boston"});
  SearchCriteria criteria = criteria_of({{0, 1, 1, SearchType::kIncludedIn, "SMITH"}});
  EXPECT_TRUE(record_selected(criteria, record, layout));
  EXPECT_EQ(record.substr(0, 10), "SMITH     ");  // the caller reads the record again

  // A slot naming no field of the layout ends its level like an empty one; a level whose
  // first slot is empty selects nothing, and a highest level beyond 4 is taken as 4.
  slot(criteria, 1).field = 37;
  // The only criterion now names no field, so level 0 ends at once and no level is left to select
  // the record.
  EXPECT_FALSE(record_selected(criteria, record, layout));
  criteria = criteria_of({{4, 1, 5, SearchType::kEqualTo, "BOSTON"}});
  criteria.highest_level = 9;
  EXPECT_TRUE(record_selected(criteria, record, layout));
  // A cleared set has no level with a filled first slot, so even a record that matched above is
  // not selected.
  SearchCriteria none;
  clear_criteria(none);
  EXPECT_FALSE(record_selected(none, record, layout));
}

TEST(SearchValues, ArePreparedOnceForTheirField) {
  const auto& fields = example_definition().fields;
  // comparison, negate and value are the three results set_criterion derives from the type, the
  // field and the typed text.
  struct Case {
    SearchType type;
    int field;
    std::string typed;
    ComparisonCode comparison;
    int negate;
    std::string value;
  };
  using T = SearchType;
  using C = ComparisonCode;
  // Only "included in" and "does not include" keep the typed length. Equal and not-equal become
  // whole-field contains tests padded or cut to the width, with negate set for the negative forms.
  // Numbers are right-justified in the width of 8, so "123456789" keeps its last 8 characters.
  // Dates are rewritten year first: "07-04-96" gives "960704" padded to 8, "07-04" gives "0704 ",
  // and a Year field keeps four digits.
  const std::vector<Case> cases = {
      {T::kIncludedIn, 1, "smi", C::kContains, 0, "SMI"},
      {T::kEqualTo, 1, "smith", C::kContains, 0, "SMITH     "},
      {T::kNotEqual, 1, "a much longer value", C::kContains, 1, "A MUCH LON"},
      {T::kDoesNotInclude, 1, "x", C::kContains, 1, "X"},
      {T::kLessThan, 1, "m", C::kTextLess, 0, "M         "},
      {T::kGreaterThan, 1, "m", C::kTextGreater, 0, "M         "},
      {T::kLessThan, 2, "100", C::kNumberLess, 0, "     100"},
      {T::kGreaterThan, 2, "123456789", C::kNumberGreater, 0, "23456789"},
      {T::kEqualTo, 3, "07-04-96", C::kContains, 0, "960704  "},
      {T::kIncludedIn, 3, "07-04", C::kContains, 0, "0704 "},
      {T::kEqualTo, 4, "07-04-1996", C::kContains, 0, "19960704  "},
      {T::kLessThan, 3, "07-04-96", C::kTextLess, 0, "960704  "},
  };
  for (const Case& c : cases) {
    // No clearing is needed here, since set_criterion fills in comparison, negate and value for
    // each case.
    SearchCriterion criterion;
    set_criterion(criterion, c.type, fields[static_cast<std::size_t>(c.field - 1)], c.typed);
    EXPECT_EQ(criterion.comparison, c.comparison) << c.typed;
    EXPECT_EQ(criterion.negate, c.negate) << c.typed;
    EXPECT_EQ(criterion.value, c.value) << c.typed;
  }
}

TEST(SearchRules, PatternsNumbersAndTextOrder) {
  struct PatternCase {
    std::string text;
    std::string pattern;
    bool found;
  };
  // Matching ignores case on both sides, and '?' in the pattern stands for any one character. An
  // empty pattern is found in any text, and a pattern longer than the text, such as six '?'
  // against SMITH, is never found.
  const std::vector<PatternCase> patterns = {
      {"SMITH", "smith", true},  {"smith", "MIT", true}, {"SMITH", "S?ITH", true},
      {"SMITH", "??????", false}, {"", "", true},        {"ABC", "", true},
      {"A?C", "A?C", true},      {"ABD", "A?C", false},  {"XXAB", "AB", true},
  };
  for (const PatternCase& c : patterns) {
    EXPECT_EQ(pattern_found(c.text, c.pattern), c.found) << c.text << " / " << c.pattern;
  }

  struct NumberCase {
    std::string text;
    double value;
  };
  // Spaces are skipped anywhere in the number, so "1 000" gives 1000 and "- 5" gives -5. Reading
  // stops at the first character that cannot continue it, so "12ABC" gives 12, "1.2.3" gives 1.2,
  // and "1E" with no exponent digits gives 1. Text with no digits gives 0, and an exponent too
  // large gives infinity.
  const std::vector<NumberCase> numbers = {
      {"   12.50", 12.5}, {"-3", -3},       {"1 000", 1000},  {"- 5", -5},
      {"1.5E3", 1500},    {"2e-1", 0.2},    {"1E", 1},        {"12ABC", 12},
      {"1.2.3", 1.2},     {"ABC", 0},       {"", 0},          {"        ", 0},
      {".5", 0.5},        {"+7", 7},        {"1E999", INFINITY},
  };
  for (const NumberCase& c : numbers) {
    EXPECT_DOUBLE_EQ(leading_decimal_with_exponent(c.text), c.value) << c.text;
  }

  // Text compares byte by byte as unsigned values, and text that is a shorter prefix of the other
  // sorts first.
  EXPECT_LT(compare_text("LEE", "M  "), 0);
  EXPECT_GT(compare_text("\xE9", "Z"), 0);  // unsigned bytes
  EXPECT_LT(compare_text("AB", "ABC"), 0);
  EXPECT_EQ(compare_text("AB", "AB"), 0);
}

}  // namespace
}  // namespace qv
