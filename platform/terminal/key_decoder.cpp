/*
 * Decodes terminal input into PC key codes a piece at a time. decode_keys appends the bytes that
 * arrive to the decoder's pending buffer, and consume calls parse_key over and over. Each parse
 * either completes, naming the bytes it used and a token, or stays partial, which leaves those
 * bytes pending. Tokens are characters, named keys with modifier bits, or finished key codes;
 * key_of maps them through the scan-code table, and a token with no key is used up silently. What
 * stays pending is settled only when the Esc delay passes with no new bytes, and decoder_wait_ms
 * tells the caller how long that is.
 */
#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <optional>

#include "platform/cp437.h"

namespace qv {

namespace {

constexpr char kEscByte = '\x1b';
// Longer escape sequences are not keys; they are dropped rather than buffered without end.
constexpr std::size_t kLongestSequence = 32;

// The keys that arrive as escape sequences.
enum class Named : std::uint8_t {
  // The order must match the rows of kScanCodes, which key_of indexes by this enum's value.
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10,
  kHome, kUp, kPgUp, kLeft, kRight, kEnd, kDown, kPgDn, kIns, kDel, kShiftTab,
};

// PC scan codes of each named key, plain and with Shift, Ctrl or Alt held.
struct ScanCodes {
  std::uint8_t plain, shift, ctrl, alt;
};
// Rows follow the Named order; on the cursor keys Shift repeats the plain code, and Shift-Tab has
// the same code whatever the modifier.
constexpr ScanCodes kScanCodes[] = {
    {59, 84, 94, 104},  {60, 85, 95, 105},  {61, 86, 96, 106},  {62, 87, 97, 107},   // F1-F4
    {63, 88, 98, 108},  {64, 89, 99, 109},  {65, 90, 100, 110}, {66, 91, 101, 111},  // F5-F8
    {67, 92, 102, 112}, {68, 93, 103, 113},                                          // F9-F10
    {71, 71, 119, 151},  // Home
    {72, 72, 141, 152},  // Up
    {73, 73, 132, 153},  // PgUp
    {75, 75, 115, 155},  // Left
    {77, 77, 116, 157},  // Right
    {79, 79, 117, 159},  // End
    {80, 80, 145, 160},  // Down
    {81, 81, 118, 161},  // PgDn
    {82, 82, 146, 162},  // Ins
    {83, 83, 147, 163},  // Del
    {15, 15, 15, 15},    // Shift-Tab
};

// Modifier bits of the xterm parameter m - 1.
constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

// ESC [ n ~
struct TildeKey {
  int number;
  Named key;
};
// Looked up by n, and several numbers name the same key (1 and 7 are Home, 4 and 8 are End); a
// number not listed drops the sequence.
constexpr TildeKey kTildeKeys[] = {
    {1, Named::kHome},  {2, Named::kIns},  {3, Named::kDel},  {4, Named::kEnd},
    {5, Named::kPgUp},  {6, Named::kPgDn}, {7, Named::kHome}, {8, Named::kEnd},
    {11, Named::kF1},   {12, Named::kF2},  {13, Named::kF3},  {14, Named::kF4},
    {15, Named::kF5},   {17, Named::kF6},  {18, Named::kF7},  {19, Named::kF8},
    {20, Named::kF9},   {21, Named::kF10},
};

// ESC [ 1;m x and ESC O m x
struct FinalKey {
  char final;
  Named key;
};
constexpr FinalKey kFinalKeys[] = {
    {'A', Named::kUp},   {'B', Named::kDown}, {'C', Named::kRight}, {'D', Named::kLeft},
    {'H', Named::kHome}, {'F', Named::kEnd},  {'P', Named::kF1},    {'Q', Named::kF2},
    {'R', Named::kF3},   {'S', Named::kF4},   {'Z', Named::kShiftTab},
};

// The Linux console's ESC [ [ A..E.
constexpr FinalKey kLinuxConsoleKeys[] = {
    {'A', Named::kF1}, {'B', Named::kF2}, {'C', Named::kF3}, {'D', Named::kF4}, {'E', Named::kF5},
};

// Alt with a typewriter key: its PC scan code.
struct AltKey {
  char ch;
  std::uint8_t scan;
};
constexpr AltKey kAltKeys[] = {
    {'q', 16}, {'w', 17}, {'e', 18}, {'r', 19}, {'t', 20}, {'y', 21}, {'u', 22}, {'i', 23},
    {'o', 24}, {'p', 25}, {'[', 26}, {']', 27}, {'a', 30}, {'s', 31}, {'d', 32}, {'f', 33},
    {'g', 34}, {'h', 35}, {'j', 36}, {'k', 37}, {'l', 38}, {';', 39}, {'\'', 40}, {'`', 41},
    {'\\', 43}, {'z', 44}, {'x', 45}, {'c', 46}, {'v', 47}, {'b', 48}, {'n', 49}, {'m', 50},
    {',', 51}, {'.', 52}, {'/', 53}, {'1', 120}, {'2', 121}, {'3', 122}, {'4', 123},
    {'5', 124}, {'6', 125}, {'7', 126}, {'8', 127}, {'9', 128}, {'0', 129}, {'-', 130},
    {'=', 131},
};

// What one sequence stands for.
struct Token {
  // kNothing uses up the bytes but yields no key; kKey carries a finished KeyCode from a terminal
  // key string or an Alt+character; kChar and kNamed become key codes later in key_of.
  enum class Kind { kNothing, kChar, kNamed, kKey } kind = Kind::kNothing;
  std::uint8_t ch = 0;
  Named named = Named::kF1;
  int modifiers = 0;
  KeyCode key;
};

struct Parsed {
  bool complete = true;  // false: the bytes so far may still become a key
  // Bytes taken from the front of pending; a partial parse leaves it 0 and uses up nothing.
  std::size_t length = 0;
  Token token;
};

Token nothing() { return {}; }
Token char_token(std::uint8_t ch) { return {.kind = Token::Kind::kChar, .ch = ch}; }
Token named_token(Named key, int modifiers) {
  return {.kind = Token::Kind::kNamed, .named = key, .modifiers = modifiers};
}
Parsed partial() { return {.complete = false}; }
Parsed complete(std::size_t length, Token token) { return {true, length, token}; }

// Compares the byte as unsigned, so bytes 0x80 and above do not come out negative.
bool in_range(char c, int low, int high) {
  auto u = static_cast<unsigned char>(c);
  return u >= low && u <= high;
}

std::optional<std::uint8_t> alt_scan(std::uint8_t ch) {
  // An upper-case letter with Alt gets the lower-case letter's scan code.
  if (ch >= 'A' && ch <= 'Z') ch = static_cast<std::uint8_t>(ch - 'A' + 'a');
  for (const AltKey& alt : kAltKeys) {
    if (alt.ch == static_cast<char>(ch)) return alt.scan;
  }
  return std::nullopt;
}

// Alt on a named key sets its Alt bit. Alt on a character becomes that character's Alt scan code,
// or nothing when the table has none: ESC x gives scan 45, while Alt with a non-ASCII letter is
// dropped.
Token with_alt(const Token& token) {
  switch (token.kind) {
    case Token::Kind::kNamed:
      return named_token(token.named, token.modifiers | kAlt);
    case Token::Kind::kChar:
      if (auto scan = alt_scan(token.ch)) return {.kind = Token::Kind::kKey, .key = extended_key(*scan)};
      return nothing();
    default:
      return token;  // a terminal's own key string stays what it is
  }
}

std::optional<KeyCode> key_of(const Token& token) {
  switch (token.kind) {
    case Token::Kind::kChar:
      return ordinary_key(token.ch);
    case Token::Kind::kKey:
      return token.key;
    case Token::Kind::kNamed: {
      const ScanCodes& codes = kScanCodes[static_cast<int>(token.named)];
      // Alt wins over Ctrl and Ctrl over Shift: ESC [1;6A (m 6, bits Shift|Ctrl) gives Up's Ctrl
      // code, 141.
      if (token.modifiers & kAlt) return extended_key(codes.alt);
      if (token.modifiers & kCtrl) return extended_key(codes.ctrl);
      if (token.modifiers & kShift) return extended_key(codes.shift);
      return extended_key(codes.plain);
    }
    default:
      return std::nullopt;
  }
}

// Parameters "n;m" of a sequence: at most two plain numbers; empty ones stay -1.
std::optional<std::vector<int>> numbers_of(std::string_view parameters) {
  // Starts with one empty entry, so "" gives {-1}, ";5" gives {-1, 5} and "12;3" gives {12, 3}; a
  // third field rejects the whole sequence.
  std::vector<int> numbers{-1};
  for (char c : parameters) {
    if (c == ';') {
      numbers.push_back(-1);
      if (numbers.size() > 2) return std::nullopt;
    } else if (c >= '0' && c <= '9') {
      int& n = numbers.back();
      n = (n < 0 ? 0 : n) * 10 + (c - '0');
      // The bound stops the number from overflowing however many digits arrive.
      if (n > 999) return std::nullopt;
    } else {
      return std::nullopt;  // private markers and sub-parameters belong to no key
    }
  }
  return numbers;
}

// Modifier bits from the xterm parameter m (1 = none).
std::optional<int> modifiers_of(int m) {
  // No modifier field (-1) means no modifiers, and 0 or anything above 16 rejects the sequence.
  // For example, m 5 gives bits 4, which is Ctrl, and m 9 gives bits 8, Meta, which is reported as
  // Alt.
  if (m < 0) return 0;
  if (m < 1 || m > 16) return std::nullopt;
  int bits = m - 1;
  int modifiers = bits & (kShift | kAlt | kCtrl);
  if (bits & kMeta) modifiers |= kAlt;
  return modifiers;
}

std::optional<Named> final_key(char final) {
  for (const FinalKey& f : kFinalKeys) {
    if (f.final == final) return f.key;
  }
  return std::nullopt;
}

// ESC [ parameters final
Token csi_token(std::string_view parameters, char final) {
  auto numbers = numbers_of(parameters);
  if (!numbers) return nothing();
  int n = (*numbers)[0];
  auto modifiers = modifiers_of(numbers->size() > 1 ? (*numbers)[1] : -1);
  if (!modifiers) return nothing();
  if (final == '~') {
    for (const TildeKey& t : kTildeKeys) {
      if (t.number == n) return named_token(t.key, *modifiers);
    }
    return nothing();
  }
  // Apart from ~, only a first number of 1 or none is allowed, so ESC [A and ESC [1;5A decode
  // while ESC [2A is dropped.
  if (n > 1) return nothing();
  if (auto key = final_key(final)) return named_token(*key, *modifiers);
  return nothing();
}

Parsed parse_csi(std::string_view b) {
  // Only ESC [ has arrived, and the kind of sequence cannot be told yet.
  if (b.size() == 2) return partial();
  if (b[2] == '[') {  // Linux console function keys
    if (b.size() == 3) return partial();
    for (const FinalKey& f : kLinuxConsoleKeys) {
      if (f.final == b[3]) return complete(4, named_token(f.key, 0));
    }
    // An unknown final byte drops all four bytes. Any other fourth byte is not part of the
    // sequence, so only ESC [ [ is dropped and parsing starts again at that byte.
    return in_range(b[3], 0x40, 0x7E) ? complete(4, nothing()) : complete(3, nothing());
  }
  // Parameter bytes (0x30-0x3F) come first, then intermediate bytes (0x20-0x2F), then one final
  // byte (0x40-0x7E).
  std::size_t i = 2;
  while (i < b.size() && in_range(b[i], 0x30, 0x3F)) ++i;
  std::size_t parameters_end = i;
  while (i < b.size() && in_range(b[i], 0x20, 0x2F)) ++i;
  // With no final byte yet the parser waits for more, unless the run is already longer than
  // kLongestSequence; then everything pending is dropped.
  if (i == b.size()) return b.size() > kLongestSequence ? complete(b.size(), nothing()) : partial();
  if (!in_range(b[i], 0x40, 0x7E)) return complete(i, nothing());  // broken: start again there
  // No key handled here has intermediate bytes, so the whole sequence is dropped.
  if (i != parameters_end) return complete(i + 1, nothing());
  return complete(i + 1, csi_token(b.substr(2, parameters_end - 2), b[i]));
}

// ESC O [modifier] final
Parsed parse_ss3(std::string_view b) {
  // Digits and ';' after ESC O, where the last number is the modifier: ESC O 5 P is Ctrl-F1, and
  // ESC O P is plain F1 (-1 means no modifiers).
  std::size_t i = 2;
  while (i < b.size() && (in_range(b[i], '0', '9') || b[i] == ';')) ++i;
  if (i == b.size()) return b.size() > kLongestSequence ? complete(b.size(), nothing()) : partial();
  if (!in_range(b[i], 0x40, 0x7E)) return complete(i, nothing());
  Token token;
  auto numbers = numbers_of(b.substr(2, i - 2));
  auto key = final_key(b[i]);
  // A bad parameter or an unknown final byte still uses up the whole sequence, as an empty token.
  if (numbers && key) {
    if (auto modifiers = modifiers_of(numbers->back())) token = named_token(*key, *modifiers);
  }
  return complete(i + 1, token);
}

Parsed parse_utf8(std::string_view b) {
  auto lead = static_cast<unsigned char>(b[0]);
  // Lead bytes C0, C1 and F5 or above, and stray continuation bytes, cannot start a character, so
  // that one byte is dropped.
  std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
  if (length == 0) return complete(1, nothing());
  // Keeps the lead's payload bits: 5 for a 2-byte lead, 4 for 3 bytes, 3 for 4. For example, C3 A9
  // gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
  char32_t c = lead & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) {
    if (k >= b.size()) return partial();
    auto next = static_cast<unsigned char>(b[k]);
    // A byte that is not a continuation ends the character early: the k bytes before it are
    // dropped, and it starts the next key.
    if ((next & 0xC0) != 0x80) return complete(k, nothing());
    c = (c << 6) | (next & 0x3F);
  }
  // Rejects overlong 3- and 4-byte forms, surrogates and values above 0x10FFFF; overlong 2-byte
  // forms are already kept out by the C2 lower bound on the lead.
  bool valid = !(length == 3 && c < 0x800) && !(c >= 0xD800 && c <= 0xDFFF) &&
               !(length == 4 && (c < 0x10000 || c > 0x10FFFF));
  auto byte = valid ? unicode_to_cp437(c) : std::nullopt;
  // A glyph of the control range would act as a control key (the note as ENTER): ignored.
  if (!byte || *byte < 32) return complete(length, nothing());
  return complete(length, char_token(*byte));
}

Parsed parse_key(std::string_view b, const std::vector<TerminalKeyString>& terminal_keys);

Parsed parse_escape(std::string_view b, const std::vector<TerminalKeyString>& terminal_keys) {
  if (b.size() == 1) return partial();
  if (b[1] == '[') return parse_csi(b);
  if (b[1] == 'O') return parse_ss3(b);
  if (b[1] == kEscByte) {
    if (b.size() == 2) return partial();
    // With two ESCs followed by anything but [ or O, the first is the Esc key and the second is
    // parsed afresh. ESC ESC [ ... falls through and becomes Alt with the inner sequence.
    if (b[2] != '[' && b[2] != 'O') return complete(1, char_token(27));  // Esc, then anew
  }
  // Alt with a key: ESC then the key's own bytes.
  Parsed inner = parse_key(b.substr(1), terminal_keys);
  if (!inner.complete) return partial();
  // The ESC adds one byte: ESC x is the inner 'x' of length 1, used up as 2 bytes.
  return complete(inner.length + 1, with_alt(inner.token));
}

Parsed parse_key(std::string_view b, const std::vector<TerminalKeyString>& terminal_keys) {
  auto first = static_cast<unsigned char>(b[0]);
  if (first == 0x1B) {
    // The longest terminal key string that begins the input wins, ahead of the built-in sequences.
    const TerminalKeyString* best = nullptr;
    bool may_continue = false;
    for (const TerminalKeyString& t : terminal_keys) {
      if (b.starts_with(t.bytes)) {
        if (!best || t.bytes.size() > best->bytes.size()) best = &t;
      } else if (std::string_view(t.bytes).starts_with(b)) {
        may_continue = true;
      }
    }
    if (best) return complete(best->bytes.size(), {.kind = Token::Kind::kKey, .key = best->key});
    Parsed parsed = parse_escape(b, terminal_keys);
    // A longer terminal string might still match, so the parser waits instead of dropping what the
    // built-in parser rejects; a partial parse also has an empty token and stays partial.
    if (may_continue && parsed.token.kind == Token::Kind::kNothing) return partial();
    return parsed;
  }
  // Only input that starts with ESC is compared with terminal key strings.
  switch (first) {
    case '\r':
    case '\n':
      return complete(1, char_token(key_char::kEnter));
    case 127:
    case 8:
      return complete(1, char_token(key_char::kBackspace));
    case 0:
      // A NUL byte is used up without giving a key.
      return complete(1, nothing());
    default:
      if (first < 0x80) return complete(1, char_token(first));
      // Bytes 0x80 and above are read as UTF-8.
      return parse_utf8(b);
  }
}

// Decodes what is pending as far as it forms whole keys.
void consume(KeyDecoder& decoder, std::vector<KeyCode>& keys) {
  // A partial parse stops the loop and its bytes become the new start of pending; only the prefix
  // that was used up is erased.
  std::string_view rest = decoder.pending;
  while (!rest.empty()) {
    Parsed parsed = parse_key(rest, decoder.terminal_keys);
    if (!parsed.complete) break;
    if (auto key = key_of(parsed.token)) keys.push_back(*key);
    rest.remove_prefix(parsed.length);
  }
  decoder.pending.erase(0, decoder.pending.size() - rest.size());
}

// The line has been silent for the Esc delay: what is pending will not grow into a sequence.
// A lone ESC is the Esc key, ESC O is Alt-O; any other unfinished sequence is dropped.
void settle(KeyDecoder& decoder, std::vector<KeyCode>& keys) {
  // Pending can start only with ESC or an unfinished UTF-8 character, because every other first
  // byte completes. Each turn removes at least one byte, and consume then decodes what follows,
  // which may leave a new partial start for the next turn; ESC ESC gives two Esc keys this way.
  while (!decoder.pending.empty()) {
    std::string& p = decoder.pending;
    // An unfinished UTF-8 character is dropped, along with everything after it.
    if (p[0] != kEscByte) {
      p.clear();
    } else if (p.size() == 1 || p[1] == kEscByte) {
      keys.push_back(ordinary_key(key_char::kEsc));
      p.erase(0, 1);
    } else if (p == "\x1bO") {
      keys.push_back(extended_key(*alt_scan('o')));
      p.clear();
    } else {
      p.clear();
    }
    consume(decoder, keys);
  }
}

}  // namespace

std::vector<KeyCode> decode_keys(KeyDecoder& decoder, std::string_view bytes, std::int64_t now_ms) {
  std::vector<KeyCode> keys;
  // Settling before the new bytes are appended keeps a stale unfinished sequence from being joined
  // to them.
  if (!decoder.pending.empty() && now_ms - decoder.last_byte_ms >= decoder.esc_delay_ms) {
    settle(decoder, keys);
  }
  if (!bytes.empty()) {
    decoder.pending.append(bytes);
    // The Esc delay counts from the last byte that arrived; a call with no bytes does not move it.
    decoder.last_byte_ms = now_ms;
    consume(decoder, keys);
  }
  return keys;
}

int decoder_wait_ms(const KeyDecoder& decoder, std::int64_t now_ms) {
  if (decoder.pending.empty()) return -1;
  std::int64_t left = decoder.esc_delay_ms - (now_ms - decoder.last_byte_ms);
  // For example, with a delay of 25, a last byte at 100 and now at 110, the result is 15. A clock
  // reading earlier than the last byte cannot push the result past the delay, and an overdue
  // settle gives 0.
  return static_cast<int>(std::clamp<std::int64_t>(left, 0, decoder.esc_delay_ms));
}

}  // namespace qv
