// The key index NAMEA as the programs use it: the header record read alone, then the index
// opened, walked in ascending and in descending key order, some keys inserted (splitting nodes,
// taking nodes from the free list, growing a new root) and the header written back, and the
// index as written opened and walked again.
//
// A damaged index may hold a tree whose nodes share children, so that a walk yields far more
// entries than the file holds: every walk stops after kMaxWalkEntries, so that no input runs
// long on purpose.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/database/key_index.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qv;

namespace {

constexpr int kMaxWalkEntries = 4000;

// Keys in an order that splits nodes on both sides of their median, with repeats (equal keys
// keep their insertion order) and the extremes of the byte order.
const char* const kInsertedKeys[] = {
    "MILLER",  "ADAMS",  "ZIMMER", "MILLER", "BAKER", "YOUNG", "",       "CLARK",
    "MILLER",  "\xff\xff", "NASH", "EVANS",  "OWEN",  "ADAMS", "\x01",   "WHITE",
};

// Both walks from the start; they must not end in anything but a QvError.
void walk_both_ways(KeyIndex& index) {
  fuzz::ends_cleanly([&] {
    KeyWalk walk;
    for (int n = 0; n < kMaxWalkEntries && next_in_key_order(index, walk); ++n) {
    }
  });
  fuzz::ends_cleanly([&] {
    KeyWalk walk;
    for (int n = 0; n < kMaxWalkEntries && previous_in_key_order(index, walk); ++n) {
    }
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InPrivateFolder folder;
  const std::string name = key_index_file_name("FUZZ");
  fuzz::write_file(name, data, size);

  fuzz::ends_cleanly([&] {
    decode_tabular_screens(read_index_header_record(name));
    read_index_header(name);
  });
  fuzz::ends_cleanly([&] {
    KeyIndex index = open_key_index(name, true);
    walk_both_ways(index);
  });
  fuzz::ends_cleanly([&] {
    KeyIndex index = open_key_index(name);
    walk_both_ways(index);
    // Record numbers after the count, as appending gives them (a negative count read as 0).
    int record_number = std::max(index.header.record_count, 0);
    for (const char* key : kInsertedKeys) insert_key(index, key, ++record_number);
    write_back_header(index);
    walk_both_ways(index);
  });
  fuzz::ends_cleanly([&] {
    KeyIndex index = open_key_index(name, true);
    walk_both_ways(index);
  });
  return 0;
}
