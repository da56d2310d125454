# One CTest test per GoogleTest suite of a program: a program starts in about
# half a second of processor time (Qt and the browser libraries load), so one
# start per suite rather than per test. The suites are listed when ctest runs,
# from the program as built.
#
#   tarsel_suite_tests(target [LABELS l...] [ENVIRONMENT e...] [TIMEOUT s])
function(tarsel_suite_tests target)
  cmake_parse_arguments(S "" "TIMEOUT" "LABELS;ENVIRONMENT" ${ARGN})
  if(NOT S_TIMEOUT)
    set(S_TIMEOUT 300)
  endif()
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(program \"$<TARGET_FILE:${target}>\")
set(list_file \"${list_file}\")
if(NOT EXISTS \"\${program}\")
  # Not built (a build of some targets only): a test that fails if it is run.
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
  return()
endif()
if(NOT EXISTS \"\${list_file}\" OR \"\${program}\" IS_NEWER_THAN \"\${list_file}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/SuiteTestsList.cmake\")
  tarsel_list_suites(\"\${program}\" \"\${list_file}\" \"${CMAKE_CURRENT_BINARY_DIR}\"
    \"${S_LABELS}\" \"${S_ENVIRONMENT}\" ${S_TIMEOUT})
endif()
include(\"\${list_file}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
