#!/usr/bin/env bash
# scripts/play against the built client and stand-in server: a normal run,
# a battle played to its result, each stop signal at each moment of a run, a
# stand-in that stops during the run, a KILL of its group (the stand-in goes
# with it), bad input (one line each; for a settings file the client's own),
# a taken port (fails and says why), and --server passed through.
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

# A stop signal at any moment of a run ends it with 128 + the signal's
# number, leaving no process of the run (set-up, build, stand-ins, client)
# and no temporary folder, through the client's quit path once its frame
# loop runs. A run starts as a terminal starts a job: a process group of its
# own, every signal at its default; a row sends its signal to the script
# alone (kill PID) or to the whole group (Ctrl-C, Ctrl-\, a closed terminal).
# The moments before the client runs are held open by stand-ins for the
# set-up's package check (setup), the build tool (configure, build) and the
# stand-in server (stand-in); the client's start-up (start-up), past reading
# its settings, waits on a data folder another process holds locked.
stops=$(mktemp -d)
mkdir -p "$stops/setup" "$stops/build" "$stops/bin/tools" "$stops/tmp" "$stops/mine/data"
printf '#!/bin/sh\necho stalled >"$STALL_MARK"\nexec sleep 120\n' >"$stops/setup/dpkg-query"
# The stand-in build tool holds the step STALL names (configure or build)
# and, as cmake does, leaves what it started running when only it stops.
cat >"$stops/build/cmake" <<'SH'
#!/bin/bash
case " $* " in *" --build "*) step=build ;; *) step=configure ;; esac
[ "$STALL" = "$step" ] || exit 0
echo stalled >"$STALL_MARK"
sleep 120 &
wait
SH
ln -s "$(cd "$build" && pwd)/client" "$stops/bin/client"
# The stand-in server, held before its start with STALL=stand-in, or let
# start a second late with STALL=late.
cat >"$stops/bin/tools/devserver" <<SH
#!/bin/sh
echo \$\$ >"\$STALL_MARK.tmp" && mv "\$STALL_MARK.tmp" "\$STALL_MARK"
case "\$STALL" in stand-in) exec sleep 120 ;; late) sleep 1 ;; esac
exec "$(cd "$build" && pwd)/tools/devserver" "\$@"
SH
chmod +x "$stops/setup/dpkg-query" "$stops/build/cmake" "$stops/bin/tools/devserver"
echo '{"dataFolder": "data", "debgu": true}' >"$stops/mine/mine.json"
echo held >"$stops/mine/data/playerprefs.dat"
exec 7<"$stops/mine/data"
flock 7
# shellcheck disable=SC2016 # perl's own variables
start_job() {
    : >"$stops/out"
    rm -f "$stops/mark"
    STALL_MARK=$stops/mark TMPDIR=$stops/tmp PLAY_BUILD_DIR=$stops/bin setsid \
        perl -e '$SIG{INT} = $SIG{QUIT} = "DEFAULT"; exec @ARGV or die "$ARGV[0]: $!\n"' scripts/play "$@" \
        >"$stops/out" 2>&1 7<&- &
    job=$!
}
# Waits until FILE holds TEXT, while the job runs.
await_text() {
    local deadline=$((SECONDS + 90))
    until grep -qF -- "$2" "$1" 2>/dev/null; do
        kill -0 "$job" 2>/dev/null && [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}
run_pids() {
    local child
    for child in $(pgrep -P "$1"); do
        echo "$child"
        run_pids "$child"
    done
}
alive() { local state; state=$(ps -o stat= -p "$1") && [[ $state != Z* ]]; }
# Waits for the job's end (its status in $status) and fails when a process
# of PIDS is left or the temporary folder is.
await_end() {
    local deadline=$((SECONDS + 60)) pid left=
    while kill -0 "$job" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
    kill -0 "$job" 2>/dev/null && kill -KILL -- -"$job" && fail "$1 did not end the run: $(cat "$stops/out")"
    status=0
    wait "$job" || status=$?
    out=$(cat "$stops/out")
    deadline=$((SECONDS + 10))
    for pid in $2; do
        while alive "$pid" && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
        alive "$pid" && left+=" $(ps -o comm= -p "$pid")" && kill -KILL "$pid"
    done
    [ -z "$left" ] || fail "$1 left$left running: $out"
    [ -z "$(ls -A "$stops/tmp")" ] || fail "$1 left the script's folder: $(ls -A "$stops/tmp") $out"
}
sed '/^sleep 2$/,$d' content/drive/login.txt >"$stops/stay.txt"
grep -q quit "$stops/stay.txt" && fail "the login drive's end moved: $stops/stay.txt"
while read -r moment signal to; do
    what="$signal to the $to during $moment"
    case "$moment" in
    setup) PATH=$stops/setup:$PATH PLAY_NO_BUILD='' start_job --frames 5 ;;
    configure | build) STALL=$moment PATH=$stops/build:$PATH PLAY_NO_BUILD='' start_job --frames 5 ;;
    stand-in) STALL=stand-in start_job --frames 5 ;;
    start-up) start_job --config "$stops/mine/mine.json" --frames 5 ;;
    frames) start_job --fresh --seconds 120 ;;
    main-play) start_job --fresh --drive "$stops/stay.txt" ;;
    esac
    case "$moment" in
    start-up) marker=("$stops/out" "unknown setting 'debgu'") ;;
    frames) marker=("$stops/out" "start-up: server text") ;;
    main-play) marker=("$stops/out" "main play: the main window shows") ;;
    *) marker=("$stops/mark" "") ;;
    esac
    await_text "${marker[@]}" || fail "$what: the moment did not come: $(cat "$stops/out")"
    pids="$job $(run_pids "$job")"
    if [ "$to" = script ]; then kill -"$signal" "$job"; else kill -"$signal" -- -"$job"; fi
    await_end "$what" "$pids"
    [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || fail "$what ended the run with $status: $out"
    case "$moment" in
    start-up)
        grep -qxF "client: stopped by SIG$signal during the start-up" <<<"$out" ||
            fail "$what: the client did not say it stopped: $out" ;;
    frames)
        grep -qx "client: ran [0-9]* frames in .*; stopped by SIG$signal; .*" <<<"$out" ||
            fail "$what: the client did not quit through its quit path: $out" ;;
    main-play)
        grep -qx "client: ran [0-9]* frames in .*; stopped by SIG$signal; game state 4; player Tester level 12" <<<"$out" ||
            fail "$what: the client did not quit through its quit path in main play: $out"
        clean "$what" "$out" ;;
    esac
    grep -q "Traceback" <<<"$out" && fail "$what: a traceback: $out"
