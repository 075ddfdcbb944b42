// The wiring and the platform may look controls up.
auto* tab = page.findChild<signal_tab*>("signal_tab");
