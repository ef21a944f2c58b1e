// The export field list and record loop, which reorganize uses too, and the export file writer.
#include <algorithm>

#include "common/screen/field_columns.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/screen/prompts.h"
#include "common/select/search_entry.h"
#include "platform/files.h"
#include "platform/text_charset.h"
#include "utilities/maintenance/export.h"
#include "utilities/texts.h"

namespace qv {

namespace {

constexpr ScreenText kSelectFields{"fields for new file...press F2 when done", 23, 10};
constexpr ScreenText kSelectAll{"or F3 to select ALL", 24, 11};
constexpr const char* kConfirm = "Confirm (Y/N) ";
constexpr int kConfirmBox = 10;  // prompt position row 24, column 19

constexpr ScreenText kCopying{"Copying", 21, 12};
constexpr ScreenText kPosition{"", 21, 37};
constexpr ScreenText kNotFound{"Not Found", 22, 35};
constexpr int kCopyWindowTop = 20;  // rows 20-23
constexpr int kCopyWindowRows = 2;
constexpr int kPositionWidth = 6;
constexpr int kShowEvery = 256;  // records between two refreshes of the real screen

constexpr std::size_t kWriteChunk = 1 << 16;

// Shows the position of the record loop; the real screen follows every few hundred records.
void show_position(UiState& ui, int position) {
  std::string text = std::to_string(position);
  // Padding to six cells lets a shorter number fully overwrite a longer one shown before it, e.g.
  // "12" is shown as "12" plus four blanks.
  text.resize(kPositionWidth, ' ');
  show_at(ui, text, kPosition.row, kPosition.column, ui.attrs.normal_attr);
  // Only positions 256, 512 and so on reach the real screen; export_records presents once more
  // after the loop so the last position is shown.
  if (position % kShowEvery == 0) present(ui.console);
}

}  // namespace

bool choose_export_fields(UiState& ui, const DatabaseDefinition& definition,
                          std::vector<int>& field_list, FieldListRule rule) {
  const int count = fields_in_use(definition);
  for (;;) {
    // Clearing on each outer pass means that answering No at the confirm prompt redraws the
    // columns and restarts selection from an empty list.
    field_list.clear();
    show_field_columns(ui, definition);
    show_at(ui,
            std::string(utilities_text::kSelectPrefix) + kSelectFields.text +
                utilities_text::kLongCancelHint,
            kSelectFields.row, kSelectFields.column, ui.attrs.normal_attr);
    show_at(ui, kSelectAll, ui.attrs.normal_attr);

    int field = 1;
    bool complete = false;
    while (!complete) {
      // point_to_field returns the field now pointed at and leaves the key that ended pointing in
      // ui.key, which the tests below read.
      field = point_to_field(ui, field, kFieldSlots);
      const KeyPress& key = ui.key;
      if (key.key_char == key_char::kEsc) return false;
      if (key.key_char == 0 && key.key_scan == scan::kF3) {
        // With no fields in use, F3 selects nothing and keeps waiting for a key.
        if (count == 0) continue;
        field_list.clear();
        for (int n = 1; n <= count; ++n) {
          field_list.push_back(n);
          show_field_name_inverse(ui, definition, n);
        }
        complete = true;
      } else if (key.key_char == 0 && key.key_scan == scan::kF2) {
        // F2 ends selection only after at least one field has been chosen; otherwise it is
        // ignored.
        complete = !field_list.empty();
      } else if (key.key_char == key_char::kEnter && field >= 1 && field <= count) {
        // Under kFieldOneOnlyFirst, field 1 may only open the list: choosing it after any other
        // field beeps and adds nothing.
        if (rule == FieldListRule::kFieldOneOnlyFirst && field == 1 && !field_list.empty()) {
          beep(ui.console);
          continue;
        }
        show_field_name_inverse(ui, definition, field);
        field_list.push_back(field);
        // Selection also ends by itself once the list holds as many entries as there are fields in
        // use.
        complete = static_cast<int>(field_list.size()) == count;
      }
    }
    if (ask_yes_no_at(ui, kConfirmBox, kConfirm) == YesNoAnswer::kYes) return true;
  }
}

int export_records(UiState& ui, DataFile& data, int record_count, RecordChoice choice,
                   const SearchCriteria& criteria, const std::vector<int>& order,
                   const ExportRecordWriter& write) {
  open_dialog_window(ui, kCopyWindowTop, kCopyWindowRows);
  show_at(ui, kCopying, ui.attrs.normal_attr);
  const bool in_order = !order.empty();
  // With an order list, positions run up to the shorter of the two, e.g. 100 records and an order
  // of 80 give positions 1 to 80.
  const int last = in_order ? std::min(record_count, static_cast<int>(order.size())) : record_count;
  int written = 0;
  for (int position = 1; position <= last; ++position) {
    // The order list holds record numbers, indexed by position minus one.
    const int record_number = in_order ? order[static_cast<std::size_t>(position - 1)] : position;
    read_record(data, record_number);
    show_position(ui, position);
    if (choice == RecordChoice::kSearch) {
      // A record that fails the search is neither written nor counted.
      if (!record_selected(criteria, data.record, data.layout)) continue;
      read_record(data, record_number);  // the test upper-cased the buffer
    }
    write(data.record);
    ++written;
  }
  present(ui.console);
  // "Not Found" appears only for a search that wrote nothing; the count is returned either way.
  if (choice == RecordChoice::kSearch && written == 0) {
    show_at(ui, kNotFound, ui.attrs.normal_attr);
  }
  return written;
}

int write_export_file(UiState& ui, const std::string& file_name, const ExportLayout& layout,
                      DataFile& data, int record_count, RecordChoice choice,
                      const SearchCriteria& criteria, const std::vector<int>& order) {
  // Written under a temporary name and renamed at the end: a failure leaves no partial file,
  // and an old file of that name stays as it was.
  ReplacementFile file(file_name, NewNameCase::kAsTyped);
  std::string out = export_header(layout);
  // The extra room lets one record appended past the 64 KiB threshold fit without growing the
  // buffer.
  out.reserve(kWriteChunk + 4096);
  // The file is UTF-8 unless QV_CHARSET asks for the bytes as stored.
  const bool to_utf8 = exchanged_text_charset() == TextCharset::kUtf8;
  std::string converted;
  // Each chunk is converted and written on its own; reusing `converted` keeps its capacity from
  // one flush to the next.
  auto flush = [&] {
    if (out.empty()) return;
    if (to_utf8) {
      converted.clear();
      append_cp437_as_utf8(converted, out);
      file.write(converted);
    } else {
      file.write(out);
    }
    out.clear();
  };
  const int written = export_records(ui, data, record_count, choice, criteria, order,
                                     [&](const std::string& record) {
                                       append_export_record(out, layout, record);
                                       // Writing happens once the buffer reaches 65536 bytes, so
                                       // memory use does not grow with the number of records.
                                       if (out.size() >= kWriteChunk) flush();
                                     });
  // This writes the remainder, which is the header alone when no record was written.
  flush();
  // If the loop or any write throws, this line is never reached.
  file.commit();
  return written;
}

}  // namespace qv
