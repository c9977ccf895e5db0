#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "image/fat/CaselessIndex.h"

// One folder of the tree a batch file's lines act on, as a back end holds
// it while the lines are in it or below it: the name tree of check, the
// image's editable folders of restore. Its entries are numbered from 0.
class LineFolder {
 public:
  static constexpr std::size_t none = CaselessIndex::none;

  virtual ~LineFolder() = default;

  // The entry a DOS box finds by this name (its long or short name, in any
  // letter case), never except; none when there is none.
  virtual std::size_t find(std::string_view name, std::size_t except = none) const = 0;
  virtual bool isFolder(std::size_t entry) const = 0;
  virtual std::uint8_t attributes(std::size_t entry) const = 0;
  virtual void setAttributes(std::size_t entry, std::uint8_t attributes) = 0;
  // Before entry except takes name: a back end whose entries keep short
  // names a DOS box would have made anew lets the one holding name by such
  // a short name take another.
  virtual void makeWayFor(std::string_view /*name*/, std::size_t /*except*/) {}
  // Gives the entry its new name, as a DOS box's ren does; why it cannot,
  // empty when done.
  virtual std::string rename(std::size_t entry, const std::string& newName) = 0;
  // The entry's name when the folder was read: what the DOS path of a
  // subfolder holds.
  virtual const std::string& listedName(std::size_t entry) const = 0;
  // The subfolder at entry, read now; what the back end's damage policy
  // steps round gives an empty one, what it refuses is thrown.
  virtual std::unique_ptr<LineFolder> openSubfolder(std::size_t entry) = 0;
  // No later line changes the folder, whose DOS path is path ("C:\Work\").
  virtual void leave(const std::string& path) = 0;
};
