// Statistics on paper: the sums of each record, the subtotal block at a group break, the
// summary after the last record.
#include <algorithm>

#include "common/toolbox/toolbox.h"
#include "print/channel.h"
#include "print/reports/column_report.h"
#include "print/reports/totals.h"

namespace qv {

namespace {

enum class BlockLine { kRule, kValues, kAverages };

void append_blanks(std::string& line, int count) {
  if (count > 0) line.append(static_cast<std::size_t>(count), ' ');
}

std::size_t index_of(int field) { return static_cast<std::size_t>(field - 1); }

// One line of a subtotal or total block (see totals.h): the margin, a cell per print field in
// the column layout, a final blank. Values lines print the subtotals, which are then 0.
std::string block_line(PrintState& state, BlockLine kind, char rule) {
  const int spacing = state.settings.column_spacing;
  std::string line(static_cast<std::size_t>(state.settings.left_margin), ' ');
  for (std::size_t i = 0; i < state.columns.size(); ++i) {
    const ReportColumn& column = state.columns[i];
    const int flags = column.total_flags;
    const int wide = column.length + column.extra_digits;
    const double sum = state.subtotal[index_of(column.field)];
    const bool totalled = (flags & kTotalFlag) != 0;
    switch (kind) {
      case BlockLine::kRule:
        if (totalled) {
          line.append(static_cast<std::size_t>(std::max(wide, 0)), rule);
        } else {
          append_blanks(line, column.length);
        }
        break;
      case BlockLine::kValues:
        if (totalled) {
          line += format_number(column.sum_picture, sum);
        } else {
          append_blanks(line, column.length);
        }
        break;
      case BlockLine::kAverages:
        if (totalled && (flags & kAverageFlag) != 0) {
          line += format_number(column.sum_picture, sum);
        } else if (totalled) {
          append_blanks(line, wide);
        } else if ((flags & kAverageFlag) != 0) {
          line += format_number(column.picture, sum);
        } else {
          append_blanks(line, column.length);
        }
        break;
    }
    append_blanks(line, column.name_length - column.length);
    const bool last = static_cast<int>(i) + 1 == state.column_count;
    if (!last) {
      append_blanks(line, spacing);
      if ((flags & kRunningFlag) != 0) append_blanks(line, wide + spacing);
    }
  }
  // A field printed in two columns shows its sum in both: the sums go to 0 after the line.
  if (kind == BlockLine::kValues) state.subtotal.fill(0);
  line += ' ';
  return line;
}

// The subtotal block of the group just ended; it ends the page when the page is full or a new
// page follows every group.
void print_subtotal_block(PrintState& state) {
  PageCounters& page = state.page;
  print_line(state, block_line(state, BlockLine::kRule,
                               static_cast<char>(state.config.subtotal_separator)));
  page.lines_on_page += 1;
  print_line(state, block_line(state, BlockLine::kValues, ' '));
  print_line(state, " ");
  page.lines_on_page += 2;
  if (page.lines_on_page >= state.settings.printed_lines || state.new_page_after_subtotals) {
    end_page(state);
    page.lines_on_page = 0;
    pause_at_page_end(state);
  }
}

}  // namespace

void clear_statistics(PrintState& state) {
  state.statistics_on = false;
  state.total_flags.fill(0);
  state.subtotal_field = 0;
  state.grouping_mode = kNoIndent;
  state.new_page_after_subtotals = false;
}

bool any_field_has(const PrintState& state, int flag) {
  return std::any_of(state.total_flags.begin(), state.total_flags.end(),
                     [flag](int flags) { return (flags & flag) != 0; });
}

bool has_numeric_picture(const PrintState& state, int field) {
  if (field < 1 || field > std::min<int>(state.definition.field_count, kFieldSlots)) return false;
  return state.definition.fields[index_of(field)].type == FieldType::kNumeric;
}

std::string subtotal_key_of_record(const PrintState& state) {
  if (!state.data || state.subtotal_field < 1 ||
      state.subtotal_field > static_cast<int>(state.data->layout.fields.size())) {
    return "";
  }
  return std::string(
      field_text(state.data->record, state.data->layout.fields[index_of(state.subtotal_field)]));
}

bool first_column_blanked(const PrintState& state) {
  return state.grouping_mode > kNoIndent && state.subtotal_field != 0 && !state.columns.empty() &&
         subtotal_key_of_record(state) == state.previous_key;
}

void accumulate_record(PrintState& state) {
  if (state.subtotal_field != 0 && state.page.records_printed > 1 &&
      state.grouping_mode != kIndentWithoutSubtotals &&
      subtotal_key_of_record(state) != state.previous_key) {
    print_subtotal_block(state);
  }
  const DataFile& data = *state.data;
  const int fields = std::min<int>(static_cast<int>(data.layout.fields.size()), kFieldSlots);
  for (int f = 1; f <= fields; ++f) {
    if (state.total_flags[index_of(f)] == 0 || state.definition.fields[index_of(f)].invisible) {
      continue;
    }
    const double value =
        leading_decimal_with_exponent(field_text(data.record, data.layout.fields[index_of(f)]));
    state.subtotal[index_of(f)] += value;
    state.grand_total[index_of(f)] += value;
  }
}

void print_summary(PrintState& state) {
  PageCounters& page = state.page;
  if (state.subtotal_field != 0 && state.grouping_mode != kIndentWithoutSubtotals) {
    print_subtotal_block(state);
  }
  state.subtotal = state.grand_total;
  // The last subtotal block ended the page: the totals start a new one.
  if (state.new_page_after_subtotals && page.lines_on_page == 0) print_page_header(state);
  print_line(state, block_line(state, BlockLine::kRule,
                               static_cast<char>(state.config.total_separator)));
  print_line(state, block_line(state, BlockLine::kValues, ' '));
  page.lines_on_page += 2;
  if (any_field_has(state, kAverageFlag) && page.records_printed > 0) {
    for (std::size_t f = 0; f < state.total_flags.size(); ++f) {
      if ((state.total_flags[f] & kAverageFlag) != 0) {
        state.subtotal[f] = state.grand_total[f] / page.records_printed;
      }
    }
    print_line(state, " ");
    print_line(state, block_line(state, BlockLine::kAverages, ' '));
    page.lines_on_page += 2;
  }
  if (page.lines_on_page >= state.settings.printed_lines) {
    end_page(state);
    page.lines_on_page = 0;
  }
}

}  // namespace qv
