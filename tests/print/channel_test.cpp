// The print channel: number pictures, page ends, the disk file prompt and the write-error
// dialogue.
#include <gtest/gtest.h>

#include "common/restart.h"
#include "platform/errors.h"
#include "print/channel.h"
#include "print/print_state.h"
#include "tests/print/print_test_support.h"

namespace qv {
namespace {

using testing::PrintFolder;
using testing::PrintScreen;

TEST(PrintNumber, PicturesRoundAlignAndOverflow) {
  struct Case {
    const char* picture;
    double value;
    const char* printed;
  };
  const Case cases[] = {
      // "###" followed by a field picture of four digits, a point and two decimals.
      {"#######.##", 1234.5, "   1234.50"},
      {"#######.##", -0.5, "     -0.50"},
      {"#######.##", 12345678, "%12345678.00"},
      {"#####", 7, "    7"},
      // Rounding to the picture's decimals, and to a whole number without a point.
      {"###.#", 2.26, "  2.3"},
      {"###.#", -2.26, " -2.3"},
      {"#####", 31999.6, "32000"},
      {"####", -0.4, "   0"},  // rounds to 0: no sign
      // The zero before the point only when a position is free for it.
      {"#.##", 0.25, "0.25"},
      {"#.##", -0.25, "-.25"},
      {".##", 0.25, ".25"},
      {"#####", 0, "    0"},
      // The sign takes a position; an integer part too wide gives "%" and the whole number.
      {"###", -99, "-99"},
      {"###", -100, "%-100"},
      {"#####", 123456, "%123456"},
      {"##.#", 99.96, "%100.0"},
      // Whole numbers, with and without decimals, either side of the largest exact ones.
      {"#######.##", -3, "     -3.00"},
      {"#.##", 0, "0.00"},
      {".##", 0, ".00"},
      {".##", -0.0, ".00"},
      {"###.", 12, " 12."},
      {"###############", 999999999999999.0, "999999999999999"},
      {"################.#", 1e16, "%10000000000000000.0"},
      {"#", 1e15, "%1000000000000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_number(c.picture, c.value), c.printed) << c.picture << " " << c.value;
  }
}

// A disk channel in a fresh folder, for the page-control operations.
struct DiskChannel {
  testing::TempFolder folder;
  testing::PrintScreen screen;
  PrintState state{.ui = {.console = screen.console}};

  DiskChannel() {
    state.output.to_disk_file = true;
    state.output.device = "PAGE.OUT";
    open_print_channel(state.output, state.config.transfer_folder);
  }
  std::string close_and_read() {
    close_print_channel(state.ui, state.output.channel);
    return testing::read_host_file(folder.path / "PAGE.OUT");
  }
};

TEST(EndPage, BlankLinesUpToThePageLengthOrAFormFeed) {
  struct Case {
    bool laser;
    int page_length;
    int lines_on_page;
    std::string written;
  };
  auto blank_lines = [](int n) {
    std::string lines;
    for (int i = 0; i < n; ++i) lines += " \r\n";
    return lines;
  };
  const Case cases[] = {
      {false, 66, 60, blank_lines(6)},
      {false, 66, 0, blank_lines(66)},
      {false, 66, 66, ""},
      {false, 66, 70, ""},
      {true, 66, 60, "\f"},
      {true, 66, 0, "\f"},  // the form feed even when nothing was printed on the page
  };
  for (const Case& c : cases) {
    DiskChannel channel;
    channel.state.config.laser_printer = c.laser ? 1 : 0;
    channel.state.job.settings.page_length = c.page_length;
    channel.state.output.page.lines_on_page = c.lines_on_page;
    end_page(channel.state.ui, channel.state.output, channel.state.config,
             channel.state.job.settings);
    EXPECT_EQ(channel.close_and_read(), c.written)
        << "laser " << c.laser << ", " << c.lines_on_page << " of " << c.page_length;
  }
}

TEST(EndPage, FormFeedIfSetOnlyOnALaserPrinter) {
  for (bool laser : {false, true}) {
    DiskChannel channel;
    channel.state.config.laser_printer = laser ? 1 : 0;
    form_feed_if_set(channel.state.ui, channel.state.output.channel, channel.state.config);
    EXPECT_EQ(channel.close_and_read(), laser ? "\f" : "");
  }
}

TEST(DiskFileName, TheDatabasesOwnFilesAreRefusedInAnyCase) {
  struct Case {
    const char* base_name;
    const char* transfer_folder;
    const char* typed;
    bool refused;
  };
  const Case cases[] = {
      {"SHOP", "", "shop.qv", true},       {"SHOP", "", "SHOP.QV", true},
      {"SHOP", "", "shopx", true},         {"SHOP", "", "ShopA", true},
      {"SHOP", "", "SHOPY", true},         {"SHOP", "", "shopz", true},
      {"SHOP", "", "shop5", true},         {"SHOP", "", "shopv", true},
      {"SHOP", "", "shop.txt", false},     {"SHOP", "", "shop", false},
      {"SHOP", "", "shopw", false},        {"SHOP", "OUT\\", "shop.qv", false},
      // The transfer folder is the database's folder.
      {"DATA\\SHOP", "data\\", "shop.qv", true},
      {"DATA\\SHOP", "data/", "SHOPX", true},
  };
  for (const Case& c : cases) {
    testing::TempFolder folder;
    EXPECT_EQ(names_database_file(c.transfer_folder, c.base_name, c.typed), c.refused)
        << c.base_name << " " << c.transfer_folder << c.typed;
  }
}

TEST(DiskFileName, PromptRefusesUntilANameIsAcceptable) {
  PrintFolder folder;
  testing::write_test_database("SHOP", {{"Name", 8}}, {{"a"}});
  PrintScreen s;
  PrintState state{.ui = {.console = s.console}, .command_line = {"SHOP"}};
  start_up(state);
  // Empty, a blank first, the data file in lower case, the key index: each asked again.
  s.backend.press(testing::kEnter);
  s.backend.type(" x");
  s.backend.press(testing::kEnter);
  s.backend.type("shop.qv");
  s.backend.press(testing::kEnter);
  s.backend.type("SHOPA");
  s.backend.press(testing::kEnter);
  s.backend.type("list.txt");
  s.backend.press(testing::kEnter);
  EXPECT_TRUE(choose_disk_file(state.ui, state.output, state.config.transfer_folder,
                               state.database.base_name));
  EXPECT_TRUE(s.backend.script.empty());
  EXPECT_TRUE(state.output.to_disk_file);
  EXPECT_EQ(state.output.device, "list.txt");
  EXPECT_EQ(s.text(19, 13, 20), "Name for disk file  ");
  EXPECT_EQ(s.text(21, 35, 11), "Esc  Cancel");

  // Esc leaves everything as it was.
  choose_printer(state.output);
  s.backend.type("other");
  s.backend.press(testing::kEsc);
  EXPECT_FALSE(choose_disk_file(state.ui, state.output, state.config.transfer_folder,
                                state.database.base_name));
  EXPECT_FALSE(state.output.to_disk_file);
  EXPECT_EQ(state.output.device, "LPT1:");
}

// A printer that fails part-way through the job: the dialogue at row 24, column 28.
struct FailingPrinterJob {
  PrintFolder folder;
  PrintScreen s;

  static ConfigRecord plain_pages() {
    ConfigRecord config = PrintFolder::print_test_config();
    config.print_page_numbers = 0;
    config.print_date = 1;
    return config;
  }

  FailingPrinterJob() : folder(plain_pages()) {
    testing::write_test_database("SHOP", {{"Name", 8}},
                                 {{"alpha"}, {"beta"}, {"gamma"}});
    // The page header takes 3 + 11 + 11 + 3 = 28 bytes; the paper runs out 4 bytes into the
    // first record's line.
    printer_faults().fail_after_bytes = 28 + 4;
    testing::type_report_job(s.backend, {.end_of_run = false});
  }
};

TEST(WriteErrorDialogue, YesRetriesAndNoAbandonsTheJob) {
  FailingPrinterJob job;
  int dialogues_seen = 0;
  job.s.backend.on_key = [&](KeyCode key) {
    if (key == ordinary_key('y') || key == ordinary_key('N')) {
      EXPECT_EQ(job.s.text(24, 28, 30), "Printer not ready...retry? Y/N");
      ++dialogues_seen;
    }
  };
  // x is ignored; y retries, which fails again; N gives up the job.
  job.s.backend.type("xyN");
  EXPECT_THROW(run_print(job.s.console, {"SHOP"}), InputExhausted);
  EXPECT_EQ(dialogues_seen, 2);
  // The program started afresh: the Print menu, its clock off as the dialogue left it.
  EXPECT_EQ(job.s.text(10, 35, 7), "Printer");
  EXPECT_EQ(job.s.text(24, 28, 30).find("Printer not ready"), std::string::npos);
  EXPECT_EQ(job.folder.printed(), " \r\nName     \r\n---------\r\n \r\nalph");
}

TEST(WriteErrorDialogue, YesAfterTheFaultIsGoneWritesTheLineAgainAndGoesOn) {
  FailingPrinterJob job;
  job.s.backend.quiet_looks = 1000;  // the printing loop finds no key waiting
  job.s.backend.on_key = [&](KeyCode key) {
    if (key == ordinary_key('Y')) {
      EXPECT_EQ(job.s.text(24, 28, 30), "Printer not ready...retry? Y/N");
      printer_faults() = {};  // paper put back in
    } else if (key == testing::kEnter) {
      EXPECT_EQ(job.s.text(24, 28, 30), std::string(30, ' ')) << "the message is blanked";
    }
  };
  job.s.backend.type("Y");
  job.s.backend.press(testing::kEnter);  // end of the run
  EXPECT_THROW(run_print(job.s.console, {"SHOP"}), InputExhausted);
  const std::string printed = job.folder.printed();
  // The interrupted line is written again from its start, then the job goes on.
  EXPECT_EQ(printed.substr(0, 32), " \r\nName     \r\n---------\r\n \r\nalph");
  EXPECT_EQ(printed.substr(28, 31), "alphalpha    \r\nbeta     \r\ngamma");
  EXPECT_NE(printed.find(" \r\nCount: 3\r\n"), std::string::npos);
}

// A printer job of many blocks: numbered lines of different lengths, with a form feed sent
// on its own before every 100th line. The pieces are kept as printed, for the expected output.
struct LongPrinterJob {
  PrintFolder folder;
  PrintScreen s;
  PrintState state{.ui = {.console = s.console}};
  std::vector<std::string> pieces;

  LongPrinterJob() {
    open_print_channel(state.output, "");  // the printer: no disk file chosen
    for (int n = 1; n <= 9000; ++n) {
      if (n % 100 == 0) pieces.push_back("\f");
      const std::string dots(static_cast<std::size_t>(n % 37), '.');
      pieces.push_back("line " + std::to_string(n) + dots + "\r\n");
    }
  }
  void print_all() {
    for (const std::string& piece : pieces) {
      if (piece == "\f") {
        print_text(state.ui, state.output.channel, piece);
      } else {
        print_line(state.ui, state.output.channel, piece.substr(0, piece.size() - 2));
      }
    }
    close_print_channel(state.ui, state.output.channel);
  }
  std::string whole() const {
    std::string text;
    for (const std::string& piece : pieces) text += piece;
    return text;
  }
};

TEST(PrinterOutput, AJobOfManyBlocksArrivesWholeAndInOrder) {
  LongPrinterJob job;
  ASSERT_GT(job.whole().size(), 3u * 64 * 1024);
  job.print_all();
  EXPECT_EQ(job.folder.printed(), job.whole());
}

TEST(PrinterOutput, AFaultInsideABlockRepeatsOnlyThePieceItStoppedIn) {
  // The paper runs out three bytes into line 2500, a form feed sent on its own just before it;
  // Y once the paper is back prints that line again from its start, then the rest.
  LongPrinterJob job;
  const std::string whole = job.whole();
  const std::size_t line_start = whole.find("line 2500.");
  ASSERT_EQ(whole[line_start - 1], '\f');
  ASSERT_GT(line_start, 64u * 1024);  // not in the first block
  printer_faults().fail_after_bytes = static_cast<long long>(line_start + 3);
  int dialogues = 0;
  job.s.backend.on_key = [&](KeyCode key) {
    EXPECT_EQ(key, ordinary_key('Y'));
    EXPECT_EQ(job.s.text(24, 28, 30), "Printer not ready...retry? Y/N");
    EXPECT_EQ(job.folder.printed(), whole.substr(0, line_start + 3)) << "printed before the fault";
    ++dialogues;
    printer_faults() = {};
  };
  job.s.backend.type("Y");
  job.print_all();
  EXPECT_EQ(dialogues, 1);
  EXPECT_EQ(job.folder.printed(), whole.substr(0, line_start + 3) + whole.substr(line_start));
}

TEST(PrinterOutput, APrinterCommandThatStopsReadingIsADeviceFault) {
  // head takes 10 bytes and ends: the writes after it fail, which brings the dialogue; N
  // abandons the job. The program is not ended by SIGPIPE.
  LongPrinterJob job;
  const std::string head = "|head -c 10 > " + (job.folder.folder.path / "HEAD.OUT").string();
  ::setenv("QV_PRINTER", head.c_str(), 1);
  open_print_channel(job.state.output, "");
  job.s.backend.type("N");
  EXPECT_THROW(job.print_all(), Restart);
  EXPECT_EQ(job.s.text(24, 28, 30), "Printer not ready...retry? Y/N");
  EXPECT_TRUE(job.s.backend.script.empty());
  close_all_files(job.state.output.channel, job.state.selection);
  EXPECT_EQ(job.folder.file("HEAD.OUT"), job.whole().substr(0, 10));
}

TEST(WriteErrorDialogue, ADiskThatFillsUpIsWrittenAgainAtTheSamePlace) {
  testing::TempFolder folder;
  PrintScreen s;
  PrintState state{.ui = {.console = s.console}};
  state.output.to_disk_file = true;
  state.output.device = "FULL.OUT";
  open_print_channel(state.output, state.config.transfer_folder);
  file_faults().disk_full_after_bytes = 5;
  s.backend.on_key = [](KeyCode) { file_faults().disk_full_after_bytes = -1; };
  s.backend.type("y");
  print_line(state.ui, state.output.channel, "0123456789");
  close_print_channel(state.ui, state.output.channel);
  EXPECT_EQ(testing::read_host_file(folder.path / "FULL.OUT"), "0123456789\r\n");
}

}  // namespace
}  // namespace qv
