#!/usr/bin/env python3
"""Checks that every target also builds with clang 14, precompiled headers included.

Configures a build folder of its own with clang++-14 (build/clang by default: tests, fuzz targets and
benchmarks on, no sanitizers, -O0 without debug information, the compiler cache) and builds the object file
of every translation unit of every target, with the precompiled headers clang itself makes. What gcc
accepts and clang refuses shows here: a unit that clang's front end rejects, and a precompiled header that
does not fit a unit that reuses it (clang, unlike gcc, refuses such a unit). Nothing is linked.

  scripts/check-clang.py                   # every object, all cores
  scripts/check-clang.py --syntax-only     # every unit through the front end only (no code generation)
  scripts/check-clang.py --quick -j 8      # what CI runs: every unit's precompiled header is loaded with
                                           # the unit's own flags (an empty unit, once for the units whose
                                           # flags are the same), and the units that await
                                           # in routines (the waits are aggregates, which clang 14 builds
                                           # from braces only) go through the front end

The precompiled headers and the protobuf compiler's outputs are built first for the two cheaper passes.
Exit codes: 0 every unit compiled, 1 some did not (their first errors are printed), 2 bad set-up.
"""

import argparse
import concurrent.futures
import json
import os
import shlex
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def configure(build, clang):
    c_compiler = clang.replace("clang++", "clang")
    command = [
        "cmake", "-S", ROOT, "-B", build, "-G", "Ninja",
        f"-DCMAKE_C_COMPILER={c_compiler}", f"-DCMAKE_CXX_COMPILER={clang}",
        "-DCMAKE_BUILD_TYPE=Debug", "-DCMAKE_C_FLAGS_DEBUG=-O0 -g0", "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g0",
        "-DORVEL_BUILD_TESTS=ON", "-DORVEL_BUILD_BENCH=ON", "-DORVEL_DEBUG_CONSOLE=ON", "-DORVEL_SANITIZE=OFF",
        "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON",
    ]
    if shutil.which("ccache"):
        command += ["-DCMAKE_C_COMPILER_LAUNCHER=ccache", "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        print(result.stdout[-4000:] + result.stderr[-4000:], file=sys.stderr)
    return result.returncode == 0


def output_of(entry):
    if "output" in entry:
        return entry["output"]
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    return args[args.index("-o") + 1]


def ninja(build, targets, jobs):
    """Builds `targets` (paths relative to the build folder), going on past failures; returns ninja's output."""
    result = subprocess.run(["ninja", "-C", build, "-k", "0", f"-j{jobs}", *targets], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def failed_units(output):
    """The sources ninja reported failing, with their first error lines."""
    failed = {}
    current = None
    for line in output.splitlines():
        if line.startswith("FAILED: "):
            current = line[len("FAILED: "):].strip()
            failed[current] = []
        elif current is not None and "error:" in line and len(failed[current]) < 5:
            failed[current].append(line)
    return failed


def syntax_command(entry):
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    while args and os.path.basename(args[0]) in ("ccache", "sccache"):
        args = args[1:]
    out = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if arg in ("-c", "-MD", "-MMD"):
            continue
        out.append(arg)
    return out + ["-fsyntax-only"]


def unit_command(entry, source=None):
    """The front end's command over the unit's source, or over `source` with the unit's flags."""
    command = syntax_command(entry)
    if source is not None:
        command = [source if arg == entry["file"] else arg for arg in command]
    return command


def check_syntax(entry, source=None):
    """The front end over the unit's source, or over `source` with the unit's flags."""
    result = subprocess.run(unit_command(entry, source), cwd=entry["directory"], capture_output=True, text=True)
    errors = [line for line in result.stderr.splitlines() if "error:" in line]
    return entry["file"], result.returncode, errors


def alike_groups(entries, source):
    """The entries whose front end runs the same command over `source` (same flags, same folder), grouped:
    one run answers for each of its group."""
    groups = {}
    for entry in entries:
        key = (entry["directory"], tuple(unit_command(entry, source)))
        groups.setdefault(key, []).append(entry)
    return list(groups.values())


def awaits(entry):
    try:
        with open(entry["file"], encoding="utf-8", errors="replace") as stream:
            return "co_await" in stream.read()
    except OSError:
        return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build/clang"), help="the clang build folder")
    parser.add_argument("--clang", default="clang++-14", help="the clang driver")
    parser.add_argument("-j", type=int, default=os.cpu_count() or 4, help="parallel compiles")
    passes = parser.add_mutually_exclusive_group()
    passes.add_argument("--syntax-only", action="store_true", help="every unit, front end only")
    passes.add_argument("--quick", action="store_true", help="precompiled headers of every unit, awaiting units")
    options = parser.parse_args()

    for tool in (options.clang, "ninja", "cmake"):
        if shutil.which(tool) is None:
            print(f"check-clang: no {tool}; `source scripts/setup.sh fuzz` installs clang", file=sys.stderr)
            return 2
    started = time.monotonic()
    options.build = os.path.abspath(options.build)
    if not configure(options.build, options.clang):
        print("check-clang: the clang build folder does not configure", file=sys.stderr)
        return 2
    with open(os.path.join(options.build, "compile_commands.json"), encoding="utf-8") as stream:
        entries = json.load(stream)
    headers = [e for e in entries if e["file"].endswith("cmake_pch.hxx.cxx")]
    units = [e for e in entries if e not in headers]
    sources = {output_of(e): e["file"] for e in entries}

    failed = {}
    if options.syntax_only or options.quick:
        # The precompiled headers and the protobuf compiler's outputs (the generated units are its own, not
        # checked: their headers are what our units need).
        generated = [os.path.relpath(e["file"], options.build) for e in units if e["file"].endswith(".pb.cc")]
        status, output = ninja(options.build, [output_of(e) for e in headers] + generated, options.j)
        failed.update({sources.get(k, k): v for k, v in failed_units(output).items()})
        if status != 0 and not failed:
            print(output[-4000:], file=sys.stderr)
            return 2
        units = [e for e in units if not e["file"].endswith(".pb.cc")]
        jobs = [([e], None) for e in units]
        if options.quick:
            empty = os.path.join(options.build, "check-clang-empty.cpp")
            with open(empty, "w", encoding="utf-8") as stream:
                stream.write("// Loads the unit's precompiled header only.\n")
            # Units of one target mostly share their flags: the empty unit is checked once per set of flags.
            jobs = [(group, empty) for group in alike_groups(units, empty)]
            jobs += [([e], None) for e in units if awaits(e)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=options.j) as pool:
            results = pool.map(lambda job: (job[0], check_syntax(job[0][0], job[1])), jobs)
            for group, (_, code, errors) in results:
                if code != 0:
                    for entry in group:
                        failed.setdefault(entry["file"], errors)
    else:
        status, output = ninja(options.build, [output_of(e) for e in entries], options.j)
        failed.update({sources.get(k, k): v for k, v in failed_units(output).items()})
        if status != 0 and not failed:
            print(output[-4000:], file=sys.stderr)
            return 2
    for source, errors in sorted(failed.items()):
        print(f"{source}:")
        for line in errors or ["(no error line; build it by hand)"]:
            print(f"    {line}")
    mode = "built" if not (options.syntax_only or options.quick) else "checked"
    print(f"check-clang: {len(units) - len(failed)} of {len(units)} units {mode} with {options.clang} "
          f"in {time.monotonic() - started:.0f} s")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
