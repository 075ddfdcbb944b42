#pragma once
// The secondary-zone filter of the combination page (two special numbers):
// every pair of selectable special numbers, the zone's bankers in every pair,
// tested as the special numbers of a test row appended to the history.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "combine/condition_model.h"
#include "combine/result_list.h"

namespace tesmira {

struct app_context;

// One entry of special_results: the blue tab writes `first` only; the
// secondary tab writes a pair, smaller number first.
struct special_pair {
  std::uint8_t first = 0;
  std::uint8_t second = 0;
  friend bool operator==(const special_pair&, const special_pair&) = default;
};

// The refusal of a kind whose special count is not two: the generator forms
// pairs only.
std::string secondary_kind_refusal_message(int special_count);

// Tf_zh.generate_secondary_pairs from the top: the bankers of 1 ..
// special_max first (ascending), then the selectable numbers walked from the
// largest down with "with v" tried before "without v"; every completed pair
// (smaller, larger) goes to `test` and is appended to `out` when it passes.
// With 1 .. 12 selectable and no banker the first pair is (11, 12) and the
// last (1, 2); more bankers than two give nothing.
void generate_secondary_pairs(const secondary_conditions& zone, int special_max,
                              const std::function<bool(special_pair)>& test, std::vector<special_pair>& out);

// Tf_zh.test_secondary_pair: the pair as the special numbers of a test row
// (issue 9999998, every other field zero) appended to draw_store; the row is
// dropped again on every path, also when a band text that is no integer
// raises conversion_error.
bool test_secondary_pair(app_context& ctx, const condition_model& model, special_pair pair);

struct secondary_filter_outcome {
  enum class result { completed, forecast_refused, kind_refused } outcome = result::completed;
  std::string message;              // the refusal's message
  std::vector<special_pair> pairs;  // completed: the kept pairs in generator order
};

// Tf_zh.b_fqgl_startClick without the window. A forecast row is removed and
// refused with filter_run's message; a kind without exactly two special
// numbers is refused. The cursor returns to the record it was on.
secondary_filter_outcome run_secondary_filter(app_context& ctx, const condition_model& model);

// "超强组号  已得到符合条件的副号组有" + count + "个".
std::string secondary_caption_text(std::size_t count);
// "投注结果：共" + count + "注".
std::string zone_total_text(std::size_t count);

// 加到预测区 of the secondary tab: the pair into fields main_count + 1 and + 2
// of the forecast row; a new forecast row gets placeholders 1 .. main_count.
void put_pair_forecast_row(app_context& ctx, special_pair pair);

// Result files of the secondary tab: one entry a line, `special_count`
// numbers as two digits each followed by one blank.
std::vector<std::string> special_result_lines(const std::vector<special_pair>& pairs, int special_count);
// Every non-blank line must begin with two different integers of
// special_min .. special_max (the rest of the line is skipped). A line that
// does not is left out and noted in `report`; when no line could be taken,
// result_file_error names them and nothing is returned.
std::vector<special_pair> parse_special_result_lines(const std::vector<std::string>& lines, int special_min,
                                                     int special_max, result_load_report* report = nullptr);
// The same of the list file at `path`, read as every list file is (see
// load_two_zone_file).
std::vector<special_pair> load_special_result_file(const std::string& path, int special_min, int special_max,
                                                   result_load_report* report = nullptr,
                                                   std::int64_t row_limit = zone_list_row_limit);

}  // namespace tesmira
