// Run-time errors carry the error number the programs report ("Error 61", "File Not Found").
#pragma once

#include <new>
#include <stdexcept>
#include <string>

namespace qv {

namespace error {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kDeviceFault = 25;
inline constexpr int kBadFileNameOrNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kBadFileName = 64;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace error

struct QvError : std::runtime_error {
  int number;
  explicit QvError(int error_number)
      : std::runtime_error("error " + std::to_string(error_number)), number(error_number) {}
};

// The error number of the exception being handled, for the program-wide error trap and the
// commands' own handlers, which catch with `catch (...)` and call this first: a QvError gives
// its number, memory running out (std::bad_alloc) gives 7, "Out of memory", so that it is
// reported like any other run-time error instead of ending the program. Anything else (a
// Restart, a test's InputExhausted) is thrown on unchanged. Only valid inside a catch clause.
inline int error_number_of_current_exception() {
  try {
    throw;
  } catch (const QvError& failure) {
    return failure.number;
  } catch (const std::bad_alloc&) {
    return error::kOutOfMemory;
  }
}

// The headless backend throws this when a test's key script is used up: it ends the run.
struct InputExhausted : std::runtime_error {
  InputExhausted() : std::runtime_error("key script used up") {}
};

}  // namespace qv
