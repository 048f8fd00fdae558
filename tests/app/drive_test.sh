#!/usr/bin/env bash
# One drive of content/drive/ played by scripts/play against the stand-in
# server from a first start: the drive reaches its quit, every line its
# "# expect: TEXT" comments name is on the console, and nothing logs a
# warning or an error.
set -uo pipefail
root=$1
build=$2
drive=$3
export PLAY_NO_BUILD=1 PLAY_BUILD_DIR=$build
cd "$root"
fail() { echo "FAIL: $*"; exit 1; }

out=$(timeout 150 scripts/play --fresh --drive "$drive" --seconds 120 2>&1) || fail "the run of $drive failed:
$out"
grep -q "drive: quit" <<<"$out" || fail "$drive did not reach its quit:
$out"
while IFS= read -r expected; do
    grep -qF -- "$expected" <<<"$out" || fail "$drive: no console line with '$expected':
$out"
done < <(sed -n 's/^# expect: //p' "$drive")
bad=$(grep -E '^\[(warning|error)\]' <<<"$out") && fail "$drive logged warnings or errors:
$bad"
echo "ok"
