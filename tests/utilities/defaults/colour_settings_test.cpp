#include <gtest/gtest.h>

#include <string>

#include "common/config/config_file.h"
#include "common/screen/menu_tables.h"
#include "platform/errors.h"
#include "tests/common/temp_folder.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"
#include "utilities/defaults/colour_settings.h"

namespace qv {
namespace {

using testing::HeadlessScreen;
using namespace testing::key_codes;

constexpr char kBlock = '\xDB';
const std::string kPointer = "\xCD\x10";

struct ColourRun {
  testing::TempFolder folder;
  HeadlessScreen s;
  ConfigRecord config = default_config();  // 7 on 1, menus 0 on 7
  explicit ColourRun(bool monochrome = false) {
    s.ui.menus = load_utilities_menu_table();
    s.ui.monochrome = monochrome;
    if (monochrome) reduce_to_monochrome(config, ProgramKind::kUtilities);
    apply_screen_settings(config, s.ui);
  }
  // Runs the colour screen; true when it was left, false when the keys ran out.
  bool run() {
    try {
      change_colours(s.ui, config);
      return true;
    } catch (const InputExhausted&) {
      return false;
    }
  }
  void choose(int item, int downs) {
    for (int i = 1; i < item; ++i) s.backend.press(kDown);
    s.backend.press(kEnter);
    for (int i = 0; i < downs; ++i) s.backend.press(kDown);
    s.backend.press(kEnter);
  }
};

TEST(ColourScreen, PaletteSwatchesAndMenu) {
  ColourRun r;
  r.run();
  const HeadlessScreen& s = r.s;
  EXPECT_EQ(s.text(2, 55, 13), "Color choices");
  EXPECT_EQ(s.text(2, 52, 1), "\xDA");
  EXPECT_EQ(s.text(19, 70, 1), "\xD9");
  for (int entry = 0; entry < 16; ++entry) {
    EXPECT_EQ(s.text(entry + 3, 53, 17), std::string(17, kBlock)) << entry;
    EXPECT_EQ(s.attr(entry + 3, 53), entry) << entry;
    EXPECT_EQ(s.attr(entry + 3, 69), entry) << entry;
  }
  EXPECT_EQ(s.text(4, 18, 13), "Change colors");
  EXPECT_EQ(s.attr(4, 18), s.ui.attrs.title_attr);
  EXPECT_EQ(s.text(5, 12, 11), "Normal text");
  EXPECT_EQ(s.text(18, 12, 8), "Esc=exit");
  // Swatch k on row k + 4, columns 5-7, in colour k; the frame from (4, 4) to (17, 8).
  const int colours[] = {7, 1, 0, 7, 0, 4, 14, 14, 7, 15, 15, 11};
  for (int k = 1; k <= 12; ++k) {
    EXPECT_EQ(s.text(k + 4, 5, 3), std::string(3, kBlock)) << k;
    EXPECT_EQ(s.attr(k + 4, 6), colours[k - 1]) << k;
  }
  EXPECT_EQ(s.text(4, 4, 1), "\xDA");
  EXPECT_EQ(s.text(17, 8, 1), "\xD9");
  EXPECT_EQ(s.text(23, 14, 47), "Use cursor keys and press ENTER to change color");
}

TEST(ColourScreen, MonochromePaletteIsOneBlackBarAndFifteenWhite) {
  ColourRun r(true);
  r.run();
  EXPECT_EQ(r.s.attr(3, 60), 0);
  for (int entry = 1; entry < 16; ++entry) EXPECT_EQ(r.s.attr(entry + 3, 60), 7) << entry;
}

TEST(ColourScreen, PointerStartsAtEntryZeroAndStopsAtTheItemsLimit) {
  struct Case {
    int item;
    int downs;
    int pointer_row;  // where the pointer stands after the downs
  };
  const Case cases[] = {
      {1, 3, 6},     // normal text: entry 3
      {2, 20, 10},   // normal background: entries 0-7 only
      {4, 20, 18},   // menu background: down to 15
      {3, 0, 3},     // starts at 0, not at the present colour 0 ... nor elsewhere
      {7, 0, 3},     // time is 14, the pointer still starts at 0
  };
  for (const Case& c : cases) {
    ColourRun r;
    for (int i = 1; i < c.item; ++i) r.s.backend.press(kDown);
    r.s.backend.press(kEnter);
    r.s.backend.press(kUp);  // nothing above entry 0
    for (int i = 0; i < c.downs; ++i) r.s.backend.press(kDown);
    r.run();
    EXPECT_EQ(r.s.text(c.pointer_row, 49, 2), kPointer) << c.item;
    for (int row = 3; row <= 18; ++row) {
      if (row != c.pointer_row) {
        EXPECT_EQ(r.s.text(row, 49, 2), "  ") << c.item << " " << row;
      }
    }
  }
}

TEST(ColourScreen, EnterTakesTheColourEscKeepsIt) {
  struct Case {
    bool leave;  // Esc=exit at the end
  };
  for (const Case c : {Case{false}, Case{true}}) {
    ColourRun r;
    r.choose(7, 12);            // time: 12
    r.s.backend.press(kEnter);  // normal text ...
    r.s.backend.press(kDown);
    r.s.backend.press(kEsc);    // ... kept
    if (c.leave) r.s.backend.press(kEsc);
    EXPECT_EQ(r.run(), c.leave);
    if (c.leave) {
      EXPECT_EQ(r.config.time_color, 12);
      EXPECT_EQ(r.config.normal_text_color, 7);
    } else {
      EXPECT_EQ(r.s.attr(11, 6), 12);  // the swatch of item 7 shows the new colour
      EXPECT_EQ(r.s.attr(5, 6), 7);
      EXPECT_EQ(r.config.time_color, 14);  // the settings change only on leaving
    }
  }
}

TEST(ColourScreen, SameColourForTextAndBackgroundIsRefused) {
  struct Case {
    const char* what;
    int item;
    int downs;
    KeyCode finish;
  };
  const Case cases[] = {
      {"normal text 1 on background 1, Esc=exit", 1, 1, kEsc},
      {"menu background 0 under menu text 0, Preview", 4, 0, key('P')},
  };
  for (const Case& c : cases) {
    ColourRun r;
    const ConfigRecord before = r.config;
    r.choose(c.item, c.downs);
    r.s.backend.press(c.finish);
    EXPECT_FALSE(r.run()) << c.what;
    EXPECT_EQ(r.s.backend.beeps, 1) << c.what;
    EXPECT_EQ(r.s.text(23, 14, 53), "Text and background are the same color....press ENTER")
        << c.what;
    r.s.backend.press(kEnter);
    EXPECT_FALSE(r.run()) << c.what;
    EXPECT_EQ(r.s.text(4, 18, 13), "Change colors") << c.what;  // the screen stays
    EXPECT_EQ(r.config, before) << c.what;
  }
}

TEST(ColourScreen, PreviewInTheNewColoursThenBackInTheOld) {
  ColourRun r;
  const std::uint8_t old_normal = r.s.ui.attrs.normal_attr;
  r.choose(2, 4);   // normal background 4
  r.choose(8, 2);   // screen field names 2
  r.s.backend.type("P");
  EXPECT_FALSE(r.run());
  const HeadlessScreen& s = r.s;
  EXPECT_EQ(s.text(1, 37, 7), "Preview");
  EXPECT_EQ(s.attr(1, 37), 0x47);
  EXPECT_EQ(s.text(11, 30, 5), "Title");
  EXPECT_EQ(s.attr(11, 30), 0x74);
  EXPECT_EQ(s.text(13, 23, 4), "Menu");
  EXPECT_EQ(s.text(21, 20, 26), "Normal text and background");
  EXPECT_EQ(s.attr(21, 20), 0x47);
  EXPECT_EQ(s.text(3, 20, 18), "Screen field names");
  EXPECT_EQ(s.attr(3, 20), 0x42);
  EXPECT_EQ(s.text(8, 20, 4), "Time");
  EXPECT_EQ(s.attr(8, 20), 0x4E);
  EXPECT_EQ(s.text(25, 36, 4), "ress");
  EXPECT_EQ(s.attr(25, 36), old_normal);  // the ENTER prompt already in the old colours

  r.s.backend.press(kEnter);
  EXPECT_FALSE(r.run());
  EXPECT_EQ(s.text(4, 18, 13), "Change colors");
  EXPECT_EQ(s.attr(2, 55), 0x17);  // the colour screen in the old colours
  EXPECT_EQ(r.config.normal_background, 4);  // the new colours are in the settings

  r.s.backend.press(kEsc);  // Esc=exit: the new colours in use
  EXPECT_TRUE(r.run());
  EXPECT_EQ(r.s.ui.attrs.normal_attr, 0x47);
  EXPECT_EQ(r.s.console.clock.attr, 0x4E);
}

}  // namespace
}  // namespace qv
