// The yes/no setting dialog of the Defaults menu, used for Safeguard, View commands, Help
// colors, Time and the printer's Laser printer.
#pragma once

#include <optional>

#include "common/screen/ui_state.h"

namespace qv {

// Box 33 with "Current setting: " Y (current 1) or N (anything else), then the question
// "Type in new setting (Y/N/Esc) ". Yes (ENTER or Y) gives 1, N gives 0; Esc gives nothing and
// the setting stays as it is.
std::optional<int> ask_setting(UiState& ui, int current);

}  // namespace qv
