#!/usr/bin/env python3
"""Writes cmake/frame-order.txt: the functions of the idle main-play frame.

Runs the checkout's Release client (build/release: client, tools/devserver,
content_server) through scripts/play with the login drive followed by idle
main play, under valgrind's callgrind with its counting off; once the main
window has been up for a while it counts `--seconds` of idle frames, then the
run ends through the drive. Every function of the client that ran in those
frames is written, hottest first, one mangled name a line, then the globals
those functions read by address and the vtables of their classes, for the
Release link to place side by side (cmake/FrameOrder.cmake). Write the list again
after a change that moves the idle frame's work to other functions; a list
that has fallen behind still links, it only orders less.

    bench/frame_order.py [--seconds 20] [--out cmake/frame-order.txt] [TREE]

Needs valgrind (callgrind and callgrind_control) and binutils (nm, objdump).
"""

import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from client_idle_frame import Checkout  # noqa: E402

HEADER = """\
# The functions of an idle main-play frame, hottest first, then the data they
# read by address and their classes' vtables, for the Release link
# (cmake/FrameOrder.cmake). Written by bench/frame_order.py; do not edit.
"""

SHOWN = "CMainWindow is shown"


def drive_file(tree, folder, idle_seconds):
    """The login drive, its waits long enough for a client under valgrind, then idle main play."""
    steps = []
    with open(os.path.join(tree, "content", "drive", "login.txt")) as f:
        for line in f:
            words = line.split()
            if words[:1] in (["sleep"], ["quit"]):
                continue
            if words[:1] == ["wait"] and len(words) == 3:
                words[2] = str(max(float(words[2]), 300.0))
                line = " ".join(words)
            steps.append(line.rstrip("\n"))
    steps += [f"sleep {idle_seconds:.0f}", "quit"]
    path = os.path.join(folder, "drive.txt")
    with open(path, "w") as f:
        f.write("\n".join(steps) + "\n")
    return path


