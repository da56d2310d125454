# Run by ctest (see SuiteTests.cmake): writes one add_test per suite the
# program lists. Disabled suites and tests stay out, as GoogleTest leaves them.
# The suites that start an X server of their own (Xvfb) and a program on it
# take turns: two such servers starting side by side have left a console
# that could not connect to its display.
set(tarsel_own_x_server_suites DemoRun WindowPlacement)

function(tarsel_list_suites program list_file dir labels env timeout)
  execute_process(COMMAND "${program}" --gtest_list_tests
    WORKING_DIRECTORY "${dir}" TIMEOUT 60 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${program} could not list its tests (${rc}):\n${out}${err}")
  endif()
  string(REPLACE "\n" ";" lines "${out}")
  set(text "")
  set(suite "")
  set(count 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      set(count 0)
    elseif(line MATCHES "^  ([^ ]+)" AND NOT suite STREQUAL "" AND NOT suite MATCHES "(^|/)DISABLED_"
           AND NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
      if(count EQUAL 0)
        string(APPEND text "add_test([=[${suite}]=] [=[${program}]=] [=[--gtest_filter=${suite}.*]=])\n"
          "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY [=[${dir}]=] TIMEOUT ${timeout}"
          " LABELS [=[${labels}]=] ENVIRONMENT [=[${env}]=])\n")
        list(FIND tarsel_own_x_server_suites "${suite}" own_x_server)
        if(NOT own_x_server EQUAL -1)
          string(APPEND text "set_tests_properties([=[${suite}]=] PROPERTIES RESOURCE_LOCK own_x_server)\n")
        endif()
      endif()
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  file(WRITE "${list_file}" "${text}")
endfunction()
