#pragma once
// STUB: replaced by the draw store (t_s_dm).
#include <cstdint>
namespace tesmira {
class message_sink;
class t_s_dm {
 public:
  // The store shows its one message through whatever sink the context holds.
  void set_messages(message_sink* const* sink) { messages_ = sink; }
 private:
  message_sink* const* messages_ = nullptr;
};
}  // namespace tesmira
