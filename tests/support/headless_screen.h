// A program's screen and keyboard on the headless backend, for screen tests.
#pragma once

#include <string>

#include "common/screen/primitives.h"
#include "common/screen/ui_state.h"
#include "platform/headless_backend.h"

namespace qv::testing {

struct HeadlessScreen {
  HeadlessBackend backend;
  Console console{.backend = &backend};
  UiState ui{.console = console};

  std::string row(int r) const { return text_at(console, r, 1, kScreenColumns); }
  std::string text(int r, int c, int len) const { return text_at(console, r, c, len); }
  std::uint8_t attr(int r, int c) const { return attr_at(console, r, c); }

  // A row of text with the code-page box characters shown as plain ones: single frame "+-|"
  // (its tees "+" too), double frame "#=H", the desktop's shade ".".
  std::string picture(int r) const {
    std::string out;
    for (unsigned char c : row(r)) {
      switch (c) {
        case 218: case 191: case 192: case 217: case 194: case 193: out += '+'; break;
        case 196: out += '-'; break;
        case 179: out += '|'; break;
        case 201: case 187: case 200: case 188: out += '#'; break;
        case 205: out += '='; break;
        case 186: out += 'H'; break;
        case 176: out += '.'; break;
        default: out += static_cast<char>(c);
      }
    }
    return out;
  }
  // A row of attributes as letters of the working attributes in ui.attrs: n normal, i input,
  // m menu, B bar, b border, t title; s shadow; "?" any other.
  std::string attr_picture(int r) const {
    const ScreenAttributes& a = ui.attrs;
    std::string out;
    for (int c = 1; c <= kScreenColumns; ++c) {
      const std::uint8_t at = attr(r, c);
      out += at == a.normal_attr   ? 'n'
             : at == a.input_attr  ? 'i'
             : at == a.menu_attr   ? 'm'
             : at == a.bar_attr    ? 'B'
             : at == a.border_attr ? 'b'
             : at == a.title_attr  ? 't'
             : at == kShadowAttr   ? 's'
                                   : '?';
    }
    return out;
  }
};

}  // namespace qv::testing
