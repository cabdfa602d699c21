# Helpers shared by the directories: one way to declare a unit test, a fuzz
# target and an installed program.

# velto_add_gtest(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l1])
# Builds a GoogleTest executable and registers its cases with CTest.  The
# test's working directory is its own build directory.
function(velto_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(VELTO_FUZZ)
    return()
  endif()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS "${T_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# velto_add_fuzzer(NAME SOURCES f.cpp LIBS libs CORPUS dir [DICT file])
# The sources define LLVMFuzzerTestOneInput.  In a libFuzzer build (clang,
# VELTO_FUZZ=ON) the target fuzzes for VELTO_FUZZ_SECONDS starting from the
# corpus (a copy in the build tree), with the words of DICT when given; the
# libraries it links are instrumented for coverage like everything else in
# that build (the top CMakeLists.txt).  In every other build a small driver
# replays each corpus file once, so the corpus is checked by the ordinary
# and the sanitizer test runs too.  tests/fuzz/campaign.sh runs every target
# of a fuzz build for longer, with several workers.
set(VELTO_FUZZ_SECONDS 5 CACHE STRING "Seconds each fuzz target runs in a fuzz build")
function(velto_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS;DICT" "SOURCES;LIBS" ${ARGN})
  if(VELTO_FUZZ)
    # libFuzzer adds what it finds to its first corpus directory: give it a
    # copy in the build tree so the seed corpus in the sources stays as it is.
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
    file(REMOVE_RECURSE ${work})
    file(COPY ${F_CORPUS}/ DESTINATION ${work})
    set(F_CORPUS ${work})
    add_executable(${name} ${F_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    # The campaign script finds each target by its NAME_corpus directory
    # and takes the dictionary beside it, NAME.dict.
    set(dict_option)
    if(F_DICT)
      configure_file(${F_DICT} ${CMAKE_CURRENT_BINARY_DIR}/${name}.dict COPYONLY)
      set(dict_option -dict=${CMAKE_CURRENT_BINARY_DIR}/${name}.dict)
    endif()
    add_test(NAME ${name}
      COMMAND ${name} -max_total_time=${VELTO_FUZZ_SECONDS} -timeout=10
              -rss_limit_mb=2048 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}-
              ${dict_option} ${F_CORPUS})
    set_tests_properties(${name} PROPERTIES LABELS fuzz
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  else()
    add_executable(${name} ${F_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz_replay.cpp)
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    add_test(NAME ${name} COMMAND ${name} ${F_CORPUS})
    set_tests_properties(${name} PROPERTIES LABELS corpus
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
endfunction()

# velto_add_program(NAME SOURCES main.cpp LIBS libs)
# A program of the system; all of them install into one bin/ directory so
# that they find each other.
function(velto_add_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
