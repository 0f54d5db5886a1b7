#!/usr/bin/env python3
"""Checks that every translation unit of a configured build also compiles with clang 14.

Runs the compile commands of a build folder (compile_commands.json; the test build by default) through
clang++-14 with -fsyntax-only: the front end's whole semantic check (templates, coroutines, constexpr) without
code generation, so it needs no second build tree. The build folder must have been built once (the generated
protobuf headers come from it). Precompiled headers and gcc-only flags are left out.

  scripts/check-clang.py                       # build/test, all cores
  scripts/check-clang.py --build build/dev -j 6

Run it before landing a change that touches many sources; CI does not (it would add a second compiler's
pass). Exit codes: 0 every unit compiled, 1 some did not (their first errors are printed), 2 bad set-up.
"""

import argparse
import concurrent.futures
import json
import os
import shlex
import shutil
import subprocess
import sys

# Options of the build that clang does not take, or that tie a unit to gcc's precompiled headers.
DROPPED_WITH_VALUE = {"-include", "-o", "-MF", "-MT", "-MQ"}
DROPPED = {"-c", "-MD", "-MMD", "-Winvalid-pch", "-fno-sanitize-recover=undefined"}


def clang_command(entry, clang):
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    while args and os.path.basename(args[0]) in ("ccache", "sccache"):
        args = args[1:]
    out = [clang]
    skip = False
    for arg in args[1:]:
        if skip:
            skip = False
            continue
        if arg in DROPPED_WITH_VALUE:
            skip = True
            continue
        if arg in DROPPED:
            continue
        out.append(arg)
    return out + ["-fsyntax-only", "-Wno-unknown-warning-option"]


def check(entry, clang):
    result = subprocess.run(clang_command(entry, clang), cwd=entry["directory"], capture_output=True, text=True)
    errors = [line for line in result.stderr.splitlines() if ": error:" in line]
    return entry["file"], result.returncode, errors


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/test", help="the configured and built build folder")
    parser.add_argument("--clang", default="clang++-14", help="the clang driver")
    parser.add_argument("-j", type=int, default=os.cpu_count() or 4, help="parallel compiles")
    options = parser.parse_args()

    database = os.path.join(options.build, "compile_commands.json")
    if not os.path.exists(database):
        print(f"check-clang: no {database}; configure and build that folder first", file=sys.stderr)
        return 2
    if shutil.which(options.clang) is None:
        print(f"check-clang: no {options.clang}; `source scripts/setup.sh fuzz` installs it", file=sys.stderr)
        return 2
    with open(database, encoding="utf-8") as stream:
        # Generated sources (protobuf) are the protobuf compiler's, not ours.
        entries = [e for e in json.load(stream) if "/generated/" not in e["file"]]

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.j) as pool:
        for source, status, errors in pool.map(lambda e: check(e, options.clang), entries):
            if status != 0:
                failed.append((source, errors))
    for source, errors in sorted(failed):
        print(f"{source}:")
        for line in errors[:5] or ["(no error line; run the command by hand)"]:
            print(f"    {line}")
    print(f"check-clang: {len(entries) - len(failed)} of {len(entries)} units compile with {options.clang}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
