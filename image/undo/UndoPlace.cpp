#include "image/undo/UndoPlace.h"

#include <filesystem>
#include <fstream>

#include "image/io/DurableFile.h"
#include "image/io/HostSystem.h"
#include "image/io/ImageError.h"

namespace {

constexpr std::size_t longestNote = 4096;

// The program's text of a path: UTF-8 on Windows too.
std::string textOf(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

std::string absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(hostPath(path), error);
  return error ? path : textOf(whole);
}

std::string inFolder(const std::string& folder, const std::string& name) { return textOf(hostPath(folder) / name); }

bool exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(hostPath(path), ignored);
}

void removeFile(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(hostPath(path), ignored);
}

// The undo file a note names; empty when there is no note.
std::string notedUndoFile(const std::string& note) {
  if (note.empty()) return {};
  std::ifstream file(hostPath(note), std::ios::binary);
  std::string text(longestNote, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(file.gcount()));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

UndoPlace undoPlaceOf(const std::string& imagePath, const ImageIdentity& identity, const std::string& chosen) {
  const std::string state = stateFolder();
  UndoPlace place;
  if (!state.empty()) place.note = inFolder(state, identity.key + ".undo-location");
  if (!chosen.empty()) {
    place.undoFile = absolute(chosen);
  } else if (!identity.blockDevice) {
    place.undoFile = resolvedPath(imagePath) + ".tarvex-undo";
  } else if (!state.empty()) {
    place.undoFile = inFolder(state, identity.key + ".tarvex-undo");
  }
  return place;
}

std::optional<UndoPlace> findUnfinishedChange(const UndoPlace& place) {
  if (!place.undoFile.empty() && exists(place.undoFile)) return place;
  const std::string noted = notedUndoFile(place.note);
  if (!noted.empty() && exists(noted)) return UndoPlace{noted, place.note};
  return std::nullopt;
}

void removeLeftovers(const UndoPlace& place) {
  if (!place.undoFile.empty()) removeFile(place.PartialFile());
  if (place.note.empty()) return;
  removeFile(place.NewNote());
  const std::string noted = notedUndoFile(place.note);
  if (noted.empty() && !exists(place.note)) return;
  if (!noted.empty()) removeFile(noted + ".partial");
  removeFile(place.note);
}

UndoNote::UndoNote(const UndoPlace& place, const AfterWrite& afterWrite) : place(place) {
  if (place.note.empty()) {
    throw ImageError(place.undoFile,
                     "there is no folder to keep its note in, by which every name of the image "
                     "finds it: set XDG_STATE_HOME or HOME (on Windows LOCALAPPDATA)");
  }
  const std::filesystem::path folder = hostPath(place.note).parent_path();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw ImageError(textOf(folder), "cannot make the folder for the undo file's note: " + error.message());
  const std::string text = place.undoFile + "\n";
  removeFile(place.NewNote());
  {
    DurableFile file(place.NewNote(), DurableFile::Mode::create);
    file.writeAt(0, text.data(), text.size());
    file.flushToDisk();
  }
  if (afterWrite) afterWrite();
  if (const std::string problem = replaceHostFile(hostPath(place.NewNote()), hostPath(place.note)); !problem.empty()) {
    removeFile(place.NewNote());
    throw ImageError(place.note, "cannot write the undo file's note: " + problem);
  }
  if (afterWrite) afterWrite();
}

UndoNote::~UndoNote() {
  if (!kept) removeNote(place);
}

void removeNote(const UndoPlace& place) {
  if (place.note.empty()) return;
  removeFile(place.note);
  flushFolderOf(place.note);
}
