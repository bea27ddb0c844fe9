# Helpers shared by every target of the project.

function(deeprig_warnings target)
  # Every struct member has a default, so a designated initializer that names
  # only some of them is complete: -Wextra's missing-field warning would only
  # forbid that style.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wno-missing-field-initializers)
  if(DEEPRIG_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The heavy headers nearly every game and test file reads: parsed once per
# precompiled header instead of once per file. Library headers only: CMake
# marks the precompiled header a system header, which would hide the warnings
# of our own headers, and names our headers by absolute path, which would
# differ between clones and miss the compiler cache.
set(DEEPRIG_PCH_HEADERS <algorithm> <functional> <map> <memory> <optional> <string> <vector>
  <nlohmann/json.hpp> <spdlog/spdlog.h> <box2d/box2d.h>)
set(DEEPRIG_TEST_PCH_HEADERS ${DEEPRIG_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# Clang stamps a build time into its precompiled headers, which would make
# every file that uses one miss the compiler cache.
function(deeprig_pch_for_ccache target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()

# deeprig_precompile(TARGET HEADERS...) gives TARGET a precompiled header when
# DEEPRIG_PCH is on.
function(deeprig_precompile target)
  if(DEEPRIG_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    deeprig_pch_for_ccache(${target})
  endif()
endfunction()

# lld links a test executable about four times faster than the default linker
# (4.5 s against 1.0 s for the monster tests), and there are some thirty of
# them per build. Without lld the default linker does the same job.
if(DEEPRIG_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld DEEPRIG_HAVE_LLD)
  if(DEEPRIG_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# The same floating-point sums on every processor: a compiler may fuse a
# multiply and an add into one instruction that rounds once, and does so by
# default where the processor has one (64-bit ARM), which moves angles,
# physics and the state a script dumps away from the x86-64 game's. Plain
# x86-64 has no such instruction to fuse into, so its objects stay as they
# were.
if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
  add_compile_options(-ffp-contract=off)
endif()

if(DEEPRIG_ASAN)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(DEEPRIG_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# deeprig_module(NAME DIR...) builds a static library from every .cpp under the
# given folders (so adding a file needs no edit here). The include root is src/.
function(deeprig_module name)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A module with no sources yet still links like one that has them.
    set(placeholder ${CMAKE_BINARY_DIR}/empty/${name}.cpp)
    file(WRITE ${placeholder} "// ${name} has no sources yet\n")
    set(sources ${placeholder})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  deeprig_warnings(${name})
endfunction()

# deeprig_test_dir(NAME DIR LIBS...) makes one GoogleTest executable from the
# .cpp files in DIR and registers its tests with CTest.
function(deeprig_test_dir name dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  deeprig_warnings(${name})
  if(DEEPRIG_PCH AND TARGET deeprig_test_pch AND "deeprig_engine" IN_LIST ARGN)
    # Same flags as the holder (tests/CMakeLists.txt): share its header.
    target_precompile_headers(${name} REUSE_FROM deeprig_test_pch)
    deeprig_pch_for_ccache(${name})
  else()
    deeprig_precompile(${name} ${DEEPRIG_TEST_PCH_HEADERS})
  endif()
  # One label per test (a list would be split into property names here).
  set(labels unit)
  if(name IN_LIST DEEPRIG_THREADED_TESTS)
    # These also run under the thread sanitizer in CI.
    set(labels threads)
  endif()
  # Runs of the real game take seconds each (tens under the sanitizers). CTest
  # starts the costliest first, so on two cores they do not trail at the end.
  set(cost 1)
  if(name IN_LIST DEEPRIG_LONG_TESTS)
    set(cost 50)
  endif()
  # The content folder and the game binary reach the tests at run time
  # (tests/support/SourcePaths.h: tools/test.sh exports them, else the test
  # looks up from its own folder), not as compile definitions: an absolute path
  # compiled into every test object would make each clone miss the compiler
  # cache. (A list here is split into separate properties, so only one
  # variable can be set through ENVIRONMENT.)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${labels}" COST ${cost} ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()
