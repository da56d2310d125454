# One static library per layer. Sources are picked up from the layer's folder,
# so adding a file to a layer needs no edit here.
# -Wno-missing-field-initializers: designated initialisers that name only some
# members (test records, request options) are how the code leaves the rest at
# their defaults, and GCC warns on each.
set(TARSEL_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# Warnings are errors in every build of the test command's compiler, so that the
# test command, the demo and a developer's tree share their compiler cache keys.
# The optimised benchmark build turns it off: the optimiser warns differently at
# each level, and the test build is the one that holds the line.
option(TARSEL_WERROR "Treat compiler warnings as errors" ON)
if(TARSEL_WERROR)
  list(APPEND TARSEL_WARNINGS -Werror)
endif()

# Build speed: each target parses the heavy shared headers once (precompiled
# headers) and compiles its sources in batches (unity build). Both can be
# turned off for a single-file edit-compile loop.
option(TARSEL_PCH "Precompile the shared Qt and standard headers per target" ON)
option(TARSEL_UNITY "Compile each target's sources in unity batches" ON)
set(TARSEL_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")

# kind: core (Qt Core and the standard library), widgets, tests, tests_core.
# The first target of a kind compiles its precompiled header; the later ones of
# that kind reuse it (their flags agree: the same build type and -fPIC, and the
# macros that differ between them appear in none of the precompiled headers).
function(tarsel_speed_up target kind)
  if(kind MATCHES "^tests")
    # Test code needs no optimisation (the libraries under test keep theirs):
    # it compiles in two thirds of the time. Nothing finds test data by path,
    # so the per-target test paths Qt defines go, and one header serves all.
    target_compile_options(${target} PRIVATE -O0 -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
  endif()
  if(TARSEL_PCH)
    # A header that stops fitting a target's flags is said, not silently parsed.
    target_compile_options(${target} PRIVATE -Winvalid-pch)
    get_property(donor GLOBAL PROPERTY TARSEL_PCH_DONOR_${kind})
    if(donor)
      target_precompile_headers(${target} REUSE_FROM ${donor})
    else()
      target_precompile_headers(${target} PRIVATE
        "$<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/pch/${kind}.h>")
      set_property(GLOBAL PROPERTY TARSEL_PCH_DONOR_${kind} ${target})
    endif()
  endif()
  if(TARSEL_UNITY)
    tarsel_unity_groups(${target})
    if(kind MATCHES "^tests")
      # A fixture in an anonymous namespace is a base of its tests' classes:
      # fine in one source, but GCC warns once the source is included in a batch.
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# The names a source defines at file level (unindented: its file-local helpers,
# types and tables, whether in an anonymous namespace or static), so that two
# sources defining the same file-local name never share a batch. Member
# definitions (A::b) and macros (ALL_CAPS) are left out; a using-declaration
# (using A::b) gives "=b".
function(tarsel_local_names src out)
  file(STRINGS "${src}" lines ENCODING UTF-8 REGEX "^[A-Za-z_]")
  set(names "")
  foreach(l IN LISTS lines)
    set(n "")
    if(l MATCHES "^(namespace|template|extern|friend|public|private|protected|return|typedef)[^A-Za-z0-9_]")
      continue()
    elseif(l MATCHES "^(struct|class|union|enum)( class| struct)? +([A-Za-z_][A-Za-z0-9_]*)")
      set(n "${CMAKE_MATCH_3}")
    elseif(l MATCHES "^using +([A-Za-z_][A-Za-z0-9_]*) *=")
      set(n "${CMAKE_MATCH_1}")
    elseif(l MATCHES "^using +[A-Za-z0-9_:]*::([A-Za-z_][A-Za-z0-9_]*)[ ;\\\\]*$")
      set(n "=${CMAKE_MATCH_1}")  # a name taken in from a namespace
    elseif(l MATCHES "^using ")
      continue()
    elseif(l MATCHES "^[^(={]*[^A-Za-z0-9_:~]([A-Za-z_][A-Za-z0-9_]*) *[[{=]")
      set(n "${CMAKE_MATCH_1}")
    elseif(l MATCHES "^[^(={]*[^A-Za-z0-9_:~]([A-Za-z_][A-Za-z0-9_]*) *[(]")
      set(n "${CMAKE_MATCH_1}")
      if(n MATCHES "^[A-Z0-9_]+$")  # a macro's call
        set(n "")
      endif()
    elseif(l MATCHES "^[^(={]*[^A-Za-z0-9_:~]([A-Za-z_][A-Za-z0-9_]*)[ ;\\\\]*$")
      set(n "${CMAKE_MATCH_1}")  # a declaration
    endif()
    if(NOT n STREQUAL "" AND NOT n STREQUAL "operator" AND NOT n STREQUAL "main")
      list(APPEND names "${n}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# Unity batches of at most TARSEL_UNITY_BATCH sources, filled greedily in
# source order, a source going to the first batch that has room and none of
# its file-local names.
function(tarsel_unity_groups target)
  get_target_property(srcs ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(nb 0)
  foreach(src IN LISTS srcs)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${dir}/${src}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${src}")
    tarsel_local_names("${src}" names)
    # A using-directive stays in force for the sources after it in a batch:
    # only sources that take in the same namespaces share one.
    file(STRINGS "${src}" dirs REGEX "^ *using namespace [A-Za-z_]")
    list(FILTER dirs EXCLUDE REGEX "namespace std")
    list(TRANSFORM dirs REPLACE "^ *using namespace ([A-Za-z0-9_:]+).*" "\\1")
    list(SORT dirs)
    list(REMOVE_DUPLICATES dirs)
    string(REPLACE ";" "," nskey "ns${dirs}")
    # A source's own name meets its namesakes and the names taken in ("=name")
    # elsewhere; a name taken in meets only the namesakes (many sources take in
    # the same name).
    set(taken "")
    foreach(n IN LISTS names)
      if(n MATCHES "^=(.*)")
        list(APPEND taken ${_in_${CMAKE_MATCH_1}})
      else()
        list(APPEND taken ${_in_${n}} ${_used_${n}})
      endif()
    endforeach()
    set(pick -1)
    set(i 0)
    while(i LESS nb)
      if(_count_${i} LESS TARSEL_UNITY_BATCH AND NOT i IN_LIST taken AND _ns_${i} STREQUAL nskey)
        set(pick ${i})
        break()
      endif()
      math(EXPR i "${i} + 1")
    endwhile()
    if(pick EQUAL -1)
      set(pick ${nb})
      set(_count_${pick} 0)
      set(_ns_${pick} "${nskey}")
      math(EXPR nb "${nb} + 1")
    endif()
    math(EXPR _count_${pick} "${_count_${pick}} + 1")
    foreach(n IN LISTS names)
      if(n MATCHES "^=(.*)")
        list(APPEND _used_${CMAKE_MATCH_1} ${pick})
      else()
        list(APPEND _in_${n} ${pick})
      endif()
    endforeach()
    set_source_files_properties("${src}" TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "batch${pick}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# The layers whose sources use Qt Widgets.
set(TARSEL_WIDGET_LAYERS_RE "^tarsel_(widgets|ui_.*|app|updater)$")

function(tarsel_layer name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  set(has_cpp FALSE)
  foreach(s IN LISTS srcs)
    if(s MATCHES "\\.(cpp|c)$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(has_cpp)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${L_DEPS})
    target_compile_options(${name} PRIVATE ${TARSEL_WARNINGS})
    if(name MATCHES "${TARSEL_WIDGET_LAYERS_RE}")
      tarsel_speed_up(${name} widgets)
    else()
      tarsel_speed_up(${name} core)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
endfunction()

# One GoogleTest executable per folder under tests/, each of its suites registered with CTest.
function(tarsel_test_suite name)
  cmake_parse_arguments(T "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE tarsel_testsupport ${T_LIBS})
  target_compile_options(${name} PRIVATE ${TARSEL_WARNINGS})
  tarsel_speed_up(${name} tests)
  set(env QT_QPA_PLATFORM=offscreen ${TARSEL_SANITIZER_ENVIRONMENT})
  tarsel_suite_tests(${name} LABELS ${T_LABELS} ENVIRONMENT "${env}")
endfunction()
