# The layers of src/ (run by ctest).
#   -DPRUEBA=ventanas (the default): nothing below the start-up module includes it,
#     and no core source (outside the win/ folders, src/ui/controls and
#     src/ui/reports) includes a widget or GUI header, model modules included.
#   -DPRUEBA=niveles: every include of a src/ folder names a folder of its own
#     level or below, from the table of levels that follows, and no two folders
#     of one level include each other.
# Usage: cmake -DRAIZ=<source dir> [-DPRUEBA=niveles] -P CompruebaCapas.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT PRUEBA)
  set(PRUEBA ventanas)
endif()

# Levels, lowest first. A folder may include its own level and those below, and
# no two folders of one level include each other; each folder is a library that
# links those it includes (cmake/KardoSources.cmake), so the libraries follow
# this table. A folder's win/ folder has the folder's level. Window code (the
# win/ folders, src/ui/controls, src/ui/reports, src/app) may include core code,
# never the other way round. Every models/mNNN folder is "models/m", so one
# model's folder may use another's (their libraries link each other, never in a
# circle).
#
# Where a shared piece goes: src/common holds services that know no model (they
# reach the models only through the registry, src/registry); what the tax
# models share (their state, deletion, run skeletons, shared windows) goes in
# src/models/comun.
set(niveles
  platform 0        # stand-ins without widgets: paths, windows-1252 text, ...
  data 1
  reporting 2       # the report engine's interface and request lists
  ui 2              # the window services (src/ui core, ui/win), controls
  ui/controls 2
  ui/reports 2      # the report engine: the document, the viewer, the print dialog
  sibling 3         # the sibling programs' tables as this program creates them
  bridge 4          # reads and writes the sibling programs' books; the sample companies
  codelists 4
  mail 4
  modules 4
  registry 5        # the registry of models, filled by each model at start-up
  common 6          # services that know no model
  models/comun 7    # what the tax models share
  realestate 7
  models/m 8
  edition2020 8
  catalogue 9
  import 9
  vatcompare 9
  reports 10
  app 30)
list(LENGTH niveles n)
math(EXPR ultimo "${n} - 1")
foreach(i RANGE 0 ${ultimo} 2)
  math(EXPR j "${i} + 1")
  list(GET niveles ${i} carpeta)
  list(GET niveles ${j} nivel)
  set(nivel_${carpeta} ${nivel})
endforeach()

# The layer folder of a path under src/.
function(carpeta_capa ruta salida)
  string(REGEX MATCH "^[^/]+" c "${ruta}")
  if(c STREQUAL "models" AND ruta MATCHES "^models/([^/]+)/")
    if(CMAKE_MATCH_1 STREQUAL "comun")
      set(c "models/comun")
    else()
      set(c "models/m")
    endif()
  elseif(ruta MATCHES "^ui/(controls|reports)/")
    set(c "ui/${CMAKE_MATCH_1}")
  endif()
  if(ruta MATCHES "/win/" AND NOT c STREQUAL "app")
    set(c "${c}/win")
  endif()
  set(${salida} ${c} PARENT_SCOPE)
endfunction()

# Level of a layer folder (empty when the table has none) and whether it is window code.
function(nivel_capa carpeta salida ventana)
  set(base ${carpeta})
  set(v FALSE)
  if(carpeta MATCHES "^(.*)/win$")
    set(base ${CMAKE_MATCH_1})
    set(v TRUE)
  elseif(carpeta MATCHES "^(ui/controls|ui/reports|app)$")
    set(v TRUE)
  endif()
  if(DEFINED nivel_${base})
    set(${salida} ${nivel_${base}} PARENT_SCOPE)
  else()
    set(${salida} "" PARENT_SCOPE)
  endif()
  set(${ventana} ${v} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE fuentes ${RAIZ}/src/*.cpp ${RAIZ}/src/*.h)
file(GLOB superiores LIST_DIRECTORIES true RELATIVE ${RAIZ}/src ${RAIZ}/src/*)
set(fallos "")
set(mismo_nivel "")
foreach(f ${fuentes})
  file(RELATIVE_PATH rel ${RAIZ}/src ${f})
  file(STRINGS ${f} lineas REGEX "^[ \t]*#[ \t]*include")
  if(PRUEBA STREQUAL "ventanas")
    if(rel MATCHES "^app/" OR rel MATCHES "(^|/)win/" OR rel MATCHES "^ui/(controls|reports)/")
      continue()
    endif()
    foreach(l ${lineas})
      if(l MATCHES "\"app/")
        list(APPEND fallos "${rel}: ${l}")
      endif()
      if(l MATCHES "<(QtWidgets|QtGui|QtPrintSupport)/"
         OR l MATCHES "<Q(Widget|Dialog|MainWindow|Application|GuiApplication|Label|PushButton|LineEdit|TableView|TreeWidget|Menu|Action|MessageBox|Painter|Pixmap|Icon|Style|Color|Font|Printer)>")
        list(APPEND fallos "${rel}: ${l}")
      endif()
    endforeach()
  else()
    carpeta_capa("${rel}" desde)
    nivel_capa("${desde}" nivel_desde ventana_desde)
    if(nivel_desde STREQUAL "")
      list(APPEND fallos "${rel}: the folder ${desde} has no level in cmake/CompruebaCapas.cmake")
      continue()
    endif()
    foreach(l ${lineas})
      if(NOT l MATCHES "\"(([^/\"]+)/[^\"]+)\"")
        continue()
      endif()
      set(destino_ruta ${CMAKE_MATCH_1})
      set(primera ${CMAKE_MATCH_2})
      if(NOT primera IN_LIST superiores)
        continue()
      endif()
      carpeta_capa("${destino_ruta}" hacia)
      nivel_capa("${hacia}" nivel_hacia ventana_hacia)
      if(nivel_hacia STREQUAL "")
        list(APPEND fallos "${rel}: ${l} (the folder ${hacia} has no level)")
      elseif(ventana_hacia AND NOT ventana_desde)
        list(APPEND fallos "${rel}: ${l} (core code of ${desde} includes window code of ${hacia})")
      elseif(nivel_hacia GREATER nivel_desde)
        list(APPEND fallos "${rel}: ${l} (${desde}, level ${nivel_desde}, includes ${hacia}, level ${nivel_hacia})")
      else()
        # Another folder of the same level (a win/ folder apart from its core, as
        # their libraries are): remembered, to find two that include each other.
        if(nivel_hacia EQUAL nivel_desde AND NOT desde STREQUAL hacia AND NOT desde STREQUAL "${hacia}/win")
          list(APPEND mismo_nivel "${desde}>${hacia}")
        endif()
      endif()
    endforeach()
  endif()
endforeach()
if(mismo_nivel)
  list(REMOVE_DUPLICATES mismo_nivel)
  foreach(par ${mismo_nivel})
    string(REPLACE ">" ";" ab "${par}")
    list(GET ab 0 a)
    list(GET ab 1 b)
    if("${b}>${a}" IN_LIST mismo_nivel AND a STRLESS b)
      nivel_capa("${a}" nivel_a v)
      list(APPEND fallos "${a} and ${b}, both of level ${nivel_a}, include each other")
    endif()
  endforeach()
endif()
if(fallos)
  list(JOIN fallos "\n" texto)
  message(FATAL_ERROR "Includes against the layers:\n${texto}")
endif()
