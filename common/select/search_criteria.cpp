// Search criteria: preparing values and testing records.
#include "common/select/search_criteria.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>

#include "common/toolbox/toolbox.h"

namespace qv {

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool fills_to_field_length(SearchType type) {
  return type == SearchType::kLessThan || type == SearchType::kGreaterThan ||
         type == SearchType::kEqualTo || type == SearchType::kNotEqual;
}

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
      return number_of_text(text) < number_of_text(criterion.value);
    case ComparisonCode::kNumberGreater:
      return number_of_text(text) > number_of_text(criterion.value);
    case ComparisonCode::kEmpty:
      break;
  }
  return false;
}

}  // namespace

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
  if (is_date_field(field)) {
    // The stored form is never longer than the typed one; it keeps the typed length.
    prepared = padded(to_stored_date(value), value.size());
  }
  if (!fill) return prepared;
  const std::size_t length = static_cast<std::size_t>(std::max<int>(field.length, 0));
  if (is_numeric_field(field)) {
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
      if (p != '?' && upper(p) != upper(text[start + i])) {
        match = false;
        break;
      }
    }
    if (match) return true;
  }
  return false;
}

double number_of_text(std::string_view text) {
  // The characters of the number, blanks taken out, in the form from_chars reads: never more
  // than the text has. A field's few dozen characters are built on the stack (totals read one
  // for every record printed), longer text on the heap.
  char local[64];
  std::string long_text;
  char* number = local;
  if (text.size() + 2 > sizeof local) {
    long_text.resize(text.size() + 2);
    number = long_text.data();
  }
  std::size_t length = 0;
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  skip_blanks();
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') number[length++] = '-';
    ++i;
  }
  bool digits = false;
  bool point = false;
  std::uint64_t whole = 0;  // the digits as one whole number, while there are at most 19
  int digit_count = 0;
  int decimals = 0;         // digits after the point
  for (;; ++i) {
    skip_blanks();
    if (i >= text.size()) break;
    if (is_digit(text[i])) {
      number[length++] = text[i];
      digits = true;
      if (++digit_count <= 19) whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
      if (point) ++decimals;
    } else if (text[i] == '.' && !point) {
      number[length++] = '.';
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  std::size_t exponent_at = length;  // where the exponent starts, length when there is none
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    number[length++] = 'e';
    std::size_t j = i + 1;
    while (j < text.size() && text[j] == ' ') ++j;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) number[length++] = text[j++];
    bool exponent_digits = false;
    for (; j < text.size(); ++j) {
      if (text[j] == ' ') continue;
      if (!is_digit(text[j])) break;
      number[length++] = text[j];
      exponent_digits = true;
    }
    if (!exponent_digits) length = exponent_at;  // an "e" without digits is no exponent
  }
  // The usual field, at most 15 digits and no exponent, is its digits as a whole number
  // divided by a power of ten: both exact, so the one rounding of the division gives what
  // from_chars gives, without its cost (totals read a number for every record printed).
  constexpr int kExactDigits = 15;
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (exponent_at == length && digit_count <= kExactDigits) {
    const double magnitude = static_cast<double>(whole) / kPowersOfTen[decimals];
    return number[0] == '-' ? -magnitude : magnitude;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(number, number + length, value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Too large gives an infinity, too small a zero, with the sign of the text.
    const bool negative = number[0] == '-';
    const std::string_view written(number, length);
    const bool tiny =
        exponent_at < length && written.find('-', exponent_at) != std::string_view::npos;
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    if (negative) value = -value;
  }
  return value;
}

void upcase_bytes(char* bytes, std::size_t count) {
  // Branch-free, so the compiler can work on many bytes at once.
  auto* p = reinterpret_cast<unsigned char*>(bytes);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char c = p[i];
    p[i] = static_cast<unsigned char>(c - ((static_cast<unsigned char>(c - 'a') < 26) << 5));
  }
}

int compare_text(std::string_view a, std::string_view b) {
  const std::size_t shorter = std::min(a.size(), b.size());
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
  const int highest = std::clamp(criteria.highest_level, 0, kSearchLevels - 1);
  for (int level = highest; level >= 0; --level) {
    bool satisfied = false;
    for (int item = 1; item <= kItemsPerLevel; ++item) {
      const SearchCriterion& criterion = slot(criteria, slot_number(level, item));
      if (criterion.comparison == ComparisonCode::kEmpty || criterion.field < 1 ||
          criterion.field > static_cast<int>(layout.fields.size())) {
        break;
      }
      const FieldView& view = layout.fields[static_cast<std::size_t>(criterion.field - 1)];
      if (view.offset + view.width > static_cast<int>(record.size())) break;
      satisfied = criterion_satisfied(criterion, field_text(record, view));
      if (!satisfied) break;
    }
    if (satisfied) return true;
  }
  return false;
}

}  // namespace qv
