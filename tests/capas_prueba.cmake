# Runs the layer check on the small tree of tests/fixtures/capas, whose upward
# includes are known, and checks that it fails naming each of them and nothing else.
# Usage: cmake -DRAIZ=<source dir> -P capas_prueba.cmake

execute_process(
  COMMAND ${CMAKE_COMMAND} -DRAIZ=${RAIZ}/tests/fixtures/capas -DPRUEBA=niveles
          -P ${RAIZ}/cmake/CompruebaCapas.cmake
  RESULT_VARIABLE rc OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
if(rc EQUAL 0)
  message(FATAL_ERROR "The layer check passed a tree with upward includes")
endif()
string(REGEX REPLACE "[ \t\r\n]+" " " salida "${salida}")

set(esperados
  "platform/rutas.h: #include \"data/valor.h\" (platform, level 0, includes data, level 1)"
  "data/qvarcom.cpp: #include \"ui/controls/txtnum.h\" (core code of data includes window code of ui/controls)"
  "common/posicion_modelo.cpp: #include \"catalogue/sql_catalogo.h\" (common, level 6, includes catalogue, level 9)"
  "models/m180/win/frm180.cpp: #include \"reports/mod_pdf.h\" (models/m/win, level 8, includes reports, level 10)"
  "realestate/win/frminmusos.cpp: #include \"reports/mod_pdf.h\" (realestate/win, level 7, includes reports, level 10)"
  "realestate/win/frminmusos.cpp: #include \"models/m180/win/frm180.h\" (realestate/win, level 7, includes models/m/win, level 8)"
  "nueva/nueva.h: the folder nueva has no level")
foreach(e ${esperados})
  string(FIND "${salida}" "${e}" p)
  if(p LESS 0)
    message(FATAL_ERROR "The layer check did not name: ${e}\nIt said: ${salida}")
  endif()
endforeach()

# Two folders of one level that include each other are named once.
set(mutuos "codelists and mail, both of level 4, include each other")
string(FIND "${salida}" "${mutuos}" p)
if(p LESS 0)
  message(FATAL_ERROR "The layer check did not name: ${mutuos}\nIt said: ${salida}")
endif()
string(REGEX MATCHALL "include each other" veces "${salida}")
list(LENGTH veces n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "The layer check named ${n} pairs of folders that include each other, not 1: ${salida}")
endif()

# Includes of the same level or below are never named.
string(REGEX MATCHALL "[a-z0-9_/]+\\.(cpp|h): (#include|the folder)" nombrados "${salida}")
list(LENGTH nombrados n)
list(LENGTH esperados m)
if(NOT n EQUAL m)
  message(FATAL_ERROR "The layer check named ${n} includes, not ${m}: ${salida}")
endif()
