#pragma once
// Description texts of the current draw of draw_store, shown by the
// comprehensive analysis page, and the substring counter its tail table uses.
// Numbers are written with num_two_digits, in stored order.

#include <cstdint>
#include <string>
#include <string_view>

namespace tesmira {

struct app_context;

// Every run of two or more main numbers rising by exactly 1 in stored order,
// joined by ",", the runs joined by " | " ("01,02 | 05,06,07"); empty when
// there is none.
std::string zb_runs_text(app_context& ctx);

// Every main number that differs by exactly 1 from a main number of the
// previous draw, each followed by "," ("03,08,10,"); at the first draw the
// draw is compared with itself.
std::string zb_neighbours_text(app_context& ctx);

// Every group of two or more main numbers sharing their last digit, in the
// stored order of its first member, members joined by ",", groups by " | "
// ("03,13 | 05,25"); empty when there is none.
std::string zb_same_tail_text(app_context& ctx);

// Non-overlapping occurrences of sub in text, searched from the left; 0 for an
// empty sub.
std::int32_t text_occurrence_count(std::string_view sub, std::string_view text);

}  // namespace tesmira
