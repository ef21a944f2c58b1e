// The column report on paper: column layout, page header and headings, record lines, the
// count line and the test printout.
#include <algorithm>
#include <cstring>

#include "common/database/record_layout.h"
#include "common/toolbox/toolbox.h"
#include "print/channel.h"
#include "print/reports/column_report.h"
#include "print/reports/totals.h"
#include "print/texts.h"

namespace qv {

namespace {

// Record numbers are printed in five positions, followed by the deletion flag.
constexpr const char* kRecordNumberPicture = "#####";
// Upper bound for the blanks before the page number: the configured page-number column is clamped
// to 0..240 before it becomes a run of blanks.
constexpr int kMostPageNumberBlanks = 240;

// Counts of zero or less add nothing. A field longer than its name gives a negative length
// difference, and that adds no padding.
void append_blanks(std::string& line, int count) {
  if (count > 0) line.append(static_cast<std::size_t>(count), ' ');
}

// A negative count gives an empty string instead of being converted to a huge size_t length.
std::string blanks(int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), ' '); }

std::string margin(const ReportSettings& settings) { return blanks(settings.left_margin); }

// column_count includes the record-number column when record numbers are printed. In that case no
// field column is ever last, so every field column keeps its spacing before the record number.
bool is_last_column(const PrintJob& job, std::size_t index) {
  return static_cast<int>(index) + 1 == job.column_count;
}

// The blanks that fill a column up to its name's length when the field is shorter.
int name_overhang(const ReportColumn& column) {
  // For example, a 5-character field named with 8 characters needs 3 blanks; a field at least as
  // long as its name needs none.
  return std::max(column.name_length - column.length, 0);
}

bool has_running_total(const ReportColumn& column) {
  return (column.total_flags & kRunningFlag) != 0;
}

// The ending of the heading line: " #" over the record numbers, else one blank.
std::string heading_end(const ReportSettings& settings) {
  return settings.print_record_number ? " #" : " ";
}

}  // namespace

// Builds one column per print field. The view and width come from the record layout; the name,
// visibility and type come from the definition. Field numbers outside 1..the layout's field count
// are skipped, so the result can be shorter than print_fields.
std::vector<ReportColumn> report_columns(const std::vector<int>& print_fields,
                                         const LoadedDatabase& database,
                                         const PrintStatistics& statistics) {
  const RecordLayout layout = record_layout_of(database.definition);
  std::vector<ReportColumn> columns;
  for (int field : print_fields) {
    if (field < 1 || field > static_cast<int>(layout.fields.size())) continue;
    const FieldDefinition& definition =
        database.definition.fields[static_cast<std::size_t>(field - 1)];
    ReportColumn column;
    column.field = field;
    column.view = layout.fields[static_cast<std::size_t>(field - 1)];
    column.length = column.view.width;
    column.name = definition.name;
    column.name_length = static_cast<int>(definition.name.size());
    column.invisible = definition.invisible;
    column.total_flags = statistics.total_flags[static_cast<std::size_t>(field - 1)];
    // Only numeric fields get a picture; other columns keep the default, which also becomes the
    // tail of their sum picture.
    if (definition.type == FieldType::kNumeric) {
      column.picture = numeric_mask(definition.length, definition.places);
    }
    // A totalled column is widened on the left by database.record_number_digits. Its sum picture
    // is that many '#' put before the field's picture, so a total has room to outgrow the field.
    if ((column.total_flags & kTotalFlag) != 0) {
      column.extra_digits = database.record_number_digits;
      column.sum_picture = std::string(static_cast<std::size_t>(column.extra_digits), '#') +
                           column.picture;
    }
    columns.push_back(column);
  }
  return columns;
}

