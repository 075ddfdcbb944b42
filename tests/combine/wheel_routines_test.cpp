// The fast wheel routine against the plain scan it replaces, and the wheels
// the program has always written, byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "combine/filter_run.h"
#include "combine/result_writer.h"
#include "combine/wheels.h"
#include "filter_fixture.h"
#include "platform/temp_folder.h"
#include "platform/record_file.h"

namespace tesmira {
namespace {

using test::filter_fixture;
using rows = std::vector<std::vector<int>>;

const char* const all_types[] = {"中六保五", "中六保四", "中五保五", "中五保四", "中四保四"};

// Weights that make the hash take different sets for one: equal sums start
// at one slot and hold one value.
enum class weights : std::uint8_t { drawn, sums_collide, keys_collide };

// One wheel to be built by both routines. The sum bounds and the tolerance are read only when the
// button is filter_then. The tables below fill the members by position, so their order matters.
struct wheel_case {
  std::vector<int> selectable;
  std::vector<int> bankers;
  const char* type = "中五保五";
  run_button button = run_button::filter;
  weights weighting = weights::drawn;
  // 和值 bounds for the filtered wheel; a tolerated failure when asked.
  int sum_low = 0, sum_high = 0;
  bool tolerance = false;
};

// The tickets are copied out here because the fixture that made them ends with build().
struct wheel_outcome {
  rows tickets;
  filter_run_result run;
};

// Each call makes its own fixture with the same history and selection, so the two routines start
// from equal state and differ only in wheel_by. A banker is set without regard to the selectable
// numbers and may lie outside them.
wheel_outcome build(const wheel_case& c, wheel_routine routine) {
  filter_fixture f(6, 1, 33);
  test::fill_history(f.ctx, {{1, 7, 12, 20, 25, 30}, {4, 8, 16, 22, 27, 31}, {2, 9, 15, 21, 28, 33}});
  f.model.main.main_selectable.fill(0);
  for (int n : c.selectable) f.model.main.main_selectable[static_cast<std::size_t>(n)] = -1;
  f.model.main.main_banker.fill(0);
  for (int n : c.bankers) f.model.main.main_banker[static_cast<std::size_t>(n)] = -1;
  // Slot 25 is the sum of a ticket's numbers. Its old values are cleared first, so that exactly
  // sum_low to sum_high pass.
  if (c.button == run_button::filter_then) {
    std::vector<int> sums;
    for (int s = c.sum_low; s <= c.sum_high; ++s) sums.push_back(s);
    f.model.set_classic(25, true);
    f.model.main.classic[25].tolerance = c.tolerance;
    f.model.classic_values(25)->clear();
    for (int s : sums) f.model.classic_values(25)->add(s);
  }
  // Must come before the run, which reads the weights. With weight n, {1, 4} and {2, 3} both add
  // up to 5 in slot and in key. With n * 7 % 31 the same two sets share the key 35 while their
  // slots still come from the engine's drawn weights. The routine then has to tell such sets apart
  // by more than the hash.
  for (int n = 1; n <= number_capacity; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (c.weighting == weights::sums_collide) {
      f.engine.slot_weight[i] = n;
      f.engine.key_weight[i] = n;
    } else if (c.weighting == weights::keys_collide) {
      f.engine.key_weight[i] = n * 7 % 31;
    }
  }
  run_options o;
  o.kind = run_kind::wheel;
  o.wheel_text = c.type;
  o.button = c.button;
  o.wheel_by = routine;
  wheel_outcome out;
  out.run = f.run(o);
  out.tickets = f.results();
  return out;
}

// The plain scan is the reference. Tickets are compared in order, and the tested count and the
// coverage figures must match too, so a shortcut in the fast routine may not change what is
// reported. An ASSERT here leaves only this helper, and the caller goes on with its next case.
void expect_same(const wheel_case& c) {
  const wheel_outcome plain = build(c, wheel_routine::plain);
  const wheel_outcome fast = build(c, wheel_routine::fast);
  ASSERT_EQ(plain.run.result, filter_run_result::outcome::completed);
  ASSERT_EQ(fast.run.result, filter_run_result::outcome::completed);
  EXPECT_EQ(fast.tickets, plain.tickets);
  EXPECT_EQ(fast.run.tested, plain.run.tested);
  // Checked before the two reports are read through their optionals.
  ASSERT_TRUE(plain.run.wheel && fast.run.wheel);
  const wheel_report& p = *plain.run.wheel;
  const wheel_report& q = *fast.run.wheel;
  EXPECT_EQ(q.tickets, p.tickets);
  EXPECT_EQ(q.targets, p.targets);
  EXPECT_EQ(q.targets_covered, p.targets_covered);
  EXPECT_EQ(q.complete, p.complete);
  EXPECT_EQ(q.guarantee_sets, p.guarantee_sets);
  EXPECT_EQ(q.guarantee_missed, p.guarantee_missed);
  EXPECT_EQ(fast.run.notice, plain.run.notice);
}

// Text for the failure trace. The sum bounds and the tolerance are not part of it.
std::string describe(const wheel_case& c) {
  std::string s = std::string(c.type) + (c.button == run_button::filter_then ? " 过滤后旋转" : " 旋转缩水") + " over";
  for (int n : c.selectable) s += " " + std::to_string(n);
  s += " bankers";
  for (int n : c.bankers) s += " " + std::to_string(n);
  s += " weights " + std::to_string(static_cast<int>(c.weighting));
  return s;
}

TEST(wheel_routines, give_the_plain_scans_tickets_over_random_selections_bankers_and_every_type) {
  // Every pool size twice, and every way of bankers and every weighting
  // over small and large pools, the numbers, the sum bands and the
  // tolerance drawn at random. Sixty rounds drawn at random only repeated
  // those kinds, and each run starts the filter's threads: on a machine
  // busy beside them the test ran past ten minutes.
  std::mt19937 rng(20261216u);
  // 14 rounds with five types, two buttons and two routines make 280 filter runs. The generator
  // has a fixed seed and is called in a fixed order, so a failing round comes back the same.
  for (int round = 0; round < 14; ++round) {
    wheel_case c;
    std::vector<int> numbers(33);
    for (int i = 0; i < 33; ++i) numbers[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(numbers.begin(), numbers.end(), rng);
    // The remainder by 7 walks through the seven sizes twice, while the remainders by 4 and by 3
    // further down vary bankers and weights at different paces. Round 3, for example, has 9
    // numbers, a banker from outside and drawn weights.
    const int size = 6 + round % 7;  // 6 .. 12
    c.selectable.assign(numbers.begin(), numbers.begin() + size);
    // No banker, one or two from the selectable numbers, or one outside them.
    switch (round % 4) {
      case 1: c.bankers = {c.selectable[0]}; break;
      case 2: c.bankers = {c.selectable[0], c.selectable[1]}; break;
      // The selectable numbers are the first `size` entries, so index `size` is the first number
      // outside them. It exists, since the size is at most 12 of 33.
      case 3: c.bankers = {numbers[static_cast<std::size_t>(size)]}; break;
      default: break;
    }
    c.weighting = static_cast<weights>(round % 3);
    for (const char* type : all_types) {
      c.type = type;
      c.button = run_button::filter;
      SCOPED_TRACE(describe(c));
      expect_same(c);
      // The filtered wheel: a band of sums around the middle of the pool.
      c.button = run_button::filter_then;
      int total = 0;
      for (int n : c.selectable) total += n;
      // Six times the pool's average is the middle of the ticket sums: for 1 to 8 it is 36 * 6 / 8
      // = 27. The band reaches 15 to 24 below that and 0 to 19 above, so the middle is always
      // inside.
      const int middle = total * 6 / size;
      c.sum_low = middle - 15 - static_cast<int>(rng() % 10);
      c.sum_high = middle + static_cast<int>(rng() % 20);
      c.tolerance = rng() % 3 == 0;
      expect_same(c);
    }
  }
}

TEST(wheel_routines, give_the_plain_scans_tickets_over_wider_pools) {
  // Wide enough for long runs of candidates the scan passes over.
  const wheel_case cases[] = {
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {}, "中五保五"},
      {{2, 5, 6, 9, 11, 13, 17, 18, 21, 24, 26, 29, 30, 33}, {}, "中四保四"},
      {{3, 4, 7, 8, 12, 15, 16, 19, 20, 23, 27, 28, 31, 32}, {}, "中五保四"},
      {{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29}, {2}, "中五保五"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {}, "中六保五"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {}, "中六保四"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {}, "中五保五", run_button::filter, weights::sums_collide},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {}, "中四保四", run_button::filter, weights::keys_collide},
      {{4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28}, {}, "中五保五", run_button::filter_then, weights::drawn, 80, 110,
       true},
  };
  // The fourth case has banker 2 outside its odd numbers. In the last case the pool averages 16,
  // so ticket sums centre on 96, inside its band of 80 to 110.
  for (const wheel_case& c : cases) {
    SCOPED_TRACE(describe(c));
    expect_same(c);
  }
}

// Calls the two checks directly on made-up tickets, so they also meet lists that no wheel would
// produce.
TEST(wheel_routines, the_fast_guarantee_check_counts_as_the_plain_one) {
  std::mt19937 rng(7u);
  for (int round = 0; round < 200; ++round) {
    std::vector<int> numbers(40);
    for (int i = 0; i < 40; ++i) numbers[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(numbers.begin(), numbers.end(), rng);
    // A pool of 5 to 14 numbers. It begins with the none, one or two bankers and goes on with the
    // numbers after them, so no number is in it twice.
    const int size = 5 + static_cast<int>(rng() % 10);
    std::vector<int> bankers(numbers.begin(), numbers.begin() + static_cast<long>(rng() % 3));
    std::vector<int> pool = bankers;
    pool.insert(pool.end(), numbers.begin() + static_cast<long>(bankers.size()), numbers.begin() + size);
    std::vector<std::array<std::uint8_t, 6>> tickets;
    // Zero is possible, so the checks also see an empty ticket list.
    const int ticket_count = static_cast<int>(rng() % 30);
    for (int t = 0; t < ticket_count; ++t) {
      std::vector<int> from = pool;
      std::shuffle(from.begin(), from.end(), rng);
      // Cuts the shuffled pool to six numbers. A pool of five is filled up with its first number,
      // which then stands in the ticket twice.
      from.resize(6, pool.empty() ? 1 : pool[0]);
      std::array<std::uint8_t, 6> ticket{};
      for (std::size_t q = 0; q < 6; ++q) ticket[q] = static_cast<std::uint8_t>(from[q]);
      // Now and then a number from outside the pool, or one number twice.
      if (rng() % 10 == 0) ticket[0] = static_cast<std::uint8_t>(numbers[39]);
      if (rng() % 10 == 0) ticket[1] = ticket[2];
      // Sorting comes after the replacements above, so that the checks get their tickets in
      // ascending order as usual.
      std::sort(ticket.begin(), ticket.end());
      tickets.push_back(ticket);
    }
    for (const wheel_type type : {wheel_type::six_five, wheel_type::six_four, wheel_type::five_five,
                                  wheel_type::five_four, wheel_type::four_four}) {
      SCOPED_TRACE("round " + std::to_string(round) + " " + std::string(wheel_type_text(type)));
      wheel_report fast, plain;
      fast.type = plain.type = type;
      // -1 is no possible count, so a check that fails to write its result differs from one that
      // does.
      fast.guarantee_sets = plain.guarantee_sets = -1;
      check_wheel_guarantee(fast, pool, bankers, tickets);
      check_wheel_guarantee_plain(plain, pool, bankers, tickets);
      EXPECT_EQ(fast.guarantee_sets, plain.guarantee_sets);
      EXPECT_EQ(fast.guarantee_missed, plain.guarantee_missed);
    }
  }
}

// --- the wheels over 1 .. n as filter_run writes them ---------------------------

struct real_run {
  app_context ctx;
  recording_message_sink sink;
  combination_engine engine{20261215u};  // filter_run's seed
  condition_model model{33, 16};
  filter_run_result result;

  // The whole run happens in the constructor, so result and bytes() are ready as soon as the
  // object exists. The context keeps a pointer to the sink member, so the object must stay where
  // it was built.
  real_run(int numbers, const char* type) {
    ctx.messages = &sink;
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    test::fill_history_file(ctx, test::read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt"));
    model.main.main_selectable.fill(0);
    for (int n = 1; n <= numbers; ++n) model.main.main_selectable[static_cast<std::size_t>(n)] = -1;
    run_options o;
    o.kind = run_kind::wheel;
    o.wheel_text = type;
    result = run_filter(ctx, engine, model, o);
  }
  // Passes the list through the real writer and reads the file back, so the comparison covers the
  // text format as well as the tickets. A line takes six times three characters plus CR and LF, 20
  // bytes.
  std::string bytes() {
    testing::temp_folder dir;
    write_result_file(dir.file("wheel.txt"), engine.main_results);
    return read_whole_file(dir.file("wheel.txt"));
  }
};

TEST(wheel_routines, the_five_keep_five_wheels_over_twenty_and_twenty_two_numbers_keep_their_bytes) {
  for (const int n : {20, 22}) {
    SCOPED_TRACE(n);
    real_run run(n, "中五保五");
    ASSERT_EQ(run.result.result, filter_run_result::outcome::completed);
    const std::string pinned = read_whole_file(std::string(TESMIRA_SOURCE_DIR) +
                                               "/tests/combine/fixtures/wheel_five_five_1_to_" + std::to_string(n) + ".txt");
    ASSERT_FALSE(pinned.empty());
    // Compared with == inside EXPECT_TRUE, so a difference does not print both files in full.
    EXPECT_TRUE(run.bytes() == pinned);
  }
}

// The 64-bit FNV-1a hash: each byte is mixed in before the multiplication, which wraps modulo
// 2^64. Reading the bytes as unsigned keeps values above 127 from being sign-extended.
std::uint64_t fnv1a(const std::string& bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const unsigned char b : bytes) {
    h ^= b;
    h *= 0x100000001b3ull;
  }
  return h;
}

TEST(wheel_routines, the_five_keep_five_wheel_over_twenty_six_numbers_holds_every_five) {
  real_run run(26, "中五保五");
  ASSERT_EQ(run.result.result, filter_run_result::outcome::completed);
  ASSERT_TRUE(run.result.wheel);
  EXPECT_TRUE(run.result.wheel->complete);
  // The number of ways to take 5 of 26.
  EXPECT_EQ(run.result.wheel->targets, 65780);
  EXPECT_TRUE(run.result.wheel->guarantee_holds());

  // Every five of 1 .. 26 in some ticket, counted apart from the wheel's own check.
  std::vector<bool> held(std::size_t{1} << 26, false);
  // Number n becomes bit n - 1, so 01 to 06 is the mask 63. Clearing each of the six set bits in
  // turn marks the six fives that the ticket holds.
  for (std::int32_t i = 1; i <= run.engine.main_result_count(); ++i) {
    std::uint32_t ticket = 0;
    for (int p = 1; p <= 6; ++p) ticket |= 1u << (run.engine.main_results.number(i, p) - 1);
    for (int out = 0; out < 26; ++out)
      if (ticket >> out & 1u) held[ticket & ~(1u << out)] = true;
  }
  int fives = 0, missing = 0;
  // Walks all 2^26 masks and looks only at those with five bits. The count of fives is checked as
  // well, so that zero missing cannot come from a loop that saw none.
  for (std::uint32_t m = 0; m < (1u << 26); ++m) {
    if (__builtin_popcount(m) != 5) continue;
    ++fives;
    if (!held[m]) ++missing;
  }
  EXPECT_EQ(fives, 65780);
  EXPECT_EQ(missing, 0);

  // The same 13,989 tickets as the plain scan wrote (that run took two minutes).
  const std::string bytes = run.bytes();
  EXPECT_EQ(run.engine.main_result_count(), 13989);
  // 13,989 lines of 20 bytes. The first three and the last two lines are compared as text, and the
  // hash covers everything between them, order included.
  EXPECT_EQ(bytes.size(), 279780u);
  EXPECT_EQ(bytes.substr(0, 60), "21 22 23 24 25 26 \r\n01 02 03 04 05 06 \r\n19 20 23 24 25 26 \r\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 40), "13 15 19 22 24 25 \r\n01 07 12 23 25 26 \r\n");
  EXPECT_EQ(fnv1a(bytes), 0x7af745b41087548cull);
}

}  // namespace
}  // namespace tesmira
