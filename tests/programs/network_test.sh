#!/usr/bin/env bash
# tests/programs/network_test.sh DRIVER PRINTER none|some: plays the whole game through the
# real driver (PRINTER writes its script), its probe pointed at a local port where nothing
# listens, and counts the sockets it opens to the network (IPv4 or IPv6, as strace sees
# them): none for a game built without the network, some for one built with it (which shows
# that the count sees them).
set -uo pipefail
driver=${1:?usage: network_test.sh DRIVER PRINTER none|some}
printer=${2:?usage: network_test.sh DRIVER PRINTER none|some}
expect=${3:?usage: network_test.sh DRIVER PRINTER none|some}
work=$(mktemp -d /tmp/lockroom_network_XXXXXX)
trap 'rm -rf "$work"' EXIT

"$printer" >"$work/play.txt" || { echo "FAIL: no script from $printer"; exit 1; }
# LeakSanitizer cannot run under ptrace; a sanitized build still checks leaks elsewhere.
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -qq -e trace=socket -o "$work/trace" \
    "$driver" "$work/play.txt" --set probe_server=http://127.0.0.1:9 >"$work/play.log" 2>&1
status=$?
if ((status != 0)); then
    echo "FAIL: the whole-game play ended with status $status:"
    tail -20 "$work/play.log"
    exit 1
fi
sockets=$(grep -cE 'socket\(AF_INET6?,' "$work/trace")
echo "the whole-game play opened $sockets network sockets"
case "$expect" in
none) ((sockets == 0)) || { grep -E 'socket\(AF_INET6?,' "$work/trace" | head; exit 1; } ;;
some) ((sockets > 0)) || { echo "FAIL: the count saw no socket of the probe"; exit 1; } ;;
*) echo "network_test.sh: none or some, not $expect"; exit 2 ;;
esac
