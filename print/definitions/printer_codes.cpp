// "Send printer code": one of the configuration's six codes sent to the printer as stored.
#include "common/config/config_file.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/toolbox/toolbox.h"
#include "platform/printer.h"
#include "print/definitions/definition_texts.h"
#include "print/definitions/report_definitions.h"

namespace qv {

namespace {

// Menu box 13 over the Print menu: "1" to "6" and "Esc-exit"; its title at row 23, column 48;
// code i's description at row 14 + i, column 51 and its mark at column 47.
constexpr int kCodeBox = 13;
constexpr int kTitleRow = 23;
constexpr int kTitleColumn = 48;
constexpr int kDescriptionColumn = 51;
constexpr int kMarkColumn = 47;
constexpr std::uint8_t kSentMark = 251;  // a check mark

// The 14 bytes as stored, padding included and without a line end, straight to "LPT1:": not
// through the print channel, whose text conversion must not touch them. A printer that cannot
// take them is an error for the error trap.
void send_code(const PrinterCodeSetting& code) {
  PrinterOutput printer = PrinterOutput::open();
  printer.write(padded(code.code, kPrinterCodeLength, '\0'));
  printer.close();
}

}  // namespace

void send_printer_code(PrintState& state) {
  UiState& ui = state.ui;
  const int top = menu_box(ui, kCodeBox).row;
  draw_menu_box(ui, kCodeBox);
  draw_menu_items(ui, kCodeBox);
  show_at(ui, qv2_text::kSelectCodeToSend, kTitleRow, kTitleColumn, ui.attrs.title_attr);
  for (int i = 1; i <= kPrinterCodeSlots; ++i) {
    show_at(ui, printer_code(state.config, i).description, top + i, kDescriptionColumn,
            ui.attrs.menu_attr);
  }
  hide_cursor(ui.console);
  for (;;) {
    const int item = run_menu_bar(ui, kCodeBox);
    if (item < 1 || item > kPrinterCodeSlots) return;  // "Esc-exit"
    send_code(printer_code(state.config, item));
    put_text(ui.console, std::string(1, static_cast<char>(kSentMark)), top + item, kMarkColumn,
             ui.attrs.menu_attr);
  }
}

}  // namespace qv
