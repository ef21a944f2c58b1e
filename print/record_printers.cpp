// The table of record printers, one row per printing command.
#include "print/record_printers.h"

#include "platform/errors.h"
#include "print/forms/forms.h"
#include "print/labels/labels.h"
#include "print/reports/column_report.h"
#include "print/reports/totals.h"
#include "print/vertical/vertical_format.h"

namespace qv {

namespace {

struct RecordPrinterRow {
  PrintCommand command;
  RecordPrinter printer;
};

// A defined report printed becomes a Report before it reaches the run.
const RecordPrinterRow kRecordPrinters[] = {
    {PrintCommand::kReport,
     {.lay_out_job = lay_out_report,
      .print_record = print_report_record,
      .print_summary = print_summary,
      .end_copy = print_report_end}},
    {PrintCommand::kLabels, {.print_record = print_label_record, .end_copy = end_label_copy}},
    {PrintCommand::kVerticalFormat,
     {.print_record = print_vertical_record, .end_copy = end_vertical_copy}},
    {PrintCommand::kForms,
     {.print_record = print_form_record, .end_copy = print_forms_end}},
};

}  // namespace

const RecordPrinter& record_printer_of(PrintCommand command) {
  for (const RecordPrinterRow& row : kRecordPrinters) {
    if (row.command == command) return row.printer;
  }
  throw QvError(error::kIllegalFunctionCall);
}

}  // namespace qv
