#!/usr/bin/env python3
"""The real client's idle frame in main play: main-thread CPU a frame.

Each checkout given (a work tree with a Release build in build/release:
client, tools/devserver, content_server) runs scripts/play against the
stand-in servers with the login drive followed by idle main play, over a
data folder of its own. One first start fills that folder (the bundle cache
and the saved preferences, with the bundle server on a fixed port so that the
cache's keys hold); every measured run is a warm start over it.

Two measures, both taken inside the client by a small library loaded into it
(LD_PRELOAD; it acts only in the client's process and only on the frame
loop's pacing sleep, an absolute sleep on the monotonic clock):
- at exit: the main thread's CPU time, read by that thread as the process
  ends. Two lengths of idle play (--short and --long frames, 60 a second,
  far apart) give one idle frame's CPU as their difference over the
  difference of their frames, start-up, login and quit taken out (`a
  frame`). It holds the pacing sleep's own CPU too: `beyond the sleep` is
  the same difference less the CPU of the client's own pacing sleeps and of
  the library's clock reads. `floor` is a thread that only sleeps 1/60 s at
  a time on the same processor, for reference (with the same library in it).
- wake to sleep: the main thread's CPU from the return of one pacing sleep
  to the start of the next, each frame; the median over the second half of
  the long run's idle play, less one read of the CPU clock (the library's
  own, timed by the floor's program). It holds no sleep, so it is itself the
  CPU beyond the sleep, and it does not depend on the start's CPU. `in the
  sleep` is the same median of the pacing sleep's own CPU in the client.

A round runs every checkout side by side, each pinned to its own processor
(--cpus), the two lengths in turn; the processors go round from one round to
the next, so that each checkout meets each of them. Each figure is given as
its median over the rounds with the lowest and highest; the machine's load
is printed at the start and the end.

    bench/client_idle_frame.py [--rounds 6] [--cpus 3,5] TREE [TREE ...]
"""

import argparse
import json
import os
import re
import socket
import statistics
import subprocess
import sys
import tempfile
import threading

RAN = re.compile(r"client: ran (\d+) frames")

# Loaded into every process scripts/play starts; active only in the one whose
# executable is $IDLE_FRAME_PROGRAM. Each pacing sleep of the main thread is
# timed in that thread's CPU clock (the wake to this sleep, and the sleep);
# when the process ends the thread's CPU and the frames go to $IDLE_FRAME_OUT.
HOOK_C = r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { kMaxFrames = 1 << 20 };
typedef int (*SleepFn)(clockid_t, int, const struct timespec*, struct timespec*);
static SleepFn realSleep;
static int active;
static long long woke = -1;
static int interrupted;
static unsigned frames[kMaxFrames][2];
static int frameCount;

