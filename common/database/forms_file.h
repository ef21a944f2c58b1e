// The forms file (base name + "Z"): the database's four free-form forms, pages of text into
// which markers place field values and the date when a form is printed. File setup writes it
// with four blank forms; the print program's Forms command designs, names and prints them.
//
// A random-access file of 4 records of 5300 bytes; record n (1-4) holds form n from offset
// (n - 1) * 5300:
//
// | Offset | Width | Meaning                                                               |
// |--------|-------|-----------------------------------------------------------------------|
// |    0   | 5280  | form text: 66 lines of 80 characters, line k at offset (k - 1) * 80   |
// | 5280   |   20  | form name, padded with blanks                                         |
//
// A form is defined when its text holds a character other than a blank or byte 0; a name of
// blanks only is "not named". The markers inside the text ("\", "@", "[", "#" and "^" followed
// by a field number) mean something only to the printing of a form, not to this file.
//
// Reading: a file that does not exist holds four blank forms; bytes missing from a short file
// read as blanks; bytes after record 4 are not read.
//
// Saving one form rewrites its own record only: every other byte of the file stays as it was
// (a missing file is first made of four blank forms), and the file is replaced whole through a
// temporary file, so that a failure leaves the old one as it was.
#pragma once

#include <array>
#include <string>

namespace qv {

inline constexpr int kFormCount = 4;
inline constexpr int kFormLines = 66;
inline constexpr int kFormLineWidth = 80;
inline constexpr int kFormTextLength = kFormLines * kFormLineWidth;  // 5280
inline constexpr int kFormNameLength = 20;
inline constexpr int kFormRecordLength = kFormTextLength + kFormNameLength;  // 5300

struct Form {
  std::string text = std::string(kFormTextLength, ' ');  // always 5280 characters
  std::string name = std::string(kFormNameLength, ' ');  // always 20 characters, as stored

  bool operator==(const Form&) const = default;
};

// forms[n - 1] is form n. A default FormsFile is what file setup writes: four blank forms.
struct FormsFile {
  std::array<Form, kFormCount> forms;

  bool operator==(const FormsFile&) const = default;
};

// base name + "Z".
std::string forms_file_name(const std::string& base_name);

// A text that holds a character other than a blank or byte 0.
bool form_is_defined(const Form& form);

// Writes the four records (each text and name cut or blank-padded to its width) through a
// temporary file, so that a failure leaves the old file as it was; errors are the file layer's
// QvErrors.
void write_forms_file(const std::string& base_name, const FormsFile& file);
// Form n (1-4) as record n, the rest of the file kept (see Saving above); a number outside 1-4
// is error 5. Errors are the file layer's QvErrors.
void write_form(const std::string& base_name, int n, const Form& form);
// The four forms as the file holds them (see Reading above). Errors are the file layer's.
FormsFile read_forms_file(const std::string& base_name);

}  // namespace qv
