#!/usr/bin/env bash
# Runs a cross-built test under Wine in a fresh prefix with no display (the
# null graphics driver gives real windows without one).
#   run-under-wine.sh store <cross folder>    the registry store, under its own
#                                             name and as a copy under another
#   run-under-wine.sh window <cross folder>   the Win32 window
#   run-under-wine.sh languages[192] <cross folder>   the window in each
#                                             language, at 96 (or 192) DPI
set -uo pipefail
what=$1 cross=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vadizi-win32.XXXXXX")
mkdir "$work/tmp" "$work/app"
# The server keeps its socket under TMPDIR; no Mono, Gecko or menu entries.
export WINEPREFIX=$work/prefix WINEDEBUG=-all HOME=$work TMPDIR=$work/tmp
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k >/dev/null 2>&1 </dev/null; rm -rf "$work"' EXIT

# The server outlives its clients and holds what they inherited: every Wine
# command writes to a file, never to this script's own output.
setup() {
    if ! "$@" >>"$work/setup.log" 2>&1 </dev/null; then
        echo "Wine setup failed: $*"; cat "$work/setup.log"; exit 1
    fi
}
setup wineboot -i
setup wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
if [ "$what" = languages192 ]; then
    setup wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f
fi
setup wineserver -k

status=0
play() { # <program file> <argument>
    timeout -k 10 120 wine "$work/app/$1" "$2" >"$work/out" 2>&1 </dev/null
    local rc=$?
    echo "== $1 $2: exit $rc"
    grep -v '^[0-9a-f]*:\(fixme\|err\|warn\)\|wine32\|multiarch\|dpkg --add\|apt-get install' "$work/out"
    [ "$rc" -eq 0 ] || status=1
}
case $what in
store)
    cp "$cross/vadizi_storetest.exe" "$work/app/vadizi_storetest.exe"
    cp "$cross/vadizi_storetest.exe" "$work/app/Vadizi Copy.exe"
    play vadizi_storetest.exe first
    play "Vadizi Copy.exe" renamed ;;
window)
    cp "$cross/vadizi_windowtest.exe" "$work/app/"
    play vadizi_windowtest.exe "" ;;
languages|languages192)
    cp "$cross/vadizi_languagestest.exe" "$work/app/"
    play vadizi_languagestest.exe "" ;;
*)
    echo "run-under-wine.sh store|window|languages|languages192 <cross folder>"; exit 2 ;;
esac
exit $status
