// Random but repeatable sample values for the benchmark databases.
#pragma once

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace qv::bench {

inline std::string pick(std::mt19937& random, const std::vector<std::string>& words) {
  return words[random() % words.size()];
}

// A date as typed, MM-DD-YY.
inline std::string sample_date(std::mt19937& random) {
  char date[16];
  const int month = 1 + static_cast<int>(random() % 12);
  const int day = 1 + static_cast<int>(random() % 28);
  std::snprintf(date, sizeof date, "%02d-%02d-%02d", month, day, static_cast<int>(random() % 100));
  return date;
}

// An amount from -5000.00 to 14999.99.
inline std::string sample_balance(std::mt19937& random) {
  char balance[16];
  std::snprintf(balance, sizeof balance, "%.2f",
                static_cast<double>(random() % 2000000) / 100.0 - 5000.0);
  return balance;
}

}  // namespace qv::bench
