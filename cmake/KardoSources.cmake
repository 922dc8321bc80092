# Every .cpp under src/ belongs to kardo_core, except those in a folder named "win"
# (windows) or under src/ui/controls or src/ui/reports, which belong to kardo_ui.
# main.cpp files belong to the executables; src/models/ makes libraries of its
# own (cmake/KardoModelos.cmake), and so do src/vatcompare/ (it stands above
# the 303 module, CMakeLists.txt) and src/import/ (above 180, 190, 193 and 347).
function(kardo_collect_sources core_out ui_out)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  set(core "")
  set(ui "")
  foreach(f ${all})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${f})
    if(rel MATCHES "(^|/)main\\.cpp$" OR rel MATCHES "^models/" OR rel MATCHES "^vatcompare/" OR rel MATCHES "^import/")
      continue()
    elseif(rel MATCHES "(^|/)win/"
           OR rel MATCHES "^ui/(controls|reports)/")
      list(APPEND ui ${f})
    else()
      list(APPEND core ${f})
    endif()
  endforeach()
  set(${core_out} ${core} PARENT_SCOPE)
  set(${ui_out} ${ui} PARENT_SCOPE)
endfunction()
