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
                                           # flags are the same), and the sources that await
                                           # in routines (the waits are aggregates, which clang 14 builds
                                           # from braces only) go through the front end

The precompiled headers and the protobuf compiler's outputs are built first for the two cheaper passes.
--quick checks the awaiting sources of one set of flags together, a few to a run of the front end (their
headers are parsed once), as one generated file that includes them; a run that fails is checked again in
parts, down to each failing source alone, so every failing source is reported with its own errors.
Exit codes: 0 every unit compiled, 1 some did not (their first errors are printed), 2 bad set-up.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Awaiting sources checked in one run of the front end: their headers are parsed once.
RUN_SIZE = 24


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


def ninja(build, targets, jobs, manifest="build.ninja"):
    """Builds `targets` (paths relative to the build folder), going on past failures; returns ninja's output."""
    result = subprocess.run(["ninja", "-C", build, "-f", manifest, "-k", "0", f"-j{jobs}", *targets],
                            capture_output=True, text=True)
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


def generated_manifest(build, outputs):
    """A ninja file of the build statements of the protobuf compiler that make `outputs`, without their
    order-only inputs: CMake orders a target's custom commands after the libraries the target links, built in
    full, and the check needs the generated headers only. Returns its path."""
    wanted = set(outputs)
    statements = []
    with open(os.path.join(build, "build.ninja"), encoding="utf-8") as stream:
        lines = stream.read().splitlines()
    for index, line in enumerate(lines):
        if not line.startswith("build ") or ": CUSTOM_COMMAND " not in line:
            continue
        made = line[len("build "):line.index(": CUSTOM_COMMAND ")].split(" | ")[0].split()
        if not wanted.intersection(made):
            continue
        statement = [line.split(" || ")[0]]
        for variable in lines[index + 1:]:
            if not variable.startswith("  "):
                break
            statement.append(variable)
        statements.append("\n".join(statement))
    path = os.path.join(build, "check-clang-generated.ninja")
    with open(path, "w", encoding="utf-8") as stream:
        stream.write(f"cmake_ninja_workdir = {build}/\n\nrule CUSTOM_COMMAND\n  command = $COMMAND\n"
                     "  description = $DESC\n\n" + "\n\n".join(statements) + "\n")
    return path


def pch_of(entry):
    """The precompiled header the unit loads (its absolute path), or None."""
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    for index, arg in enumerate(args[:-2]):
        if arg == "-include-pch" or (arg == "-Xclang" and args[index + 1] == "-include-pch"):
            path = args[index + 3] if arg == "-Xclang" else args[index + 1]
            return os.path.normpath(os.path.join(entry["directory"], path))
    return None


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


