; The Windows installer: the program in Program Files, a Start-menu entry
; for every user, an uninstaller listed among the installed programs, and a
; start at log-on for the installing user, chosen on the components page
; (on unless the command line says /NOAUTOSTART).
;   makensis -DVERSION=<a.b.c> -DEXE=<vadizi.exe> -DOUTFILE=<setup.exe> [-DICON=<.ico>] vadizi.nsi
;   setup.exe [/S] [/NOAUTOSTART] [/D=<folder>]     uninstall.exe [/S]
; The figures in HKCU\Software\vadizi stay behind an uninstall, so a later
; install counts on from them. An install into another folder than the one
; registered removes the registered one's program first, so no uninstaller
; is left behind that would unregister this one; an uninstaller removes the
; registration, the Start-menu entry and the start at log-on only where they
; name its own folder.

Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh
!include WinMessages.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vadizi"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The main window's class, by which a running copy is found and closed.
!define WINDOW_CLASS "Vadizi.FrmMain"

Name "Vadizi"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Vadizi"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
!ifdef ICON
  Icon "${ICON}"
  UninstallIcon "${ICON}"
!endif
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Vadizi"
VIAddVersionKey /LANG=0 "FileDescription" "Vadizi setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Vadizi developers"

Page components
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; The pages in the languages the program speaks, chosen by the user's UI
; language; English, loaded first, for any other.
LoadLanguageFile "${NSISDIR}\Contrib\Language files\English.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\German.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Spanish.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\French.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\PortugueseBR.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Russian.nlf"

LangString AutostartSection ${LANG_ENGLISH} "Start Vadizi when I log on"
LangString AutostartSection ${LANG_GERMAN} "Vadizi bei der Anmeldung starten"
LangString AutostartSection ${LANG_SPANISH} "Iniciar Vadizi al iniciar sesión"
LangString AutostartSection ${LANG_FRENCH} "Lancer Vadizi à l’ouverture de la session"
LangString AutostartSection ${LANG_PORTUGUESEBR} "Iniciar o Vadizi ao entrar no sistema"
LangString AutostartSection ${LANG_RUSSIAN} "Запускать Vadizi при входе в систему"
LangString Closing ${LANG_ENGLISH} "Closing the running Vadizi"
LangString Closing ${LANG_GERMAN} "Das laufende Vadizi wird geschlossen"
LangString Closing ${LANG_SPANISH} "Cerrando el Vadizi en ejecución"
LangString Closing ${LANG_FRENCH} "Fermeture de Vadizi en cours d’exécution"
LangString Closing ${LANG_PORTUGUESEBR} "Fechando o Vadizi em execução"
LangString Closing ${LANG_RUSSIAN} "Закрытие запущенного Vadizi"

; A copy of the program file in $R9 that runs is closed the way its own
; close button closes it, so it saves its figures, and its file can be
; replaced or removed; $R8 is 1 when one was. A copy of another file (renamed,
; kept elsewhere) is no copy of this one, and runs on. One that does not
; close is left to the file operations, which then fail and say so.
!macro CloseRunning un
  Function ${un}CloseRunning
    StrCpy $R8 0
    ${For} $1 1 20
      StrCpy $0 0
      StrCpy $5 0
      ${Do}
        FindWindow $0 "${WINDOW_CLASS}" "" 0 $0
        ${If} $0 = 0
          ${Break}
        ${EndIf}
        System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r2)'
        System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r2) p .r3'
        StrCpy $4 ""
        ${If} $3 != 0
          System::Call 'kernel32::QueryFullProcessImageNameW(p r3, i 0, w .r4, *i ${NSIS_MAX_STRLEN})'
          System::Call 'kernel32::CloseHandle(p r3)'
        ${EndIf}
        ; StrCmp, as the file system, takes no account of case.
        ${If} $4 == $R9
          StrCpy $5 $0
          StrCpy $6 $2
          ${Break}
        ${EndIf}
      ${Loop}
      ${If} $5 = 0
        ${ExitFor}
      ${EndIf}
      DetailPrint "$(Closing)"
      StrCpy $R8 1
      ; Until the process is gone, which holds its file until then.
      System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r6) p .r3'
      SendMessage $5 ${WM_CLOSE} 0 0 /TIMEOUT=5000
      ${If} $3 != 0
        System::Call 'kernel32::WaitForSingleObject(p r3, i 10000)'
        System::Call 'kernel32::CloseHandle(p r3)'
      ${EndIf}
      Sleep 250
    ${Next}
  FunctionEnd
!macroend
!insertmacro CloseRunning ""
!insertmacro CloseRunning "un."

Var Restart

Section "Vadizi" SecProgram
  SectionIn RO
  SetShellVarContext all
  ; The program of an install registered in another folder goes first.
  ReadRegStr $R7 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R7 != ""
  ${AndIf} $R7 != $INSTDIR
    StrCpy $R9 "$R7\vadizi.exe"
    Call CloseRunning
    StrCpy $Restart $R8
    Delete "$R7\vadizi.exe"
    Delete "$R7\uninstall.exe"
    RMDir "$R7"
  ${EndIf}
  StrCpy $R9 "$INSTDIR\vadizi.exe"
  Call CloseRunning
  ${If} $R8 = 1
    StrCpy $Restart 1
  ${EndIf}
  SetOutPath "$INSTDIR"
  File "/oname=vadizi.exe" "${EXE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Vadizi.lnk" "$INSTDIR\vadizi.exe" "" "$INSTDIR\vadizi.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Vadizi"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Vadizi developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vadizi.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; Decided afresh at every install: the section below puts it back.
  DeleteRegValue HKCU "${RUN_KEY}" "Vadizi"
SectionEnd

Section "$(AutostartSection)" SecAutostart
  WriteRegStr HKCU "${RUN_KEY}" "Vadizi" '"$INSTDIR\vadizi.exe"'
SectionEnd

; A copy closed for the upgrade counts on in the new one.
Section "-Restart"
  ${If} $Restart = 1
    Exec '"$INSTDIR\vadizi.exe"'
  ${EndIf}
SectionEnd

Function .onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/NOAUTOSTART" $1
  ${IfNot} ${Errors}
    !insertmacro UnselectSection ${SecAutostart}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetShellVarContext all
  StrCpy $R9 "$INSTDIR\vadizi.exe"
  Call un.CloseRunning
  ; The registration and the Start-menu entry are those of the install
  ; registered; another folder's stay.
  ReadRegStr $R7 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R7 == $INSTDIR
    Delete "$SMPROGRAMS\Vadizi.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${EndIf}
  ReadRegStr $R6 HKCU "${RUN_KEY}" "Vadizi"
  ${If} $R6 == '"$INSTDIR\vadizi.exe"'
    DeleteRegValue HKCU "${RUN_KEY}" "Vadizi"
  ${EndIf}
  Delete "$INSTDIR\vadizi.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
