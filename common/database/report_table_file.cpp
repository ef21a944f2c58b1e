// Reading and writing the defined-report table NAMEY.
#include "common/database/report_table_file.h"

#include <cstdlib>

#include "common/toolbox/toolbox.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace qv {
namespace {

constexpr char kLineEnd[] = "\r\n";

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_end(char c) { return c == '\r' || c == '\n'; }

// Walks the text value by value: commas and line ends separate values, a quoted name runs to
// its closing quote.
struct ReportValueReader {
  std::string_view text;
  std::size_t pos = 0;

  // Line ends are skipped like blanks, so empty lines between values are passed over. Reaching the
  // end throws 62, which stops the as-far-as-sound reading at this slot.
  void skip_to_value() {
    while (pos < text.size() && (is_blank(text[pos]) || is_line_end(text[pos]))) ++pos;
    if (pos >= text.size()) throw QvError(error::kInputPastEnd);
  }

  // Skips blanks and one separator after a value.
  void take_separator() {
    while (pos < text.size() && is_blank(text[pos])) ++pos;
    // At most one comma is taken. A line end is left for the next `skip_to_value`.
    if (pos < text.size() && text[pos] == ',') ++pos;
  }

  std::string_view plain_value() {
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] != ',' && !is_line_end(text[pos])) ++pos;
    // Leading blanks are already gone, and trailing ones are trimmed here, so " 12 ," yields "12".
    std::size_t end = pos;
    while (end > start && is_blank(text[end - 1])) --end;
    take_separator();
    return text.substr(start, end - start);
  }

  int next_integer() {
    skip_to_value();
    // A quoted name where an integer belongs is error 5, and so is text that `whole_int16`
    // rejects.
    if (text[pos] == '"') throw QvError(error::kIllegalFunctionCall);
    const std::optional<std::int16_t> number = whole_int16(plain_value());
    if (!number) throw QvError(error::kIllegalFunctionCall);
    return *number;
  }

  std::string next_string() {
    skip_to_value();
    // A name without quotes is read like a plain value, up to a comma or line end.
    if (text[pos] != '"') return std::string(plain_value());
    // There is no escape for a quote: the next quote always ends the name.
    const std::size_t close = text.find('"', pos + 1);
    if (close == std::string_view::npos) throw QvError(error::kInputPastEnd);
    std::string value(text.substr(pos + 1, close - pos - 1));
    pos = close + 1;
    take_separator();
    return value;
  }
};

void read_slot(ReportValueReader& reader, ReportSlot& slot) {
  for (int& value : slot.values) value = reader.next_integer();
  slot.name = reader.next_string();
}

}  // namespace

bool report_slot_defined(const ReportSlot& slot, int field_count) {
  namespace v = report_value;
  auto value = [&](int number) { return slot.values[static_cast<std::size_t>(number)]; };
  auto within = [](int x, int low, int high) { return x >= low && x <= high; };
  if (slot.name.empty()) return false;
  // The sign of the page length only marks date printing. For example, -66 is checked as 66, so
  // printed lines must then be 8 to 60.
  const int page_length = std::abs(value(v::kPageLength));
  // The low two bits of the flags are the line spacing. For example, flags 12 give spacing 0 and
  // the slot is rejected, although 12 lies within 0 to 31.
  const int line_spacing = value(v::kFlags) & v::kLineSpacingBits;
  if (!within(page_length, 24, 112) || !within(value(v::kPrintedLines), 8, page_length - 6) ||
      !within(std::abs(value(v::kLeftMargin)), 0, 25) ||
      !within(value(v::kColumnSpacing), 1, 9) ||
      !within(value(v::kColumnCount), 0, v::kLastPrintField + 1) ||
      !within(value(v::kFlags), 0, 31) || !within(line_spacing, 1, 2)) {
    return false;
  }
  bool ended = false;  // a 0 ends the print fields; only 0s follow it
  // For example, fields 3, 5, 0, 0 … pass, but 3, 0, 5 fail because a field follows the first 0.
  for (int n = v::kFirstPrintField; n <= v::kLastPrintField; ++n) {
    const int field = value(n);
    if (field == 0) {
      ended = true;
    } else if (ended || !within(field, 1, field_count)) {
      return false;
    }
  }
  return true;
}

std::string report_table_file_name(const std::string& base_name) { return base_name + "Y"; }

std::string format_report_table(const ReportTable& table) {
  std::string out;
  for (const ReportSlot& slot : table.slots) {
    for (int value : slot.values) {
      out += std::to_string(value);
      out += kLineEnd;
    }
    out += '"';
    // A quote inside the name would close it early when read, so it becomes an apostrophe.
    for (char c : slot.name) out += c == '"' ? '\'' : c;
    out += '"';
    out += kLineEnd;
  }
  return out;
}

ReportTable parse_report_table(std::string_view bytes) {
  ReportValueReader reader{bytes};
  ReportTable table;
  for (ReportSlot& slot : table.slots) read_slot(reader, slot);
  return table;
}

ReportTable parse_report_table_as_far_as_sound(std::string_view bytes) {
  ReportValueReader reader{bytes};
  ReportTable table;
  for (ReportSlot& slot : table.slots) {
    // The slot is read into a local and copied only when complete. A failure therefore leaves this
    // slot and every later one free, as the default table has them.
    ReportSlot read;
    try {
      read_slot(reader, read);
    } catch (const QvError&) {
      break;
    }
    slot = read;
  }
  return table;
}

void write_report_table_file(const std::string& base_name, const ReportTable& table) {
  // The name is taken from `base_name` the same way the readers take it, so they find this file.
  write_file_atomically(report_table_file_name(base_name), format_report_table(table));
}

ReportTable read_report_table_file(const std::string& base_name) {
  return parse_report_table(read_whole_file(report_table_file_name(base_name)));
}

ReportTable read_report_table_file_as_far_as_sound(const std::string& base_name) {
  return parse_report_table_as_far_as_sound(read_whole_file(report_table_file_name(base_name)));
}

}  // namespace qv
