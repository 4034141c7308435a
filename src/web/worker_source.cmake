# cmake -DOUTPUT=FILE -DINPUTS=A|B|... -P worker_source.cmake
# Writes the JavaScript files INPUTS, in order, as the body of one function,
# wlmWorkerBody, whose text the page hands to a worker.
set(text "// Made by the build from the module and web/: the worker's whole code.\nfunction wlmWorkerBody() {\n")
string(REPLACE "|" ";" INPUTS "${INPUTS}")
foreach(input ${INPUTS})
  file(READ ${input} part)
  string(APPEND text "${part}\n")
endforeach()
string(APPEND text "}\n")
file(WRITE ${OUTPUT} "${text}")
