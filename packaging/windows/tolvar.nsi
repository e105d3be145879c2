; Tolvar's installer for Windows (makensis, from Debian's nsis): for the
; user alone, without administrator rights. The programs go into
; %LOCALAPPDATA%\Programs\Tolvar; the data file, and with it the best
; scores and the replays, lives in %LOCALAPPDATA%\Tolvar, which the
; installer fills only where it holds no data file yet and the uninstaller
; leaves as it is. The Start-menu shortcut starts the game in that folder,
; recording every session as tolvar-play does on Linux.
;
; CMake's windows-dist target gives the defines: VERSION (1.2.3), STAGE
; (the folder of the zip's files), ICON, and OUTFILE.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Tolvar"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; What the shortcut gives the game: record every session into replays\,
; keep the ones that entered a score and the ten newest others.
!define SHORTCUT_OPTIONS "--session-replays replays"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} installer"
VIAddVersionKey "LegalCopyright" "The Tolvar developers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartTolvar
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Dutch"

Var DataFolder

Function .onInit
  SetShellVarContext current
  StrCpy $DataFolder "$LOCALAPPDATA\${PRODUCT}"
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

; As the shortcut starts it: in the data folder.
Function StartTolvar
  SetOutPath "$DataFolder"
  Exec '"$INSTDIR\tolvar.exe" ${SHORTCUT_OPTIONS}'
FunctionEnd

Section "Tolvar" SectionTolvar
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${STAGE}/tolvar.exe"
  File "${STAGE}/tolvar-run.exe"
  File "${STAGE}/tolvar-data.exe"
  File "${STAGE}/SDL2.dll"
  File "${STAGE}/README.txt"
  SetOutPath "$INSTDIR\licences"
  File "${STAGE}/licences\*.txt"

  ; The data file made by tolvar-data make; one already there (with its
  ; scores, in any letter case: the system ignores case) is kept.
  CreateDirectory "$DataFolder\replays"
  SetOutPath "$DataFolder"
  SetOverwrite off
  File "${STAGE}/TOLVAR.DAT"
  SetOverwrite on

  ; The shortcut's folder is the one SetOutPath names: the data folder.
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tolvar.exe" "${SHORTCUT_OPTIONS}" "$INSTDIR\tolvar.exe" 0 \
    SW_SHOWNORMAL "" "${PRODUCT}: the snake game of the VGA era"

  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Tolvar developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tolvar.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The programs go; the data folder (the data file, its scores, the
; replays) and the settings stay, as a player expects of a game removed.
Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\tolvar.exe"
  Delete "$INSTDIR\tolvar-run.exe"
  Delete "$INSTDIR\tolvar-data.exe"
  Delete "$INSTDIR\SDL2.dll"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\licences\*.txt"
  RMDir "$INSTDIR\licences"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
