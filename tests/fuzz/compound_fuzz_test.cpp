// Random c_ keys with random parameters (huge, negative, missing, non-numeric)
// over random draws, matrix layouts and kinds: no crash, no access outside a
// table (the sanitizers watch), only the conversion error escapes, and the
// cursor comes back to its draw.

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/compound.h"
#include "platform/conversion.h"

namespace tesmira {
namespace {

// Random input drawn from one seeded generator, so a seed repeats the same sequence of keys and
// tables. An added or removed draw shifts everything generated after it.
class key_maker {
 public:
  explicit key_maker(std::uint32_t seed) : rng_(seed) {}

  // Gives 0 to n - 1. n must be positive, since 0 would divide by zero.
  int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

  template <class T>
  const T& pick(const std::vector<T>& v) {
    // v must not be empty, and the returned reference is good only as long as v lives.
    return v[static_cast<std::size_t>(below(static_cast<int>(v.size())))];
  }

  // extreme: the whole int32 range, which only the compound functions
  // themselves are fed (the row functions behind the formulas add numbers
  // in 32 bits); otherwise values a record of any kind may hold.
  std::int32_t any_value(bool extreme) {
    switch (below(6)) {
      case 0: return extreme ? static_cast<std::int32_t>(rng_()) : below(6000) - 1000;
      // The temporary list lives until the return statement ends, and the picked value is copied
      // out before that.
      case 1: return extreme ? pick(std::vector<std::int32_t>{INT_MIN, INT_MAX, -1, 0, 99, 100, 255, 256, 2001})
                             : pick(std::vector<std::int32_t>{-1, 0, 99, 100, 255, 256, 2000, 2001, -2001});
      default: return below(50);
    }
  }

  // A third of the results are plain numbers; the rest are empty, non-numeric, negative, padded
  // with blanks or too wide for 32 bits, such as 99999999999.
  std::string number() {
    switch (below(12)) {
      case 0: return "";
      case 1: return "abc";
      case 2: return "99999999999";
      case 3: return std::to_string(INT_MIN);
      case 4: return "$" + std::to_string(below(300));
      case 5: return " " + std::to_string(below(300)) + " ";
      case 6: return std::to_string(-below(100000));
      case 7: return std::to_string(static_cast<std::int32_t>(rng_()));
      default: return std::to_string(below(below(2) ? 40 : 300));
    }
  }

  std::string formula() {
    static const std::vector<std::string> pool = {
        "z_hz", "z_num1", "z_num2", "z_num3", "z_num1_w", "z_sd", "test", "", "1+", "z_hz)", "(z_hz", "abc(",
        "[-1]z_hz", "[-9999]z_num1", "[+3]z_num2", "getzb(c_cz_5)", "getzb(c_fq_0_3_1)", "getzb(c_hz_x)",
        "2001", "2147483647", "z_num1-40", "getylz(z_num1)", "max(z_num1,z_num2)", "mid(1,2,3)", "zzz",
        "z_num1*z_num2*z_num3*z_hz*z_hz", "1/0", "5%0",
    };
    if (below(10) == 0) {
      std::string s;
      const int n = below(8);
      // The alphabet has 20 characters, so indexes 0 to 19 never reach the terminating null.
      for (int i = 0; i < n; ++i) s += "az_09+-*/()[]!&#<>=,"[below(20)];
      return s;
    }
    return pick(pool);
  }

  // Three keys in four are a tag with up to four numbers, such as c_fq_0_3_1; the others are a tag
  // with formulas and mostly a closing number, such as c_2zbzh:z_hz|z_num1:5. Now and then a stray
  // x in front or a swapped separator spoils the form.
  std::string key() {
    static const std::vector<std::string> numeric = {"c_cz", "c_hz", "c_xw_cz", "c_xw_hz", "c_ylz",
                                                     "c_fq", "c_hnskhkn", "c_hnszhxt", "c_ys"};
    static const std::vector<std::string> shapes = {"c_2zbzh", "c_3zbzh", "c_zhfx"};
    std::string k = below(8) == 0 ? "x" : "";
    if (below(4) != 0) {
      k += pick(numeric);
      k += below(10) == 0 ? ":" : "_";
      const int n = below(5);
      for (int i = 0; i < n; ++i) {
        if (i > 0) k += below(12) == 0 ? "|" : "_";
        k += number();
      }
    } else {
      const std::string tag = pick(shapes);
      k += tag + ":";
      const int n = tag == "c_2zbzh" ? 2 : (tag == "c_3zbzh" ? 3 : 1 + below(12));
      // One time in six the formula count ignores the tag and is 0 to 12, so c_2zbzh may come with
      // none or with nine.
      const int formulas = below(6) == 0 ? below(13) : n;
      for (int i = 0; i < formulas; ++i) {
        if (i > 0) k += "|";
        k += formula();
      }
      if (below(8) != 0) k += ":" + number();
    }
    return k;
  }

