# Every part of wlmeasure is built and tested by default: the program, the
# companion programs wlmeasure-cldf and wlmeasure-plot, the page in the
# browser, and all their tests. Here are the Debian packages each part needs
# (the README's set-up command installs all of them), and the one list of what
# this machine lacks. Nothing is left out quietly: a part whose packages are
# missing is named when CMake configures, and the test run fails on the test
# "prerequisites" with the packages to install. A part is left out only when
# asked for:
#   -DWLM_COMPANIONS=OFF   without wlmeasure-cldf and wlmeasure-plot
#   -DWLM_WEB=OFF          without the page
#   -DWLM_TESTS=OFF        the programs and the page, without tests

set(WLM_PACKAGES_BUILD build-essential cmake)
set(WLM_PACKAGES_TESTS libgtest-dev python3-pandas groff-base)
set(WLM_PACKAGES_COMPANIONS nlohmann-json3-dev libcsv-dev libcli11-dev libicu-dev librsvg2-bin libxml2-utils libpng-dev)
set(WLM_PACKAGES_WEB emscripten nodejs npm chromium)
list(JOIN WLM_PACKAGES_BUILD " " WLM_DEBIAN_PACKAGES)
foreach(part TESTS COMPANIONS WEB)
  list(JOIN WLM_PACKAGES_${part} " " packages)
  string(APPEND WLM_DEBIAN_PACKAGES " ${packages}")
endforeach()

# wlm_missing(PACKAGE WHAT): the Debian package PACKAGE is not installed, and
# WHAT says which part needs it for what. PACKAGE may be "" for something
# that no package brings.
function(wlm_missing package what)
  set_property(GLOBAL APPEND PROPERTY WLM_MISSING_PACKAGES "${package}")
  set_property(GLOBAL APPEND PROPERTY WLM_MISSING_WHAT "${what}")
endfunction()

# The parts that are built, for the message that says all is there.
function(wlm_part_built part)
  set_property(GLOBAL APPEND PROPERTY WLM_PARTS_BUILT "${part}")
endfunction()

# After every folder has been added: one message naming what is missing, and
# the test "prerequisites", which fails with that message, or passes and
# names the parts that are built and tested.
function(wlm_report_prerequisites)
  get_property(packages GLOBAL PROPERTY WLM_MISSING_PACKAGES)
  get_property(whats GLOBAL PROPERTY WLM_MISSING_WHAT)
  get_property(parts GLOBAL PROPERTY WLM_PARTS_BUILT)
  set(report "${CMAKE_BINARY_DIR}/prerequisites.txt")
  if(NOT whats)
    list(JOIN parts ", " parts_text)
    file(WRITE ${report} "")
    set(passed "every part is built and tested here: ${parts_text}")
  else()
    set(text "Parts of wlmeasure cannot be built or tested on this machine:\n")
    set(install "")
    list(LENGTH whats count)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      list(GET packages ${i} package)
      list(GET whats ${i} what)
      if(package)
        string(APPEND text "  ${package}: ${what}\n")
        list(APPEND install ${package})
      else()
        string(APPEND text "  ${what}\n")
      endif()
    endforeach()
    if(install)
      list(REMOVE_DUPLICATES install)
      list(JOIN install " " install_text)
      string(APPEND text "Install them (as root, or with sudo before apt-get):\n"
                         "  apt-get install -y ${install_text}\n")
    endif()
    string(APPEND text "then configure again. To leave a part out on purpose, configure with "
                       "-DWLM_COMPANIONS=OFF (no wlmeasure-cldf, no wlmeasure-plot) or -DWLM_WEB=OFF (no page).\n")
    file(WRITE ${report} "${text}")
    message(WARNING "${text}")
    set(passed "")
  endif()
  if(WLM_TESTS)
    add_test(NAME prerequisites
             COMMAND ${CMAKE_COMMAND} -DREPORT=${report} "-DPASSED=${passed}"
                     -P ${PROJECT_SOURCE_DIR}/cmake/prerequisites_test.cmake)
  endif()
endfunction()
