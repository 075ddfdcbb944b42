#pragma once
// Value lists for the condition tests, written as the numbers they hold.

#include <vector>

#include "core/value_lists.h"

namespace tesmira::test {

inline tseqlist list_of(const std::vector<int>& values) {
  tseqlist l;
  for (int v : values) l.add(v);
  return l;
}

}  // namespace tesmira::test
