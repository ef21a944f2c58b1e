// A form on paper: its lines with the markers replaced by the date and the record's values.
#include <algorithm>

#include "common/database/data_file.h"
#include "common/toolbox/toolbox.h"
#include "print/channel.h"
#include "print/forms/form_texts.h"
#include "print/forms/forms.h"

namespace qv {

namespace {

// Only the first 79 characters of a line are printed: the 80th column is never printed.
constexpr std::size_t kPrintedColumns = 79;
constexpr std::size_t kMonthNameLength = 3;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "Mar 5, 2024" from today's mm-dd-yyyy.
std::string written_date(const std::string& today_long) {
  if (today_long.size() < 10) return today_long;
  const int month = std::clamp((today_long[0] - '0') * 10 + (today_long[1] - '0'), 1, 12);
  const int day = (today_long[3] - '0') * 10 + (today_long[4] - '0');
  return std::string(qv2_text::kMonthNames).substr((month - 1) * kMonthNameLength,
                                                   kMonthNameLength) +
         number_with_leading_blank(day) + ", " + today_long.substr(6, 4);
}

// The field number of a marker at `at` (the character after "#" or "^"): one digit 1-9 and,
// when the next character is a digit, that one too. 0 when there is none.
int marker_field_number(std::string_view line, std::size_t at) {
  if (at >= line.size() || !is_digit(line[at]) || line[at] == '0') return 0;
  int number = line[at] - '0';
  if (at + 1 < line.size() && is_digit(line[at + 1])) number = number * 10 + (line[at + 1] - '0');
  return number;
}

// The value a marker prints for field f.
void append_field(std::string& out, const FormPrintout& form, std::string_view record, int f,
                  char marker) {
  const FieldView& view = form.layout.fields[static_cast<std::size_t>(f - 1)];
  const FieldDefinition& field = form.definition.fields[static_cast<std::size_t>(f - 1)];
  if (field.invisible) {
    out.append(static_cast<std::size_t>(view.width), ' ');
  } else if (view.storage == FieldStorage::kShortDate || view.storage == FieldStorage::kLongDate) {
    out += display_text(record, view);
  } else if (marker == '^') {
    const std::string_view stored = field_text(record, view);
    out += padded(first_name_first(stored), stored.size());
  } else {
    out += field_text(record, view);
  }
}

// One line of the form with its markers replaced; false when a "\" ended the form in it.
bool fill_form_line(std::string& out, std::string_view line, const FormPrintout& form,
                    std::string_view record, int field_count) {
  int skip = 0;  // digits of a field number still to pass over
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\\') return false;
    if (skip > 0) {
      --skip;
      continue;
    }
    switch (c) {
      case '[': out += written_date(form.texts.today_long); break;
      case '@': out += form.texts.today_short; break;
      case '#':
      case '^': {
        const int f = marker_field_number(line, i + 1);
        if (f == 0 || f > field_count) break;  // the marker is dropped, the digits stay text
        skip = f < 10 ? 1 : 2;
        append_field(out, form, record, f, c);
        break;
      }
      default: out += c;
    }
  }
  return true;
}

}  // namespace

void print_form(UiState& ui, PrintChannel& channel, const FormPrintout& form,
                std::string_view form_text, std::string_view record) {
  const int field_count = std::min<int>(form.definition.field_count,
                                        static_cast<int>(form.layout.fields.size()));
  std::string out;
  for (int k = 0; k < kFormLines; ++k) {
    const std::size_t start = static_cast<std::size_t>(k) * kFormLineWidth;
    std::string_view line =
        start < form_text.size() ? form_text.substr(start, kPrintedColumns) : std::string_view{};
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    out.clear();
    const bool goes_on = fill_form_line(out, line, form, record, field_count);
    print_line(ui, channel, out);
    if (!goes_on) break;
  }
  form_feed_if_set(ui, channel, form.config);
}

void print_form_record(const PrintoutParts& parts, int /*record_number*/) {
  const FormPrintout form{parts.database.definition, parts.data.layout, parts.texts,
                          parts.config};
  print_form(parts.ui, parts.output.channel, form, parts.job.form_text, parts.data.record);
}

void print_forms_end(const PrintoutParts& parts) {
  form_feed_if_set(parts.ui, parts.output.channel, parts.config);
}

}  // namespace qv
