# Draws the sample over a copy of the kept one in SCRATCH with DRAW and LINETYPES, and fails unless the copy is the kept
# file byte for byte: drawing the sample again must leave it as it is, and the kept file must be what the program draws.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
file(COPY_FILE "${SAMPLE}" "${SCRATCH}/sample.dxf")
execute_process(COMMAND "${DRAW}" "${LINETYPES}" "${SCRATCH}/sample.dxf" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SAMPLE}" "${SCRATCH}/sample.dxf" RESULT_VARIABLE differs)
if(differs)
    message(FATAL_ERROR "Drawing the sample changed it: it holds another drawing than the program draws, or a save "
                        "stamp differs (diff ${SAMPLE} ${SCRATCH}/sample.dxf).")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
