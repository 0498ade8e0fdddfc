#!/usr/bin/env bash
# tests/programs/dev_test.sh CHECK: what ./dev does with its command line.
#   commands: an unknown command is refused and the commands are listed; --help anywhere
#             after a command says what it does and runs nothing
#   format:   format --check changes nothing and fails on an unformatted file; format
#             formats it
set -uo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d /tmp/lockroom_dev_XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

case "${1:-}" in
commands)
    # Whatever ./dev would build, install or run with, leaves a line in the log instead.
    mkdir "$work/bin"
    for tool in cmake ctest clang-format apt-get sudo dpkg-query node npm lintian dpkg-buildpackage; do
        printf '#!/bin/sh\necho "%s $*" >>"%s/ran"\n' "$tool" "$work" >"$work/bin/$tool"
        chmod +x "$work/bin/$tool"
    done
    export PATH="$work/bin:$PATH"

    ./dev bogus >"$work/out" 2>"$work/err"
    status=$?
    [[ $status -eq 2 ]] || fail "./dev bogus ended with $status, not 2"
    grep -q "unknown command 'bogus'" "$work/err" || fail "./dev bogus said: $(cat "$work/err")"

    ./dev help >"$work/out" 2>&1 || fail "./dev help failed"
    commands=(run test soak bench shots library fuzz format package web web-test help)
    for c in "${commands[@]}"; do
        grep -qE "^  $c( |$)" "$work/out" || fail "./dev help does not list $c"
    done
    ./dev >"$work/bare" 2>&1 || fail "./dev alone failed"
    cmp -s "$work/out" "$work/bare" || fail "./dev alone does not list the commands as help does"

    for c in "${commands[@]}"; do
        for args in "--help" "-h" "somewhere --help"; do
            # shellcheck disable=SC2086 # the words are separate arguments on purpose
            ./dev "$c" $args >"$work/out" 2>"$work/err"
            status=$?
            [[ $status -eq 0 ]] || fail "./dev $c $args ended with $status: $(cat "$work/err")"
            grep -q "^usage: ./dev $c" "$work/out" || fail "./dev $c $args said: $(cat "$work/out")"
        done
    done
    [[ ! -e "$work/ran" ]] || fail "asking for help ran: $(sort -u "$work/ran" | tr '\n' ';')"
    [[ ! -e somewhere && ! -e --help ]] || fail "asking for help wrote a file into the tree"
    ;;
format)
    # Inside the build tree, so that the project's .clang-format is the one found.
    file="${BUILD_DIR:?}/dev_format_test.cpp"
    printf 'int  main( ){return 0;}\n' >"$file"
    cp "$file" "$work/before"
    ./dev format --check "$file" >"$work/out" 2>"$work/err"
    status=$?
    [[ $status -eq 1 ]] || fail "format --check on an unformatted file ended with $status, not 1"
    grep -q "not formatted: $file" "$work/err" || fail "format --check said: $(cat "$work/err")"
    cmp -s "$file" "$work/before" || fail "format --check changed the file"
    ./dev format "$file" || fail "format failed"
    cmp -s "$file" "$work/before" && fail "format left the file as it was"
    ./dev format --check "$file" >/dev/null 2>&1 || fail "format --check refused a formatted file"
    ./dev format --check "$work/missing.cpp" >/dev/null 2>&1
    [[ $? -eq 2 ]] || fail "format --check of a missing file did not end with 2"
    rm -f "$file"
    ;;
*)
    echo "usage: tests/programs/dev_test.sh commands|format" >&2
    exit 2
    ;;
esac
if ((failures)); then
    exit 1
fi
echo "dev: ${1} held"
