// Texts given as character codes: frame characters and other bytes above 127.
#pragma once

#include <initializer_list>
#include <string>

namespace qv::testing {

inline std::string chars(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

}  // namespace qv::testing
