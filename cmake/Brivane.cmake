# Helpers shared by every folder of the build.

set(BRIVANE_WARNINGS -Wall -Wextra)
if(BRIVANE_WERROR)
  list(APPEND BRIVANE_WARNINGS -Werror)
endif()

# The Qt headers most included by the sources, precompiled once per target: whole modules would
# take longer to precompile than they save.
set(BRIVANE_QT_HEADERS
  <QByteArray> <QColor> <QCoreApplication> <QDate> <QDir> <QFile> <QFileInfo> <QHash> <QImage>
  <QList> <QMap> <QObject> <QPoint> <QRect> <QSet> <QString> <QStringList> <QTime> <QTimer>
  <QVariant> <QVector> <QtGlobal>)
set(BRIVANE_QT_WIDGET_HEADERS
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QDrag>
  <QDragEnterEvent> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView> <QIcon> <QLabel>
  <QLineEdit> <QListWidget> <QMenu> <QMessageBox> <QMimeData> <QMouseEvent> <QPainter> <QPixmap>
  <QPushButton> <QRadioButton> <QScrollArea> <QSlider> <QSpinBox> <QTabWidget> <QTableWidget>
  <QToolBar> <QVBoxLayout> <QWidget>)

# bv_batches(TARGET SEPARATE): one compiler run per batch of the target's sources: the Qt headers
# are parsed once per batch, not once per file (BRIVANE_UNITY=OFF builds file by file, for
# finding an error in a single file). SEPARATE sources, relative to the calling folder, are
# compiled on their own.
function(bv_batches target separate)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${BRIVANE_UNITY} UNITY_BUILD_BATCH_SIZE 8)
  list(TRANSFORM separate PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_source_files_properties(${separate} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# bv_add_library(NAME SOURCES LIBS SEPARATE PCH_FROM): the static library both kinds below are
# made of; PCH_FROM names a library built with the same flags whose precompiled headers it uses.
function(bv_add_library name sources libs separate pch_from)
  add_library(${name} STATIC ${sources})
  bv_batches(${name} "${separate}")
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${BRIVANE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${libs})
  # Qt's headers are most of what a source parses: precompile the ones the sources use most, the
  # widgets for the libraries of windows only, so that the engine's libraries cannot reach them.
  if(pch_from)
    target_precompile_headers(${name} REUSE_FROM ${pch_from})
  elseif(Qt6::Widgets IN_LIST libs)
    target_precompile_headers(${name} PRIVATE ${BRIVANE_QT_HEADERS} ${BRIVANE_QT_WIDGET_HEADERS})
  else()
    target_precompile_headers(${name} PRIVATE ${BRIVANE_QT_HEADERS})
  endif()
endfunction()

# bv_model_library(NAME LIBS ... [PCH_FROM library] [SEPARATE files...] [MOC] SOURCES files...):
# the widget-free part of a window folder (its models, generators, file and memory formats), a
# library below the folder's windows that tests and benchmarks use without a widget. Its LIBS
# must not bring Qt6::Widgets. PCH_FROM shares the precompiled Qt headers of an engine library
# that the model library is built like (fewer steps in a cold build); MOC when one of its
# sources declares Q_OBJECT (without it, no moc step at all).
# tools/checklayers.sh reads the SOURCES of this call (one call per folder, up to the line
# holding the closing parenthesis) and holds them to the engine's rules; the folder's
# bv_library afterwards takes every other source.
function(bv_model_library name)
  cmake_parse_arguments(ARG "MOC" "PCH_FROM" "LIBS;SEPARATE;SOURCES" ${ARGN})
  if(Qt6::Widgets IN_LIST ARG_LIBS)
    message(FATAL_ERROR "${name}: a model library builds without Qt6::Widgets")
  endif()
  set(sources ${ARG_SOURCES})
  list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  bv_add_library(${name} "${sources}" "${ARG_LIBS}" "${ARG_SEPARATE}" "${ARG_PCH_FROM}")
  if(NOT ARG_MOC)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
  set(BV_MODEL_SOURCES ${ARG_SOURCES} PARENT_SCOPE)
endfunction()

# bv_library(NAME [LIBS ...] [EXCLUDE files...] [SEPARATE files...]): a static library of every
# source in the calling folder but those of its model library. SEPARATE sources are compiled on
# their own, outside the batches, because they define a file-local name that another source of
# the folder defines too (or overloads it: in one batch a call could reach the other's).
function(bv_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE;SEPARATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(excluded IN LISTS ARG_EXCLUDE BV_MODEL_SOURCES)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  bv_add_library(${name} "${sources}" "${ARG_LIBS}" "${ARG_SEPARATE}" "")
endfunction()

# bv_test_program(TARGET AREA TESTS LIBS LABELS WIDGETS SEPARATE): the tests given, linked into
# one program; CTest runs each test alone, offscreen and with a time-out, as "<area>.<tst_name>".
# Without WIDGETS the program runs its tests in a QGuiApplication and links no widget. The tests
# compile in batches like the libraries; SEPARATE names the tests (tst_x) compiled on their own
# because they define a file-local name that another test of the program defines too (or
# overloads it: in one batch a call could reach the other's).
function(bv_test_program target area tests libs labels widgets separate)
  if(widgets)
    set(main ${PROJECT_SOURCE_DIR}/tests/common/testmain.cpp)
  else()
    set(main ${PROJECT_SOURCE_DIR}/tests/common/modeltestmain.cpp)
  endif()
  add_executable(${target} ${tests} ${main})
  list(TRANSFORM separate APPEND .cpp)
  bv_batches(${target} "${separate}")
  # A test object holds file-local fixtures; in a batch its file is an included one, which GCC
  # would take for a header whose class every includer shares.
  target_compile_options(${target} PRIVATE ${BRIVANE_WARNINGS}
                         $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  target_link_libraries(${target} PRIVATE bv_testcommon ${libs} Qt6::Test)
  # One precompiled header per program: QtTest defines the folder's own paths for every target,
  # so a header precompiled for another target would be refused.
  if(widgets)
    target_link_libraries(${target} PRIVATE Qt6::Widgets)
    target_precompile_headers(${target} PRIVATE
      <QtTest/QtTest> ${BRIVANE_QT_HEADERS} ${BRIVANE_QT_WIDGET_HEADERS})
  else()
    target_precompile_headers(${target} PRIVATE <QtTest/QtTest> ${BRIVANE_QT_HEADERS})
  endif()
  foreach(test_source IN LISTS tests)
    get_filename_component(test_name ${test_source} NAME_WE)
    add_test(NAME ${area}.${test_name} COMMAND ${target} ${test_name})
    set_tests_properties(${area}.${test_name} PROPERTIES
      TIMEOUT 300
      LABELS "${area};${labels}"
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BRIVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endforeach()
endfunction()

# bv_model_tests(LIBS ... [LABELS ...] [SEPARATE tst_x ...] TESTS tst_x ...): the tests of a
# window folder that reach its model library only, linked without widgets into
# "<folder>_model_tests"; the folder's bv_tests afterwards takes the other tst_*.cpp.
function(bv_model_tests)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS;SEPARATE;TESTS" ${ARGN})
  get_filename_component(area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(tests ${ARG_TESTS})
  list(TRANSFORM tests APPEND .cpp)
  list(TRANSFORM tests PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  bv_test_program(${area}_model_tests ${area} "${tests}" "${ARG_LIBS}" "${ARG_LABELS}" OFF
                  "${ARG_SEPARATE}")
  set(BV_MODEL_TESTS ${tests} PARENT_SCOPE)
endfunction()

# bv_tests(LIBS ... [LABELS ...] [SEPARATE tst_x ...] [NO_WIDGETS]): the tst_*.cpp of the
# calling folder (but its model tests), linked into one program "<folder>_tests" (one link per
# folder instead of one per test); NO_WIDGETS for the folders below the windows.
function(bv_tests)
  cmake_parse_arguments(ARG "NO_WIDGETS" "" "LIBS;LABELS;SEPARATE" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  if(BV_MODEL_TESTS)
    list(REMOVE_ITEM tests ${BV_MODEL_TESTS})
  endif()
  get_filename_component(area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(ARG_NO_WIDGETS)
    set(widgets OFF)
  else()
    set(widgets ON)
  endif()
  bv_test_program(${area}_tests ${area} "${tests}" "${ARG_LIBS}" "${ARG_LABELS}" ${widgets}
                  "${ARG_SEPARATE}")
endfunction()

# bv_viewer(NAME SOURCES ... LIBS ... [INCLUDES ...]): a program to look at a window or take its
# screenshot; not a test, so it is built only with BRIVANE_VIEWERS.
function(bv_viewer name)
  if(NOT BRIVANE_VIEWERS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;INCLUDES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${BRIVANE_WARNINGS})
  target_include_directories(${name} PRIVATE ${ARG_INCLUDES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# bv_bench(NAME SOURCES ... LIBS ...): a Google Benchmark program.
function(bv_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${BRIVANE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()
