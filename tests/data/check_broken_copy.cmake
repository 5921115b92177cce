# Runs `kartrush-sim --check-data` on a copy of the shipped data with one broken reference and
# expects it to fail, naming the fault. (sed edits the copy: CMake's own file commands do not
# keep the tables' CR LF line ends.)
file(REMOVE_RECURSE "${WORK}")
file(COPY "${ASSETS}/Data" DESTINATION "${WORK}")
execute_process(COMMAND sed -i "s/^1,\\(.*\\),HarbourLoop,1\\r$/1,\\1,HarbourLoop,77\\r/" "${WORK}/Data/GameLevelData.csv"
                RESULT_VARIABLE sed_rc)
if(NOT sed_rc EQUAL 0)
  message(FATAL_ERROR "could not edit the copy")
endif()
execute_process(COMMAND "${SIM}" --check-data --assets "${WORK}" --data-dir "${WORK}/home"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the data check passed a broken copy:\n${out}${err}")
endif()
string(FIND "${err}" "Data/GameLevelData, row 1, column RoadPointID: road 77 does not exist" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the data check did not name the fault:\n${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
