/*
 * Printed text collects in one buffer, passed through append_cp437_as_utf8 when the exchanged
 * charset is UTF-8, and goes to the printer in blocks. close_printer_lines must follow the last
 * line to send what remains.
 */
#include "utilities/printer_lines.h"

#include "platform/text_charset.h"

namespace qv {

namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;

void send_block(PrinterLines& lines) {
  if (lines.block.empty()) return;
  lines.printer.write(lines.block);
  lines.block.clear();
}

void add_text(PrinterLines& lines, std::string_view text) {
  if (lines.to_utf8) append_cp437_as_utf8(lines.block, text);
  else lines.block.append(text);
  // The size check comes after the append, so a block can pass 65536 bytes by one piece of text
  // before it is sent.
  if (lines.block.size() >= kBlockBytes) send_block(lines);
}

}  // namespace

PrinterLines open_printer_lines() {
  PrinterLines lines;
  lines.printer = PrinterOutput::open();
  lines.to_utf8 = exchanged_text_charset() == TextCharset::kUtf8;
  return lines;
}

void print_text_line(PrinterLines& lines, std::string_view text) {
  add_text(lines, text);
  add_text(lines, "\r\n");
}

void print_form_feed(PrinterLines& lines) { add_text(lines, "\f"); }

void close_printer_lines(PrinterLines& lines) {
  send_block(lines);
  lines.printer.close();
}

}  // namespace qv
