#!/usr/bin/env bash
# tests/programs/desktop_files_test.sh BUILD_DIR: the game's entry in the menus, its
# AppStream metainfo and its man page pass their checkers, and they, the package's
# changelog and the project's VERSION all name the same version.
set -uo pipefail
cd "$(dirname "$0")/../.."
build=${1:?usage: desktop_files_test.sh BUILD_DIR}
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

version=$(cat VERSION)
desktop-file-validate packaging/*.desktop || fail "the desktop entry is not valid"
appstreamcli validate --no-net packaging/*.metainfo.xml || fail "the metainfo is not valid"
released=$(grep -o '<release version="[^"]*"' packaging/*.metainfo.xml | head -1 | cut -d'"' -f2)
[[ "$released" == "$version" ]] || fail "the metainfo's newest release is $released, VERSION $version"
changelog=$(sed -n '1s/^lockroom (\([^)]*\)).*/\1/p' debian/changelog)
[[ "$changelog" == "$version" ]] || fail "debian/changelog is at $changelog, VERSION at $version"

warnings=$(groff -t -man -ww -z -Tutf8 "$build/man/lockroom.6" 2>&1)
[[ -z "$warnings" ]] || fail "the man page: $warnings"
grep -q "^\.TH LOCKROOM 6 .*Lockroom $version" "$build/man/lockroom.6" ||
    fail "the man page is not of version $version"

for size in 16 22 24 32 48 64 128 256 512; do
    icon="$build/icons/hicolor/${size}x${size}/apps/lockroom.png"
    file "$icon" | grep -q "PNG image data, $size x $size" || fail "no $size x $size icon: $icon"
done

if ((failures)); then
    exit 1
fi
echo "desktop files: valid, all at version $version"