def awaits_in(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as stream:
            return "co_await" in stream.read()
    except OSError:
        return True


def is_source(path):
    return path.endswith((".cpp", ".cc", ".cxx"))


def awaiting_parts(entry, build):
    """The unit's sources that await, each as (entry, prelude, source): a unity batch of the build (a file
    of #include lines in the build folder) gives its awaiting sources, with the batch's lines that include
    no source as their prelude; any other unit gives its own source when it awaits."""
    if os.path.commonpath([build, entry["file"]]) != build:
        return [(entry, (), entry["file"])] if awaits_in(entry["file"]) else []
    try:
        with open(entry["file"], encoding="utf-8", errors="replace") as stream:
            lines = stream.read().splitlines()
    except OSError:
        return [(entry, (), entry["file"])]
    included = [re.fullmatch(r'\s*#\s*include\s+"([^"]+)"\s*', line) for line in lines]
    sources = [os.path.join(ROOT, m.group(1)) for m in included if m and is_source(m.group(1))]
    prelude = tuple(line for line, m in zip(lines, included) if not (m and is_source(m.group(1))))
    return [(entry, prelude, source) for source in sources if awaits_in(source)]


def apart_sources():
    """The sources that the unity builds compile on their own (cmake/UnityApart.cmake): a name at file
    scope they share with another source, or macros of their own. The check runs them alone too."""
    try:
        with open(os.path.join(ROOT, "cmake/UnityApart.cmake"), encoding="utf-8") as stream:
            listed = re.search(r"set\(ORVEL_UNITY_APART(.*?)\)", stream.read(), re.S)
    except OSError:
        return set()
    return {os.path.join(ROOT, name) for name in listed.group(1).split()} if listed else set()


def batches(parts, size, apart):
    """The parts that share their flags, folder and prelude, in even runs of up to `size`, a target's
    together (the unity builds already compile a target's sources together); a source listed twice under the
    same flags is checked once, and an apart source runs alone."""
    groups = {}
    for part in sorted(parts, key=lambda part: os.path.dirname(output_of(part[0]))):
        entry, prelude, source = part
        key = (entry["directory"], tuple(unit_command(entry, "")), prelude, source if source in apart else None)
        members = groups.setdefault(key, {})
        members.setdefault(source, part)
    runs = []
    for members in groups.values():
        members = list(members.values())
        count = -(-len(members) // size)
        runs += [members[i * len(members) // count:(i + 1) * len(members) // count] for i in range(count)]
    return runs


class Batcher:
    """Runs the front end over several sources of one set of flags as one generated file of #includes."""

    def __init__(self, build):
        self.folder = os.path.join(build, "check-clang")
        os.makedirs(self.folder, exist_ok=True)
        self.count = 0
        self.lock = threading.Lock()

    def check(self, run):
        entry, prelude, _ = run[0]
        if len(run) == 1 and not prelude:
            return check_syntax(entry)
        with self.lock:
            self.count += 1
            path = os.path.join(self.folder, f"run-{self.count}.cpp")
        with open(path, "w", encoding="utf-8") as stream:
            stream.write("\n".join(prelude + tuple(f'#include "{source}"' for _, _, source in run)) + "\n")
        try:
            return check_syntax(entry, path)
        finally:
            os.remove(path)

    def failing(self, run):
        """The run's failing sources with their first errors, and the errors of the runs that failed while
        their parts passed (a name that two of their sources define at file scope). A run that fails splits
        before the first source past its first that an error names (a name it redefines is an earlier
        source's, or its own fault is); else each of its sources is checked alone, as a run stops at its
        first fatal error and sees a header's error once."""
        _, code, errors = self.check(run)
        if code == 0:
            return {}, []
        if len(run) == 1:
            return {run[0][2]: errors}, []
        named = next((i for i, (_, _, source) in enumerate(run)
                      if i > 0 and any(e.startswith(source + ":") for e in errors)), None)
        failed, clashes = {}, []
        for part in ([run[:named], run[named:]] if named else [[part] for part in run]):
            part_failed, part_clashes = self.failing(part)
            failed.update(part_failed)
            clashes += part_clashes
        if not failed and not clashes:
            clashes.append(errors)
        return failed, clashes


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
    parts = []
    if options.syntax_only or options.quick:
        # The protobuf compiler's outputs (the generated units are its own, not checked: their headers are
        # what our units need) and the precompiled headers that the checked units load.
        generated = [os.path.relpath(e["file"], options.build) for e in units if e["file"].endswith(".pb.cc")]
        units = [e for e in units if not e["file"].endswith(".pb.cc")]
        loaded = {pch_of(e) for e in units}
        built = [output_of(e) for e in headers if os.path.join(options.build, output_of(e)) in loaded]
        status, output = ninja(options.build, generated, options.j, generated_manifest(options.build, generated))
        headers_status, log = ninja(options.build, built, options.j)
        status, output = status or headers_status, output + log
        failed.update({sources.get(k, k): v for k, v in failed_units(output).items()})
        if status != 0 and not failed:
            print(output[-4000:], file=sys.stderr)
            return 2
        jobs = [([e], None) for e in units]
        runs = []
        if options.quick:
            empty = os.path.join(options.build, "check-clang-empty.cpp")
            with open(empty, "w", encoding="utf-8") as stream:
                stream.write("// Loads the unit's precompiled header only.\n")
            # Units of one target mostly share their flags: the empty unit is checked once per set of flags.
            jobs = [(group, empty) for group in alike_groups(units, empty)]
            parts = [part for e in units for part in awaiting_parts(e, options.build)]
            runs = batches(parts, RUN_SIZE, apart_sources())
        batcher = Batcher(options.build)
        clashing = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=options.j) as pool:
            # The runs first: they are the longest.
            checked = [pool.submit(batcher.failing, run) for run in runs]
            results = pool.map(lambda job: (job[0], check_syntax(job[0][0], job[1])), jobs)
            for group, (_, code, errors) in results:
                if code != 0:
                    for entry in group:
                        failed.setdefault(entry["file"], errors)
            for future in checked:
                sources_failed, clashes = future.result()
                for source, errors in sources_failed.items():
                    failed.setdefault(source, errors)
                clashing += clashes
        for errors in clashing:
            print("check-clang: sources that pass apart fail in one run (a name two of them define at file "
                  "scope?), which costs the check more runs:\n    " + "\n    ".join(errors))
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
    failing = {e["file"] for e in units if e["file"] in failed}
    failing |= {e["file"] for e, _, source in parts if source in failed}
    print(f"check-clang: {len(units) - len(failing)} of {len(units)} units {mode} with {options.clang} "
          f"in {time.monotonic() - started:.0f} s")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
