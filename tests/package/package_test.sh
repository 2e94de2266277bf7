#!/usr/bin/env bash
# Builds the Debian package from the install rules, checks its metadata and
# what Debian asks of a package (lintian), installs it into a scratch root of
# its own (with dpkg as root, else unpacked there), never into this machine,
# whose own copy of the package it leaves alone, and starts the installed binary
# the way a desktop session does at log-in, from its autostart entry, under a
# virtual X server with a window manager, where its window must come up iconic
# with the time in its title; a user's copy of the entry with Hidden=true then
# keeps it from starting.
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

root="$work/root"
if [ "$(id -u)" -eq 0 ] && [ "${VADIZI_PACKAGE_UNPACK_ONLY:-}" = "" ]; then
  # This machine's libraries must meet the package's Depends: dpkg's dry run
  # judges that on its own database and writes nothing.
  dpkg --dry-run -i "$deb" >"$work/dry-run.log" 2>&1 || { cat "$work/dry-run.log"; fail "dpkg --dry-run -i"; }
  # The scratch root's own dpkg database knows none of those libraries, which
  # the program takes from this machine.
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
  touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
  dpkg --root="$root" --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }
  dpkg --root="$root" -s vadizi | grep -qx 'Status: install ok installed' || fail "dpkg does not hold it installed"
  installed=yes
else
  dpkg -x "$deb" "$root"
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
# The tray item's state icons, by the names the item gives its host.
for state in offline online lasthour exceeded; do
  svg="$share/icons/hicolor/scalable/status/vadizi-$state.svg"
  grep -q '<svg' "$svg" 2>/dev/null || fail "no tray icon $svg"
done
grep -q '^Exec=vadizi$' "$share/applications/vadizi.desktop" || fail "launcher does not start vadizi"
autostart="$root/etc/xdg/autostart/vadizi.desktop"
desktop-file-validate "$autostart" || fail "autostart entry does not validate"
grep -q '^Exec=vadizi$' "$autostart" || fail "autostart entry does not start vadizi"
# A user's edit of it must outlive an upgrade.
dpkg-deb -I "$deb" conffiles | grep -qx /etc/xdg/autostart/vadizi.desktop || fail "autostart entry is no conffile"
[ "$(dpkg-deb -f "$deb" Suggests)" = gnome-shell-extension-appindicator ] || fail "Suggests is '$(dpkg-deb -f "$deb" Suggests)'"

# The code alone: neither symbols nor debug information.
file -L "$bin" | grep -q ', stripped' || fail "binary is not stripped: $(file -L "$bin")"
! readelf -S "$bin" | grep -q '\.debug_' || fail "binary carries debug sections"

# One licence in all three places: the repository, the package's copyright
# and the metainfo.
grep -q 'GNU GENERAL PUBLIC LICENSE' "$src/LICENSE" && grep -q 'Version 3, 29 June 2007' "$src/LICENSE" \
  || fail "LICENSE is not the GPL version 3"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$share/metainfo/invalid.vadizi.Vadizi.metainfo.xml" \
  || fail "metainfo licence is not GPL-3.0-or-later"
copyright="$share/doc/vadizi/copyright"
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  || fail "copyright is not in the machine-readable format"
awk '/^Files: \*$/ { f = 1; next } f && /^License:/ { print $2; exit }' "$copyright" | grep -qx 'GPL-3+' \
  || fail "copyright does not give GPL-3+ for the program"

# The manual page: man renders it without a complaint, and it names every
# option the program itself lists in its help.
page="$share/man/man1/vadizi.1.gz"
[ -f "$page" ] || fail "no manual page"
gzip -t "$page" || fail "manual page is not gzip"
manwarn=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || fail "man cannot render the page"
[ -z "$manwarn" ] || fail "man warns: $manwarn"
manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
for option in --status --status=json --watch --history --history=json --period=all --help --version; do
  grep -q -- "^ *$option\b" <<<"$manual" || fail "manual page does not describe $option"
