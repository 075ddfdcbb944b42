#pragma once
// Shared pieces of the shell tests: draws of the real history and notice
// pages built from them.

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gbk.h"
#include "platform/record_file.h"

namespace tesmira::testing {

struct test_draw {
  std::int32_t issue = 0;
  std::vector<std::int32_t> numbers;
};

// The first n draws of the 6 of 33 + 1 of 16 history.
inline std::vector<test_draw> ssq_draws(std::size_t n) {
  std::istringstream in(read_whole_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt"));
  std::vector<test_draw> out;
  std::string line;
  while (out.size() < n && std::getline(in, line)) {
    std::istringstream parts(line);
    test_draw d;
    if (!(parts >> d.issue)) continue;
    std::int32_t v;
    while (parts >> v) d.numbers.push_back(v);
    out.push_back(d);
  }
  return out;
}

// The entries text: "000000k:" + issue + two digits a number, k from 1.
inline std::string entries_text(const std::vector<test_draw>& draws) {
  std::string s;
  for (std::size_t k = 0; k < draws.size(); ++k) {
    char key[32];
    std::snprintf(key, sizeof key, "%07zu:", k + 1);
    s += key + std::to_string(draws[k].issue);
    for (std::int32_t n : draws[k].numbers) {
      char two[8];
      std::snprintf(two, sizeof two, "%02d", n);
      s += two;
    }
    s += ' ';
  }
  return s;
}

// A page in GBK: the given UTF-8 sections, then "中奖数据" and the entries.
inline std::string notice_page(const std::string& sections_utf8, const std::vector<test_draw>& draws) {
  return utf8_to_gbk("<html>" + sections_utf8 + "\n中奖数据\n") + entries_text(draws) + "</html>";
}

}  // namespace tesmira::testing
