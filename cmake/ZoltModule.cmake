# zolt_module(<target> [DEPS <targets>...] [TEST_DEPS <targets>...] [EXCLUDE <files>...]
#             [SUBDIRS <folders>...])
#
# Builds the folder's *.cpp files (all but *_test.cpp) into the library
# <target>, and its *_test.cpp files into one test binary <target>_test that
# CTest runs; EXCLUDE names files (such as a main.cpp) kept out of the library.
# SUBDIRS names subfolders whose files belong to the same library and test
# binary (the screen families of the application, which call into it and it
# into them). The project root is the include root: #include "platform/base/x.h".
# With ZOLT_TESTS off no test binary is made.
function(zolt_module target)
  cmake_parse_arguments(M "" "" "DEPS;TEST_DEPS;EXCLUDE;SUBDIRS" ${ARGN})
  set(folders ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(subdir IN LISTS M_SUBDIRS)
    list(APPEND folders ${CMAKE_CURRENT_SOURCE_DIR}/${subdir})
  endforeach()
  set(all_sources)
  set(test_sources)
  foreach(folder IN LISTS folders)
    file(GLOB folder_sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    file(GLOB folder_tests CONFIGURE_DEPENDS ${folder}/*_test.cpp)
    list(APPEND all_sources ${folder_sources})
    list(APPEND test_sources ${folder_tests})
  endforeach()
  set(sources ${all_sources})
  if(test_sources)
    list(REMOVE_ITEM sources ${test_sources})
  endif()
  foreach(excluded IN LISTS M_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()

  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()

  if(test_sources AND ZOLT_TESTS)
    add_executable(${target}_test ${test_sources})
    target_link_libraries(${target}_test PRIVATE ${target} ${M_TEST_DEPS} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${target}_test PRIVATE
      ZOLT_SHARED_TESTDATA="${PROJECT_SOURCE_DIR}/../shared/testdata"
      ZOLT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      ZOLT_BINARY_DIR="${PROJECT_BINARY_DIR}")
    add_test(NAME ${target} COMMAND ${target}_test)
  endif()
endfunction()
