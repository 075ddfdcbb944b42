# Fails when a source file shows a box or a question around the dialogs
# layer (src/platform/qt/dialogs.*): there every text a box shows is made
# the text the user reads (as_user_reads), so that a path the user chose
# carries no mark of how the program goes by it (the doubled '/' of
# by_own_name). A box of Qt's own, or a call of a box's own step that skips
# the layer's entry, would show the text as the program holds it. Each
# allowed line names a file, the rule it still breaks and why that is no box
# around the layer; the list only shrinks.
set(rules
    "box of Qt's own|(^|[^A-Za-z_])(QMessageBox|QErrorMessage|QInputDialog)([^A-Za-z_]|$)"
    "box step called around its entry|(^|[^A-Za-z_])(box_message|box_error|box_question)[ \t]*\\(")
set(allowed
    # The layer itself: its entries, the real boxes and the scripted ones.
    "platform/qt/dialogs.h: box step called around its entry"
    "platform/qt/dialogs.cpp: box of Qt's own"
    "platform/qt/dialogs.cpp: box step called around its entry"
    "platform/qt/scripted_dialogs.h: box step called around its entry"
    "platform/qt/scripted_dialogs.cpp: box step called around its entry")
include(${CMAKE_CURRENT_LIST_DIR}/source_rules.cmake)
check_sources_by_rules("Boxes shown around the dialogs layer" "every box shows its text through the dialogs layer")
