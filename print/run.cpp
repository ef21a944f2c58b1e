// The record-selection menu, the print options and the printing loop in file, key-index and
// sorted order.
#include "print/run.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "common/database/record_layout.h"
#include "common/restart.h"
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/screen/prompts.h"
#include "common/select/search_criteria.h"
#include "common/select/search_entry.h"
#include "platform/files.h"
#include "print/channel.h"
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
enum SelectionChoice : int {
  kSearchChoice = 1,
  kSortChoice,
  kFastSortChoice,
  kSearchSortChoice,
  kFastSearchSortChoice,
  kAllRecordsChoice,
  kStatisticsChoice,
};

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

// The number prompts of the options: a window over rows 17-21, the hint at row 21, column 35,
// the prompt at row 19, column 13.
constexpr int kPromptWindowTop = 17;
constexpr int kPromptWindowInnerRows = 3;
constexpr int kPromptHintRow = 21;
constexpr int kPromptHintColumn = 35;
constexpr int kPromptRow = 19;
constexpr int kPromptColumn = 13;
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

void open_data(PrintState& state) {
  const std::string name = data_file_name(state.base_name);
  // The print program only reads; a data file that is missing is created empty, as opening a
  // random-access file does.
  state.data = open_data_file(name, record_layout_of(state.definition), file_exists(name));
}

// The record printer and end-of-copy material of the running command.
void print_record(PrintState& state, int record_number) { print_report_record(state, record_number); }
void end_copy(PrintState& state) { print_report_end(state); }

std::string yes_no(bool value) { return value ? "Y" : "N"; }

void show_print_options(PrintState& state) {
  UiState& ui = state.ui;
  clear_screen(ui);
  draw_desktop(ui);
  ui.current_box = kOptionsBox;
  draw_menu_box(ui, kOptionsBox);
  const MenuBox& box = menu_box(ui, kOptionsBox);
  show_at(ui, qv2_text::kPrintToPrefix + state.output_device, box.row, kOptionsTitleColumn,
          ui.attrs.title_attr);
  draw_menu_items(ui, kOptionsBox);
  const bool switches[] = {!state.output_to_disk, state.output_to_disk, state.skip_deleted,
                           !state.skip_deleted};
  for (int i = 0; i < 4; ++i) {
    show_at(ui, yes_no(switches[i]), kPrinterSwitchRow + i, kSwitchColumn, ui.attrs.menu_attr);
  }
  show_at(ui, usual_number(state.run.start_record), kStartRecordRow, kNumberColumn,
          ui.attrs.menu_attr);
  show_at(ui, usual_number(state.run.copies), kCopiesRow, kNumberColumn, ui.attrs.menu_attr);
}

// A number typed into the options' prompt window; false on Esc. Values that `acceptable`
// refuses are asked again.
template <typename Acceptable>
bool ask_option_number(PrintState& state, const char* prompt, int width, int& value,
                       Acceptable acceptable) {
  UiState& ui = state.ui;
  open_dialog_window(ui, kPromptWindowTop, kPromptWindowInnerRows);
  show_at(ui, qv2_text::kEscCancelLabel, kPromptHintRow, kPromptHintColumn, ui.attrs.normal_attr);
  show_at(ui, prompt, kPromptRow, kPromptColumn, ui.attrs.normal_attr);
  const int field_column = kPromptColumn + static_cast<int>(std::string(prompt).size());
  for (;;) {
    set_cursor(ui.console, kPromptRow, field_column);
    ui.input.width = width;
    input_number(ui);
    hide_cursor(ui.console);
    if (is_ordinary_key(ui, key_char::kEsc)) return false;
    const double typed = numeric_value(ui.input.text.substr(0, static_cast<std::size_t>(ui.input.length)));
    const int number = std::fabs(typed) < 1e9 ? static_cast<int>(std::nearbyint(typed)) : 0;
    if (acceptable(number)) {
      value = number;
      return true;
    }
  }
}

// Shows the counter and brings the screen to the terminal when the last time is long enough
// ago, so that the counter moves without slowing the run.
struct ProgressDisplay {
  std::chrono::steady_clock::time_point last_present{};
  int unclocked = 0;  // counts shown since the clock was last read: it is read every 32nd

