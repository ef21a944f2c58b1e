// The key index: header record, splits, walks in key order, the free list and damaged files.
#include "common/database/key_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "platform/errors.h"
#include "tests/common/temp_folder.h"
#include "tests/support/error_number.h"

namespace qv {
namespace {

using testing::error_number_of;
using testing::read_host_file;
using testing::TempFolder;
using testing::write_host_file;

// A record is 251 bytes: a count byte, child 0 in two bytes, then eight entries of 31 (3 + 8*31 =
// 251). Record 1 is the header, and nodes follow it.
constexpr std::size_t kRecord = 251;

std::string key(const std::string& text) {
  std::string padded = text;
  // Keys are 27 bytes padded with blanks; longer text is cut to 27.
  padded.resize(27, ' ');
  return padded;
}

int value_at(const std::string& bytes, std::size_t offset) {
  // A little-endian signed 16-bit value: bytes 0x2C 0x01 give 300, and 0xFD 0xFF give -3.
  return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[offset]) |
                                   (static_cast<std::uint8_t>(bytes[offset + 1]) << 8));
}

void poke_value(std::string& bytes, std::size_t offset, int value) {
  // Low byte first; a negative value is stored in two's complement, as value_at reads it back.
  bytes[offset] = static_cast<char>(value & 0xFF);
  bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Changes the index file on disk.
void damage(const std::string& file, const std::function<void(std::string&)>& change) {
  // The whole file is read, changed and rewritten, so the next open sees the damage.
  std::string bytes = read_host_file(file);
  change(bytes);
  write_host_file(file, bytes);
}

// Record 2 starts at 251, record 4 at 753.
std::size_t node_offset(int record) { return static_cast<std::size_t>(record - 1) * kRecord; }

// A node as it stands in the file, read independently of the code under test.
struct DiskNode {
  int count = 0;
  // Holds count + 1 entries: child 0 and then the child after each key.
  std::vector<int> children;  // child 0 .. child n
  std::vector<std::string> keys;
  std::vector<int> records;

  std::string key_letters() const {
    std::string letters;
    // Each key up to its first blank, so single-letter keys join into "ABCD"; a key with no blank
    // contributes whole.
    for (const std::string& k : keys) letters += k.substr(0, k.find(' '));
    return letters;
  }
};

DiskNode disk_node(const std::string& bytes, int record) {
  const std::size_t at = node_offset(record);
  DiskNode node;
  // Read unsigned, so a damaged count of 255 reads as 255, not -1.
  node.count = static_cast<std::uint8_t>(bytes[at]);
  node.children.push_back(value_at(bytes, at + 1));
  for (int k = 1; k <= node.count; ++k) {
    // Entry k starts 3 + 31*(k-1) bytes into the node: 27 key bytes, then the record number at +27
    // and the child at +29.
    const std::size_t entry = at + 3 + 31 * static_cast<std::size_t>(k - 1);
    node.keys.push_back(bytes.substr(entry, 27));
    node.records.push_back(value_at(bytes, entry + 27));
    node.children.push_back(value_at(bytes, entry + 29));
  }
  return node;
}

struct HeaderValues {
  // The values at offsets 10 to 18: root record, next never-used record, head of the free list,
  // node count and record count.
  int root, next_unused, free_list, node_count, record_count;
  bool operator==(const HeaderValues&) const = default;
};

HeaderValues header_values(const std::string& bytes) {
  return {value_at(bytes, 10), value_at(bytes, 12), value_at(bytes, 14), value_at(bytes, 16),
          value_at(bytes, 18)};
}

// Builds CUSTA with one key per letter, record numbers 1, 2, ... in that order.
void build_index(const std::string& letters) {
  // Record numbers follow letter order, and the tests read header values from the file only after
  // write_back_header has run.
  create_empty_index("CUSTA");
  KeyIndex index = open_key_index("CUSTA");
  int record = 0;
  for (const char letter : letters) insert_key(index, std::string(1, letter), ++record);
  write_back_header(index);
}

std::vector<IndexEntry> walk_all(KeyIndex& index, bool ascending) {
  // A fresh KeyWalk starts at one end, and the step returns no value once past the other.
  std::vector<IndexEntry> entries;
  KeyWalk walk;
  while (auto entry = ascending ? next_in_key_order(index, walk)
                                : previous_in_key_order(index, walk)) {
    entries.push_back(*entry);
  }
  return entries;
}

std::vector<int> record_numbers(const std::vector<IndexEntry>& entries) {
  std::vector<int> numbers;
  for (const IndexEntry& entry : entries) numbers.push_back(entry.record_number);
  return numbers;
}

TEST(KeyIndexCreate, NewIndexHasTheEmptyRootAndTheTabularScreens) {
  TempFolder folder;
  std::array<TabularScreen, 2> screens;
  screens[0].header_line = "Name      Phone";
  screens[0].fields = {1, 3};
  create_empty_index("CUSTA", screens);

  const std::string bytes = read_host_file("CUSTA");
  ASSERT_EQ(bytes.size(), 3 * kRecord);
  // Offsets 0..8 hold order 4, key length 27, record-number length 2, entry length 31 (27 + 2 + 2)
  // and flags 3; then root 2, next never-used 3, no free list, one node and no records.
  const int values[] = {4, 27, 2, 31, 3, 2, 3, 0, 1, 0};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(value_at(bytes, 2 * i), values[i]) << "offset " << 2 * i;
  // Screen 0's header line is padded to 78 bytes, followed by its field numbers in 36 bytes with
  // zeros after; screen 1 follows with a blank line and zero bytes.
  EXPECT_EQ(bytes.substr(20, 78), "Name      Phone" + std::string(63, ' '));
  EXPECT_EQ(bytes.substr(98, 36), std::string("\x01\x03") + std::string(34, '\0'));
  EXPECT_EQ(bytes.substr(134, 78), std::string(78, ' '));
  EXPECT_EQ(bytes.substr(212, 39), std::string(39, '\0'));
  // The root in record 2 and record 3 are all zeros, so the root holds no entries.
  EXPECT_EQ(bytes.substr(kRecord), std::string(2 * kRecord, '\0'));

  const auto read_back = decode_tabular_screens(read_index_header_record("CUSTA"));
  EXPECT_EQ(read_back[0].header_line, "Name      Phone" + std::string(63, ' '));
  EXPECT_EQ(read_back[0].fields, (std::vector<std::uint8_t>{1, 3}));
  EXPECT_TRUE(read_back[1].fields.empty());
}

TEST(KeyIndexCreate, IndexFromAnotherHeaderKeepsItsScreensAndStartsEmpty) {
  TempFolder folder;
  std::array<TabularScreen, 2> screens;
  screens[1].header_line = "Town";
  screens[1].fields = {4};
  build_index("ABCDEFGHI");
  std::string source = read_index_header_record("CUSTA");
  encode_tabular_screens(screens, source);

  // Use existing format: the source's header with new index values.
  create_index_with_header("NEWA", new_index_header_record(source));
  const std::string bytes = read_host_file("NEWA");
  // Two records here, one fewer than create_empty_index writes.
  ASSERT_EQ(bytes.size(), 2 * kRecord);
  EXPECT_EQ(header_values(bytes), (HeaderValues{2, 3, 0, 1, 0}));
  EXPECT_EQ(bytes.substr(20, kRecord - 20), source.substr(20));
  EXPECT_EQ(bytes.substr(kRecord), std::string(kRecord, '\0'));

  // Reorganize and file recover: no tabular screens at all.
  create_index_with_header("FRESHA", new_index_header_record());
  // Without a source header everything from offset 20 is zero, yet the index still takes keys.
  EXPECT_EQ(read_host_file("FRESHA").substr(20), std::string(2 * kRecord - 20, '\0'));
  KeyIndex fresh = open_key_index("FRESHA");
  insert_key(fresh, "ONE", 1);
  write_back_header(fresh);
  EXPECT_EQ(record_numbers(walk_all(fresh, true)), std::vector<int>{1});
}

TEST(KeyIndexInsert, FirstKeyGoesIntoTheRoot) {
  TempFolder folder;
  build_index("Q");
  const std::string bytes = read_host_file("CUSTA");
  const DiskNode root = disk_node(bytes, 2);
  EXPECT_EQ(root.count, 1);
  EXPECT_EQ(root.keys, std::vector<std::string>{key("Q")});
  EXPECT_EQ(root.records, std::vector<int>{1});
  // One node, the root in record 2, holds the one record; next never-used is still 3.
  EXPECT_EQ(header_values(bytes), (HeaderValues{2, 3, 0, 1, 1}));
}

TEST(KeyIndexInsert, NinthKeySplitsTheRootLeaf) {
  TempFolder folder;
  build_index("ABCDEFGHI");
  const std::string bytes = read_host_file("CUSTA");
  // Nine keys overflow the eight slots: root 4, next never-used 5, three nodes.
  EXPECT_EQ(header_values(bytes), (HeaderValues{4, 5, 0, 3, 9}));

  const DiskNode upper = disk_node(bytes, 2);
  EXPECT_EQ(upper.key_letters(), "FGHI");
  EXPECT_EQ(upper.records, (std::vector<int>{6, 7, 8, 9}));
  EXPECT_EQ(upper.children, (std::vector<int>{0, 0, 0, 0, 0}));
  const DiskNode lower = disk_node(bytes, 3);
  EXPECT_EQ(lower.key_letters(), "ABCD");
  EXPECT_EQ(lower.records, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(lower.children, (std::vector<int>{0, 0, 0, 0, 0}));
  const DiskNode root = disk_node(bytes, 4);
  EXPECT_EQ(root.key_letters(), "E");
  EXPECT_EQ(root.records, std::vector<int>{5});
  EXPECT_EQ(root.children, (std::vector<int>{3, 2}));
}

TEST(KeyIndexInsert, SplitKeepsTheHalfThatReceivedTheNewKey) {
  // A full root leaf B D F H J L N P, then one more key at each kind of position.
  struct Case {
    char added;
    std::string record2, record3;
    std::string median;
    std::vector<int> root_children;
  };
  // With A the keys are ABDFHJLNP and the fifth, H, is the median; with I, the new key is itself
  // the median. With K or Q it falls above the middle, so record 2 keeps the upper half, record 3
  // takes BDFH, and the root's first child is 3.
  const Case cases[] = {
      {'A', "ABDF", "JLNP", "H", {2, 3}},  // before the middle: this record keeps the lower half
      {'G', "BDFG", "JLNP", "H", {2, 3}},
      {'I', "BDFH", "JLNP", "I", {2, 3}},  // exactly in the middle: the new key goes up
      {'K', "KLNP", "BDFH", "J", {3, 2}},  // after it: this record keeps the upper half
      {'Q', "LNPQ", "BDFH", "J", {3, 2}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    build_index(std::string("BDFHJLNP") + c.added);
    const std::string bytes = read_host_file("CUSTA");
    EXPECT_EQ(disk_node(bytes, 2).key_letters(), c.record2) << c.added;
    EXPECT_EQ(disk_node(bytes, 3).key_letters(), c.record3) << c.added;
    const DiskNode root = disk_node(bytes, 4);
    EXPECT_EQ(root.key_letters(), c.median) << c.added;
    EXPECT_EQ(root.children, c.root_children) << c.added;
    EXPECT_EQ(header_values(bytes), (HeaderValues{4, 5, 0, 3, 9}));
  }
}

TEST(KeyIndexInsert, NodesComeFromTheFreeListFirst) {
  TempFolder folder;
  create_empty_index("CUSTA");
  // Nine records, with each free node's child-0 field naming the next: 7 -> 9 -> 11. Record 11
  // lies beyond the file but is never reached, since the split takes only two nodes.
  damage("CUSTA", [](std::string& bytes) {
    bytes.resize(9 * kRecord, '\0');
    poke_value(bytes, 14, 7);                     // free list: 7 -> 9 -> 11
    bytes[node_offset(7)] = 5;                    // left-over count of a freed node
    poke_value(bytes, node_offset(7) + 1, 9);
    poke_value(bytes, node_offset(9) + 1, 11);
  });
  KeyIndex index = open_key_index("CUSTA");
  int record = 0;
  for (const char letter : std::string("ABCDEFGHI")) {
    insert_key(index, std::string(1, letter), ++record);
  }
  write_back_header(index);

  const std::string bytes = read_host_file("CUSTA");
  // The split takes 7 for the lower half and 9 for the new root, leaving the list at 11 and next
  // never-used at 3; node 7's stale count is overwritten.
  EXPECT_EQ(header_values(bytes), (HeaderValues{9, 3, 11, 3, 9}));
  EXPECT_EQ(disk_node(bytes, 7).key_letters(), "ABCD");
  EXPECT_EQ(disk_node(bytes, 2).key_letters(), "FGHI");
  EXPECT_EQ(disk_node(bytes, 9).children, (std::vector<int>{7, 2}));
}

TEST(KeyIndexInsert, WriteBackChangesOnlyTheFiveValues) {
  TempFolder folder;
  std::array<TabularScreen, 2> screens;
  screens[0].header_line = "Name";
  screens[0].fields = {1, 2};
  screens[1].header_line = "Phone";
  screens[1].fields = {5};
  create_empty_index("CUSTA", screens);
  damage("CUSTA", [](std::string& bytes) {
    poke_value(bytes, 8, 5);  // flags given a meaning by another program
    // Bytes 248..250 are the last three of the header record.
    bytes.replace(248, 3, "xyz");
  });
  const std::string before = read_host_file("CUSTA").substr(0, kRecord);

  KeyIndex index = open_key_index("CUSTA");
  for (int n = 1; n <= 20; ++n) insert_key(index, "KEY" + std::to_string(n), n);
  // These fields are changed in memory only; the checks below show they never reach the file.
  index.header.flags = 99;  // values 0 to 8 are never written back
  index.header.order = 5;
  write_back_header(index);

  const std::string after = read_host_file("CUSTA").substr(0, kRecord);
  // Bytes 0..9 and 20..250 match, so only the five values at 10..19 changed.
  EXPECT_EQ(after.substr(0, 10), before.substr(0, 10));
  EXPECT_EQ(after.substr(20), before.substr(20));
  const HeaderValues values = header_values(after);
  EXPECT_EQ(values.record_count, 20);
  EXPECT_EQ(values.root, index.header.root);
  EXPECT_EQ(values.node_count, index.header.node_count);
  EXPECT_EQ(values.next_unused, index.header.next_unused);
}

TEST(KeyIndexWalk, OneEntryThenTheEndThenAgain) {
  TempFolder folder;
  build_index("M");
  KeyIndex index = open_key_index("CUSTA", true);
  for (const bool ascending : {true, false}) {
    KeyWalk walk;
    // Two rounds on one KeyWalk: after the end the walk is back at level 0, and the next step
    // starts again from the first entry.
    for (int round = 0; round < 2; ++round) {
      auto step = [&] {
        return ascending ? next_in_key_order(index, walk) : previous_in_key_order(index, walk);
      };
      const auto entry = step();
      ASSERT_TRUE(entry.has_value());
      EXPECT_EQ(entry->key, key("M"));
      EXPECT_EQ(entry->record_number, 1);
      EXPECT_FALSE(step().has_value());
      EXPECT_EQ(walk.level, 0);
    }
  }

  TempFolder empty;
  create_empty_index("CUSTA");
  KeyIndex none = open_key_index("CUSTA", true);
  // An index whose root holds no entries yields nothing in either direction.
  EXPECT_TRUE(walk_all(none, true).empty());
  EXPECT_TRUE(walk_all(none, false).empty());
}

TEST(KeyIndexWalk, EqualKeysComeInTheOrderOfTheirInsertion) {
  TempFolder folder;
  create_empty_index("CUSTA");
  KeyIndex index = open_key_index("CUSTA");
  std::vector<int> smiths;
  std::vector<int> jones;
  // Every third number is JONES and the rest SMITH; 90 keys force several splits, so runs of equal
  // keys cross node boundaries.
  for (int n = 1; n <= 90; ++n) {
    if (n % 3 == 0) {
      insert_key(index, "JONES", n);
      jones.push_back(n);
    } else {
      insert_key(index, "SMITH", n);
      smiths.push_back(n);
    }
  }
  write_back_header(index);
  KeyIndex reopened = open_key_index("CUSTA", true);

  // All JONES before all SMITH, each group in insertion order; the backward walk is the exact
  // reverse.
  std::vector<int> expected = jones;
  expected.insert(expected.end(), smiths.begin(), smiths.end());
  EXPECT_EQ(record_numbers(walk_all(reopened, true)), expected);
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(record_numbers(walk_all(reopened, false)), expected);
}

// Checks the tree shape from the file: fill of every node, one leaf depth, the node count.
struct TreeShape {
  // Records visited; a second visit fails the check, catching shared children and cycles.
  std::set<int> nodes;
  // Depths at which leaves were found; a balanced tree has one.
  std::set<int> leaf_depths;
  int entries = 0;
  bool fill_ok = true;
};

void visit(const std::string& bytes, int record, int depth, bool is_root, TreeShape& shape) {
  // A fatal assertion in a void function returns from this call only; the caller's checks still
  // run.
  ASSERT_TRUE(shape.nodes.insert(record).second) << "node " << record << " reached twice";
  const DiskNode node = disk_node(bytes, record);
  // Only the root may hold fewer than 4 entries.
  if (!is_root && (node.count < 4 || node.count > 8)) shape.fill_ok = false;
  shape.entries += node.count;
  // A node whose child 0 is 0 is a leaf.
  if (node.children[0] == 0) {
    shape.leaf_depths.insert(depth);
    return;
  }
  for (const int child : node.children) visit(bytes, child, depth + 1, false, shape);
}

// Keys of three characters out of 30, so that many repeat; bytes above 127 sort after letters.
std::vector<std::string> random_keys(int count, unsigned seed) {
  // 30 symbols: 26 letters, the blank and three bytes above 127.
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ \x80\xe1\xfe";
  // A fixed seed gives the same keys on every run.
  std::mt19937 random(seed);
  std::vector<std::string> keys;
  for (int n = 1; n <= count; ++n) {
    std::string text;
    for (int i = 0; i < 3; ++i) text += alphabet[random() % alphabet.size()];
    keys.push_back(key(text));
  }
  return keys;
}

// Reopens the index and checks it against the entries in insertion order: both walks, the
// fill of every node, one leaf depth, the node count.
void expect_index_holds(const std::string& file, std::vector<IndexEntry> inserted) {
  // The stable sort keeps equal keys in insertion order, which the index must also give.
  // std::string compares bytes as unsigned char, so bytes above 127 sort after letters here as
  // they do in the index.
  std::stable_sort(inserted.begin(), inserted.end(),
                   [](const IndexEntry& a, const IndexEntry& b) { return a.key < b.key; });
  KeyIndex reopened = open_key_index(file, true);
  ASSERT_EQ(reopened.header.record_count, static_cast<int>(inserted.size()));
  const std::vector<IndexEntry> ascending = walk_all(reopened, true);
  ASSERT_EQ(ascending.size(), inserted.size());
  for (std::size_t i = 0; i < inserted.size(); ++i) {
    ASSERT_EQ(ascending[i].key, inserted[i].key) << i;
    ASSERT_EQ(ascending[i].record_number, inserted[i].record_number) << i;
  }
  std::vector<int> descending = record_numbers(walk_all(reopened, false));
  std::reverse(descending.begin(), descending.end());
  EXPECT_EQ(descending, record_numbers(ascending));
  const std::string bytes = read_host_file(file);
  TreeShape shape;
  // The root is at depth 1.
  visit(bytes, reopened.header.root, 1, true, shape);
  EXPECT_TRUE(shape.fill_ok);
  EXPECT_EQ(shape.leaf_depths.size(), 1u);
  EXPECT_EQ(shape.entries, static_cast<int>(inserted.size()));
  EXPECT_EQ(static_cast<int>(shape.nodes.size()), reopened.header.node_count);
  // With no free nodes, nodes fill records 2 .. node_count + 1, so the next never-used record is
  // node_count + 2.
  EXPECT_EQ(reopened.header.next_unused, reopened.header.node_count + 2);
  EXPECT_EQ(reopened.header.free_list, 0);
}

TEST(KeyIndexWalk, ThirtyTwoThousandRandomKeys) {
  TempFolder folder;
  std::vector<IndexEntry> inserted;
  create_empty_index("CUSTA");
  KeyIndex index = open_key_index("CUSTA");
  for (const std::string& text : random_keys(32000, 1234u)) {
    // Record numbers run 1..32000 in insertion order.
    const int number = static_cast<int>(inserted.size()) + 1;
    insert_key(index, text, number);
    inserted.push_back({text, number});
  }
  write_back_header(index);
  expect_index_holds("CUSTA", inserted);
}

TEST(KeyIndexBuild, BuiltWholeItHoldsWhatInsertionWouldAndTakesMoreKeys) {
  // Around the sizes where a level fills (8, 80, 728 entries in full nodes of order 4).
  for (const int count : {0, 1, 8, 9, 10, 17, 80, 81, 82, 728, 729, 730, 32000}) {
    SCOPED_TRACE(count);
    TempFolder folder;
    const std::vector<std::string> keys = random_keys(count, 77u + static_cast<unsigned>(count));
    std::string gathered;
    std::vector<IndexEntry> inserted;
    for (int n = 1; n <= count; ++n) {
      // build_key_index takes the keys as one string of 27-byte keys; the k-th key gets record
      // number k here.
      gathered += keys[static_cast<std::size_t>(n - 1)];
      inserted.push_back({keys[static_cast<std::size_t>(n - 1)], n});
    }
    create_index_with_header("NEWA", new_index_header_record());
    {
      KeyIndex index = open_key_index("NEWA");
      build_key_index(index, gathered);
      write_back_header(index);
    }
    expect_index_holds("NEWA", inserted);

    // The built tree goes on growing by insertion.
    KeyIndex index = open_key_index("NEWA");
    // Seed 5 serves every count, so the added keys are the same each time; record numbers continue
    // after record_count.
    for (const std::string& more : random_keys(100, 5u)) {
      const int number = index.header.record_count + 1;
      insert_key(index, more, number);
      inserted.push_back({more, number});
    }
    write_back_header(index);
    expect_index_holds("NEWA", inserted);
  }
}

TEST(KeyIndexBuild, AnIndexWithEntriesHasTheKeysInsertedAfterThem) {
  TempFolder folder;
  create_empty_index("CUSTA");
  std::vector<IndexEntry> inserted;
  KeyIndex index = open_key_index("CUSTA");
  for (const char* text : {"MILLER", "ADAMS", "MILLER"}) {
    insert_key(index, text, index.header.record_count + 1);
    inserted.push_back({key(text), static_cast<int>(inserted.size()) + 1});
  }
  // On an index already holding three entries, the built keys are numbered from record_count + 1
  // (4 and 5) and placed after equal keys, so the new MILLER follows records 1 and 3.
  build_key_index(index, key("BAKER") + key("MILLER"));
  inserted.push_back({key("BAKER"), 4});
  inserted.push_back({key("MILLER"), 5});
  write_back_header(index);
  expect_index_holds("CUSTA", inserted);
}

// --- Damaged files -------------------------------------------------------------------------------

// Walks to the end; -1 if it has not ended after far more steps than the index holds.
void walk_to_end(KeyIndex& index, bool ascending) {
  KeyWalk walk;
  // 100000 steps is far more than any index here holds, so reaching it means the walk loops.
  for (int steps = 0; steps < 100000; ++steps) {
    if (!(ascending ? next_in_key_order(index, walk) : previous_in_key_order(index, walk))) return;
  }
  // -1 differs from every expected error number, so a looping walk fails the test.
  throw QvError(-1);
}

TEST(KeyIndexWalk, RecordsNextInTheLeafAreTheOnesTheWalkYieldsNext) {
  // 300 keys: leaves of four to eight entries under two levels of inner nodes. At every step
  // the numbers read ahead are the next ones the walk yields, in both directions, and an
  // inner node reads nothing ahead.
  TempFolder folder;
  std::mt19937 random(7);
  std::string letters;
  // 300 keys drawn from 26 letters, so many repeat.
  for (int i = 0; i < 300; ++i) letters += static_cast<char>('A' + random() % 26);
  build_index(letters);
  for (const bool ascending : {true, false}) {
    SCOPED_TRACE(ascending ? "ascending" : "descending");
    KeyIndex index = open_key_index("CUSTA", true);
    const std::vector<int> order = record_numbers(walk_all(index, ascending));
    ASSERT_EQ(order.size(), 300u);
    KeyWalk walk;
    int steps_with_some_ahead = 0;
    for (std::size_t step = 0; step < order.size(); ++step) {
      auto entry = ascending ? next_in_key_order(index, walk) : previous_in_key_order(index, walk);
      ASSERT_TRUE(entry);
      ASSERT_EQ(entry->record_number, order[step]);
      int ahead[8];
      // The third argument is true when walking backwards, and at most the given count of numbers
      // is written.
      const int count = records_next_in_leaf(index, walk, !ascending, ahead, 8);
      // The numbers read ahead never reach past the last entry.
      ASSERT_LE(step + static_cast<std::size_t>(count), order.size() - 1);
      for (int k = 0; k < count; ++k) EXPECT_EQ(ahead[k], order[step + 1 + k]) << "step " << step;
      if (count > 0) ++steps_with_some_ahead;
      // Asking for 2 returns the first min(count, 2) of the same numbers.
      EXPECT_EQ(records_next_in_leaf(index, walk, !ascending, ahead, 2), std::min(count, 2));
    }
    EXPECT_GT(steps_with_some_ahead, 150);  // most entries sit in leaves, with more after them
    EXPECT_FALSE(ascending ? next_in_key_order(index, walk) : previous_in_key_order(index, walk));
    int ahead[8];
    EXPECT_EQ(records_next_in_leaf(index, walk, !ascending, ahead, 8), 0) << "after the end";
  }
}

TEST(KeyIndexDamage, DamagedIndexesEndInAnErrorNumber) {
  struct Case {
    const char* what;
    std::string letters;
    std::function<void(std::string&)> change;
    int on_open;     // error opening the index, 0 when it opens
    int on_walks;    // error walking either way
    int on_insert;   // error inserting "0" (the leftmost path) and "Z"
  };
  // Walks and inserts are tried only when the open succeeds. With both root children naming leaf
  // 2, the walk yields FGHI, E, FGHI: nine entries, equal to the record count, so no error is
  // seen. Cases on "ABCDEFGH" fill the root exactly, so inserting "0" splits it and must take new
  // nodes; only then are the bad free-list head 60 or next never-used record 1 touched.
  constexpr int kStructure = error::kIllegalFunctionCall;
  constexpr int kRecordNumber = error::kBadRecordNumber;
  // In the index of A..I: root 4 with child 0 = 3 (A-D) and E's child = 2 (F-I).
  const Case cases[] = {
      {"node with nine entries", "ABCDEFGHI",
       [](std::string& b) { b[node_offset(3)] = 9; }, 0, kStructure, kStructure},
      {"node count 255", "ABCDEFGHI",
       [](std::string& b) { b[node_offset(3)] = static_cast<char>(255); }, 0, kStructure,
       kStructure},
      {"child beyond the end of the file", "ABCDEFGHI",
       [](std::string& b) { poke_value(b, node_offset(4) + 1, 40); }, 0, kRecordNumber,
       kRecordNumber},
      {"child naming the header record", "ABCDEFGHI",
       [](std::string& b) { poke_value(b, node_offset(4) + 1, 1); }, 0, kRecordNumber,
       kRecordNumber},
      {"negative child", "ABCDEFGHI",
       [](std::string& b) { poke_value(b, node_offset(4) + 1, -3); }, 0, kRecordNumber,
       kRecordNumber},
      {"root in a record cut short", "ABCDEFGHI",
       [](std::string& b) { b.resize(node_offset(4) + 100); }, 0, kRecordNumber, kRecordNumber},
      {"root beyond the end of the file", "ABCDEFGHI",
       [](std::string& b) { poke_value(b, 10, 50); }, 0, kRecordNumber, kRecordNumber},
      {"root naming the header record", "ABCDEFGHI",
       [](std::string& b) { poke_value(b, 10, 1); }, 0, kRecordNumber, kRecordNumber},
      {"root 0", "ABCDEFGHI", [](std::string& b) { poke_value(b, 10, 0); }, 0, kRecordNumber,
       kRecordNumber},
      {"leaf pointing back at the root", "ABCDEFGHI",
       [](std::string& b) { poke_value(b, node_offset(3) + 1, 4); }, 0, kStructure, kStructure},
      {"root pointing at itself", "ABCDEFGHI",
       [](std::string& b) { poke_value(b, node_offset(4) + 1, 4); }, 0, kStructure, kStructure},
      {"both children the same leaf", "ABCDEFGHI",
       [](std::string& b) { poke_value(b, node_offset(4) + 1, 2); }, 0, 0, 0},
      {"header record cut short", "ABCDEFGHI", [](std::string& b) { b.resize(100); },
       error::kInputPastEnd, 0, 0},
      {"empty file", "", [](std::string& b) { b.clear(); }, error::kInputPastEnd, 0, 0},
      {"entries longer than a record", "ABCDEFGHI",
       [](std::string& b) {
         // Key length 300 with entry length 304 makes an entry longer than the 251-byte record,
         // which open refuses.
         poke_value(b, 2, 300);
         poke_value(b, 6, 304);
       }, kStructure, 0, 0},
      {"order 0", "ABCDEFGHI", [](std::string& b) { poke_value(b, 0, 0); }, kStructure, 0, 0},
      {"record number length 4", "ABCDEFGHI", [](std::string& b) { poke_value(b, 4, 4); },
       kStructure, 0, 0},
      {"record count below the entries", "ABCDEFGHI",
       [](std::string& b) { poke_value(b, 18, 5); }, 0, kStructure, 0},
      {"free node beyond the end of the file", "ABCDEFGH",
       [](std::string& b) { poke_value(b, 14, 60); }, 0, 0, kRecordNumber},
      {"next never-used record naming the header", "ABCDEFGH",
       [](std::string& b) { poke_value(b, 12, 1); }, 0, 0, kRecordNumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    build_index(c.letters);
    damage("CUSTA", c.change);
    EXPECT_EQ(error_number_of([] { open_key_index("CUSTA"); }), c.on_open);
    if (c.on_open != 0) continue;
    for (const bool ascending : {true, false}) {
      // Each direction gets a freshly opened index.
      KeyIndex index = open_key_index("CUSTA", true);
      EXPECT_EQ(error_number_of([&] { walk_to_end(index, ascending); }), c.on_walks);
    }
    KeyIndex index = open_key_index("CUSTA");
    EXPECT_EQ(error_number_of([&] {
                insert_key(index, "0", 10);
                insert_key(index, "Z", 11);
              }),
              c.on_insert);
  }
}

TEST(KeyIndexDamage, MissingIndexIsFileNotFound) {
  TempFolder folder;
  EXPECT_EQ(error_number_of([] { open_key_index("NONEA"); }), error::kFileNotFound);
  EXPECT_EQ(error_number_of([] { read_index_header("NONEA"); }), error::kFileNotFound);
}

// An empty or cut index is damaged, never an index of no records.
TEST(KeyIndexDamage, HeaderThatCannotBeReadIsInputPastEnd) {
  // 0, 18 and 250 bytes each cut the 251-byte header record; 18 bytes lack the record count at
  // 18..19.
  for (const std::size_t size : {std::size_t{0}, std::size_t{18}, kRecord - 1}) {
    SCOPED_TRACE(size);
    TempFolder folder;
    build_index("ABC");
    damage("CUSTA", [size](std::string& b) { b.resize(size); });
    EXPECT_EQ(error_number_of([] { read_index_header("CUSTA"); }), error::kInputPastEnd);
  }
}

// Eight full nodes in a chain, every child of node k naming node k + 1: a walk down it would
// yield 8 x 9^7 entries. It stops as soon as it enters more nodes than the file holds or
// passes the record count.
TEST(KeyIndexDamage, NodesSharingChildrenEndTheWalkAtTheRecordCount) {
  TempFolder folder;
  create_empty_index("CUSTA");
  damage("CUSTA", [](std::string& b) {
    // Ten records: the header and records 2 to 10.
    b.resize(node_offset(11), '\0');
    poke_value(b, 10, 2);   // root
    poke_value(b, 12, 11);  // next never used
    poke_value(b, 16, 9);   // nodes
    poke_value(b, 18, 72);  // records
    for (int record = 2; record <= 9; ++record) {
      const std::size_t at = node_offset(record);
      b[at] = 8;
      // Record 9 is the leaf at the bottom; each node above names the next record as all nine of
      // its children.
      const int below = record < 9 ? record + 1 : 0;
      poke_value(b, at + 1, below);
      for (int k = 1; k <= 8; ++k) {
        const std::size_t entry = at + 3 + 31 * static_cast<std::size_t>(k - 1);
        b.replace(entry, 27, key(std::string(1, static_cast<char>('A' + k))));
        poke_value(b, entry + 27, k);
        poke_value(b, entry + 29, below);
      }
    }
  });
  for (const bool ascending : {true, false}) {
    KeyIndex index = open_key_index("CUSTA", true);
    int yielded = 0;
    KeyWalk walk;
    EXPECT_EQ(error_number_of([&] {
                while (ascending ? next_in_key_order(index, walk) : previous_in_key_order(index, walk)) {
                  ++yielded;
                }
              }),
              error::kIllegalFunctionCall);
    // Entries yielded before the error never exceed the record count.
    EXPECT_LE(yielded, 72);
  }
}

// A free list whose head is a leaf of the tree is not used: the new nodes extend the file and
// every entry stays reachable once.
TEST(KeyIndexDamage, FreeListNamingALiveNodeIsNotUsed) {
  TempFolder folder;
  create_empty_index("CUSTA");
  {
    KeyIndex index = open_key_index("CUSTA");
    for (int n = 1; n <= 300; ++n) insert_key(index, "K" + std::to_string(n), n);
    write_back_header(index);
  }
  const std::string before = read_host_file("CUSTA");
  // The root's child 0 is a live node at the level below.
  const int live = value_at(before, node_offset(value_at(before, 10)) + 1);
  damage("CUSTA", [live](std::string& b) { poke_value(b, 14, live); });

  KeyIndex index = open_key_index("CUSTA");
  // 2000 more keys need many new nodes; reusing the live node would lose its entries, which the
  // full count of 2300 below rules out.
  for (int n = 301; n <= 2300; ++n) insert_key(index, "K" + std::to_string(n), n);
  write_back_header(index);

  KeyIndex reopened = open_key_index("CUSTA", true);
  std::vector<int> numbers;
  for (const IndexEntry& entry : walk_all(reopened, true)) numbers.push_back(entry.record_number);
  std::sort(numbers.begin(), numbers.end());
  std::vector<int> expected(2300);
  for (int n = 0; n < 2300; ++n) expected[n] = n + 1;
  EXPECT_EQ(numbers, expected);
  // The bad head is dropped, leaving no free list.
  EXPECT_EQ(header_values(read_host_file("CUSTA")).free_list, 0);
}

}  // namespace
}  // namespace qv
