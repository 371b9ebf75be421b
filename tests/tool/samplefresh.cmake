# Builds TABLE into FRESH with TOOL and fails unless FRESH and CATALOGUE are the same bytes.
execute_process(COMMAND ${TOOL} build ${TABLE} -o ${FRESH} RESULT_VARIABLE built)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "${TABLE} does not build (exit status ${built})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FRESH} ${CATALOGUE}
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${CATALOGUE} is not what ${TABLE} builds; "
                        "regenerate it: cmake --build <build folder> --target sample-catalogue")
endif()
