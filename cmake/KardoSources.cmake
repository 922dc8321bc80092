# One library per folder of src/ (its level in cmake/CompruebaCapas.cmake), and one
# more for its win/ folder, when it has one:
#   kardo_<folder>      the folder's own sources: core, links no widgets;
#   kardo_<folder>_ui   its win/ folder: its windows.
# src/ui gives kardo_ui (its core), kardo_ui_win, kardo_ui_controls and
# kardo_ui_reports (the report engine); src/registry gives kardo_registry (the
# registry of models and the types it names); src/models/ gives
# kardo_modelos_comun[_ui] and one pair per model (cmake/KardoModelos.cmake); src/app gives kardo_app (main.cpp belongs
# to the programs).
#
# A library links the libraries of the folders its sources include, and nothing
# else: the layer test keeps every include on its own level or below, so every
# link goes downward. Each shared library links with --no-undefined, so a symbol
# that only a library above would define stops the build. A new include of another
# folder takes effect at the next configure (cmake --preset default).

# The library of a path under src/ ("data/modsql.h" → kardo_data).
function(kardo_biblioteca_de ruta salida)
  if(ruta MATCHES "^app/")
    set(b kardo_app)
  elseif(ruta MATCHES "^models/([^/]+)/(win/)?")
    set(m ${CMAKE_MATCH_1})
    if(m STREQUAL "comun")
      set(m modelos_comun)
    endif()
    if(CMAKE_MATCH_2)
      set(b kardo_${m}_ui)
    else()
      set(b kardo_${m})
    endif()
  elseif(ruta MATCHES "^ui/(controls|reports|win)/")
    set(b kardo_ui_${CMAKE_MATCH_1})
  elseif(ruta MATCHES "^([^/]+)/win/")
    set(b kardo_${CMAKE_MATCH_1}_ui)
  elseif(ruta MATCHES "^([^/]+)/")
    set(b kardo_${CMAKE_MATCH_1})
  else()
    set(b "")
  endif()
  set(${salida} ${b} PARENT_SCOPE)
endfunction()

# kardo_biblioteca(name core|ui sources...): a library of the program, its sources'
# includes resolved from src/, with the Qt modules of its kind. The links that its
# includes ask for are added by kardo_enlaza_bibliotecas() once every library exists.
function(kardo_biblioteca nombre tipo)
  add_library(${nombre} ${KARDO_LIB_KIND} ${ARGN})
  target_include_directories(${nombre} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(${nombre} PUBLIC QT_NO_KEYWORDS)
  target_link_libraries(${nombre} PUBLIC Qt6::Core Qt6::Sql Qt6::Network)
  if(tipo STREQUAL "ui")
    target_link_libraries(${nombre} PUBLIC Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
  endif()
  if(KARDO_SHARED_LIBS)
    target_link_options(${nombre} PRIVATE "LINKER:--no-undefined")
  endif()
  kardo_pch(${nombre} ${tipo})
  set_property(GLOBAL APPEND PROPERTY KARDO_BIBLIOTECAS ${nombre})
endfunction()

# The libraries of the folders outside src/models/ (kardo_modelos() makes those).
function(kardo_bibliotecas_carpetas)
  file(GLOB_RECURSE todas CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  set(nombres "")
  foreach(f ${todas})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${f})
    if(rel MATCHES "(^|/)main\\.cpp$" OR rel MATCHES "^models/")
      continue()
    endif()
    kardo_biblioteca_de("${rel}" b)
    if(NOT b IN_LIST nombres)
      list(APPEND nombres ${b})
      set(fuentes_${b} "")
    endif()
    list(APPEND fuentes_${b} ${f})
  endforeach()
  foreach(b ${nombres})
    if((b MATCHES "(_ui|_win|_controls|_reports)$" AND NOT b STREQUAL "kardo_ui") OR b STREQUAL "kardo_app")
      kardo_biblioteca(${b} ui ${fuentes_${b}})
    else()
      kardo_biblioteca(${b} core ${fuentes_${b}})
    endif()
  endforeach()
endfunction()

# Links every library made by kardo_biblioteca() with the libraries of the folders
# its sources include (and a window library with its folder's core).
function(kardo_enlaza_bibliotecas)
  get_property(bibliotecas GLOBAL PROPERTY KARDO_BIBLIOTECAS)
  foreach(b ${bibliotecas})
    get_target_property(fuentes ${b} SOURCES)
    set(enlaces "")
    foreach(f ${fuentes})
      if(NOT IS_ABSOLUTE ${f} OR NOT f MATCHES "\\.(cpp|h)$")
        continue()
      endif()
      file(STRINGS ${f} lineas REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/")
      foreach(l ${lineas})
        if(l MATCHES "\"([^\"]+)\"")
          kardo_biblioteca_de("${CMAKE_MATCH_1}" destino)
          if(destino AND NOT destino STREQUAL b AND TARGET ${destino} AND NOT destino IN_LIST enlaces)
            list(APPEND enlaces ${destino})
          endif()
        endif()
      endforeach()
    endforeach()
    if(b MATCHES "^(.*)_ui$" AND TARGET ${CMAKE_MATCH_1} AND NOT CMAKE_MATCH_1 IN_LIST enlaces)
      list(APPEND enlaces ${CMAKE_MATCH_1})
    endif()
    if(enlaces)
      target_link_libraries(${b} PUBLIC ${enlaces})
    endif()
  endforeach()
endfunction()
