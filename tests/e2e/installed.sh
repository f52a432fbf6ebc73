#!/usr/bin/env bash
# cmake --install into a prefix whose path needs quoting: the programs, the browser library and
# its page beside the program, the icon at every size we draw, a menu entry and an AppStream
# file that pass their validators, and the program started from its menu entry as a desktop
# would start it.
source "$(dirname "$0")/lib/common.bash"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
prefix="$work/opt/my tockwell"

step "the install puts every file in its place"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed"
for file in bin/tockwell bin/tockwellctl share/applications/org.larkmoor.Tockwell.desktop \
  share/metainfo/org.larkmoor.Tockwell.metainfo.xml; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done
if [ -e "$build/libcwebpage.so" ]; then
  [ -f "$prefix/bin/libcwebpage.so" ] && [ -f "$prefix/bin/AD/AD.html" ] ||
    fail "the browser library or its page is not beside the program"
fi
for icon in "$source_dir"/res/icons/tockwell-*.png; do
  size=$(basename "$icon" .png); size=${size#tockwell-}
  cmp -s "$icon" "$prefix/share/icons/hicolor/${size}x${size}/apps/org.larkmoor.Tockwell.png" ||
    fail "the ${size}px icon is not in the hicolor theme"
done

step "the menu entry and the AppStream file pass their validators"
desktop-file-validate "$prefix/share/applications/org.larkmoor.Tockwell.desktop" ||
  fail "desktop-file-validate refused the menu entry"
appstreamcli validate --no-net "$prefix/share/metainfo/org.larkmoor.Tockwell.metainfo.xml" \
  >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log" >&2; fail "appstreamcli refused the metainfo"; }

step "the program starts from its menu entry and keeps its tasks where it should"
QT_QPA_PLATFORM=xcb gio launch "$prefix/share/applications/org.larkmoor.Tockwell.desktop" \
  >"$work/log" 2>&1 || fail "gio could not start the menu entry"
app_window=$(window_of 10 --name '^Tockwell$') || fail "the main window did not appear"
app=$(xdotool getwindowpid "$app_window")
[ "$(readlink "/proc/$app/exe")" = "$prefix/bin/tockwell" ] || fail "the entry started another program"
if [ -w "$prefix/bin" ]; then
  installed_store="$prefix/bin/ZTT.mdb"
else
  installed_store="$XDG_DATA_HOME/Larkmoor/Tockwell/ZTT.mdb"
fi
wait_for '[ -e "$installed_store" ]' 5 || fail "no store at $installed_store"
if [ -e "$prefix/bin/libcwebpage.so" ]; then
  # The browser attaches after the first paint, and Qt then makes the main window anew: keys sent
  # before that go to a window on its way out.
  wait_for '[ -n "$(main_window)" ] && [ "$(main_window)" != "$app_window" ]' 30 ||
    fail "the web panel's browser did not attach"
  app_window=$(main_window)
fi
quit_app
echo "e2e: all steps passed"
