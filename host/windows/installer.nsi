; The varnello installer: installs for the current user, with no
; administrator rights, into %LOCALAPPDATA%\Programs\varnello, with a Start
; menu entry and, when chosen, a desktop shortcut. Its uninstaller removes
; the program and never the shop's data or its backups.
; Built by `make windows` (host/windows/CMakeLists.txt, target "installer"),
; which defines VERSION, PROGRAM, LOADER, ICON and OUTFILE.
; A 64-bit installer for a 64-bit program: it also runs where only 64-bit
; Windows programs do (the tests' Wine).
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

!define NAME "varnello"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\varnello"
; The WebView2 Runtime's client key (Evergreen), per machine and per user.
!define WEBVIEW2_KEY "Microsoft\EdgeUpdate\Clients\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\varnello"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${NAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${NAME} ${VERSION} installer"
VIAddVersionKey "LegalCopyright" ""

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\varnello.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start ${NAME} now"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "${NAME} will be removed from this computer. The shop's records ($LOCALAPPDATA\varnello) and its backups (Documents\varnello backups, or the folder chosen for them) stay where they are, and ${NAME} finds them again when it is installed again."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "${NAME}" SectionProgram
  SectionIn RO
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "/oname=varnello.exe" "${PROGRAM}"
  File "/oname=WebView2Loader.dll" "${LOADER}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\varnello.exe" "" \
    "$INSTDIR\varnello.exe" 0 SW_SHOWNORMAL "" "${NAME} ${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\varnello.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section /o "Desktop shortcut" SectionDesktop
  SetShellVarContext current
  CreateShortCut "$DESKTOP\${NAME}.lnk" "$INSTDIR\varnello.exe" "" \
    "$INSTDIR\varnello.exe" 0 SW_SHOWNORMAL "" "${NAME} ${VERSION}"
SectionEnd

; The program needs the WebView2 Runtime (Windows 11 has it): say so now
; rather than at its first start.
Function .onInstSuccess
  ReadRegStr $0 HKLM "SOFTWARE\WOW6432Node\${WEBVIEW2_KEY}" "pv"
  StrCmp $0 "" 0 +2
  ReadRegStr $0 HKCU "Software\${WEBVIEW2_KEY}" "pv"
  StrCmp $0 "" missing
  StrCmp $0 "0.0.0.0" missing done
  missing:
    MessageBox MB_OK|MB_ICONINFORMATION "${NAME} needs the Microsoft Edge WebView2 Runtime, which is not installed on this computer. Install the Evergreen WebView2 Runtime from Microsoft's WebView2 page, https://developer.microsoft.com/microsoft-edge/webview2/, before starting ${NAME}." /SD IDOK
  done:
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$INSTDIR\varnello.exe"
  Delete "$INSTDIR\WebView2Loader.dll"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$DESKTOP\${NAME}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Never $LOCALAPPDATA\varnello (the shop's records and settings) nor the
  ; backups: they are the shop's, not the program's.
  DetailPrint "The shop's records in $LOCALAPPDATA\varnello and its backups were kept."
SectionEnd
