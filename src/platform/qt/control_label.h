#pragma once
// The name a user reads beside a control, for messages about what was typed
// into it: a button's or check box's own caption; else the label that names
// it (its buddy), or the label (or radio button, check box) just before it
// in its row of the layout; else
// the caption of the group box it lies in. Blanks are collapsed and a
// trailing colon dropped, so "期数:" names the edit "期数". Empty when
// nothing names it.

#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

namespace tesmira {

std::string label_of(const QWidget* control);

// The integer of a control's text; the conversion error names the control.
std::int32_t control_int(const QWidget* control, std::string_view text);

}  // namespace tesmira
