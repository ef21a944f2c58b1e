// Reading and writing the preset selection files NAME1 ... NAME9.
#include "common/select/selection_preset.h"

#include <cstdlib>
#include <vector>

#include "common/toolbox/toolbox.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace qv {
namespace {

// Every line of the preset ends in CR LF. The number lines get it through joined and the value
// lines add it directly.
constexpr char kLineEnd[] = "\r\n";

// The first line of each block (1-based).
constexpr int kSettingsLine = 1;
// Each block starts right after the one before it. The file is written straight through but read
// by these offsets, so kFirstCriterionLine - kFirstFlagsLine must equal kFieldSlots, and
// kFirstValueLine - kFirstCriterionLine must equal kSearchSlots.
constexpr int kFirstFlagsLine = 2;
constexpr int kFirstCriterionLine = 38;
constexpr int kFirstValueLine = 78;
constexpr int kSettingsValues = 10;
constexpr int kCriterionValues = 3;

// New page after subtotals is stored as -1 for yes and 1 for no. The parser rejects any other
// number.
constexpr int kNewPageYes = -1;
constexpr int kNewPageNo = 1;
constexpr int kHighestComparison = 5;
constexpr int kHighestTotalFlags = 7;
constexpr int kHighestSelectionMode = 5;
constexpr int kHighestChoice = 6;
constexpr int kHighestGrouping = 3;

// Every format fault throws the illegal-function-call error, so the parser never returns a
// half-filled preset.
[[noreturn]] void damaged() { throw QvError(error::kIllegalFunctionCall); }

void check(bool sound) {
  if (!sound) damaged();
}

// The integers of a line separated by commas; exactly `count` of them.
std::vector<int> integers_of(std::string_view line, int count) {
  std::vector<int> values;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    const std::string_view item =
        line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const std::optional<std::int16_t> number = whole_int16(item);
    if (!number) damaged();
    values.push_back(*number);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // The count is checked only after every item has parsed, so a line with too many items throws as
  // well as one with too few.
  check(static_cast<int>(values.size()) == count);
  return values;
}

// The text between the line's first and last double quote.
std::string quoted_text(std::string_view line) {
  const std::size_t open = line.find('"');
  const std::size_t close = line.rfind('"');
  check(open == 0 && close != open && close + 1 == line.size());
  return std::string(line.substr(open + 1, close - open - 1));
}

// Sort keys and the subtotal field may be negative, so only the magnitude is checked. With
// field_count 5, -5 passes and 6 fails.
bool field_in_range(int field, int field_count) { return std::abs(field) <= field_count; }

// For example, {3,-1} gives "3,-1\r\n".
std::string joined(std::initializer_list<int> values) {
  std::string line;
  for (int value : values) {
    if (!line.empty()) line += ',';
    line += std::to_string(value);
  }
  return line + kLineEnd;
}

}  // namespace

std::string preset_file_name(const std::string& base_name, int slot) {
  // Only one digit is appended, so "CUST" with slot 3 gives "CUST3". Slot 0 or 10 throws before
  // any name is built.
  if (slot < 1 || slot > 9) throw QvError(error::kIllegalFunctionCall);
  return base_name + static_cast<char>('0' + slot);
}

std::string format_selection_preset(const SelectionPreset& preset) {
  const auto& keys = preset.sort_fields;
  // The order of these ten values must match the indices first[0] to first[9] that the parser
  // reads.
  std::string out = joined({preset.selection_choice, preset.statistics ? 1 : 0,
                            preset.selection_mode,
                            preset.new_page_after_subtotals ? kNewPageYes : kNewPageNo,
                            preset.subtotal_field, keys[0], keys[1], keys[2],
                            preset.criteria.highest_level, preset.grouping_mode});
  for (int flags : preset.total_flags) out += joined({flags});
  // The slots are walked twice: all the number lines come before all the value lines.
  for (const SearchCriterion& criterion : preset.criteria.slots) {
    out += joined({criterion.negate, criterion.field, static_cast<int>(criterion.comparison)});
  }
  for (const SearchCriterion& criterion : preset.criteria.slots) {
    out += '"' + criterion.value + '"' + kLineEnd;
  }
  return out;
}

