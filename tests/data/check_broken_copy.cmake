# Runs `kartrush-sim --check-data` on a copy of the shipped data with a broken reference, a level
# of 100000 laps and a default record that is not JSON, and expects it to fail, naming each fault;
# then expects a race of that level to be refused with the same words, before it starts. Then the
# same with tables that do not load (a repeated id, an empty level table), a level map cut short
# and an absurd size in a pay configuration: each is named, and neither the check nor a race (of
# the simulator, or of the game when GAME is given) dies of it.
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

# Runs the data check on the copy and fails unless it ends with 1 and names every fault given.
function(expect_check_names)
  execute_process(COMMAND ${RUN} "${SIM}" --check-data --assets "${WORK}" --data-dir "${WORK}/home"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "the data check ended with ${rc}:\n${out}${err}")
  endif()
  foreach(what IN LISTS ARGN)
    string(FIND "${err}" "${what}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the data check did not name \"${what}\":\n${err}")
    endif()
  endforeach()
endfunction()

# A repeated id in the level table, a level map cut short, a font size of 1e9.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${ASSETS}/Data" DESTINATION "${WORK}")
execute_process(COMMAND sed -i -e "2p" "${WORK}/Data/LevelData.csv" RESULT_VARIABLE sed1)
execute_process(COMMAND sed -i -e "0,/\"Hint1FontSize\": \"30\"/s//\"Hint1FontSize\": \"1e9\"/"
                  "${WORK}/Data/PayVersionData/LiBaoBai.json" RESULT_VARIABLE sed2)
file(READ "${WORK}/Data/LevelItemJsonData.json" map)
string(SUBSTRING "${map}" 0 120 map)
file(WRITE "${WORK}/Data/LevelItemJsonData.json" "${map}")
if(NOT sed1 EQUAL 0 OR NOT sed2 EQUAL 0)
  message(FATAL_ERROR "could not edit the copy")
endif()
expect_check_names("Data/LevelData: line 3 repeats the id 1" "Data/LevelItemJsonData is not a JSON object"
  "Data/PayVersionData/LiBaoBai: NewPlayerGift.Hint1FontSize: 1e9 is not a size above 0")

# An empty level table: refused by the check and by a race of the game, each with the file's name
# and an exit code of its own, before any device opens.
file(WRITE "${WORK}/Data/LevelData.csv" "")
expect_check_names("Data/LevelData: the table text has no lines")
if(GAME)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
                    "${GAME}" --race 1 --assets "${WORK}" --data-dir "${WORK}/game"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "the game ended with ${rc} on an empty level table:\n${out}${err}")
  endif()
  string(FIND "${err}" "kartrush: the game's data is damaged: Data/LevelData: the table text has no lines" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the game did not say why it cannot race:\n${err}")
  endif()
endif()
file(REMOVE_RECURSE "${WORK}")
