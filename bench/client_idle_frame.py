#!/usr/bin/env python3
"""The real client's idle frame in main play: main-thread CPU a frame.

Each checkout given (a work tree with a Release build in build/release:
client, tools/devserver, content_server) runs scripts/play against the
stand-in servers with the login drive followed by two lengths of idle main
play (--short and --long frames, 60 a second), as a first start. The main
thread's CPU is read from /proc/PID/task/PID/schedstat until the client ends,
and the frames from its last line; the difference of the two runs, over the
difference of their frames, is the CPU of one idle frame with everything
before and after it (start-up, login, quit) taken out. It holds the pacing
sleep's own CPU too: `sleep_us` is that floor, a thread that only sleeps 1/60 s
at a time on the same processor. A round runs every checkout side by side,
each pinned to its own processor (--cpus), the two lengths in turn; the
figures are the medians over the rounds.

    bench/client_idle_frame.py [--rounds 4] [--cpus 3,5] TREE [TREE ...]
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time

RAN = re.compile(r"client: ran (\d+) frames")


def drive_file(tree, idle_frames, folder):
    """The login drive with its closing pause replaced by `idle_frames` of main play."""
    steps = []
    with open(os.path.join(tree, "content", "drive", "login.txt")) as f:
        for line in f:
            if line.split()[:1] in (["sleep"], ["quit"]):
                continue
            steps.append(line.rstrip("\n"))
    steps += [f"sleep {idle_frames / 60.0:.3f}", "quit"]
    path = os.path.join(folder, f"idle{idle_frames}.txt")
    with open(path, "w") as f:
        f.write("\n".join(steps) + "\n")
    return path


def main_thread_ns(pid):
    with open(f"/proc/{pid}/task/{pid}/schedstat") as f:
        return int(f.read().split()[0])


def find_client(parent, build):
    """The client process scripts/play started (a child of `parent`)."""
    target = os.path.realpath(os.path.join(build, "client"))
    for _ in range(2000):
        for child in open(f"/proc/{parent}/task/{parent}/children").read().split():
            try:
                if os.path.realpath(f"/proc/{child}/exe") == target:
                    return int(child)
            except OSError:
                pass
        time.sleep(0.005)
    return None


def run_client(tree, cpu, idle_frames, folder):
    """(main-thread CPU seconds, frames) of one run of the client."""
    build = os.path.join(tree, "build", "release")
    drive = drive_file(tree, idle_frames, folder)
    env = dict(os.environ, PLAY_NO_BUILD="1", PLAY_BUILD_DIR=build)
    play = subprocess.Popen(["taskset", "-c", str(cpu), "scripts/play", "--fresh", "--drive", drive,
                             "--seconds", "300"], cwd=tree, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True)
    output = []
    reader = threading.Thread(target=lambda: output.extend(play.stdout))
    reader.start()
    pid = find_client(play.pid, build)
    cpu_ns = 0
    while pid is not None:
        try:
            cpu_ns = main_thread_ns(pid)
        except (OSError, ValueError):
            break
        time.sleep(0.005)
    play.wait()
    reader.join()
    frames = [int(m.group(1)) for line in output for m in [RAN.search(line)] if m]
    if play.returncode != 0 or not frames or any("[warning]" in l or "[error]" in l for l in output):
        sys.exit(f"client_idle_frame: the run in {tree} failed:\n" + "".join(output[-20:]))
    return cpu_ns / 1e9, frames[-1]


# The floor: a thread that does nothing but sleep to the next 1/60 s as the
# client's frame loop does (to a reading of the monotonic clock).
FLOOR_C = r"""
#include <stdio.h>
#include <time.h>
int main(void) {
    struct timespec next, cpu0, cpu1;
    const int sleeps = 600;
    clock_gettime(CLOCK_MONOTONIC, &next);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
    for (int i = 0; i < sleeps; ++i) {
        next.tv_nsec += 16666667;
        if (next.tv_nsec >= 1000000000) { next.tv_nsec -= 1000000000; ++next.tv_sec; }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, NULL);
    }
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
    printf("%.9f\n", ((cpu1.tv_sec - cpu0.tv_sec) + (cpu1.tv_nsec - cpu0.tv_nsec) * 1e-9) / sleeps);
    return 0;
}
"""


def floor_program(folder):
    source, program = os.path.join(folder, "floor.c"), os.path.join(folder, "floor")
    with open(source, "w") as f:
        f.write(FLOOR_C)
    subprocess.check_call(["cc", "-O2", "-o", program, source])
    return program


def sleep_floor(program, cpu):
    """CPU seconds of one 1/60 s sleep on that processor."""
    return float(subprocess.check_output(["taskset", "-c", str(cpu), program], text=True))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("trees", nargs="+", help="work trees with a Release build in build/release")
    parser.add_argument("--rounds", type=int, default=4)
    parser.add_argument("--short", type=int, default=1200, help="idle frames of the short run")
    parser.add_argument("--long", type=int, default=1800, help="idle frames of the long run")
    parser.add_argument("--cpus", default="3,5,7,9", help="one processor a tree, in order")
    args = parser.parse_args()
    cpus = [int(c) for c in args.cpus.split(",")]
    if len(cpus) < len(args.trees):
        sys.exit("client_idle_frame: give one processor a tree (--cpus)")
    trees = [os.path.abspath(t) for t in args.trees]
    figures = {t: [] for t in trees}
    floors = {t: [] for t in trees}
    with tempfile.TemporaryDirectory() as folder:
        floor_exe = floor_program(folder)
        for r in range(args.rounds):
            # The lengths in turn: the short run first in even rounds.
            lengths = [args.short, args.long] if r % 2 == 0 else [args.long, args.short]
            runs = {}

            def measure(tree, cpu):
                got = {n: run_client(tree, cpu, n, tempfile.mkdtemp(dir=folder)) for n in lengths}
                runs[tree] = (got, sleep_floor(floor_exe, cpu))

            threads = [threading.Thread(target=measure, args=(t, c)) for t, c in zip(trees, cpus)]
            for t in threads:
                t.start()
            for t in threads:
                t.join()
            for tree in trees:
                got, floor = runs[tree]
                (cpu_s, frames_s), (cpu_l, frames_l) = got[args.short], got[args.long]
                per_frame = (cpu_l - cpu_s) / (frames_l - frames_s)
                figures[tree].append(per_frame * 1e6)
                floors[tree].append(floor * 1e6)
                print(f"round {r + 1} {tree}: {per_frame * 1e6:.1f} us a frame ({frames_s} and {frames_l} frames), "
                      f"sleep {floor * 1e6:.1f} us, beyond the sleep {(per_frame - floor) * 1e6:.1f} us", flush=True)
    for tree in trees:
        f, s = statistics.median(figures[tree]), statistics.median(floors[tree])
        beyond = statistics.median(a - b for a, b in zip(figures[tree], floors[tree]))
        print(f"{tree}: median {f:.1f} us a frame ({min(figures[tree]):.1f}-{max(figures[tree]):.1f}), "
              f"sleep_us {s:.1f}, beyond the sleep {beyond:.1f} us over {args.rounds} rounds")


if __name__ == "__main__":
    main()
