// "Drive/path" of the Defaults menu: the three working folders of QV.CFG.
#pragma once

#include <optional>
#include <string>

#include "common/config/config_file.h"
#include "common/screen/ui_state.h"

namespace qv {

// A typed folder as it is kept: upper-cased; a drive letter gets ":", a longer folder a final
// "\" unless it ends with "\" or ":". Nothing when the entry cannot be a folder (a blank or a
// control character first, a single character that is neither a letter nor "\"). An empty
// entry stays empty: the current folder.
std::optional<std::string> folder_from_entry(const std::string& typed);

// The folder entry in a dialog window at row 18, starting with `current`; asks again (with a
// beep) until the entry is a folder. Nothing when the user leaves with Esc.
std::optional<std::string> input_folder(UiState& ui, const std::string& current);

// Box 31 "Change drive/path": data, import/export and temporary folder, each through
// input_folder; returns after one of them or "Esc-exit".
void change_folders(UiState& ui, ConfigRecord& config);

}  // namespace qv
