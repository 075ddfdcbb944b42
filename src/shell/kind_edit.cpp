#include "shell/kind_edit.h"

#include <cstdint>
#include <optional>

#include "platform/conversion.h"

namespace tesmira {

kind_edit_texts kind_edit_texts_of(const tcpstyle& kind) {
  kind_edit_texts t;
  t.name = kind.name;
  t.main_count = std::to_string(kind.main_count);
  t.special_count = std::to_string(kind.special_count);
  t.main_from = std::to_string(kind.main_min);
  t.main_to = std::to_string(kind.main_max);
  t.special_from = std::to_string(kind.special_min);
  t.special_to = std::to_string(kind.special_max);
  t.has_special = kind.has_special != 0;
  t.kind_type = kind.kind_type == 1 ? kind_type_lotto : kind_type_digit;
  return t;
}

namespace {

// The first fault of a range, "" when it is sound.
std::string range_fault(const char* what, std::int32_t low, std::int32_t high) {
  if (low < 0 || high > kind_number_limit || low > high)
    return std::string(what) + "取值范围必须满足 0 <= 最小值 <= 最大值 <= " + std::to_string(kind_number_limit);
  return {};
}

}  // namespace

std::string apply_kind_edit(tcpstyle& kind, const kind_edit_texts& t) {
  std::int32_t main_count = 0, main_min = 0, main_max = 0;
  std::int32_t special_count = kind.special_count, special_min = kind.special_min, special_max = kind.special_max;
  try {
    main_count = to_int(t.main_count);
    main_min = to_int(t.main_from);
    main_max = to_int(t.main_to);
    if (t.has_special) {
      special_count = to_int(t.special_count);
      special_min = to_int(t.special_from);
      special_max = to_int(t.special_to);
    }
  } catch (const conversion_error& e) {
    return e.what();
  }
  if (main_count < 1 || main_count > 7) return "主号个数必须在1到7之间";
  if (std::string f = range_fault("主号", main_min, main_max); !f.empty()) return f;
  if (t.has_special) {
    if (special_count < 0 || special_count > 7) return "特别号个数必须在0到7之间";
    if (std::string f = range_fault("特别号", special_min, special_max); !f.empty()) return f;
  }

  kind.name = t.name;
  kind.main_count = static_cast<std::uint8_t>(main_count);
  kind.main_min = static_cast<std::uint8_t>(main_min);
  kind.main_max = static_cast<std::uint8_t>(main_max);
  kind.has_special = t.has_special ? 1 : 0;
  kind.special_count = static_cast<std::uint8_t>(special_count);
  kind.special_min = static_cast<std::uint8_t>(special_min);
  kind.special_max = static_cast<std::uint8_t>(special_max);
  kind.kind_type = t.kind_type == kind_type_lotto ? 1 : 0;
  return {};
}

}  // namespace tesmira
