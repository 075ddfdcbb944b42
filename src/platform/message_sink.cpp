/*
 * Hands every caller the same recorder, constructed on the first call.
 */
#include "platform/message_sink.h"

namespace tesmira {

message_sink& default_message_sink() {
  static recording_message_sink sink;
  return sink;
}

}  // namespace tesmira
