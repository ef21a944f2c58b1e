// "Get directory": the defined reports listed; a chosen one shows its print fields on the field
// list and then its settings.
#include "common/screen/field_columns.h"
#include "common/screen/key_readers.h"
#include "common/screen/menu.h"
#include "common/toolbox/toolbox.h"
#include "print/definitions/definition_texts.h"
#include "print/definitions/report_definitions.h"
#include "print/reports/column_report.h"
#include "print/texts.h"

namespace qv {

namespace {

// The field list's heading at row 2, column 30.
constexpr int kFieldsHeadingRow = 2;
constexpr int kFieldsHeadingColumn = 30;

// The settings: a window over rows 6-18, "Report" and the slot number at row 6, column 35.
constexpr int kSettingsWindowTop = 6;
constexpr int kSettingsWindowInnerRows = 11;
constexpr int kSettingsTitleRow = 6;
constexpr int kSettingsTitleColumn = 35;

// "Report 3 ": the word and the number in the usual numeric form.
std::string report_and_number(int slot) {
  return qv2_text::kReportWord + number_with_leading_blank(slot) + " ";
}

void show_print_fields(UiState& ui, const LoadedDatabase& database, const PrintJob& job,
                       int slot) {
  field_list_screen(ui, database.definition);
  show_at(ui, report_and_number(slot) + qv2_text::kPrintFieldsWord, kFieldsHeadingRow,
          kFieldsHeadingColumn, ui.attrs.normal_attr);
  for (int field : job.print_fields) show_field_name_inverse(ui, database.definition, field);
  press_enter_prompt(ui);
}

void show_slot_settings(UiState& ui, const PrintJob& job, int slot) {
  clear_screen(ui);
  open_dialog_window(ui, kSettingsWindowTop, kSettingsWindowInnerRows);
  show_at(ui, report_and_number(slot), kSettingsTitleRow, kSettingsTitleColumn,
          ui.attrs.normal_attr);
  show_report_settings(ui, job.settings, kPauseItem, kPrintDateItem);
  press_enter_prompt(ui);
}

}  // namespace

void report_directory(PrintState& state) {
  UiState& ui = state.ui;
  const LoadedDatabase& database = state.database;
  for (;;) {
    const int slot = choose_defined_slot(ui, database, qv2_text::kSelectReportToView);
    if (slot == 0) return;
    PrintJob job;
    load_report_slot(report_slot(database, slot), job);
    show_print_fields(ui, database, job, slot);
    show_slot_settings(ui, job, slot);
  }
}

}  // namespace qv
