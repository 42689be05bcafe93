# zb_add_test_suites(TARGET [PREFIX p] [ENVIRONMENT var=value...])
#
# One ctest test per test suite of a Google Test program: "<p><Suite>" runs the program with
# --gtest_filter=<Suite>.*, so the tests of a suite share one process. A sanitized program's
# start-up (the loader, the sanitizers' set-up, Qt) costs more than most tests, so a process per
# test spent most of a ctest run starting programs. A failing test is still named in the output
# ("[  FAILED  ] Suite.Test"); `PROGRAM --gtest_filter=Suite.Test` runs it alone.
#
# The suites are listed (the program's --gtest_list_tests) right after the program is linked, so
# that the listings run during the build beside other compilers instead of one after the other when
# ctest starts. A listing that failed there, or is older than the program, is taken again when
# ctest starts, where a program that cannot list its tests fails as <TARGET>_NOT_LISTED.
set(ZB_LIST_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ZbListTestSuites.cmake)

function(zb_add_test_suites target)
  cmake_parse_arguments(arg "" "PREFIX" "ENVIRONMENT" ${ARGN})
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites)
  file(GENERATE OUTPUT ${base}_include.cmake CONTENT
"set(program [==[$<TARGET_FILE:${target}>]==])
set(suites_file [==[${base}.cmake]==])
if(EXISTS \"\${program}\")
  if(NOT EXISTS \"\${suites_file}\" OR NOT \"\${suites_file}\" IS_NEWER_THAN \"\${program}\" OR
     NOT \"\${suites_file}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    execute_process(COMMAND \"${CMAKE_COMMAND}\" -D \"PROGRAM=\${program}\" -D \"OUTPUT=\${suites_file}\"
                            -D [==[PREFIX=${arg_PREFIX}]==] -D [==[ENVIRONMENT=${arg_ENVIRONMENT}]==]
                            -D [==[WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}]==]
                            -P [==[${ZB_LIST_TEST_SUITES_SCRIPT}]==]
                    RESULT_VARIABLE listed)
    if(NOT listed EQUAL 0)
      file(REMOVE \"\${suites_file}\")
    endif()
  endif()
endif()
if(EXISTS \"\${suites_file}\")
  include(\"\${suites_file}\")
else()
  add_test(${target}_NOT_LISTED ${target}_NOT_LISTED)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E env
                             "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan-suppressions.txt:print_suppressions=0"
                             ${CMAKE_COMMAND} -D "PROGRAM=$<TARGET_FILE:${target}>" -D "OUTPUT=${base}.cmake"
                             -D "PREFIX=${arg_PREFIX}" -D "ENVIRONMENT=${arg_ENVIRONMENT}"
                             -D "WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}" -D LISTED_AFTER_LINK=ON
                             -P ${ZB_LIST_TEST_SUITES_SCRIPT}
                     VERBATIM)
endfunction()
