// The key index: header record, node cache, insert with the order-m split rules and the two
// walks in key order. The layout is documented in key_index.h.
#include "common/database/key_index.h"

#include <algorithm>
#include <cstring>

#include "common/database/database_change.h"
#include "platform/errors.h"

namespace qv {

namespace {

constexpr std::size_t kRecord = kIndexRecordLength;
constexpr int kLargestValue = 32767;  // the largest 16-bit record number or count
constexpr int kReadAheadNodes = 16;   // nodes read at once on a cache miss

// Header record offsets.
constexpr std::size_t kOrderAt = 0;
constexpr std::size_t kKeyLengthAt = 2;
constexpr std::size_t kRecordNumberLengthAt = 4;
constexpr std::size_t kEntryLengthAt = 6;
constexpr std::size_t kFlagsAt = 8;
constexpr std::size_t kRootAt = 10;
constexpr std::size_t kNextUnusedAt = 12;
constexpr std::size_t kFreeListAt = 14;
constexpr std::size_t kNodeCountAt = 16;
constexpr std::size_t kRecordCountAt = 18;
constexpr std::size_t kScreenAt[2] = {20, 134};  // header line; its field list follows
constexpr std::size_t kHeaderLineWidth = 78;
constexpr std::size_t kFieldListWidth = 36;

enum NodeState : std::uint8_t { kNotRead = 0, kAsOnDisk = 1, kChanged = 2 };

// Where things are inside a node, from the header values 0 to 6.
struct NodeLayout {
  int order = 4;                      // m
  std::size_t key_length = 27;
  std::size_t entry_length = 31;

