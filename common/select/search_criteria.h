// Search criteria: up to five OR-levels of up to eight AND-criteria, each a comparison of one
// field with a prepared value, and the test that decides whether a record satisfies them.
//
// Slot k (1 to 40) = 8 * level + item, level 0 to 4, item 1 to 8. A record is selected when all
// criteria of at least one level from 0 to highest_level are satisfied; a level ends at its
// first empty slot, and a level whose first slot is empty is never satisfied.
//
// The six comparisons the user chooses and how they are stored:
//
// | Search type        | comparison                       | negate | value                  |
// |--------------------|----------------------------------|--------|------------------------|
// | "Included in"      | 1 Contains                       | 0      | as typed               |
// | "Less than"        | 4 NumberLess on a Numeric field, | 0      | filled to field length |
// |                    |   else 2 TextLess                |        |                        |
// | "Greater than"     | 5 NumberGreater, else 3          | 0      | filled to field length |
// | "Equal to"         | 1 Contains                       | 0      | filled to field length |
// | "Not equal"        | 1 Contains                       | 1      | filled to field length |
// | "Does not include" | 1 Contains                       | 1      | as typed               |
//
// A value is upper-cased before it is prepared; values of Date, Update and Year fields are
// turned into the stored (year first) form, so every test is a plain text or number test.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/database/data_file.h"
#include "common/database/definition_file.h"

namespace qv {

inline constexpr int kSearchLevels = 5;
inline constexpr int kItemsPerLevel = 8;
inline constexpr int kSearchSlots = kSearchLevels * kItemsPerLevel;

// The stored form of a criterion.
enum class ComparisonCode : std::int16_t {
  kEmpty = 0,
  kContains = 1,       // pattern_found, inverted by negate
  kTextLess = 2,       // field text < value in byte order
  kTextGreater = 3,
  kNumberLess = 4,     // number(field) < number(value)
  kNumberGreater = 5,
};

// The comparisons as the "Search type" menu offers them (its item numbers).
enum class SearchType : int {
  kIncludedIn = 1,
  kLessThan = 2,
  kGreaterThan = 3,
  kEqualTo = 4,
  kNotEqual = 5,
  kDoesNotInclude = 6,
};

struct SearchCriterion {
  std::int16_t field = 0;  // 1 to field_count
  ComparisonCode comparison = ComparisonCode::kEmpty;
  std::int16_t negate = 0;  // 1 inverts comparison 1
  std::string value;        // prepared

  bool operator==(const SearchCriterion&) const = default;
};

struct SearchCriteria {
  std::array<SearchCriterion, kSearchSlots> slots;  // slots[k - 1] is slot k
  int highest_level = 0;                             // 0 to 4

  bool operator==(const SearchCriteria&) const = default;
};

inline int slot_number(int level, int item) { return kItemsPerLevel * level + item; }
inline SearchCriterion& slot(SearchCriteria& criteria, int k) { return criteria.slots.at(k - 1); }
inline const SearchCriterion& slot(const SearchCriteria& criteria, int k) {
  return criteria.slots.at(k - 1);
}

// Comparison and negate of every slot 0, highest_level 0.
void clear_criteria(SearchCriteria& criteria);

// What a field's type means to a search.
bool is_numeric_field(const FieldDefinition& field);  // its picture is a numeric mask
bool is_date_field(const FieldDefinition& field);     // Date, Update, Year (negative subtype)

// Stores the search type and the prepared value into the criterion (field already set):
// comparison and negate from the table above, the value upper-cased, dates converted and filled
// to the field length where the table says so.
void set_criterion(SearchCriterion& criterion, SearchType type, const FieldDefinition& field,
                   std::string typed_value);

// The value preparation alone, on an upper-cased value: a date value in stored form, blank
// padded to its typed length ("07-04-96" -> "960704  ", "07-04" -> "0704 "); then, when filled,
// right-justified into the field length on a Numeric field, left-justified on any other.
std::string prepare_value(std::string_view value, const FieldDefinition& field, bool fill);

// True when the pattern occurs anywhere in the text; letters a-z match A-Z, "?" in the pattern
// matches any one character. An empty pattern is always found, one longer than the text never.
bool pattern_found(std::string_view text, std::string_view pattern);

// Byte order over the shorter length; when equal, the shorter text is the smaller. <0, 0, >0.
int compare_text(std::string_view a, std::string_view b);

// Tests one record. The letters a-z of the whole buffer are upper-cased in place first, so a
// caller that uses a selected record reads it again. Slots that name a field outside the layout
// count as empty.
bool record_selected(const SearchCriteria& criteria, std::string& record,
                     const RecordLayout& layout);

}  // namespace qv
