#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// A failure while writing, closing, putting in place or deleting a batch file.
class EInOutError : public std::runtime_error {
 public:
  enum class Operation { write, close, replace, remove };

  EInOutError(Operation operation, std::uint32_t errorCode, const std::string& fileName)
      : std::runtime_error("I/O error " + std::to_string(errorCode) + " on " + fileName),
        operation(operation),
        errorCode(errorCode) {}

  Operation operation;
  std::uint32_t errorCode;
};