SelectionPreset parse_selection_preset(std::string_view bytes, int field_count) {
  const std::vector<std::string> lines = split_text_lines(std::string(bytes));
  if (static_cast<int>(lines.size()) < kPresetLines) throw QvError(error::kInputPastEnd);
  // The lambda takes 1-based numbers, so the line constants index directly; line(1) is lines[0].
  auto line = [&](int number) -> std::string_view { return lines[static_cast<std::size_t>(number - 1)]; };

  SelectionPreset preset;
  const std::vector<int> first = integers_of(line(kSettingsLine), kSettingsValues);
  preset.selection_choice = first[0];
  check(first[0] >= 1 && first[0] <= kHighestChoice);
  check(first[1] == 0 || first[1] == 1);
  preset.statistics = first[1] == 1;
  preset.selection_mode = first[2];
  check(first[2] >= 0 && first[2] <= kHighestSelectionMode);
  check(first[3] == kNewPageYes || first[3] == kNewPageNo);
  preset.new_page_after_subtotals = first[3] == kNewPageYes;
  preset.subtotal_field = first[4];
  check(field_in_range(first[4], field_count));
  // The three sort keys are first[5] to first[7].
  for (int k = 0; k < kPresetSortKeys; ++k) {
    const int key = first[static_cast<std::size_t>(5 + k)];
    check(field_in_range(key, field_count));
    preset.sort_fields[static_cast<std::size_t>(k)] = key;
  }
  preset.criteria.highest_level = first[8];
  check(first[8] >= 0 && first[8] < kSearchLevels);
  preset.grouping_mode = first[9];
  // Zero is refused here; only -1 or 1 to kHighestGrouping pass.
  check(first[9] == -1 || (first[9] >= 1 && first[9] <= kHighestGrouping));

  for (int f = 0; f < kFieldSlots; ++f) {
    const int flags = integers_of(line(kFirstFlagsLine + f), 1)[0];
    check(flags >= 0 && flags <= kHighestTotalFlags);
    preset.total_flags[static_cast<std::size_t>(f)] = flags;
  }
  for (int k = 0; k < kSearchSlots; ++k) {
    const std::vector<int> item = integers_of(line(kFirstCriterionLine + k), kCriterionValues);
    SearchCriterion& criterion = preset.criteria.slots[static_cast<std::size_t>(k)];
    check(item[0] == 0 || item[0] == 1);
    check(item[1] >= 0 && item[1] <= field_count);
    check(item[2] >= 0 && item[2] <= kHighestComparison);
    // A criterion in use tests a field.
    check(item[2] == 0 || item[1] >= 1);
    criterion.negate = static_cast<std::int16_t>(item[0]);
    criterion.field = static_cast<std::int16_t>(item[1]);
    criterion.comparison = static_cast<ComparisonCode>(item[2]);
    criterion.value = quoted_text(line(kFirstValueLine + k));
  }
  return preset;
}

void write_selection_preset_file(const std::string& base_name, int slot,
                                 const SelectionPreset& preset) {
  write_file_atomically(preset_file_name(base_name, slot), format_selection_preset(preset));
}

SelectionPreset read_selection_preset_file(const std::string& base_name, int slot,
                                           int field_count) {
  return parse_selection_preset(read_whole_file(preset_file_name(base_name, slot)), field_count);
}

void write_report_definition_files(const std::string& base_name, const ReportTable& table,
                                   int slot, const SelectionPreset& preset) {
  ReplacementFile table_file(report_table_file_name(base_name));
  table_file.write(format_report_table(table));
  // Both files are fully written under temporary names before either commit. A throw during either
  // write therefore commits neither file.
  ReplacementFile preset_file(preset_file_name(base_name, slot));
  preset_file.write(format_selection_preset(preset));
  preset_file.commit();
  table_file.commit();
}

}  // namespace qv
