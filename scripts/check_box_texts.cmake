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
if(NO_ALLOWED)
  set(allowed "")
endif()

set(bad "")
set(ok "")
file(GLOB_RECURSE files ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
foreach(f ${files})
  file(RELATIVE_PATH rel ${SOURCE_DIR}/src ${f})
  file(READ ${f} code)
  # Comments name boxes without showing them.
  string(REGEX REPLACE "//[^\n]*" "" code "${code}")
  foreach(rule ${rules})
    string(FIND "${rule}" "|" bar)
    string(SUBSTRING "${rule}" 0 ${bar} name)
    math(EXPR bar "${bar} + 1")
    string(SUBSTRING "${rule}" ${bar} -1 pattern)
    if(code MATCHES "${pattern}")
      list(FIND allowed "${rel}: ${name}" known)
      list(APPEND ok "${rel}: ${name}")
      if(known EQUAL -1)
        list(APPEND bad "${rel}: ${name}: ${CMAKE_MATCH_0}")
      endif()
    endif()
  endforeach()
endforeach()
foreach(a ${allowed})
  list(FIND ok "${a}" kept)
  if(kept EQUAL -1)
    list(APPEND bad "${a} (kept on the allowed list but the file no longer does it: take the line off)")
  endif()
endforeach()
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "Boxes shown around the dialogs layer:\n${text}")
endif()
message(STATUS "every box shows its text through the dialogs layer")
