#pragma once
// STUB: replaced by the lottery kinds (tcpstyle).
#include <string>
namespace tesmira {
struct tcpstyle { std::string name; };
}  // namespace tesmira
