# One version number for everything: the project's. The program prints it
# (velmor --version) and, on Windows, every executable carries it in its
# version resource, where Explorer and the installed-programs list read it.
configure_file(${CMAKE_CURRENT_LIST_DIR}/velmor_version.h.in ${CMAKE_BINARY_DIR}/generated/velmor_version.h @ONLY)
add_library(velmor_version INTERFACE)
target_include_directories(velmor_version INTERFACE ${CMAKE_BINARY_DIR}/generated)

# velmor_version_resource(TARGET DESCRIPTION [ICON file]): on Windows, adds a
# VERSIONINFO resource (and the icon Explorer shows) to TARGET.
function(velmor_version_resource target description)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(arg "" "ICON" "" ${ARGN})
  get_target_property(VELMOR_RC_NAME ${target} OUTPUT_NAME)
  if(NOT VELMOR_RC_NAME)
    set(VELMOR_RC_NAME ${target})
  endif()
  set(VELMOR_RC_DESCRIPTION "${description}")
  set(VELMOR_RC_ICON "")
  if(arg_ICON)
    set(VELMOR_RC_ICON "1 ICON \"${arg_ICON}\"")
  endif()
  set(rc ${CMAKE_BINARY_DIR}/generated/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
