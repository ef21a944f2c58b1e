// "Import file" on the screen: the format menu, the destination and source prompts, the
// "Copying" window and the command's own error handler.
#include <string>

#include "common/restart.h"
#include "common/screen/error_report.h"
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "utilities/maintenance/import.h"
#include "utilities/program_state.h"
#include "utilities/texts.h"

namespace qv {

namespace {

constexpr int kFormatBox = 30;        // row 4, column 29, 8 rows by 24 columns
constexpr int kFormatItems = 5;       // Peachtext .. Qorvale; Esc is hot key 6
constexpr int kDestinationWidth = 7;  // a base name
constexpr int kSourceWidth = 12;      // a file name with its extension
constexpr int kShowEvery = 256;       // records between two refreshes of the real screen

constexpr ScreenText kTitle{"Import File", 4, 35};             // on box 30's top frame
constexpr ScreenText kSelectFormat{"Select format", 11, 34};   // on its bottom frame
constexpr ScreenText kDestinationPrompt{"Destination file ", 14, 12};
constexpr ScreenText kSourcePrompt{"Import file ", 16, 12};
constexpr ScreenText kCancelHint{utilities_text::kCancelHint, 19, 35};  // prompt window frame
constexpr ScreenText kCopying{"Copying", 22, 12};
constexpr ScreenText kCount{"", 22, 37};                       // records read / written
constexpr ScreenText kDone{"Done", 22, 66};
// What did not go in as it was, in the prompt window's free rows.
constexpr ScreenText kLeftOut{"Database full, records left out: ", 17, 12};
constexpr ScreenText kNotDates{"Not dates, stored blank: ", 18, 12};
constexpr ScreenText kUnmapped{"Characters stored as ?: ", 18, 43};

constexpr int kPromptWindowTop = 13;  // rows 13-19: 5 inner rows
constexpr int kPromptWindowRows = 5;
constexpr int kCopyWindowTop = 21;    // rows 21-23: 1 inner row
constexpr int kCopyWindowRows = 1;

// Step 1: the format menu on a fresh desktop. Esc restarts the program.
ImportFormat choose_format(UiState& ui) {
  clear_screen(ui);
  draw_desktop(ui);
  ui.current_box = kFormatBox;
  draw_menu_box(ui, kFormatBox);
  hide_cursor(ui.console);
  show_at(ui, kTitle, ui.attrs.title_attr);
  show_at(ui, kSelectFormat, ui.attrs.title_attr);
  draw_menu_items(ui, kFormatBox);
  const int selection = run_menu_bar(ui, kFormatBox);
  if (selection < 1 || selection > kFormatItems) throw Restart{};
  return static_cast<ImportFormat>(selection);
}

// A name typed after the prompt and its folder; false on Esc. An empty entry asks again; F2
// and F3 go on editing what was typed. A file name scrolls in its cells over up to
// kFileNameCapacity characters.
bool ask_name(UiState& ui, const ScreenText& prompt, const std::string& folder, int width,
              bool file_name, std::string& name) {
  const std::string text = prompt.text + folder;
  std::string typed;
  for (;;) {
    show_at(ui, text, prompt.row, prompt.column, ui.attrs.normal_attr);
    set_cursor(ui.console, prompt.row, prompt.column + static_cast<int>(text.size()));
    const TypedLine line =
        file_name ? input_file_name(ui, width, typed) : input_text(ui, width, typed);
    if (ended_with_char(line, key_char::kEsc)) return false;
    typed = line.text;
    if (ended_with_char(line, key_char::kEnter) && !typed.empty()) {
      name = typed;
      return true;
    }
  }
}

// Steps 2 to 11 for one choice of format; false when the user goes back to the format menu.
bool run_import(ProgramState& state, ImportFormat format) {
  UiState& ui = state.ui;
  open_dialog_window(ui, kPromptWindowTop, kPromptWindowRows);
  show_at(ui, kCancelHint, ui.attrs.normal_attr);

  std::string destination;
  if (!ask_name(ui, kDestinationPrompt, state.data_path, kDestinationWidth, false, destination)) {
    return false;
  }
  ImportJob job = load_destination(format, state.data_path + destination);

  std::string typed;
  if (!ask_name(ui, kSourcePrompt, state.import_export_path, kSourceWidth, true, typed)) return false;
  if (format == ImportFormat::kQorvale) {
    std::string base_name;
    if (!database_source_name(typed, base_name)) return false;
    job.source = state.import_export_path + base_name;
  } else {
    job.source = state.import_export_path + typed;
    if (!file_exists(job.source)) return false;
  }
  prepare_source(job);

  open_dialog_window(ui, kCopyWindowTop, kCopyWindowRows);
  show_at(ui, kCopying, ui.attrs.normal_attr);
  const ImportTally tally = copy_records(job, [&ui](int shown) {
    show_at(ui, std::to_string(shown), kCount.row, kCount.column, ui.attrs.normal_attr);
    if (shown % kShowEvery == 0) present(ui.console);
  });
  show_at(ui, kDone, ui.attrs.normal_attr);
  const std::pair<const ScreenText&, long long> counts[] = {
      {kLeftOut, tally.left_out}, {kNotDates, tally.not_dates}, {kUnmapped, tally.unmapped_characters}};
  for (const auto& [label, count] : counts) {
    if (count > 0) {
      show_at(ui, std::string(label.text) + std::to_string(count), label.row, label.column,
              ui.attrs.normal_attr);
    }
  }
  press_enter_prompt(ui);
  return true;
}

}  // namespace

void import_file(ProgramState& state) {
  for (;;) {
    try {
      const ImportFormat format = choose_format(state.ui);
      if (run_import(state, format)) throw Restart{};
    } catch (...) {
      // The database is as it was before the import. After ENTER the format menu comes back.
      report_error(state.ui, error_number_of_current_exception());
    }
  }
}

}  // namespace qv
