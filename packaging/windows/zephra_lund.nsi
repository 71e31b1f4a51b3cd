; The Windows installer of Zephra_Lund: per user, without administrator rights.
;   makensis -DVERSION=1.3 -DVERSION_WORDS=1.3.0.0 -DPUBLISHER=<publisher>
;            -DCOPYRIGHT=<copyright line> -DRUNNING_MUTEX=<mutex name>
;            -DSTAGE=<folder holding ZEPHRA_LUND\> -DOUTFILE=<setup.exe> zephra_lund.nsi
; Everything goes into $INSTDIR\ZEPHRA_LUND, a folder the observer can write to: the
; program reads its station file and writes its report relative to that folder.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
; The installer's own windows are drawn at the screen's scale, not stretched.
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zephra_Lund"

Name "Zephra_Lund ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Zephra_Lund"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
Icon "${STAGE}/zephra-lund.ico"
UninstallIcon "${STAGE}/zephra-lund.ico"

; The installer's version resource (its Details in Explorer).
VIProductVersion "${VERSION_WORDS}"
VIFileVersion "${VERSION_WORDS}"
VIAddVersionKey /LANG=1033 "ProductName" "Zephra_Lund"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "Zephra_Lund ${VERSION} installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"

; The MIT licence, shown before anything is installed: one line per paragraph, which
; the page wraps at its own width.
LicenseData "${STAGE}/licence-page.txt"
Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; A running program holds its named mutex, and its file cannot be replaced or
; removed. Before anything is touched, the installer and the uninstaller say so and
; offer Retry and Cancel; silently they end at once with status 2, having changed
; nothing.
!macro StopWhileRunning un
Function ${un}StopWhileRunning
  check:
  ; SYNCHRONIZE (0x00100000) is all that opening it asks.
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .r0'
  StrCmp $0 0 done
  System::Call 'kernel32::CloseHandle(p r0)'
  IfSilent stop
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
    "Zephra_Lund is running: close it and try again" IDRETRY check
  stop:
  SetErrorLevel 2
  Quit
  done:
FunctionEnd
!macroend
!insertmacro StopWhileRunning ""
!insertmacro StopWhileRunning "un."

Function .onInit
  Call StopWhileRunning
FunctionEnd

Function un.onInit
  Call un.StopWhileRunning
FunctionEnd

Section "Zephra_Lund" ProgramSection
  ; Again at the start of the work: the program may have been started meanwhile.
  Call StopWhileRunning
  SetShellVarContext current
  SetOutPath "$INSTDIR\ZEPHRA_LUND"
  File "${STAGE}/ZEPHRA_LUND/zephra_lund.exe"
  File "${STAGE}/ZEPHRA_LUND/zephra_lund_batch.exe"
  File "${STAGE}/ZEPHRA_LUND/README.txt"
  File "${STAGE}/ZEPHRA_LUND/LICENSE.txt"
  ; A station's own file is kept on an upgrade.
  SetOverwrite off
  File "${STAGE}/ZEPHRA_LUND/ZEPHRA_LUND.IN"
  SetOverwrite on
  ; The working folder of the shortcut is the output folder: the station folder.
  CreateShortcut "$SMPROGRAMS\Zephra_Lund.lnk" "$INSTDIR\ZEPHRA_LUND\zephra_lund.exe"
  ; The station folder itself, where the station file is edited and the reports land.
  CreateShortcut "$SMPROGRAMS\Zephra_Lund station folder.lnk" "$INSTDIR\ZEPHRA_LUND"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Zephra_Lund ${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  ; The installed size in KiB, as the list of installed programs shows it.
  SectionGetSize ${ProgramSection} $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ZEPHRA_LUND\zephra_lund.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The program goes; the station file and the reports are the observer's and stay.
Section "Uninstall"
  Call un.StopWhileRunning
  SetShellVarContext current
  Delete "$INSTDIR\ZEPHRA_LUND\zephra_lund.exe"
  Delete "$INSTDIR\ZEPHRA_LUND\zephra_lund_batch.exe"
  Delete "$INSTDIR\ZEPHRA_LUND\README.txt"
  Delete "$INSTDIR\ZEPHRA_LUND\LICENSE.txt"
  Delete "$SMPROGRAMS\Zephra_Lund.lnk"
  Delete "$SMPROGRAMS\Zephra_Lund station folder.lnk"
  Delete "$INSTDIR\Uninstall.exe"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  RMDir "$INSTDIR\ZEPHRA_LUND"
  RMDir "$INSTDIR"
SectionEnd
