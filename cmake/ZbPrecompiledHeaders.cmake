# zb_precompiled_headers(TARGET FAMILY)
#
# Reading the standard library's, Qt's and Google Test's headers is most of the work of compiling
# a batch of our sources (about two thirds of a sanitized Debug batch). Each family of targets
# that compile with the same flags shares one precompiled header: the first target of a family
# builds it, the others reuse it. A family's headers are only those all of its targets may
# include (the engine never sees QtWidgets).
#
#   engine        the engine libraries (QtCore, the standard library)
#   ui            the window libraries and the program (QtWidgets)
#   tests         the engine test programs (Google Test)
#
# The widget test programs go without: their header (Google Test, QtWidgets and QtTest) took more
# time to load than it saved (a quarter more for their batches, measured on two cores).
#
# GCC uses a precompiled header only where every macro defined on the command line when it was
# made is defined alike (-Winvalid-pch names the one that is not): the first target of a family
# must define no macro the others lack (zb_test_support, which does, has none).
#
# ZB_PRECOMPILED_HEADERS is on for GCC unless a compiler launcher (ccache) is given: ccache hashes
# the precompiled header's bytes, which differ between build folders, so builds in several
# worktrees would no longer share their cache. Turned on with a launcher anyway, the build gives
# ccache the settings a precompiled header needs. Clang (the fuzz build) refuses a precompiled
# header made with other macros, so it goes without.
if(CMAKE_CXX_COMPILER_LAUNCHER OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(zb_pch_default OFF)
else()
  set(zb_pch_default ON)
endif()
option(ZB_PRECOMPILED_HEADERS "Precompile the headers most sources include" ${zb_pch_default})
if(ZB_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CMAKE_CXX_COMPILER_LAUNCHER})
  add_compile_options(-fpch-preprocess)
endif()

set(zb_pch_std <algorithm> <array> <atomic> <chrono> <cstddef> <cstdint> <cstdio> <cstdlib>
               <cstring> <filesystem> <fstream> <functional> <map> <memory> <mutex> <optional>
               <set> <string> <string_view> <utility> <vector>)
set(zb_pch_qtcore <QByteArray> <QHash> <QList> <QObject> <QString> <QStringList> <QVariant>)
set(zb_pch_qtwidgets <QAction> <QApplication> <QComboBox> <QHeaderView> <QLineEdit> <QMenu>
                     <QMouseEvent> <QPointer> <QTableView> <QTimer> <QToolButton> <QTreeWidget>
                     <QWidget>)
set(zb_pch_headers_engine ${zb_pch_std} ${zb_pch_qtcore})
set(zb_pch_headers_ui ${zb_pch_std} ${zb_pch_qtcore} ${zb_pch_qtwidgets})
set(zb_pch_headers_tests ${zb_pch_std} ${zb_pch_qtcore} <gtest/gtest.h>)

function(zb_precompiled_headers target family)
  if(NOT ZB_PRECOMPILED_HEADERS OR NOT DEFINED zb_pch_headers_${family})
    return()
  endif()
  # Loading a precompiled header costs about two seconds of a compiler's time: more than the
  # moc output of an engine library or a test program takes to compile without it (a tenth of a
  # second, they hold few classes); the window libraries' moc output is large and keeps it.
  if(NOT family STREQUAL "ui")
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  get_property(producer GLOBAL PROPERTY zb_pch_producer_${family})
  if(producer)
    target_precompile_headers(${target} REUSE_FROM ${producer})
  else()
    set_property(GLOBAL PROPERTY zb_pch_producer_${family} ${target})
    target_precompile_headers(${target} PRIVATE ${zb_pch_headers_${family}})
  endif()
endfunction()
