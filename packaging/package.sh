#!/usr/bin/env bash
# ./dev package: builds the Debian packages (debian/) from a copy of the tree, so that the
# tree is left as it was, checks them with lintian, and plays the game unpacked from them:
# its metainfo and menu entry validated, the game started and a few taps played through
# the driver, as the install test does for a prefix.
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(cat VERSION)
changelog_version=$(dpkg-parsechangelog -S Version)
if [[ "$changelog_version" != "$version" ]]; then
    echo "package: debian/changelog is at $changelog_version, VERSION at $version" >&2
    exit 1
fi

out=build/package
src=$out/src/lockroom-$version
rm -rf "$out"
mkdir -p "$src"
tar -cf - --exclude-vcs --exclude=./build --exclude='./build-*' --exclude=./tests/web/node_modules . |
    tar -xf - -C "$src"
echo "package: building lockroom $version in $src"
(cd "$src" && DEB_BUILD_OPTIONS="parallel=${LOCKROOM_PACKAGE_JOBS:-6}" \
    dpkg-buildpackage -b -us -uc >../build.log 2>&1) || {
    tail -40 "$out/src/build.log" >&2
    echo "package: the build failed; the whole log is $out/src/build.log" >&2
    exit 1
}
mv "$out"/src/*.deb "$out"/src/*.changes "$out"/src/*.buildinfo "$out"/
changes=$(ls "$out"/lockroom_"$version"_*.changes)

echo "package: lintian"
lintian --fail-on error --info --suppress-tags-from-file /dev/null "$changes"

# The game loads these while it runs rather than linking them, so shlibs cannot name them.
depends=$(dpkg-deb -f "$out"/lockroom_"$version"_*.deb Depends)
for library in libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libcurl4; do
    if [[ ", $depends," != *", $library "* && ", $depends," != *", $library,"* ]]; then
        echo "package: lockroom does not depend on $library, which the game loads" >&2
        exit 1
    fi
done

root=$(mktemp -d /tmp/lockroom_package_XXXXXX)
trap 'rm -rf "$root"' EXIT
for deb in "$out"/lockroom_"$version"_*.deb "$out"/lockroom-tools_"$version"_*.deb; do
    dpkg-deb -x "$deb" "$root"
done
# What the packages link to in their dependencies (the fonts), from this machine's installed
# copies, as an install of the packages would find it.
while read -r link; do
    target=$(readlink -m "$link")
    mkdir -p "$(dirname "$target")"
    cp "${target#"$root"}" "$target"
done < <(find "$root" -xtype l)
appstreamcli validate-tree --no-net "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
cmake -DROOT="$root" -DGAMEDIR=usr/games -DTOOLSDIR=usr/libexec/lockroom \
    -DDATADIR=usr/share/games/lockroom -P cmake/install_test.cmake
echo "package: $(cd "$out" && ls ./*.deb | tr '\n' ' ')passed lintian; the unpacked game started and played"
