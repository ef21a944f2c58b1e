// The key index file (base name + "A"): a B-tree of order 4 over the records' `record_key`,
// whose first record is also the database's header record (record count, tabular screens).
//
// A random-access file of 251-byte records numbered from 1; every integer is 16-bit signed
// little-endian.
//
// Record 1, the header record:
//
// | Offset | Width | Content                                              | New index  |
// |--------|-------|------------------------------------------------------|------------|
// |      0 |     2 | order m: a node holds at most 2m entries             | 4          |
// |      2 |     2 | key length                                           | 27         |
// |      4 |     2 | length of the record number in an entry              | 2          |
// |      6 |     2 | entry length (key length + 2 + 2)                    | 31         |
// |      8 |     2 | flags (not consulted here)                           | 3          |
// |     10 |     2 | record number of the root node                       | 2          |
// |     12 |     2 | next record number never yet used for a node         | 3          |
// |     14 |     2 | first free node, 0 = none                            | 0          |
// |     16 |     2 | number of nodes taken into use                       | 1          |
// |     18 |     2 | record count of the data file                        | 0          |
// |     20 |    78 | header line of tabular screen 1                      | 78 blanks  |
// |     98 |    36 | field list of tabular screen 1 (field numbers, NUL)  | 36 NULs    |
// |    134 |    78 | header line of tabular screen 2                      | 78 blanks  |
// |    212 |    36 | field list of tabular screen 2                       | 36 NULs    |
// |    248 |     3 | not used                                             | NUL        |
//
// Records 2 and up, the nodes (3 + 2m entries of E = key length + 4 bytes; 251 with m = 4):
//
// | Offset        | Width | Content                                                       |
// |---------------|-------|---------------------------------------------------------------|
// | 0             |     1 | n, the entries in use (0 to 2m)                               |
// | 1             |     2 | child 0: node of the keys before entry 1; 0 in a leaf         |
// | 3 + E(k-1)    |   key | entry k (1 to 2m): the key                                    |
// | 3 + E(k-1)+kl |     2 | entry k: the data record number                               |
// | 5 + E(k-1)+kl |     2 | entry k: child k, node of the keys after entry k; 0 in a leaf |
//
// Keys compare as unsigned bytes; equal keys keep their insertion order. Every node but the
// root holds m to 2m entries and all leaves are at one depth. A free node's child 0 names the
// next free node (0 ends the list; the header's value at offset 14 starts it).
//
// Damaged files end in a QvError: a header record shorter than 251 bytes, an empty file
// included (62), index values that give no workable node layout, a node holding more than 2m
// entries, a tree deeper than the 8-level path stack (e.g. a cycle), a walk that yields more
// entries than the record count or enters more nodes than the file holds (nodes sharing
// children) (5), a root, child or free node that names the header record or a record outside
// the file (63). A free list that names a node still in the tree, or loops, is not used: new nodes
// then extend the file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace qv {

struct DatabaseChange;

inline constexpr int kIndexRecordLength = 251;
inline constexpr int kIndexKeyLength = 27;
inline constexpr int kPathStackLevels = 8;

// The key index's file name: base name (with its folder) + "A".
std::string key_index_file_name(const std::string& base_name);

// Header values at offsets 0 to 18 of record 1.
struct IndexHeader {
  int order = 4;
  int key_length = kIndexKeyLength;
  int record_number_length = 2;
  int entry_length = kIndexKeyLength + 4;
  int flags = 3;
  int root = 2;
  int next_unused = 3;
  int free_list = 0;
  int node_count = 1;
  int record_count = 0;
};

// A tabular screen kept in the header record: the text above the columns (78 characters) and
// the field numbers shown as columns, in order (at most 36; stored NUL-terminated).
struct TabularScreen {
  std::string header_line = std::string(78, ' ');
  std::vector<std::uint8_t> fields;
};

// Little-endian 16-bit values inside a byte buffer.
int get_i16(const std::uint8_t* bytes);
void put_i16(std::uint8_t* bytes, int value);

// The header record: values 0 to 18 in and out of its 251 bytes; the other bytes untouched.
IndexHeader decode_index_header(const std::string& header_record);
void encode_index_header(const IndexHeader& header, std::string& header_record);
std::array<TabularScreen, 2> decode_tabular_screens(const std::string& header_record);
void encode_tabular_screens(const std::array<TabularScreen, 2>& screens,
                            std::string& header_record);
