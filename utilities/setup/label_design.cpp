// "Mailing labels design": the label height, then the label drawn on screen with the fields
// placed by their letters (A# for field 1 to R# for field 18) and read back into the label
// design string of the definition.
#include <algorithm>

#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "utilities/setup/file_setup.h"
#include "utilities/setup/setup_texts.h"

namespace qv {

namespace {

// The size prompt: a window over rows 14-18, "Esc-Cancel" at row 20, column 35, the prompt at
// row 16, column 20 with two digits behind it.
constexpr int kSizeWindowTop = 14;
constexpr int kSizeWindowInnerRows = 3;
constexpr int kSizeCancelRow = 20;
constexpr int kSizeCancelColumn = 35;
constexpr int kSizePromptRow = 16;
constexpr int kSizePromptColumn = 20;
constexpr int kSizeDigits = 2;

// The design screen: box 28 (rows 2-9, columns 32-80) with "Design Label" at row 2, column 49
// and the keys at row 8, column 42; box 26 (rows 2-21, columns 1-30) with field i's letter
// and name at row i + 2, column 3; box 27 from row 11, column 32, D + 2 rows high: the label
// area, whose rows 12 to D + 11, columns 33 to 79, hold the designed lines.
constexpr int kKeysBox = 28;
constexpr int kFieldsBox = 26;
constexpr int kLabelBox = 27;
constexpr int kTitleRow = 2;
constexpr int kTitleColumn = 49;
constexpr int kKeysRow = 8;
constexpr int kKeysColumn = 42;
constexpr int kFieldListFirstRow = 3;
constexpr int kFieldListColumn = 3;
constexpr int kAreaTop = 12;
constexpr int kAreaLeft = 33;
constexpr int kAreaRight = 79;
constexpr int kTypingStops = kAreaRight + 1;  // typing at column 79 leaves the cursor here

constexpr char kDoubleQuote = '"';
constexpr char kFieldMark = '#';

// Draws a box of the menu table without its shadow, `height` rows high.
void draw_unshadowed_box(UiState& ui, int box_number, int height, std::uint8_t fill_attr,
                         std::uint8_t frame_attr) {
  const MenuBox& box = menu_box(ui, box_number);
  draw_box(ui.console, fill_attr, kSingleFrame, frame_attr, 0, box.row, box.column,
           box.row + height - 1, box.column + box.width - 1);
}

// The label height 6-48 asked until one is given; 0 for Esc.
int ask_label_height(UiState& ui) {
  open_dialog_window(ui, kSizeWindowTop, kSizeWindowInnerRows);
  show_at(ui, setup_text::kCancelHint, kSizeCancelRow, kSizeCancelColumn, ui.attrs.normal_attr);
  const std::string prompt = std::string(setup_text::kSelect) + setup_text::kLabelSizePrompt;
  show_at(ui, prompt, kSizePromptRow, kSizePromptColumn, ui.attrs.normal_attr);
  for (;;) {
    set_cursor(ui.console, kSizePromptRow, kSizePromptColumn + static_cast<int>(prompt.size()));
    const TypedLine typed = input_number(ui, kSizeDigits);
    if (ended_with_char(typed, key_char::kEsc)) return 0;
    const int height = typed_whole_number(typed);
    if (height >= kLeastLabelHeight && height <= kMostLabelHeight) return height;
  }
}

void draw_design_screen(UiState& ui, const DatabaseDefinition& definition, int designed_lines) {
  clear_screen(ui);
  hide_cursor(ui.console);
  const ScreenAttributes& attrs = ui.attrs;
  draw_unshadowed_box(ui, kKeysBox, menu_box(ui, kKeysBox).height, attrs.menu_attr,
                      attrs.border_attr);
  show_at(ui, setup_text::kDesignLabelTitle, kTitleRow, kTitleColumn, attrs.title_attr);
  draw_unshadowed_box(ui, kFieldsBox, menu_box(ui, kFieldsBox).height, attrs.menu_attr,
                      attrs.border_attr);
  draw_unshadowed_box(ui, kLabelBox, designed_lines + 2, attrs.normal_attr, attrs.normal_attr);
  for (int i = 1; i <= kLabelDesignFields; ++i) {
    const std::string name = definition.fields[static_cast<std::size_t>(i - 1)].name;
    show_at(ui, std::string(1, static_cast<char>('@' + i)) + "_" + name,
            kFieldListFirstRow + i - 1, kFieldListColumn, attrs.menu_attr);
  }
  show_at(ui, std::string(setup_text::kCancelHint) + setup_text::kSaveAndExitHint, kKeysRow,
          kKeysColumn, attrs.menu_attr);
  const std::vector<std::string> lines = label_design_screen_lines(definition.label_design,
                                                                   designed_lines);
  for (int r = 0; r < designed_lines; ++r) {
    show_at(ui, lines[static_cast<std::size_t>(r)], kAreaTop + r, kAreaLeft, attrs.normal_attr);
  }
}

}  // namespace

std::vector<std::string> label_design_screen_lines(const std::string& design,
                                                   int designed_lines) {
  std::vector<std::string> lines(static_cast<std::size_t>(std::max(designed_lines, 0)));
  if (design.size() < 2 || lines.empty()) return lines;
  const auto width = static_cast<std::size_t>(kLabelDesignWidth);
  std::size_t line = 0;
  for (std::size_t i = 1; i < design.size() && line < lines.size(); ++i) {
    const char c = design[i];
    std::string& text = lines[line];
    if (c == kLabelDesignLineEnd) {
      ++line;
    } else if (c >= 1 && c <= kLabelDesignFields) {
      text += static_cast<char>('@' + c);
      text += kFieldMark;
    } else {
      text += c;
    }
    // A line too long for the label area (a damaged design) shows its first 47 characters.
    if (text.size() > width) text.resize(width);
  }
  return lines;
}

std::string label_design_of_screen_lines(const std::vector<std::string>& lines, int height) {
  std::string design(1, kLabelDesignStart);
  for (const std::string& line : lines) {
    std::string codes;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
      if (upper >= 'A' && upper < 'A' + kLabelDesignFields && i + 1 < line.size() &&
          line[i + 1] == kFieldMark) {
        codes += static_cast<char>(upper - '@');
        ++i;  // the "#" is part of the reference
      } else {
        codes += c;
      }
    }
    codes.erase(codes.find_last_not_of(' ') + 1);
    design += codes;
    design += kLabelDesignLineEnd;
  }
  const int extra = height - static_cast<int>(lines.size());
  if (extra > 0) design.append(static_cast<std::size_t>(extra), kLabelDesignLineEnd);
  return design;
}

