# The tax models, which fill the registry of models (src/registry, library
# kardo_registry, below every subsystem that asks it which models exist). src/models/
# holds comun/, what the models share (kardo_modelos_comun, and kardo_modelos_comun_ui for
# its win/ folder), and one folder per model, mNNN/, that kardo_modelo() makes into
# two libraries:
#   kardo_mNNN     the folder's own sources (not win/): core, links no widgets;
#   kardo_mNNN_ui  its win/ folder, when there is one: its windows.
# Each links what its includes name (cmake/KardoSources.cmake), other models too.
# Every library of a folder is compiled with KARDO_MODELO=mNNN, so that
# KARDO_REGISTRO_MODELO and KARDO_REGISTRO_VENTANAS (registry/registro.h) name the
# folder's registration functions. kardo_modelos() writes the two functions that
# call them all, RegistroModelos::RegistraTodos (library kardo_modelos) and
# RegistroModelos::RegistraVentanasTodos (kardo_modelos_ui): the models fill the
# registry at start-up, and a static link keeps every model because those
# functions reference it. Adding a model is adding its folder; nothing here names one.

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
  kardo_biblioteca(kardo_${carpeta} core ${core})
  target_compile_definitions(kardo_${carpeta} PRIVATE KARDO_MODELO=${carpeta})
  if(ui)
    kardo_biblioteca(kardo_${carpeta}_ui ui ${ui})
    target_compile_definitions(kardo_${carpeta}_ui PRIVATE KARDO_MODELO=${carpeta})
    set(kardo_modelo_con_ui TRUE PARENT_SCOPE)
  else()
    set(kardo_modelo_con_ui FALSE PARENT_SCOPE)
  endif()
endfunction()

function(kardo_modelos)
  set(raiz ${CMAKE_SOURCE_DIR}/src/models)

  # What the models share: comun/ (its win/ folder, if any, apart).
  file(GLOB_RECURSE comun CONFIGURE_DEPENDS ${raiz}/comun/*.cpp ${raiz}/comun/*.h)
  set(comun_core "")
  set(comun_ui "")
  foreach(f ${comun})
    file(RELATIVE_PATH rel ${raiz}/comun ${f})
    if(rel MATCHES "^win/")
      list(APPEND comun_ui ${f})
    else()
      list(APPEND comun_core ${f})
    endif()
  endforeach()
  kardo_biblioteca(kardo_modelos_comun core ${comun_core})
  # The software developer's tax id written into the tagged frames.
  set(KARDO_NIF_DESARROLLADOR "B00000000" CACHE STRING "Tax id of the software developer in the AEAT frames")
  target_compile_definitions(kardo_modelos_comun PRIVATE KARDO_NIF_DESARROLLADOR="${KARDO_NIF_DESARROLLADOR}")
  if(comun_ui)
    kardo_biblioteca(kardo_modelos_comun_ui ui ${comun_ui})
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
#include \"registry/registro.h\"

${decl}
namespace RegistroModelos {
void RegistraTodos()
{
${llamadas}}
}
" @ONLY)
  file(CONFIGURE OUTPUT ${gen}/registra_ventanas_modelos.cpp CONTENT
"// Written by cmake/KardoModelos.cmake from the win/ folders of src/models/.
#include \"registry/registro.h\"

${decl_ui}
namespace RegistroModelos {
void RegistraVentanasTodos()
{
${llamadas_ui}}
}
" @ONLY)
  kardo_biblioteca(kardo_modelos core ${gen}/registra_modelos.cpp)
  target_link_libraries(kardo_modelos PUBLIC ${nucleos})
  kardo_biblioteca(kardo_modelos_ui ui ${gen}/registra_ventanas_modelos.cpp)
  target_link_libraries(kardo_modelos_ui PUBLIC kardo_modelos ${ventanas})
  if(comun_ui)
    target_link_libraries(kardo_modelos_ui PUBLIC kardo_modelos_comun_ui)
  endif()
endfunction()