done
help=$(env -i PATH=/usr/bin:/bin HOME="$work" DBUS_SESSION_BUS_ADDRESS=disabled: timeout 10 "$bin" --help 2>/dev/null) \
  || fail "--help failed"
grep -q -- '--help' <<<"$help" || fail "--help does not list --help"
for option in $(grep -o -- '--[a-z][a-z=-]*' <<<"$help" | sort -u); do
  grep -q -- "$option" <<<"$manual" || fail "$option is in --help, not in the manual page"
done

# Each language's catalogue where the installed program finds it, which it
# then speaks; its manual page renders, under its own NAME line.
for language in de es fr pt_BR ru; do
  [ -f "$share/vadizi/translations/vadizi_$language.qm" ] || fail "no catalogue for $language"
  page="$share/man/$language/man1/vadizi.1.gz"
  [ -f "$page" ] || fail "no manual page for $language"
  manwarn=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) \
    || fail "man cannot render the $language page"
  [ -z "$manwarn" ] || fail "man warns on the $language page: $manwarn"
  rendered=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
  grep -A1 '^NAME' <<<"$rendered" | grep -qv 'count the online' || fail "the $language page's NAME line is English"
  # The section after NAME tells, in the language, that the rest is English.
  note=$(awk '/^[^ ]/ { n++ } n == 3' <<<"$rendered")
  [[ "$note" != SYNOPSIS* ]] && grep -q -- '--help' <<<"$note" || fail "the $language page has no note: ${note:0:80}"
  # The launcher's search words and the screenshot's caption in the language too.
  grep -q "^Keywords\[$language\]=.*;.*;" "$share/applications/vadizi.desktop" || fail "no $language Keywords"
  grep -q "<caption xml:lang=\"$language\">" "$share/metainfo/invalid.vadizi.Vadizi.metainfo.xml" \
    || fail "no $language screenshot caption"
done
help=$(env -i PATH=/usr/bin:/bin HOME="$work" LANG=de_DE.UTF-8 DBUS_SESSION_BUS_ADDRESS=disabled: timeout 10 "$bin" --help \
  2>/dev/null) || fail "German --help failed"
[[ "$help" == "Aufruf: vadizi "* ]] || fail "the installed program does not speak German: ${help:0:80}"
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-translations-l10n ] || fail "Recommends is '$(dpkg-deb -f "$deb" Recommends)'"

# What Debian asks of a package: no error; the rest is printed.
lintian --fail-on error --display-info "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian finds errors"; }
grep -v 'root privileges' "$work/lintian.log" || true

