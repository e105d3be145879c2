# The profile for TOLVAR_PGO: whole games won by the autopilot in the
# instrumented tolvar-run, from a fresh profile, on our data file.
#   cmake -DRUN=tolvar-run -DDATA=tolvar-data -DPROFILE=dir -DFOLDER=dir -P pgo_training.cmake
file(REMOVE_RECURSE ${PROFILE} ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
execute_process(COMMAND ${DATA} make TOLVAR.DAT WORKING_DIRECTORY ${FOLDER} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pgo training: tolvar-data make failed: ${status}")
endif()
# Play, the win box, the name, the table, leave: the whole of a won game.
file(WRITE ${FOLDER}/win.txt "wait 2000\nkey s\nawait\nkey x\nawait\nkey Enter\nawait\nkey x\nawait\nkey d\n")
foreach(seed 1 2 3)
  execute_process(COMMAND ${RUN} --seed ${seed} --autopilot --script win.txt WORKING_DIRECTORY ${FOLDER}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT errors MATCHES "1 won")
    message(FATAL_ERROR "pgo training: the game from seed ${seed} was not won (status ${status}): ${errors}")
  endif()
endforeach()