done <<TABLE
setup INT script
setup TERM group
setup HUP script
setup QUIT group
configure INT script
configure HUP group
build INT group
build TERM script
build HUP group
build QUIT script
stand-in INT script
stand-in TERM group
stand-in HUP script
stand-in QUIT group
start-up INT group
start-up TERM script
start-up HUP group
start-up QUIT script
frames INT script
frames TERM group
frames HUP group
frames QUIT script
main-play INT group
main-play TERM script
main-play HUP group
main-play QUIT group
TABLE
exec 7<&-

# A stand-in server that stops during the run ends it: the script says so at
# once and the client quits through its quit path.
start_job --fresh --drive "$stops/stay.txt"
await_text "$stops/out" "main play: the main window shows" || fail "no main play: $(cat "$stops/out")"
stand_in=$(pgrep -P "$job" -x devserver) || fail "no stand-in under the script: $(cat "$stops/out")"
pids="$job $(run_pids "$job")"
kill -KILL "$stand_in"
await_end "a stand-in stopped in main play" "$pids"
[ "$status" -eq 1 ] || fail "a stand-in stopped in main play ended the run with $status: $out"
grep -qxF "scripts/play: the stand-in game server stopped during the run; the client stops" <<<"$out" ||
    fail "the script did not say the stand-in stopped: $out"
grep -qx "client: ran [0-9]* frames in .*; stopped by SIGTERM; game state 4; player Tester level 12" <<<"$out" ||
    fail "the client did not quit through its quit path when the stand-in stopped: $out"

# A KILL of the run's group as the stand-in server starts (here a second
# before it runs) leaves it without the script that started it: it stops at
# once. Started by hand from a shell that then ends, it stays up.
STALL=late start_job --frames 5
disown "$job"
await_text "$stops/mark" "" || fail "the stand-in did not start: $(cat "$stops/out")"
stand_in=$(cat "$stops/mark")
kill -KILL -- -"$job"
deadline=$((SECONDS + 20))
while alive "$stand_in" && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
if alive "$stand_in"; then
    kill -KILL "$stand_in"
    fail "a stand-in started after a KILL of the script's group stayed up"
fi
# shellcheck disable=SC2016 # the shell's own arguments
stand_in=$(bash -c '"$1" --port 0 --http-port 0 >"$2" 2>&1 & echo $!' _ "$build/tools/devserver" "$stops/hand.out")
job=$stand_in
await_text "$stops/hand.out" "devserver: content on " || fail "a stand-in started by hand did not start: $(cat "$stops/hand.out")"
sleep 0.5
alive "$stand_in" || fail "a stand-in started by hand stopped with the shell that started it: $(cat "$stops/hand.out")"
kill -TERM "$stand_in"
rm -rf "$stops"

