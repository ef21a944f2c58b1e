/*
 * Reads the colour count and the escape strings of the programs' keys from the terminfo entry of
 * $TERM when built with libtinfo, or gives empty facts otherwise. The table pairs capability names
 * with extended key codes, and read_terminfo keeps each string the entry has for them.
 */
#include "platform/terminal/terminfo.h"

#ifdef QV_HAVE_TINFO
#include <term.h>  // defines many short macros: kept to this file
#endif

namespace qv {

#ifdef QV_HAVE_TINFO

namespace {

struct KeyCapability {
  const char* name;
  KeyCode key;
};
constexpr KeyCapability kKeyCapabilities[] = {
    {"kf1", extended_key(59)},  {"kf2", extended_key(60)},    {"kf3", extended_key(61)},
    {"kf4", extended_key(62)},  {"kf5", extended_key(63)},    {"kf6", extended_key(64)},
    {"kf7", extended_key(65)},  {"kf8", extended_key(66)},    {"kf9", extended_key(67)},
    {"kf10", extended_key(68)}, {"khome", extended_key(71)},  {"kcuu1", extended_key(72)},
    {"kpp", extended_key(73)},  {"kcub1", extended_key(75)},  {"kcuf1", extended_key(77)},
    {"kend", extended_key(79)}, {"kcud1", extended_key(80)},  {"knp", extended_key(81)},
    {"kich1", extended_key(82)}, {"kdch1", extended_key(83)},
};

}  // namespace

TerminfoFacts read_terminfo(int fd) {
  TerminfoFacts facts;
  int status = 0;
  // Without a usable entry the facts stay as default: colours -1, no keys.
  if (setupterm(nullptr, fd, &status) != 0 || status != 1) return facts;
  int colours = tigetnum("colors");
  // tigetnum gives a negative value for a missing or non-numeric capability, so colours then stays
  // -1.
  if (colours > 0) facts.colours = colours;
  for (const KeyCapability& cap : kKeyCapabilities) {
    const char* value = tigetstr(cap.name);
    // tigetstr gives null for an absent capability and (char*)-1 for one that is not a string.
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) continue;
    std::string bytes(value);
    // Only escape sequences: a plain byte is read as the key it is.
    if (bytes.size() >= 2 && bytes[0] == '\x1b') facts.keys.push_back({bytes, cap.key});
  }
  // Frees the entry setupterm loaded.
  del_curterm(cur_term);
  return facts;
}

#else

TerminfoFacts read_terminfo(int) { return {}; }

#endif

}  // namespace qv
