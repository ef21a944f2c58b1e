// Search filter files of the print program: finding, reading, the filter list and loading a
// filter into the criteria.
//
// Lines (CR LF):
//   1          offer mode: 1 = offer "Use a search filter" / "Enter the search criteria" first
//   2          N, the number of filters
//   3 .. N+2   the names of filters 1 to N
//   then       the bodies of filters 1 to N, each ended by a line ENDFILTER. A body is a list
//              of items: a criterion is three lines (value as typed, field number, number of
//              the search type 1-6); a line *OR* starts the next level. ENDFILTER and *OR* are
//              recognised in any letter case.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/screen/menu.h"
#include "common/screen/pick_list.h"
#include "common/select/search_entry.h"
#include "common/select/select_texts.h"
#include "common/toolbox/toolbox.h"
#include "platform/files.h"

namespace qv {

namespace {

constexpr std::size_t kShownNameLength = 25;
constexpr int kMaxLinesSkippedPerBody = 125;
constexpr int kSearchTypeCount = 6;

// The filter list: a dialog window from row 3 with 18 inner rows, the title on its top line,
// the names in 2 columns of 18 rows from row 4, column 13, 6 blanks between the columns.
constexpr int kFilterWindowTop = 3;
constexpr int kFilterWindowRows = 18;
constexpr int kFilterTitleColumn = 33;
constexpr int kFilterListTop = 4;
constexpr int kFilterListLeft = 13;
constexpr int kFilterListRows = 18;
constexpr int kFilterListColumns = 2;
constexpr int kFilterListGap = 6;

// Box 15 of the print program.
constexpr int kSearchMethodBox = 15;
constexpr int kUseFilterItem = 1;
constexpr int kEnterCriteriaItem = 2;
constexpr int kFilterOfferMode = 1;

bool is_end_marker(const std::string& line) { return upper_cased(line) == select_text::kEndFilter; }
bool is_or_marker(const std::string& line) { return upper_cased(line) == select_text::kOrMarker; }

// A whole number from a line, or -1 when the line does not hold one.
int whole_number(const std::string& line) {
  const double value = leading_decimal_with_exponent(line);
  if (value != std::floor(value) || value < 0 || value > 32767) return -1;
  return static_cast<int>(value);
}

// One criterion item as the file gives it.
struct FilterItem {
  std::string value;
  int field = 0;
  int search_type = 0;  // 0 when missing or malformed
};

}  // namespace

std::string find_search_filter_file(const std::string& base_name) {
  const std::string own = base_name + select_text::kFilterExtension;
  if (file_exists(own)) return own;
  if (file_exists(select_text::kSharedFilterFile)) return select_text::kSharedFilterFile;
  return "";
}

int read_filter_offer_mode(const std::string& filter_file) {
  return parse_search_filter_file(read_whole_file(filter_file)).offer_mode;
}

SearchFilterFile parse_search_filter_file(const std::string& bytes) {
  const std::vector<std::string> lines = split_text_lines(bytes);
  SearchFilterFile file;
  if (!lines.empty()) {
    // Only 1 means anything; a number out of range (1E999) is some other value.
    const double mode = leading_decimal_with_exponent(lines[0]);
    file.offer_mode = std::fabs(mode) < 32768 ? static_cast<int>(mode) : 0;
  }
  const std::size_t available = lines.size() > 2 ? lines.size() - 2 : 0;
  const double announced = lines.size() > 1 ? leading_decimal_with_exponent(lines[1]) : 0;
  const std::size_t count =
      announced < 1 ? 0
                    : std::min(available, static_cast<std::size_t>(std::min(announced, 1e6)));
  // A file of fewer than three lines has neither names nor bodies: no iterator past its end.
  if (count > 0) {
    file.names.assign(lines.begin() + 2, lines.begin() + 2 + static_cast<long>(count));
  }
  if (lines.size() > 2 + count) {
    file.bodies.assign(lines.begin() + 2 + static_cast<long>(count), lines.end());
  }
  return file;
}

void load_search_filter(const SearchFilterFile& file, int chosen,
                        const DatabaseDefinition& definition, SearchCriteria& criteria) {
  const std::vector<std::string>& lines = file.bodies;
  std::size_t next = 0;
  // Pass over the bodies of the filters before the chosen one.
  for (int body = 1; body < chosen; ++body) {
    for (int read = 0; read < kMaxLinesSkippedPerBody && next < lines.size(); ++read) {
      if (is_end_marker(lines[next++])) break;
    }
  }

  std::vector<FilterItem> items(kSearchSlots + 1);  // items[k] is slot k
  int k = 1;
  int level = 0;
  while (k <= kSearchSlots && next < lines.size()) {
    const std::string& line = lines[next++];
    if (is_end_marker(line)) break;
    if (is_or_marker(line)) {
      ++level;
      if ((k - 1) % kItemsPerLevel != 0) k = slot_number(level, 1);
      continue;
    }
    FilterItem& item = items[static_cast<std::size_t>(k)];
    item.value = upper_cased(line);
    // The field and comparison lines, read as numbers. A marker or the end of the file in
    // their place leaves the item malformed and is then read as a marker.
    constexpr int kMissing = -2;
    auto number_line = [&]() -> int {
      if (next >= lines.size() || is_end_marker(lines[next]) || is_or_marker(lines[next])) {
        return kMissing;
      }
      return whole_number(lines[next++]);
    };
    item.field = number_line();
    item.search_type = item.field == kMissing ? kMissing : number_line();
    ++k;
  }

  clear_criteria(criteria);
  criteria.highest_level = std::min(level, kSearchLevels - 1);
  const int field_count = fields_in_use(definition);
  for (int n = 1; n <= kSearchSlots; ++n) {
    const FilterItem& item = items[static_cast<std::size_t>(n)];
    if (item.field < 1 || item.field > field_count || item.search_type < 1 ||
        item.search_type > kSearchTypeCount) {
      continue;  // an empty slot
    }
    SearchCriterion& criterion = slot(criteria, n);
    criterion.field = static_cast<std::int16_t>(item.field);
    set_criterion(criterion, static_cast<SearchType>(item.search_type),
                  definition.fields[static_cast<std::size_t>(item.field - 1)], item.value);
  }
}

SearchOutcome choose_filter(UiState& ui, const std::string& filter_file,
                            const DatabaseDefinition& definition, SearchCriteria& criteria,
                            const FieldListPainter& show_field_list) {
  const SearchFilterFile file = parse_search_filter_file(read_whole_file(filter_file));
  if (file.names.empty()) return enter_criteria(ui, definition, criteria, show_field_list);

  std::vector<std::string> shown;
  for (const std::string& name : file.names) shown.push_back(padded(name, kShownNameLength));

  open_dialog_window(ui, kFilterWindowTop, kFilterWindowRows);
  show_at(ui, select_text::kSearchFilters, kFilterWindowTop, kFilterTitleColumn,
          ui.attrs.normal_attr);
  PickList list{.normal_attr = ui.attrs.normal_attr,
                .highlight_attr = ui.attrs.input_attr,
                .rows = kFilterListRows,
                .columns = kFilterListColumns,
                .gap = kFilterListGap,
                .top_row = kFilterListTop,
                .left_column = kFilterListLeft,
                .current = 1};
  int current = 1;
  for (;;) {
    list.count = static_cast<int>(shown.size());
    pick_from_list(ui.console, shown, list);
    current = list.current;
    if (list.code == key_char::kEnter) break;
    if (list.code == key_char::kEsc) {
      return enter_criteria(ui, definition, criteria, show_field_list);
    }
    list.code = kResumePickList;
  }
  load_search_filter(file, current, definition, criteria);
  return SearchOutcome::kDone;
}

SearchOutcome ask_for_search(UiState& ui, const std::string& filter_file, int offer_mode,
                             SearchRequestFrom from, const DatabaseDefinition& definition,
                             SearchCriteria& criteria, const FieldListPainter& show_field_list) {
  clear_criteria(criteria);
  if (filter_file.empty()) return enter_criteria(ui, definition, criteria, show_field_list);
  const bool offer = from == SearchRequestFrom::kReportDefinition || offer_mode == kFilterOfferMode;
  if (!offer) return choose_filter(ui, filter_file, definition, criteria, show_field_list);

  draw_menu_box(ui, kSearchMethodBox);
  draw_menu_items(ui, kSearchMethodBox);
  switch (run_menu_bar(ui, kSearchMethodBox)) {
    case kUseFilterItem:
      return choose_filter(ui, filter_file, definition, criteria, show_field_list);
    case kEnterCriteriaItem:
      return enter_criteria(ui, definition, criteria, show_field_list);
    default:
      return SearchOutcome::kCancelled;
  }
}

}  // namespace qv
