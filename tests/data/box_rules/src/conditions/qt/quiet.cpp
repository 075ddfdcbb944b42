// A box of the layer's kind whose step is called around its entry.
struct quiet_dialogs : scripted_dialogs {
  void say(const std::string& text) { box_error(text); }
};
