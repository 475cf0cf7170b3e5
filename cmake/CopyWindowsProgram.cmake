# Run by the velmor_program target (cmake/WindowsProgram.cmake): copies what
# the program loads at run time into DEST. Only changed files are written, so
# a build with nothing new leaves the folder as it was.

function(copy_into dir)
  file(MAKE_DIRECTORY ${dir})
  foreach(f ${ARGN})
    get_filename_component(name ${f} NAME)
    file(COPY_FILE ${f} ${dir}/${name} ONLY_IF_DIFFERENT)
  endforeach()
endfunction()

# Stripped copies, made again only when the original is newer.
function(strip_into dir)
  foreach(f ${ARGN})
    get_filename_component(name ${f} NAME)
    if(NOT EXISTS ${dir}/${name} OR ${f} IS_NEWER_THAN ${dir}/${name})
      execute_process(COMMAND ${STRIP} --strip-unneeded -o ${dir}/${name} ${f} RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "${STRIP} could not strip ${f}")
      endif()
    endif()
  endforeach()
endfunction()

strip_into(${DEST} ${EXES} ${RUNTIME_DLLS})
foreach(module Core Gui Widgets Network)
  copy_into(${DEST} ${QT_PREFIX}/${QT_BINS}/Qt6${module}.dll)
endforeach()

set(plugins ${QT_PREFIX}/${QT_PLUGINS})
copy_into(${DEST}/platforms ${plugins}/platforms/qwindows.dll ${plugins}/platforms/qoffscreen.dll)
foreach(kind styles imageformats tls)
  file(GLOB dlls ${plugins}/${kind}/*.dll)
  copy_into(${DEST}/${kind} ${dlls})
endforeach()

# Qt's own texts (dialog buttons, shortcuts) for the languages the program
# is translated to, where this Qt has them.
file(GLOB ours RELATIVE ${DEST}/translations ${DEST}/translations/velmor_*.qm)
foreach(qm ${ours})
  string(REGEX REPLACE "^velmor_(.*)\\.qm$" "\\1" lang ${qm})
  foreach(dir ${QT_TRANSLATION_DIRS})
    if(EXISTS ${dir}/qtbase_${lang}.qm)
      copy_into(${DEST}/translations ${dir}/qtbase_${lang}.qm)
      break()
    endif()
  endforeach()
endforeach()
# Polish is the program's own language and has no file of ours, but Qt's
# texts need one.
foreach(dir ${QT_TRANSLATION_DIRS})
  if(EXISTS ${dir}/qtbase_pl.qm)
    copy_into(${DEST}/translations ${dir}/qtbase_pl.qm)
    break()
  endif()
endforeach()

if(VOSK_DLL)
  copy_into(${DEST} ${VOSK_DLL})
endif()
if(IS_DIRECTORY ${ICONS})
  file(COPY ${ICONS} DESTINATION ${DEST})
endif()
