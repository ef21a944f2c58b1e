// Text routines and the file and printer services (see toolbox.h).
#include "common/toolbox/toolbox.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>

#include "platform/printer.h"

namespace qv {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// What the readers of leading numbers differ in.
struct DecimalRules {
  bool blanks_anywhere;  // else blanks are passed over only before the number
  bool exponent;
};

constexpr int kExactDigits = 15;
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The usual field in one pass: blanks, a sign, at most 15 digits with at most one point, and
// nothing but blanks after them. Every set of rules reads it the same, as its digits as a whole
// number divided by a power of ten. Anything else is left to the long way (nothing here).
std::optional<double> plain_decimal(std::string_view text) {
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size && text[i] == ' ') ++i;
  bool negative = false;
  if (i < size && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::uint64_t whole = 0;
  int digits = 0;
  int decimals = 0;
  bool point = false;
  for (; i < size; ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
      ++digits;
      decimals += point ? 1 : 0;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0 || digits > kExactDigits) return std::nullopt;
  for (; i < size; ++i) {
    if (text[i] != ' ') return std::nullopt;
  }
  const double magnitude = static_cast<double>(whole) / kPowersOfTen[decimals];
  return negative ? -magnitude : magnitude;
}

double read_leading_decimal(std::string_view text, DecimalRules rules) {
  if (const std::optional<double> plain = plain_decimal(text)) return *plain;
  std::size_t i = 0;
  auto skip_blanks = [&](std::size_t& at) {
    while (at < text.size() && text[at] == ' ') ++at;
  };
  skip_blanks(i);
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';

  // The characters of the number, blanks taken out, in the form from_chars reads; the leading
  // zero lets ".5" read. Never more than the text has and the zero: a field's few dozen
  // characters are built on the stack (totals read one for every record printed).
  char local[64];
  std::string long_text;
  char* number = local;
  if (text.size() + 2 > sizeof local) {
    long_text.resize(text.size() + 2);
    number = long_text.data();
  }
  std::size_t length = 0;
  number[length++] = '0';
  bool digits = false;
  bool point = false;
  std::uint64_t whole = 0;  // the digits as one whole number, while there are at most 19
  int digit_count = 0;
  int decimals = 0;         // digits after the point
  for (;; ++i) {
    if (rules.blanks_anywhere) skip_blanks(i);
    if (i >= text.size()) break;
    if (is_digit(text[i])) {
      digits = true;
      if (++digit_count <= 19) whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
      if (point) ++decimals;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number[length++] = text[i];
  }
  if (!digits) return 0;

  bool negative_exponent = false;
  bool exponent_digits = false;
  if (rules.exponent && i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    const std::size_t exponent_at = length;
    number[length++] = 'e';
    std::size_t j = i + 1;
    skip_blanks(j);
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) {
      negative_exponent = text[j] == '-';
      number[length++] = text[j++];
    }
    for (; j < text.size(); ++j) {
      if (text[j] == ' ') continue;
      if (!is_digit(text[j])) break;
      number[length++] = text[j];
      exponent_digits = true;
    }
    if (!exponent_digits) {
      length = exponent_at;  // an "e" without digits is no exponent
      negative_exponent = false;
    }
  }

  // The usual field, at most 15 digits and no exponent, is its digits as a whole number
  // divided by a power of ten: both exact, so the one rounding of the division gives what
  // from_chars gives, without its cost.
  if (!exponent_digits && digit_count <= kExactDigits) {
    const double magnitude = static_cast<double>(whole) / kPowersOfTen[decimals];
    return negative ? -magnitude : magnitude;
  }

  double value = 0;
  const auto [end, error] = std::from_chars(number, number + length, value);
  (void)end;
  // Too large is an infinity, too small a zero.
  if (error == std::errc::result_out_of_range) {
    value = negative_exponent ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

}  // namespace

void upcase_bytes(char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) bytes[i] = upper_case(bytes[i]);
}

void upcase_in_place(std::string& text) { upcase_bytes(text.data(), text.size()); }

std::string upper_cased(std::string text) {
  upcase_in_place(text);
  return text;
}

void replace_char_in_place(std::string& text, int from_code, int to_code) {
  if (from_code < 0 || from_code > 255) return;
  const char from = static_cast<char>(from_code);
  const char to = static_cast<char>(to_code & 0xFF);
  for (char& c : text) {
    if (c == from) c = to;
  }
}

void xor_in_place(std::string& text, int key) {
  const unsigned char mask = static_cast<unsigned char>(key & 0xFF);
  for (char& c : text) c = static_cast<char>(static_cast<unsigned char>(c) ^ mask);
}

void delete_char_at(std::string& text, int position) {
  if (position < 1 || static_cast<std::size_t>(position) > text.size()) return;
  text.erase(static_cast<std::size_t>(position - 1), 1);
  text.push_back(' ');
}

FieldSpan nth_field(const std::string& text, const std::string& delimiter, int n) {
  if (n < 1) return {};
  std::size_t start = 0;  // 0-based start of the current piece
  for (int piece = 1; piece < n; ++piece) {
    std::size_t end = delimiter.empty() ? std::string::npos : text.find(delimiter.front(), start);
    if (end == std::string::npos) return {};
    start = end + 1;
  }
  std::size_t end = delimiter.empty() ? std::string::npos : text.find(delimiter.front(), start);
  if (end == std::string::npos) end = text.size();
  return {static_cast<int>(start + 1), static_cast<int>(end - start)};
}

std::string nth_field_text(const std::string& text, const std::string& delimiter, int n) {
  FieldSpan span = nth_field(text, delimiter, n);
  if (span.length == 0) return "";
  return text.substr(static_cast<std::size_t>(span.start - 1),
                     static_cast<std::size_t>(span.length));
}

int count_files(const std::string& pattern) {
  return static_cast<int>(matching_file_names(pattern).size());
}

std::vector<std::string> read_file_names(const std::string& pattern) {
  std::vector<std::string> names = matching_file_names(pattern);
  for (std::string& name : names) {
    if (name.size() < 12) name = padded(name, 12);
  }
  return names;
}

bool printer_ready(int port) { return port == 1 && printer_ready(); }

std::string padded(const std::string& text, std::size_t width, char pad) {
  std::string result = text.substr(0, width);
  result.resize(width, pad);
  return result;
}

std::string without_trailing_blanks(const std::string& text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? "" : text.substr(0, end + 1);
}

std::string first_name_first(std::string_view stored) {
  const std::size_t comma = stored.find(", ");
  if (comma == std::string_view::npos) return std::string(stored);
  const std::string_view name = stored.substr(0, stored.find_last_not_of(' ') + 1);
  std::string turned(name.substr(std::min(comma + 2, name.size())));
  turned += ' ';
  turned += name.substr(0, comma);
  return turned;
}

std::string number_with_leading_blank(long number) {
  return number < 0 ? std::to_string(number) : " " + std::to_string(number);
}

std::string yes_no(bool value) { return value ? "Y" : "N"; }

DateTexts date_texts(const LocalTime& day) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", day.month % 100, day.day % 100,
                day.year % 10000);
  const std::string long_form = text;
  return {long_form, long_form.substr(0, 6) + long_form.substr(8, 2)};
}

double leading_decimal(std::string_view text) {
  return read_leading_decimal(text, {.blanks_anywhere = true, .exponent = false});
}

double leading_decimal_with_exponent(std::string_view text) {
  return read_leading_decimal(text, {.blanks_anywhere = true, .exponent = true});
}

double leading_decimal_to_blank(std::string_view text) {
  return read_leading_decimal(text, {.blanks_anywhere = false, .exponent = false});
}

int rounded_to_whole(double value) {
  if (!(std::fabs(value) < 1e9)) return 0;
  return static_cast<int>(std::nearbyint(value));
}

std::optional<std::int16_t> whole_int16(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  long number = 0;
  for (; i < text.size(); ++i) {
    if (!is_digit(text[i])) return std::nullopt;
    number = number * 10 + (text[i] - '0');
    if (number > 32768) return std::nullopt;  // further digits only make it larger
  }
  if (negative) number = -number;
  if (number > 32767) return std::nullopt;
  return static_cast<std::int16_t>(number);
}

}  // namespace qv
