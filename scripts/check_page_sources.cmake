# Fails when a page file does what belongs to a layer under it or to the
# program's wiring:
# - the pages (src/{indicators,analysis,stats,formulas}/) leave axes,
#   polylines, issue walks and the cursor's return to the chart library and
#   the core, and scroll bars and scroll timers to the chart view and the page
#   host: a page that did them itself would repeat the choreography whose
#   copies bred the faults those layers mend;
# - no file outside src/platform/ and src/app/ looks a control up by name:
#   windows meet through the operations they offer, plugged in by src/app/.
# Each allowed line names a file that still breaks a rule, and the rule; the
# list only shrinks.
set(page_forbidden "coord_draw_axes" "coord_plot_point" "line_to(" "locate_issue" "move_by(" ".next()" ".prior()"
                   "go_to(" "walk_issue_axis" "QScrollBar" "scroll_bar" "->scroll()" "new QTimer" "QTimer*" "startTimer(")
set(lookup_forbidden "findChild")
set(allowed "")
# A check of the check runs it over a small tree of its own, with no list.
if(NO_ALLOWED)
  set(allowed "")
endif()

set(bad "")
file(GLOB_RECURSE files ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
foreach(f ${files})
  file(RELATIVE_PATH rel ${SOURCE_DIR}/src ${f})
  set(rules "")
  if(rel MATCHES "^(indicators|analysis|stats|formulas)/")
    list(APPEND rules ${page_forbidden})
  endif()
  if(NOT rel MATCHES "^(platform|app)/")
    list(APPEND rules ${lookup_forbidden})
  endif()
  if(NOT rules)
    continue()
  endif()
  file(READ ${f} text)
  foreach(r ${rules})
    string(FIND "${text}" "${r}" at)
    if(at GREATER -1)
      list(FIND allowed "${rel}: ${r}" known)
      if(known EQUAL -1)
        list(APPEND bad "${rel}: ${r}")
      endif()
    endif()
  endforeach()
endforeach()
# An allowed line whose file keeps the rule now is taken off the list.
foreach(a ${allowed})
  string(REGEX REPLACE ": .*$" "" rel "${a}")
  string(REGEX REPLACE "^[^:]*: " "" r "${a}")
  set(still FALSE)
  if(EXISTS ${SOURCE_DIR}/src/${rel})
    file(READ ${SOURCE_DIR}/src/${rel} text)
    string(FIND "${text}" "${r}" at)
    if(at GREATER -1)
      set(still TRUE)
    endif()
  endif()
  if(NOT still)
    list(APPEND bad "${a} (kept on the allowed list but the file no longer does it: take the line off)")
  endif()
endforeach()
if(bad)
  list(JOIN bad "\n" out)
  message(FATAL_ERROR "a page or window does what another layer owns:\n${out}")
endif()
message(STATUS "the pages leave charts, scroll bars, timers and other windows' controls to their layers")
