// A page that reads another window's control and keeps a bar of its own.
auto* counts = other.findChild<radio_button*>("rb_xscs");
scroll_bar* bar = nullptr;
