#!/usr/bin/env bash
# The window tells the desktop which entry it belongs to: on X11 its WM_CLASS is the entry's
# StartupWMClass, under a Wayland compositor (weston, headless) its app_id is the desktop id.
# Usage: identity.sh GAME-BINARY GAME-FOLDER DESKTOP-ENTRY
set -euo pipefail
game=$1 folder=$2 entry=$3
id=$(basename "$entry")
id=${id%.in}
id=${id%.desktop}
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xprop xdotool weston; do
    command -v "$tool" >/dev/null || { echo "missing $tool (make deps installs it)"; exit 1; }
done
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || { echo "FAIL: $entry has no StartupWMClass"; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# X11.
"$here/xsession.sh" bash -c '
    cd "$2" && "$1" >/dev/null 2>&1 &
    game=$!
    window=$(xdotool search --sync --name "^Morvaskel$" | head -n1)
    xprop -id "$window" WM_CLASS
    kill $game' _ "$game" "$folder" >"$work/x11" 2>/dev/null
echo "X11: $(cat "$work/x11")"
grep -q "^WM_CLASS(STRING) = \"morvaskel\", \"$wm_class\"$" "$work/x11" ||
    { echo "FAIL: the window's class is not the entry's StartupWMClass $wm_class"; exit 1; }

# Wayland, through weston's headless back end.
export XDG_RUNTIME_DIR=$work
unset DISPLAY
weston --backend=headless-backend.so --socket=wayland-morvaskel --idle-time=0 \
    >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$work/wayland-morvaskel" ] && break; sleep 0.1; done
[ -S "$work/wayland-morvaskel" ] || { echo "weston did not start"; cat "$work/weston.log"; exit 1; }
(cd "$folder" && WAYLAND_DISPLAY=wayland-morvaskel QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
    exec "$game") >"$work/wayland.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q 'set_app_id' "$work/wayland.log" && break; sleep 0.1; done
said=$(grep -o 'set_app_id("[^"]*")' "$work/wayland.log" | head -n1 || true)
echo "Wayland: ${said:-no set_app_id}"
[ "$said" = "set_app_id(\"$id\")" ] || { echo "FAIL: the app_id is not $id"; exit 1; }
