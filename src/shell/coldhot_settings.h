#pragma once
// One set of cold/warm/hot thresholds as the cold/hot settings dialog edits
// it: the main numbers (qs, coldcs, hotcs) or the special numbers (f_qs,
// f_coldcs, f_hotcs), held in ctx.coldhot and in the settings store.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tesmira {

struct app_context;
class settings_store;

enum class coldhot_zone { main, special };

// The window, the cold bound and the hot bound, in that order.
using coldhot_values = std::array<std::int32_t, 3>;
using coldhot_texts = std::array<std::string, 3>;

// The settings-store names of the three values of a zone.
std::array<const char*, 3> coldhot_names(coldhot_zone zone);

coldhot_values coldhot_current(const app_context& ctx, coldhot_zone zone);

// A window of no draws, or of fewer than none, has nothing to count: it is
// refused like a text that is no integer, before anything is stored.
class coldhot_window_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// "<label>：'-5' 不是有效的期数，应为大于0的整数".
std::string coldhot_window_message(std::string_view label, std::string_view text);
// The caption of the window's row, as the dialog shows it.
inline constexpr std::string_view coldhot_window_label = "设定期数范围 : 最近";

// Converts the three texts (trimmed); the first that is no integer raises
// conversion_error, a window below 1 coldhot_window_error, before anything
// is stored.
coldhot_values coldhot_parse(const coldhot_texts& texts);

// What the dialog offers when it opens: each value as the settings store
// holds it now where someone changed it there since this run last read or
// wrote it (a value edited by hand while the program runs), else the run's
// own (also one a failed write kept for this run only).
coldhot_values coldhot_offered(const app_context& ctx, settings_store& settings, coldhot_zone zone);

// Converts the texts and puts the three values into ctx.coldhot; those that
// differ from what the dialog offered (and those the file lacks) go into the
// settings store, with one write of its file, and no other: a value someone
// changed in the file while the dialog was shown and left alone in it stays
// theirs. A
// conversion error changes nothing. A settings file that cannot be written
// leaves the file as it was while the run goes on with the new values: the
// result is then the message saying so, "" when they were written.
[[nodiscard]] std::string coldhot_store(app_context& ctx, settings_store& settings, coldhot_zone zone,
                                        const coldhot_values& offered, const coldhot_texts& texts);

}  // namespace tesmira
