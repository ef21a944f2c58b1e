// The Forms command: its menu, the forms list, the choice of a form to design or to print.
#include "common/database/forms_file.h"
#include "common/restart.h"
#include "common/screen/key_readers.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/toolbox/toolbox.h"
#include "print/forms/form_texts.h"
#include "print/forms/forms.h"
#include "print/run.h"
#include "print/texts.h"

namespace qv {

namespace {

// The Forms menu: box 9 (rows 6-12, columns 23-40), its title at row 6, column 29.
constexpr int kFormsMenuBox = 9;
constexpr int kFormsTitleColumn = 29;
enum FormsMenuItem : int { kDesignItem = 1, kPrintItem, kCancelItem };

// The forms list: a window over rows 11-21; form n at row n + 11, column 24.
constexpr int kListTop = 11;
constexpr int kListInnerRows = 9;
constexpr int kListColumn = 24;
// The choice of a form: the list inside a double frame over rows 1-24, the prompt at row 25,
// from column 20 to design, from column 21 to print.
constexpr int kFrameTop = 1;
constexpr int kFrameBottom = 24;
constexpr int kChoiceRow = 25;
constexpr int kDesignChoiceColumn = 20;
constexpr int kPrintChoiceColumn = 21;

FormsList read_forms_list(const std::string& base_name) {
  const FormsFile file = read_forms_file(base_name);
  FormsList list;
  for (std::size_t i = 0; i < list.size(); ++i) {
    list[i] = {file.forms[i].name, form_is_defined(file.forms[i])};
  }
  return list;
}

bool any_defined(const FormsList& list) {
  for (const FormListEntry& entry : list) {
    if (entry.defined) return true;
  }
  return false;
}

void show_forms_list(UiState& ui, const FormsList& list) {
  open_dialog_window(ui, kListTop, kListInnerRows);
  for (int n = 1; n <= kFormCount; ++n) {
    const FormListEntry& entry = list[static_cast<std::size_t>(n - 1)];
    std::string text = number_with_leading_blank(n) + " ";
    if (!entry.defined) {
      text += qv2_text::kFormNotDefined;
    } else if (without_trailing_blanks(entry.name).empty()) {
      text += qv2_text::kFormNotNamed;
    } else {
      text += entry.name;
    }
    show_at(ui, text, kListTop + n, kListColumn, ui.attrs.normal_attr);
  }
}

// The prompt at row 25 over the list in its double frame, then one key: a form number 1-4
// that `acceptable` takes (others beep), or 0 for Esc. Other keys are ignored.
template <typename Acceptable>
int choose_form(UiState& ui, const char* prompt, int column, Acceptable acceptable) {
  draw_frame(ui.console, kFrameTop, 1, kFrameBottom, kScreenColumns, kDoubleFrame,
             ui.attrs.normal_attr);
  show_at(ui, std::string(prompt) + qv2_text::kCancelHint, kChoiceRow, column,
          ui.attrs.normal_attr);
  for (;;) {
    read_menu_key(ui);
    if (is_ordinary_key(ui, key_char::kEsc)) return 0;
    const int n = ui.key.key_char - '0';
    if (ui.key.key_scan > 1 || n < 1 || n > kFormCount) continue;
    if (acceptable(n)) return n;
    beep(ui.console);
  }
}

void show_forms_menu(UiState& ui) {
  clear_status_line(ui);
  ui.current_box = kFormsMenuBox;
  draw_menu_box(ui, kFormsMenuBox);
  show_at(ui, qv2_text::kFormsTitle, menu_box(ui, kFormsMenuBox).row, kFormsTitleColumn,
          ui.attrs.title_attr);
  draw_menu_items(ui, kFormsMenuBox);
  hide_cursor(ui.console);
}

}  // namespace

void forms_command(PrintState& state) {
  UiState& ui = state.ui;
  const std::string& base_name = state.database.base_name;
  FormsList list = read_forms_list(base_name);
  const FormDesignerParts designer{state.database, state.config, state.texts};
  for (;;) {
    close_all_files(state.output.channel, state.selection);
    show_forms_menu(ui);
    switch (run_menu_bar(ui, kFormsMenuBox)) {
      case kDesignItem: {
        show_forms_list(ui, list);
        const int n = choose_form(ui, qv2_text::kSelectFormToUse, kDesignChoiceColumn,
                                  [](int) { return true; });
        if (n == 0) break;
        clear_screen(ui);
        design_form(ui, designer, n, list);
        break;
      }
      case kPrintItem: {
        show_forms_list(ui, list);
        if (!any_defined(list)) {
          press_enter_prompt(ui);
          break;
        }
        const int n = choose_form(ui, qv2_text::kSelectFormToPrint, kPrintChoiceColumn,
                                  [&](int k) { return list[static_cast<std::size_t>(k - 1)].defined; });
        if (n == 0) break;
        clear_status_line(ui);
        state.job.form_text = read_forms_file(base_name).forms[static_cast<std::size_t>(n - 1)].text;
        run_selection_menu(state);
        return;  // "Esc=exit" of the record selection: back to the Print menu
      }
      default: throw Restart{};  // "Esc=cancel"
    }
  }
}

}  // namespace qv
