#!/usr/bin/env bash
# What the screen reader Orca says while the game is played by keyboard: starts the game and Orca
# (speech-dispatcher's dummy output) in a session of their own, sends the keys one by one, and
# prints the lines Orca spoke, in order (Orca writes its log in blocks, so a line cannot be told
# to the key that caused it until Orca has ended).
# Usage: orca-speech.sh GAME-BINARY GAME-FOLDER KEY...   (xdotool key names, e.g. Return Down)
# Not part of the tests: Orca's timing varies; tests/a11y/atspi_events.py checks what it hears.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${MORVASKEL_IN_SESSION:-}" != yes ]; then
    exec "$here/xsession.sh" "$0" "$@"
fi
game=$1 folder=$2
shift 2
for tool in orca speech-dispatcher xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done

home=$(mktemp -d)
mkdir -p "$home/.config/speech-dispatcher"
printf 'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n' \
    >"$home/.config/speech-dispatcher/speechd.conf"
log=$home/orca.log
game_pid="" orca_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$orca_pid" ] && kill "$orca_pid" 2>/dev/null || true
    # speech-dispatcher leaves on a session of its own.
    if [ -f "$home/.cache/speech-dispatcher/pid/speech-dispatcher.pid" ]; then
        kill "$(cat "$home/.cache/speech-dispatcher/pid/speech-dispatcher.pid")" 2>/dev/null || true
    fi
    [ -n "${MORVASKEL_KEEP_LOG:-}" ] && cp "$log" "$MORVASKEL_KEEP_LOG"
    rm -rf "$home"
}
trap cleanup EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache

HOME=$home orca --replace --debug-file="$log" >"$home/orca.out" 2>&1 &
orca_pid=$!
sleep 4
(cd "$folder" && exec "$game") >"$home/game.log" 2>&1 &
game_pid=$!
xdotool search --sync --name '^Morvaskel$' windowfocus --sync >/dev/null
spoken() { grep -c 'SPEECH OUTPUT:' "$log" 2>/dev/null || true; }
# Orca is slow to speak under Xvfb: wait until it has said nothing new for two seconds.
settle() {
    local last now quiet=0
    last=$(spoken)
    for _ in $(seq 40); do
        sleep 0.5
        now=$(spoken)
        if [ "$now" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0 last=$now; fi
        [ "$quiet" -ge 4 ] && return
    done
}
settle
for key in "$@"; do
    xdotool key "$key"
    settle
done
kill "$orca_pid" 2>/dev/null || true
for _ in $(seq 50); do kill -0 "$orca_pid" 2>/dev/null || break; sleep 0.1; done
orca_pid=""
echo "keys: $*"
grep 'SPEECH OUTPUT:' "$log" | sed "s/.*SPEECH OUTPUT: /    /"
