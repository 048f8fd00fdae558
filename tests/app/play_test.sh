#!/usr/bin/env bash
# scripts/play against the built client and stand-in server: a normal run,
# a battle played to its result, a taken port (fails and says why), and
# --server passed through.
set -uo pipefail
root=$1
build=$2
export PLAY_NO_BUILD=1 PLAY_BUILD_DIR=$build
cd "$root"
fail() { echo "FAIL: $*"; exit 1; }
# A run of the sample content logs no warning and no error: a user would take
# either for something broken.
clean() {
    local bad
    bad=$(grep -E '^\[(warning|error)\]' <<<"$2") && fail "$1 logged warnings or errors:
$bad"
    return 0
}

out=$(timeout 60 scripts/play --frames 20 2>&1) || fail "a plain run failed: $out"
grep -q "devserver: listening on 127.0.0.1:" <<<"$out" || fail "no stand-in server: $out"
grep -q "client: ran 20 frames" <<<"$out" || fail "no client run: $out"
clean "a plain run" "$out"

# Without arguments: the start-up data and the preload from the stand-in
# bundle server, the login through the front end, the game scene, then the
# test player's record and bag.
out=$(timeout 90 scripts/play 2>&1) || fail "a plain run failed: $out"
grep -q "devserver: content: /linux/tables.bundle" <<<"$out" || fail "no table bundle served: $out"
grep -q "scene flow ready bits 15" <<<"$out" || fail "the start-up did not reach ready bits 15: $out"
grep -q "drive: clicked StartDialog/AcceptButton" <<<"$out" || fail "the start dialog was not accepted: $out"
grep -q "devserver: login of 'tester' accepted" <<<"$out" || fail "no login: $out"
grep -q "scene flow: loading the game scene" <<<"$out" || fail "the game scene was not loaded: $out"
grep -q "devserver: received module 2 command 34" <<<"$out" || fail "no level-ready message: $out"
grep -q "scene flow: entered the game" <<<"$out" || fail "the 2/34 reply did not enter the game: $out"
grep -q "player: .* level " <<<"$out" || fail "no player information: $out"
grep -q "bag: [1-9][0-9]* slots filled" <<<"$out" || fail "no bag: $out"
grep -q "main play: the main window shows Tester, level 12" <<<"$out" || fail "main play did not show the main window: $out"
grep -q "client: ran [0-9]* frames in .*; game state 4; player Tester level 12" <<<"$out" || fail "the run did not end in main play: $out"
grep -q "drive: quit" <<<"$out" || fail "the drive did not finish: $out"
grep -q "test1234" <<<"$out" && fail "the credential reached the console: $out"
grep -q "socket closed by CNetClient::Open" <<<"$out" && fail "a close with no socket open was logged: $out"
clean "the login run" "$out"

# With a battle: the stand-in server sends its fixture after the level-ready
# answer; the client plays it to the result panel and the drive closes it.
out=$(timeout 150 scripts/play --battle duel 2>&1) || fail "a battle run failed: $out"
grep -q "devserver: battle duel follows the level-ready answer" <<<"$out" || fail "no battle sent: $out"
grep -q "devserver: received module 10 command 3" <<<"$out" || fail "the client did not say it was ready: $out"
grep -q "drive: BattleRoot(Clone)/ResultRoot/ResultPanel/CloseButton is shown" <<<"$out" ||
    fail "the battle did not reach its result: $out"
grep -q "drive: clicked BattleRoot(Clone)/ResultRoot/ResultPanel/CloseButton" <<<"$out" || fail "the result was not closed: $out"
grep -q "drive: quit" <<<"$out" || fail "the battle drive did not finish: $out"
# The battle's story on the console: its start, its round, each action and the result.
grep -q "battle: starts; side 1: Left (slot 1) life 100/100; side 2: Right (slot 6) life 80/100" <<<"$out" ||
    fail "the battle's start was not told: $out"
grep -q "battle: round 1$" <<<"$out" || fail "the battle's round was not told: $out"
grep -q "battle: round 1, Left (slot 1) on Right (slot 6) -30, life 50/100, no status" <<<"$out" ||
    fail "the first action was not told: $out"
grep -q "battle: round 1, Left (slot 1) on Right (slot 6) -50, life 0/100, no status" <<<"$out" ||
    fail "the second action was not told: $out"
grep -q "battle: won in 1 round; side 1: Left (slot 1) life 100/100; side 2: Right (slot 6) life 0/100" <<<"$out" ||
    fail "the battle's result was not told: $out"
grep -q "client: ran [0-9]* frames in .*; game state 4; player Tester level 12; battle: won in 1 round" <<<"$out" ||
    fail "the last line does not name the battle's outcome: $out"
clean "the battle run" "$out"
out=$(timeout 60 scripts/play --battle ../secret 2>&1) && fail "a battle path passed: $out"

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
# With only the sample's bundle address nothing serves the bundles: the line
# of a failed download names the setting that moves them.
grep -q "download frontend failed: .* (http://127.0.0.1:8080/bundles/ is the configuration's 'bundleBaseAddress')" <<<"$out" ||
    fail "a failed download does not name its setting: $out"

# --help starts no server and lists the script's options beside the client's.
out=$(timeout 30 scripts/play --help 2>&1) || fail "--help failed: $out"
grep -q "devserver:" <<<"$out" && fail "--help started a server: $out"
grep -q -- "--battle NAME" <<<"$out" || fail "--help does not list the script's options: $out"
grep -q -- "--frames INT" <<<"$out" || fail "--help does not list the client's options: $out"

# A configuration file of one's own that names no bundle server of its own
# gets the stand-in's, as a plain run does; its data folder stays its own.
own=$(mktemp -d)
python3 -c '
import json, sys
s = json.load(open("content/client.json")); s["dataFolder"] = "mydata"; s.pop("bundleBaseAddress")
json.dump(s, open(sys.argv[1], "w"))' "$own/mine.json"
out=$(timeout 60 scripts/play --config "$own/mine.json" --frames 120 2>&1) || fail "a --config run failed: $out"
grep -q "devserver: content: /linux/" <<<"$out" || fail "the --config run got no bundle from the stand-in: $out"
[ -d "$own/mydata" ] || fail "the --config run did not keep its own data folder: $out"
clean "a --config run" "$out"
rm -rf "$own"
kill "$holder" 2>/dev/null
echo "ok"
