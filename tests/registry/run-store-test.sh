#!/usr/bin/env bash
# Runs the registry store test under Wine in a fresh prefix with no display:
# once under its own name, once as a copy under another.
#   run-store-test.sh <vadizi_storetest.exe>
set -uo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/vadizi-registry.XXXXXX")
mkdir "$work/tmp" "$work/app"
# The server keeps its socket under TMPDIR; no Mono, Gecko or menu entries.
export WINEPREFIX=$work/prefix WINEDEBUG=-all HOME=$work TMPDIR=$work/tmp
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k >/dev/null 2>&1 </dev/null; rm -rf "$work"' EXIT

# The server outlives its clients and holds what they inherited: every Wine
# command writes to a file, never to this script's own output.
if ! wineboot -i >"$work/setup.log" 2>&1 </dev/null; then
    echo "Wine setup failed"; cat "$work/setup.log"; exit 1
fi
cp "$1" "$work/app/vadizi_storetest.exe"
cp "$1" "$work/app/Vadizi Copy.exe"
status=0
for run in "vadizi_storetest.exe first" "Vadizi Copy.exe renamed"; do
    exe=${run% *}
    timeout -k 10 120 wine "$work/app/$exe" "${run##* }" >"$work/out" 2>&1 </dev/null
    rc=$?
    echo "== $exe: exit $rc"
    grep -v '^[0-9a-f]*:\(fixme\|err\|warn\)\|wine32\|multiarch\|dpkg --add\|apt-get install' "$work/out"
    [ "$rc" -eq 0 ] || status=1
done
exit $status
