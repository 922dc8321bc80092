# The tax models. src/models/ holds the registry and what the models share
# (library kardo_modelos_comun, core), and one folder per model, mNNN/, that
# kardo_modelo() makes into two libraries:
#   kardo_mNNN     the folder's own sources (not win/): core, links no widgets;
#   kardo_mNNN_ui  its win/ folder, when there is one: its windows.
# Every library of a folder is compiled with KARDO_MODELO=mNNN, so that
# KARDO_REGISTRO_MODELO and KARDO_REGISTRO_VENTANAS (models/registro.h) name the
# folder's registration functions. kardo_modelos() writes the two functions that
# call them all, RegistroModelos::RegistraTodos (library kardo_modelos) and
# RegistroModelos::RegistraVentanasTodos (kardo_modelos_ui): a static link keeps
# every model because those functions reference it (and a shared one loads them all). Adding a model is adding
# its folder; nothing here names one.

function(kardo_modelo carpeta)
  set(dir ${CMAKE_SOURCE_DIR}/src/models/${carpeta})
  file(GLOB_RECURSE fuentes CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(core "")
  set(ui "")
  foreach(f ${fuentes})
    file(RELATIVE_PATH rel ${dir} ${f})
    if(rel MATCHES "^win/")
      list(APPEND ui ${f})
    else()
      list(APPEND core ${f})
    endif()
  endforeach()
  add_library(kardo_${carpeta} ${KARDO_LIB_KIND} ${core})
  target_link_libraries(kardo_${carpeta} PUBLIC kardo_modelos_comun)
  target_compile_definitions(kardo_${carpeta} PRIVATE KARDO_MODELO=${carpeta})
  kardo_pch(kardo_${carpeta} core)
  if(ui)
    add_library(kardo_${carpeta}_ui ${KARDO_LIB_KIND} ${ui})
    target_link_libraries(kardo_${carpeta}_ui PUBLIC kardo_${carpeta} kardo_ui)
    target_compile_definitions(kardo_${carpeta}_ui PRIVATE KARDO_MODELO=${carpeta})
    kardo_pch(kardo_${carpeta}_ui ui)
    set(kardo_modelo_con_ui TRUE PARENT_SCOPE)
  else()
    set(kardo_modelo_con_ui FALSE PARENT_SCOPE)
  endif()
endfunction()

function(kardo_modelos)
  set(raiz ${CMAKE_SOURCE_DIR}/src/models)

  # What the models share: the registry and comun/ (its win/ folder, if any, apart).
  file(GLOB base CONFIGURE_DEPENDS ${raiz}/*.cpp ${raiz}/*.h)
  file(GLOB_RECURSE comun CONFIGURE_DEPENDS ${raiz}/comun/*.cpp ${raiz}/comun/*.h)
  set(comun_core ${base})
  set(comun_ui "")
  foreach(f ${comun})
    file(RELATIVE_PATH rel ${raiz}/comun ${f})
    if(rel MATCHES "^win/")
      list(APPEND comun_ui ${f})
    else()
      list(APPEND comun_core ${f})
    endif()
  endforeach()
  add_library(kardo_modelos_comun ${KARDO_LIB_KIND} ${comun_core})
  target_link_libraries(kardo_modelos_comun PUBLIC kardo_core)
  # The software developer's tax id written into the tagged frames.
  set(KARDO_NIF_DESARROLLADOR "B00000000" CACHE STRING "Tax id of the software developer in the AEAT frames")
  target_compile_definitions(kardo_modelos_comun PRIVATE KARDO_NIF_DESARROLLADOR="${KARDO_NIF_DESARROLLADOR}")
  kardo_pch(kardo_modelos_comun core)
  if(comun_ui)
    add_library(kardo_modelos_comun_ui ${KARDO_LIB_KIND} ${comun_ui})
    target_link_libraries(kardo_modelos_comun_ui PUBLIC kardo_modelos_comun kardo_ui)
    kardo_pch(kardo_modelos_comun_ui ui)
  endif()

  # One pair of libraries per model folder.
  file(GLOB entradas LIST_DIRECTORIES true CONFIGURE_DEPENDS ${raiz}/m*)
  set(nucleos "")
  set(ventanas "")
  set(decl "")
  set(llamadas "")
  set(decl_ui "")
  set(llamadas_ui "")
  foreach(e ${entradas})
    if(NOT IS_DIRECTORY ${e})
      continue()
    endif()
    get_filename_component(carpeta ${e} NAME)
    kardo_modelo(${carpeta})
    list(APPEND nucleos kardo_${carpeta})
    string(APPEND decl "void kardoRegistraModelo_${carpeta}();\n")
    string(APPEND llamadas "    kardoRegistraModelo_${carpeta}();\n")
    if(kardo_modelo_con_ui)
      list(APPEND ventanas kardo_${carpeta}_ui)
      string(APPEND decl_ui "void kardoRegistraVentanas_${carpeta}();\n")
      string(APPEND llamadas_ui "    kardoRegistraVentanas_${carpeta}();\n")
    endif()
  endforeach()
  set(KARDO_MODELOS ${nucleos} PARENT_SCOPE)

  set(gen ${CMAKE_BINARY_DIR}/generado)
  file(CONFIGURE OUTPUT ${gen}/registra_modelos.cpp CONTENT
"// Written by cmake/KardoModelos.cmake from the folders of src/models/.
#include \"models/registro.h\"

${decl}
namespace RegistroModelos {
void RegistraTodos()
{
${llamadas}}
}
" @ONLY)
  file(CONFIGURE OUTPUT ${gen}/registra_ventanas_modelos.cpp CONTENT
"// Written by cmake/KardoModelos.cmake from the win/ folders of src/models/.
#include \"models/registro.h\"

${decl_ui}
namespace RegistroModelos {
void RegistraVentanasTodos()
{
${llamadas_ui}}
}
" @ONLY)
  add_library(kardo_modelos ${KARDO_LIB_KIND} ${gen}/registra_modelos.cpp)
  target_link_libraries(kardo_modelos PUBLIC kardo_modelos_comun ${nucleos})
  add_library(kardo_modelos_ui ${KARDO_LIB_KIND} ${gen}/registra_ventanas_modelos.cpp)
  target_link_libraries(kardo_modelos_ui PUBLIC kardo_modelos kardo_ui ${ventanas})
  if(comun_ui)
    target_link_libraries(kardo_modelos_ui PUBLIC kardo_modelos_comun_ui)
  endif()
endfunction()
