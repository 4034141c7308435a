# Renders every manual page with groff's warnings on (-ww) and fails on any
# word it writes to standard error.
#   cmake -DGROFF=PATH -DPAGES=PAGE|PAGE... -P manual_pages_test.cmake
string(REPLACE "|" ";" PAGES "${PAGES}")
if(NOT GROFF)
  message(FATAL_ERROR "groff is missing: install the Debian package groff-base")
endif()
set(failed "")
foreach(page IN LISTS PAGES)
  execute_process(COMMAND ${GROFF} -ww -z -man -Tutf8 ${page}
                  RESULT_VARIABLE status ERROR_VARIABLE warnings)
  if(NOT status EQUAL 0 OR warnings)
    string(APPEND failed "${page} (status ${status}):\n${warnings}")
  endif()
endforeach()
list(LENGTH PAGES count)
if(count EQUAL 0)
  message(FATAL_ERROR "no manual page found")
endif()
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
message("${count} manual pages render without a warning")