# A KILL to the script's whole process group leaves the stand-in, which runs
# in a session of its own, without the process that started it: it stops too.
own=$(mktemp -d)
setsid scripts/play --frames 0 >"$own/out" 2>&1 &
group=$!
# Out of the shell's jobs: a killed job would have the shell write a note of
# it on the test's output.
disown "$group"
deadline=$((SECONDS + 60))
until grep -q "devserver: content on " "$own/out" 2>/dev/null || [ $SECONDS -ge $deadline ]; do sleep 0.2; done
stand_in=$(pgrep -P "$group" -x devserver)
[ -n "$stand_in" ] || fail "no stand-in under the script: $(cat "$own/out")"
kill -KILL -- -"$group"
deadline=$((SECONDS + 10))
while kill -0 "$stand_in" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.2; done
if kill -0 "$stand_in" 2>/dev/null; then
    kill -KILL "$stand_in"
    fail "the stand-in outlived a KILL of the script's group"
fi
rm -rf "$own"

# Bad input gets one line that says what is wrong, and a failing exit. The
# user's settings file is judged as the client judges it run directly: the
# client's own line for that file (at its own line and column; the table
# leaves the line out), and nothing of the script's.
bad=$(mktemp -d)
mkdir "$bad/content" "$bad/folder"
echo '{"debug": 3}' >"$bad/content/client.json"
mkfifo "$bad/fifo"
# 10 KB, nested past the client's depth.
python3 -c 'print("[" * 5000 + "]" * 5000)' >"$bad/deep.json"
head -c $((1024 * 1024 + 1)) /dev/zero | tr '\0' ' ' >"$bad/huge.json"
printf '# devserver: --text-lines /etc/passwd\nquit\n' >"$bad/drive.txt"
while IFS='|' read -r args settings want; do
    # A "\n" in the table is a line break in the file.
    [ -z "$settings" ] || printf '%b\n' "$settings" >"$bad/mine.json"
    # shellcheck disable=SC2086 # the arguments are words
    out=$(timeout 30 scripts/play $args 2>&1) && fail "scripts/play $args ($settings) passed: $out"
    rest=$(grep -v -e '^devserver: ' -e '^Run with --help for more information.$' <<<"$out")
    if [ -z "$want" ]; then
        # shellcheck disable=SC2086
        own=$(timeout 30 "$build/client" ${args/--fresh /} 2>&1) && fail "the client took $args ($settings): $own"
        want=$(grep -v '^Run with --help for more information.$' <<<"$own")
        [ "$(wc -l <<<"$want")" -eq 1 ] || fail "the client said more than one line for $args ($settings): $own"
    fi
    [ "$rest" = "$want" ] || fail "scripts/play $args ($settings) did not say only '$want': $out"
