#include "common/config/macros.h"

#include "common/screen/menu_tables.h"
#include "common/screen/prompts.h"
#include "common/toolbox/toolbox.h"

namespace qv {

namespace {

// An extended key in a macro: character 0, then the scan code.
std::string extended(int scan_code) {
  return std::string(1, '\0') + static_cast<char>(scan_code);
}

constexpr int kF2Scan = 60;  // F2-F10 are 60-68
constexpr int kUpScan = 72;
constexpr int kDownScan = 80;

// The replacement of token t (1-15) of the macro token table.
std::string replacement_of(std::size_t token, const std::string& today_long,
                           const std::string& today_short) {
  if (token == 1) return "\x1B";
  if (token >= 2 && token <= 10) return extended(kF2Scan + static_cast<int>(token) - 2);
  if (token == 11) return "\r";
  if (token == 12) return extended(kUpScan);
  if (token == 13) return extended(kDownScan);
  if (token == 14) return today_long;
  return today_short;
}

// Whether text holds token at position at, letters a-z compared as A-Z.
bool token_at(const std::string& text, std::size_t at, const std::string& token) {
  if (at + token.size() > text.size()) return false;
  return upper_cased(text.substr(at, token.size())) == token;
}

}  // namespace

std::string expand_macro(const std::string& text, const std::string& today_long,
                         const std::string& today_short) {
  std::string keys = text;
  const std::vector<std::string>& tokens = macro_tokens();
  for (std::size_t t = 0; t < tokens.size(); ++t) {
    const std::string replacement = replacement_of(t + 1, today_long, today_short);
    // The search goes on one character past where a replacement began.
    for (std::size_t at = 0; at < keys.size();) {
      if (!token_at(keys, at, tokens[t])) {
        ++at;
        continue;
      }
      keys = keys.substr(0, at) + replacement + keys.substr(at + tokens[t].size());
      ++at;
    }
  }
  // Whole keystrokes up to 15 characters: a character 0 and its scan code go together.
  std::size_t kept = 0;
  while (kept < keys.size()) {
    const std::size_t size = keys[kept] == '\0' && kept + 1 < keys.size() ? 2 : 1;
    if (kept + size > kMostMacroCharacters) break;
    kept += size;
  }
  return keys.substr(0, kept);
}

void play_macro(UiState& ui, int macro_number) {
  if (macro_number < 1 || macro_number > kMacroKeyCount) return;
  const MacroKeys& macros = ui.macro_keys;
  stuff_keyboard(ui, expand_macro(macros.texts[macro_number - 1], macros.today_long,
                                  macros.today_short));
}

MacroTable load_macros(UiState& ui, int line_count) {
  MacroTable macros = read_macro_file();
  if (line_count <= kMacroCount) macros.descriptions = {};
  ui.macro_keys.texts = macros.texts;
  const DateTexts today = date_texts(ui.console.backend->now());
  ui.macro_keys.today_long = today.long_form;
  ui.macro_keys.today_short = today.short_form;
  ui.play_macro = play_macro;
  return macros;
}

}  // namespace qv
