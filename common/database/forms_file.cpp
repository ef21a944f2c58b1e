// Reading and writing the forms file NAMEZ.
#include "common/database/forms_file.h"

#include <algorithm>

#include "common/toolbox/toolbox.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace qv {

namespace {

constexpr std::size_t kRecordBytes = kFormRecordLength;
constexpr std::size_t kFileBytes = kRecordBytes * kFormCount;

// A form as its record: the text, then the name, each cut or blank-padded to its width.
std::string record_bytes(const Form& form) {
  return padded(form.text, kFormTextLength) + padded(form.name, kFormNameLength);
}

}  // namespace

std::string forms_file_name(const std::string& base_name) { return base_name + "Z"; }

bool form_is_defined(const Form& form) {
  return std::any_of(form.text.begin(), form.text.end(), [](char c) { return c != ' ' && c != '\0'; });
}

void write_forms_file(const std::string& base_name, const FormsFile& file) {
  std::string bytes;
  bytes.reserve(kFileBytes);
  for (const Form& form : file.forms) bytes += record_bytes(form);
  write_file_atomically(forms_file_name(base_name), bytes);
}

void write_form(const std::string& base_name, int n, const Form& form) {
  if (n < 1 || n > kFormCount) throw QvError(error::kIllegalFunctionCall);
  const std::string name = forms_file_name(base_name);
  // A database made elsewhere may have no forms file: saving makes it.
  std::string bytes = file_exists(name) ? read_whole_file(name) : std::string();
  if (bytes.size() < kFileBytes) bytes.resize(kFileBytes, ' ');
  bytes.replace(static_cast<std::size_t>(n - 1) * kRecordBytes, kRecordBytes, record_bytes(form));
  write_file_atomically(name, bytes);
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