# The installed program, as a session starts it at log-in: openbox's own XDG
# autostart runner reads the installed entry (the system's autostart folder is
# the first of XDG_CONFIG_DIRS; here it holds the package's entry alone, not
# the other entries of this machine) and starts what its Exec says from PATH.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
# Buses where none listens: the host's NetworkManager and session stay out of it.
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-system-bus" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
export XDG_CONFIG_DIRS="$work/xdg" PATH="$root/usr/bin:$PATH"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_DIRS/autostart"
chmod 700 "$XDG_RUNTIME_DIR"
ln -s "$autostart" "$XDG_CONFIG_DIRS/autostart/vadizi.desktop"
runner=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)/openbox-xdg-autostart
[ -x "$runner" ] || fail "no $runner (openbox)"
"$src/tools/xvfb-server" -screen 0 1024x768x24 -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 600); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { cat "$work/openbox.log"; fail "openbox did not take the screen"; }
# openbox names itself on the root before its start-up is over, and a window
# mapped in between is left unmanaged for good: a throw-away window that it
# takes tells that it is past that point.
managed=""
for attempt in 1 2 3 4 5; do
  xmessage -name wm-probe -geometry +0+0 . >/dev/null 2>>"$work/wm-probe.log" &
  probe=$!
  for _ in $(seq 50); do
    for w in $(xprop -root -notype _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
      xprop -id "$w" WM_CLASS 2>/dev/null | grep -q wm-probe && managed=yes
    done
    [ -n "$managed" ] && break
    sleep 0.1
  done
  kill "$probe" 2>/dev/null; wait "$probe" 2>/dev/null || true
  [ -n "$managed" ] && break
  echo "the window manager left a window alone at its start; trying again ($attempt)"
done
[ -n "$managed" ] || { cat "$work/openbox.log"; fail "openbox takes no window"; }

"$runner" >"$work/autostart.log" 2>&1 || { cat "$work/autostart.log"; fail "the autostart runner failed"; }
win=""
for _ in $(seq 200); do
  win=$(xdotool search --name 'Online time left$' 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { cat "$work/autostart.log"; fail "autostart brought no window titled with the time left"; }
# Started by the runner, it is no child of this script: end it by its own pid.
vadizi=$(xprop -id "$win" _NET_WM_PID | grep -o '[0-9]*$')
[ -n "$vadizi" ] && pids+=("$vadizi")
[ "$(readlink "/proc/$vadizi/exe")" = "$(readlink -f "$bin")" ] || fail "the window is not the installed program's"
title=$(xprop -id "$win" _NET_WM_NAME | sed 's/.*= "\(.*\)"/\1/')
[ "$title" = "15:00:00 Online time left" ] || fail "title is '$title'"
state=""
for _ in $(seq 50); do
  state=$(xprop -id "$win" WM_STATE 2>/dev/null | grep -o 'Iconic' || true)
  [ -n "$state" ] && break
  sleep 0.1
done
[ "$state" = Iconic ] || fail "window is not iconic at start"
echo "started at log-in, installed vadizi came up iconic as '$title'"
kill "$vadizi"
for _ in $(seq 100); do kill -0 "$vadizi" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$vadizi" 2>/dev/null || fail "vadizi did not end on SIGTERM"

# Turned off the way README says (there with /etc/xdg/autostart, the entry
# here): the user's copy says Hidden=true, and the runner leaves it out.
mkdir -p ~/.config/autostart
{ cat "$autostart"; echo Hidden=true; } >~/.config/autostart/vadizi.desktop
desktop-file-validate ~/.config/autostart/vadizi.desktop || fail "the user's copy does not validate"
"$runner" --list >"$work/autostart-list.log" 2>&1 || { cat "$work/autostart-list.log"; fail "the autostart runner failed"; }
grep -A3 '^\[ \] Vadizi$' "$work/autostart-list.log" | grep -q 'Excluded by: Hidden' \
  || { cat "$work/autostart-list.log"; fail "the user's Hidden=true copy does not turn the autostart off"; }
echo "a copy with Hidden=true in ~/.config/autostart turns it off"

# A removal keeps the entry, a conffile, until a purge; it must then start
# nothing rather than fail at every log-in.
if [ -n "$installed" ]; then
  rm ~/.config/autostart/vadizi.desktop
  dpkg --root="$root" -r vadizi >/dev/null || fail "dpkg -r"
  [ ! -e "$bin" ] || fail "the removal left $bin"
  [ -f "$autostart" ] || fail "the removal took the autostart entry, a conffile"
  # Its TryExec is looked for in the scratch root alone: a copy of this
  # machine's own is no part of the test.
  PATH="$root/usr/bin" "$runner" --list >"$work/autostart-list.log" 2>&1 \
    || { cat "$work/autostart-list.log"; fail "the autostart runner failed"; }
  grep -A3 '^\[ \] Vadizi$' "$work/autostart-list.log" | grep -q 'Excluded by: TryExec' \
    || { cat "$work/autostart-list.log"; fail "the entry left by a removal still starts vadizi"; }
  echo "removed but not purged, the entry starts nothing"
  dpkg --root="$root" -P vadizi >/dev/null || fail "dpkg -P"
  [ ! -e "$autostart" ] || fail "the purge left the autostart entry"
fi
echo "1 passed, 0 failed"
