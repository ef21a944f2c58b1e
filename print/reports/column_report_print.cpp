// The column report on paper: column layout, page header and headings, record lines, the
// count line and the test printout.
#include <algorithm>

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
constexpr int kMostPageNumberBlanks = 240;

void append_blanks(std::string& line, int count) {
  if (count > 0) line.append(static_cast<std::size_t>(count), ' ');
}

std::string blanks(int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), ' '); }

std::string margin(const PrintState& state) { return blanks(state.settings.left_margin); }

bool is_last_column(const PrintState& state, std::size_t index) {
  return static_cast<int>(index) + 1 == state.column_count;
}

// The blanks that fill a column up to its name's length when the field is shorter.
int name_overhang(const ReportColumn& column) {
  return std::max(column.name_length - column.length, 0);
}

bool has_running_total(const ReportColumn& column) {
  return (column.total_flags & kRunningFlag) != 0;
}

// The ending of the heading line: " #" over the record numbers, else one blank.
std::string heading_end(const PrintState& state) {
  return state.settings.print_record_number ? " #" : " ";
}

}  // namespace

std::vector<ReportColumn> report_columns(const PrintState& state) {
  const RecordLayout layout = record_layout_of(state.definition);
  std::vector<ReportColumn> columns;
  for (int field : state.print_fields) {
    if (field < 1 || field > static_cast<int>(layout.fields.size())) continue;
    const FieldDefinition& definition = state.definition.fields[static_cast<std::size_t>(field - 1)];
    ReportColumn column;
    column.field = field;
    column.view = layout.fields[static_cast<std::size_t>(field - 1)];
    column.length = column.view.width;
    column.name = definition.name;
    column.name_length = static_cast<int>(definition.name.size());
    column.invisible = definition.invisible;
    column.total_flags = state.total_flags[static_cast<std::size_t>(field - 1)];
    if (definition.type == FieldType::kNumeric) {
      column.picture = numeric_mask(definition.length, definition.places);
    }
    if ((column.total_flags & kTotalFlag) != 0) {
      column.extra_digits = state.record_number_digits;
      column.sum_picture = std::string(static_cast<std::size_t>(column.extra_digits), '#') +
                           column.picture;
    }
    columns.push_back(column);
  }
  return columns;
}

void lay_out_report(PrintState& state) {
  state.columns = report_columns(state);
  state.column_count =
      static_cast<int>(state.columns.size()) + (state.settings.print_record_number ? 1 : 0);
}

std::string report_heading(const PrintState& state, bool test_printout) {
  std::string heading;
  for (std::size_t i = 0; i < state.columns.size(); ++i) {
    const ReportColumn& column = state.columns[i];
    append_blanks(heading, column.extra_digits);
    heading += column.name;
    append_blanks(heading, column.length - column.name_length);
    if (test_printout || !is_last_column(state, i)) {
      append_blanks(heading, state.settings.column_spacing);
      // The running total's column has no heading.
      if (has_running_total(column)) {
        append_blanks(heading, column.length + column.extra_digits + state.settings.column_spacing);
      }
    }
  }
  return heading;
}

void print_page_header(PrintState& state) {
  const ReportSettings& settings = state.settings;
  PageCounters& page = state.page;
  const std::string left = margin(state);
  page.page_number += 1;
  if (settings.print_page_numbers) {
    const int column = std::clamp(state.config.page_number_column, 0, kMostPageNumberBlanks);
    print_line(state, left + blanks(column) + state.page_number_prefix +
                          number_with_leading_blank(page.page_number) + state.page_number_suffix);
    print_line(state, " ");
    page.lines_on_page += 2;
  }
  if (settings.print_date) {
    print_line(state, left + state.today_short);
    print_line(state, " ");
    page.lines_on_page += 2;
  }
  for (const std::string* header : {&settings.header_line_1, &settings.header_line_2}) {
    if (header->empty()) continue;
    print_line(state, left + *header);
    page.lines_on_page += 1;
  }
  print_line(state, " ");
  page.lines_on_page += 1;

  const std::string heading = report_heading(state, false);
  print_line(state, left + heading + heading_end(state));
  print_line(state, left + std::string(heading.size() + 1,
                                       static_cast<char>(state.config.names_underline)));
  print_line(state, " ");
  page.lines_on_page += 3;
}

void print_report_record(PrintState& state, int record_number) {
  const ReportSettings& settings = state.settings;
  PageCounters& page = state.page;
  if (page.lines_on_page >= settings.printed_lines) {
    end_page(state);
    page.lines_on_page = 0;
    pause_at_page_end(state);  // an Esc here still prints this record on the new page
  }
  if (page.lines_on_page == 0) print_page_header(state);

  const std::string& record = state.data->record;
  std::string& line = state.line;
  line.assign(static_cast<std::size_t>(settings.left_margin), ' ');
  const bool blank_first = first_column_blanked(state);
  for (std::size_t i = 0; i < state.columns.size(); ++i) {
    const ReportColumn& column = state.columns[i];
    append_blanks(line, column.extra_digits);
    if (column.invisible || (i == 0 && blank_first)) {
      append_blanks(line, column.length);
    } else if (column.view.storage == FieldStorage::kShortDate ||
               column.view.storage == FieldStorage::kLongDate) {
      line += display_text(record, column.view);
    } else {
      line += field_text(record, column.view);
    }
    append_blanks(line, name_overhang(column));
    if (i == 0 && state.subtotal_field != 0) state.previous_key = subtotal_key_of_record(state);
    const bool last = is_last_column(state, i);
    if (!last) append_blanks(line, settings.column_spacing);
    if (has_running_total(column)) {
      // The sum so far, this record included; spaced like the heading's empty column.
      line += format_number(column.sum_picture,
                            state.grand_total[static_cast<std::size_t>(column.field - 1)]);
      if (!last) append_blanks(line, settings.column_spacing);
    }
  }
  if (settings.print_record_number) {
    line += format_number(kRecordNumberPicture, record_number);
    line += record[static_cast<std::size_t>(state.data->layout.flag_offset)];
  } else {
    line += ' ';
  }
  print_line(state, line);
  page.lines_on_page += 1;
  if (settings.line_spacing == 2) {
    print_line(state, " ");
    page.lines_on_page += 1;
  }
}

void print_report_end(PrintState& state) {
  if (!state.channel.to_disk) {
    print_line(state, " ");
    print_line(state, margin(state) + qv2_text::kCountLabel +
                          number_with_leading_blank(state.page.records_printed));
    state.page.lines_on_page += 2;
  }
  end_page(state);
}

void test_printout(PrintState& state) {
  if (!printer_ready(1)) {
    beep(state.ui.console);
    return;
  }
  const ReportSettings& settings = state.settings;
  const std::string left = margin(state);
  open_printer_channel(state);
  print_line(state, left + report_heading(state, true) + heading_end(state));
  print_line(state, " ");

  std::string sample = left;
  for (const ReportColumn& column : state.columns) {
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
  print_line(state, sample);
  print_line(state, " ");
  form_feed_if_set(state);
  close_print_channel(state);
}

}  // namespace qv
