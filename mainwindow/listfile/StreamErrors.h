#pragma once

#include <stdexcept>
#include <string>

// The failures of reading and writing list files. The file commands catch
// exactly this family and show its text; anything else is not theirs.
class EStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EFOpenError : public EStreamError {
 public:
  explicit EFOpenError(const std::string& fileName) : EStreamError("Cannot open file " + fileName) {}
};

class EFCreateError : public EStreamError {
 public:
  explicit EFCreateError(const std::string& fileName) : EStreamError("Cannot create file " + fileName) {}
};

class EReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

class EWriteError : public EStreamError {
 public:
  EWriteError() : EStreamError("Stream write error") {}
};

inline constexpr const char* SReadError = "Stream read error";
inline constexpr const char* SInvalidImage = "Invalid stream format";
inline constexpr const char* SInvalidPropertyValue = "Invalid property value";
inline constexpr const char* SUnknownProperty = "Property does not exist";

// A failure inside a property, told with the class and property it hit. A
// damaged name is cut at a NUL byte, which would end the text there.
inline EReadError propertyError(const std::string& className, const std::string& propertyName,
                                const std::string& inner) {
  const std::string shown = propertyName.substr(0, propertyName.find('\0'));
  return EReadError("Error reading " + className + "." + shown + ": " + inner);
}
