/*
 * Turns the cut points from zone_split into display text, one three-line block per zone count, and
 * joins the blocks for counts 2 to 15.
 */
#include "indicators/zone_listing.h"

#include "core/zones.h"

namespace tesmira {

std::vector<std::string> zone_listing_lines(std::int32_t from, std::int32_t to, int k, const std::string& heading) {
  std::vector<std::string> out{"(" + heading + "分区的分区设定)"};
  std::string line;
  // A count below 1 leaves the zone line empty, but the block still has three lines.
  if (k >= 1) {
    std::vector<std::int32_t> b(static_cast<std::size_t>(k) + 1);
    zone_split(k, from, to, b);
    // Neighbouring zones share a cut point: b = 0, 5, 10 prints 1..5, then 6..10.
    for (int z = 1; z <= k; ++z)
      line += "第" + std::to_string(z) + "分区<" + std::to_string(b[static_cast<std::size_t>(z - 1)] + 1) + ".." +
              std::to_string(b[static_cast<std::size_t>(z)]) + ">;  ";
  }
  out.push_back(line);
  out.emplace_back();
  return out;
}

std::vector<std::string> usual_zone_listing(std::int32_t from, std::int32_t to) {
  std::vector<std::string> out;
  for (int k = 2; k <= 15; ++k) {
    const std::vector<std::string> one = zone_listing_lines(from, to, k, std::to_string(k));
    out.insert(out.end(), one.begin(), one.end());
  }
  return out;
}

}  // namespace tesmira
