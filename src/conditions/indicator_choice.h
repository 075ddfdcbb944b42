#pragma once
// The rules of the indicator chooser 自定义杀号设置 (Tf_selfsh_set) and the
// shape-value dialog 形态取值 (Tf_xtqz) without their windows: the fixed list
// of built-in indicators the chooser offers, its entry texts, and the series
// the shape dialog's 过滤助手 hands to the analysis window.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/hand_over.h"

namespace tesmira {

struct app_context;

// The 123 indicator keys of the chooser's list, in list order.
std::span<const std::string_view> selfsh_indicator_codes();

// The list entry of a key: the key, blanks, its display name (the
// catalogue's, except that the three special-number entries read 蓝号,
// 蓝号遗漏 and 蓝号振幅 whatever the kind calls its special numbers).
std::string selfsh_entry_text(app_context& ctx, std::string_view code);

// The key of an entry text: everything before its first blank.
std::string selfsh_entry_code(std::string_view text);

// What the chooser returns after OK: the key of the chosen entry when
// 系统已有指标 is selected, else the formula as typed (even empty).
std::string selfsh_chosen_indicator(bool builtin, std::string_view entry_text, std::string_view formula);

// The value range of a key from the catalogue (zb_load_info): {lowest,
// highest}; {0, 0} for a key the catalogue does not know.
struct value_range {
  std::int32_t low = 0;
  std::int32_t high = 0;
};
value_range selfsh_key_range(app_context& ctx, std::string_view code);

// The shape dialog's 过滤助手: the hand-over of the shape key's value on every
// draw, shown modally with the caption "指标组合形态:" + key + "（过滤助手）"
// and the default range (equal bounds widened by main_count - 1). The
// analysed code and formula are left as they stand, and the cursor stays 36
// draws back from the last.
handover_request shape_helper_handover(std::string_view shape_key);

}  // namespace tesmira
