#pragma once
// STUB: replaced by the indicator catalogue.
#include <string>
namespace tesmira {
struct tsetaccostr { std::string code, name; int lowest = 0, highest = 0; };
}  // namespace tesmira
