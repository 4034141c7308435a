# The test "prerequisites": fails with what this machine lacks, as CMake
# found it when it configured the build, or names the parts built and tested.
#   cmake -DREPORT=FILE -DPASSED=TEXT -P prerequisites_test.cmake
file(READ ${REPORT} text)
if(text)
  message("${text}")
  message(FATAL_ERROR "parts of wlmeasure are missing here; the lines above name the packages to install")
endif()
message("${PASSED}")
