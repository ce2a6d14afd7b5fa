# Each layer sees only its own headers and those of the layers below it.
# A layer's include root is a folder in the build tree holding one link to
# the layer's source folder, so `#include "game/..."` from engine/ cannot
# resolve: the engine's targets never get the game's root on their path.
function(ravik_layer_root layer)
  set(dir ${CMAKE_BINARY_DIR}/inc/${layer})
  file(MAKE_DIRECTORY ${dir})
  if(NOT EXISTS ${dir}/${layer})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${dir}/${layer} SYMBOLIC)
  endif()
  set(RAVIK_ROOT_${layer} ${dir} PARENT_SCOPE)
endfunction()

foreach(layer engine vehicle game scenes server content)
  ravik_layer_root(${layer})
endforeach()

# ravik_library(NAME LAYER SOURCES... [DEPS ...] [PRIVATE_DEPS ...])
function(ravik_library name layer)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${RAVIK_ROOT_${layer}})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
endfunction()

# ravik_test(NAME SOURCES... DEPS ...): one GoogleTest binary, registered with CTest.
function(ravik_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
