#include "platform/late_input.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tesmira {
namespace {

// A wait whose banner was on screen at `shown` and that ended at `end`, the
// times of both come.
late_input_gate waited(std::uint32_t shown, std::uint32_t end) {
  late_input_gate gate;
  gate.wait_began();
  EXPECT_TRUE(gate.banner_shown());
  gate.mark_time(shown);
  gate.wait_ended();
  gate.mark_time(end);
  return gate;
}

// What a person gave before they can have seen the banner is theirs to
// have carried out; what they gave once it stood long enough, to a program
// they saw busy, is dropped; what they gave after the wait runs.
TEST(late_input, only_input_given_once_the_banner_stood_long_enough_and_before_the_end_is_dropped) {
  const late_input_gate gate = waited(1000, 5000);
  struct {
    std::uint32_t stamp;
    bool dropped;
  } const cases[] = {
      {900, false},   // before the banner
      {1000, false},  // as it came
      {1299, false},  // too soon to have been seen
      {1300, true},
      {4999, true},
      {5000, false},  // as the wait ended
      {9000, false},
  };
  for (const auto& c : cases) EXPECT_EQ(gate.given_to_a_seen_banner(c.stamp), c.dropped) << c.stamp;
}

// Until a mark's time has come, every event read came before it: nothing is
// dropped before the banner's time is known, and everything of once it was
// seen until the end's time is known.
TEST(late_input, the_marks_times_on_their_way_judge_by_the_order_of_the_stream) {
  late_input_gate gate;
  gate.wait_began();
  EXPECT_TRUE(gate.judging());
  ASSERT_TRUE(gate.banner_shown());
  EXPECT_FALSE(gate.given_to_a_seen_banner(50000));
  gate.mark_time(1000);
  EXPECT_TRUE(gate.given_to_a_seen_banner(50000));
  gate.wait_ended();
  EXPECT_TRUE(gate.judging());
  EXPECT_TRUE(gate.given_to_a_seen_banner(50000));
  gate.mark_time(2000);
  EXPECT_FALSE(gate.judging());
  EXPECT_FALSE(gate.given_to_a_seen_banner(50000));
  EXPECT_TRUE(gate.given_to_a_seen_banner(1999));
}

// A wait with no banner (or none drawn yet), and events that carry no time
// (keys a typing tool sends stamped 0), drop nothing.
TEST(late_input, a_wait_without_a_banner_and_an_event_without_a_time_drop_nothing) {
  late_input_gate gate;
  gate.wait_began();
  gate.wait_ended();
  gate.mark_time(5000);
  EXPECT_FALSE(gate.given_to_a_seen_banner(4000));
  const late_input_gate seen = waited(1000, 5000);
  EXPECT_FALSE(seen.given_to_a_seen_banner(0));
}

// A banner shown again with a new text is still the one the user saw first.
TEST(late_input, a_banner_shown_again_keeps_its_first_time) {
  late_input_gate gate;
  EXPECT_FALSE(gate.banner_shown()) << "no wait stands";
  gate.wait_began();
  EXPECT_TRUE(gate.banner_shown());
  EXPECT_FALSE(gate.banner_shown());
  gate.mark_time(1000);
  gate.wait_ended();
  EXPECT_FALSE(gate.banner_shown()) << "the wait has ended";
  gate.mark_time(3000);
  EXPECT_TRUE(gate.given_to_a_seen_banner(1400));
}

// An input kept in the queue is judged when its turn comes, after later
// waits: each wait keeps its own times.
TEST(late_input, each_wait_judges_what_was_given_during_it) {
  late_input_gate gate;
  for (const auto& [shown, end] : {std::pair<std::uint32_t, std::uint32_t>{1000, 2000}, {3000, 4000}}) {
    gate.wait_began();
    gate.banner_shown();
    gate.wait_ended();
    gate.mark_time(shown);
    gate.mark_time(end);
  }
  EXPECT_TRUE(gate.given_to_a_seen_banner(1500));
  EXPECT_FALSE(gate.given_to_a_seen_banner(2500));
  EXPECT_FALSE(gate.given_to_a_seen_banner(3100));
  EXPECT_TRUE(gate.given_to_a_seen_banner(3500));
  EXPECT_FALSE(gate.given_to_a_seen_banner(4000));
}

// The server's clock is 32 bits of milliseconds and wraps about every 49.7
// days: a banner seen just across the wrap keeps the order.
TEST(late_input, the_server_s_clock_wrapping_keeps_the_order) {
  struct {
    std::uint32_t shown, end, stamp;
    bool dropped;
  } const cases[] = {
      {0xFFFFFF00u, 0x00000400u, 0x00000100u, true},
      {0xFFFFFF00u, 0x00000400u, 0x00000010u, false},  // too soon to have been seen
      {0xFFFFFF00u, 0x00000400u, 0xFFFFFFF0u, false},
      {0xFFFFFF00u, 0x00000400u, 0x00000400u, false},
      {0x7FFFFF00u, 0x80001000u, 0x80000100u, true},
  };
  for (const auto& c : cases) {
    const late_input_gate gate = waited(c.shown, c.end);
    EXPECT_EQ(gate.given_to_a_seen_banner(c.stamp), c.dropped) << std::hex << c.shown << " " << c.stamp;
  }
}

}  // namespace
}  // namespace tesmira
