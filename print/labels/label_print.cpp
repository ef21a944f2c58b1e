// Labels on paper: the lines of a label, the rows of labels, the label design and the count.
#include <algorithm>

#include "common/toolbox/toolbox.h"
#include "print/channel.h"
#include "print/labels/labels.h"
#include "print/texts.h"

namespace qv {

namespace {

// A row of labels takes six lines; a laser printer's page ends after the row that brings it
// beyond 54 lines.
constexpr int kLinesPerLabelRow = 6;
constexpr int kLinesBeforeFormFeed = 54;
constexpr int kBlankLinesAfterCount = 4;

int field_length(const DatabaseDefinition& definition, int n) {
  if (n < 1 || n > fields_in_use(definition)) return 0;
  return std::max<int>(definition.fields[static_cast<std::size_t>(n - 1)].length, 0);
}

// Field n of the record as stored; "" for a field the database does not have.
std::string_view stored_field(const DataFile& data, int n) {
  if (n < 1 || n > static_cast<int>(data.layout.fields.size())) return {};
  return field_text(data.record, data.layout.fields[static_cast<std::size_t>(n - 1)]);
}

// A label line: the text cut or blank-padded to the width.
void set_label_line(std::string& line, std::string_view text, int width) {
  const std::size_t kept = std::min(text.size(), static_cast<std::size_t>(width));
  line.assign(text.substr(0, kept));
  line.append(static_cast<std::size_t>(width) - kept, ' ');
}

bool all_blanks(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

bool laser(const PrintoutParts& parts) { return parts.config.laser_printer != 0; }

// The first `count` labels of the row side by side, then the page rule of a row.
void print_label_row(const PrintoutParts& parts, int count) {
  const LabelSettings& settings = parts.job.labels;
  PageCounters& page = parts.output.page;
  if (page.lines_on_page == 0 && laser(parts)) print_line(parts, " ");
  const int gap = std::max(settings.label_width - settings.minimum_label_width, 0);
  std::string& line = parts.output.line;
  for (int l = 0; l < kLabelTextLines; ++l) {
    line.clear();
    for (int i = 0; i < count; ++i) {
      line += parts.output.label_row[static_cast<std::size_t>(i)][static_cast<std::size_t>(l)];
      if (i + 1 < count) line.append(static_cast<std::size_t>(gap), ' ');
    }
    line += ' ';
    print_line(parts, line);
  }
  page.lines_on_page += kLinesPerLabelRow;
  if (page.lines_on_page > kLinesBeforeFormFeed && laser(parts)) {
    page.lines_on_page = 0;
    print_text(parts.ui, parts.output.channel, std::string(1, kFormFeed));
  } else {
    print_line(parts, " ");
    print_line(parts, " ");
  }
}

// A label of type 3 or 4 into the next position of the row.
void place_label(const PrintoutParts& parts) {
  const LabelSettings& settings = parts.job.labels;
  PageCounters& page = parts.output.page;
  const DataFile& data = parts.data;
  const int width = settings.minimum_label_width;
  const int position = std::clamp(page.label_column, 0, kMostLabelsAcross - 1);
  page.label_column = position + 1;
  std::array<std::string, kLabelTextLines>& lines =
      parts.output.label_row[static_cast<std::size_t>(position)];
  set_label_line(lines[0], first_name_first(stored_field(data, 1)), width);
  set_label_line(lines[1], settings.label_type == '4' ? stored_field(data, 6) : "", width);
  set_label_line(lines[2], stored_field(data, 2), width);
  std::string& address = parts.output.line;
  address.assign(stored_field(data, 3));
  address += ' ';
  address += stored_field(data, 4);
  address += ' ';
  address += stored_field(data, 5);
  set_label_line(lines[3], address, width);
  if (all_blanks(lines[1])) std::swap(lines[0], lines[1]);
  if (page.label_column >= std::clamp(settings.labels_across, 1, kMostLabelsAcross)) {
    print_label_row(parts, page.label_column);
    page.label_column = 0;
  }
}

// The label design filled with the record, one line per code 30.
void print_designed_label(const PrintoutParts& parts) {
  const std::string& design = parts.database.definition.label_design;
  PageCounters& page = parts.output.page;
  std::string& line = parts.output.line;
  line.clear();
  for (std::size_t i = 1; i < design.size(); ++i) {
    const auto code = static_cast<unsigned char>(design[i]);
    if (code == static_cast<unsigned char>(kLabelLineEnd)) {
      line += ' ';
      print_line(parts, line);
      line.clear();
      page.lines_on_page += 1;
    } else if (code >= 32) {
      line += static_cast<char>(code);
    } else if (code == 1) {
      line += first_name_first(stored_field(parts.data, 1));
      line += ' ';
    } else {
      line += stored_field(parts.data, code);
      line += ' ';
    }
  }
  // A design ends its lines itself; a damaged one that does not has its last line ended
  // here, so that the next label does not run on into it.
  if (!line.empty()) {
    line += ' ';
    print_line(parts, line);
    page.lines_on_page += 1;
  }
  if (page.lines_on_page > kLinesBeforeFormFeed && laser(parts)) {
    page.lines_on_page = 0;
    print_text(parts.ui, parts.output.channel, std::string(1, kFormFeed));
  }
}

}  // namespace

int minimum_label_width(const DatabaseDefinition& definition, char label_type) {
  int width = std::max(field_length(definition, 1), field_length(definition, 2));
  width = std::max(width, field_length(definition, 3) + field_length(definition, 4) +
                              field_length(definition, 5) + 2);
  if (label_type == '4') width = std::max(width, field_length(definition, 6));
  return width;
}

void print_label_record(const PrintoutParts& parts, int /*record_number*/) {
  if (parts.job.labels.label_type == 'D') {
    print_designed_label(parts);
  } else {
    place_label(parts);
  }
}

void flush_label_row(const PrintoutParts& parts) {
  PageCounters& page = parts.output.page;
  if (page.label_column <= 0) return;
  print_label_row(parts, std::min(page.label_column, kMostLabelsAcross));
  page.label_column = 0;
}

void print_label_count(const PrintoutParts& parts) {
  print_line(parts, " ");
  print_line(parts, qv2_text::kLabelCount +
                        number_with_leading_blank(parts.output.page.records_printed));
  for (int i = 0; i < kBlankLinesAfterCount; ++i) print_line(parts, " ");
}

void end_label_copy(const PrintoutParts& parts) {
  flush_label_row(parts);
  print_label_count(parts);
  form_feed_if_set(parts.ui, parts.output.channel, parts.config);
}

std::string label_test_text(const DatabaseDefinition& definition, char label_type) {
  std::string text;
  if (label_type != 'D') {
    for (int i = 0; i < kLabelTextLines; ++i) text += std::string(20, 'X') + kLineEnd;
    for (int i = 0; i < 2; ++i) text += std::string(" ") + kLineEnd;
    return text;
  }
  const std::string& design = definition.label_design;
  for (std::size_t i = 1; i < design.size(); ++i) {
    const auto code = static_cast<unsigned char>(design[i]);
    if (code == static_cast<unsigned char>(kLabelLineEnd)) {
      text += kLineEnd;
    } else if (code >= 32) {
      text += static_cast<char>(code);
    } else {
      text.append(static_cast<std::size_t>(field_length(definition, code)), 'X');
      text += ' ';
    }
  }
  return text;
}

}  // namespace qv