  void show(UiState& ui, int number) {
    put_text(ui.console, format_number(kCounterPicture, number), kCounterRow, kCounterColumn,
             ui.attrs.normal_attr);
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
// the look at the keyboard. Returns true when Esc ends the copy.
bool visit_record(PrintState& state, int n, RecordOrder order) {
  UiState& ui = state.ui;
  DataFile& data = *state.data;
  read_record(data, n);
  bool selected = true;
  if (applies_criteria(state.selection_mode)) {
    // The test upper-cases the buffer: a selected record is read again to keep its case.
    selected = record_selected(state.criteria, data.record, data.layout);
    if (selected) read_record(data, n);
  }
  if (selected) {
    if (order == RecordOrder::kFile) state.run.any_found = true;
    if (!(state.skip_deleted && is_deleted(data))) {
      state.page.records_printed += 1;
      if (state.statistics_on) accumulate_record(state);
      print_record(state, n);
      if (is_ordinary_key(ui, key_char::kEsc)) return true;  // Esc at the pause between pages
    }
  }
  if (poll_key(ui)) {
    if (is_ordinary_key(ui, key_char::kEsc)) return true;
    if (is_extended_key(ui, scan::kF2)) flush_print_channel(state);  // printed before the stop
    if (is_extended_key(ui, scan::kF2) && stopped_until_continued(ui)) return true;
  }
  return false;
}

// One copy in the order of the selection mode. Returns true when Esc ended it; ran_to_end
// tells whether every record was visited.
bool print_copy(PrintState& state, bool& ran_to_end) {
  UiState& ui = state.ui;
  ProgressDisplay progress;
  const RecordOrder order = order_of(state.selection_mode);
  const int start = state.run.start_record;
  ran_to_end = false;
  switch (order) {
    case RecordOrder::kFile:
      for (int n = start; n <= state.record_count; ++n) {
        progress.show(ui, n);
        if (visit_record(state, n, order)) return true;
      }
      break;
    case RecordOrder::kKeyIndex: {
      KeyIndex& index = *state.key_index;
      KeyWalk walk;
      for (;;) {
        const std::optional<IndexEntry> entry = state.key_direction < 0
                                                    ? previous_in_key_order(index, walk)
                                                    : next_in_key_order(index, walk);
        if (!entry) break;
        prefetch_next_in_key_order(*state.data, index, walk, state.key_direction < 0);
        const int n = entry->record_number;
        progress.show(ui, n);
        if (n < start) continue;  // passed over without the look at the keyboard
        if (visit_record(state, n, order)) return true;
      }
      break;
    }
    case RecordOrder::kSorted: {
      const int count = static_cast<int>(state.sorted_records.size());
      for (int position = 1; position <= count; ++position) {
        const int n = state.sorted_records[static_cast<std::size_t>(position - 1)];
        prefetch_record(*state.data, state.sorted_records[std::min(position + 8, count) - 1]);
        progress.show(ui, position);
        if (n < start) continue;
        if (visit_record(state, n, order)) return true;
      }
      break;
    }
  }
  ran_to_end = true;
  return false;
}

// The end of the run: files closed, the sort files deleted after an ordered run, the count of
// the last copy, Enter, restart.
[[noreturn]] void end_of_run(PrintState& state) {
  UiState& ui = state.ui;
  close_print_channel(state);
  state.data.reset();
  state.key_index.reset();
  if (order_of(state.selection_mode) != RecordOrder::kFile) delete_sort_files(state);
  show_at(ui, qv2_text::kCountLabel + usual_number(state.page.records_printed), kCountRow,
          kCountColumn, ui.attrs.normal_attr);
  clear_status_line(ui);
  show_at(ui, std::string(qv2_text::kPressPrompt) + kEnterSymbol, kEnterPromptRow,
          kEnterPromptColumn, ui.attrs.normal_attr);
  wait_for_enter(ui);
  throw Restart{};
}

// Step 1 of the record-selection menu: the data file opened afresh, statistics off.
void start_selection(PrintState& state) {
  close_all_files(state);
  open_data(state);
  clear_statistics(state);
}

// A search from the record-selection menu: a filter or typed criteria. False when cancelled.
bool ask_search(PrintState& state) {
  const FieldListPainter painter = [&state](UiState&, const DatabaseDefinition&) {
    field_list_screen(state);
  };
  return ask_for_search(state.ui, state.filter_file, state.filter_offer_mode,
                        SearchRequestFrom::kSelectionMenu, state.definition, state.criteria,
                        painter) == SearchOutcome::kDone;
}

// The print options, then the run; never returns.
[[noreturn]] void options_and_print(PrintState& state) {
  print_options_menu(state);
  traverse_and_print(state);
  throw Restart{};  // not reached: the run ends with a restart
}

}  // namespace

void run_selection_menu(PrintState& state) {
  UiState& ui = state.ui;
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
      show_at(ui, qv2_text::kStatisticsLabel + yes_no(state.statistics_on), kStatisticsRow,
              kStatisticsColumn, ui.attrs.title_attr);
    }
    hide_cursor(ui.console);
    const int choice = run_menu_bar(ui, box);
    if (choice == menu_box(ui, box).item_count) {  // "Esc=exit"
      close_all_files(state);
      clear_statistics(state);
      clear_criteria(state.criteria);
      return;
    }
    state.selection_choice = choice;
    switch (choice) {
      case kSearchChoice:
        state.selection_mode = kSearchMode;
        if (!ask_search(state)) {
          start_selection(state);
          break;
        }
        options_and_print(state);
      case kSortChoice:
        state.selection_mode = kSortMode;
        sort_setup(state);
        options_and_print(state);
      case kFastSortChoice:
        state.selection_mode = kFastSortMode;
        key_index_setup(state);
        options_and_print(state);
      case kSearchSortChoice:
        state.selection_mode = kSearchSortMode;
        if (!ask_search(state)) {
          start_selection(state);
          break;
        }
        sort_setup(state);
        options_and_print(state);
      case kFastSearchSortChoice:
        state.selection_mode = kFastSearchSortMode;
        if (!ask_search(state)) {
          start_selection(state);
          break;
        }
        key_index_setup(state);
        options_and_print(state);
      case kAllRecordsChoice:
        state.selection_mode = kAllRecordsMode;
        options_and_print(state);
      case kStatisticsChoice:
        if (!select_total_fields(state)) clear_statistics(state);
        lay_out_report(state);
        break;
      default: break;
    }
  }
}

