// Run-time errors carry the error number the programs report ("Error 61", "File Not Found").
#pragma once

#include <stdexcept>
#include <string>

namespace qv {

namespace error {
inline constexpr int kIllegalFunctionCall = 5;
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

// The headless backend throws this when a test's key script is used up: it ends the run.
struct InputExhausted : std::runtime_error {
  InputExhausted() : std::runtime_error("key script used up") {}
};

}  // namespace qv
