// Lines the utilities program prints straight to the printer ("LPT1:"), each ended by CR LF,
// in the character set of text exchanged with Linux (UTF-8 unless QV_CHARSET=cp437). The
// output goes out in blocks; a printer fault is the printer layer's QvError, for the command's
// own error handler.
#pragma once

#include <string>
#include <string_view>

#include "platform/printer.h"

namespace qv {

struct PrinterLines {
  PrinterOutput printer;
  std::string block;  // converted text not yet sent
  bool to_utf8 = true;
};

PrinterLines open_printer_lines();
void print_text_line(PrinterLines& lines, std::string_view text);
void print_form_feed(PrinterLines& lines);
// Sends what is waiting and ends the job.
void close_printer_lines(PrinterLines& lines);

}  // namespace qv
