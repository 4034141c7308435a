# cmake -DOUTPUT=FILE -DINPUTS=A|B|... -DWARM_UP_DECK=DECK -P worker_source.cmake
# Writes the JavaScript files INPUTS, in order, as the body of one function,
# wlmWorkerBody, whose text the page hands to a worker; in front of them the
# bytes of WARM_UP_DECK in hexadecimal as wlmWarmUpDeckHex.
file(READ ${WARM_UP_DECK} warm_up_hex HEX)
set(text "// Made by the build from the module and web/: the worker's whole code.\nfunction wlmWorkerBody() {\n")
string(APPEND text "const wlmWarmUpDeckHex = '${warm_up_hex}';\n")
string(REPLACE "|" ";" INPUTS "${INPUTS}")
foreach(input ${INPUTS})
  file(READ ${input} part)
  string(APPEND text "${part}\n")
endforeach()
string(APPEND text "}\n")
file(WRITE ${OUTPUT} "${text}")
