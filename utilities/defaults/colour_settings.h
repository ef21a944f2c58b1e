// "Color" of the Defaults menu: the twelve colours of QV.CFG chosen from a palette of the
// sixteen text colours, each shown as a swatch, with a preview of the whole scheme.
#pragma once

#include <array>

#include "common/config/config_file.h"
#include "common/screen/ui_state.h"

namespace qv {

inline constexpr int kColourCount = 12;   // items 1-12 of box 17
inline constexpr int kPaletteSize = 16;

// Palette entries 0-15: the colour numbers, or on a monochrome adapter black then fifteen
// whites.
std::array<int, kPaletteSize> colour_palette(bool monochrome);

// The colour screen until "Preview" or "Esc=exit" finds two different colours for text and
// background. The new colours go into config and ui.attrs on leaving with "Esc=exit", and the
// clock takes its new colour; after "Preview" they are in config while the screen stays in the
// colours it had.
void change_colours(UiState& ui, ConfigRecord& config);

}  // namespace qv
