// Statistics on paper: the sums of each record, the subtotal block at a group break, the
// summary after the last record.
#include <algorithm>

#include "common/toolbox/toolbox.h"
#include "print/channel.h"
#include "print/reports/column_report.h"
#include "print/reports/totals.h"

namespace qv {

namespace {

// Selects what block_line puts in each column's cell.
enum class BlockLine { kRule, kValues, kAverages };

// A zero or negative count appends nothing, so a field name no longer than its column adds no
// padding.
void append_blanks(std::string& line, int count) {
  if (count > 0) line.append(static_cast<std::size_t>(count), ' ');
}

// Field numbers start at 1: field 1 is slot 0 of the per-field arrays.
std::size_t index_of(int field) { return static_cast<std::size_t>(field - 1); }

// One line of a subtotal or total block (see totals.h): the margin, a cell per print field in
// the column layout, a final blank. Values lines print the subtotals, which are then 0.
std::string block_line(const PrintJob& job, PrintStatistics& statistics, BlockLine kind,
                       char rule) {
  const int spacing = job.settings.column_spacing;
  std::string line(static_cast<std::size_t>(job.settings.left_margin), ' ');
  for (std::size_t i = 0; i < job.columns.size(); ++i) {
    const ReportColumn& column = job.columns[i];
    const int flags = column.total_flags;
    // The totalled width L + D, e.g. a 6-position field with 3 extra digits gets 9 positions for
    // its rule and its sum.
    const int wide = column.length + column.extra_digits;
    // In the summary, subtotal holds the grand totals, or the averages for the averages line, so
    // every kind of line reads its values from here.
    const double sum = statistics.subtotal[index_of(column.field)];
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
          // A totalled field without an average still takes L + D blanks, keeping the later
          // columns in line with the widened column.
          append_blanks(line, wide);
        } else if ((flags & kAverageFlag) != 0) {
          line += format_number(column.picture, sum);
        } else {
          append_blanks(line, column.length);
        }
        break;
    }
    // Padding up to a field name longer than the column.
    append_blanks(line, column.name_length - column.length);
    // The last column is judged by job.column_count; e.g. with 3 columns, i = 2 is last and gets
    // neither column spacing nor a running-total gap.
    const bool last = static_cast<int>(i) + 1 == job.column_count;
    if (!last) {
      append_blanks(line, spacing);
      // Leaves room for the running-total cell that follows this column in the record lines.
      if ((flags & kRunningFlag) != 0) append_blanks(line, wide + spacing);
    }
  }
  // A field printed in two columns shows its sum in both: the sums go to 0 after the line.
  if (kind == BlockLine::kValues) statistics.subtotal.fill(0);
  line += ' ';
  return line;
}


// The subtotal block of the group just ended; it ends the page when the page is full or a new
// page follows every group.
void print_subtotal_block(const PrintoutParts& parts) {
  const PrintJob& job = parts.job;
  PrintStatistics& statistics = parts.statistics;
  PageCounters& page = parts.output.page;
  print_line(parts, block_line(job, statistics, BlockLine::kRule,
                               static_cast<char>(parts.config.subtotal_separator)));
  // Counts the rule line; the values line and the blank line are counted together below.
  page.lines_on_page += 1;
  // Printing the values line sets the subtotals to 0, so the next group's sums start from zero.
  print_line(parts, block_line(job, statistics, BlockLine::kValues, ' '));
  print_line(parts, " ");
  page.lines_on_page += 2;
  // Either condition ends the page; the line count then restarts at 0 before the pause.
  if (page.lines_on_page >= job.settings.printed_lines || statistics.new_page_after_subtotals) {
    end_page(parts.ui, parts.output, parts.config, job.settings);
    page.lines_on_page = 0;
    pause_at_page_end(parts.ui, parts.output.channel, job.settings);
  }
}

}  // namespace

// The sums and previous_key are left alone here; the printing loop resets them at the start of
// each copy.
void clear_statistics(PrintStatistics& statistics) {
  statistics.on = false;
  statistics.total_flags.fill(0);
  statistics.subtotal_field = 0;
  statistics.grouping_mode = kNoIndent;
  statistics.new_page_after_subtotals = false;
}

// flag is a bit mask: any field with any of its bits set counts.
bool any_field_has(const PrintStatistics& statistics, int flag) {
  return std::any_of(statistics.total_flags.begin(), statistics.total_flags.end(),
                     [flag](int flags) { return (flags & flag) != 0; });
}

