# The companion programs' libraries, found once, and the one way a layer of
# the companion programs and a companion program are built: each layer a
# library the tests link, the program beside wlmeasure, installed with its
# manual page. A companion whose libraries are missing is not built; its
# Debian packages are noted as missing (cmake/Prerequisites.cmake), and
# wlmeasure builds on without it.

find_package(nlohmann_json 3 QUIET)
find_path(WLM_CSV_INCLUDE_DIR csv.h)
find_library(WLM_CSV_LIBRARY csv)
find_package(CLI11 QUIET CONFIG)
if(NOT CLI11_FOUND)
  find_path(WLM_CLI11_INCLUDE_DIR CLI/CLI.hpp)
endif()
find_package(ICU QUIET COMPONENTS uc i18n)

# Each library as one target, and the Debian package that brings it.
if(WLM_CSV_INCLUDE_DIR AND WLM_CSV_LIBRARY AND NOT TARGET wlm_companion_csv)
  add_library(wlm_companion_csv INTERFACE)
  target_include_directories(wlm_companion_csv SYSTEM INTERFACE ${WLM_CSV_INCLUDE_DIR})
  target_link_libraries(wlm_companion_csv INTERFACE ${WLM_CSV_LIBRARY})
endif()
if((CLI11_FOUND OR WLM_CLI11_INCLUDE_DIR) AND NOT TARGET wlm_companion_cli11)
  add_library(wlm_companion_cli11 INTERFACE)
  if(CLI11_FOUND)
    target_link_libraries(wlm_companion_cli11 INTERFACE CLI11::CLI11)
  else()
    target_include_directories(wlm_companion_cli11 SYSTEM INTERFACE ${WLM_CLI11_INCLUDE_DIR})
  endif()
endif()
if(nlohmann_json_FOUND AND NOT TARGET wlm_companion_json)
  add_library(wlm_companion_json INTERFACE)
  target_link_libraries(wlm_companion_json INTERFACE nlohmann_json::nlohmann_json)
endif()
if(ICU_FOUND AND NOT TARGET wlm_companion_icu)
  add_library(wlm_companion_icu INTERFACE)
  target_link_libraries(wlm_companion_icu INTERFACE ICU::uc ICU::i18n)
endif()
set(WLM_COMPANION_PACKAGE_csv libcsv-dev)
set(WLM_COMPANION_PACKAGE_cli11 libcli11-dev)
set(WLM_COMPANION_PACKAGE_json nlohmann-json3-dev)
set(WLM_COMPANION_PACKAGE_icu libicu-dev)

# wlm_add_companion_library(LIBRARY FOR WHAT USES csv cli11 ... [LINKS layer ...]
#                           [EXCLUDE file.cpp ...]): a layer of the companion
# programs, every .cpp of the calling folder and the folders below it but
# main.cpp and those EXCLUDE names, as one library that links the libraries
# USES names and the layers LINKS names; or, where a library is missing,
# notes which packages WHAT (the programs it serves) is built with. A layer
# whose layer below is not built is left out too (the packages are named
# there). The WebAssembly build leaves out on purpose a layer whose libraries
# it has no build of, and makes every layer small rather than fast: the page
# downloads it, and its runs are short.
function(wlm_add_companion_library library)
  cmake_parse_arguments(ARG "" "FOR" "USES;LINKS;EXCLUDE" ${ARGN})
  set(missing "")
  foreach(use IN LISTS ARG_USES)
    if(NOT TARGET wlm_companion_${use})
      list(APPEND missing ${WLM_COMPANION_PACKAGE_${use}})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing " " missing_text)
    if(EMSCRIPTEN)
      message(STATUS "${ARG_FOR}: ${library} is not built in WebAssembly; it needs: ${missing_text}")
    else()
      foreach(package IN LISTS missing)
        wlm_missing(${package} "${ARG_FOR} is built with it")
      endforeach()
    endif()
    return()
  endif()
  foreach(link IN LISTS ARG_LINKS)
    if(NOT TARGET ${link})
      return()
    endif()
  endforeach()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${library} STATIC ${sources})
  target_include_directories(${library} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(use IN LISTS ARG_USES)
    target_link_libraries(${library} PUBLIC wlm_companion_${use})
  endforeach()
  target_link_libraries(${library} PUBLIC ${ARG_LINKS})
  target_compile_definitions(${library} PRIVATE WLM_VERSION="${PROJECT_VERSION}")
  if(EMSCRIPTEN)
    target_compile_options(${library} PRIVATE -Os)
  endif()
endfunction()

# wlm_add_companion(PROGRAM LIBRARY USES ... [LINKS ...] [EXCLUDE ...]): the
# program's own layer as wlm_add_companion_library makes it, and the program
# from the calling folder's main.cpp, beside wlmeasure, installed with its
# manual page.
function(wlm_add_companion program library)
  wlm_add_companion_library(${library} FOR ${program} ${ARGN})
  if(NOT TARGET ${library})
    return()
  endif()
  add_executable(${program} main.cpp)
  target_link_libraries(${program} PRIVATE ${library})
  target_compile_definitions(${program} PRIVATE WLM_VERSION="${PROJECT_VERSION}")
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  wlm_part_built(${program})
endfunction()
