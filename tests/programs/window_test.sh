#!/usr/bin/env bash
# tests/programs/window_test.sh GAME: the game in a real window on an X server of its own
# (Xvfb) has the class the menu entry names (StartupWMClass), the icon and the minimum size,
# and keeps the pictures and texts of its first frame in the user's cache folder for the next
# start, which shows them.
set -uo pipefail
game=${1:?usage: window_test.sh GAME}
work=$(mktemp -d /tmp/lockroom_window_XXXXXX)
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
cleanup() {
    [[ -n "${game_pid:-}" ]] && kill "$game_pid" 2>/dev/null
    [[ -n "${x_pid:-}" ]] && kill "$x_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# -displayfd: the server picks a free display and says which.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
x_pid=$!
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
done
[[ -s "$work/display" ]] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
XDG_CACHE_HOME="$work/cache" SDL_AUDIODRIVER=dummy "$game" >"$work/game.log" 2>&1 &
game_pid=$!

window=""
for _ in $(seq 100); do
    window=$(xwininfo -root -tree 2>/dev/null | awk '/"Lockroom"/ {print $1; exit}')
    [[ -n "$window" ]] && break
    sleep 0.1
done
[[ -n "$window" ]] || { echo "no window named Lockroom: $(cat "$work/game.log")"; exit 1; }

# The icon is set once the first frame is shown.
for _ in $(seq 50); do
    xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (128 x 128)' && break
    sleep 0.1
done
props=$(xprop -id "$window" WM_CLASS WM_NORMAL_HINTS _NET_WM_ICON | head -20)
grep -q 'WM_CLASS(STRING) = "lockroom", "lockroom"' <<<"$props" ||
    fail "the window's class is not lockroom: $(grep WM_CLASS <<<"$props")"
grep -q 'program specified minimum size: 400 by 240' <<<"$props" ||
    fail "no minimum size of 400 by 240: $(grep -A3 WM_NORMAL_HINTS <<<"$props")"
grep -q 'Icon (128 x 128)' <<<"$props" || fail "no 128 x 128 icon on the window"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat "$work/game.log")"
kept="$work/cache/lockroom/first-frame"
for _ in $(seq 50); do
    compgen -G "$kept/screen_title.*.pixels" >/dev/null && break
    sleep 0.1
done
compgen -G "$kept/screen_title.*.pixels" >/dev/null ||
    fail "the title's backdrop is not kept in $kept: $(ls "$kept" 2>&1)"
for _ in $(seq 50); do
    [[ -s "$kept/texts-drawn" ]] && break
    sleep 0.1
done
[[ -s "$kept/texts-drawn" ]] || fail "the title's texts are not kept as drawn: $(ls "$kept" 2>&1)"

# The next start draws its first frame from what was kept: the whole title, lit.
second=$(XDG_CACHE_HOME="$work/cache" SDL_AUDIODRIVER=dummy LOCKROOM_FIRST_FRAME=1 \
    timeout 30 "$game" 2>&1)
grep -q 'first-frame .*lit=1.000' <<<"$second" ||
    fail "a start from the kept first frame did not show the title lit: $second"

if ((failures)); then
    exit 1
fi
echo "window: class lockroom, minimum 400 x 240, an icon, its first frame kept and shown again"