// Turns the columns into LineColumn steps for print_report_record. Each step holds the blanks to
// skip before the value and, for a running total, the blanks before the sum. Blanks after one
// column are carried in `pending` into the next column's blanks_before. Example: margin 2, spacing
// 2, columns (length 5, name 8) then (length 10, name 4), no totals or record numbers. The first
// column gets 2 blanks before, then 3 + 2 are pending; the second gets 5 before and 0 after.
void lay_out_report(PrintJob& job, const LoadedDatabase& database,
                    const PrintStatistics& statistics) {
  job.columns = report_columns(job.print_fields, database, statistics);
  job.column_count =
      static_cast<int>(job.columns.size()) + (job.settings.print_record_number ? 1 : 0);
  // A column is its extra digits, its value, the blanks up to a longer name, the spacing
  // unless it is the last, and for a running total the sum and the spacing once more.
  const int spacing = std::max(job.settings.column_spacing, 0);
  job.line_columns.clear();
  // The left margin rides in the first column's blanks_before, so a record line needs no separate
  // margin.
  int pending = std::max(job.settings.left_margin, 0);
  for (std::size_t i = 0; i < job.columns.size(); ++i) {
    const ReportColumn& column = job.columns[i];
    const int after_value = name_overhang(column) + (is_last_column(job, i) ? 0 : spacing);
    LineColumn line_column{.blanks_before = pending + std::max(column.extra_digits, 0),
                           .view = column.view,
                           .blank_width = std::max(column.length, 0),
                           .invisible = column.invisible,
                           .running_total = has_running_total(column)};
    // For a running total, the overhang and spacing go between the value and the sum. The spacing
    // is then carried again after the sum, except after the last column.
    if (line_column.running_total) {
      line_column.blanks_before_sum = after_value;
      pending = is_last_column(job, i) ? 0 : spacing;
    } else {
      pending = after_value;
    }
    job.line_columns.push_back(line_column);
  }
  // Whatever follows the last column. With no columns this is just the left margin.
  job.line_end_blanks = pending;
}

// Each column is its extra digits in blanks, then its name, padded to the field's length. That
// makes it D + max(L, N) wide, the same as the record line. A running total adds a blank area of
// the sum's width plus spacing.
std::string report_heading(const PrintJob& job, bool test_printout) {
  std::string heading;
  for (std::size_t i = 0; i < job.columns.size(); ++i) {
    const ReportColumn& column = job.columns[i];
    append_blanks(heading, column.extra_digits);
    heading += column.name;
    append_blanks(heading, column.length - column.name_length);
    // With record numbers on, no field column is last, so every column gets its spacing before the
    // " #" ending.
    if (test_printout || !is_last_column(job, i)) {
      append_blanks(heading, job.settings.column_spacing);
      // The running total's column has no heading.
      if (has_running_total(column)) {
        append_blanks(heading, column.length + column.extra_digits + job.settings.column_spacing);
      }
    }
  }
  return heading;
}

void print_page_header(const PrintoutParts& parts) {
  const ReportSettings& settings = parts.job.settings;
  const PrintoutTexts& texts = parts.texts;
  PageCounters& page = parts.output.page;
  const std::string left = margin(settings);
  page.page_number += 1;
  if (settings.print_page_numbers) {
    const int column = std::clamp(parts.config.page_number_column, 0, kMostPageNumberBlanks);
    print_line(parts, left + blanks(column) + texts.page_number_prefix +
                          number_with_leading_blank(page.page_number) + texts.page_number_suffix);
    print_line(parts, " ");
    page.lines_on_page += 2;
  }
  if (settings.print_date) {
    print_line(parts, left + texts.today_short);
    print_line(parts, " ");
    page.lines_on_page += 2;
  }
  for (const std::string* header : {&settings.header_line_1, &settings.header_line_2}) {
    if (header->empty()) continue;
    print_line(parts, left + *header);
    page.lines_on_page += 1;
  }
  print_line(parts, " ");
  page.lines_on_page += 1;

  const std::string heading = report_heading(parts.job, false);
  print_line(parts, left + heading + heading_end(settings));
  // The underline is one character longer than the heading, covering the blank that begins the
  // heading's ending.
  print_line(parts, left + std::string(heading.size() + 1,
                                       static_cast<char>(parts.config.names_underline)));
  print_line(parts, " ");
  page.lines_on_page += 3;
}

