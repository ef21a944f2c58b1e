/*
 * Copies the twelve colours of config into a working table, lets the user change them one item at
 * a time from a palette drawn beside box 17, and writes them back only when Preview or Exit is
 * chosen and both the normal and the menu text differ from their backgrounds. Each pass of
 * change_colours redraws the whole screen from the working table, so a chosen colour shows as its
 * swatch on the next pass. kColourSettings maps item numbers to config fields and is used both to
 * load and to store, so its order must match box 17's items. On Exit the derived attributes stay
 * in ui.attrs and the screen settings are applied; on Preview they are used only to draw the
 * sample and are then put back.
 */
#include "utilities/defaults/colour_settings.h"

#include <string>

#include "common/screen/key_readers.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "platform/console.h"
#include "platform/keys.h"

namespace qv {

namespace {

// The colours in the order of box 17's items 1-12.
constexpr int ConfigRecord::*kColourSettings[kColourCount] = {
    &ConfigRecord::normal_text_color, &ConfigRecord::normal_background,
    &ConfigRecord::menu_text_color,   &ConfigRecord::menu_background,
    &ConfigRecord::menu_border_color, &ConfigRecord::menu_title_color,
    &ConfigRecord::time_color,        &ConfigRecord::field_names_color,
    &ConfigRecord::screen_text_color, &ConfigRecord::screen_data_color,
    &ConfigRecord::tabular_color,     &ConfigRecord::note_color,
};
// Only the items the code tests by name are listed: any item from 1 to kColourCount goes straight
// to choose_colour, and only the two text/background pairs are checked on leaving.
enum ColourItem : int { kNormalText = 1, kNormalBackground = 2, kMenuText = 3,
                        kMenuBackground = 4, kPreview = 13, kExit = 14 };
using ColourTable = std::array<int, kColourCount>;  // colour k is [k - 1]

constexpr char kSolidBlock = '\xDB';  // character 219

// The palette: a frame from (2, 52) to (19, 70), entry i a bar on row i + 3, columns 53-69.
constexpr int kPaletteTop = 2, kPaletteLeft = 52, kPaletteBottom = 19, kPaletteRight = 70;
constexpr int kFirstBarRow = 3;
constexpr int kBarLeft = 53, kBarRight = 69;
constexpr ScreenText kPaletteTitle{"Color choices", 2, 55};
constexpr int kPointerColumn = 49;           // on the entry's row
constexpr const char* kPointer = "\xCD\x10";  // characters 205, 16
constexpr const char* kNoPointer = "  ";
// choose_colour stops the pointer at this entry for item 2, so the normal background can take only
// palette entries 0-7, while every other item reaches entry 15.
constexpr int kLastBackground = 7;            // the normal background takes entries 0-7

// Box 17 at row 4, column 10; swatches in a frame from (4, 4) to (17, 8), colour k on row
// k + 4, columns 5-7.
constexpr int kColourBox = 17;
constexpr ScreenText kColourTitle{"Change colors", 4, 18};
constexpr int kSwatchTop = 4, kSwatchLeft = 4, kSwatchBottom = 17, kSwatchRight = 8;
constexpr int kSwatchRowOffset = 4;
constexpr int kSwatchFirstColumn = 5, kSwatchLastColumn = 7;

// The hint window: rows 22-24.
constexpr int kHintWindowTop = 22;
constexpr int kHintWindowRows = 1;
constexpr ScreenText kHint{"Use cursor keys and press ENTER to change color", 23, 14};
constexpr ScreenText kSameColour{"Text and background are the same color....press ENTER", 23,
                                 14};

// The preview: box 31 at row 11, column 21, and two dialog windows.
constexpr int kPreviewBox = 31;
constexpr ScreenText kPreviewTitle{"Preview", 1, 37};
constexpr ScreenText kSampleTitle{"Title", 11, 30};
constexpr ScreenText kSampleMenu{"Menu", 13, 23};
constexpr int kSamplesWindowTop = 2, kSamplesWindowRows = 6;
constexpr int kNormalWindowTop = 19, kNormalWindowRows = 3;
constexpr ScreenText kSampleNormal{"Normal text and background", 21, 20};
constexpr int kSampleColumn = 20;
struct Sample {
  const char* text;
  int row;
  int ConfigRecord::*colour;
};
constexpr Sample kSamples[] = {
    {"Screen field names", 3, &ConfigRecord::field_names_color},
    {"Screen text", 4, &ConfigRecord::screen_text_color},
    {"Screen data", 5, &ConfigRecord::screen_data_color},
    {"Tabular data", 6, &ConfigRecord::tabular_color},
    {"Note", 7, &ConfigRecord::note_color},
    {"Time", 8, &ConfigRecord::time_color},
};

// The colour number is used directly as the attribute byte, keeping its low eight bits: colour 12
// gives attribute 12, and 260 would give 4.
std::uint8_t colour_attr(int colour) { return static_cast<std::uint8_t>(colour & 0xFF); }

// Background times sixteen plus foreground: background 1 with foreground 14 gives 1 * 16 + 14 =
// 30.
std::uint8_t sample_attr(int background, int foreground) {
  return static_cast<std::uint8_t>((background * 16 + foreground) & 0xFF);
}

// Steps 1-4: palette, box 17 with its title, swatches and the hint.
void draw_colour_screen(UiState& ui, const ColourTable& colours, bool monochrome) {
  Console& console = ui.console;
  clear_screen(ui);
  draw_frame(console, kPaletteTop, kPaletteLeft, kPaletteBottom, kPaletteRight, kSingleFrame,
             ui.attrs.normal_attr);
  // The bars come from colour_palette, so on a monochrome adapter bars 1-15 all show colour 7.
  const std::array<int, kPaletteSize> palette = colour_palette(monochrome);
  for (int entry = 0; entry < kPaletteSize; ++entry) {
    const int row = kFirstBarRow + entry;
    fill_rectangle(console, row, kBarLeft, row, kBarRight, colour_attr(palette[entry]),
                   kSolidBlock);
  }
  show_at(ui, kPaletteTitle, ui.attrs.normal_attr);

  draw_menu_box(ui, kColourBox);
  draw_menu_items(ui, kColourBox);
  show_at(ui, kColourTitle, ui.attrs.title_attr);

  draw_frame(console, kSwatchTop, kSwatchLeft, kSwatchBottom, kSwatchRight, kSingleFrame,
             ui.attrs.normal_attr);
  // The swatches show the working table, not config, so choices not yet stored are visible; colour
  // 1 lands on row 5 and colour 12 on row 16, inside the frame's rows 4-17.
  for (int k = 1; k <= kColourCount; ++k) {
    const int row = kSwatchRowOffset + k;
    fill_rectangle(console, row, kSwatchFirstColumn, row, kSwatchLastColumn,
                   colour_attr(colours[static_cast<std::size_t>(k - 1)]), kSolidBlock);
  }

  open_dialog_window(ui, kHintWindowTop, kHintWindowRows);
  show_at(ui, kHint, ui.attrs.normal_attr);
  hide_cursor(console);
}

// Step 6: the pointer from entry 0; ENTER takes the entry's colour, Esc nothing.
void choose_colour(UiState& ui, ColourTable& colours, int item, bool monochrome) {
  // The pointer always starts at entry 0, not at the item's current colour; last bounds Down at 7
  // for the normal background and 15 otherwise, and Up stops at 0.
  const int last = item == kNormalBackground ? kLastBackground : kPaletteSize - 1;
  int entry = 0;
  for (;;) {
    show_at(ui, kPointer, kFirstBarRow + entry, kPointerColumn, ui.attrs.normal_attr);
    read_menu_key(ui);
    int moved = entry;
    if (is_extended_key(ui, scan::kUp) && entry > 0) moved = entry - 1;
    if (is_extended_key(ui, scan::kDown) && entry < last) moved = entry + 1;
    // Esc leaves the working table as it was.
    if (is_ordinary_key(ui, key_char::kEsc)) return;
    if (is_ordinary_key(ui, key_char::kEnter)) {
      // The value stored is the palette value at the entry, so on monochrome any entry after 0
      // stores 7.
      colours[static_cast<std::size_t>(item - 1)] =
          colour_palette(monochrome)[static_cast<std::size_t>(entry)];
      return;
    }
    // The old pointer is erased only when it really moves; the new one is drawn at the top of the
    // next pass.
    if (moved != entry) {
      show_at(ui, kNoPointer, kFirstBarRow + entry, kPointerColumn, ui.attrs.normal_attr);
      entry = moved;
    }
  }
}

// Draws with whatever ui.attrs holds, which change_colours has just derived from the new config;
// each sample line uses the normal background with its own foreground, for example background 1
// and note colour 14 give attribute 30.
void show_preview(UiState& ui, const ConfigRecord& config) {
  clear_screen(ui);
  draw_desktop(ui);
  draw_menu_box(ui, kPreviewBox);
  show_at(ui, kPreviewTitle, ui.attrs.normal_attr);
  show_at(ui, kSampleTitle, ui.attrs.title_attr);
  show_at(ui, kSampleMenu, ui.attrs.menu_attr);
  open_dialog_window(ui, kSamplesWindowTop, kSamplesWindowRows);
  open_dialog_window(ui, kNormalWindowTop, kNormalWindowRows);
  show_at(ui, kSampleNormal, ui.attrs.normal_attr);
  for (const Sample& sample : kSamples) {
    show_at(ui, sample.text, sample.row, kSampleColumn,
            sample_attr(config.normal_background, config.*sample.colour));
  }
}

}  // namespace

std::array<int, kPaletteSize> colour_palette(bool monochrome) {
  std::array<int, kPaletteSize> palette{};
  for (int entry = 0; entry < kPaletteSize; ++entry) {
    // Entry 0 is always 0; on monochrome every other entry is 7, otherwise entry i is colour i.
    palette[static_cast<std::size_t>(entry)] = monochrome ? (entry == 0 ? 0 : 7) : entry;
  }
  return palette;
}

void change_colours(UiState& ui, ConfigRecord& config) {
  // A working copy, so config is written only after the text/background check passes.
  ColourTable colours{};
  for (int k = 0; k < kColourCount; ++k) {
    colours[static_cast<std::size_t>(k)] = config.*kColourSettings[k];
  }
  auto colour = [&colours](int item) { return colours[static_cast<std::size_t>(item - 1)]; };
  for (;;) {
    draw_colour_screen(ui, colours, ui.monochrome);
    const int item = run_menu_bar(ui, kColourBox);
    if (item >= 1 && item <= kColourCount) {
      choose_colour(ui, colours, item, ui.monochrome);
      continue;
    }
    // Any other menu result just loops back to a redraw.
    if (item != kPreview && item != kExit) continue;

    // Both pairs must differ before anything is stored: normal text 7 on normal background 7
    // beeps, shows the warning and redraws after ENTER, with the working table still holding every
    // choice.
    if (colour(kNormalBackground) == colour(kNormalText) ||
        colour(kMenuBackground) == colour(kMenuText)) {
      beep(ui.console);
      show_at(ui, kSameColour, ui.attrs.normal_attr);
      wait_for_enter(ui);
      continue;
    }
    for (int k = 0; k < kColourCount; ++k) {
      config.*kColourSettings[k] = colours[static_cast<std::size_t>(k)];
    }
    // kept lets a preview put the old attributes back, so the colour screen returns in its old
    // colours while config already holds the new ones.
    const ScreenAttributes kept = ui.attrs;
    ui.attrs = derive_screen_attributes(config);
    if (item == kExit) {
      // The clock is switched again so that it takes its new colour.
      apply_screen_settings(config, ui);
      return;
    }
    // The preview needs the new attributes; they are restored before the ENTER prompt, so the
    // prompt and the next redraw use the old ones.
    show_preview(ui, config);
    ui.attrs = kept;
    press_enter_prompt(ui);
  }
}

}  // namespace qv
