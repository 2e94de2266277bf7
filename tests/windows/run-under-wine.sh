#!/usr/bin/env bash
# Runs the cross-built probe test under Wine, in a fresh prefix with no
# display: against the stand-in service library beside the program, against
# Wine's own library, and with the library lacking an entry point or absent.
#   run-under-wine.sh <folder of the cross build>
set -uo pipefail
cross=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/vadizi-wine.XXXXXX")
mkdir "$work/tmp"
# Wine's server keeps its socket under TMPDIR: here it goes with the rest.
export WINEPREFIX=$work/prefix WINEDEBUG=-all HOME=${HOME:-$work} TMPDIR=$work/tmp
unset DISPLAY WAYLAND_DISPLAY

finish() {
    wineserver -k >/dev/null 2>&1 </dev/null
    rm -rf "$work"
}
trap finish EXIT

# Wine's server outlives its clients and holds on to what they inherited, so
# every Wine command writes to a file, never to this script's own output.
setup() {
    if ! "$@" >>"$work/setup.log" 2>&1 </dev/null; then
        echo "Wine setup failed: $*"
        cat "$work/setup.log"
        exit 1
    fi
}
# No Mono or Gecko installers; the null graphics driver gives real windows
# without a display, from the next server start on.
WINEDLLOVERRIDES="mscoree,mshtml=" setup wineboot -i
setup wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
setup wineserver -k

# The service library is only ever taken from the system folder, so each
# scene puts its library there. The program's own folder holds a planted
# stand-in that must never be the one loaded.
system32=$WINEPREFIX/drive_c/windows/system32
mkdir -p "$work/app" "$work/lib/builtin" "$work/lib/standin" "$work/lib/partial"
cp "$cross/vadizi_wintest.exe" "$work/app/"
cp "$cross/full/rasapi32.dll" "$work/app/"
cp "$system32/rasapi32.dll" "$work/lib/builtin/"
cp "$cross/full/rasapi32.dll" "$work/lib/standin/"
cp "$cross/partial/rasapi32.dll" "$work/lib/partial/"

status=0
# play <what> <dll overrides> <library in the system folder> <mode>;
# "rasapi32=n" makes Wine prefer a library file to its own, "rasapi32=" loads none.
play() {
    local out="$work/$3-$4.out" rc
    cp "$work/lib/$3/rasapi32.dll" "$system32/rasapi32.dll"
    WINEDLLOVERRIDES=$2 timeout -k 10 240 wine "$work/app/vadizi_wintest.exe" "$4" >"$out" 2>&1 </dev/null
    rc=$?
    echo "== $1: exit $rc"
    cat "$out"
    [ "$rc" -eq 0 ] || status=1
}
play "stand-in library" rasapi32=n standin standin
play "stand-in library, entries chosen by name" rasapi32=n standin chosen
play "Wine's own library" "" builtin builtin
play "a library planted beside the program" "rasapi32=n,b" builtin builtin
play "library without RasGetConnectStatusA" rasapi32=n partial unavailable
play "no library" rasapi32= builtin unavailable
play "a loader that refuses the system-folder flag" "rasapi32=n,b" builtin oldloader
play "that loader with no library" rasapi32= builtin oldloader-none
exit $status
