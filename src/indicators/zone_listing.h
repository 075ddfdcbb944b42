#pragma once
// The listing of the dialog 取值范围及分区: how a value range splits into k
// zones (the first starting at the range's start, each (to - from + 1) div k
// values wide, the last (to - from + 1) mod k zones one wider), for the usual
// counts 2 .. 15 or for one count.

#include <cstdint>
#include <string>
#include <vector>

namespace tesmira {

// The three lines of one count: "(k分区的分区设定)", every zone as
// "第z分区<a..b>;  " on one line, then an empty line. `heading` is the text of
// k in the heading (the combo's text as typed, for one chosen count).
std::vector<std::string> zone_listing_lines(std::int32_t from, std::int32_t to, int k, const std::string& heading);
// The lines of every count 2 .. 15.
std::vector<std::string> usual_zone_listing(std::int32_t from, std::int32_t to);

}  // namespace tesmira
