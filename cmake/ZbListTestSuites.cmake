# cmake -D PROGRAM=... -D OUTPUT=... [-D PREFIX=...] [-D ENVIRONMENT=...] [-D WORKING_DIRECTORY=...]
#       [-D LISTED_AFTER_LINK=ON] -P ZbListTestSuites.cmake
# Writes OUTPUT: a ctest test per test suite of the Google Test program PROGRAM (see
# ZbTestSuites.cmake). With LISTED_AFTER_LINK a failed listing only warns and leaves no OUTPUT:
# the build goes on, and ctest lists the program again when it starts and reports the failure.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKING_DIRECTORY}"
                TIMEOUT 60
                OUTPUT_VARIABLE listing
                ERROR_VARIABLE errors
                RESULT_VARIABLE result)
if(NOT result EQUAL 0 AND LISTED_AFTER_LINK)
  file(REMOVE "${OUTPUT}")
  message(WARNING "${PROGRAM} --gtest_list_tests failed (${result}); ctest lists it again")
  return()
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
endif()

# A suite's line starts in the first column and ends with a dot (then perhaps "  # TypeParam =
# ...") and its tests follow, indented. A suite's cost is its number of tests: ctest starts the
# costliest first, so that no long suite is left to run alone at the end.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "^DISABLED_" OR suite IN_LIST suites)
      set(suite "")
      continue()
    endif()
    list(APPEND suites "${suite}")
    set(count_${suite} 0)
  elseif(suite AND line MATCHES "^  [^ ]")
    math(EXPR count_${suite} "${count_${suite}} + 1")
  endif()
endforeach()
set(script "")
foreach(suite IN LISTS suites)
  set(name "[==[${PREFIX}${suite}]==]")
  string(APPEND script
    "add_test(${name} [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
    " COST ${count_${suite}})\n")
  if(ENVIRONMENT)
    string(APPEND script "set_tests_properties(${name} PROPERTIES ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