def counted_functions(profile, program):
    """{mangled name: instructions} of the functions of `program` in a callgrind profile."""
    names, objects = {}, {}
    cost = collections.Counter()
    current_object = current_function = None
    after_call = False
    with open(profile) as f:
        for line in f:
            m = re.match(r"^(c?)(ob|fn)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
            if m:
                called, kind, index, name = m.groups()
                table = objects if kind == "ob" else names
                if name:
                    table[index] = name
                if not called:
                    if kind == "ob":
                        current_object = table[index]
                    else:
                        current_function = table[index]
                continue
            if line.startswith("calls="):
                after_call = True  # the next cost line is the call's, inclusive
                continue
            m = re.match(r"^[-+*0-9]\S*\s+(\d+)", line)
            if m:
                if after_call:
                    after_call = False
                elif current_object == program:
                    cost[current_function] += int(m.group(1))
    return cost


def counting(pid, state):
    """Turns callgrind's counting in the client on or off."""
    done = subprocess.run(["callgrind_control", "-i", state, pid], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"frame_order: callgrind_control -i {state} failed:\n{done.stdout}{done.stderr}")


def data_symbols(program, functions):
    """The program's data that `functions` read by address, and the vtables of their classes.

    Read off the program itself: each function's code names the globals it
    reaches (objdump's notes on its address operands); a class with a member
    among them has its vtable looked at by every virtual call to it.
    """
    mangled = subprocess.run(["nm", program], capture_output=True, text=True, check=True).stdout.splitlines()
    demangled = subprocess.run(["nm", "-C", program], capture_output=True, text=True, check=True).stdout.splitlines()
    kinds, readable = {}, {}
    for plain, shown in zip(mangled, demangled):
        parts = plain.split(maxsplit=2)
        if len(parts) == 3:
            kinds[parts[2]] = parts[1]
            readable[parts[2]] = shown.split(maxsplit=2)[2] if len(shown.split(maxsplit=2)) == 3 else ""
    data_kinds = set("bBdDrRuV")
    wanted = set(functions)
    found = {}
    current = None
    dump = subprocess.Popen(["objdump", "-d", "--no-show-raw-insn", program], stdout=subprocess.PIPE, text=True)
    for line in dump.stdout:
        m = re.match(r"^[0-9a-f]+ <(.+)>:$", line)
        if m:
            current = m.group(1)
            continue
        if current in wanted:
            for m in re.finditer(r"# [0-9a-f]+ <([^>+]+)(?:\+0x[0-9a-f]+)?>", line):
                if kinds.get(m.group(1)) in data_kinds:
                    found.setdefault(m.group(1), None)
    dump.wait()
    members = [readable.get(f, "") for f in functions]
    for name, kind in kinds.items():
        shown = readable[name]
        if name.startswith("_ZTV") and kind in data_kinds and shown.startswith("vtable for "):
            owner = shown[len("vtable for "):] + "::"
            if any(m.startswith(owner) or (" " + owner) in m for m in members):
                found.setdefault(name, None)
    return list(found)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("tree", nargs="?", default=here, help="a work tree with a Release build (default: this one)")
    parser.add_argument("--seconds", type=float, default=20.0, help="idle main play counted")
    parser.add_argument("--settle", type=float, default=15.0, help="idle main play before the count starts")
    parser.add_argument("--out", help="the list written (default: TREE/cmake/frame-order.txt)")
    args = parser.parse_args()
    tree = os.path.abspath(args.tree)
    out = args.out or os.path.join(tree, "cmake", "frame-order.txt")
    for tool in ("valgrind", "callgrind_control"):
        if not shutil.which(tool):
            sys.exit(f"frame_order: {tool} is not installed (Debian package valgrind)")
    build = os.path.join(tree, "build", "release")
    program = os.path.realpath(os.path.join(build, "client"))
    if not os.path.exists(program):
        sys.exit(f"frame_order: no Release client in {build}")

    with tempfile.TemporaryDirectory() as folder:
        checkout = Checkout(tree, folder)
        # scripts/play starts whatever `client` its build folder holds: here
        # the real one under callgrind, counting nothing until told.
        wrapped = os.path.join(folder, "build")
        os.mkdir(wrapped)
        for name in ("tools", "content-server"):
            if os.path.exists(os.path.join(build, name)):
                os.symlink(os.path.join(build, name), os.path.join(wrapped, name))
        profile, pid_file = os.path.join(folder, "frame.cg"), os.path.join(folder, "client.pid")
        with open(os.path.join(wrapped, "client"), "w") as f:
            f.write("#!/bin/sh\n"
                    f"echo $$ > '{pid_file}'\n"
                    "exec valgrind --tool=callgrind --instr-atstart=no --demangle=no "
                    f"--callgrind-out-file='{profile}' '{program}' \"$@\"\n")
        os.chmod(os.path.join(wrapped, "client"), 0o755)
        env = dict(os.environ, PLAY_NO_BUILD="1", PLAY_BUILD_DIR=wrapped, DEVSERVER_HTTP_PORT=str(checkout.http_port))
        log_path = os.path.join(folder, "play.log")
        with open(log_path, "w") as log:
            play = subprocess.Popen(["scripts/play", "--config", checkout.config, "--drive",
                                     drive_file(tree, folder, args.settle + args.seconds + 30.0), "--seconds", "900"],
                                    cwd=tree, env=env, stdout=log, stderr=subprocess.STDOUT)
        try:
            while play.poll() is None:
                with open(log_path) as log:
                    if SHOWN in log.read():
                        break
                time.sleep(1)
            else:
                sys.exit("frame_order: the run ended before main play:\n" + open(log_path).read()[-2000:])
            time.sleep(args.settle)
            with open(pid_file) as f:
                pid = f.read().strip()
            counting(pid, "on")
            time.sleep(args.seconds)
            counting(pid, "off")
            play.wait()
        finally:
            if play.poll() is None:
                play.terminate()
                play.wait()
        if play.returncode != 0:
            sys.exit("frame_order: the run failed:\n" + open(log_path).read()[-2000:])
        cost = counted_functions(profile, program)
    if not cost:
        sys.exit("frame_order: the profile counted no function of the client")
    functions = [name for name, _ in sorted(cost.items(), key=lambda item: (-item[1], item[0]))]
    data = data_symbols(program, functions)
    with open(out, "w") as f:
        f.write(HEADER)
        f.write("".join(name + "\n" for name in functions + data))
    print(f"frame_order: {len(functions)} functions ({sum(cost.values())} instructions counted) "
          f"and {len(data)} data symbols, written to {out}")


if __name__ == "__main__":
    main()
