#include "common/screen/ui_state.h"

namespace qv {

void play_no_macro(UiState&, int) {}

}  // namespace qv
