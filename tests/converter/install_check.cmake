# Installs the build into a fresh folder and runs the installed converter
# from another folder: it must find the concept lists the install put
# beside it. Run by CTest with -DBUILD= -DPREFIX= -DBINDIR= -DDATASET=.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${error}")
endif()
foreach(list Swadesh-1955-100 Tadmor-2009-100 Holman-2008-40)
  execute_process(COMMAND ${PREFIX}/${BINDIR}/wlmeasure-cldf --quiet --concepts ${list} ${DATASET}
                  WORKING_DIRECTORY ${PREFIX}
                  RESULT_VARIABLE status OUTPUT_VARIABLE deck ERROR_VARIABLE error)
  if(NOT status EQUAL 0 OR NOT deck MATCHES "\n\\(I3\\)\n")
    message(FATAL_ERROR "the installed wlmeasure-cldf with ${list}: status ${status}: ${error}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
