#pragma once
// Input the window system hands over after a wait ended: a click or key
// given while the wait stood reaches the program only when it reads its
// queue again, and must then be dropped, while one given after the wait
// ended must run at once. Judged by the window system's own time stamp of
// the event (milliseconds of its clock, 32 bits that wrap about every 49.7
// days) against that clock's time at the wait's end, which the window
// system tells in its own stream of events, after every event it sent
// before.

#include <cstdint>

namespace tesmira {

class late_input_gate {
 public:
  // A wait ended; the window system's time of that moment is on its way.
  void wait_ended() {
    ++ends_on_the_way_;
    judging_ = true;
  }
  // The window system's time at a wait's end, in the order the ends came.
  void end_time(std::uint32_t t) {
    if (ends_on_the_way_ > 0) --ends_on_the_way_;
    end_ = t;
  }
  // Whether there is anything left to judge since the last wait.
  bool judging() const { return judging_; }
  // Whether the time of a wait's end has still to come: an event that came
  // before it came before that end, whatever its stamp.
  bool end_on_the_way() const { return ends_on_the_way_ > 0; }
  // Whether an event the window system stamped `stamp` was given before the
  // last wait ended. Until the time of its end has come, every event came
  // before it in the window system's stream. A stamp of 0 carries no time
  // (keys a typing tool or an on-screen keyboard sends): such an event was
  // given when it came, so once the end's time has come it is of after it.
  bool given_before_end(std::uint32_t stamp) const {
    if (!judging_) return false;
    if (ends_on_the_way_ > 0) return true;
    if (stamp == 0) return false;
    return static_cast<std::int32_t>(stamp - end_) < 0;
  }
  // An event given after the end was delivered: what came before it in the
  // stream has been delivered too.
  void caught_up() {
    if (ends_on_the_way_ == 0) judging_ = false;
  }

 private:
  int ends_on_the_way_ = 0;
  std::uint32_t end_ = 0;
  bool judging_ = false;
};

}  // namespace tesmira
