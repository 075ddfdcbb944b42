#include "analysis/common_combinations.h"

namespace tesmira {

std::vector<std::string> combination_codes(std::string_view line, std::size_t count) {
  constexpr std::size_t max_codes = 10;
  std::vector<std::string> codes;
  std::string_view rest = line;
  const std::size_t blank = line.find(' ');
  if (blank != std::string_view::npos) rest = line.substr(blank);
  auto trim_left = [](std::string_view& s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  };
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  trim_left(rest);
  while (!rest.empty() && codes.size() < max_codes) {
    const std::size_t end = rest.find(' ');
    codes.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    trim_left(rest);
  }
  codes.resize(count);
  return codes;
}

}  // namespace tesmira