void print_options_menu(PrintState& state) {
  choose_printer(state);
  state.skip_deleted = true;
  state.run.start_record = 1;
  state.run.copies = 1;
  // The subtotal field's value before the first record: blanks.
  state.previous_key.clear();
  if (state.subtotal_field >= 1 &&
      state.subtotal_field <= static_cast<int>(state.data->layout.fields.size())) {
    state.previous_key.assign(static_cast<std::size_t>(
        state.data->layout.fields[static_cast<std::size_t>(state.subtotal_field - 1)].width), ' ');
  }
  for (;;) {
    show_print_options(state);
    switch (run_menu_bar(state.ui, kOptionsBox)) {
      case kGoPrint:
        state.run.copies_left = state.run.copies;
        open_print_channel(state);
        return;
      case kOutputToPrinter: choose_printer(state); break;
      case kPrintToDiskFile: choose_disk_file(state); break;
      case kSkipDeleted: state.skip_deleted = true; break;
      case kIncludeDeleted: state.skip_deleted = false; break;
      case kStartRecord:
        ask_option_number(state, qv2_text::kStartRecordPrompt, kStartRecordWidth,
                          state.run.start_record,
                          [&](int v) { return v >= 1 && v <= state.record_count; });
        break;
      case kNumberOfCopies:
        ask_option_number(state, qv2_text::kCopiesPrompt, kCopiesWidth, state.run.copies,
                          [](int v) { return v >= 1; });
        break;
      default: throw Restart{};  // "Esc=cancel"
    }
  }
}

void traverse_and_print(PrintState& state) {
  UiState& ui = state.ui;
  show_printing_window(ui);
  present(ui.console);
  ui.key = KeyPress{};
  state.run.any_found = false;
  lay_out_report(state);
  const bool file_order = order_of(state.selection_mode) == RecordOrder::kFile;
  if (!file_order) read_all_records(*state.data, state.record_count);  // visited out of order
  for (;;) {
    state.page = PageCounters{};
    state.grand_total.fill(0);
    state.subtotal.fill(0);
    // Each copy starts without a previous key, so that its first line shows its key even
    // when the last copy ended in the same group.
    std::fill(state.previous_key.begin(), state.previous_key.end(), ' ');
    // Groups exist only in sorted and key-index order.
    if (file_order) state.subtotal_field = 0;
    bool ran_to_end = false;
    const bool ended_by_esc = print_copy(state, ran_to_end);
    if (file_order && !state.run.any_found) {
      if (ran_to_end) {
        open_dialog_window(ui, kNotFoundTop, 1);
        show_at(ui, qv2_text::kNotFound, kNotFoundRow, kNotFoundColumn, ui.attrs.normal_attr);
      }
      break;
    }
    if (state.statistics_on && state.page.records_printed > 0) print_summary(state);
    end_copy(state);
    // Esc at a pause of the end material (the last group's subtotals end a page) also ends
    // the job, once the copy is finished.
    const bool aborted = ended_by_esc || is_ordinary_key(ui, key_char::kEsc);
    state.run.copies_left -= 1;
    // A disk file always receives exactly one copy.
    if (state.run.copies_left <= 0 || state.channel.to_disk || aborted) break;
  }
  end_of_run(state);
}

}  // namespace qv
