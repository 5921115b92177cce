# Runs `kartrush-sim --check-data` on a copy of the shipped data with a broken reference, a level
# of 100000 laps and a default record that is not JSON, and expects it to fail, naming each fault;
# then expects a race of that level to be refused with the same words, before it starts.
# (sed edits the copy: CMake's own file commands do not keep the tables' CR LF line ends.)
file(REMOVE_RECURSE "${WORK}")
file(COPY "${ASSETS}/Data" DESTINATION "${WORK}")
execute_process(COMMAND sed -i
                  -e "s/^1,\\(.*\\),HarbourLoop,1\\r$/1,\\1,HarbourLoop,77\\r/"
                  -e "s/^2,\\(Rank on PineValley,[^,]*\\),0,1,/2,\\1,0,100000,/"
                  "${WORK}/Data/GameLevelData.csv"
                RESULT_VARIABLE sed_rc)
if(NOT sed_rc EQUAL 0)
  message(FATAL_ERROR "could not edit the copy")
endif()
file(WRITE "${WORK}/Data/PlayerData" "{{{{")

execute_process(COMMAND ${RUN} "${SIM}" --check-data --assets "${WORK}" --data-dir "${WORK}/home"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the data check passed a broken copy:\n${out}${err}")
endif()
foreach(fault
    "Data/GameLevelData, row 1, column RoadPointID: road 77 does not exist"
    "Data/GameLevelData, row 2, column CircleCount: the race has 100000 laps; it must have 1 to 50"
    "Data/PlayerData: not JSON")
  string(FIND "${err}" "${fault}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the data check did not name the fault \"${fault}\":\n${err}")
  endif()
endforeach()

execute_process(COMMAND ${RUN} "${SIM}" --level 2 --assets "${WORK}" --data-dir "${WORK}/race"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the simulator raced a level it cannot run:\n${out}${err}")
endif()
string(FIND "${err}" "Level 2 cannot be raced: the race has 100000 laps" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the simulator did not say why the level cannot be raced:\n${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
