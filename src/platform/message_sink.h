#pragma once
// Where the logic sends the plain notices the program shows in a message box.
// The window layer installs a sink that shows a box; tests install a recorder.
#include <string>
#include <vector>

namespace tesmira {

class message_sink {
 public:
  virtual ~message_sink() = default;
  virtual void show_message(const std::string& text_utf8) = 0;
};

// Keeps every message, for tests and for code that runs without a window.
class recording_message_sink : public message_sink {
 public:
  void show_message(const std::string& text_utf8) override { messages.push_back(text_utf8); }
  std::vector<std::string> messages;
};

// The sink in force until the window layer installs its own: it records.
message_sink& default_message_sink();

}  // namespace tesmira
