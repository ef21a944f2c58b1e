// "Export file" on the screen: the format menu, the delimiter, the source and new-file prompts,
// the field list, the record choice, the writing, and the command's own error handler.
#include <string>
#include <vector>

#include "common/database/database_files.h"
#include "common/database/key_index.h"
#include "common/database/record_layout.h"
#include "common/restart.h"
#include "common/screen/error_report.h"
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/field_columns.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/select/external_sort.h"
#include "common/select/search_entry.h"
#include "platform/errors.h"
#include "utilities/maintenance/export.h"
#include "utilities/program_state.h"
#include "utilities/texts.h"

namespace qv {

namespace {

constexpr int kFormatBox = 4;          // row 7, column 24, 11 rows by 33 columns
constexpr int kFormatCount = 8;        // items 1-8; Esc-exit is item 9
constexpr ScreenText kTitle{"Export File", 7, 35};             // on box 4's top frame
constexpr ScreenText kSelectFormat{"Select format", 17, 34};   // on its bottom frame

constexpr int kDelimiterWindowTop = 15;  // rows 15-20
constexpr int kDelimiterWindowRows = 4;
constexpr ScreenText kDelimiterPrompt{"Enter delimiter or ASCII decimal value of delimiter ", 17, 12};
constexpr int kDelimiterWidth = 3;

constexpr int kNameWindowTop = 8;  // rows 8-16
constexpr int kNameWindowRows = 7;
constexpr ScreenText kNameTitle{"Export file", 8, 35};  // the main-menu item's text
constexpr ScreenText kCancelHint{utilities_text::kCancelHint, 16, 35};
constexpr ScreenText kSourcePrompt{"Existing data file ", 9, 12};
constexpr ScreenText kNewFilePrompt{"Name of new file ", 13, 12};
constexpr int kBaseNameWidth = 7;

constexpr int kRecordChoiceBox = 5;  // row 4, column 9: Order, All, Search, Esc=cancel
constexpr ScreenText kRecordChoiceTitle{"Selection criteria", 4, 11};
constexpr ScreenText kSelectSortField{"sort field", 24, 14};

// Where the command goes next; the error handler goes back to kSource after a missing file
// and to kFormat after any other error.
enum class ExportStep { kFormat, kDelimiter, kSource, kNewFile, kFields, kRecordChoice };

struct ExportSession {
  ExportFormat format = ExportFormat::kCommaDelimited;
  char delimiter = ',';
  std::string database;  // data folder + typed base name
  DatabaseDefinition definition;
  int record_count = 0;
  std::string new_file;  // transfer folder + typed name
  std::vector<int> field_list;
};

// Text typed after a prompt and its folder into `width` cells (a file name scrolls over up
// to kFileNameCapacity characters); false on Esc.
bool ask_text(UiState& ui, const ScreenText& prompt, const std::string& folder, int width,
              bool file_name, std::string& typed) {
  const std::string text = prompt.text + folder;
  show_at(ui, text, prompt.row, prompt.column, ui.attrs.normal_attr);
  set_cursor(ui.console, prompt.row, prompt.column + static_cast<int>(text.size()));
  const TypedLine line = file_name ? input_file_name(ui, width) : input_text(ui, width);
  if (ended_with_char(line, key_char::kEsc)) return false;
  typed = line.text;
  return true;
}

// Step 1. "Esc-exit" restarts the program.
ExportStep choose_format(UiState& ui, ExportSession& session) {
  clear_screen(ui);
  ui.current_box = kFormatBox;
  draw_menu_box(ui, kFormatBox);
  hide_cursor(ui.console);
  show_at(ui, kTitle, ui.attrs.title_attr);
  show_at(ui, kSelectFormat, ui.attrs.title_attr);
  draw_menu_items(ui, kFormatBox);
  const int selection = run_menu_bar(ui, kFormatBox);
  if (selection < 1 || selection > kFormatCount) throw Restart{};
  session.format = static_cast<ExportFormat>(selection);
  return session.format == ExportFormat::kUserDelimiter ? ExportStep::kDelimiter
                                                         : ExportStep::kSource;
}

// Step 2, format 1 only.
ExportStep ask_delimiter(UiState& ui, ExportSession& session) {
  open_dialog_window(ui, kDelimiterWindowTop, kDelimiterWindowRows);
  for (;;) {
    std::string typed;
    if (!ask_text(ui, kDelimiterPrompt, "", kDelimiterWidth, false, typed)) return ExportStep::kFormat;
    if (typed.empty()) continue;
    session.delimiter = delimiter_of_entry(typed);
    return ExportStep::kSource;
  }
}

// Step 3: the source database, its definition and record count.
ExportStep ask_source(ProgramState& state, ExportSession& session) {
  UiState& ui = state.ui;
  clear_screen(ui);
  open_dialog_window(ui, kNameWindowTop, kNameWindowRows);
  show_at(ui, kNameTitle, ui.attrs.normal_attr);
  show_at(ui, kCancelHint, ui.attrs.normal_attr);
  std::string typed;
  if (!ask_text(ui, kSourcePrompt, state.data_path, kBaseNameWidth, false, typed)) {
    return ExportStep::kFormat;
  }
  session.database = state.data_path + typed;
  StoredDatabase found = open_stored_database(session.database);
  session.definition = std::move(found.definition);
  session.record_count = found.record_count;
  return ExportStep::kNewFile;
}

// Step 4: the new file's name. A name that would overwrite one of the source database's own
// files is refused like a malformed one, with a beep.
ExportStep ask_new_file(ProgramState& state, ExportSession& session) {
  UiState& ui = state.ui;
  for (;;) {
    std::string typed;
    if (!ask_text(ui, kNewFilePrompt, state.import_export_path, kBaseNameWidth, true, typed)) {
      return ExportStep::kSource;
    }
    if (!is_acceptable_export_name(typed)) continue;
    const std::string new_file = state.import_export_path + typed;
    if (names_database_file(new_file, session.database)) {
      beep(ui.console);
      continue;
    }
    session.new_file = new_file;
    return ExportStep::kFields;
  }
}

// "Order": the sort field; 0 when the user goes back to the record choice.
int ask_sort_field(UiState& ui, const DatabaseDefinition& definition) {
  return choose_one_field(
      ui, definition,
      std::string(utilities_text::kSelectPrefix) + kSelectSortField.text +
          utilities_text::kLongCancelHint,
      kSelectSortField.row, kSelectSortField.column);
}

// Steps 6 to 8: the record choice, then the writing; ends with a restart.
ExportStep choose_records_and_write(ProgramState& state, ExportSession& session) {
  UiState& ui = state.ui;
  draw_menu_box(ui, kRecordChoiceBox);
  show_at(ui, kRecordChoiceTitle, ui.attrs.title_attr);
  draw_menu_items(ui, kRecordChoiceBox);
  const int selection = run_menu_bar(ui, kRecordChoiceBox);
  if (selection < 1 || selection > static_cast<int>(RecordChoice::kSearch)) {
    return ExportStep::kFormat;
  }
  const RecordChoice choice = static_cast<RecordChoice>(selection);

  int sort_field = 0;
  SearchCriteria criteria;
  clear_criteria(criteria);
  if (choice == RecordChoice::kOrder) {
    sort_field = ask_sort_field(ui, session.definition);
    if (sort_field == 0) return ExportStep::kRecordChoice;
  } else if (choice == RecordChoice::kSearch) {
    const FieldListPainter painter = [](UiState& u, const DatabaseDefinition& d) {
      show_field_columns(u, d);
    };
    if (enter_criteria(ui, session.definition, criteria, painter) == SearchOutcome::kCancelled) {
      return ExportStep::kRecordChoice;
    }
  }

  {
    DataFile data = open_data_file(data_file_name(session.database),
                                   record_layout_of(session.definition), true);
    std::vector<int> order;
    if (choice == RecordChoice::kOrder) {
      sort_records(ui, data, session.record_count, {SortKey{sort_field, false}},
                   state.temporary_path);
      order = read_sort_pointers(state.temporary_path, session.record_count);
      read_all_records(data, session.record_count);  // visited in sorted order
    }
    const ExportLayout layout = make_export_layout(session.format, session.delimiter,
                                                   session.definition, session.field_list);
    write_export_file(ui, session.new_file, layout, data, session.record_count, choice, criteria,
                      order);
  }  // all files closed
  delete_sort_files(state.temporary_path);
  press_enter_prompt(ui);
  throw Restart{};
}

ExportStep run_step(ProgramState& state, ExportSession& session, ExportStep step) {
  switch (step) {
    case ExportStep::kFormat:
      return choose_format(state.ui, session);
    case ExportStep::kDelimiter:
      return ask_delimiter(state.ui, session);
    case ExportStep::kSource:
      return ask_source(state, session);
    case ExportStep::kNewFile:
      return ask_new_file(state, session);
    case ExportStep::kFields:
      return choose_export_fields(state.ui, session.definition, session.field_list)
                 ? ExportStep::kRecordChoice
                 : ExportStep::kSource;
    case ExportStep::kRecordChoice:
      return choose_records_and_write(state, session);
  }
  return ExportStep::kFormat;
}

}  // namespace

void export_file(ProgramState& state) {
  ExportSession session;
  ExportStep step = ExportStep::kFormat;
  for (;;) {
    try {
      step = run_step(state, session, step);
    } catch (...) {
      const int number = error_number_of_current_exception();
      // The files opened by the step are closed by now.
      delete_sort_files(state.temporary_path);
      report_error(state.ui, number);
      step = number == error::kFileNotFound ? ExportStep::kSource : ExportStep::kFormat;
    }
  }
}

}  // namespace qv
