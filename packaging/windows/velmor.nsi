; The per-user Velmor installer. scripts/package-win64.sh builds it and passes:
;   VERSION, VI_VERSION (four numbers), SIZE_KB, OUT_FILE, COMPRESSOR,
;   FILES_NSH       the File commands for every file of the program folder
;   MANIFEST        the same files as a list ("F path", then "D folder")
;   MANIFEST_NAME   that list's name in the install folder
;   UNINSTALLER_NAME
;   ICON            (optional) the program's icon
;
; Velmor keeps its configuration, wheels, schemes, profiles, downloaded models
; and whatever else the user adds in its own folder. So the installer goes to
; a folder the user owns (no administrator rights), and neither an upgrade nor
; the uninstaller removes anything but the files the installer listed.

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor ${COMPRESSOR}

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmor"

Name "Velmor"
OutFile "${OUT_FILE}"
InstallDir "$LOCALAPPDATA\Programs\Velmor"
; An upgrade goes where the last install went.
InstallDirRegKey HKCU "${UNINST_KEY}" "InstallLocation"
BrandingText "Velmor ${VERSION}"

VIProductVersion "${VI_VERSION}"
VIFileVersion "${VI_VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "Velmor"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Velmor ${VERSION} Setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "Velmor"

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\velmor.exe"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the fallback; the installer picks the one matching
; the user's Windows language.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Polish"

LangString VelmorRunning ${LANG_ENGLISH} "Velmor is running. Close Velmor (in the tray menu) and press Retry, or press Cancel to stop."
LangString VelmorRunning ${LANG_POLISH} "Velmor jest uruchomiony. Zamknij Velmor (w menu ikony w zasobniku) i naciśnij Ponów albo Anuluj, aby przerwać."

; Velmor holds the named mutex "VelmorEngineRunning" while it runs. Files of a
; running program must not be replaced or removed under it: ask until the user
; has closed it; a silent run cannot ask and ends with exit code 3 having
; changed nothing.
!macro VelmorWaitUntilClosed
  ${Do}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "VelmorEngineRunning") p .r0 ?e'
    Pop $1
    ; No mutex: not running. Any other failure (say, access denied) means the
    ; name exists.
    ${If} $0 P= 0
    ${AndIf} $1 = 2
      ${Break}
    ${EndIf}
    ${If} $0 P<> 0
      System::Call 'kernel32::CloseHandle(p r0)'
    ${EndIf}
    ${If} ${Silent}
      SetErrorLevel 3
      Quit
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(VelmorRunning)" /SD IDCANCEL IDRETRY +3
    SetErrorLevel 1
    Quit
  ${Loop}
!macroend

; Removes what the list in the install folder names: each listed file, then
; each listed folder if it is empty. Files the list does not name stay.
!macro VelmorRemoveListed
  ClearErrors
  FileOpen $R0 "$INSTDIR\${MANIFEST_NAME}" r
  ${IfNot} ${Errors}
    ${Do}
      ClearErrors
      FileReadUTF16LE $R0 $R1
      ${If} ${Errors}
        ${Break}
      ${EndIf}
      ; Without the line end.
      ${Do}
        StrCpy $R2 $R1 1 -1
        ${If} $R2 == "$\n"
        ${OrIf} $R2 == "$\r"
          StrCpy $R1 $R1 -1
        ${Else}
          ${Break}
        ${EndIf}
      ${Loop}
      StrCpy $R2 $R1 2
      StrCpy $R3 $R1 "" 2
      ${If} $R3 == ""
        ${Continue}
      ${EndIf}
      ${If} $R2 == "F "
        Delete "$INSTDIR\$R3"
      ${ElseIf} $R2 == "D "
        RMDir "$INSTDIR\$R3"
      ${EndIf}
    ${Loop}
    FileClose $R0
  ${EndIf}
!macroend

Function .onInit
  !insertmacro VelmorWaitUntilClosed
FunctionEnd

Function un.onInit
  !insertmacro VelmorWaitUntilClosed
FunctionEnd

Function RemoveListed
  !insertmacro VelmorRemoveListed
FunctionEnd

Function un.RemoveListed
  !insertmacro VelmorRemoveListed
FunctionEnd

Section "Velmor"
  SectionIn RO
  ; Started again while the pages were shown?
  !insertmacro VelmorWaitUntilClosed
  ; The files of the version installed before, some of which this version
  ; may no longer ship; the rest come back below.
  Call RemoveListed
  !include "${FILES_NSH}"
  SetOutPath "$INSTDIR"
  File "/oname=${MANIFEST_NAME}" "${MANIFEST}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER_NAME}"
  CreateShortcut "$SMPROGRAMS\Velmor.lnk" "$INSTDIR\velmor.exe" "" "$INSTDIR\velmor.exe" 0

  WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "Velmor"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINST_KEY}" "Publisher" "Velmor"
  WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\velmor.exe,0"
  WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER_NAME}"'
  WriteRegStr HKCU "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER_NAME}" /S'
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; $R1: how many entries of $INSTDIR are not the uninstaller.
Function un.OthersInFolder
  StrCpy $R1 0
  FindFirst $R2 $R3 "$INSTDIR\*.*"
  velmor_others_loop:
    StrCmp $R3 "" velmor_others_done
    StrCmp $R3 "." velmor_others_next
    StrCmp $R3 ".." velmor_others_next
    StrCmp $R3 "${UNINSTALLER_NAME}" velmor_others_next
    IntOp $R1 $R1 + 1
    velmor_others_next:
    FindNext $R2 $R3
    Goto velmor_others_loop
  velmor_others_done:
  FindClose $R2
FunctionEnd

Section "Uninstall"
  !insertmacro VelmorWaitUntilClosed
  Call un.RemoveListed
  Delete "$INSTDIR\${MANIFEST_NAME}"
  Delete "$INSTDIR\${UNINSTALLER_NAME}"
  ; Only when the user kept nothing in it. The uninstaller that was started
  ; runs on from a copy, but the process that made the copy may not have
  ; ended yet, and its file goes only once it has: while the folder holds
  ; nothing else, it is tried again (for at most five seconds).
  StrCpy $R0 0
  velmor_rmdir_retry:
  RMDir "$INSTDIR"
  IfFileExists "$INSTDIR\*.*" 0 velmor_rmdir_done
  Call un.OthersInFolder
  StrCmp $R1 0 0 velmor_rmdir_done
  IntOp $R0 $R0 + 1
  IntCmp $R0 50 velmor_rmdir_done
  Sleep 100
  Delete "$INSTDIR\${UNINSTALLER_NAME}"
  Goto velmor_rmdir_retry
  velmor_rmdir_done:
  Delete "$SMPROGRAMS\Velmor.lnk"
  ; Last, so that its absence means the uninstaller has finished.
  DeleteRegKey HKCU "${UNINST_KEY}"
SectionEnd
