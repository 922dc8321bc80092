# The layers of src/ (run by ctest): nothing below the start-up module includes
# it, and no core source (outside the win/ folders and the platform's controls
# and report engine) includes a widget or GUI header, model modules included.
# Usage: cmake -DRAIZ=<source dir> -P CompruebaCapas.cmake

file(GLOB_RECURSE fuentes ${RAIZ}/src/*.cpp ${RAIZ}/src/*.h)
set(fallos "")
foreach(f ${fuentes})
  file(RELATIVE_PATH rel ${RAIZ}/src ${f})
  if(rel MATCHES "^app/" OR rel MATCHES "(^|/)win/" OR rel MATCHES "^ui/(controls|reports)/")
    continue()
  endif()
  file(STRINGS ${f} lineas REGEX "^[ \t]*#[ \t]*include")
  foreach(l ${lineas})
    if(l MATCHES "\"app/")
      list(APPEND fallos "${rel}: ${l}")
    endif()
    if(l MATCHES "<(QtWidgets|QtGui|QtPrintSupport)/"
       OR l MATCHES "<Q(Widget|Dialog|MainWindow|Application|GuiApplication|Label|PushButton|LineEdit|TableView|TreeWidget|Menu|Action|MessageBox|Painter|Pixmap|Icon|Style|Color|Font|Printer)>")
      list(APPEND fallos "${rel}: ${l}")
    endif()
  endforeach()
endforeach()
if(fallos)
  list(JOIN fallos "\n" texto)
  message(FATAL_ERROR "Includes against the layers:\n${texto}")
endif()
