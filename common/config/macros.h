// The keystroke macros of Shift-F1 to Alt-F10 as both programs play them: loading QV.MAC into
// the macro keys, and expanding a macro's tokens into the keystrokes it types.
#pragma once

#include <string>

#include "common/config/macro_file.h"
#include "common/screen/ui_state.h"

namespace qv {

// The lines of QV.MAC each program reads: the utilities program all 60, the print program the
// 30 macro texts.
inline constexpr int kUtilitiesMacroLines = 60;
inline constexpr int kPrintMacroLines = 30;

// The most characters a played macro keeps: the keyboard buffer's 15 keystrokes.
inline constexpr std::size_t kMostMacroCharacters = 15;

// Reads QV.MAC when it exists (line_count 60: texts and descriptions; 30: the texts only, the
// descriptions left empty), gives ui's macro keys its texts and today's date from the clock,
// and makes play_macro the player of the key readers. Returns the table read.
MacroTable load_macros(UiState& ui, int line_count);

// The keystrokes of a macro text: each token of the macro token table, in its order, found
// in any case is replaced by its keys or the date, then the result is cut to its first 15
// characters. An extended key (character 0 and its scan code) cut in two is dropped whole.
std::string expand_macro(const std::string& text, const std::string& today_long,
                         const std::string& today_short);

// Expands macro 1-30 of ui.macro_keys and puts it into the type-ahead buffer in place of the
// keys waiting there. Other numbers play nothing.
void play_macro(UiState& ui, int macro_number);

}  // namespace qv