// The page break comes first, once lines_on_page has reached printed_lines. The header follows
// whenever lines_on_page is 0, which holds for the first record of a copy and right after a break.
void print_report_record(const PrintoutParts& parts, int record_number) {
  const PrintJob& job = parts.job;
  const ReportSettings& settings = job.settings;
  PrintStatistics& statistics = parts.statistics;
  PageCounters& page = parts.output.page;
  if (page.lines_on_page >= settings.printed_lines) {
    end_page(parts.ui, parts.output, parts.config, settings);
    page.lines_on_page = 0;
    // An Esc here still prints this record on the new page.
    pause_at_page_end(parts.ui, parts.output.channel, settings);
  }
  if (page.lines_on_page == 0) print_page_header(parts);

  // The line is built in place over blanks: only the values are written, the blanks between
  // them are passed over. It starts as long as the last record's line, which it usually
  // matches, and grows when a value needs more room.
  const std::string& record = parts.data.record;
  std::string& line = parts.output.line;
  // Reuses the previous line's length, filled with blanks, so only the written values need
  // storing.
  line.assign(line.size(), ' ');
  std::size_t at = 0;
  // Grows the line to hold `count` characters at `at` and returns where to write them. The pointer
  // is used at once, before any later resize can move the buffer.
  const auto room_for = [&line, &at](std::size_t count) {
    if (at + count > line.size()) line.resize(at + count, ' ');
    return line.data() + at;
  };
  // When first_column_blanked says so, the first column's value is skipped over as blanks, like an
  // invisible field.
  const bool blank_first = first_column_blanked(statistics, job, parts.data);
  const std::size_t columns = job.line_columns.size();
  for (std::size_t i = 0; i < columns; ++i) {
    const LineColumn& column = job.line_columns[i];
    at += static_cast<std::size_t>(column.blanks_before);
    const FieldStorage storage = column.view.storage;
    if (column.invisible || (i == 0 && blank_first)) {
      at += static_cast<std::size_t>(column.blank_width);
    } else if (storage == FieldStorage::kShortDate || storage == FieldStorage::kLongDate) {
      const bool long_date = storage == FieldStorage::kLongDate;
      char* out = room_for(long_date ? kLongDisplayDateLength : kShortDisplayDateLength);
      at += static_cast<std::size_t>(
          put_display_date(out, field_text(record, column.view), long_date) - out);
    } else {
      const std::string_view text = field_text(record, column.view);
      std::memcpy(room_for(text.size()), text.data(), text.size());
      at += text.size();
    }
    if (column.running_total) {
      // The sum so far, this record included; spaced like the heading's empty column.
      at += static_cast<std::size_t>(column.blanks_before_sum);
      // The sum comes from grand_total of the column's field, formatted with the widened sum
      // picture.
      const int field = job.columns[i].field;
      const std::string sum = format_number(
          job.columns[i].sum_picture, statistics.grand_total[static_cast<std::size_t>(field - 1)]);
      std::memcpy(room_for(sum.size()), sum.data(), sum.size());
      at += sum.size();
    }
  }
  at += static_cast<std::size_t>(job.line_end_blanks);
  // Cuts the line to exactly `at`, dropping any tail left from a longer previous record line.
  line.resize(at, ' ');
  // The record's subtotal key is kept for the next record's comparison, but only when a subtotal
  // field is set and there is at least one column.
  if (columns > 0 && statistics.subtotal_field != 0) {
    statistics.previous_key = subtotal_key_of_record(statistics, parts.data);
  }
  if (settings.print_record_number) {
    // Five positions of record number, then the record's deletion-flag byte taken at the layout's
    // flag offset.
    line += format_number(kRecordNumberPicture, record_number);
    line += record[static_cast<std::size_t>(parts.data.layout.flag_offset)];
  } else {
    line += ' ';
  }
  print_line(parts, line);
  page.lines_on_page += 1;
  // Double spacing adds a blank line, and that line counts toward the page as well.
  if (settings.line_spacing == 2) {
    print_line(parts, " ");
    page.lines_on_page += 1;
  }
}

// The count line goes only to a printer channel. A disk output gets just the page end.
void print_report_end(const PrintoutParts& parts) {
  PrintOutput& output = parts.output;
  if (!output.channel.to_disk) {
    print_line(parts, " ");
    print_line(parts, margin(parts.job.settings) + qv2_text::kCountLabel +
                          number_with_leading_blank(output.page.records_printed));
    output.page.lines_on_page += 2;
  }
  end_page(parts.ui, output, parts.config, parts.job.settings);
}

// When printer 1 is not ready, the function only beeps. Otherwise it opens its own printer channel
// and prints the headings in test mode, so the last column is also followed by spacing. Then it
// prints a sample line with X in every value and sum position and a 0 as the record number.
void test_printout(UiState& ui, const PrintJob& job, const ConfigRecord& config) {
  if (!printer_ready(1)) {
    beep(ui.console);
    return;
  }
  const ReportSettings& settings = job.settings;
  const std::string left = margin(settings);
  // Straight to the printer, whatever the job's output will be.
  PrintChannel printer;
  open_printer_channel(printer);
  print_line(ui, printer, left + report_heading(job, true) + heading_end(settings));
  print_line(ui, printer, " ");

  std::string sample = left;
  for (const ReportColumn& column : job.columns) {
    append_blanks(sample, column.extra_digits);
    sample.append(static_cast<std::size_t>(std::max(column.length, 0)), 'X');
    append_blanks(sample, name_overhang(column));
    append_blanks(sample, settings.column_spacing);
    if (has_running_total(column)) {
      sample.append(static_cast<std::size_t>(column.length + column.extra_digits), 'X');
      append_blanks(sample, settings.column_spacing);
    }
  }
  sample += settings.print_record_number ? number_with_leading_blank(0) : " ";
  print_line(ui, printer, sample);
  print_line(ui, printer, " ");
  form_feed_if_set(ui, printer, config);
  close_print_channel(ui, printer);
}

}  // namespace qv
