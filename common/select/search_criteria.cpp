// Search criteria: preparing values and testing records.
#include "common/select/search_criteria.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstring>

#include "common/toolbox/toolbox.h"

namespace qv {

namespace {

// Only the four types that compare the whole field are padded to its length; "Included in" and
// "Does not include" keep the typed length, so their value can be found inside a longer field
// text.
bool fills_to_field_length(SearchType type) {
  return type == SearchType::kLessThan || type == SearchType::kGreaterThan ||
         type == SearchType::kEqualTo || type == SearchType::kNotEqual;
}

// Dispatches on the stored code alone, and negate is read only for Contains. The number codes
// compare the leading decimals of both texts, so a field " 12" is greater than a value "9", while
// a text test would put the blank first. kEmpty, and any code not listed, gives false.
bool criterion_satisfied(const SearchCriterion& criterion, std::string_view text) {
  switch (criterion.comparison) {
    case ComparisonCode::kContains: {
      const bool found = pattern_found(text, criterion.value);
      return criterion.negate == 1 ? !found : found;
    }
    case ComparisonCode::kTextLess:
      return compare_text(text, criterion.value) < 0;
    case ComparisonCode::kTextGreater:
      return compare_text(text, criterion.value) > 0;
    case ComparisonCode::kNumberLess:
      return leading_decimal_with_exponent(text) < leading_decimal_with_exponent(criterion.value);
    case ComparisonCode::kNumberGreater:
      return leading_decimal_with_exponent(text) > leading_decimal_with_exponent(criterion.value);
    case ComparisonCode::kEmpty:
      break;
  }
  return false;
}

}  // namespace

// Field and value of each slot are left as they were; a slot counts as empty by its comparison
// code alone, and record_selected stops a level at the first such slot.
void clear_criteria(SearchCriteria& criteria) {
  for (SearchCriterion& criterion : criteria.slots) {
    criterion.comparison = ComparisonCode::kEmpty;
    criterion.negate = 0;
  }
  criteria.highest_level = 0;
}

bool is_numeric_field(const FieldDefinition& field) { return field.type == FieldType::kNumeric; }

bool is_date_field(const FieldDefinition& field) {
  return field.type == FieldType::kDate || field.type == FieldType::kUpdate ||
         field.type == FieldType::kYear;
}

std::string prepare_value(std::string_view value, const FieldDefinition& field, bool fill) {
  std::string prepared(value);
  // The date conversion runs before the fill, so the fill pads or justifies the stored form and
  // not the typed one.
  if (is_date_field(field)) {
    // The stored form is never longer than the typed one; it keeps the typed length.
    prepared = padded(to_stored_date(value), value.size());
  }
  if (!fill) return prepared;
  // A negative field length counts as 0.
  const std::size_t length = static_cast<std::size_t>(std::max<int>(field.length, 0));
  if (is_numeric_field(field)) {
    // Right-justifies by putting length blanks in front and keeping the last length characters:
    // length 5 and "12" give "   12", while "1234567" gives "34567", so a numeric value that is
    // too long loses its leading characters.
    const std::string right = std::string(length, ' ') + prepared;
    return right.substr(right.size() - length);
  }
  return padded(prepared, length);
}

void set_criterion(SearchCriterion& criterion, SearchType type, const FieldDefinition& field,
                   std::string typed_value) {
  const bool numeric = is_numeric_field(field);
  switch (type) {
    case SearchType::kIncludedIn:
    case SearchType::kEqualTo:
      criterion.comparison = ComparisonCode::kContains;
      criterion.negate = 0;
      break;
    case SearchType::kNotEqual:
    case SearchType::kDoesNotInclude:
      criterion.comparison = ComparisonCode::kContains;
      criterion.negate = 1;
      break;
    case SearchType::kLessThan:
      criterion.comparison = numeric ? ComparisonCode::kNumberLess : ComparisonCode::kTextLess;
      criterion.negate = 0;
      break;
    case SearchType::kGreaterThan:
      criterion.comparison =
          numeric ? ComparisonCode::kNumberGreater : ComparisonCode::kTextGreater;
      criterion.negate = 0;
      break;
  }
  // Upper-casing comes before the preparation, matching record_selected, which upper-cases the
  // record before any test.
  upcase_in_place(typed_value);
  criterion.value = prepare_value(typed_value, field, fills_to_field_length(type));
}

bool pattern_found(std::string_view text, std::string_view pattern) {
  if (pattern.size() > text.size()) return false;
  // Windows from the end of the text towards its start.
  for (std::size_t start = text.size() - pattern.size() + 1; start-- > 0;) {
    bool match = true;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      const char p = pattern[i];
      if (p != '?' && upper_case(p) != upper_case(text[start + i])) {
        match = false;
        break;
      }
    }
    if (match) return true;
  }
  return false;
}

int compare_text(std::string_view a, std::string_view b) {
  const std::size_t shorter = std::min(a.size(), b.size());
  // memcmp is called only when both texts have bytes. It compares them as unsigned values and
  // returns its own sign value, not just -1 or 1.
  if (shorter > 0) {
    const int bytes = std::memcmp(a.data(), b.data(), shorter);
    if (bytes != 0) return bytes;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool record_selected(const SearchCriteria& criteria, std::string& record,
                     const RecordLayout& layout) {
  upcase_bytes(record.data(), record.size());
  // A highest_level outside 0 to 4 is clamped, so slot numbers stay within 1 to 40.
  const int highest = std::clamp(criteria.highest_level, 0, kSearchLevels - 1);
  for (int level = highest; level >= 0; --level) {
    bool satisfied = false;
    for (int item = 1; item <= kItemsPerLevel; ++item) {
      const SearchCriterion& criterion = slot(criteria, slot_number(level, item));
      // An empty or out-of-layout slot ends the level and keeps the result of the item before it:
      // at item 1 the level fails, and after satisfied items it succeeds.
      if (criterion.comparison == ComparisonCode::kEmpty || criterion.field < 1 ||
          criterion.field > static_cast<int>(layout.fields.size())) {
        break;
      }
      const FieldView& view = layout.fields[static_cast<std::size_t>(criterion.field - 1)];
      // A field reaching past the end of the record ends the level in the same way, keeping the
      // earlier result.
      if (view.offset + view.width > static_cast<int>(record.size())) break;
      satisfied = criterion_satisfied(criterion, field_text(record, view));
      if (!satisfied) break;
    }
    if (satisfied) return true;
  }
  return false;
}

}  // namespace qv
