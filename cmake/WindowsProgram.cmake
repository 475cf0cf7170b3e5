# The Windows program folder, build/win64/program: it runs from a copy with
# nothing else on the path, and the zip and the installer are made from it.
#   velmor.exe velmor-engine.exe velmor-check.exe
#   Qt6Core/Gui/Widgets/Network.dll and the mingw runtime they import
#   platforms/ (windows; offscreen for the headless engine host's drawing),
#   styles/, imageformats/, tls/
#   translations/ (the program's .qm, and Qt's own where this Qt or the host's
#     has them: the .qm files are the same on every platform; Debian's are in
#     qt6-translations-l10n)
#   themes/, velmor.ico, icons/ (when the project has one)
#   xac/restore.ps1 (the adaptive controller's restore; the user adds the
#     driver switch, xac/wdi-simple.exe, beside it)
#   libvosk.dll (when the build was given the recogniser, VELMOR_VOSK_DIR)
# No config.json, default.json or voice.json: the program writes them on its
# first start, so an upgrade never replaces the user's.
#
# The executables and the runtime DLLs are copied without their debugging
# information (the build tree keeps the executables with it), which takes
# the folder from about 140 MB to about 57 MB (26 MB of it the recogniser).
#
# Our executables link their C++ runtime statically (cmake/mingw-w64.cmake);
# the runtime DLLs are here for Qt's DLLs and the recogniser, which import
# them. The recogniser's package brings older copies (GCC 8) of the same
# three DLLs; only one copy of a DLL name can be loaded in a process, and the
# compiler's own (GCC 12) serves both, so that is the one shipped.

find_package(Qt6 6.4 REQUIRED COMPONENTS Core)

set(runtime_dlls "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The mingw runtime ${dll} was not found next to ${CMAKE_CXX_COMPILER}")
  endif()
  get_filename_component(path "${path}" REALPATH)
  list(APPEND runtime_dlls "${path}")
endforeach()

set(vosk_dll "")
if(VELMOR_VOSK_DIR AND EXISTS ${VELMOR_VOSK_DIR}/win-x86_64/libvosk.dll)
  set(vosk_dll ${VELMOR_VOSK_DIR}/win-x86_64/libvosk.dll)
endif()

if(NOT QT6_INSTALL_PREFIX OR NOT EXISTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/platforms/qwindows.dll)
  message(FATAL_ERROR "No Qt for Windows at '${QT6_INSTALL_PREFIX}' (scripts/qt-mingw.sh)")
endif()

add_custom_target(velmor_program ALL
  COMMAND ${CMAKE_COMMAND}
          -DDEST=${VELMOR_GUI_DIR}
          -DQT_PREFIX=${QT6_INSTALL_PREFIX}
          -DQT_BINS=${QT6_INSTALL_BINS}
          -DQT_PLUGINS=${QT6_INSTALL_PLUGINS}
          "-DQT_TRANSLATION_DIRS=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS};${QT_HOST_PATH}/share/qt6/translations"
          "-DEXES=$<TARGET_FILE:velmor>;$<TARGET_FILE:velmor-engine>;$<TARGET_FILE:velmor-check>"
          -DSTRIP=${CMAKE_STRIP}
          "-DRUNTIME_DLLS=${runtime_dlls}"
          -DVOSK_DLL=${vosk_dll}
          -DICONS=${PROJECT_SOURCE_DIR}/resources/icons
          -P ${PROJECT_SOURCE_DIR}/cmake/CopyWindowsProgram.cmake
  COMMENT "Filling the Windows program folder"
  VERBATIM)
add_dependencies(velmor_program velmor velmor-engine velmor-check velmor_gui_resources)
if(TARGET velmor_lrelease)
  add_dependencies(velmor_program velmor_lrelease)
endif()
