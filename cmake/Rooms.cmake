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
  GAME_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
if(GAME_SANITIZE)
  target_compile_options(project_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()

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
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE project_options ${R_DEPS})
  endif()
endfunction()
