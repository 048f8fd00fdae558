#!/usr/bin/env bash
# The whole local session (start-up data, login through the front end, game
# scene, main play) against the stand-in server, checking every payload the
# client sent, in order and byte for byte, against e2e_transcript.txt beside
# this script. UPDATE_TRANSCRIPT=1 writes the expected file anew from the run,
# so a deliberate protocol change is one reviewed diff.
set -uo pipefail
root=$1
build=$2
here=$(cd "$(dirname "$0")" && pwd)
expected=$here/e2e_transcript.txt
export PLAY_NO_BUILD=1 PLAY_BUILD_DIR=$build
cd "$root"
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No arguments: a first start (fresh data folder, no saved login) with the
# stand-in server's fixed key byte, so the same session sends the same bytes.
out=$(DEVSERVER_TRANSCRIPT=$work/transcript.txt timeout 90 scripts/play 2>&1) || fail "the run failed: $out"
grep -q "client: ran [0-9]* frames in .*; game state 4; player Tester level 12" <<<"$out" ||
    fail "the run did not end in main play: $out"
[ -s "$work/transcript.txt" ] || fail "the stand-in server wrote no transcript: $out"

if [ -n "${UPDATE_TRANSCRIPT:-}" ]; then
    cp "$work/transcript.txt" "$expected"
    echo "ok: wrote $expected ($(wc -l <"$expected") requests)"
    exit 0
fi
[ -f "$expected" ] || fail "no expected transcript at $expected (run with UPDATE_TRANSCRIPT=1)"
if ! diff -u "$expected" "$work/transcript.txt" >"$work/diff"; then
    cat "$work/diff"
    fail "the client's requests differ from $expected (UPDATE_TRANSCRIPT=1 rewrites it after review)"
fi
echo "ok"
