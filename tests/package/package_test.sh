#!/usr/bin/env bash
# Builds the Debian package from the install rules, checks its metadata,
# installs it (on this machine as root, else unpacked into a scratch root),
# and starts the installed binary under a virtual X server with a window
# manager, where its window must come up iconic with the time in its title.
#   package_test.sh <build dir> <source dir>
set -euo pipefail
build=$1
src=$2
work=$(mktemp -d)
installed=""
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ -n "$installed" ]; then dpkg -r vadizi >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/pkg/vadizi_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib"
done

if [ "$(id -u)" -eq 0 ] && [ "${VADIZI_PACKAGE_UNPACK_ONLY:-}" = "" ]; then
  dpkg -i "$deb" >/dev/null || fail "dpkg -i"
  installed=yes
  root=""
else
  dpkg -x "$deb" "$work/root"
  root="$work/root"
fi
share="$root/usr/share"
bin="$root/usr/bin/vadizi"
[ -x "$bin" ] || fail "no $bin"
desktop-file-validate "$share/applications/vadizi.desktop" || fail "launcher does not validate"
appstreamcli validate --no-net "$share/metainfo/invalid.vadizi.Vadizi.metainfo.xml" || fail "metainfo does not validate"
[ -f "$share/icons/hicolor/scalable/apps/vadizi.svg" ] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256; do
  png="$share/icons/hicolor/${size}x${size}/apps/vadizi.png"
  [ -f "$png" ] || fail "no $size px icon"
  file "$png" | grep -q "$size x $size" || fail "$png is not $size px"
done
grep -q '^Exec=vadizi$' "$share/applications/vadizi.desktop" || fail "launcher does not start vadizi"

# The installed program, as a user starts it from the menu.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
# Buses where none listens: the host's NetworkManager and session stay out of it.
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-system-bus" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
"$src/tools/xvfb-server" -screen 0 1024x768x24 -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
"$bin" >"$work/vadizi.log" 2>&1 &
pids+=($!)
win=""
for _ in $(seq 200); do
  win=$(xdotool search --name 'Online time left$' 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { cat "$work/vadizi.log"; fail "no window titled with the time left"; }
title=$(xprop -id "$win" _NET_WM_NAME | sed 's/.*= "\(.*\)"/\1/')
[ "$title" = "15:00:00 Online time left" ] || fail "title is '$title'"
state=""
for _ in $(seq 50); do
  state=$(xprop -id "$win" WM_STATE 2>/dev/null | grep -o 'Iconic' || true)
  [ -n "$state" ] && break
  sleep 0.1
done
[ "$state" = Iconic ] || fail "window is not iconic at start"
echo "installed vadizi came up iconic as '$title'"
echo "1 passed, 0 failed"
