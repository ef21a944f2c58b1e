#include "utilities/defaults/ask_setting.h"

#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/screen/prompts.h"

namespace qv {

namespace {

// Box 33: row 14, column 20, 4 rows by 38 columns; its items are not drawn.
constexpr int kSettingBox = kYesNoSettingBox;
constexpr ScreenText kCurrentLabel{"Current setting: ", 16, 23};
constexpr int kCurrentValueColumn = 40;  // on the label's row
// Asked at the box's row + 1, column + 2: row 15, column 22.
constexpr const char* kQuestion = "Type in new setting (Y/N/Esc) ";

}  // namespace

std::optional<int> ask_setting(UiState& ui, int current) {
  draw_menu_box(ui, kSettingBox);
  show_at(ui, kCurrentLabel, ui.attrs.menu_attr);
  show_at(ui, current == 1 ? "Y" : "N", kCurrentLabel.row, kCurrentValueColumn,
          ui.attrs.menu_attr);
  switch (ask_yes_no_inside_box(ui, kSettingBox, kQuestion)) {
    case YesNoAnswer::kYes: return 1;
    case YesNoAnswer::kNo: return 0;
    case YesNoAnswer::kCancel: break;
  }
  return std::nullopt;
}

}  // namespace qv
