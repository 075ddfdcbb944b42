#pragma once
// Indicator keys: the dispatcher that turns a key such as "z_hz" into its value
// on the current draw, and the omission and amplitude walks behind the formula
// functions getylz, getzf, getylzzf and getzfylz.
//
// Resolution order of zb_value_by_key: the exact keys (every catalogue key
// with a computation, "test", the xh/xc line keys, and the catalogue keys
// ending in "ylzf", "zf" or "yl", which are walks over their base key), then
// the c_ tags, then -999. -999 is an ordinary value to every caller.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/indicators.h"

namespace tesmira {

struct app_context;

// The draw source the formula evaluator passes to the indicators: always 0,
// the record under the cursor of draw_store.
inline constexpr std::uint8_t eval_mode = 0;

// The value -999 that an unknown key gives.
inline constexpr std::int32_t unknown_key_value = -999;

std::int32_t zb_value_by_key(app_context& ctx, std::string_view key);

// The walks over the history: getylz / "yl" (omission), getzf / "zf"
// (amplitude), getylzzf / "ylzf" (the omission's amplitude), getzfylz (the
// amplitude's omission).
enum class history_walk : std::uint8_t { none, omission, amplitude, omission_amplitude, amplitude_omission };

// What an exact key's function walks: for a walk key (z_hzyl, z_hzzf,
// z_hzylzf) the walk and its base key's function; none for a key computed
// directly.
struct key_walk {
  history_walk walk = history_walk::none;
  indicator_fn base = nullptr;
};
key_walk walk_of(indicator_fn fn);

// The names of every exact key computed directly (not a walk over another
// key), in the key table's order: the one list of them in the program.
const std::vector<std::string_view>& direct_key_names();

// The function of an exact key, found once so that hot callers (the formula
// evaluator, the combination filter) need not compare strings per call; null
// when the key is no exact key (a c_ key or an unknown one: ask
// zb_value_by_key for those). Calling the result equals zb_value_by_key.
indicator_fn resolve_key(std::string_view key);

// A key resolved once: its function when it is an exact key, else the text,
// which goes through the c_ step (or gives -999) on every call.
class resolved_key {
 public:
  resolved_key() = default;
  explicit resolved_key(std::string_view key);
  std::int32_t operator()(app_context& ctx) const;
  indicator_fn function() const { return fn_; }
  const std::string& key() const { return key_; }
  // A walk key's walk and base (walk none otherwise), for readers that fill
  // the base's series instead of walking back from every record.
  const key_walk& walk() const { return walk_; }

 private:
  indicator_fn fn_ = nullptr;
  std::string key_;
  key_walk walk_;
};

// The walks of a formula's value. Each evaluates the formula with an evaluator
// of its own, ignores its errors (the value reached counts) and leaves the
// cursor on the record where it was; the store may be left in state_key.
std::int32_t gs_omission(app_context& ctx, std::string_view formula);
std::int32_t gs_amplitude(app_context& ctx, std::string_view formula);
std::int32_t gs_omission_amplitude(app_context& ctx, std::string_view formula);
// gs_omission of "getzf(" + formula + ")".
std::int32_t gs_amplitude_omission(app_context& ctx, std::string_view formula);

// The same walks over a row function.
std::int32_t zb_omission_of(app_context& ctx, indicator_fn fn);
std::int32_t zb_amplitude_of(app_context& ctx, indicator_fn fn);
std::int32_t zb_omission_amplitude_of(app_context& ctx, indicator_fn fn);
inline std::int32_t zb_call(indicator_fn fn, app_context& ctx) { return fn(ctx); }

}  // namespace tesmira
