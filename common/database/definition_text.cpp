// The definition file's text form: values read by position, numbers and strings written as the
// other programs of the package expect them.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "common/database/definition_file.h"
#include "common/toolbox/toolbox.h"
#include "platform/errors.h"

namespace qv {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_end(char c) { return c == '\r' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Walks the file value by value. Commas and line ends both separate values; blanks around a
// value and line ends before it are skipped; a quoted string runs to its closing quote whatever
// it holds.
struct ValueReader {
  std::string_view text;
  std::size_t pos = 0;

  void skip_blanks() {
    while (pos < text.size() && is_blank(text[pos])) ++pos;
  }

  // One separator after a value: a comma, CR LF, CR or LF, or the end of the file.
  // Returns false when something else follows.
  bool take_separator() {
    skip_blanks();
    if (pos >= text.size()) return true;
    if (text[pos] == ',') {
      ++pos;
      return true;
    }
    if (text[pos] == '\r') {
      ++pos;
      if (pos < text.size() && text[pos] == '\n') ++pos;
      return true;
    }
    if (text[pos] == '\n') {
      ++pos;
      return true;
    }
    return false;
  }

  // The next value; quoted tells whether it stood between quotes.
  std::string_view next(bool& quoted) {
    while (pos < text.size() && (is_blank(text[pos]) || is_line_end(text[pos]))) ++pos;
    if (pos >= text.size()) throw QvError(error::kInputPastEnd);
    if (text[pos] == '"') {
      const std::size_t close = text.find('"', pos + 1);
      if (close == std::string_view::npos) throw QvError(error::kInputPastEnd);
      std::string_view value = text.substr(pos + 1, close - pos - 1);
      pos = close + 1;
      if (!take_separator()) throw QvError(error::kIllegalFunctionCall);
      quoted = true;
      return value;
    }
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] != ',' && !is_line_end(text[pos])) ++pos;
    std::size_t end = pos;
    while (end > start && is_blank(text[end - 1])) --end;
    take_separator();
    quoted = false;
    return text.substr(start, end - start);
  }

  std::string next_string() {
    bool quoted = false;
    return std::string(next(quoted));
  }

  std::int16_t next_integer() {
    bool quoted = false;
    const std::string_view value = next(quoted);
    const std::optional<std::int16_t> number = whole_int16(value);
    if (quoted || !number) throw QvError(error::kIllegalFunctionCall);
    return *number;
  }

  float next_single() {
    bool quoted = false;
    const std::string_view value = next(quoted);
    if (quoted) throw QvError(error::kIllegalFunctionCall);
    return parse_single(value);
  }
};

// Strings are written between quotes; a quote inside would end them early.
void append_string(std::string& out, const std::string& value) {
  out += '"';
  for (char c : value) out += c == '"' ? '\'' : c;
  out += '"';
}

void append_integer(std::string& out, int value) { out += std::to_string(value); }

// Values that would let a reader of the data file run past a record: field numbers index the
// 36 slots, lengths cut the record, and the record must hold its fields.
void check_bounds(const StoredDefinition& stored) {
  if (stored.field_count < 0 || stored.field_count > kFieldSlots) {
    throw QvError(error::kIllegalFunctionCall);
  }
  int fields_width = 0;
  for (int n = 1; n <= kFieldSlots; ++n) {
    const int length = stored.lines[n - 1].length;
    if (length < 0 || length > kMaxFieldLength) throw QvError(error::kIllegalFunctionCall);
    if (n <= stored.field_count) fields_width += length;
  }
  if (stored.record_width < fields_width || stored.longest_name_length < 0) {
    throw QvError(error::kIllegalFunctionCall);
  }
}

}  // namespace

