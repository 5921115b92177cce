# The game draws a race to a PNG without any display: SDL's off-screen video driver on Mesa's
# software rasteriser. Run by CTest with GAME (the kartrush program) and WORK (a scratch folder).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  # The GL driver keeps a few allocations to the end of the process: no leak check for the game.
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen
          SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
          ${RUN} "${GAME}" --data-dir "${WORK}/data" --race 2 --window 640x360 --screenshot "${WORK}/race.png"
          --screenshot-at 8
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kartrush --screenshot failed (${rc}): ${out} ${err}")
endif()
if(NOT EXISTS "${WORK}/race.png")
  message(FATAL_ERROR "no screenshot written")
endif()
# A drawn race compresses far less than a blank or single-colour picture (a few kilobytes).
file(SIZE "${WORK}/race.png" size)
if(size LESS 20000)
  message(FATAL_ERROR "the screenshot is only ${size} bytes: not a picture of a race")
endif()
file(READ "${WORK}/race.png" head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the screenshot is not a PNG")
endif()
