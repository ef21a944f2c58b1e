// Screens the setup commands share: the cleared screen and the two-column field list.
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "utilities/setup/file_setup.h"

namespace qv {
namespace {

constexpr int kColumnsWindowTop = 2;  // dialog window rows 2 to 21
constexpr int kColumnsWindowInnerRows = 18;
constexpr int kLeftColumn = 11;       // odd fields
constexpr int kMiddleColumn = 40;     // the dividing line, then the even fields
constexpr int kColumnsBottomRow = 21;
constexpr char kVerticalLine = '\xB3';  // 179
constexpr char kTeeDown = '\xC2';       // 194, joins the dividing line to the top frame
constexpr char kTeeUp = '\xC1';         // 193, and to the bottom frame
constexpr char kLookupMark = '\xDB';    // 219
constexpr std::size_t kLookupNameWidth = 21;

std::string number_in_two_columns(int number) {
  std::string text = std::to_string(number);
  return text.size() < 2 ? " " + text : text;
}

// Number, two blanks and the name; in the lookup variant the name is cut and a lookup field
// shows the number of its source field.
std::string field_column_text(const DatabaseDefinition& definition, int n, bool lookup_variant) {
  const FieldDefinition& field = definition.fields[n - 1];
  std::string name = field.name;
  if (lookup_variant) {
    name = name.substr(0, kLookupNameWidth);
    if (field.lookup_source != 0) {
      name += kLookupMark + number_with_leading_blank(field.lookup_source) + " ";
    }
  }
  return number_in_two_columns(n) + "  " + name;
}

}  // namespace

std::string number_with_leading_blank(int number) {
  return number < 0 ? std::to_string(number) : " " + std::to_string(number);
}

void show_field_columns(UiState& ui, const DatabaseDefinition& definition, bool lookup_variant) {
  clear_screen(ui);
  open_dialog_window(ui, kColumnsWindowTop, kColumnsWindowInnerRows);
  const std::uint8_t attr = ui.attrs.normal_attr;
  for (int i = 1; i < kFieldSlots; i += 2) {
    const int row = (i + 1) / 2 + 2;  // rows 3 to 20
    show_at(ui, field_column_text(definition, i, lookup_variant), row, kLeftColumn, attr);
    show_at(ui, kVerticalLine + field_column_text(definition, i + 1, lookup_variant), row,
            kMiddleColumn, attr);
  }
  show_at(ui, std::string(1, kTeeDown), kColumnsWindowTop, kMiddleColumn, attr);
  show_at(ui, std::string(1, kTeeUp), kColumnsBottomRow, kMiddleColumn, attr);
}

}  // namespace qv
