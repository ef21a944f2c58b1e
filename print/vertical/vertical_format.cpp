// Vertical format: its settings screen, the note wrapping and the block per record.
#include "print/vertical/vertical_format.h"

#include <algorithm>

#include "common/database/record_layout.h"
#include "common/screen/key_readers.h"
#include "common/toolbox/toolbox.h"
#include "print/channel.h"
#include "print/reports/column_report.h"
#include "print/run.h"
#include "print/texts.h"

namespace qv {

namespace {

// The settings screen: a window over rows 5-11 with "Print Vertical" at row 5, column 33; its
// two items keep their rows of the report settings (8 and 9).
constexpr SettingsWindow kVerticalWindow{5, 5, qv2_text::kVerticalTitle, 33};

// A block needs its fields and notes and this many lines more of the page before it.
constexpr int kPageRuleLines = 12;

// A note line looks for its break among the 51 positions from its first.
constexpr int kBreakWindow = kNoteLineWidth + 1;

// The line's blanks overwritten from its start by as much of the text as fits.
void fill_note_line(std::string& line, std::string_view text) {
  const std::size_t shown = std::min(text.size(), line.size());
  std::copy_n(text.begin(), shown, line.begin());
}

}  // namespace

std::vector<std::string> wrap_note(std::string_view text, int line_count) {
  std::vector<std::string> lines(static_cast<std::size_t>(std::max(line_count, 0)),
                                 std::string(kNoteLineWidth, ' '));
  if (lines.empty() || text.empty()) return lines;
  const int last = static_cast<int>(text.size()) - 1;  // the text's last position (from 0)
  int p = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    int j = std::min(p + kBreakWindow - 1, last);
    while (j >= p && !(text[static_cast<std::size_t>(j)] == ' ' || j == last)) --j;
    if (j < p) continue;  // a word longer than the line: this line stays blank
    fill_note_line(lines[i], text.substr(static_cast<std::size_t>(p),
                                         static_cast<std::size_t>(j - p + 1)));
    p = j;
    while (p < last && text[static_cast<std::size_t>(p)] == ' ') ++p;
    // Nothing but blanks (or one last character) left: the remaining lines stay blank.
    if (p == last) return lines;
  }
  fill_note_line(lines.back(), text.substr(static_cast<std::size_t>(p)));
  return lines;
}

void print_vertical_record(const PrintoutParts& parts, int record_number) {
  const ReportSettings& settings = parts.job.settings;
  const LoadedDatabase& database = parts.database;
  const DatabaseDefinition& definition = database.definition;
  PageCounters& page = parts.output.page;
  const int field_count = fields_in_use(definition);
  if (field_count + page.lines_on_page + database.note_lines + kPageRuleLines >
      settings.page_length) {
    end_page(parts.ui, parts.output, parts.config, settings);
    page.lines_on_page = 0;
    pause_at_page_end(parts.ui, parts.output.channel, settings);
    // Esc at the pause: this record is not printed (nor counted), and the run ends.
    if (settings.pause_between_pages && is_ordinary_key(parts.ui, key_char::kEsc)) {
      page.records_printed -= 1;
      return;
    }
  }

  const std::string& record = parts.data.record;
  const RecordLayout& layout = parts.data.layout;
  const int name_width = std::max<int>(definition.longest_name_length, 0);
  std::string& line = parts.output.line;
  for (int n = 1; n <= field_count && n <= static_cast<int>(layout.fields.size()); ++n) {
    if (n == database.note_field) continue;
    const FieldDefinition& field = definition.fields[static_cast<std::size_t>(n - 1)];
    const FieldView& view = layout.fields[static_cast<std::size_t>(n - 1)];
    line.assign(field.name);
    if (static_cast<int>(field.name.size()) < name_width) {
      line.append(static_cast<std::size_t>(name_width) - field.name.size(), ' ');
    }
    line += ":  ";
    if (field.invisible) {
      line += ' ';
    } else if (view.storage == FieldStorage::kShortDate ||
               view.storage == FieldStorage::kLongDate) {
      line += display_text(record, view);
    } else {
      line += field_text(record, view);
    }
    print_line(parts, line);
  }
  const bool has_note = database.note_field >= 1 &&
                        database.note_field <= static_cast<int>(layout.fields.size());
  if (has_note) {
    const FieldView& note = layout.fields[static_cast<std::size_t>(database.note_field - 1)];
    for (const std::string& note_line : wrap_note(field_text(record, note), database.note_lines)) {
      print_line(parts, note_line);
    }
  }
  line.clear();
  line += '#';
  line += number_with_leading_blank(record_number);
  line += record[static_cast<std::size_t>(layout.flag_offset)];
  print_line(parts, line);
  print_line(parts, " ");
  page.lines_on_page += field_count + database.note_lines + 2 - (has_note ? 1 : 0);
}

void end_vertical_copy(const PrintoutParts& parts) {
  end_page(parts.ui, parts.output, parts.config, parts.job.settings);
}

void run_vertical_command(PrintState& state) {
  if (!edit_report_settings(state.ui, state.job.settings, state.database, kPauseItem,
                            kPageLengthItem, kVerticalWindow)) {
    return;
  }
  run_selection_menu(state);
}

}  // namespace qv
