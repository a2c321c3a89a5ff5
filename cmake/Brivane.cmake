# Helpers shared by every folder of the build.

set(BRIVANE_WARNINGS -Wall -Wextra)
if(BRIVANE_WERROR)
  list(APPEND BRIVANE_WARNINGS -Werror)
endif()

# bv_library(NAME [LIBS ...] [EXCLUDE files...]): a static library of every source in the
# calling folder.
function(bv_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${BRIVANE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  target_precompile_headers(${name} PRIVATE
    <QtCore/QList> <QtCore/QString> <QtCore/QHash> <QtCore/QVector> <QtCore/QObject>)
endfunction()

# bv_tests(LIBS ...): one test executable per tst_*.cpp in the calling folder, each run
# by CTest offscreen with a time-out.
function(bv_tests)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  get_filename_component(area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(test_source IN LISTS tests)
    get_filename_component(test_name ${test_source} NAME_WE)
    set(target ${area}_${test_name})
    add_executable(${target} ${test_source})
    target_compile_options(${target} PRIVATE ${BRIVANE_WARNINGS})
    target_link_libraries(${target} PRIVATE bv_testcommon ${ARG_LIBS} Qt6::Test)
    add_test(NAME ${area}.${test_name} COMMAND ${target})
    set_tests_properties(${area}.${test_name} PROPERTIES
      TIMEOUT 300
      LABELS "${area};${ARG_LABELS}"
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BRIVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endforeach()
endfunction()

# bv_bench(NAME SOURCES ... LIBS ...): a Google Benchmark program.
function(bv_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${BRIVANE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()
