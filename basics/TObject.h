#pragma once

#include <functional>

// The common base of the objects that raise events. A handler receives the
// raiser as Sender and tells its controls apart by comparing pointers.
class TObject {
 public:
  virtual ~TObject() = default;
};

// An event that only names its raiser.
using TNotifyEvent = std::function<void(TObject* Sender)>;
