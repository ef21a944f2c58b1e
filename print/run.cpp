// The record-selection menu, the print options and the printing loop in file, key-index and
// sorted order.
#include "print/run.h"

#include <algorithm>
#include <chrono>

#include "common/database/record_layout.h"
#include "common/restart.h"
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/screen/prompts.h"
#include "common/select/external_sort.h"
#include "common/select/search_criteria.h"
#include "common/select/search_entry.h"
#include "common/toolbox/toolbox.h"
#include "platform/files.h"
#include "print/channel.h"
#include "print/record_printers.h"
#include "print/reports/column_report.h"
#include "print/reports/totals.h"
#include "print/texts.h"

namespace qv {

namespace {

// Record-selection menu: box 2 (with statistics) for Report, box 3 otherwise; the title at
// row 9, column 16; for Report "Statistics:" on the bottom line at row 19, column 15.
constexpr int kSelectionBoxWithStatistics = 2;
constexpr int kSelectionBox = 3;
constexpr int kSelectionTitleColumn = 16;
constexpr int kStatisticsRow = 19;
constexpr int kStatisticsColumn = 15;
constexpr int kCommandNameLength = 8;

// Print options: box 14, its title at row 6, column 27; the switches at column 44 of rows
// 8-11, the start record and the copies from column 43 of rows 12 and 13.
constexpr int kOptionsBox = 14;
constexpr int kOptionsTitleColumn = 27;
constexpr int kSwitchColumn = 44;
constexpr int kPrinterSwitchRow = 8;
constexpr int kNumberColumn = 43;
constexpr int kStartRecordRow = 12;
constexpr int kCopiesRow = 13;
enum OptionsItem : int {
  kGoPrint = 1,
  kOutputToPrinter,
  kPrintToDiskFile,
  kSkipDeleted,
  kIncludeDeleted,
  kStartRecord,
  kNumberOfCopies,
  kCancelOptions,
};

// The widths of the number entries in the options' prompt window (open_prompt_window).
constexpr int kStartRecordWidth = 5;
constexpr int kCopiesWidth = 1;

// Printing: the counter at row 5, column 37; "Not Found" in a window over rows 9-11 at row 10,
// column 35; the count at row 24, column 2 and the Enter prompt at row 25, column 35.
constexpr int kCounterRow = 5;
constexpr int kCounterColumn = 37;
constexpr const char* kCounterPicture = "#####";
constexpr int kNotFoundTop = 9;
constexpr int kNotFoundRow = 10;
constexpr int kNotFoundColumn = 35;
constexpr int kCountRow = 24;
constexpr int kCountColumn = 2;
constexpr int kEnterPromptRow = 25;
constexpr int kEnterPromptColumn = 35;

// While printing, the screen goes to the terminal at most this often.
constexpr auto kPresentInterval = std::chrono::milliseconds(50);

void open_data(RecordSelection& selection, const LoadedDatabase& database) {
  const std::string name = data_file_name(database.base_name);
  // The print program only reads; a data file that is missing is created empty, as opening a
  // random-access file does.
  selection.data =
      open_data_file(name, record_layout_of(database.definition), file_exists(name));
}

void show_print_options(UiState& ui, const PrintOutput& output, const RecordSelection& selection) {
  clear_screen(ui);
  draw_desktop(ui);
  ui.current_box = kOptionsBox;
  draw_menu_box(ui, kOptionsBox);
  const MenuBox& box = menu_box(ui, kOptionsBox);
  show_at(ui, qv2_text::kPrintToPrefix + output.device, box.row, kOptionsTitleColumn,
          ui.attrs.title_attr);
  draw_menu_items(ui, kOptionsBox);
  const bool switches[] = {!output.to_disk_file, output.to_disk_file, selection.skip_deleted,
                           !selection.skip_deleted};
  for (int i = 0; i < 4; ++i) {
    show_at(ui, yes_no(switches[i]), kPrinterSwitchRow + i, kSwitchColumn, ui.attrs.menu_attr);
  }
  show_at(ui, number_with_leading_blank(selection.start_record), kStartRecordRow, kNumberColumn,
          ui.attrs.menu_attr);
  show_at(ui, number_with_leading_blank(selection.copies), kCopiesRow, kNumberColumn,
          ui.attrs.menu_attr);
}

// A number typed into the options' prompt window; false on Esc. Values that `acceptable`
// refuses are asked again.
template <typename Acceptable>
bool ask_option_number(UiState& ui, const char* prompt, int width, int& value,
                       Acceptable acceptable) {
  open_prompt_window(ui, prompt);
  for (;;) {
    set_cursor_after_prompt(ui, prompt);
    const TypedLine typed = input_number(ui, width);
    hide_cursor(ui.console);
    if (ended_with_char(typed, key_char::kEsc)) return false;
    const int number = typed_whole_number(typed);
    if (acceptable(number)) {
      value = number;
      return true;
    }
  }
}

// Shows the counter and brings the screen to the terminal when the last time is long enough
// ago, so that the counter moves without slowing the run.
// The counter as format_number writes it with kCounterPicture, its digits put in place in a
// text kept from record to record: it changes with every record.
void format_counter(std::string& text, int number) {
  constexpr int kWidth = 5;  // kCounterPicture's digit positions
  if (number < 0 || number > 99999) {
    text = format_number(kCounterPicture, number);
    return;
  }
  text.assign(kWidth, ' ');
  std::size_t at = kWidth;
  int rest = number;
  do {
    text[--at] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
}

struct ProgressDisplay {
  std::chrono::steady_clock::time_point last_present{};
  int unclocked = 0;  // counts shown since the clock was last read: it is read every 32nd
  std::string counter;

  void show(UiState& ui, int number) {
    format_counter(counter, number);
    put_text(ui.console, counter, kCounterRow, kCounterColumn, ui.attrs.normal_attr);
    if (++unclocked < 32) return;
    unclocked = 0;
    const auto now = std::chrono::steady_clock::now();
    if (now - last_present < kPresentInterval) return;
    last_present = now;
    tick_clock(ui.console);
    present(ui.console);
  }
};

// F2 during printing: printing stops until F3 or Esc; other keys are taken and ignored.
// Returns true for Esc.
bool stopped_until_continued(UiState& ui) {
  present(ui.console);
  for (;;) {
    read_menu_key(ui);
    if (is_extended_key(ui, scan::kF3)) return false;
    if (is_ordinary_key(ui, key_char::kEsc)) return true;
  }
}

enum class RecordOrder { kFile, kKeyIndex, kSorted };

RecordOrder order_of(int selection_mode) {
  if (is_sorted_mode(selection_mode)) return RecordOrder::kSorted;
  if ((selection_mode & 2) != 0) return RecordOrder::kKeyIndex;
  return RecordOrder::kFile;
}

bool applies_criteria(int selection_mode) {
  return selection_mode == kSearchMode || selection_mode == kFastSearchSortMode ||
         selection_mode == kSearchSortMode;
}

// One visited record: the selection, the deletion flag, the statistics, the record printer and
// the look at the keyboard. The record is read into the selection's data file, the one
// parts.data shows the record printer. Returns true when Esc ends the copy.
bool visit_record(const PrintoutParts& parts, RecordSelection& selection,
                  const RecordPrinter& printer, int n, RecordOrder order) {
  UiState& ui = parts.ui;
  DataFile& data = *selection.data;
  read_record(data, n);
  bool selected = true;
  if (applies_criteria(selection.mode)) {
    // The test upper-cases the buffer: a selected record is read again to keep its case.
    selected = record_selected(selection.criteria, data.record, data.layout);
    if (selected) read_record(data, n);
  }
  if (selected) {
    if (order == RecordOrder::kFile) selection.any_found = true;
    if (!(selection.skip_deleted && is_deleted(data))) {
      parts.output.page.records_printed += 1;
      if (parts.statistics.on) accumulate_record(parts);
      printer.print_record(parts, n);
      if (is_ordinary_key(ui, key_char::kEsc)) return true;  // Esc at the pause between pages
    }
  }
  if (poll_key(ui)) {
    if (is_ordinary_key(ui, key_char::kEsc)) return true;
    // What is printed so far goes out before printing stops.
    if (is_extended_key(ui, scan::kF2)) flush_print_channel(ui, parts.output.channel);
    if (is_extended_key(ui, scan::kF2) && stopped_until_continued(ui)) return true;
  }
  return false;
}

// One copy in the order of the selection mode. Returns true when Esc ended it; ran_to_end
// tells whether every record was visited.
bool print_copy(const PrintoutParts& parts, RecordSelection& selection,
                const RecordPrinter& printer, bool& ran_to_end) {
  UiState& ui = parts.ui;
  ProgressDisplay progress;
  const RecordOrder order = order_of(selection.mode);
  const int start = selection.start_record;
  ran_to_end = false;
  switch (order) {
    case RecordOrder::kFile:
      for (int n = start; n <= parts.database.record_count; ++n) {
        progress.show(ui, n);
        if (visit_record(parts, selection, printer, n, order)) return true;
      }
      break;
    case RecordOrder::kKeyIndex: {
      KeyIndex& index = *selection.key_index;
      KeyWalk walk;
      for (;;) {
        const std::optional<IndexEntry> entry = selection.key_direction < 0
                                                        ? previous_in_key_order(index, walk)
                                                        : next_in_key_order(index, walk);
        if (!entry) break;
        prefetch_next_in_key_order(*selection.data, index, walk, selection.key_direction < 0);
        const int n = entry->record_number;
        progress.show(ui, n);
        if (n < start) continue;  // passed over without the look at the keyboard
        if (visit_record(parts, selection, printer, n, order)) return true;
      }
      break;
    }
    case RecordOrder::kSorted: {
      const int count = static_cast<int>(selection.sorted_records.size());
      for (int position = 1; position <= count; ++position) {
        const int n = selection.sorted_records[static_cast<std::size_t>(position - 1)];
        const auto ahead = static_cast<std::size_t>(std::min(position + 8, count));  // 8 on
        prefetch_record(*selection.data, selection.sorted_records[ahead - 1]);
        progress.show(ui, position);
        if (n < start) continue;
        if (visit_record(parts, selection, printer, n, order)) return true;
      }
      break;
    }
  }
  ran_to_end = true;
  return false;
}

// The end of the run: files closed, the sort files deleted after an ordered run, the count of
// the last copy, Enter, restart.
[[noreturn]] void end_of_run(UiState& ui, PrintOutput& output, RecordSelection& selection,
                             const std::string& temp_folder) {
  close_print_channel(ui, output.channel);
  selection.data.reset();
  selection.key_index.reset();
  if (order_of(selection.mode) != RecordOrder::kFile) delete_sort_files(temp_folder);
  show_at(ui, qv2_text::kCountLabel + number_with_leading_blank(output.page.records_printed),
          kCountRow, kCountColumn, ui.attrs.normal_attr);
  clear_status_line(ui);
  show_at(ui, std::string(qv2_text::kPressPrompt) + kEnterSymbol, kEnterPromptRow,
          kEnterPromptColumn, ui.attrs.normal_attr);
  wait_for_enter(ui);
  throw Restart{};
}

// Step 1 of the record-selection menu: the data file opened afresh, statistics off.
void start_selection(PrintState& state) {
  close_all_files(state.output.channel, state.selection);
  open_data(state.selection, state.database);
  clear_statistics(state.statistics);
}

// A search from the record-selection menu: a filter or typed criteria. False when cancelled.
bool ask_search(UiState& ui, const LoadedDatabase& database, SearchCriteria& criteria) {
  return ask_for_search(ui, database.filter_file, database.filter_offer_mode,
                        SearchRequestFrom::kSelectionMenu, database.definition, criteria,
                        field_list_screen) == SearchOutcome::kDone;
}

// The print options, then the run; never returns.
[[noreturn]] void options_and_print(PrintState& state) {
  blank_previous_key(state.statistics, state.selection.data->layout);
  print_options_menu(state.ui, state.output, state.selection, state.database,
                     state.config.transfer_folder);
  traverse_and_print(state);
  throw Restart{};  // not reached: the run ends with a restart
}

}  // namespace

void run_selection_menu(PrintState& state) {
  UiState& ui = state.ui;
  RecordSelection& selection = state.selection;
  start_selection(state);

  const bool report = state.command == PrintCommand::kReport;
  const int box = report ? kSelectionBoxWithStatistics : kSelectionBox;
  const MenuBox& print_menu = menu_box(ui, 1);
  const std::string command_name =
      menu_item_text(ui, print_menu.first_item + static_cast<int>(state.command))
          .substr(0, kCommandNameLength);
  for (;;) {
    clear_status_line(ui);
    draw_menu_box(ui, box);
    show_at(ui, qv2_text::kPrintTitlePrefix + command_name, menu_box(ui, box).row,
            kSelectionTitleColumn, ui.attrs.title_attr);
    draw_menu_items(ui, box);
    if (report) {
      show_at(ui, qv2_text::kStatisticsLabel + yes_no(state.statistics.on), kStatisticsRow,
              kStatisticsColumn, ui.attrs.title_attr);
    }
    hide_cursor(ui.console);
    const int choice = run_menu_bar(ui, box);
    if (choice == menu_box(ui, box).item_count) {  // "Esc=exit"
      close_all_files(state.output.channel, selection);
      clear_statistics(state.statistics);
      clear_criteria(selection.criteria);
      return;
    }
    selection.choice = choice;
    switch (choice) {
      case kSearchChoice:
        selection.mode = kSearchMode;
        if (!ask_search(ui, state.database, selection.criteria)) {
          start_selection(state);
          break;
        }
        options_and_print(state);
      case kSortChoice:
        selection.mode = kSortMode;
        sort_setup(state);
        options_and_print(state);
      case kFastSortChoice:
        selection.mode = kFastSortMode;
        key_index_setup(ui, selection, state.database.base_name);
        options_and_print(state);
      case kSearchSortChoice:
        selection.mode = kSearchSortMode;
        if (!ask_search(ui, state.database, selection.criteria)) {
          start_selection(state);
          break;
        }
        sort_setup(state);
        options_and_print(state);
      case kFastSearchSortChoice:
        selection.mode = kFastSearchSortMode;
        if (!ask_search(ui, state.database, selection.criteria)) {
          start_selection(state);
          break;
        }
        key_index_setup(ui, selection, state.database.base_name);
        options_and_print(state);
      case kAllRecordsChoice:
        selection.mode = kAllRecordsMode;
        options_and_print(state);
      case kStatisticsChoice:
        if (!select_total_fields(ui, state.statistics, state.job, state.database, state.config)) {
          clear_statistics(state.statistics);
        }
        lay_out_report(state.job, state.database, state.statistics);
        break;
      default: break;
    }
  }
}

void run_stored_selection(PrintState& state) {
  RecordSelection& selection = state.selection;
  close_all_files(state.output.channel, selection);
  open_data(selection, state.database);
  if (order_of(selection.mode) == RecordOrder::kSorted) {
    clear_screen(state.ui);
    sort_selection(state);
  } else if (order_of(selection.mode) == RecordOrder::kKeyIndex) {
    selection.key_index = open_key_index(key_index_file_name(state.database.base_name), true);
  }
  options_and_print(state);
}

void print_options_menu(UiState& ui, PrintOutput& output, RecordSelection& selection,
                        const LoadedDatabase& database, const std::string& transfer_folder) {
  choose_printer(output);
  selection.skip_deleted = true;
  selection.start_record = 1;
  selection.copies = 1;
  for (;;) {
    show_print_options(ui, output, selection);
    switch (run_menu_bar(ui, kOptionsBox)) {
      case kGoPrint:
        selection.copies_left = selection.copies;
        open_print_channel(output, transfer_folder);
        return;
      case kOutputToPrinter: choose_printer(output); break;
      case kPrintToDiskFile:
        choose_disk_file(ui, output, transfer_folder, database.base_name);
        break;
      case kSkipDeleted: selection.skip_deleted = true; break;
      case kIncludeDeleted: selection.skip_deleted = false; break;
      case kStartRecord:
        ask_option_number(ui, qv2_text::kStartRecordPrompt, kStartRecordWidth,
                          selection.start_record,
                          [&](int v) { return v >= 1 && v <= database.record_count; });
        break;
      case kNumberOfCopies:
        ask_option_number(ui, qv2_text::kCopiesPrompt, kCopiesWidth, selection.copies,
                          [](int v) { return v >= 1; });
        break;
      default: throw Restart{};  // "Esc=cancel"
    }
  }
}

void traverse_and_print(PrintState& state) {
  UiState& ui = state.ui;
  RecordSelection& selection = state.selection;
  PrintStatistics& statistics = state.statistics;
  PrintOutput& output = state.output;
  const RecordPrinter& printer = record_printer_of(state.command);
  show_printing_window(ui);
  present(ui.console);
  ui.key = KeyPress{};
  selection.any_found = false;
  if (printer.lay_out_job != nullptr) printer.lay_out_job(state.job, state.database, statistics);
  const PrintoutParts parts{ui,         state.config, state.texts, state.database, state.job,
                            statistics, output,       *selection.data};
  const bool file_order = order_of(selection.mode) == RecordOrder::kFile;
  // Key-index and sorted order visit the records out of order: the data file is read whole.
  if (!file_order) read_all_records(*selection.data, state.database.record_count);
  for (;;) {
    output.page = PageCounters{};
    statistics.grand_total.fill(0);
    statistics.subtotal.fill(0);
    // Each copy starts without a previous key, so that its first line shows its key even
    // when the last copy ended in the same group.
    std::fill(statistics.previous_key.begin(), statistics.previous_key.end(), ' ');
    // Groups exist only in sorted and key-index order.
    if (file_order) statistics.subtotal_field = 0;
    bool ran_to_end = false;
    const bool ended_by_esc = print_copy(parts, selection, printer, ran_to_end);
    if (file_order && !selection.any_found) {
      if (ran_to_end) {
        open_dialog_window(ui, kNotFoundTop, 1);
        show_at(ui, qv2_text::kNotFound, kNotFoundRow, kNotFoundColumn, ui.attrs.normal_attr);
      }
      break;
    }
    if (printer.print_summary != nullptr && statistics.on && output.page.records_printed > 0) {
      printer.print_summary(parts);
    }
    printer.end_copy(parts);
    // Esc at a pause of the end material (the last group's subtotals end a page) also ends
    // the job, once the copy is finished.
    const bool aborted = ended_by_esc || is_ordinary_key(ui, key_char::kEsc);
    selection.copies_left -= 1;
    // A disk file always receives exactly one copy.
    if (selection.copies_left <= 0 || output.channel.to_disk || aborted) break;
  }
  end_of_run(ui, output, selection, state.config.temp_folder);
}

}  // namespace qv