float parse_single(std::string_view text) {
  // [sign] digits [. digits] | [sign] . digits, then [E|D [sign] digits]
  std::string normal;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') normal += '-';
    ++i;
  }
  int mantissa_digits = 0;
  while (i < text.size() && is_digit(text[i])) {
    normal += text[i++];
    ++mantissa_digits;
  }
  if (i < text.size() && text[i] == '.') {
    normal += text[i++];
    while (i < text.size() && is_digit(text[i])) {
      normal += text[i++];
      ++mantissa_digits;
    }
  }
  if (mantissa_digits == 0) throw QvError(error::kIllegalFunctionCall);
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    normal += 'e';
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) normal += text[i++];
    int exponent_digits = 0;
    while (i < text.size() && is_digit(text[i])) {
      normal += text[i++];
      ++exponent_digits;
    }
    if (exponent_digits == 0) throw QvError(error::kIllegalFunctionCall);
  }
  if (i != text.size()) throw QvError(error::kIllegalFunctionCall);

  double value = 0;
  const auto [end, status] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (status == std::errc::result_out_of_range) {
    // Too small for a double is zero; too large is no single.
    const bool has_exponent = normal.find('e') != std::string::npos;
    if (has_exponent && normal.find("e-") != std::string::npos) return 0.0f;
    throw QvError(error::kIllegalFunctionCall);
  }
  if (status != std::errc() || end != normal.data() + normal.size()) {
    throw QvError(error::kIllegalFunctionCall);
  }
  if (std::fabs(value) > static_cast<double>(FLT_MAX)) throw QvError(error::kIllegalFunctionCall);
  return static_cast<float>(value);
}

std::string format_single(float value) {
  if (!std::isfinite(value) || value == 0.0f) return "0";
  // Seven significant digits: d.dddddde+XX, rounded once, here.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(std::fabs(value)));
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (is_digit(*p)) digits += *p;
  }
  const int exponent = std::atoi(p + 1);  // of the first digit
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int digit_count = static_cast<int>(digits.size());

  std::string out = value < 0 ? "-" : "";
  const bool plain = exponent >= 0 ? exponent < 7 : (-exponent - 1) + digit_count <= 7;
  if (!plain) {
    out += digits[0];
    if (digit_count > 1) out += "." + digits.substr(1);
    const std::string exponent_digits = std::to_string(std::abs(exponent));
    out += exponent < 0 ? "E-" : "E+";
    if (exponent_digits.size() < 2) out += '0';
    return out + exponent_digits;
  }
  if (exponent < 0) {
    return out + "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
  return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

StoredDefinition parse_definition_text(std::string_view bytes) {
  ValueReader reader{bytes};
  StoredDefinition stored;
  stored.record_width = reader.next_integer();
  reader.next_integer();
  stored.record_capacity = reader.next_integer();
  reader.next_integer();
  stored.longest_name_length = reader.next_integer();
  reader.next_integer();
  stored.field_count = reader.next_integer();
  stored.screen_text_flag = reader.next_integer();
  for (StoredField& line : stored.lines) {
    line.length = reader.next_integer();
    line.picture = reader.next_string();
    line.extra_text = reader.next_string();
    line.name = reader.next_string();
    line.kind = reader.next_integer();
    line.subtype = reader.next_integer();
    line.screen_position = reader.next_integer();
    line.factor = reader.next_single();
    line.attribute = reader.next_integer();
    line.lookup_target = reader.next_integer();
    line.lookup_source = reader.next_integer();
  }
  check_bounds(stored);
  return stored;
}

std::string format_definition_text(const StoredDefinition& stored) {
  std::string out;
  const int header[] = {stored.record_width, 0, stored.record_capacity, 0,
                        stored.longest_name_length, 0, stored.field_count,
                        stored.screen_text_flag};
  for (std::size_t i = 0; i < std::size(header); ++i) {
    if (i > 0) out += ',';
    append_integer(out, header[i]);
  }
  out += "\r\n";
  for (const StoredField& line : stored.lines) {
    append_integer(out, line.length);
    out += ',';
    append_string(out, line.picture);
    out += ',';
    append_string(out, line.extra_text);
    out += ',';
    append_string(out, line.name);
    for (int value : {line.kind, line.subtype, line.screen_position}) {
      out += ',';
      append_integer(out, value);
    }
    out += ',';
    out += format_single(line.factor);
    for (int value : {line.attribute, line.lookup_target, line.lookup_source}) {
      out += ',';
      append_integer(out, value);
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace qv
