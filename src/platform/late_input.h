#pragma once
// Input given while the program waits behind its banner. A person needs a
// moment to see the banner and give up on what they were doing: input
// given before the banner stood that long on the screen is what they meant
// (keys typed right behind the click that began the wait) and is carried
// out once the wait is over; input given once it had stood that long was
// given to a program they saw busy, and is dropped, however late the
// program reads it. Judged by the window system's own time stamp of the
// event (milliseconds of its clock, 32 bits that wrap about every 49.7
// days) against that clock's time when the banner was on screen and when
// the wait ended, which the window system tells in its own stream of
// events, each after every event it sent before: until a mark's time has
// come, every event read came before it.

#include <cstddef>
#include <cstdint>
#include <deque>

namespace tesmira {

class late_input_gate {
 public:
  // How long a banner stands on the screen before a person has seen it.
  static constexpr std::uint32_t seen_after_ms = 300;

  // A wait began (the outermost of nested ones).
  void wait_began() { waits_.push_back({}); }
  // The wait's banner stands drawn on the screen; the window system's time
  // of that moment is on its way. False where it is already on its way (a
  // banner shown again with a new text), or no wait stands.
  bool banner_shown() {
    if (waits_.empty() || waits_.back().ended || waits_.back().shown_marked) return false;
    waits_.back().shown_marked = true;
    marks_.push_back({mark::shown, index_of_last()});
    return true;
  }
  // The wait ended; the window system's time of that moment is on its way.
  void wait_ended() {
    if (waits_.empty() || waits_.back().ended) return;
    waits_.back().ended = true;
    marks_.push_back({mark::end, index_of_last()});
  }
  // The window system's time of the oldest mark on its way.
  void mark_time(std::uint32_t t) {
    if (marks_.empty()) return;
    const pending m = marks_.front();
    marks_.pop_front();
    const std::size_t i = m.wait - first_;
    if (i >= waits_.size()) return;
    wait& w = waits_[i];
    if (m.kind == mark::shown) {
      w.has_from = true;
      w.from = t + seen_after_ms;
    } else {
      w.has_until = true;
      w.until = t;
    }
    forget_old();
  }
  // Whether a wait stands, or the time of one's end is still on its way.
  bool judging() const { return !marks_.empty() || (!waits_.empty() && !waits_.back().ended); }
  // Whether an event the window system stamped `stamp` was given once a
  // wait's banner had stood long enough to be seen, and before that wait
  // ended. A stamp of 0 carries no time (keys a typing tool sends with
  // none): such an event is never taken for one given to a busy program.
  bool given_to_a_seen_banner(std::uint32_t stamp) const {
    if (stamp == 0) return false;
    for (const wait& w : waits_) {
      if (!w.has_from || before(stamp, w.from)) continue;
      // An event read before the end's time came was given before it.
      if (!w.has_until || before(stamp, w.until)) return true;
    }
    return false;
  }

 private:
  enum class mark { shown, end };
  struct wait {
    bool shown_marked = false, ended = false;
    bool has_from = false, has_until = false;
    std::uint32_t from = 0, until = 0;
  };
  struct pending {
    mark kind;
    std::size_t wait;  // counted from the first wait ever
  };
  static bool before(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) < 0; }
  std::size_t index_of_last() const { return first_ + waits_.size() - 1; }
  // An input queued for later may be judged long after it came: the last
  // few waits are kept; far older ones no input still waiting can be of.
  void forget_old() {
    while (waits_.size() > 16 && waits_.front().ended && (marks_.empty() || marks_.front().wait > first_)) {
      waits_.pop_front();
      ++first_;
    }
  }

  std::deque<wait> waits_;
  std::deque<pending> marks_;
  std::size_t first_ = 0;
};

}  // namespace tesmira