static long long CpuNs(void) {
    struct timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

__attribute__((constructor)) static void Start(void) {
    realSleep = (SleepFn)dlsym(RTLD_NEXT, "clock_nanosleep");
    const char* program = getenv("IDLE_FRAME_PROGRAM");
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (!program || n <= 0) return;
    self[n] = 0;
    active = strcmp(self, program) == 0;
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* at, struct timespec* left) {
    if (!active || clock != CLOCK_MONOTONIC || !(flags & TIMER_ABSTIME) || gettid() != getpid())
        return realSleep(clock, flags, at, left);
    const long long before = CpuNs();
    const int result = realSleep(clock, flags, at, left);
    const long long after = CpuNs();
    /* A sleep cut by a signal goes on in the next call: that frame is left out. */
    if (!interrupted && woke >= 0 && frameCount < kMaxFrames) {
        frames[frameCount][0] = (unsigned)(before - woke);
        frames[frameCount][1] = (unsigned)(after - before);
        ++frameCount;
    }
    interrupted = result == EINTR;
    woke = after;
    return result;
}

__attribute__((destructor)) static void End(void) {
    const char* out = getenv("IDLE_FRAME_OUT");
    if (!active || !out || gettid() != getpid()) return;
    const long long cpu = CpuNs();
    FILE* f = fopen(out, "w");
    if (!f) return;
    fprintf(f, "cpu %lld\n", cpu);
    for (int i = 0; i < frameCount; ++i) fprintf(f, "%u %u\n", frames[i][0], frames[i][1]);
    fclose(f);
}
"""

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
    const double sleep = ((cpu1.tv_sec - cpu0.tv_sec) + (cpu1.tv_nsec - cpu0.tv_nsec) * 1e-9) / sleeps;
    /* One read of the thread's CPU clock, as the library makes around each sleep. */
    const int reads = 10000;
    for (int i = 0; i < reads; ++i) clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
    for (int i = 0; i < reads; ++i) clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
    printf("%.9f %.9f\n", sleep, ((cpu1.tv_sec - cpu0.tv_sec) + (cpu1.tv_nsec - cpu0.tv_nsec) * 1e-9) / reads);
    return 0;
}
"""


def compile_helpers(folder):
    """(the hook library, the floor program), built in `folder`."""
    hook, floor = os.path.join(folder, "idle_frame_hook.so"), os.path.join(folder, "floor")
    for name, text in (("hook.c", HOOK_C), ("floor.c", FLOOR_C)):
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)
    subprocess.check_call(["cc", "-O2", "-shared", "-fPIC", "-o", hook, os.path.join(folder, "hook.c"), "-ldl"])
    subprocess.check_call(["cc", "-O2", "-o", floor, os.path.join(folder, "floor.c")])
    return hook, floor


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Checkout:
    """A work tree, its data folder and its settings, kept over the rounds."""

    def __init__(self, tree, folder):
        self.tree = tree
        self.build = os.path.join(tree, "build", "release")
        self.folder = tempfile.mkdtemp(dir=folder)
        self.http_port = free_port()
        with open(os.path.join(tree, "content", "client.json")) as f:
            settings = json.load(f)
        settings["dataFolder"] = os.path.join(self.folder, "data")
        self.config = os.path.join(self.folder, "client.json")
        with open(self.config, "w") as f:
            json.dump(settings, f, indent=4)
        self.runs = 0

    def drive_file(self, idle_frames):
        """The login drive with its closing pause replaced by `idle_frames` of main play."""
        steps = []
        with open(os.path.join(self.tree, "content", "drive", "login.txt")) as f:
            for line in f:
                if line.split()[:1] in (["sleep"], ["quit"]):
                    continue
                steps.append(line.rstrip("\n"))
        steps += [f"sleep {idle_frames / 60.0:.3f}", "quit"]
        path = os.path.join(self.folder, f"idle{idle_frames}.txt")
        with open(path, "w") as f:
            f.write("\n".join(steps) + "\n")
        return path

    def run(self, cpu, idle_frames, hook):
        """(main-thread CPU seconds at exit, frames, [(wake to sleep, sleep) seconds a frame])."""
        self.runs += 1
        out = os.path.join(self.folder, f"run{self.runs}.cpu")
        env = dict(os.environ, PLAY_NO_BUILD="1", PLAY_BUILD_DIR=self.build,
                   DEVSERVER_HTTP_PORT=str(self.http_port), LD_PRELOAD=hook,
                   IDLE_FRAME_PROGRAM=os.path.realpath(os.path.join(self.build, "client")), IDLE_FRAME_OUT=out)
        play = subprocess.run(["taskset", "-c", str(cpu), "scripts/play", "--config", self.config,
                               "--drive", self.drive_file(idle_frames), "--seconds", "300"],
                              cwd=self.tree, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        output = play.stdout.splitlines()
        frames = [int(m.group(1)) for line in output for m in [RAN.search(line)] if m]
        if (play.returncode != 0 or not frames or not os.path.exists(out)
                or any("[warning]" in l or "[error]" in l for l in output)):
            sys.exit(f"client_idle_frame: the run in {self.tree} failed:\n" + "\n".join(output[-20:]))
        with open(out) as f:
            cpu_ns = int(f.readline().split()[1])
            steps = [tuple(int(v) * 1e-9 for v in line.split()) for line in f]
        return cpu_ns * 1e-9, frames[-1], steps


def sleep_floor(program, cpu, hook, folder):
    """CPU seconds of one 1/60 s sleep on that processor, and of one read of the CPU clock."""
    env = dict(os.environ, LD_PRELOAD=hook, IDLE_FRAME_PROGRAM=os.path.realpath(program),
               IDLE_FRAME_OUT=os.path.join(folder, "floor.cpu"))
    sleep, read = subprocess.check_output(["taskset", "-c", str(cpu), program], env=env, text=True).split()
    return float(sleep), float(read)


def spread(values, unit="us"):
    return f"{statistics.median(values):.1f} {unit} ({min(values):.1f} to {max(values):.1f})"


def load():
    return "load {:.1f} {:.1f} {:.1f}".format(*os.getloadavg())


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("trees", nargs="+", help="work trees with a Release build in build/release")
    parser.add_argument("--rounds", type=int, default=6)
    parser.add_argument("--short", type=int, default=300, help="idle frames of the short run")
    parser.add_argument("--long", type=int, default=3300, help="idle frames of the long run")
    parser.add_argument("--cpus", default="3,5,7,9", help="processors, one a tree at least; they go round")
    args = parser.parse_args()
    cpus = [int(c) for c in args.cpus.split(",")]
    if len(cpus) < len(args.trees):
        sys.exit("client_idle_frame: give one processor a tree at least (--cpus)")
    if args.long - args.short < 600:
        sys.exit("client_idle_frame: --long wants 600 frames more than --short at least")
    print(f"start: {load()} (1, 5, 15 min); {os.cpu_count()} processors", flush=True)
    trees = [os.path.abspath(t) for t in args.trees]
    figures = {t: {"frame": [], "sleep": [], "beyond": [], "wake": [], "asleep": []} for t in trees}
    with tempfile.TemporaryDirectory() as folder:
        hook, floor_exe = compile_helpers(folder)
        checkouts = [Checkout(t, folder) for t in trees]

        def side_by_side(work):
            failures = []

            def guarded(checkout, i):
                try:
                    work(checkout, i)
                except SystemExit as e:
                    failures.append(str(e))

            threads = [threading.Thread(target=guarded, args=(c, i)) for i, c in enumerate(checkouts)]
            for t in threads:
                t.start()
            for t in threads:
                t.join()
            if failures:
                sys.exit("\n".join(failures))

        # One first start each fills the data folder that the warm starts find.
        side_by_side(lambda c, i: c.run(cpus[i], args.short, hook))
        for r in range(args.rounds):
            # The lengths in turn: the short run first in even rounds.
            lengths = [args.short, args.long] if r % 2 == 0 else [args.long, args.short]
            runs = {}

            def measure(checkout, i):
                cpu = cpus[(i + r) % len(cpus)]
                got = {n: checkout.run(cpu, n, hook) for n in lengths}
                runs[checkout.tree] = (cpu, got, sleep_floor(floor_exe, cpu, hook, checkout.folder))

            side_by_side(measure)
            for tree in trees:
                cpu, got, (floor, read) = runs[tree]
                (cpu_s, frames_s, _), (cpu_l, frames_l, steps) = got[args.short], got[args.long]
                per_frame = (cpu_l - cpu_s) / (frames_l - frames_s)
                # The sleeps' own CPU and the library's reads, in each run as a whole.
                asleep_s = sum(s[1] for s in got[args.short][2]) + 2 * read * len(got[args.short][2])
                asleep_l = sum(s[1] for s in steps) + 2 * read * len(steps)
                beyond = ((cpu_l - asleep_l) - (cpu_s - asleep_s)) / (frames_l - frames_s)
                idle = steps[len(steps) - args.long // 2:len(steps) - 10]
                wake = statistics.median(s[0] for s in idle) - read
                asleep = statistics.median(s[1] for s in idle) - read
                fig = figures[tree]
                fig["frame"].append(per_frame * 1e6)
                fig["sleep"].append(floor * 1e6)
                fig["beyond"].append(beyond * 1e6)
                fig["wake"].append(wake * 1e6)
                fig["asleep"].append(asleep * 1e6)
                print(f"round {r + 1} {tree} (cpu {cpu}): {per_frame * 1e6:.1f} us a frame ({frames_s} and "
                      f"{frames_l} frames), beyond the sleep {beyond * 1e6:.1f} us; floor {floor * 1e6:.1f} us; "
                      f"wake to sleep {wake * 1e6:.1f} us, in the sleep {asleep * 1e6:.1f} us", flush=True)
    print(f"end: {load()}")
    for tree in trees:
        fig = figures[tree]
        print(f"{tree}: over {args.rounds} rounds, median (lowest to highest): a frame {spread(fig['frame'])}, "
              f"beyond the sleep {spread(fig['beyond'])}, floor {spread(fig['sleep'])}, "
              f"wake to sleep {spread(fig['wake'])}, in the sleep {spread(fig['asleep'])}")


if __name__ == "__main__":
    main()