  std::size_t entry_at(int k) const { return 3 + entry_length * static_cast<std::size_t>(k - 1); }
  std::size_t child_at(int k) const { return k == 0 ? 1 : entry_at(k) + key_length + 2; }
};

NodeLayout node_layout(const IndexHeader& header) {
  if (header.order < 1 || header.key_length < 1 || header.record_number_length != 2 ||
      header.entry_length != header.key_length + 4 ||
      3 + 2 * header.order * header.entry_length > static_cast<int>(kRecord)) {
    throw QvError(error::kIllegalFunctionCall);
  }
  return NodeLayout{header.order, static_cast<std::size_t>(header.key_length),
                    static_cast<std::size_t>(header.entry_length)};
}

std::uint64_t record_offset(int record) {
  return static_cast<std::uint64_t>(record - 1) * kRecord;
}

// --- Node cache -----------------------------------------------------------------------------

void make_room(KeyIndex& index, int record) {
  const auto needed = static_cast<std::size_t>(record) + 1;
  if (index.node_state.size() < needed) {
    const std::size_t grown = std::max(needed, index.node_state.size() * 2);
    index.node_state.resize(grown, kNotRead);
    index.nodes.resize(grown * kRecord, 0);
  }
}

std::uint8_t* node_bytes(KeyIndex& index, int record) {
  return index.nodes.data() + record_offset(record);
}

// Brings a node record into memory, reading a few of its neighbours with it. A record number
// that names the header or lies outside the file is a damaged index.
std::uint8_t* load_node(KeyIndex& index, int record) {
  if (record < 2 || record > kLargestValue) throw QvError(error::kBadRecordNumber);
  // A record past the end of the file that is not a node made in memory: the cache is not
  // grown for it.
  const bool cached = static_cast<std::size_t>(record) < index.node_state.size() &&
                      index.node_state[record] != kNotRead;
  if (!cached && record > index.records_in_file) throw QvError(error::kBadRecordNumber);
  make_room(index, record);
  if (index.node_state[record] == kNotRead) {
    const int last = std::min(record + kReadAheadNodes - 1, kLargestValue);
    make_room(index, last);
    std::vector<std::uint8_t> chunk(static_cast<std::size_t>(last - record + 1) * kRecord);
    const std::size_t got = index.file.read_at(record_offset(record), chunk.data(), chunk.size());
    for (int r = record; r <= last; ++r) {
      const std::size_t at = static_cast<std::size_t>(r - record) * kRecord;
      if (at + kRecord > got) break;
      if (index.node_state[r] != kNotRead) continue;
      std::memcpy(node_bytes(index, r), chunk.data() + at, kRecord);
      index.node_state[r] = kAsOnDisk;
    }
    if (index.node_state[record] == kNotRead) throw QvError(error::kBadRecordNumber);
  }
  return node_bytes(index, record);
}

// A walk from the root enters every node: an index of which nothing is in memory yet is read
// whole, with one read, instead of a read at every node the walk misses (the nodes of a tree
// lie in the file in the order they were made, not in key order).
void read_all_nodes_for_walk(KeyIndex& index) {
  if (!index.node_state.empty() || index.records_in_file < 2) return;
  make_room(index, index.records_in_file);
  const std::size_t nodes = static_cast<std::size_t>(index.records_in_file - 1);
  const std::size_t got =
      index.file.read_at(record_offset(2), node_bytes(index, 2), nodes * kRecord);
  for (int r = 2; r <= index.records_in_file; ++r) {
    if (static_cast<std::size_t>(r - 1) * kRecord > got) break;
    index.node_state[r] = kAsOnDisk;
  }
}

int entry_count(const std::uint8_t* node) { return node[0]; }

const std::uint8_t* node_for_reading(KeyIndex& index, const NodeLayout& layout, int record) {
  const std::uint8_t* node = load_node(index, record);
  if (entry_count(node) > 2 * layout.order) throw QvError(error::kIllegalFunctionCall);
  return node;
}

std::uint8_t* node_for_writing(KeyIndex& index, const NodeLayout& layout, int record) {
  node_for_reading(index, layout, record);
  index.node_state[record] = kChanged;
  return node_bytes(index, record);
}

int child(const std::uint8_t* node, const NodeLayout& layout, int k) {
  return get_i16(node + layout.child_at(k));
}

// The free list and the next never-used record are trusted only when they name no node of the
// tree: the whole tree is walked once (each node entered once, at most the nodes in the file).
// A free list that names a node of the tree or loops is dropped; a never-used
// record inside the tree moves past the end of the file. Either way new nodes extend the file
// rather than overwrite entries.
void check_free_nodes(KeyIndex& index, const NodeLayout& layout) {
  index.free_nodes_checked = true;
  const int last = index.records_in_file;
  std::vector<std::uint8_t> in_tree(static_cast<std::size_t>(std::max(last, 1)) + 1, 0);
  int highest = 0;
  std::vector<std::pair<int, int>> pending{{index.header.root, 1}};  // node, depth
  while (!pending.empty()) {
    const auto [record, depth] = pending.back();
    pending.pop_back();
    if (record < 2 || record > last) throw QvError(error::kBadRecordNumber);
    if (in_tree[record] != 0 || depth > kPathStackLevels) throw QvError(error::kIllegalFunctionCall);
    in_tree[record] = 1;
    highest = std::max(highest, record);
    const std::uint8_t* node = node_for_reading(index, layout, record);
    for (int k = 0; k <= entry_count(node); ++k) {
      if (const int below = child(node, layout, k); below != 0) pending.push_back({below, depth + 1});
    }
  }
  std::vector<std::uint8_t> listed(in_tree.size(), 0);
  for (int record = index.header.free_list; record != 0;) {
    // A free node outside the file ends the check: taking it reports the damage (63).
    if (record < 2 || record > last) break;
    if (in_tree[record] != 0 || listed[record] != 0) {
      index.header.free_list = 0;
      break;
    }
    listed[record] = 1;
    record = get_i16(load_node(index, record) + 1);
  }
  // One naming the header or outside the file is reported when it is taken (63).
  const int next = index.header.next_unused;
  if (next >= 2 && next <= last && in_tree[next] != 0) index.header.next_unused = last + 1;
}

// Takes a node into use: the head of the free list, else the next never-used record.
int allocate_node(KeyIndex& index, const NodeLayout& layout) {
  if (!index.free_nodes_checked) check_free_nodes(index, layout);
  IndexHeader& header = index.header;
  int record = 0;
  if (header.free_list != 0) {
    record = header.free_list;
    const std::uint8_t* node = load_node(index, record);
    header.free_list = get_i16(node + 1);
  } else {
    record = header.next_unused;
    if (record < 2 || record >= kLargestValue) throw QvError(error::kBadRecordNumber);
    header.next_unused = record + 1;
    make_room(index, record);
    std::memset(node_bytes(index, record), 0, kRecord);
  }
  ++header.node_count;
  index.records_in_file = std::max(index.records_in_file, record);
  index.node_state[record] = kChanged;
  node_bytes(index, record)[0] = 0;
  return record;
}

void write_changed_nodes(KeyIndex& index) {
  const int records = static_cast<int>(index.node_state.size());
  for (int first = 2; first < records;) {
    if (index.node_state[first] != kChanged) {
      ++first;
      continue;
    }
    int end = first;
    while (end < records && index.node_state[end] == kChanged) index.node_state[end++] = kAsOnDisk;
    index.file.write_at(record_offset(first), node_bytes(index, first),
                        static_cast<std::size_t>(end - first) * kRecord);
    first = end;
  }
}

std::string read_header_record(File& file, bool complete) {
  std::string record(kRecord, '\0');
  const std::size_t got = file.read_at(0, record.data(), kRecord);
  if (complete && got < kRecord) throw QvError(error::kInputPastEnd);
  return record;
}

std::uint8_t* bytes_of(std::string& text) { return reinterpret_cast<std::uint8_t*>(text.data()); }

IndexEntry entry_of(const std::uint8_t* node, const NodeLayout& layout, int k) {
  const std::uint8_t* entry = node + layout.entry_at(k);
  return IndexEntry{std::string(reinterpret_cast<const char*>(entry), layout.key_length),
                    get_i16(entry + layout.key_length)};
}

}  // namespace

std::string key_index_file_name(const std::string& base_name) { return base_name + "A"; }

int get_i16(const std::uint8_t* bytes) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

void put_i16(std::uint8_t* bytes, int value) {
  bytes[0] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

IndexHeader decode_index_header(const std::string& header_record) {
  std::string record = header_record;
  record.resize(kRecord, '\0');
  const std::uint8_t* b = bytes_of(record);
  IndexHeader header;
  header.order = get_i16(b + kOrderAt);
  header.key_length = get_i16(b + kKeyLengthAt);
  header.record_number_length = get_i16(b + kRecordNumberLengthAt);
  header.entry_length = get_i16(b + kEntryLengthAt);
  header.flags = get_i16(b + kFlagsAt);
  header.root = get_i16(b + kRootAt);
  header.next_unused = get_i16(b + kNextUnusedAt);
  header.free_list = get_i16(b + kFreeListAt);
  header.node_count = get_i16(b + kNodeCountAt);
  header.record_count = get_i16(b + kRecordCountAt);
  return header;
}

void encode_index_header(const IndexHeader& header, std::string& header_record) {
  header_record.resize(kRecord, '\0');
  std::uint8_t* b = bytes_of(header_record);
  put_i16(b + kOrderAt, header.order);
  put_i16(b + kKeyLengthAt, header.key_length);
  put_i16(b + kRecordNumberLengthAt, header.record_number_length);
  put_i16(b + kEntryLengthAt, header.entry_length);
  put_i16(b + kFlagsAt, header.flags);
  put_i16(b + kRootAt, header.root);
  put_i16(b + kNextUnusedAt, header.next_unused);
  put_i16(b + kFreeListAt, header.free_list);
  put_i16(b + kNodeCountAt, header.node_count);
  put_i16(b + kRecordCountAt, header.record_count);
}

std::array<TabularScreen, 2> decode_tabular_screens(const std::string& header_record) {
  std::string record = header_record;
  record.resize(kRecord, '\0');
  std::array<TabularScreen, 2> screens;
  for (int t = 0; t < 2; ++t) {
    screens[t].header_line = record.substr(kScreenAt[t], kHeaderLineWidth);
    for (std::size_t i = 0; i < kFieldListWidth; ++i) {
      const auto field = static_cast<std::uint8_t>(record[kScreenAt[t] + kHeaderLineWidth + i]);
      if (field == 0) break;
      screens[t].fields.push_back(field);
    }
  }
  return screens;
}

void encode_tabular_screens(const std::array<TabularScreen, 2>& screens,
                            std::string& header_record) {
  header_record.resize(kRecord, '\0');
  for (int t = 0; t < 2; ++t) {
    std::string line = screens[t].header_line.substr(0, kHeaderLineWidth);
    line.resize(kHeaderLineWidth, ' ');
    header_record.replace(kScreenAt[t], kHeaderLineWidth, line);
    std::string fields(kFieldListWidth, '\0');
    const std::size_t count = std::min(screens[t].fields.size(), kFieldListWidth);
    for (std::size_t i = 0; i < count; ++i) fields[i] = static_cast<char>(screens[t].fields[i]);
    header_record.replace(kScreenAt[t] + kHeaderLineWidth, kFieldListWidth, fields);
  }
}

std::string new_index_header_record(std::string base) {
  encode_index_header(IndexHeader{}, base);
  return base;
}

std::string read_index_header_record(const std::string& file_name) {
  File file = File::open(file_name, FileMode::kRead);
  return read_header_record(file, false);
}

IndexHeader read_index_header(const std::string& file_name) {
  File file = File::open(file_name, FileMode::kRead);
  return decode_index_header(read_header_record(file, true));
}

void create_empty_index(const std::string& file_name,
                        const std::array<TabularScreen, 2>& screens) {
  File file = File::open(file_name, FileMode::kCreate);
  const std::string blank_records(3 * kRecord, '\0');
  file.write_at(0, blank_records.data(), blank_records.size());
  std::string header = new_index_header_record();
  encode_tabular_screens(screens, header);
  file.write_at(0, header.data(), header.size());
}

void create_index_with_header(const std::string& file_name, const std::string& header_record) {
  File file = File::open(file_name, FileMode::kCreate);
  const std::string blank(kRecord, '\0');
  file.write_at(record_offset(2), blank.data(), blank.size());
  std::string header = header_record;
  header.resize(kRecord, '\0');
  file.write_at(0, header.data(), header.size());
}

KeyIndex open_key_index(const std::string& file_name, bool read_only) {
  KeyIndex index;
  index.file = File::open(file_name, read_only ? FileMode::kRead : FileMode::kReadWrite);
  index.header = decode_index_header(read_header_record(index.file, true));
  index.records_in_file = static_cast<int>(std::min<std::uint64_t>(
      index.file.size() / kRecord, static_cast<std::uint64_t>(kLargestValue)));
  node_layout(index.header);
  return index;
}

namespace {

// A key's first eight bytes as one number that orders as they do (0 for a shorter key).
std::uint64_t key_head(const void* key, std::size_t length) {
  if (length < 8) return 0;
  std::uint64_t head;
  std::memcpy(&head, key, sizeof head);
  return __builtin_bswap64(head);
}

// Whether a node's key comes before or equals the padded key whose head is `head`, as unsigned
// bytes: the heads decide most comparisons without a call.
bool key_not_after(const std::uint8_t* node_key, const char* key, std::uint64_t head,
                   std::size_t length) {
  const std::uint64_t node_head = key_head(node_key, length);
  if (node_head != head) return node_head < head;
  return std::memcmp(node_key, key, length) <= 0;
}

}  // namespace

void insert_key(KeyIndex& index, std::string_view key, int record_number) {
  const NodeLayout layout = node_layout(index.header);
  const int m = layout.order;
  if (record_number < 1 || record_number > kLargestValue) throw QvError(error::kBadRecordNumber);
  if (index.header.record_count >= kLargestValue) throw QvError(error::kIllegalFunctionCall);

  // The key cut or blank-padded to the key length (at most a record, by the node layout).
  std::array<char, kRecord> padded;
  const std::size_t taken = std::min(key.size(), layout.key_length);
  std::memcpy(padded.data(), key.data(), taken);
  std::memset(padded.data() + taken, ' ', layout.key_length - taken);

  const std::uint64_t padded_head = key_head(padded.data(), layout.key_length);
  // Descent: at each level the first position whose key is greater than the new one, so equal
  // keys go right and keep their insertion order.
  std::array<KeyWalk::Step, kPathStackLevels> path{};
  int levels = 0;
  for (int record = index.header.root;;) {
    if (levels == kPathStackLevels) throw QvError(error::kIllegalFunctionCall);
    const std::uint8_t* node = node_for_reading(index, layout, record);
    int lo = 1;
    int hi = entry_count(node);
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      if (key_not_after(node + layout.entry_at(mid), padded.data(), padded_head,
                        layout.key_length)) {
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    path[levels++] = {record, lo};
    const int below = child(node, layout, lo - 1);
    if (below == 0) break;
    record = below;
  }

  // The entry going in (key, record number, right-hand child) and its left-hand link.
  const std::size_t e = layout.entry_length;
  std::array<std::uint8_t, kRecord> entry{};
  std::memcpy(entry.data(), padded.data(), layout.key_length);
  put_i16(entry.data() + layout.key_length, record_number);
  put_i16(entry.data() + layout.key_length + 2, 0);
  int left = 0;

  while (levels > 0) {
    const auto [record, p] = path[--levels];
    std::uint8_t* node = node_for_writing(index, layout, record);
    const int n = entry_count(node);
    auto at = [&](std::uint8_t* bytes, int k) { return bytes + layout.entry_at(k); };

    if (n < 2 * m) {
      std::memmove(at(node, p + 1), at(node, p), static_cast<std::size_t>(n - p + 1) * e);
      std::memcpy(at(node, p), entry.data(), e);
      put_i16(node + layout.child_at(p - 1), left);
      node[0] = static_cast<std::uint8_t>(n + 1);
      ++index.header.record_count;
      return;
    }

    // Split the full node into two halves of m entries; the median M goes up a level.
    const int fresh = allocate_node(index, layout);
    node = node_bytes(index, record);
    std::uint8_t* other = node_bytes(index, fresh);
    std::array<std::uint8_t, kRecord> median{};
    if (p <= m + 1) {
      // This record keeps the lower half with the new entry; the upper half moves out.
      if (p == m + 1) {
        std::memcpy(median.data(), entry.data(), e);
      } else {
        std::memcpy(median.data(), at(node, m), e);
        std::memmove(at(node, p + 1), at(node, p), static_cast<std::size_t>(m - 1 - p + 1) * e);
        std::memcpy(at(node, p), entry.data(), e);
      }
      put_i16(node + layout.child_at(p - 1), left);
      node[0] = static_cast<std::uint8_t>(m);
      std::memmove(at(other, 1), at(node, m + 1), static_cast<std::size_t>(m) * e);
      other[0] = static_cast<std::uint8_t>(m);
      std::memcpy(other + 1, median.data() + layout.key_length + 2, 2);
      put_i16(median.data() + layout.key_length + 2, fresh);
      left = record;
    } else {
      // The lower half moves out; this record keeps the upper half with the new entry.
      std::memmove(other + 1, node + 1, 2);
      std::memmove(at(other, 1), at(node, 1), static_cast<std::size_t>(m) * e);
      other[0] = static_cast<std::uint8_t>(m);
      std::memcpy(median.data(), at(node, m + 1), e);
      const int q = p - m;
      std::memmove(at(node, 1), at(node, m + 2), static_cast<std::size_t>(q - 2) * e);
      std::memmove(at(node, q), at(node, m + q), static_cast<std::size_t>(m - q + 1) * e);
      std::memcpy(at(node, q - 1), entry.data(), e);
      std::memcpy(node + 1, median.data() + layout.key_length + 2, 2);
      put_i16(node + layout.child_at(q - 2), left);
      node[0] = static_cast<std::uint8_t>(m);
      put_i16(median.data() + layout.key_length + 2, record);
      left = fresh;
    }
    entry = median;
  }

  // The root itself split: a new root holds the median between the two halves.
  const int root = allocate_node(index, layout);
  std::uint8_t* node = node_bytes(index, root);
  put_i16(node + 1, left);
  std::memcpy(node + layout.entry_at(1), entry.data(), e);
  node[0] = 1;
  index.header.root = root;
  ++index.header.record_count;
}

namespace {

// Whether an index is as create_index_with_header or create_empty_index leaves it: no entries,
// the empty root in record 2, no node taken since.
bool is_new_index(const KeyIndex& index) {
  const IndexHeader& header = index.header;
  return header.record_count == 0 && header.root == 2 && header.next_unused <= 3 &&
         header.free_list == 0 && header.node_count == 1;
}

// A key of up to 30 bytes and its record number as four numbers that order as the pairs do:
// the key's bytes, zeros, then the number, big-endian.
constexpr std::size_t kSortedKeyBytes = 30;
using KeyAndRecord = std::array<std::uint64_t, 4>;

KeyAndRecord key_and_record(const char* key, std::size_t length, int record) {
  std::array<unsigned char, 32> bytes{};
  std::memcpy(bytes.data(), key, std::min(length, kSortedKeyBytes));
  bytes[30] = static_cast<unsigned char>(record >> 8);
  bytes[31] = static_cast<unsigned char>(record & 0xFF);
  KeyAndRecord words;
  for (std::size_t w = 0; w < 4; ++w) words[w] = key_head(bytes.data() + 8 * w, 8);
  return words;
}

// An entry on its way into a node: the data record whose key it holds, and its right-hand
// child (0 in a leaf).
struct BuiltEntry {
  int record = 0;
  int right = 0;
};

}  // namespace

void build_key_index(KeyIndex& index, std::string_view keys) {
  const NodeLayout layout = node_layout(index.header);
  const std::size_t key_length = layout.key_length;
  const std::size_t count = keys.size() / key_length;
  if (count * key_length != keys.size() || count > static_cast<std::size_t>(kLargestValue)) {
    throw QvError(error::kIllegalFunctionCall);
  }
  const auto key_of = [&](int record) {
    return keys.data() + static_cast<std::size_t>(record - 1) * key_length;
  };
  if (!is_new_index(index) || key_length > kSortedKeyBytes) {
    const int first = index.header.record_count + 1;
    for (std::size_t i = 0; i < count; ++i) {
      insert_key(index, std::string_view(key_of(static_cast<int>(i) + 1), key_length),
                 first + static_cast<int>(i));
    }
    return;
  }
  if (count == 0) return;

  // The entries in key order, equal keys in record order as insertion would leave them.
  std::vector<KeyAndRecord> sorted(count);
  for (std::size_t i = 0; i < count; ++i) {
    const int record = static_cast<int>(i) + 1;
    sorted[i] = key_and_record(key_of(record), key_length, record);
  }
  std::sort(sorted.begin(), sorted.end());
  std::vector<BuiltEntry> level(count);
  for (std::size_t i = 0; i < count; ++i) level[i] = {static_cast<int>(sorted[i][3] & 0xFFFF), 0};

  // From the leaves up: a level of K entries (K + 1 children) fills P = ceil((K + 1) / (2m + 1))
  // nodes, P - 1 entries going up between them and the rest shared out evenly, so that every
  // node holds m to 2m; the level of one node is the root.
  const auto m = static_cast<std::size_t>(layout.order);
  // Room for every node at once: the levels' node counts fall by 2m + 1 at each level.
  std::size_t all_nodes = 0;
  for (std::size_t k = count;;) {
    const std::size_t nodes = (k + 1 + 2 * m) / (2 * m + 1);
    all_nodes += nodes;
    if (nodes == 1) break;
    k = nodes - 1;
  }
  if (all_nodes + 1 >= static_cast<std::size_t>(kLargestValue)) {
    throw QvError(error::kBadRecordNumber);
  }
  make_room(index, static_cast<int>(all_nodes) + 1);
  int next_record = 2;
  int levels = 0;
  int left = 0;  // child 0 of the level's first node
  for (;;) {
    // as deep as insertion may go
    if (++levels > kPathStackLevels) throw QvError(error::kIllegalFunctionCall);
    const std::size_t k = level.size();
    const std::size_t nodes = (k + 1 + 2 * m) / (2 * m + 1);
    const std::size_t held = k - (nodes - 1);
    std::vector<BuiltEntry> above;
    above.reserve(nodes - 1);
    const int first_node = next_record;
    std::size_t at = 0;
    for (std::size_t n = 0; n < nodes; ++n) {
      const std::size_t in_node = held / nodes + (n < held % nodes ? 1 : 0);
      const int record = next_record++;
      std::uint8_t* node = node_bytes(index, record);
      std::memset(node, 0, kRecord);
      node[0] = static_cast<std::uint8_t>(in_node);
      put_i16(node + layout.child_at(0), n == 0 ? left : level[at - 1].right);
      for (std::size_t j = 1; j <= in_node; ++j, ++at) {
        std::uint8_t* entry = node + layout.entry_at(static_cast<int>(j));
        std::memcpy(entry, key_of(level[at].record), key_length);
        put_i16(entry + key_length, level[at].record);
        put_i16(entry + key_length + 2, level[at].right);
      }
      index.node_state[record] = kChanged;
      if (n + 1 < nodes) above.push_back({level[at++].record, record + 1});
    }
    if (nodes == 1) break;
    left = first_node;
    level = std::move(above);
  }
  IndexHeader& header = index.header;
  header.root = next_record - 1;
  header.next_unused = next_record;
  header.free_list = 0;
  header.node_count = next_record - 2;
  header.record_count = static_cast<int>(count);
  index.records_in_file = std::max(index.records_in_file, next_record - 1);
  index.free_nodes_checked = true;
}

namespace {

void write_back(KeyIndex& index, DatabaseChange* change) {
  std::string record = read_header_record(index.file, true);
  if (change != nullptr) {
    keep_original_bytes(*change, DatabaseFile::kIndex, index.file, 0, kRecord);
    const int records = static_cast<int>(index.node_state.size());
    for (int r = 2; r < records; ++r) {
      if (index.node_state[r] == kChanged) {
        keep_original_bytes(*change, DatabaseFile::kIndex, index.file, record_offset(r), kRecord);
      }
    }
    sync_kept_bytes(*change);
  }
  write_changed_nodes(index);
  std::uint8_t* b = bytes_of(record);
  put_i16(b + kRootAt, index.header.root);
  put_i16(b + kNextUnusedAt, index.header.next_unused);
  put_i16(b + kFreeListAt, index.header.free_list);
  put_i16(b + kNodeCountAt, index.header.node_count);
  put_i16(b + kRecordCountAt, index.header.record_count);
  index.file.write_at(0, record.data(), record.size());
}

// A walk that goes on past the record count or enters more nodes than the file holds is
// going round a damaged tree.
void count_entered_node(const KeyIndex& index, KeyWalk& walk) {
  if (++walk.entered > index.records_in_file) throw QvError(error::kIllegalFunctionCall);
}

IndexEntry yield_entry(const KeyIndex& index, KeyWalk& walk, const std::uint8_t* node,
                       const NodeLayout& layout) {
  if (++walk.entries > index.header.record_count) throw QvError(error::kIllegalFunctionCall);
  return entry_of(node, layout, walk.position);
}

}  // namespace

void write_back_header(KeyIndex& index, DatabaseChange& change) { write_back(index, &change); }

void write_back_header(KeyIndex& index) { write_back(index, nullptr); }

std::optional<IndexEntry> next_in_key_order(KeyIndex& index, KeyWalk& walk) {
  const NodeLayout layout = node_layout(index.header);
  if (walk.level == 0) {
    read_all_nodes_for_walk(index);
    walk.node = index.header.root;
    walk.level = 1;
    walk.position = 1;
    walk.entries = 0;
    walk.entered = 0;
    count_entered_node(index, walk);
  } else {
    ++walk.position;
  }
  const std::uint8_t* node = node_for_reading(index, layout, walk.node);
  // Down the left edge of the subtree before the current position.
  while (walk.position <= entry_count(node) + 1 && child(node, layout, walk.position - 1) != 0) {
    if (walk.level == kPathStackLevels) throw QvError(error::kIllegalFunctionCall);
    walk.path[walk.level - 1] = {walk.node, walk.position};
    walk.node = child(node, layout, walk.position - 1);
    count_entered_node(index, walk);
    ++walk.level;
    walk.position = 1;
    node = node_for_reading(index, layout, walk.node);
  }
  // Back up until a node has an entry at the current position.
  for (;;) {
    if (walk.position <= entry_count(node)) return yield_entry(index, walk, node, layout);
    if (walk.level == 1) {
      walk.level = 0;
      return std::nullopt;
    }
    --walk.level;
    walk.node = walk.path[walk.level - 1].node;
    walk.position = walk.path[walk.level - 1].position;
    node = node_for_reading(index, layout, walk.node);
  }
}

std::optional<IndexEntry> previous_in_key_order(KeyIndex& index, KeyWalk& walk) {
  const NodeLayout layout = node_layout(index.header);
  const std::uint8_t* node = nullptr;
  bool enter_node = false;
  if (walk.level == 0) {
    read_all_nodes_for_walk(index);
    walk.node = index.header.root;
    walk.entries = 0;
    walk.entered = 0;
    enter_node = true;
  } else {
    node = node_for_reading(index, layout, walk.node);
    walk.position = std::min(walk.position, entry_count(node) + 1);
  }
  // Down the right edge of the subtree before the current position.
  for (;;) {
    if (enter_node) {
      if (walk.level == kPathStackLevels) throw QvError(error::kIllegalFunctionCall);
      count_entered_node(index, walk);
      ++walk.level;
      node = node_for_reading(index, layout, walk.node);
      walk.position = entry_count(node) + 1;
    }
    walk.path[walk.level - 1] = {walk.node, walk.position};
    const int below = child(node, layout, walk.position - 1);
    if (below == 0) break;
    walk.node = below;
    enter_node = true;
  }
  // Back up until a node has an entry before the current position.
  for (;;) {
    if (walk.position > 1) {
      --walk.position;
      return yield_entry(index, walk, node, layout);
    }
    if (walk.level == 1) {
      walk.level = 0;
      return std::nullopt;
    }
    --walk.level;
    walk.node = walk.path[walk.level - 1].node;
    walk.position = walk.path[walk.level - 1].position;
    node = node_for_reading(index, layout, walk.node);
  }
}

int records_next_in_leaf(const KeyIndex& index, const KeyWalk& walk, bool descending,
                         int* numbers, int most) {
  if (walk.level == 0 || walk.node < 2 ||
      static_cast<std::size_t>(walk.node) >= index.node_state.size() ||
      index.node_state[walk.node] == kNotRead) {
    return 0;
  }
  const NodeLayout layout = node_layout(index.header);
  const std::uint8_t* node = index.nodes.data() + record_offset(walk.node);
  const int count = entry_count(node);
  if (count > 2 * layout.order || child(node, layout, 0) != 0) return 0;  // not a leaf
  auto record_of = [&](int k) { return get_i16(node + layout.entry_at(k) + layout.key_length); };
  int found = 0;
  if (descending) {
    for (int k = walk.position - 1; k >= 1 && found < most; --k) numbers[found++] = record_of(k);
  } else {
    for (int k = walk.position + 1; k <= count && found < most; ++k) {
      numbers[found++] = record_of(k);
    }
  }
  return found;
}

}  // namespace qv
