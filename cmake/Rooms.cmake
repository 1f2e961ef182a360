# Shared build settings and the one way a folder of code becomes a library.

add_library(project_options INTERFACE)
target_include_directories(project_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_features(project_options INTERFACE cxx_std_20)
# GCC 12's optimiser reports std::string copies it has inlined as overlapping memcpy calls
# (-Wrestrict false positives in the release build; GCC 13 no longer does).
target_compile_options(project_options INTERFACE
  -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
  $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
target_compile_definitions(project_options INTERFACE
  GAME_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  GAME_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
  # The SDL libraries' flags define these for the rooms that use them; defined everywhere, one
  # precompiled header serves every room (g++ defines _GNU_SOURCE, so they change nothing).
  _REENTRANT _DEFAULT_SOURCE _XOPEN_SOURCE=600)
if(GAME_SANITIZE)
  target_compile_options(project_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()

# Precompiled headers. Parsing the standard library's headers was most of every file's compile
# time, so they are parsed once a build and shared: the game's and engine's libraries reuse one
# header built by `pch_std`, the test programs one that also holds GoogleTest (`pch_tests`).
# A reuse needs the same compile options everywhere, so builds that give some libraries options
# of their own (the fuzz targets) go without.
set(GAME_STD_HEADERS
  <algorithm> <any> <array> <atomic> <charconv> <chrono> <cmath> <cstddef> <cstdint> <cstdio>
  <cstdlib> <cstring> <deque> <filesystem> <fstream> <functional> <iterator> <limits> <map>
  <memory> <mutex> <numbers> <optional> <random> <set> <span> <sstream> <string> <string_view>
  <system_error> <type_traits> <unordered_map> <unordered_set> <utility> <vector>)
if(GAME_PCH)
  add_library(pch_std OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/empty.cpp)
  target_link_libraries(pch_std PRIVATE project_options)
  target_precompile_headers(pch_std PRIVATE ${GAME_STD_HEADERS})
endif()

# Lets `target` reuse the shared precompiled header `pch` (pch_std or pch_tests).
function(use_shared_pch target pch)
  if(GAME_PCH)
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endif()
endfunction()

# add_room(<target> [RECURSE] DEPS <libs...>)
# Every .cpp in the calling folder (and below, with RECURSE) builds one static library.
function(add_room target)
  cmake_parse_arguments(R "RECURSE" "" "DEPS" ${ARGN})
  if(R_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_link_libraries(${target} PUBLIC project_options ${R_DEPS})
    use_shared_pch(${target} pch_std)
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE project_options ${R_DEPS})
  endif()
endfunction()
