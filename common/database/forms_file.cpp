// Reading and writing the forms file NAMEZ.
#include "common/database/forms_file.h"

#include <algorithm>

#include "platform/files.h"

namespace qv {

namespace {

constexpr std::size_t kRecordBytes = kFormRecordLength;
constexpr std::size_t kFileBytes = kRecordBytes * kFormCount;

// The text cut or blank-padded to the width.
std::string fitted(const std::string& text, int width) {
  std::string result = text.substr(0, static_cast<std::size_t>(width));
  result.resize(static_cast<std::size_t>(width), ' ');
  return result;
}

}  // namespace

std::string forms_file_name(const std::string& base_name) { return base_name + "Z"; }

bool form_is_defined(const Form& form) {
  return std::any_of(form.text.begin(), form.text.end(), [](char c) { return c != ' ' && c != '\0'; });
}

void write_forms_file(const std::string& base_name, const FormsFile& file) {
  std::string bytes;
  bytes.reserve(kFileBytes);
  for (const Form& form : file.forms) {
    bytes += fitted(form.text, kFormTextLength);
    bytes += fitted(form.name, kFormNameLength);
  }
  write_file_atomically(forms_file_name(base_name), bytes);
}

FormsFile read_forms_file(const std::string& base_name) {
  const std::string name = forms_file_name(base_name);
  FormsFile file;
  if (!file_exists(name)) return file;
  std::string bytes(kFileBytes, ' ');
  File::open(name, FileMode::kRead).read_at(0, bytes.data(), bytes.size());
  for (std::size_t n = 0; n < file.forms.size(); ++n) {
    Form& form = file.forms[n];
    form.text = bytes.substr(n * kRecordBytes, kFormTextLength);
    form.name = bytes.substr(n * kRecordBytes + kFormTextLength, kFormNameLength);
  }
  return file;
}

}  // namespace qv