  std::mt19937& rng() { return rng_; }

 private:
  std::mt19937 rng_;
};

// Replaces the kind's main limits, the draws and the layout. One time in six the store stays
// empty; otherwise it gets 1 to 30 draws and the cursor lands on a random one.
void fill_random(app_context& ctx, key_maker& r, bool extreme) {
  ctx.kind.main_count = r.below(8);
  ctx.kind.main_max = r.below(50);
  ctx.draw_store.reset();
  const int draws = r.below(6) == 0 ? 0 : 1 + r.below(30);
  for (int d = 0; d < draws; ++d) {
    ctx.draw_store.append();
    ctx.draw_store.set_field(0, 2009001 + d);
    // Every field as a corrupt file may hold it (work columns included), as the store loads it.
    for (int f = 1; f < draw_record_fields; ++f) ctx.draw_store.record(ctx.draw_store.count())[f] = r.any_value(extreme);
  }
  for (auto& cell : ctx.layout_order) cell = static_cast<std::uint8_t>(r.below(256));
  if (draws > 0) ctx.draw_store.go_to(1 + r.below(draws));
}

TEST(compound_fuzz, random_keys) {
  app_context ctx;
  key_maker r(20090101u);
  // Whichever comes first ends the loop, the time or the 40000 keys, so a slow sanitizer build
  // tests fewer keys instead of hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int run = 0;
  for (; run < 40000 && std::chrono::steady_clock::now() < deadline; ++run) {
    // Run 0 meets this condition too, so the tables are filled before the first key. After that
    // 200 keys share one history.
    if (run % 200 == 0) fill_random(ctx, r, false);
    const std::string k = r.key();
    const int recno = ctx.draw_store.recno();
    try {
      const std::optional<std::int32_t> v = zb_compound_by_key(ctx, k);
      // Malformed keys must give a value as well; an empty result ends the test.
      ASSERT_TRUE(v.has_value()) << k;
      if (ctx.draw_store.count() > 0) {
        EXPECT_EQ(ctx.draw_store.recno(), recno) << k;
      }
    } catch (const conversion_error&) {
      // A bad number is the caller's to show; put the cursor back for the next key.
      ctx.draw_store.go_to(recno);
    } catch (const std::exception& e) {
      // Recorded without leaving the loop, so the remaining keys still run.
      ADD_FAILURE() << k << ": " << e.what();
    }
  }
  // Guards against a pass in which the deadline left hardly any keys tested.
  EXPECT_GT(run, 1000);
}

TEST(compound_fuzz, every_byte_parameter_of_the_matrix_and_zones) {
  app_context ctx;
  key_maker r(7u);
  // The functions below are called directly and not through formulas, so the fields may span the
  // whole int32 range.
  fill_random(ctx, r, true);
  // fill_random may have chosen 0; 7 is the largest count it gives, and the bounds below rest on
  // it.
  ctx.kind.main_count = 7;
  for (int a = 0; a < 256; a += 3) {
    // The counters are int because a std::uint8_t would wrap from 255 to 0 and never end the loop.
    // Steps of 3 still take a from 0 to 255, in 86 values.
    for (int b = 0; b < 256; ++b) {
      const auto ua = static_cast<std::uint8_t>(a);
      const auto ub = static_cast<std::uint8_t>(b);
      for (std::uint8_t kind = 0; kind < 4; ++kind) {
        const std::int32_t empty = zb_matrix_empty_lines(ctx, kind, ua, ub);
        EXPECT_TRUE(empty == compound_no_value || (empty >= 0 && empty <= 255));
        // Called only for the sanitizers to watch; its result has no check here.
        zb_matrix_line_pattern(ctx, kind, ua, ub);
      }
      const std::int32_t zone = zb_zone_stat(ctx, 1, ua, ub);
      EXPECT_TRUE(zone == compound_no_value || (zone >= 0 && zone <= 255));
      const std::int32_t rest = zb_remainder_stat(ctx, 0, ua, ub);
      // 7 is the main_count set above.
      EXPECT_TRUE(rest == compound_no_value || (rest >= 0 && rest <= 7));
    }
    const auto k = static_cast<std::uint8_t>(a);
    const std::int32_t pairs[] = {zb_pair_diff_count(ctx, k), zb_pair_sum_count(ctx, k),
                                  zb_prev_pair_diff_count(ctx, k), zb_prev_pair_sum_count(ctx, k)};
    // 49 is 7 times 7, the number of pairings between two rows of seven numbers, used as one upper
    // bound for all four counts.
    for (const std::int32_t v : pairs) EXPECT_TRUE(v == compound_no_value || (v >= 0 && v <= 49));
  }
}

}  // namespace
}  // namespace tesmira
