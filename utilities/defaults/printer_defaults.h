// "Printer" of the Defaults menu: page-number position and format, the six printer setup codes
// with their descriptions, the laser printer switch, and the report settings.
#pragma once

#include <string>

#include "common/config/config_file.h"
#include "common/screen/ui_state.h"

namespace qv {

// A typed setup code as its 14 stored bytes: blank-separated decimal values after any leading
// blanks, each rounded, up to the first empty word (two blanks in a row, the end) or the first
// value outside 0-255; a word that is not a number is 0. Padded with bytes 0.
std::string printer_code_from_entry(const std::string& typed);
// The code as shown: each byte but 0 as its value right-aligned in three columns and a blank.
std::string printer_code_text(const std::string& code);

// Box 19 and the command chosen there; returns when it ends (the setup codes screen after its
// "Esc-exit").
void printer_defaults(UiState& ui, ConfigRecord& config);

}  // namespace qv
