// "Reports" of the printer defaults: the twelve report settings of QV.CFG that shape every
// printed report (separators, paging, margins, spacing, record numbers, page numbers, date).
#pragma once

#include "common/config/config_file.h"
#include "common/screen/ui_state.h"

namespace qv {

// The settings screen with its pointer until Esc; ENTER edits the setting under the pointer.
void report_settings(UiState& ui, ConfigRecord& config);

}  // namespace qv
