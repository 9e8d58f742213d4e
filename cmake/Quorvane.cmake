# Shared build rules: every folder is one library, every tests/<folder> one GoogleTest binary.

set(QV_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-error=deprecated-declarations)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE STREQUAL "Release")
  # GCC 12 at -O3 reports -Wrestrict on plain std::string concatenation (a false positive of its
  # inliner), which would stop the benchmark build.  Only the Release build needs it, so the
  # other builds keep their flags (and their compiler cache).
  list(APPEND QV_WARNINGS -Wno-restrict)
endif()

if(QV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

if(QV_FUZZ)
  # A report of undefined behaviour stops the run like a crash, so that a fuzzer finds it.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

find_package(SQLite3 REQUIRED)
if(QV_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

# Test code is not what a user runs, and at -O2 the optimizer is a quarter of a test file's compile
# time; the product libraries the tests link keep the build's own optimization.  (Precompiling the
# standard library and GoogleTest headers was measured too and saved nothing: a file's time goes to
# our own headers, and loading the large precompiled header costs what it saves.)
#
# Keep the default linker: lld 14 keeps the empty FDE GCC emits for an empty ".cold" part in its
# unwind index, beside the real FDE of the next function's ".cold" part at the same address, and an
# exception that then unwinds through that landing pad finds no frame and aborts.
set(QV_TEST_OPTIONS)
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(QV_TEST_OPTIONS -O0)
endif()

# Most of a file's compile time goes to the headers it includes (ours, the standard library's,
# GoogleTest's), not to the file itself; so each library and test program is compiled a batch of
# files at a time, in one translation unit per batch, and the headers are read once per batch
# instead of once per file.  The files of one folder then share a scope: names private to a file
# (its anonymous namespace) must differ within the folder, and a file-scope `using namespace` reaches
# its neighbours (docs/layout.md, "The batch build").  -DQV_UNITY=OFF compiles file by file,
# which rebuilds a single edit sooner.  Batches of 32 files cost the sanitized build about a quarter
# less processor time than batches of 8 (measured cold, without the cache); compile_each.sh then
# parses alone the few more files that no longer start a batch, which costs far less.
option(QV_UNITY "Compile each folder's files a batch at a time" ON)
set(QV_UNITY_BATCH 32 CACHE STRING "Files per translation unit of the batch-at-a-time build (0: a whole folder)")
# The order a folder's files take in its batches.  The file a batch starts with is compiled with
# nothing before it, which proves that it compiles on its own; two builds in opposite orders (the
# normal build takes `reverse`, tools/test.sh) start their batches with different files, so that
# tools/compile_each.sh has fewer files left to parse alone, and a file that builds only after a
# neighbour is found in either order.
set(QV_UNITY_ORDER forward CACHE STRING "Order of a folder's files in its batches: forward or reverse")
set_property(CACHE QV_UNITY_ORDER PROPERTY STRINGS forward reverse)
if(NOT QV_UNITY_ORDER MATCHES "^(forward|reverse)$")
  message(FATAL_ERROR "QV_UNITY_ORDER is forward or reverse, not '${QV_UNITY_ORDER}'")
endif()
if(QV_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Within a batch GCC takes a type from a file's anonymous namespace for one of a header's.
  list(APPEND QV_WARNINGS -Wno-subobject-linkage)
endif()

# qv_batch_sources(<out-var> <target> <sources>...)
# The translation units of a target: each batch is a file of the build that includes its files by
# their path in the source folder (on every target's include path), so that a batch's text and the
# paths the compiler sees are the same in a clone in another folder and the compiler cache serves it
# (CMake's own unity build includes them by absolute path).  A source marked
# SKIP_UNITY_BUILD_INCLUSION is compiled on its own.
function(qv_batch_sources out target)
  if(NOT QV_UNITY)
    set(${out} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  set(units)
  set(text)
  set(count 0)
  set(index 0)
  set(sources ${ARGN})
  if(QV_UNITY_ORDER STREQUAL "reverse")
    list(REVERSE sources)
  endif()
  list(LENGTH sources left)
  foreach(src IN LISTS sources)
    math(EXPR left "${left} - 1")
    get_source_file_property(alone ${src} SKIP_UNITY_BUILD_INCLUSION)
    if(alone)
      list(APPEND units ${src})
    else()
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
      string(APPEND text "#include \"${rel}\"\n")
      math(EXPR count "${count} + 1")
    endif()
    if(count GREATER 0 AND (left EQUAL 0 OR count EQUAL QV_UNITY_BATCH))
      set(batch ${CMAKE_CURRENT_BINARY_DIR}/${target}.batches/batch_${index}.cpp)
      set(text "// One batch of ${target}'s files, written by cmake/Quorvane.cmake.\n${text}")
      # Rewritten only when it changed, so that configuring again rebuilds nothing.
      set(old)
      if(EXISTS ${batch})
        file(READ ${batch} old)
      endif()
      if(NOT old STREQUAL text)
        file(WRITE ${batch} "${text}")
      endif()
      list(APPEND units ${batch})
      math(EXPR index "${index} + 1")
      set(text)
      set(count 0)
    endif()
  endforeach()
  set(${out} ${units} PARENT_SCOPE)
endfunction()

# qv_library(<target> [DEPS <targets>...] [SOURCES <extra>...])
# Compiles every .cpp of the calling folder; headers are included as "<folder>/<File>.h".
function(qv_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs AND NOT ARG_SOURCES)
    # Header-only so far (interfaces): nothing to compile.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  qv_batch_sources(units ${target} ${srcs} ${ARG_SOURCES})
  add_library(${target} STATIC ${units})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${QV_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# Most tests keep a processor busy while they run, and take one of the `cores` a resource file of
# tools/test.sh counts (one per job); a test that mostly waits (a lock's timeout, another program's
# end) takes none, so that it runs beside them and beside other waiting tests: tools/test.sh lets
# more tests run at once than there are jobs.  A plain `ctest` without the resource file runs every
# test as before.
set(QV_BUSY_TEST RESOURCE_GROUPS cores:1)

# qv_tests(<target> [DEPS <targets>...] [FIXTURES <names>...] [WAITS <gtest filter>])
# One test binary per tests/<folder>, from every .cpp there; cases are registered with CTest.
# FIXTURES names CTest fixtures its cases require (the sample project as shipped, say).  WAITS names
# the cases that mostly wait (patterns separated by ':', as --gtest_filter takes them); the
# sanitized build runs the program whole, as a test that keeps a processor busy.
function(qv_tests target)
  cmake_parse_arguments(ARG "" "" "DEPS;FIXTURES;WAITS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  qv_batch_sources(units ${target} ${srcs})
  add_executable(${target} ${units})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(${target} PRIVATE ${QV_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} qv_test_support GTest::gmock GTest::gtest GTest::gtest_main)
  target_compile_options(${target} PRIVATE ${QV_TEST_OPTIONS})
  # Tests never see the user's home: settings, data and state go to folders of the build.  (The
  # variables other than the settings file come through `env`, since a property value cannot hold
  # more than one of them through test discovery.)
  # Scratch folders under the temporary folder are the build's own too, so that two worktrees
  # running the same test at once never share one; so are tmux's sockets, which it places by a
  # variable of its own and not by TMPDIR.
  set(home ${CMAKE_BINARY_DIR}/test-home/${target})
  file(MAKE_DIRECTORY ${home}/tmp)
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR env "HOME=${home}" "XDG_CONFIG_HOME=${home}/config"
               "XDG_DATA_HOME=${home}/data" "XDG_STATE_HOME=${home}/state" "TMPDIR=${home}/tmp"
               "TMUX_TMPDIR=${home}/tmp")
  set(settings "QUORVANE_SETTINGS=${CMAKE_BINARY_DIR}/test-settings/${target}.ini")
  if(QV_SANITIZE)
    # Under the sanitizers a process's start and its leak check at the end cost more than most
    # tests do, so each test program runs whole, as one CTest test (its output names any case that
    # fails).
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "${settings}" ${QV_BUSY_TEST})
    if(ARG_FIXTURES)
      set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED "${ARG_FIXTURES}")
    endif()
  else()
    set(fixtures)
    if(ARG_FIXTURES)
      set(fixtures FIXTURES_REQUIRED "${ARG_FIXTURES}")
    endif()
    # Table cases are named by their name generator, never by a dump of their parameter's bytes.
    set(busy)
    if(ARG_WAITS)
      set(busy TEST_FILTER "-${ARG_WAITS}")
      gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_FILTER "${ARG_WAITS}"
                           PROPERTIES ENVIRONMENT "${settings}" LABELS waits ${fixtures})
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES ${busy}
                         PROPERTIES ENVIRONMENT "${settings}" ${QV_BUSY_TEST} ${fixtures})
  endif()
endfunction()

# qv_script_test(<name> COMMAND <command>... [FIXTURES <names>...] [WAITS])
# A test run by a script (the tour, the documented examples, both programs end to end), with the
# home, data, state and temporary folders (tmux's too) of the build, as the test programs have them:
# whatever the programs it starts write outside their work folder lands there, never in the user's
# home or the machine's /tmp.  WAITS: the test mostly waits (see QV_BUSY_TEST).
function(qv_script_test name)
  cmake_parse_arguments(ARG "WAITS" "" "COMMAND;FIXTURES" ${ARGN})
  add_test(NAME ${name} COMMAND ${ARG_COMMAND})
  set(home ${CMAKE_BINARY_DIR}/test-home/${name})
  file(MAKE_DIRECTORY ${home}/tmp)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "HOME=${home};XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data;XDG_STATE_HOME=${home}/state;TMPDIR=${home}/tmp;TMUX_TMPDIR=${home}/tmp;QUORVANE_SETTINGS=${CMAKE_BINARY_DIR}/test-settings/${name}.ini")
  if(ARG_FIXTURES)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${ARG_FIXTURES}")
  endif()
  if(ARG_WAITS)
    set_tests_properties(${name} PROPERTIES LABELS waits)
  else()
    set_tests_properties(${name} PROPERTIES ${QV_BUSY_TEST})
  endif()
endfunction()

# qv_fuzzer(<target> <source> [DEPS <targets>...])
function(qv_fuzzer target source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${target} ${source})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY QV_FUZZERS ${target})
endfunction()
