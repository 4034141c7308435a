# The companion programs' libraries for the WebAssembly build, from the same
# Debian packages as the native build, without the host's own headers: a
# header-only library is reached through a folder of the build tree that
# holds its header folder alone (adding /usr/include would put the host's C
# library in front of the module's), and libcsv is compiled from its Debian
# source in third_party/libcsv (WLM_LIBCSV_SOURCE names another folder).
# ICU has no such build: the companion programs use the browser's own
# text functions there (src/text/utf8_text_browser.*).

set(wlm_host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(folder CLI nlohmann)
  if(IS_DIRECTORY /usr/include/${folder} AND NOT EXISTS ${wlm_host_headers}/${folder})
    file(MAKE_DIRECTORY ${wlm_host_headers})
    file(CREATE_LINK /usr/include/${folder} ${wlm_host_headers}/${folder} SYMBOLIC)
  endif()
endforeach()
if(EXISTS ${wlm_host_headers}/CLI/CLI.hpp)
  set(WLM_CLI11_INCLUDE_DIR ${wlm_host_headers} CACHE PATH "CLI11's headers for the WebAssembly build" FORCE)
endif()
if(EXISTS ${wlm_host_headers}/nlohmann/json.hpp AND NOT TARGET wlm_companion_json)
  add_library(wlm_companion_json INTERFACE)
  target_include_directories(wlm_companion_json SYSTEM INTERFACE ${wlm_host_headers})
endif()

if(WLM_LIBCSV_SOURCE)
  if(NOT EXISTS ${WLM_LIBCSV_SOURCE}/libcsv.c OR NOT EXISTS ${WLM_LIBCSV_SOURCE}/csv.h)
    message(FATAL_ERROR "WLM_LIBCSV_SOURCE=${WLM_LIBCSV_SOURCE} holds no libcsv.c and csv.h")
  endif()
  enable_language(C)
  add_library(wlm_companion_csv STATIC ${WLM_LIBCSV_SOURCE}/libcsv.c)
  target_include_directories(wlm_companion_csv SYSTEM PUBLIC ${WLM_LIBCSV_SOURCE})
  # Its own code, compiled as its authors wrote it.
  set_source_files_properties(${WLM_LIBCSV_SOURCE}/libcsv.c PROPERTIES COMPILE_OPTIONS -w)
endif()
