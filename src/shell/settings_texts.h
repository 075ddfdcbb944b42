#pragma once
// The two explanation texts of the settings page, built from the program's
// own tables each time they are shown, so they follow the current kind.

#include <string>
#include <vector>

#include "core/zones.h"

namespace tesmira {

// 分区说明: for k = 2 .. 15 a heading, one line with every zone of the k-zone
// partition of 1 .. main_max, and an empty line.
std::vector<std::string> zone_explanation_lines(const zone_tables& zones);

// 形态取值说明: four sections (ordered and unordered shapes of two and of
// three indicators), a heading and seven table lines each, an empty line
// after each of the first three.
std::vector<std::string> shape_explanation_lines();

}  // namespace tesmira