done <<TABLE
--battle||scripts/play: --battle wants a fixture name (content/devserver/battles/NAME.txt)
--battle= --frames 5||scripts/play: --battle wants a fixture name (content/devserver/battles/NAME.txt)
--drive $bad/drive.txt --frames 5||scripts/play: $bad/drive.txt: a server list must be a content/devserver/*.txt file: /etc/passwd
--drive=$bad/drive.txt --frames 5||scripts/play: $bad/drive.txt: a server list must be a content/devserver/*.txt file: /etc/passwd
--frames -3||
--content $bad/content --frames 5||
--config $bad/mine.json --frames 5|{"debug": 3}|
--config=$bad/mine.json --frames 5|{"debug": 3}|
--config $bad/mine.json --frames 5|{"dataFolder": 5}|
--fresh --config $bad/mine.json --frames 5|{"dataFolder": 5}|
--config $bad/mine.json --frames 5|{"payments": 7}|
--config $bad/mine.json --frames 5|{"payments": {"wechatUnifiedOrderUrl": 5}}|
--config $bad/mine.json --frames 5|{"debug": NaN}|
--config $bad/mine.json --frames 5|{"connectTimeoutSeconds": 1e400}|
--config $bad/mine.json --frames 5|{\n"debug": "\q"}|
--config $bad/deep.json --frames 5||
--config $bad/huge.json --frames 5||
--config $bad/fifo --frames 5||
--config $bad/folder --frames 5||
--config /dev/zero --frames 5||
--config $bad/none.json --frames 5||
--bundle-base nowhere --frames 5||
TABLE
# A file the client takes is taken, however much larger the file would be
# written out again: 1 MiB of settings, most of them short secrets.
python3 -c '
import sys
body = "{\"secrets\":{" + ",".join(f"\"k{i}\":\"\"" for i in range(80000)) + "}}"
open(sys.argv[1], "w").write(body.ljust(1 << 20))' "$bad/full.json"
out=$(timeout 30 scripts/play --config "$bad/full.json" --frames 5 2>&1) || fail "a settings file of 1 MiB was refused: $out"
# A misspelt setting is named in the user's file, and the run goes on.
echo '{"debg": true}' >"$bad/mine.json"
out=$(timeout 30 scripts/play --config "$bad/mine.json" --frames 5 2>&1) || fail "a misspelt setting stopped the run: $out"
grep -qF "client: warning: $bad/mine.json: configuration: unknown setting 'debg' is ignored; did you mean 'debug'?" <<<"$out" ||
    fail "the misspelt setting was not named in the user's file: $out"
rm -rf "$bad"

exec 4< <(exec python3 -c '
import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(1)
print(s.getsockname()[1], flush=True); time.sleep(60)')
holder=$!
read -r taken <&4
out=$(DEVSERVER_PORT=$taken timeout 60 scripts/play --frames 5 2>&1) && fail "a taken port passed: $out"
grep -q "Address already in use" <<<"$out" || fail "no reason given: $out"

# The sample's bundle address (127.0.0.1:8080) is held refused (bound, not
# listening) for this run, so that no other process's server can answer it.
exec 5< <(exec python3 -c '
import socket, sys, time
s = socket.socket()
for attempt in range(300):
    try:
        s.bind(("127.0.0.1", 8080)); break
    except OSError:
        time.sleep(0.1)  # another test of this machine may hold it a while
else:
    print("taken", flush=True); sys.exit()
print("held", flush=True); time.sleep(60)')
sample_port=$!
read -r sample_hold <&5
out=$(timeout 60 scripts/play --server "127.0.0.1:$taken" --frames 5 2>&1) || fail "--server failed: $out"
kill "$sample_port" 2>/dev/null || true
exec 5<&-
grep -q "At Most" <<<"$out" && fail "--server given twice: $out"
# With only the sample's bundle address nothing serves the bundles: the line
# of a failed download names the setting that moves them (unchecked when
# another process holds the port: its server may answer).
if [ "$sample_hold" = held ]; then
    grep -q "download frontend failed: .* (http://127.0.0.1:8080/bundles/ is the configuration's 'bundleBaseAddress')" <<<"$out" ||
        fail "a failed download does not name its setting: $out"
fi

# --help starts no server and lists the script's options beside the client's.
out=$(timeout 30 scripts/play --help 2>&1) || fail "--help failed: $out"
grep -q "devserver:" <<<"$out" && fail "--help started a server: $out"
grep -q -- "--battle NAME" <<<"$out" || fail "--help does not list the script's options: $out"
grep -q -- "--frames INT" <<<"$out" || fail "--help does not list the client's options: $out"
grep -q -- "--bundle-base" <<<"$out" || fail "--help does not list the options the script gives the client: $out"
# Nor does it build: with no client built it says so.
none=$(mktemp -d)
out=$(PLAY_NO_BUILD='' PLAY_BUILD_DIR=$none/build timeout 30 scripts/play --help 2>&1) || fail "--help failed: $out"
[ ! -e "$none/build" ] || fail "--help built the client: $out"
grep -qxF "Options of the client: $none/build/client is not built yet; scripts/play builds it, then --help lists them." <<<"$out" ||
    fail "--help without a built client does not say so: $out"
rm -rf "$none"

# A configuration file of one's own that names no bundle server of its own
# gets the stand-in's, as a plain run does; its data folder and its saved
# login stay its own, beside the file.
own=$(mktemp -d)
python3 -c '
import json, sys
s = json.load(open("content/client.json")); s["dataFolder"] = "mydata"; s["credentialFile"] = "login"
s.pop("bundleBaseAddress")
json.dump(s, open(sys.argv[1], "w"))' "$own/mine.json"
out=$(timeout 60 scripts/play --config "$own/mine.json" --drive content/drive/login.txt 2>&1) || fail "a --config run failed: $out"
grep -q "devserver: content: /linux/" <<<"$out" || fail "the --config run got no bundle from the stand-in: $out"
[ -d "$own/mydata" ] || fail "the --config run did not keep its own data folder: $out"
[ -f "$own/login" ] || fail "the --config run did not keep its saved login beside its file: $out"
clean "a --config run" "$out"
rm -rf "$own"
kill "$holder" 2>/dev/null
echo "ok"
