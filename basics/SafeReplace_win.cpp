#include "basics/SafeReplace_win.h"

#include <atomic>
#include <string_view>

namespace {

// A reader of the earlier file lets it go within this many tries.
constexpr int attempts = 40;
constexpr DWORD pauseMs = 50;

bool heldByAReader(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED; }

bool nameTaken(DWORD error) { return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS; }

// Runs step until it succeeds, fails for another reason than a reader, or
// the reader has had its time. Returns 0 or the error.
template <typename Step>
DWORD waitingForAReader(Step step) {
  for (int attempt = 1;; ++attempt) {
    if (step()) return 0;
    const DWORD error = GetLastError();
    if (!heldByAReader(error) || attempt == attempts) return error;
    Sleep(pauseMs);
  }
}

// Set once MoveFileEx has answered that this system does not have it.
std::atomic<bool> moveFileExMissing = false;

// The earlier file renamed aside, beside it: the replacement's name with its
// last character varied, so the name is as short as the replacement's and of
// the same kind (no batch file line names it). Returns 0 or the error, with
// aside its new path.
DWORD renameAside(const std::string& replacement, const std::string& target, std::string& aside) {
  static constexpr char lastCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  DWORD error = ERROR_FILE_EXISTS;
  for (const char last : std::string_view(lastCharacters)) {
    aside = replacement;
    aside.back() = last;
    if (aside == replacement) continue;
    error = waitingForAReader([&] { return MoveFileA(target.c_str(), aside.c_str()) != 0; });
    if (!nameTaken(error)) return error;
  }
  return error;
}

DWORD replaceByRenames(const std::string& replacement, const std::string& target) {
  if (GetFileAttributesA(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
    const DWORD missing = GetLastError();
    if (missing != ERROR_FILE_NOT_FOUND) return missing;
    return MoveFileA(replacement.c_str(), target.c_str()) ? 0 : GetLastError();
  }
  std::string aside;
  if (const DWORD error = renameAside(replacement, target, aside)) return error;
  if (!MoveFileA(replacement.c_str(), target.c_str())) {
    const DWORD error = GetLastError();
    MoveFileA(aside.c_str(), target.c_str());
    return error;
  }
  // The new file is in place; an earlier one that will not go is only left over.
  DeleteFileA(aside.c_str());
  return 0;
}

}  // namespace

DWORD replaceFile(const std::string& replacement, const std::string& target, ReplaceWay way) {
  if (way == ReplaceWay::asTheSystemAnswers && !moveFileExMissing.load()) {
    const DWORD error = waitingForAReader([&] {
      return MoveFileExA(replacement.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    });
    if (error != ERROR_CALL_NOT_IMPLEMENTED) return error;
    moveFileExMissing.store(true);
  }
  return replaceByRenames(replacement, target);
}
