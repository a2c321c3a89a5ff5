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

# bv_library(NAME [LIBS ...] [EXCLUDE files...] [SEPARATE files...]): a static library of every
# source in the calling folder. SEPARATE sources are compiled on their own, outside the batches,
# because they define a file-local name that another source of the folder defines too.
function(bv_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE;SEPARATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources})
  # One compiler run per batch of sources: the Qt headers are parsed once per batch, not once
  # per file (BRIVANE_UNITY=OFF builds file by file, for finding an error in a single file).
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${BRIVANE_UNITY} UNITY_BUILD_BATCH_SIZE 8)
  list(TRANSFORM ARG_SEPARATE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_source_files_properties(${ARG_SEPARATE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${BRIVANE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  # Qt's headers are most of what a source parses: precompile the ones the sources use most, the
  # widgets for the libraries of windows only, so that the engine's libraries cannot reach them.
  if(Qt6::Widgets IN_LIST ARG_LIBS)
    target_precompile_headers(${name} PRIVATE ${BRIVANE_QT_HEADERS} ${BRIVANE_QT_WIDGET_HEADERS})
  else()
    target_precompile_headers(${name} PRIVATE ${BRIVANE_QT_HEADERS})
  endif()
endfunction()

# bv_tests(LIBS ... [LABELS ...]): the tst_*.cpp of the calling folder, linked into one program
# "<folder>_tests" (one link per folder instead of one per test); CTest runs each test alone,
# offscreen and with a time-out, as "<folder>.<tst_name>".
function(bv_tests)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  get_filename_component(area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(target ${area}_tests)
  add_executable(${target} ${tests} ${PROJECT_SOURCE_DIR}/tests/common/testmain.cpp)
  target_compile_options(${target} PRIVATE ${BRIVANE_WARNINGS})
  target_link_libraries(${target} PRIVATE bv_testcommon ${ARG_LIBS} Qt6::Test)
  # One precompiled header per folder: QtTest defines the folder's own paths for every target,
  # so a header precompiled for another target would be refused.
  target_precompile_headers(${target} PRIVATE
    <QtTest/QtTest> ${BRIVANE_QT_HEADERS} ${BRIVANE_QT_WIDGET_HEADERS})
  foreach(test_source IN LISTS tests)
    get_filename_component(test_name ${test_source} NAME_WE)
    add_test(NAME ${area}.${test_name} COMMAND ${target} ${test_name})
    set_tests_properties(${area}.${test_name} PROPERTIES
      TIMEOUT 300
      LABELS "${area};${ARG_LABELS}"
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BRIVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endforeach()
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
