/*
 * Tests finding a program by name, beside the running program first and then along a PATH list,
 * and starting it with arguments and the waiting keys. Each fixture test works in its own folder
 * under /tmp, with the subfolders own, first, second and empty, removed afterwards. Starting
 * replaces the process, so one test starts it in a forked child and reads back what a shell script
 * wrote.
 */
#include "platform/program_start.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless_backend.h"
#include "platform/terminal/program_lookup.h"

namespace qv {
namespace {

class ProgramStart : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qv_program_start_XXXXXX";
    // mkdtemp replaces the X's with a unique name and creates the folder, returning null on
    // failure.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    for (const char* folder : {"/own", "/first", "/second", "/empty"}) {
      ASSERT_EQ(mkdir((root_ + folder).c_str(), 0755), 0);
    }
  }
  void TearDown() override {
    std::string command = "rm -rf '" + root_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  // The mode is set after writing, so a test can make files that are or are not executable.
  std::string make_file(const std::string& path, mode_t mode, const std::string& text = "") {
    std::string full = root_ + path;
    std::ofstream(full) << text;
    chmod(full.c_str(), mode);
    return full;
  }
  std::string root_;
};

TEST_F(ProgramStart, FoundBesideTheProgramElseOnThePath) {
  std::string path_list = root_ + "/empty:" + root_ + "/first:" + root_ + "/second";
  make_file("/first/qv", 0644);  // not executable: passed over
  ASSERT_EQ(mkdir((root_ + "/first/qv2").c_str(), 0755), 0);  // a folder: passed over
  std::string on_path = make_file("/second/qv", 0755);
  std::string on_path2 = make_file("/second/qv2", 0755);

  // The own folder holds no qv yet, so the path is searched: empty has none and first's qv is not
  // executable.
  EXPECT_EQ(locate_program("qv", root_ + "/own", path_list.c_str()), on_path);
  EXPECT_EQ(locate_program("qv2", root_ + "/own", path_list.c_str()), on_path2);
  std::string beside = make_file("/own/qv", 0755);
  EXPECT_EQ(locate_program("qv", root_ + "/own", path_list.c_str()), beside);
  // An empty own folder goes straight to the path list.
  EXPECT_EQ(locate_program("qv", "", path_list.c_str()), on_path);

  EXPECT_EQ(locate_program("qv", root_ + "/empty", (root_ + "/empty").c_str()), "");
  // A name with a slash is refused rather than looked up in either folder.
  EXPECT_EQ(locate_program("own/qv", root_, root_.c_str()), "");  // only plain names
  EXPECT_EQ(locate_program("", root_ + "/own", path_list.c_str()), "");
}

TEST_F(ProgramStart, HandsOverArgumentsAndWaitingKeys) {
  std::string out = root_ + "/out";
  make_file("/first/qv", 0755,
            "#!/bin/sh\nprintf '%s|' \"$@\" \"${QV_TYPEAHEAD-unset}\" > '" + out + "'\n");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("PATH", (root_ + "/first").c_str(), 1);
    HeadlessBackend backend;
    Console console{.backend = &backend};
    console.type_ahead = {ordinary_key('A'), extended_key(60)};
    start_program(console, "qv", {"one two", "three"});
    // Reached only if start_program returns; the status is then at least 100, so the parent's
    // check for 0 fails.
    _exit(100 + errno);  // only when it could not be started
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::stringstream text;
  text << std::ifstream(out).rdbuf();
  // The argument with a space stays whole, and the keys arrive encoded.
  EXPECT_EQ(text.str(), "one two|three|4100003C|");
}

TEST_F(ProgramStart, MissingProgramLeavesTheTerminalAlone) {
  const char* saved = std::getenv("PATH");
  std::string saved_path = saved ? saved : "";
  setenv("PATH", (root_ + "/empty").c_str(), 1);
  HeadlessBackend backend;
  Console console{.backend = &backend};
  console.type_ahead = {ordinary_key('A')};
  errno = 0;
  start_program(console, "qv_nowhere", {});
  EXPECT_EQ(errno, ENOENT);
  // Nothing was found, so the backend was never restored and no key variable was set.
  EXPECT_EQ(backend.restores, 0);
  EXPECT_EQ(std::getenv("QV_TYPEAHEAD"), nullptr);
  setenv("PATH", saved_path.c_str(), 1);
}

TEST(HandedOverKeys, TakenIntoTheBufferAndRemoved) {
  HeadlessBackend backend;
  Console console{.backend = &backend};
  setenv("QV_TYPEAHEAD", "4100003C", 1);
  take_handed_over_keys(console);
  ASSERT_EQ(console.type_ahead.size(), 2u);
  EXPECT_EQ(console.type_ahead[0], ordinary_key('A'));
  EXPECT_EQ(console.type_ahead[1], extended_key(60));
  // The variable is removed once read, so a second call adds nothing.
  EXPECT_EQ(std::getenv("QV_TYPEAHEAD"), nullptr);

  take_handed_over_keys(console);  // nothing handed over: the buffer stays
  EXPECT_EQ(console.type_ahead.size(), 2u);
}

}  // namespace
}  // namespace qv
