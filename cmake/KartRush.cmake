# Common settings and the helpers every folder uses.

set(KR_WARNINGS -Wall -Wextra -Wpedantic)

# A race is decided by its seed and the player's inputs, and must come out the same on every CPU
# the game runs on (a ghost or a replay travels between devices). GCC fuses a * b + c into one
# rounding wherever the CPU has the instruction, which arm64 always has and x86-64 only with
# -mfma, so fusing is off everywhere: each operation rounds as written.
add_compile_options(-ffp-contract=off)

# Where an installed game lies, below the install prefix (/usr for the Debian package); the
# game finds its data from its own folder through platform::kInstalledDataFromProgram.
set(KR_INSTALL_BINDIR games)
set(KR_INSTALL_DATADIR share/games/kartrush)

if(KR_SANITIZE OR KR_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(KR_FUZZ)
  # Coverage for the fuzzer in every library the fuzz targets link, not only in the targets
  # themselves; the tests of the same tree link it without the fuzzer and run as usual. clang 14
  # cannot emit the function-type check together with coverage in code that has coroutines, so
  # that one check is left out.
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()

# kr_library(<name> DIR <folder> [DEPS <targets...>])
# One static library from every source file of a folder (recursively), so adding a
# file never means editing a list.
function(kr_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_compile_options(${name} PRIVATE ${KR_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Under an emulator starting a process costs more than most test cases take, so a cross build
# can run each test program's cases in one process, one CTest test a program.
option(KR_TESTS_PER_PROGRAM "One CTest test for each test program instead of each test case" OFF)

# kr_test(<name> DIR <folder> [DEPS <targets...>] [GL] [ONE_PROCESS])
# One GoogleTest program from every test source of a folder; each test case is its own CTest test
# (or the program is one, with KR_TESTS_PER_PROGRAM or ONE_PROCESS). The sources compile a few at a
# time as unity sources: most of a test's compile time goes to the headers they share.
# A program run as one CTest test runs all its cases in one process in a new order each run (the
# log names the seed and every failed case): a case that passes only in a process of its own, or
# that breaks the cases after it, fails there.
# GL: the tests draw through the system's OpenGL driver. The software rasteriser keeps a few
# allocations until the process ends and is unloaded before the leak check can name them, so
# these programs turn the leak check off (memory errors are still caught).
function(kr_test name)
  cmake_parse_arguments(ARG "GL;ONE_PROCESS" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  if(ARG_GL)
    list(APPEND srcs "${PROJECT_SOURCE_DIR}/tests/support/NoLeakCheck.cpp")
  endif()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
  target_compile_options(${name} PRIVATE ${KR_WARNINGS})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kr_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE KR_SOURCE_ASSETS="${KR_SOURCE_ASSETS}")
  # The test main picks the offscreen video and dummy audio drivers. The tests of a program that
  # draws carry the label "drawn" (ctest -LE drawn runs the others, as the arm64 check under
  # qemu does); a cross build's tests that start one of the programs go through its emulator.
  # (One label only: the discovered tests' properties cannot hold a list.)
  set(labels)
  if(ARG_GL)
    set(labels LABELS drawn)
  endif()
  set(environment ENVIRONMENT "KR_TEST_EMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}")
  if(KR_TESTS_PER_PROGRAM OR ARG_ONE_PROCESS)
    add_test(NAME ${name} COMMAND ${name} --gtest_shuffle)
    set_tests_properties(${name} PROPERTIES ${labels} ${environment})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${labels} ${environment})
  endif()
endfunction()
