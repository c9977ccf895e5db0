/*
 * Plays the button press and filters the recorded events by prefix.
 */
#include "tests/support/RecordingProgress.h"

void RecordingProgress::pressButton() {
  if (!buttonIsCancel) return record("Closed");
  // Requested before recording, so an onEvent handler for "Cancelled" sees the request already
  // made.
  stop->request();
  record("Cancelled");
}

std::vector<std::string> RecordingProgress::eventsStartingWith(const std::string& prefix) const {
  std::vector<std::string> matching;
  for (const std::string& event : events) {
    if (event.starts_with(prefix)) matching.push_back(event);
  }
  return matching;
}
