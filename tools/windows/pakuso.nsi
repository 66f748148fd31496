; The installer: for the current user alone (no administrator rights), into
; %LOCALAPPDATA%\Programs\Pakuso unless the player chooses another folder; a Start menu entry; an
; uninstaller in Windows' list of programs that removes what was installed and the frame log, and
; leaves the player's settings (%APPDATA%\pakuso) alone.
; makensis -DVERSION=... -DSTAGE=folder -DFILES=list.nsh -DFOLDERS=list.nsh -DICON=.ico -DOUT=.exe
; 64-bit, as the game is (and a 64-bit Wine runs it).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
Name "Pakuso"
OutFile "${OUT}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\Pakuso"
InstallDirRegKey HKCU "Software\Pakuso" "InstallDir"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Pakuso"
VIAddVersionKey "FileDescription" "Pakuso installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 the Pakuso authors"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\pakuso.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

; The window's title names the game and its version (NSIS's own ends in a space in Japanese), and
; the line under the pages the game too, not the installer maker's version.
LangString Caption ${LANG_ENGLISH} "Pakuso ${VERSION} Setup"
LangString Caption ${LANG_JAPANESE} "Pakuso ${VERSION} セットアップ"
LangString UnCaption ${LANG_ENGLISH} "Pakuso ${VERSION} Uninstall"
LangString UnCaption ${LANG_JAPANESE} "Pakuso ${VERSION} アンインストール"
Caption "$(Caption)"
UninstallCaption "$(UnCaption)"
BrandingText "Pakuso ${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pakuso"

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Pakuso"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Pakuso.lnk" "$INSTDIR\pakuso.exe" "" "$INSTDIR\pakuso.exe" 0
  WriteRegStr HKCU "Software\Pakuso" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Pakuso"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Pakuso authors"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pakuso.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  !include "${FILES}"
  Delete "$INSTDIR\txt.txt"
  Delete "$INSTDIR\uninstall.exe"
  !include "${FOLDERS}"
  RMDir "$INSTDIR"
  ; The frame log's other place, when the game's folder would not take it.
  Delete "$LOCALAPPDATA\pakuso\txt.txt"
  RMDir "$LOCALAPPDATA\pakuso"
  Delete "$SMPROGRAMS\Pakuso.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Pakuso"
SectionEnd