bool has_numeric_picture(const DatabaseDefinition& definition, int field) {
  // Field 0, or a field past either the definition's field count or the slots, never counts as
  // numeric.
  if (field < 1 || field > std::min<int>(definition.field_count, kFieldSlots)) return false;
  return definition.fields[index_of(field)].type == FieldType::kNumeric;
}

// Without a valid subtotal field the previous key stays empty; otherwise a first record whose key
// is all blanks counts as repeating it.
void blank_previous_key(PrintStatistics& statistics, const RecordLayout& layout) {
  statistics.previous_key.clear();
  if (statistics.subtotal_field >= 1 &&
      statistics.subtotal_field <= static_cast<int>(layout.fields.size())) {
    statistics.previous_key.assign(
        static_cast<std::size_t>(layout.fields[index_of(statistics.subtotal_field)].width), ' ');
  }
}

std::string_view subtotal_key_of_record(const PrintStatistics& statistics, const DataFile& data) {
  if (statistics.subtotal_field < 1 ||
      statistics.subtotal_field > static_cast<int>(data.layout.fields.size())) {
    return {};
  }
  return field_text(data.record, data.layout.fields[index_of(statistics.subtotal_field)]);
}

bool first_column_blanked(const PrintStatistics& statistics, const PrintJob& job,
                          const DataFile& data) {
  // Blanking needs an indenting mode, a subtotal field and at least one column; all must hold
  // before the keys are compared.
  return statistics.grouping_mode > kNoIndent && statistics.subtotal_field != 0 &&
         !job.columns.empty() &&
         subtotal_key_of_record(statistics, data) == statistics.previous_key;
}

void accumulate_record(const PrintoutParts& parts) {
  PrintStatistics& statistics = parts.statistics;
  const DataFile& data = parts.data;
  // The counter is already 1 at a copy's first record, so > 1 keeps a subtotal block from
  // appearing before the first group. The indent-only mode never prints blocks.
  if (statistics.subtotal_field != 0 && parts.output.page.records_printed > 1 &&
      statistics.grouping_mode != kIndentWithoutSubtotals &&
      subtotal_key_of_record(statistics, data) != statistics.previous_key) {
    print_subtotal_block(parts);
  }
  const DatabaseDefinition& definition = parts.database.definition;
  // Bounded by both the layout's fields and the flag slots.
  const int fields = std::min<int>(static_cast<int>(data.layout.fields.size()), kFieldSlots);
  for (int f = 1; f <= fields; ++f) {
    // Invisible fields are never summed, even when flagged.
    if (statistics.total_flags[index_of(f)] == 0 || definition.fields[index_of(f)].invisible) {
      continue;
    }
    const double value =
        leading_decimal_with_exponent(field_text(data.record, data.layout.fields[index_of(f)]));
    statistics.subtotal[index_of(f)] += value;
    // Each value goes into the group's sum and the grand total alike.
    statistics.grand_total[index_of(f)] += value;
  }
}

void print_summary(const PrintoutParts& parts) {
  const PrintJob& job = parts.job;
  PrintStatistics& statistics = parts.statistics;
  PageCounters& page = parts.output.page;
  // The last group's block, which also zeroes the subtotals.
  if (statistics.subtotal_field != 0 && statistics.grouping_mode != kIndentWithoutSubtotals) {
    print_subtotal_block(parts);
  }
  // The grand totals are put where block_line reads its values; the values line then zeroes them
  // again.
  statistics.subtotal = statistics.grand_total;
  // The last subtotal block ended the page: the totals start a new one.
  if (statistics.new_page_after_subtotals && page.lines_on_page == 0) print_page_header(parts);
  print_line(parts, block_line(job, statistics, BlockLine::kRule,
                               static_cast<char>(parts.config.total_separator)));
  print_line(parts, block_line(job, statistics, BlockLine::kValues, ' '));
  page.lines_on_page += 2;
  // At least one printed record is required, so the average never divides by zero.
  if (any_field_has(statistics, kAverageFlag) && page.records_printed > 0) {
    for (std::size_t f = 0; f < statistics.total_flags.size(); ++f) {
      if ((statistics.total_flags[f] & kAverageFlag) != 0) {
        // E.g. a grand total of 150 over 4 printed records gives an average of 37.5.
        statistics.subtotal[f] = statistics.grand_total[f] / page.records_printed;
      }
    }
    print_line(parts, " ");
    print_line(parts, block_line(job, statistics, BlockLine::kAverages, ' '));
    page.lines_on_page += 2;
  }
  // The page ends here without the pause that follows a subtotal block.
  if (page.lines_on_page >= job.settings.printed_lines) {
    end_page(parts.ui, parts.output, parts.config, job.settings);
    page.lines_on_page = 0;
  }
}

}  // namespace qv
