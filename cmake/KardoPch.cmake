# Precompiled headers. Three sets, each compiled once in a small host target of
# its own and reused by every target of its kind (the compile flags that matter
# to a precompiled header, the language level, optimisation, debug information,
# position-independent code and QT_NO_KEYWORDS, are the same in each kind):
#   core   the core libraries: QtCore, QtSql, QtNetwork and the standard library;
#   ui     the window libraries: core's and the widget headers;
#   test   the test programs and benchmarks: ui's, QtTest and GoogleTest.
# A header that a set holds is still included by the source that needs it; the
# set only saves parsing it again in every source. kardo_pch(target kind) gives a
# target its set; with KARDO_PCH off it does nothing.

set(KARDO_PCH_CORE
  <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <utility> <vector>
  <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash>
  <QList> <QLocale> <QMap> <QObject> <QPair> <QRegularExpression> <QSet> <QString>
  <QStringList> <QTextStream> <QTimer> <QVariant> <QVariantMap> <QSqlDatabase> <QSqlError>
  <QSqlQuery> <QSqlRecord>)
set(KARDO_PCH_UI ${KARDO_PCH_CORE}
  <QAction> <QApplication> <QBoxLayout> <QCheckBox> <QCloseEvent> <QComboBox> <QDialog>
  <QFormLayout> <QFrame> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView> <QKeyEvent>
  <QLabel> <QLineEdit> <QListWidget> <QMenu> <QMessageBox> <QPainter> <QPrinter>
  <QPushButton> <QScrollArea> <QStyle> <QTabWidget> <QTableWidget> <QToolBar>
  <QToolButton> <QTreeWidget> <QVBoxLayout> <QWidget>)
set(KARDO_PCH_TEST ${KARDO_PCH_UI} <QTemporaryDir> <QTest> <gtest/gtest.h> <gmock/gmock.h>)

# kardo_pch_anfitriones(kind ...) makes the host of each set named.
function(kardo_pch_anfitriones)
  if(NOT KARDO_PCH)
    return()
  endif()
  set(vacio ${CMAKE_BINARY_DIR}/generado/pch_vacio.cpp)
  file(CONFIGURE OUTPUT ${vacio} CONTENT "// Host of a set of precompiled headers.\n")
  set(libs_core Qt6::Core Qt6::Sql Qt6::Network)
  set(libs_ui ${libs_core} Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
  set(libs_test ${libs_ui} Qt6::Test GTest::gtest GTest::gmock)
  set(cabeceras_core ${KARDO_PCH_CORE})
  set(cabeceras_ui ${KARDO_PCH_UI})
  set(cabeceras_test ${KARDO_PCH_TEST})
  foreach(kind ${ARGN})
    add_library(kardo_pch_${kind} OBJECT ${vacio})
    target_link_libraries(kardo_pch_${kind} PRIVATE ${libs_${kind}})
    target_compile_definitions(kardo_pch_${kind} PRIVATE QT_NO_KEYWORDS)
    set_target_properties(kardo_pch_${kind} PROPERTIES AUTOMOC OFF)
    # The libraries are position-independent when shared; the test programs are not.
    if(NOT kind STREQUAL "test")
      set_target_properties(kardo_pch_${kind} PROPERTIES POSITION_INDEPENDENT_CODE ${KARDO_SHARED_LIBS})
    endif()
    target_precompile_headers(kardo_pch_${kind} PRIVATE ${cabeceras_${kind}})
  endforeach()
endfunction()

function(kardo_pch target kind)
  if(KARDO_PCH)
    target_precompile_headers(${target} REUSE_FROM kardo_pch_${kind})
  endif()
endfunction()
