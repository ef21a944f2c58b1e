// The error number an action ends in, for tests of the error paths.
#pragma once

#include <functional>

#include "platform/errors.h"

namespace qv::testing {

// The number of the QvError the action throws; 0 when it ends without one.
inline int error_number_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const QvError& failure) {
    return failure.number;
  }
  return 0;
}

}  // namespace qv::testing
