// Reading and writing the defined-report table NAMEY.
#include "common/database/report_table_file.h"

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

  void skip_to_value() {
    while (pos < text.size() && (is_blank(text[pos]) || is_line_end(text[pos]))) ++pos;
    if (pos >= text.size()) throw QvError(error::kInputPastEnd);
  }

  // Skips blanks and one separator after a value.
  void take_separator() {
    while (pos < text.size() && is_blank(text[pos])) ++pos;
    if (pos < text.size() && text[pos] == ',') ++pos;
  }

  std::string_view plain_value() {
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] != ',' && !is_line_end(text[pos])) ++pos;
    std::size_t end = pos;
    while (end > start && is_blank(text[end - 1])) --end;
    take_separator();
    return text.substr(start, end - start);
  }

  int next_integer() {
    skip_to_value();
    if (text[pos] == '"') throw QvError(error::kIllegalFunctionCall);
    const std::optional<std::int16_t> number = whole_int16(plain_value());
    if (!number) throw QvError(error::kIllegalFunctionCall);
    return *number;
  }

  std::string next_string() {
    skip_to_value();
    if (text[pos] != '"') return std::string(plain_value());
    const std::size_t close = text.find('"', pos + 1);
    if (close == std::string_view::npos) throw QvError(error::kInputPastEnd);
    std::string value(text.substr(pos + 1, close - pos - 1));
    pos = close + 1;
    take_separator();
    return value;
  }
};

}  // namespace

std::string report_table_file_name(const std::string& base_name) { return base_name + "Y"; }

std::string format_report_table(const ReportTable& table) {
  std::string out;
  for (const ReportSlot& slot : table.slots) {
    for (int value : slot.values) {
      out += std::to_string(value);
      out += kLineEnd;
    }
    out += '"';
    for (char c : slot.name) out += c == '"' ? '\'' : c;
    out += '"';
    out += kLineEnd;
  }
  return out;
}

ReportTable parse_report_table(std::string_view bytes) {
  ReportValueReader reader{bytes};
  ReportTable table;
  for (ReportSlot& slot : table.slots) {
    for (int& value : slot.values) value = reader.next_integer();
    slot.name = reader.next_string();
  }
  return table;
}

void write_report_table_file(const std::string& base_name, const ReportTable& table) {
  write_file_atomically(report_table_file_name(base_name), format_report_table(table));
}

ReportTable read_report_table_file(const std::string& base_name) {
  return parse_report_table(read_whole_file(report_table_file_name(base_name)));
}

}  // namespace qv
