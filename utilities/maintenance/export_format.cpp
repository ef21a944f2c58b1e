// Export values and the eight formats' records; the checks of the export prompts.
#include <algorithm>
#include <cmath>

#include "common/database/record_layout.h"
#include "common/toolbox/toolbox.h"
#include "platform/files.h"
#include "utilities/maintenance/export.h"

namespace qv {

namespace {

// Word Perfect merge marks: this code follows each value, with CR LF after it.
constexpr char kWordPerfectFieldEnd = 18;
// Written after the last value of a Word Perfect record, with CR LF after it.
constexpr char kWordPerfectRecordEnd = 5;
const std::string kLineEnd = "\r\n";

bool is_blank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Formats 1, 2 and 5: a quote on both sides when the stored text holds a comma; format 5 also
// when it holds a double quote, which is then written twice, as CSV readers expect.
bool quoted(ExportFormat format, std::string_view stored) {
  switch (format) {
    case ExportFormat::kMicrosoftWord:
      return true;
    case ExportFormat::kCommaDelimited:
      // Format 5 also quotes for an embedded double quote. The test looks at the stored text, not
      // the value written, so a trailing-blank trim doesn't change it.
      return stored.find_first_of(",\"") != std::string_view::npos;
    case ExportFormat::kUserDelimiter:
    case ExportFormat::kProfessionalWrite:
      return stored.find(',') != std::string_view::npos;
    default:
      return false;
  }
}

void append_doubling_quotes(std::string& out, std::string_view value) {
  for (const char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
}

// Formats 3, 4, 6 and 7 put nothing between values.
bool has_separator(ExportFormat format) {
  return format == ExportFormat::kUserDelimiter || format == ExportFormat::kProfessionalWrite ||
         format == ExportFormat::kCommaDelimited || format == ExportFormat::kMicrosoftWord;
}

}  // namespace

ExportLayout make_export_layout(ExportFormat format, char delimiter,
                                const DatabaseDefinition& definition,
                                const std::vector<int>& field_list) {
  const RecordLayout record = record_layout_of(definition);
  ExportLayout layout;
  layout.format = format;
  // Formats 2, 5 and 8 also read layout.delimiter, so every other format gets ','.
  layout.delimiter = format == ExportFormat::kUserDelimiter ? delimiter : ',';
  for (int n : field_list) {
    // Field numbers outside 1 to the layout's field count are skipped, so the layout has no column
    // for them.
    if (n < 1 || n > static_cast<int>(record.fields.size())) continue;
    const FieldDefinition& field = definition.fields[static_cast<std::size_t>(n - 1)];
    layout.columns.push_back(
        ExportColumn{record.fields[static_cast<std::size_t>(n - 1)], field.type, field.name});
  }
  return layout;
}

std::string export_value(const ExportColumn& column, ExportFormat format, std::string_view record) {
  const std::string_view stored = field_text(record, column.view);
  switch (column.type) {
    case FieldType::kDate:
    case FieldType::kUpdate:
      // Date types are converted in every format, and before any blank check.
      return to_display_date(stored, false);
    case FieldType::kYear:
      return to_display_date(stored, true);
    default:
      break;
  }
  // E.g. a Character value "Smith   " is written as "Smith" in format 5 and as "Smith   " in
  // format 3. An all-blank value keeps its width in every format.
  if (format == ExportFormat::kFixedLength || format == ExportFormat::kTextEditor ||
      column.type != FieldType::kCharacter || is_blank(stored)) {
    return std::string(stored);
  }
  return without_trailing_blanks(std::string(stored));
}

std::string export_header(const ExportLayout& layout) {
  if (layout.format != ExportFormat::kMicrosoftWord) return "";
  std::string header;
  for (std::size_t i = 0; i < layout.columns.size(); ++i) {
    if (i > 0) header += ',';
    header += '"' + layout.columns[i].name + '"';
  }
  return header + kLineEnd;
}

void append_export_record(std::string& out, const ExportLayout& layout, std::string_view record) {
  const ExportFormat format = layout.format;
  for (std::size_t i = 0; i < layout.columns.size(); ++i) {
    const ExportColumn& column = layout.columns[i];
    if (i > 0 && has_separator(format)) out += layout.delimiter;
    const bool quote = quoted(format, field_text(record, column.view));
    if (quote) out += '"';
    // Only format 5 doubles inner quotes. For example, say "hi" becomes "say ""hi""". Format 8
    // quotes without doubling.
    if (quote && format == ExportFormat::kCommaDelimited) {
      append_doubling_quotes(out, export_value(column, format, record));
    } else {
      out += export_value(column, format, record);
    }
    if (quote) out += '"';
    // Peachtext ends each value with CR LF, and its switch case below adds nothing after the
    // record.
    if (format == ExportFormat::kPeachtext) out += kLineEnd;
    if (format == ExportFormat::kWordPerfect) {
      out += kWordPerfectFieldEnd;
      out += kLineEnd;
    }
  }
  switch (format) {
    case ExportFormat::kFixedLength:
    case ExportFormat::kPeachtext:
      break;
    case ExportFormat::kWordPerfect:
      out += kWordPerfectRecordEnd;
      out += kLineEnd;
      break;
    default:
      out += kLineEnd;
      break;
  }
}

char delimiter_of_entry(const std::string& typed) {
  const double code = leading_decimal_with_exponent(typed);
  // A number from 1 up to just under 255.5 is rounded to its character. E.g. "9" gives the tab
  // character and "44" gives ','. "0" or "300" fall through to their first character, '0' or '3'.
  if (code >= 1 && code < 255.5) return static_cast<char>(std::lround(code));
  return typed.empty() ? ',' : typed.front();
}

bool is_acceptable_export_name(const std::string& typed) {
  // A "." may give the name an extension (air.csv) but not start it: a hidden file, or the
  // folder itself.
  if (typed.empty() || static_cast<unsigned char>(typed.front()) < '!' || typed.front() == '.') {
    // A first character below '!' rules out a leading blank or control character.
    return false;
  }
  return typed.find_first_of(": \\/") == std::string::npos;
}

}  // namespace qv
