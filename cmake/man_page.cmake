# Makes a manual page from its template at build time: @QUINTARA_VERSION@ becomes the version and
# @QUINTARA_FORMATS@ the formats quintara-convert --list-formats names, one paragraph each.
#   cmake -DTEMPLATE=... -DOUTPUT=... -DVERSION=... [-DLISTER=quintara-convert] -P man_page.cmake
file(READ ${TEMPLATE} page)
string(REPLACE "@QUINTARA_VERSION@" "${VERSION}" page "${page}")
if(page MATCHES "@QUINTARA_FORMATS@")
  execute_process(COMMAND ${LISTER} --list-formats OUTPUT_VARIABLE listing
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${LISTER} --list-formats failed")
  endif()
  set(formats "")
  # a format's patterns are separated by ";", which is CMake's list separator too
  string(REPLACE ";" "," listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    # "NAME   PATTERNS", the name possibly with blanks and slashes, the patterns last
    if(line MATCHES "^(.*[^ ]) +([^ ]+)$")
      string(REPLACE "-" "\\-" name "${CMAKE_MATCH_1}")
      string(REPLACE "," ", " patterns "${CMAKE_MATCH_2}")
      string(APPEND formats ".TP\n.B ${name}\n${patterns}\n")
    endif()
  endforeach()
  string(REPLACE "@QUINTARA_FORMATS@\n" "${formats}" page "${page}")
endif()
file(WRITE ${OUTPUT} "${page}")