void run_label_design(UiState& ui, SetupState& setup) {
  const int height = ask_label_height(ui);
  hide_cursor(ui.console);
  if (height == 0) return;
  const int designed_lines = std::min(height - 1, kMostDesignedLines);
  draw_design_screen(ui, setup.definition, designed_lines);

  const int last_row = kAreaTop + designed_lines - 1;
  int row = kAreaTop;
  int column = kAreaLeft;
  for (;;) {
    const std::uint8_t under = attr_at(ui.console, row, column);
    paint_attributes(ui.console, row, column, row, column, ui.attrs.input_attr);
    read_menu_key(ui);
    paint_attributes(ui.console, row, column, row, column, under);
    if (ui.key.key_scan >= 2) {
      const int scan_code = ui.key.key_scan;
      if (scan_code == scan::kF2) break;
      if (scan_code == scan::kUp && row > kAreaTop) --row;
      if (scan_code == scan::kDown && row < last_row) ++row;
      if (scan_code == scan::kLeft && column > kAreaLeft) --column;
      if (scan_code == scan::kRight && column < kAreaRight) ++column;
      continue;  // other keys are ignored
    }
    const int ch = ui.key.key_char;
    if (ch == key_char::kEsc) return;  // the old design stays
    if (ch < 32) {
      beep(ui.console);
    } else if (ch != kDoubleQuote && column < kTypingStops) {
      put_text(ui.console, std::string(1, static_cast<char>(ch)), row, column,
               ui.attrs.normal_attr);
      ++column;
    }
  }
  std::vector<std::string> lines;
  for (int r = kAreaTop; r <= last_row; ++r) {
    lines.push_back(text_at(ui.console, r, kAreaLeft, kAreaRight - kAreaLeft + 1));
  }
  setup.definition.label_design = label_design_of_screen_lines(lines, height);
}

}  // namespace qv
