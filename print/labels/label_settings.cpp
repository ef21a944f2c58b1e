// The Labels command's settings screen, its test printout and the hand-over to the print run.
#include <algorithm>

#include "common/restart.h"
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/toolbox/toolbox.h"
#include "platform/printer.h"
#include "platform/text_charset.h"
#include "print/channel.h"
#include "print/labels/labels.h"
#include "print/run.h"
#include "print/texts.h"

namespace qv {

namespace {

// A window over rows 4-10 (drawn over the Print menu) with its keys on the bottom border at
// row 10, column 35. Item k on row 5 + k: its label at column 15, the pointer at column 11,
// the value from column 50 (a number after a blank), typed at column 51.
constexpr int kWindowTop = 4;
constexpr int kWindowInnerRows = 5;
constexpr int kKeysRow = 10;
constexpr int kKeysColumn = 35;
constexpr int kLabelColumn = 15;
constexpr int kPointerColumn = 11;
constexpr int kValueColumn = 50;
constexpr int kEntryColumn = 51;
constexpr std::uint8_t kPointerChar = 16;
constexpr std::uint8_t kRangeDash = 196;

enum LabelItem : int { kAcrossItem = 1, kWidthItem, kTypeItem };

int item_row(int item) { return 5 + item; }

std::string width_label(int minimum_width) {
  std::string digits = std::to_string(minimum_width);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), ' ');
  return qv2_text::kLabelWidthPrefix + digits + static_cast<char>(kRangeDash) +
         qv2_text::kLabelWidthSuffix;
}

void show_items(UiState& ui, const LabelSettings& settings) {
  const std::uint8_t attr = ui.attrs.normal_attr;
  show_at(ui, qv2_text::kLabelsAcrossLabel, item_row(kAcrossItem), kLabelColumn, attr);
  show_at(ui, number_with_leading_blank(settings.labels_across), item_row(kAcrossItem),
          kValueColumn, attr);
  show_at(ui, width_label(settings.minimum_label_width), item_row(kWidthItem), kLabelColumn,
          attr);
  show_at(ui, number_with_leading_blank(settings.label_width) + " ", item_row(kWidthItem),
          kValueColumn, attr);
  show_at(ui, qv2_text::kLabelTypeLabel, item_row(kTypeItem), kLabelColumn, attr);
  const std::string type = settings.label_type == 'D'
                               ? std::string(" D")
                               : number_with_leading_blank(settings.label_type - '0');
  show_at(ui, type, item_row(kTypeItem), kValueColumn, attr);
}

void put_pointer(UiState& ui, int item, std::uint8_t ch) {
  fill_rectangle(ui.console, item_row(item), kPointerColumn, item_row(item), kPointerColumn,
                 ui.attrs.normal_attr, ch);
}

// A number of up to `width` digits at the item's entry column, asked again until it lies in
// least..most; Esc keeps the value.
void edit_number(UiState& ui, int item, int width, int least, int most, int& value) {
  for (;;) {
    set_cursor(ui.console, item_row(item), kEntryColumn);
    const TypedLine typed = input_number(ui, width);
    if (ended_with_char(typed, key_char::kEsc)) return;
    const int number = typed_whole_number(typed);
    if (number >= least && number <= most) {
      value = number;
      return;
    }
  }
}

// One character, taken in upper case: 3, 4 or D; an empty answer is 3. Esc keeps the type.
void edit_label_type(UiState& ui, const DatabaseDefinition& definition,
                     LabelSettings& settings) {
  for (;;) {
    set_cursor(ui.console, item_row(kTypeItem), kEntryColumn);
    const TypedLine typed = input_text(ui, 1);
    if (ended_with_char(typed, key_char::kEsc)) return;
    char type = typed.text.empty() ? '3' : typed.text[0];
    if (type == 'd') type = 'D';
    if (type == 'D') {
      settings.label_type = 'D';
      settings.labels_across = 1;
      return;
    }
    if (type == '3' || type == '4') {
      settings.label_type = type;
      settings.minimum_label_width = minimum_label_width(definition, type);
      settings.label_width = std::max(settings.label_width, settings.minimum_label_width);
      return;
    }
  }
}

void edit_item(UiState& ui, const DatabaseDefinition& definition, LabelSettings& settings,
               int item) {
  // Type D prints one label across in the design's own width.
  if (item != kTypeItem && settings.label_type == 'D') {
    beep(ui.console);
    return;
  }
  switch (item) {
    case kAcrossItem:
      edit_number(ui, item, 1, 1, kMostLabelsAcross, settings.labels_across);
      break;
    case kWidthItem:
      edit_number(ui, item, 2, settings.minimum_label_width, kWidestLabel, settings.label_width);
      break;
    default: edit_label_type(ui, definition, settings); break;
  }
  hide_cursor(ui.console);
}

// F3: the test label straight to the printer, when it is ready; else a beep.
void print_test_label(UiState& ui, const DatabaseDefinition& definition, const LabelSettings& settings,
                      const ConfigRecord& config) {
  if (!printer_ready(1)) {
    beep(ui.console);
    return;
  }
  std::string text = label_test_text(definition, settings.label_type);
  if (config.laser_printer != 0) text += kFormFeed;
  std::string bytes;
  if (exchanged_text_charset() == TextCharset::kUtf8) {
    append_cp437_as_utf8(bytes, text);
  } else {
    bytes = text;
  }
  // Failures here are not the print channel's: they reach the error trap.
  PrinterOutput printer = PrinterOutput::open();
  printer.write(bytes);
  printer.close();
}

}  // namespace

// The settings screen: true on F2, false on Esc.
bool edit_label_settings(UiState& ui, const DatabaseDefinition& definition,
                         LabelSettings& settings, const ConfigRecord& config) {
  open_dialog_window(ui, kWindowTop, kWindowInnerRows);
  show_at(ui, qv2_text::kLabelKeys, kKeysRow, kKeysColumn, ui.attrs.normal_attr);
  hide_cursor(ui.console);
  show_items(ui, settings);
  int item = kAcrossItem;
  put_pointer(ui, item, kPointerChar);
  for (;;) {
    read_menu_key(ui);
    if (is_ordinary_key(ui, key_char::kEsc)) return false;
    if (is_extended_key(ui, scan::kF2)) return true;
    if (is_extended_key(ui, scan::kF3)) {
      print_test_label(ui, definition, settings, config);
    } else if (is_extended_key(ui, scan::kUp) && item > kAcrossItem) {
      put_pointer(ui, item, ' ');
      put_pointer(ui, --item, kPointerChar);
    } else if (is_extended_key(ui, scan::kDown) && item < kTypeItem) {
      put_pointer(ui, item, ' ');
      put_pointer(ui, ++item, kPointerChar);
    } else if (is_ordinary_key(ui, key_char::kEnter)) {
      edit_item(ui, definition, settings, item);
      show_items(ui, settings);
    }
  }
}

void run_labels_command(PrintState& state) {
  LabelSettings& settings = state.job.labels;
  settings = LabelSettings{};
  settings.minimum_label_width = minimum_label_width(state.database.definition, '3');
  settings.label_width = settings.minimum_label_width;
  if (!edit_label_settings(state.ui, state.database.definition, settings, state.config)) {
    throw Restart{};
  }
  run_selection_menu(state);
}

}  // namespace qv
