#pragma once
// A parsed formula's values over a range of draws together with whether each
// evaluation succeeded: the back-tests judge a failed evaluation apart from
// any value, and report the evaluator's text of the failure.

#include <cstdint>
#include <string>
#include <vector>

namespace tesmira {

struct app_context;
struct tgs_program;
class series_memo;

struct checked_series {
  std::vector<std::int32_t> values;
  // The evaluator's error text per record, "" where the evaluation
  // succeeded.
  std::vector<std::string> errors;
  bool failed(std::size_t i) const { return !errors[i].empty(); }
  // The index of the first record that failed, -1 when none did.
  int first_failure() const {
    for (std::size_t i = 0; i < errors.size(); ++i)
      if (failed(i)) return static_cast<int>(i);
    return -1;
  }
};

// What a value that is no integer in the formula (a conversion error) does:
// fail that record with its message (the back-tests), or raise out of the
// whole range (the tables of the comprehensive page, whose caller shows it).
enum class conversion_errors { fail_record, raise };

// Records first .. last (cut to 1 .. count) as series_of reads them. `memo`
// is shared by the formulas of one run over the same records.
checked_series checked_series_of(app_context& ctx, const tgs_program& formula, int first, int last,
                                 series_memo& memo,
                                 conversion_errors conversions = conversion_errors::fail_record);

}  // namespace tesmira
