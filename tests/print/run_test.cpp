// The print run in its three orders: file order with and without a search, sorted order and
// key-index order; the start record, copies, the keyboard during printing, "Not Found", and
// the end of the run with the sort files.
#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "common/screen/error_report.h"
#include "platform/errors.h"
#include "print/print_state.h"
#include "tests/print/print_test_support.h"

namespace qv {
namespace {

using testing::kEnter;
using testing::kEsc;
using testing::kF2;
using testing::kF3;
using testing::PrintFolder;
using testing::PrintScreen;
using testing::ReportJob;

// Records "item1" .. "itemN" with the quantity n.
void write_items(int count) {
  std::vector<std::vector<std::string>> rows;
  for (int n = 1; n <= count; ++n) rows.push_back({"item" + std::to_string(n), std::to_string(n)});
  testing::write_test_database("SHOP", {{"Item", 8}, {"Qty", 3, FieldType::kNumeric}}, rows);
}

// The item names in the order printed.
std::vector<std::string> printed_items(const std::string& printed) {
  std::vector<std::string> items;
  for (const std::string& line : split_text_lines(printed)) {
    if (line.rfind("item", 0) == 0) items.push_back(line.substr(0, line.find(' ')));
  }
  return items;
}

std::vector<std::string> items_from(int first, int last) {
  std::vector<std::string> items;
  const int step = first <= last ? 1 : -1;
  for (int n = first; n != last + step; n += step) items.push_back("item" + std::to_string(n));
  return items;
}

std::string blank_lines(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += " \r\n";
  return lines;
}

int count_of(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// A Report job of both fields with the given selection keys between the confirmation and the
// print options.
struct Job {
  PrintFolder folder;
  PrintScreen s;
  ReportJob report{.fields = {1, 2}, .field_count = 2};

  void type(const std::function<void(HeadlessBackend&)>& selection) {
    testing::type_report_fields(s.backend, report);
    selection(s.backend);
    testing::type_print_options(s.backend, report);
  }
  void run() { EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted); }
  std::string printed() const {
    return report.disk_file.empty() ? folder.printed() : folder.file(report.disk_file);
  }
};

// "2  sort" on the quantity, descending: the records come last to first.
void sort_by_quantity_descending(HeadlessBackend& keys) {
  keys.type("2");
  testing::type_subtotal_dialog(keys, {});
  testing::type_sort_fields(keys, {{2, true}});
}

void all_records(HeadlessBackend& keys) { keys.type("6"); }

TEST(PrintRun, StartRecordFiftyInFileOrderAndInSortedOrder) {
  {
    Job job;
    write_items(60);
    job.report.start_record = 50;
    job.type(all_records);
    job.run();
    EXPECT_EQ(printed_items(job.printed()), items_from(50, 60));
    EXPECT_EQ(count_of(job.printed(), "Count: 11"), 1);
  }
  {
    // In sorted order only the records numbered 50 or more, in sorted order.
    Job job;
    write_items(60);
    job.report.start_record = 50;
    job.type(sort_by_quantity_descending);
    job.run();
    EXPECT_EQ(printed_items(job.printed()), items_from(60, 50));
    EXPECT_EQ(count_of(job.printed(), "Count: 11"), 1);
  }
}

TEST(PrintRun, ThreeCopiesEachWithItsOwnTotalsAndEscInTheSecondEndsTheRun) {
  Job job;
  write_items(5);
  job.report.copies = 3;
  job.report.end_of_run = false;
  job.type([](HeadlessBackend& keys) {
    testing::type_statistics(keys, {.totals = {2}});
    sort_by_quantity_descending(keys);
  });
  job.s.backend.quiet_looks = 5 + 1;  // the whole first copy, then two records of the second
  job.s.backend.press(kEsc);
  job.run();  // ends on the count screen
  const std::string printed = job.printed();
  EXPECT_EQ(printed_items(printed),
            (std::vector<std::string>{"item5", "item4", "item3", "item2", "item1", "item5",
                                      "item4"}));
  // Widened by three digits: the grand total of each copy in six positions.
  EXPECT_EQ(count_of(printed, "    15 \r\n"), 1) << "first copy: 5 + 4 + 3 + 2 + 1";
  EXPECT_EQ(count_of(printed, "     9 \r\n"), 1) << "second copy: 5 + 4, its own total";
  EXPECT_EQ(count_of(printed, "Count: 5"), 1);
  EXPECT_EQ(count_of(printed, "Count: 2"), 1);
  EXPECT_EQ(count_of(printed, "Count:"), 2) << "no third copy";
  EXPECT_EQ(job.s.text(24, 2, 8), "Count: 2");
}

TEST(PrintRun, EscAtThePauseAfterTheLastSubtotalsEndsTheJob) {
  // Two copies, a new page after every group, a pause between pages. The last group's
  // subtotals end the page inside the summary: Esc there finishes the copy and ends the job.
  ConfigRecord config = PrintFolder::print_test_config();
  config.pause_between_pages = 8;
  PrintFolder folder(config);
  PrintScreen s;
  write_items(2);
  const ReportJob report{.fields = {1, 2}, .field_count = 2, .copies = 2, .end_of_run = false};
  testing::type_report_fields(s.backend, report);
  testing::type_statistics(s.backend, {.totals = {2}});
  s.backend.type("2");
  testing::type_subtotal_dialog(s.backend, {.print_subtotals = true, .new_page = true});
  testing::type_sort_fields(s.backend, {{1, false}});
  testing::type_print_options(s.backend, report);
  s.backend.quiet_looks = 1000;  // only the pauses read keys
  s.backend.press(kF3);       // after the group item1
  s.backend.press(kEsc);      // after the group item2, in the summary
  EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  const std::string printed = folder.printed();
  EXPECT_EQ(printed_items(printed), items_from(1, 2)) << printed;
  EXPECT_EQ(count_of(printed, "Count: 2"), 1) << "the first copy's end material, no second copy";
  EXPECT_EQ(s.text(24, 2, 8), "Count: 2");
}

TEST(PrintRun, EveryCopyOfAnIndentedReportShowsItsFirstKey) {
  // One group over the whole file: the last key of a copy is the first of the next, which must
  // not blank the next copy's first line.
  Job job;
  testing::write_test_database("SHOP", {{"Item", 8}, {"Qty", 3, FieldType::kNumeric}},
                               {{"bolt", "1"}, {"bolt", "2"}});
  job.report.copies = 2;
  job.type([](HeadlessBackend& keys) {
    keys.type("2");
    testing::type_subtotal_dialog(keys, {.indent = true});
    testing::type_sort_fields(keys, {{1, false}});
  });
  job.run();
  const std::string printed = job.printed();
  EXPECT_EQ(count_of(printed, "\r\nbolt        1 \r\n"), 2) << printed;
  EXPECT_EQ(count_of(printed, "\r\n            2 \r\n"), 2) << "the repeated key blanked";
}

TEST(PrintRun, F2ThenEscEndsTheCopyInSortedOrder) {
  Job job;
  write_items(6);
  job.report.end_of_run = false;
  job.type(sort_by_quantity_descending);
  job.s.backend.quiet_looks = 1;
  job.s.backend.press(kF2);
  job.s.backend.type("zz");  // taken and ignored while stopped
  job.s.backend.press(kEsc);
  job.run();
  EXPECT_EQ(printed_items(job.printed()), items_from(6, 5));
  EXPECT_EQ(count_of(job.printed(), "Count: 2"), 1);
}

TEST(PrintRun, ALetterPressedDuringPrintingStaysInTheBuffer) {
  // The letter waits in front of the Esc behind it, so the printing loop never sees the Esc:
  // every record is printed, and the letter is left for the count screen.
  Job job;
  write_items(8);
  job.report.end_of_run = false;
  job.type(sort_by_quantity_descending);
  job.s.backend.quiet_looks = 2;
  job.s.backend.type("q");
  job.s.backend.press(kEsc);
  job.run();
  EXPECT_EQ(printed_items(job.printed()), items_from(8, 1));
  EXPECT_EQ(job.s.text(24, 2, 8), "Count: 8");
}

TEST(PrintRun, NoMatchIsNotFoundInFileOrderAndANormalEndInSortedOrder) {
  const auto search_nothing = [](HeadlessBackend& keys) {
    testing::type_one_criterion(keys, 1, 'E', "nothing");
  };
  {
    Job job;
    write_items(4);
    job.report.end_of_run = false;
    job.type([&](HeadlessBackend& keys) {
      keys.type("1");
      search_nothing(keys);
    });
    job.run();
    EXPECT_EQ(job.s.text(10, 35, 9), "Not Found");
    EXPECT_EQ(job.s.text(24, 2, 8), "Count: 0");
    EXPECT_EQ(job.printed(), "");
  }
  {
    Job job;
    write_items(4);
    job.report.end_of_run = false;
    job.type([&](HeadlessBackend& keys) {
      keys.type("4");
      search_nothing(keys);
      testing::type_subtotal_dialog(keys, {});
      testing::type_sort_fields(keys, {{1, false}});
    });
    job.run();
    EXPECT_NE(job.s.text(10, 35, 9), "Not Found");
    EXPECT_EQ(job.s.text(24, 2, 8), "Count: 0");
    // The count line and the end of the page.
    EXPECT_EQ(job.printed(), " \r\nCount: 0\r\n" + blank_lines(64));
  }
}

TEST(PrintRun, SortingADatabaseWithoutRecordsEndsWithCountZero) {
  // Not the error report: the run ends as a run that found nothing.
  Job job;
  write_items(0);
  job.report.end_of_run = false;
  job.report.disk_file = "OUT.TXT";
  job.type(sort_by_quantity_descending);
  job.run();
  EXPECT_EQ(job.s.text(24, 2, 8), "Count: 0");
  EXPECT_EQ(job.printed(), blank_lines(66)) << "one empty page";
  EXPECT_FALSE(file_exists("POINT.Q_V"));
}

TEST(PrintRun, KeyIndexOrderDescendingWithRecordNumbersOnTheCounter) {
  Job job;
  testing::write_test_database("SHOP", {{"Item", 8}, {"Qty", 3, FieldType::kNumeric}},
                               {{"item-b", "1"}, {"ITEM-A", "2"}, {"item-d", "3"}, {"item-c", "4"}});
  job.report.end_of_run = false;
  job.type([](HeadlessBackend& keys) { keys.type("3D"); });
  job.run();
  const std::string printed = job.printed();
  const std::size_t d = printed.find("item-d");
  const std::size_t c = printed.find("item-c");
  const std::size_t b = printed.find("item-b");
  const std::size_t a = printed.find("ITEM-A");
  ASSERT_NE(a, std::string::npos);
  EXPECT_TRUE(d < c && c < b && b < a) << printed;
  EXPECT_EQ(job.s.text(5, 37, 5), "    2") << "the record number of the last record visited";
  EXPECT_EQ(job.s.text(24, 2, 8), "Count: 4");
}

TEST(PrintRun, TheCounterShowsSortedPositions) {
  Job job;
  write_items(7);
  job.report.end_of_run = false;
  job.type(sort_by_quantity_descending);  // the last record visited is record 1, position 7
  job.run();
  EXPECT_EQ(job.s.text(5, 37, 5), "    7");
}

TEST(PrintRun, SearchesTestCriteriaAndPrintTheRecordsAsStored) {
  struct Case {
    const char* selection;  // the menu choice and what follows the criteria
    std::vector<std::string> items;
  };
  // "Included in" m picks Lemon, melon and Gem in any case; the printout keeps their case.
  const Case cases[] = {
      {"1", {"Lemon", "melon", "Gem"}},
      {"5", {"melon", "Lemon", "Gem"}},  // key-index order, descending
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    Job job;
    testing::write_test_database("SHOP", {{"Item", 8}, {"Qty", 3, FieldType::kNumeric}},
                                 {{"Lemon", "1"}, {"apple", "2"}, {"melon", "3"}, {"Gem", "4"}});
    job.type([&](HeadlessBackend& keys) {
      keys.type(c.selection);
      testing::type_one_criterion(keys, 1, 'I', "m");
      if (std::string(c.selection) == "5") keys.type("D");
    });
    job.run();
    const std::string printed = job.printed();
    std::vector<std::string> items;
    for (const std::string& line : split_text_lines(printed)) {
      for (const char* name : {"Lemon", "apple", "melon", "Gem"}) {
        if (line.rfind(name, 0) == 0) items.push_back(name);
      }
    }
    EXPECT_EQ(items, c.items);
  }
}

TEST(PrintRun, AFilterFromTheFilterFileChoosesTheRecords) {
  Job job;
  write_items(12);
  // Straight to the list (offer mode 2); the second filter: quantity greater than 10.
  testing::write_host_file(job.folder.folder.path / "SHOP.FLT",
                           "2\r\n2\r\nSmall\r\nLarge\r\n1\r\n2\r\n2\r\nENDFILTER\r\n10\r\n2\r\n3\r\n"
                           "ENDFILTER\r\n");
  job.type([](HeadlessBackend& keys) {
    keys.type("1");
    keys.press(testing::kDown);
    keys.press(kEnter);
  });
  job.run();
  EXPECT_EQ(printed_items(job.printed()), items_from(11, 12));
}

TEST(PrintRun, TheEndOfAnOrderedRunDeletesTheSortFiles) {
  // 501 records: the sort writes both files (two runs and a merge).
  Job job;
  write_items(501);
  job.report.disk_file = "OUT.TXT";
  job.report.end_of_run = false;
  bool sort_files_seen = false;
  job.s.backend.on_key = [&](KeyCode key) {
    if (key == ordinary_key('G')) {
      sort_files_seen = file_exists("POINT.Q_V") && file_exists("SCR.Q_V");
    }
  };
  job.type(sort_by_quantity_descending);
  job.run();
  EXPECT_TRUE(sort_files_seen);
  EXPECT_EQ(job.s.text(24, 2, 10), "Count: 501");
  EXPECT_FALSE(file_exists("POINT.Q_V"));
  EXPECT_FALSE(file_exists("SCR.Q_V"));
  EXPECT_EQ(printed_items(job.printed()).front(), "item501");
}

TEST(PrintRun, EveryWayOutOfASortedRunDeletesTheSortFiles) {
  // 501 records: the sort leaves both files behind it. Each way out is proved taken by what
  // the screen shows when its key is read.
  struct Case {
    const char* way_out;
    std::function<void(Job&)> after_sort;  // faults and keys once the records are sorted
    KeyCode key;                           // when this key is read ...
    std::string shown;                     // ... the screen shows this
  };
  const Case cases[] = {
      {"N to the printer's write error",
       [](Job& job) {
         printer_faults().fail_after_bytes = 0;
         testing::type_print_options(job.s.backend, job.report);
         job.s.backend.type("N");
       },
       ordinary_key('N'), "Printer not ready...retry? Y/N"},
      {"N to a disk file's write error",
       [](Job& job) {
         job.report.disk_file = "OUT.TXT";
         testing::type_print_options(job.s.backend, job.report);
         job.s.backend.quiet_looks = 1000;  // the N waits for the dialogue at the end
         job.s.backend.type("N");
         // Every write after "Go print" finds the disk full.
         job.s.backend.on_key = [](KeyCode key) {
           if (key == ordinary_key('G')) file_faults().disk_full_after_bytes = file_faults().bytes_written;
         };
       },
       ordinary_key('N'), "Printer not ready...retry? Y/N"},
      {"Esc in the print options",
       [](Job& job) { job.s.backend.press(kEsc); }, kEsc, "Go print"},
      {"Esc during printing",
       [](Job& job) {
         testing::type_print_options(job.s.backend, job.report);
         job.s.backend.quiet_looks = 1;
         job.s.backend.press(kEsc);
         job.s.backend.press(kEnter);
       },
       kEnter, "Count: 2"},
      {"the error trap (a disk file in a folder that does not exist)",
       [](Job& job) {
         job.report.disk_file = "NO\\X.TXT";
         testing::type_print_options(job.s.backend, job.report);
         job.s.backend.press(kEnter);
       },
       kEnter, "Error 76"},
      {"the error trap (memory running out)",
       [](Job& job) {
         testing::type_print_options(job.s.backend, job.report);
         job.s.backend.press(kEnter);
         job.s.backend.on_key = [](KeyCode key) {
           if (key == ordinary_key('G')) throw std::bad_alloc();
         };
       },
       kEnter, "Error 7 ...press"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way_out);
    Job job;
    write_items(501);
    job.report.end_of_run = false;
    testing::type_report_fields(job.s.backend, job.report);
    sort_by_quantity_descending(job.s.backend);
    c.after_sort(job);
    bool sort_files_seen = false;
    bool way_out_seen = false;
    const std::function<void(KeyCode)> case_hook = job.s.backend.on_key;
    job.s.backend.on_key = [&](KeyCode key) {
      sort_files_seen |= file_exists("POINT.Q_V") && file_exists("SCR.Q_V");
      if (case_hook) case_hook(key);
      if (key != c.key || way_out_seen) return;
      for (int row = 1; row <= kScreenRows; ++row) {
        way_out_seen |= job.s.row(row).find(c.shown) != std::string::npos;
      }
    };
    job.run();
    EXPECT_TRUE(sort_files_seen);
    EXPECT_TRUE(way_out_seen) << "not shown: " << c.shown;
    EXPECT_EQ(job.s.text(10, 35, 7), "Printer") << "the Print menu after the restart";
    EXPECT_FALSE(file_exists("POINT.Q_V"));
    EXPECT_FALSE(file_exists("SCR.Q_V"));
  }
}

TEST(PrintRun, EscInTheSortDialogsAndTheDirectionMenuRestarts) {
  const std::function<void(HeadlessBackend&)> cancels[] = {
      [](HeadlessBackend& keys) { keys.type("2"); keys.press(kEsc); },  // subtotal dialog
      [](HeadlessBackend& keys) {
        keys.type("2");
        keys.press(kF2);
        keys.press(kEsc);  // sort-field choice
      },
      [](HeadlessBackend& keys) { keys.type("3"); keys.press(kEsc); },  // direction menu
  };
  for (const auto& cancel : cancels) {
    Job job;
    write_items(3);
    testing::type_report_fields(job.s.backend, job.report);
    cancel(job.s.backend);
    job.run();
    EXPECT_EQ(job.s.text(10, 35, 7), "Printer") << "the Print menu after the restart";
    EXPECT_EQ(job.printed(), "");
  }
}

TEST(PrintRun, EscInTheSearchReturnsToTheSelectionMenuWithStatisticsOff) {
  Job job;
  write_items(3);
  testing::type_report_fields(job.s.backend, job.report);
  testing::type_statistics(job.s.backend, {.totals = {2}});
  job.s.backend.type("1");
  job.s.backend.press(kEsc);
  job.run();
  EXPECT_EQ(job.s.text(9, 16, 12), "Print Report");
  EXPECT_EQ(job.s.text(19, 15, 13), "Statistics: N");
}


TEST(SortFieldChoice, ThreeKeysWithTheirPositionsAndDirectionsThenOkOrEscCancel) {
  const auto choose_three = [](testing::PrintTestBackend& keys) {
    keys.type("2");
    keys.press(kF2);  // subtotal dialog as it is
    testing::pick_field(keys, 2);
    keys.type("D");
    testing::pick_field(keys, 1);
    keys.type("A");
    testing::pick_field(keys, 3);
    keys.type("a");
  };
  {
    Job job;
    testing::write_test_database("SHOP", {{"Item", 8}, {"Qty", 3, FieldType::kNumeric},
                                          {"Where", 6}}, {{"x", "1", "y"}});
    job.report.field_count = 3;
    testing::type_report_fields(job.s.backend, job.report);
    bool direction_menu = false;
    job.s.backend.on_key = [&](KeyCode key) {
      if (key != ordinary_key('D')) return;
      direction_menu = job.s.text(17, 22, 9) == "Ascending" &&
                       job.s.text(18, 22, 10) == "Descending" &&
                       job.s.text(22, 10, 40) == "Select Field(s) to sort or Esc to Cancel";
    };
    choose_three(job.s.backend);
    job.run();
    const PrintScreen& s = job.s;
    EXPECT_TRUE(direction_menu);
    const ScreenAttributes attrs;
    EXPECT_EQ(s.text(3, 43, 2), "D1") << "field 2: first key, descending";
    EXPECT_EQ(s.attr(3, 44), attrs.input_attr);
    EXPECT_EQ(s.text(3, 13, 2), "A2") << "field 1: second key";
    EXPECT_EQ(s.text(4, 13, 2), "A3") << "field 3: third key, and the choice ends";
    EXPECT_EQ(s.text(17, 11, 4), "29  ") << "the screen under the direction menu restored";
    EXPECT_NE(s.text(17, 22, 9), "Ascending");
    EXPECT_EQ(s.text(11, 22, 2), "OK");
    EXPECT_EQ(s.text(12, 22, 10), "Esc=cancel");
    for (int row = 22; row <= 24; ++row) EXPECT_EQ(s.row(row), std::string(80, ' ')) << row;
  }
  {
    // "Esc=cancel" starts the choice again with no keys.
    Job job;
    testing::write_test_database("SHOP", {{"Item", 8}, {"Qty", 3, FieldType::kNumeric},
                                          {"Where", 6}}, {{"x", "1", "y"}});
    job.report.field_count = 3;
    testing::type_report_fields(job.s.backend, job.report);
    choose_three(job.s.backend);
    job.s.backend.press(kEsc);
    job.run();
    EXPECT_EQ(job.s.text(3, 43, 2), "  ");
    EXPECT_EQ(job.s.text(3, 13, 2), "  ");
    EXPECT_EQ(job.s.text(22, 10, 40), "Select Field(s) to sort or Esc to Cancel");
  }
}

}  // namespace
}  // namespace qv