// `base` (251 bytes) with the index values of a new, empty index and a record count of 0;
// its tabular screens and unused bytes are kept.
std::string new_index_header_record(std::string base = std::string(kIndexRecordLength, '\0'));

// Reads record 1 as it comes (bytes missing at the end of a short file read as NUL). 53 when
// the file does not exist.
std::string read_index_header_record(const std::string& file_name);
// The header values of record 1; 62 when the file is too short to hold it.
IndexHeader read_index_header(const std::string& file_name);

// File setup: records 1 to 3 as 251 NULs, then record 1 with the values of a new index and
// the given tabular screens. Record 2 is the empty root; record 3 exists but is never used.
void create_empty_index(const std::string& file_name,
                        const std::array<TabularScreen, 2>& screens = {});
// Reorganize, file recover and use existing format: records 2 and 1 as 251 NULs, then record
// 1 = header_record (made with new_index_header_record).
void create_index_with_header(const std::string& file_name, const std::string& header_record);

// An open key index: the header values in memory and the nodes read so far. Changed nodes stay
// in memory until write_back_header, which writes them and then the header's five values, so
// an index abandoned half-way after an error stays as it was on disk.
struct KeyIndex {
  File file;
  IndexHeader header;
  int records_in_file = 0;               // whole 251-byte records when opened
  std::vector<std::uint8_t> nodes;       // record r at (r - 1) * 251; record 1 unused
  std::vector<std::uint8_t> node_state;  // per record: 0 not read, 1 as on disk, 2 changed
  bool free_nodes_checked = false;       // the free list and next never-used record checked
};

// Opens an existing index for reading and writing (or reading only) and keeps its header
// values; the record count at offset 18 is the database's record count.
KeyIndex open_key_index(const std::string& file_name, bool read_only = false);

// Adds (key, record number) with the order-4 split rules and adds 1 to the record count held
// in memory. The key is cut or blank-padded to the key length.
void insert_key(KeyIndex& index, std::string_view key, int record_number);

// Puts the keys of records 1 .. n into a new index (no entries yet, as create_index_with_header
// leaves it), `keys` holding each cut or blank-padded to the key length, in record order. The
// walks yield what inserting each in turn gives, but the tree is built from its leaves up, in
// fewer and fuller nodes and far faster. Into an index that is not new the keys are inserted
// one by one, numbered from its record count + 1. Nodes stay in memory as insert_key's do.
void build_key_index(KeyIndex& index, std::string_view keys);

// Writes the changed nodes, then reads record 1, replaces root, next never-used record, free
// list, node count and record count, and writes it back. Order, lengths, flags and the tabular
// screens stay as they are on disk. The nodes and the header it overwrites are kept in the
// change's journal first. Without a change: only for an index nobody relies on yet.
void write_back_header(KeyIndex& index, DatabaseChange& change);
void write_back_header(KeyIndex& index);

// One entry of the index as a walk yields it.
struct IndexEntry {
  std::string key;
  int record_number = 0;
};

// The state of a walk in key order: level 0 = no walk active; the path stack keeps, for each
// level from the root down, the node and the position in it.
struct KeyWalk {
  struct Step {
    int node = 0;
    int position = 0;
  };
  int level = 0;
  int node = 0;
  int position = 0;
  std::array<Step, kPathStackLevels> path{};
  int entries = 0;  // yielded so far, at most the record count
  int entered = 0;  // nodes entered so far, at most the nodes in the file
};

// First / next entry in ascending key order; after the last one, nullopt and the walk is reset.
std::optional<IndexEntry> next_in_key_order(KeyIndex& index, KeyWalk& walk);
// Last / previous entry in descending key order; the same at the end.
std::optional<IndexEntry> previous_in_key_order(KeyIndex& index, KeyWalk& walk);

// Reading ahead: the record numbers of the entries the walk yields next without leaving the
// node it is in (the rest of a leaf, in the walk's direction), at most `most`, into `numbers`.
// Returns how many; 0 when the walk is not in a leaf held in memory.
int records_next_in_leaf(const KeyIndex& index, const KeyWalk& walk, bool descending,
                         int* numbers, int most);

}  // namespace qv
