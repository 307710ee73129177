# Shared build rules: compiler cache, precompiled headers, test and benchmark targets.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # BASEDIR makes paths relative so that a clone in another folder hits the same cache.
  set(_ccache ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_NOHASHDIR=1
      ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${_ccache})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_ccache})
endif()

set(ORTAGA_PCH_HEADERS
  <algorithm> <cstdint> <functional> <map> <memory> <optional> <stdexcept> <string> <vector>
  <QtCore/QByteArray> <QtCore/QDate> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFile>
  <QtCore/QFileInfo> <QtCore/QHash> <QtCore/QList> <QtCore/QMap> <QtCore/QObject>
  <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>)

# One precompiled header (Qt Core and the standard library) for libraries and one for programs, shared by
# every target: a header per target costs 160 MB of disk each.
foreach(_kind lib exe)
  if(_kind STREQUAL lib)
    add_library(ortaga_pch_${_kind} STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_vazio.cpp)
  else()
    add_executable(ortaga_pch_${_kind} ${CMAKE_SOURCE_DIR}/cmake/pch_programa.cpp)
    set_target_properties(ortaga_pch_${_kind} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/pch)
  endif()
  target_link_libraries(ortaga_pch_${_kind} PRIVATE Qt6::Core)
  target_precompile_headers(ortaga_pch_${_kind} PRIVATE ${ORTAGA_PCH_HEADERS})
endforeach()

function(ortaga_pch target)
  if(ORTAGA_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORTAGA_UNITY_BATCH})
    # A test fixture in an anonymous namespace is fine in its own file; in a batch GCC sees it as coming from
    # an included file and warns.
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL EXECUTABLE)
    target_precompile_headers(${target} REUSE_FROM ortaga_pch_exe)
  else()
    target_precompile_headers(${target} REUSE_FROM ortaga_pch_lib)
  endif()
endfunction()

# ortaga_library(name SOURCES ... LIBS ... [PUBLIC_INCLUDE dir])
# A static library of one layout folder; its folder is the include root.
function(ortaga_library name)
  cmake_parse_arguments(L "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_LIBS} PRIVATE ${L_PRIVATE_LIBS})
  ortaga_pch(${name})
endfunction()

# ortaga_test(name SOURCES ... LIBS ... [TIMEOUT s])
# One GoogleTest binary per library, registered in ctest as one entry.
function(ortaga_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 900)
  endif()
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ORTAGA_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    ORTAGA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  ortaga_pch(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()

# ortaga_test_fusos(name FILTER pattern): the cases of `pattern` run again, one ctest entry per machine time
# zone (America/Sao_Paulo, America/Manaus, UTC), each process started with its TZ.
function(ortaga_test_fusos name)
  cmake_parse_arguments(T "" "FILTER" "" ${ARGN})
  foreach(_tz America/Sao_Paulo America/Manaus UTC)
    string(REGEX REPLACE "[^A-Za-z]" "_" _sufixo ${_tz})
    add_test(NAME ${name}_tz_${_sufixo} COMMAND ${name} --gtest_color=no --gtest_filter=${T_FILTER})
    set_tests_properties(${name}_tz_${_sufixo} PROPERTIES
      TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=${_tz}")
  endforeach()
endfunction()

# ortaga_benchmark(name SOURCES ... LIBS ...): built with the project, never run by ctest.
function(ortaga_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ORTAGA_BENCHMARKS OR NOT TARGET benchmark::benchmark)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE ORTAGA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set_property(GLOBAL APPEND PROPERTY ORTAGA_BENCHMARKS_ALVOS ${name})
endfunction()

# ortaga_schema_library(name FILES schema/NN0-x.sql ...)
# The tables of a folder, compiled in as resources under :/schema. Linking the library puts them into a
# program's (or test binary's) built-in schema script.
function(ortaga_schema_library name)
  cmake_parse_arguments(S "" "" "FILES" ${ARGN})
  add_library(${name} STATIC ${CMAKE_SOURCE_DIR}/cmake/schema_library.cpp)
  set_target_properties(${name} PROPERTIES ORTAGA_SCHEMA TRUE)
  target_link_libraries(${name} PUBLIC Qt6::Core)
  qt_add_resources(${name} ${name}_sql PREFIX /schema BASE schema FILES ${S_FILES})
endfunction()
