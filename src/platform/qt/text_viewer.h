#pragma once
// A read-only window of our own for a text file the program wrote, for
// desktops where no text editor opens it: the lines in a fixed-width font
// (the listings line up in columns), selectable and copyable, with 关闭.

#include <string>
#include <vector>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tesmira {

class text_viewer : public form {
  Q_OBJECT
 public:
  explicit text_viewer(dialogs& d);

  memo* m_text;
  button* b_close;

  // Shows the lines under the caption, the top line in view; a viewer on
  // screen already takes the new text and comes to the front.
  void show_lines(const std::string& caption, const std::vector<std::string>& lines);
};

}  // namespace tesmira
