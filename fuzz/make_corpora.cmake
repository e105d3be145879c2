# Seed corpora for the fuzz targets, made fresh: the scripts given, the
# replays of those scripts (with the autopilot too), our data file (for
# unpack) and its unpacked files (for pack).
file(REMOVE_RECURSE ${OUT}/script_parser_fuzzer-corpus ${OUT}/replay_parser_fuzzer-corpus ${OUT}/unpack_fuzzer-corpus
     ${OUT}/pack_fuzzer-corpus ${OUT}/recording)
file(MAKE_DIRECTORY ${OUT}/script_parser_fuzzer-corpus ${OUT}/replay_parser_fuzzer-corpus ${OUT}/unpack_fuzzer-corpus
     ${OUT}/recording)
file(GLOB scripts ${SCRIPTS}/*.txt)
file(COPY ${scripts} DESTINATION ${OUT}/script_parser_fuzzer-corpus)
execute_process(COMMAND ${DATA_TOOL} make ${OUT}/unpack_fuzzer-corpus/TOLVAR.DAT RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "tolvar-data make failed")
endif()
execute_process(COMMAND ${DATA_TOOL} unpack ${OUT}/unpack_fuzzer-corpus/TOLVAR.DAT ${OUT}/pack_fuzzer-corpus
                RESULT_VARIABLE unpacked)
if(NOT unpacked EQUAL 0)
  message(FATAL_ERROR "tolvar-data unpack failed")
endif()
foreach(script ${scripts})
  get_filename_component(name ${script} NAME_WE)
  foreach(pilot "" --autopilot)
    file(COPY ${OUT}/unpack_fuzzer-corpus/TOLVAR.DAT DESTINATION ${OUT}/recording)
    execute_process(COMMAND ${RUNNER} --seed 1 ${pilot} --script ${script}
                            --record ${OUT}/replay_parser_fuzzer-corpus/${name}${pilot}.replay
                    WORKING_DIRECTORY ${OUT}/recording OUTPUT_QUIET ERROR_QUIET)
  endforeach()
endforeach()
file(REMOVE_RECURSE ${OUT}/recording)
