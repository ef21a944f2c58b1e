// Text routines and the file and printer services (see toolbox.h).
#include "common/toolbox/toolbox.h"

#include "platform/printer.h"

namespace qv {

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

int count_files(const std::string& specification) {
  return static_cast<int>(matching_file_names(specification).size());
}

std::vector<std::string> read_file_names(const std::string& specification) {
  std::vector<std::string> names = matching_file_names(specification);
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

}  // namespace qv
