#include "services/launch/AboutInfo.h"

namespace {

struct AboutInfo {
  std::string productName;
  std::string version;
};

AboutInfo& info() {
  static AboutInfo values;
  return values;
}

}  // namespace

void setAboutInfo(const std::string& productName, const std::string& version) { info() = {productName, version}; }

std::string aboutCaption() { return "About " + info().productName; }

std::string aboutProductLine() { return info().productName + " v" + info().version; }
