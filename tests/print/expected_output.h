// Printed output compared with the expected output files in tests/print/expected (kept with
// plain LF line ends; the printed output ends every line with CR LF).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/print/print_test_support.h"

namespace qv::testing {

inline std::string expected_path(const std::string& name) {
  return std::string(QV_PRINT_EXPECTED_DIR) + "/" + name;
}

// The output with its CR LF line ends made plain LF; a line end without its CR is marked so
// that the comparison fails on it.
inline std::string plain_line_ends(const std::string& printed) {
  std::string plain;
  for (std::size_t i = 0; i < printed.size(); ++i) {
    if (printed[i] == '\r' && i + 1 < printed.size() && printed[i + 1] == '\n') continue;
    if (printed[i] == '\n' && (i == 0 || printed[i - 1] != '\r')) plain += "<LF without CR>";
    plain += printed[i];
  }
  return plain;
}

// Compares with the expected file; QV_UPDATE_EXPECTED=1 writes the file instead.
inline void expect_output(const std::string& printed, const std::string& expected_name) {
  const std::string plain = plain_line_ends(printed);
  if (std::getenv("QV_UPDATE_EXPECTED") != nullptr) {
    write_host_file(expected_path(expected_name), plain);
  }
  EXPECT_EQ(plain, read_host_file(expected_path(expected_name))) << expected_name;
}

}  // namespace qv::testing
