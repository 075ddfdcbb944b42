#include "platform/late_input.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tesmira {
namespace {

// Before any wait nothing is judged; after one, until the server's time of
// its end has come, everything came before that end.
TEST(late_input, what_comes_before_the_end_s_time_is_from_the_wait) {
  late_input_gate gate;
  EXPECT_FALSE(gate.given_before_end(1000));
  gate.wait_ended();
  EXPECT_TRUE(gate.end_on_the_way());
  EXPECT_TRUE(gate.given_before_end(5000));
  gate.end_time(2000);
  EXPECT_FALSE(gate.end_on_the_way());
  EXPECT_TRUE(gate.given_before_end(1999));
  EXPECT_FALSE(gate.given_before_end(2000));
  EXPECT_FALSE(gate.given_before_end(2001));
  // Judged until an event of after the end was delivered.
  EXPECT_TRUE(gate.judging());
  gate.caught_up();
  EXPECT_FALSE(gate.judging());
  EXPECT_FALSE(gate.given_before_end(1999));
}

// The server's clock is 32 bits of milliseconds and wraps about every 49.7
// days: an end just after the wrap still comes after a click just before it.
TEST(late_input, the_server_s_clock_wrapping_keeps_the_order) {
  struct {
    std::uint32_t end, stamp;
    bool before;
  } const cases[] = {
      {0x00000010u, 0xFFFFFFF0u, true},
      {0x00000010u, 0x00000020u, false},
      {0xFFFFFFF0u, 0x00000010u, false},
      {0xFFFFFFF0u, 0xFFFFFF00u, true},
      {0x80000000u, 0x7FFFFFFFu, true},
  };
  for (const auto& c : cases) {
    late_input_gate gate;
    gate.wait_ended();
    gate.end_time(c.end);
    EXPECT_EQ(gate.given_before_end(c.stamp), c.before) << std::hex << c.end << " " << c.stamp;
  }
}

// Two waits ended before the first end's time came: until the second's has
// come too, everything belongs to a wait, and an event delivered in between
// does not end the judging.
TEST(late_input, a_second_wait_ended_before_the_first_end_s_time_came) {
  late_input_gate gate;
  gate.wait_ended();
  gate.wait_ended();
  gate.end_time(100);
  EXPECT_TRUE(gate.given_before_end(150));
  gate.caught_up();
  EXPECT_TRUE(gate.judging());
  gate.end_time(200);
  EXPECT_TRUE(gate.given_before_end(150));
  EXPECT_FALSE(gate.given_before_end(250));
}

// Typing tools and on-screen keyboards send keys stamped 0 (no time): such a
// key is judged by its place in the stream, as given when it came. Before
// the end's time has come it belongs to the wait; after, it runs, however
// long after the wait it comes and whether or not a click came between.
TEST(late_input, an_event_stamped_0_is_judged_as_given_when_it_came) {
  late_input_gate gate;
  gate.wait_ended();
  EXPECT_TRUE(gate.given_before_end(0));
  gate.end_time(5000);
  EXPECT_FALSE(gate.given_before_end(0));
  EXPECT_TRUE(gate.given_before_end(4999));
  gate.wait_ended();
  EXPECT_TRUE(gate.given_before_end(0));
}

}  // namespace
}  // namespace tesmira
