#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

// The folders of a tree a scan with --depth and --exclude walks, and so the
// ones a batch file it wrote speaks for: down to its depth, an excluded
// folder and all below it left out.
class TreeScope {
 public:
  // depthText as scan takes it ("All", "None", "Up to N"); excludes as DOS paths ("C:\Work\TEMP\").
  TreeScope(const std::string& depthText, const std::vector<std::string>& excludes);

  // Whether folder ("C:\Work\Old reports\") below start ("C:\Work\") is walked.
  bool reaches(const std::string& folder, const std::string& start) const;

 private:
  std::int32_t maxDepth;  // the start folder being depth 1
  std::unordered_set<std::string> excluded;  // caseless, each ending in "\"
};
