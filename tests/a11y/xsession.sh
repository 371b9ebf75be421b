#!/usr/bin/env bash
# Runs a command in a desktop session of its own: a fresh Xvfb display, a D-Bus session bus and
# the accessibility bus on it, so that Qt programs started by the command talk AT-SPI.
# Usage: xsession.sh COMMAND [ARGUMENT...]
set -euo pipefail

launcher=""
for dir in /usr/libexec /usr/lib/at-spi2-core /usr/lib/x86_64-linux-gnu/at-spi2-core; do
    [ -x "$dir/at-spi-bus-launcher" ] && { launcher=$dir/at-spi-bus-launcher; break; }
done
for tool in Xvfb xwininfo dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "missing $tool (make deps installs it)"; exit 1; }
done
[ -n "$launcher" ] || { echo "missing at-spi-bus-launcher (at-spi2-core)"; exit 1; }

if [ "${MORVASKEL_IN_SESSION:-}" != yes ]; then
    unset QT_QPA_PLATFORM
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR=$(mktemp -d)
    work=$(mktemp -d)
    xvfb_pid=""
    cleanup() {
        [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
        rm -rf "$work" "$XDG_RUNTIME_DIR"
    }
    trap cleanup EXIT
    exec 3>"$work/display"
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
    for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
    # The same script again, inside the session bus; its end ends the bus and what runs on it.
    status=0
    MORVASKEL_IN_SESSION=yes dbus-run-session -- "$0" "$@" || status=$?
    exit "$status"
fi

"$launcher" --launch-immediately >/dev/null 2>&1 &
launcher_pid=$!
trap 'kill "$launcher_pid" 2>/dev/null || true' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
# The bus is up when its address can be asked for.
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done
status=0
"$@" || status=$?
exit "$status"
