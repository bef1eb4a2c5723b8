# cmake -DTOOL=<zebrik> -DARG1=<argument> [-DARG2=...] ... -DSTATUS=<n> [-DOUTPUT=<text>]
#       -P expecttool.cmake
# Runs the tool with ARG1, ARG2... (up to ARG5, each one argument, ';' kept)
# and fails unless it exits with STATUS and, when OUTPUT is given, prints
# exactly OUTPUT on standard output.
set(command "${TOOL}")
foreach(i RANGE 1 5)
    if(DEFINED ARG${i})
        string(REPLACE ";" "\\;" argument "${ARG${i}}")
        list(APPEND command "${argument}")
    endif()
endforeach()
execute_process(COMMAND ${command}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
if(NOT status STREQUAL STATUS)
    message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${output}${errors}")
endif()
if(DEFINED OUTPUT AND NOT output STREQUAL OUTPUT)
    message(FATAL_ERROR "output:\n${output}\nexpected:\n${OUTPUT}")
endif()
