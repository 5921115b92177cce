# kartrush --show opens a race box over the race and --screenshot draws it, with no display.
# Run by CTest with GAME (the kartrush program) and WORK (a scratch folder).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen
          SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
          ${RUN} "${GAME}" --data-dir "${WORK}/data" --race 3 --window 640x360 --show GamePause
          --screenshot "${WORK}/pause.png"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kartrush --show GamePause --screenshot failed (${rc}): ${out} ${err}")
endif()
if(NOT EXISTS "${WORK}/pause.png")
  message(FATAL_ERROR "no screenshot written")
endif()
file(SIZE "${WORK}/pause.png" size)
if(size LESS 20000)
  message(FATAL_ERROR "the screenshot is only ${size} bytes: not a picture of the pause box over a race")
endif()
# A box that is not a race box is refused before anything opens.
execute_process(
  COMMAND ${RUN} "${GAME}" --data-dir "${WORK}/data" --show NoSuchBox
  RESULT_VARIABLE rc2 OUTPUT_QUIET ERROR_VARIABLE err2)
if(rc2 EQUAL 0)
  message(FATAL_ERROR "kartrush --show NoSuchBox was accepted")
endif()
