# Seed corpora for the fuzz targets, made fresh: the scripts given, our
# data file (for unpack) and its unpacked files (for pack).
file(REMOVE_RECURSE ${OUT}/script_parser_fuzzer-corpus ${OUT}/unpack_fuzzer-corpus ${OUT}/pack_fuzzer-corpus)
file(MAKE_DIRECTORY ${OUT}/script_parser_fuzzer-corpus ${OUT}/unpack_fuzzer-corpus)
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
