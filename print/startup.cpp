// Start-up of the print program, run afresh at every restart.
#include "common/config/config_file.h"
#include "common/config/custom_menu.h"
#include "common/config/macros.h"
#include "common/config/macro_file.h"
#include "common/database/database_change.h"
#include "common/database/key_index.h"
#include "common/screen/menu_tables.h"
#include "common/screen/primitives.h"
#include "common/select/search_entry.h"
#include "common/toolbox/toolbox.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "print/print_state.h"
#include "print/texts.h"

namespace qv {

namespace {

// Records above these counts give record numbers a fourth and a fifth digit.
constexpr int kFourDigitCount = 1000;
constexpr int kFiveDigitCount = 10000;

// The report defaults of the configuration, and the page-number format split at its first "#".
void take_report_defaults(const ConfigRecord& config, PrintoutTexts& texts) {
  const std::string& format = config.page_number_format;
  const std::size_t mark = format.find('#');
  texts.page_number_prefix = format.substr(0, mark);
  texts.page_number_suffix = mark == std::string::npos ? "" : format.substr(mark + 1);
}

// The record count from the key index header. An index that does not exist yet holds no
// records.
int read_record_count(const std::string& base_name) {
  const std::string name = key_index_file_name(base_name);
  if (!file_exists(name)) return 0;
  const int count = read_index_header(name).record_count;
  return count < 0 ? 0 : count;
}

// The first of the names that exists, "" when none does.
std::string first_existing(std::initializer_list<std::string> names) {
  for (const std::string& name : names)
    if (file_exists(name)) return name;
  return "";
}

}  // namespace

std::string base_name_of_command_line(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) line += argument + " ";
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  return upper_cased(line.substr(start, line.find(' ', start) - start));
}

void start_up(PrintState& state) {
  UiState& ui = state.ui;
  ui.program = ProgramKind::kPrint;

  // 1. Cursor, shared texts, the date, the two screen save areas.
  hide_cursor(ui.console);
  const DateTexts today = date_texts(ui.console.backend->now());
  state.texts.today_long = today.long_form;
  state.texts.today_short = today.short_form;
  for (ScreenBuffer& area : state.save_areas) area.assign(kPageCells, Cell{});

  // 2. The error trap is the caller's (run_print). 3. The menu table.
  ui.menus = load_print_menu_table();

  // 4. Macros: the texts of QV.MAC, when it exists, for the macro keys.
  load_macros(ui, kPrintMacroLines);

  // 5. QV.CFG, the attributes (reduced on a monochrome display) and the clock.
  ui.monochrome = is_monochrome_adapter(adapter_class_of_display(ui.console));
  state.config = load_config(ProgramKind::kPrint, ui.monochrome);
  apply_screen_settings(state.config, ui);

  // 6. Report defaults.
  take_report_defaults(state.config, state.texts);

  // 7. The database.
  LoadedDatabase& database = state.database;
  database.base_name = base_name_of_command_line(state.command_line);

  // 8. The definition with its Note field, once a change that was cut off is undone.
  recover_interrupted_change(database.base_name);
  const PrintDefinition loaded = read_definition_file_for_print(database.base_name);
  database.definition = loaded.definition;
  database.note_field = loaded.note_field;
  database.note_lines = loaded.note_lines;

  // 9. The defined-report table, as far as it is sound: a damaged slot is not defined.
  database.report_slots = read_report_table_file_as_far_as_sound(database.base_name);

  // 10. The record count.
  database.record_count = read_record_count(database.base_name);
  database.record_number_digits = 3 + (database.record_count > kFourDigitCount ? 1 : 0) +
                                  (database.record_count > kFiveDigitCount ? 1 : 0);

  // 11. A custom menu: the database's own, else the shared one.
  const std::string own_menu = database.base_name + qv2_text::kCustomMenuSuffix;
  state.custom_menu_file = first_existing({own_menu, qv2_text::kSharedCustomMenu});
  state.custom_menu = load_custom_menu(ui, {own_menu, qv2_text::kSharedCustomMenu});
  state.custom_menu_loaded = state.custom_menu.active;

  // 12. A search filter file: the database's own, else the shared one.
  database.filter_file = find_search_filter_file(database.base_name);
  if (!database.filter_file.empty()) {
    database.filter_offer_mode = read_filter_offer_mode(database.filter_file);
  }

  // 13. Every file read above is closed again.
  state.started = true;
}

}  // namespace qv
