#!/usr/bin/env bash
# scripts/play against the built client and stand-in server: a normal run,
# a taken port (fails and says why), and --server passed through.
set -uo pipefail
root=$1
build=$2
export PLAY_NO_BUILD=1 PLAY_BUILD_DIR=$build
cd "$root"
fail() { echo "FAIL: $*"; exit 1; }

out=$(timeout 60 scripts/play --frames 20 2>&1) || fail "a plain run failed: $out"
grep -q "devserver: listening on 127.0.0.1:" <<<"$out" || fail "no stand-in server: $out"
grep -q "client: ran 20 frames" <<<"$out" || fail "no client run: $out"

# The start-up data and the preload come from the stand-in bundle server.
out=$(timeout 60 scripts/play --seconds 4 2>&1) || fail "a longer run failed: $out"
grep -q "devserver: content: /linux/tables.bundle" <<<"$out" || fail "no table bundle served: $out"
grep -q "scene flow ready bits 15" <<<"$out" || fail "the start-up did not reach ready bits 2 and 8: $out"
# The test player's record and bag arrive after the key exchange.
grep -q "player: .* level " <<<"$out" || fail "no player information: $out"
grep -q "bag: [1-9][0-9]* slots filled" <<<"$out" || fail "no bag: $out"

exec 4< <(exec python3 -c '
import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(1)
print(s.getsockname()[1], flush=True); time.sleep(60)')
holder=$!
read -r taken <&4
out=$(DEVSERVER_PORT=$taken timeout 60 scripts/play --frames 5 2>&1) && fail "a taken port passed: $out"
grep -q "Address already in use" <<<"$out" || fail "no reason given: $out"

out=$(timeout 60 scripts/play --server "127.0.0.1:$taken" --frames 5 2>&1) || fail "--server failed: $out"
grep -q "At Most" <<<"$out" && fail "--server given twice: $out"
kill "$holder" 2>/dev/null
echo "ok"
