#!/usr/bin/env bash
# Prints the figures of how modular the tree is, one labelled line each, so that a change can give them
# before and after:
#
#   scripts/module-figures.sh [--no-graph] [TREE]
#
# TREE is the source tree to measure (default: the one holding this script). The library graph needs a cmake
# configure of the test preset into a temporary folder (a few seconds, removed afterwards); --no-graph skips it.
# Every figure is a rough textual count (grep, or a small brace-matching scan); each comment says what it counts.
# "Sources" are the C++ files outside tests/, bench/, fuzz/ and build/; "all files" include the tests.
set -euo pipefail

graph=1
if [[ "${1:-}" == "--no-graph" ]]; then
    graph=0
    shift
fi
root="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
cd "$root"

# The C++ files measured, relative to the tree, one a line.
list_cpp() { # list_cpp all|sources
    local prune=(-path ./build -o -path ./.git -o -path ./content)
    if [[ "$1" == sources ]]; then
        prune+=(-o -path ./tests -o -path ./bench -o -path ./fuzz)
    fi
    find . \( "${prune[@]}" \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort
}
all_files="$(mktemp)"
src_files="$(mktemp)"
work="$(mktemp -d)"
trap 'rm -f "$all_files" "$src_files"; rm -rf "$work"' EXIT
list_cpp all >"$all_files"
list_cpp sources >"$src_files"

# count_matches FILELIST REGEX: occurrences (not lines) of an extended regex in the listed files.
count_matches() { { xargs -d '\n' grep -ohE -- "$2" <"$1" 2>/dev/null || true; } | wc -l; }
# count_files FILELIST REGEX: listed files holding an extended regex at least once.
count_files() { { xargs -d '\n' grep -lE -- "$2" <"$1" 2>/dev/null || true; } | wc -l; }
# lines_in FILE REGEX: lines of one file matching an extended regex (0 when the file is missing).
lines_in() { if [[ -f "$1" ]]; then grep -ciE -- "$2" "$1" || true; else echo 0; fi; }
say() { printf '%-58s %s\n' "$1" "$2"; }

echo "tree: $root ($(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo 'not a git checkout'))"

# --- Layers ---------------------------------------------------------------------------------------------------
# Longest chain of our own libraries in the target graph of `cmake --graphviz`, counted in libraries (levels).
# Executables, test suites and fixtures, fuzz drivers and the precompiled-header libraries are left out, and
# so are outside packages.
if ((graph)); then
    cfg="$work/cfg"
    mkdir -p "$cfg"
    printf 'set(GRAPHVIZ_%s FALSE)\n' EXTERNAL_LIBS GENERATE_PER_TARGET GENERATE_DEPENDERS \
        >"$cfg/CMakeGraphVizOptions.cmake"
    if cmake --preset test -S "$root" -B "$cfg" --graphviz="$cfg/targets.dot" >"$cfg/configure.log" 2>&1; then
        python3 - "$cfg/targets.dot" <<'PY'
import re, sys
nodes, edges = {}, {}
for line in open(sys.argv[1]):
    m = re.match(r'\s*"(node\d+)" \[ label = "([^"]+)", shape = (\w+)', line)
    if m:
        nodes[m.group(1)] = (m.group(2), m.group(3))
        continue
    m = re.match(r'\s*"(node\d+)" -> "(node\d+)"', line)
    if m:
        edges.setdefault(m.group(1), set()).add(m.group(2))
skip = re.compile(r'test|fuzz|_pch_|suite_clock')
libs = {n for n, (label, shape) in nodes.items()
        if shape not in ('egg', 'box') and label.startswith('orvel_') and not skip.search(label)}
memo, onstack = {}, set()
def chain(n):  # the longest chain of libraries starting at n
    if n in memo:
        return memo[n]
    onstack.add(n)
    best = []
    for d in sorted(edges.get(n, ())):
        if d in libs and d not in onstack:
            c = chain(d)
            if len(c) > len(best):
                best = c
    onstack.discard(n)
    memo[n] = [n] + best
    return memo[n]
longest = max((chain(n) for n in sorted(libs)), key=len, default=[])  # the first of equal chains
print('%-58s %s' % ('library graph depth (libraries on the longest chain)', len(longest)))
print('%-58s %s' % ('  our libraries in the graph', len(libs)))
print('  longest chain: ' + ' > '.join(nodes[n][0].removeprefix('orvel_') for n in longest))
PY
    else
        echo "library graph: cmake configure failed (see the log below)" >&2
        tail -5 "$cfg/configure.log" >&2
    fi
fi

# Folder cycles, at two grains: top-level folders (liveops, ui), and second-level folders (liveops/activity,
# ui/level; a file directly in a top-level folder counts as that folder). "A includes B" when a source in A has
# a quoted #include of a path in B; a cycle is a strongly connected group of folders.
python3 - "$src_files" <<'PY'
import os, re, sys
files = [l.strip() for l in open(sys.argv[1]) if l.strip()]
tops = {f.split('/')[0] for f in files if '/' in f}
inc = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
pairs = []  # (including file, included path)
for f in files:
    for line in open(f, errors='replace'):
        m = inc.match(line)
        if not m:
            continue
        target = m.group(1)
        if not os.path.exists(target):
            local = os.path.normpath(os.path.join(os.path.dirname(f), target))
            if os.path.exists(local):
                target = local
            elif target.split('/')[0] not in tops:
                continue  # an outside or generated header of no folder of ours
        pairs.append((f, target))
def cycles(levels):
    def folder(path):
        parts = path.split('/')[:-1]
        return '/'.join(parts[:levels]) if parts else None
    graph = {}
    for f, t in pairs:
        a, b = folder(f), folder(t)
        if a and b and a != b:
            graph.setdefault(a, set()).add(b)
    index, low, stack, onstack, groups = {}, {}, [], set(), []
    def visit(v):  # Tarjan's strongly connected components
        index[v] = low[v] = len(index)
        stack.append(v); onstack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w); low[v] = min(low[v], low[w])
            elif w in onstack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop(); onstack.discard(w); group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))
    for v in sorted(set(graph) | {b for bs in graph.values() for b in bs}):
        if v not in index:
            visit(v)
    return sorted(groups)
for levels, label in ((1, 'top-level'), (2, 'second-level')):
    groups = cycles(levels)
    across = sum(1 for g in groups if len({f.split('/')[0] for f in g}) > 1)
    print('%-58s %s' % ('folder cycles, %s folders (across top-level)' % label, '%d (%d)' % (len(groups), across)))
    for g in groups:
        print('  cycle: ' + ' - '.join(g))
PY

# --- A new event: the pinata as the sample ---------------------------------------------------------------------
# Lines naming the event in the lists a new event is added to (each such line is one edit): the folder list in
# liveops/CMakeLists.txt, the composition (its members and steps when they were written out by hand), the
# template of the generated table of makers and the tests' CMake file.
event=pinata
edits=0
for f in liveops/CMakeLists.txt liveops/LiveOpsComposition.h liveops/LiveOpsComposition.cpp \
    liveops/LiveOpsModuleTable.cpp.in tests/liveops/CMakeLists.txt; do
    n=$(lines_in "$f" "$event")
    edits=$((edits + n))
    say "  $f lines naming the $event" "$n"
done
say "edits a new event needs in the lists (lines naming the $event)" "$edits"
# Files outside the event's own folders (liveops/pinata/, tests/liveops/pinata/) that name it, C++ and CMake
# files with the tests: in any identifier (PinataTables, m_pinata) and as a word of its own (pinata::, "pinata");
# "lower layers" leaves out liveops/, app/, debug/, tools/ and the tests.
find . \( -path ./build -o -path ./.git -o -path ./content \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name CMakeLists.txt \) -print | sed 's|^\./||' |
    grep -vE "^(tests/)?liveops/$event/" >"$work/outside"
lower='^(liveops|app|debug|tools|tests|bench|fuzz)/'
xargs -d '\n' grep -liE -- "$event" <"$work/outside" >"$work/naming" || true
xargs -d '\n' grep -liwE -- "$event" <"$work/outside" >"$work/word" || true
say "files outside the $event's folders naming it (lower layers)" \
    "$(wc -l <"$work/naming") ($(grep -cvE "$lower" "$work/naming" || true))"
say "  naming it as a word of its own (lower layers)" \
    "$(wc -l <"$work/word") ($(grep -cvE "$lower" "$work/word" || true))"

# Lines declaring a virtual (destructors included) in the two interfaces every event implements.
say "virtuals in ui/level/events/LevelEventServices.h" "$(lines_in ui/level/events/LevelEventServices.h '\bvirtual\b')"
say "virtuals in meta/main_screen/entries/MainScreenFeatures.h" \
    "$(lines_in meta/main_screen/entries/MainScreenFeatures.h '\bvirtual\b')"

# --- Composition ---------------------------------------------------------------------------------------------
# The player accessor written out as an options lambda in each composition.
lambda='services\.player \? services\.player\(\) : nullptr'
say "options lambda (player accessor) in LiveOpsComposition.cpp" \
    "$(grep -oE "$lambda" liveops/LiveOpsComposition.cpp 2>/dev/null | wc -l)"
say "options lambda (player accessor) in all files" "$(count_matches "$all_files" "$lambda")"
# Prefab type registrations called from the start-up list (calls of a Register...() function).
startup_types=app/compositions/StartupTypes.cpp
[[ -f "$startup_types" ]] || startup_types=app/startup/StartupTypes.cpp
say "StartupTypes.cpp registration calls" "$(lines_in "$startup_types" '^\s*[A-Za-z_:]*register\w*\(\);')"
say "  of them shop features" "$(lines_in "$startup_types" '^\s*shop::[A-Za-z_:]*register\w*\(\);')"
say "'static const bool registered' guards in sources" "$(count_matches "$src_files" 'static const bool registered')"
# The compositions kept in app/ though they compose meta's features.
say "compositions in app/compositions/ (.cpp files)" "$(find app/compositions -name '*.cpp' 2>/dev/null | wc -l)"
story_composition=app/compositions/StoryComposition.cpp
[[ -f "$story_composition" ]] || story_composition=meta/composition/StoryComposition.cpp
if [[ -f "$story_composition" ]]; then
    say "  StoryComposition.cpp lines / includes" \
        "$(wc -l <"$story_composition") / $(lines_in "$story_composition" '^\s*#\s*include')"
fi
# Opaque members of the start-up object: calls of SetMember/GetMember outside its own files.
say "SetMember/GetMember uses in sources" \
    "$(grep -vE '^app/startup/OrvelGame\.(h|cpp)$' "$src_files" | count_matches /dev/stdin '\b(Set|Get)Member\b')"
# Files of meta/main_screen/ still declaring the story's namespace.
say "meta/main_screen files in namespace orvel::meta::story" \
    "$(grep -E '^meta/main_screen/' "$src_files" | count_files /dev/stdin 'namespace orvel::meta::story\b($|[^:])')"

# --- Layering by header --------------------------------------------------------------------------------------
# Files (tests included) outside ui/level including its text helpers; liveops and social including profile's
# widgets (include lines).
say "files outside ui/level including LevelPanelText.h" \
    "$(grep -vE '^ui/level/' "$all_files" | count_files /dev/stdin '#\s*include\s+"ui/level/LevelPanelText\.h"')"
grep -E '^(liveops|social)/' "$all_files" >"$work/ls" || true
say "liveops+social includes of UIUserCardBtnTrigger.h" \
    "$(count_matches "$work/ls" '#\s*include\s+"[^"]*/UIUserCardBtnTrigger\.h"')"
say "liveops+social includes of AvatarFrame.h" "$(count_matches "$work/ls" '#\s*include\s+"[^"]*/AvatarFrame\.h"')"

# --- Hidden state ----------------------------------------------------------------------------------------------
# Static seams: static Install.../Set... functions declared in source headers.
grep -E '\.h$' "$src_files" >"$work/headers" || true
say "static Install/Set seams (declarations in headers)" \
    "$(count_matches "$work/headers" 'static\s+void\s+(Install\w*|Set|Set[A-Z]\w*)\s*\(')"
# Of those, the ones whose storage is still a static of their own. A seam is in the context when the file of its
# definition (Class::Name( starting a line of a source, or an inline body in the header) keeps a slot of the
# platform::Context, or when it keeps no storage of its own and forwards to definitions that are in the context
# by the same rule (MakeUpComposition::Install to LooksServices::Install, in another file). The feature
# factories' Install(player::FeatureFactories&, ...) registers a factory and keeps nothing: counted apart.
python3 - "$work/headers" "$src_files" <<'PY'
import re, sys
headers = [l.strip() for l in open(sys.argv[1]) if l.strip()]
sources = [l.strip() for l in open(sys.argv[2]) if l.strip().endswith('.cpp')]
decl = re.compile(r'static\s+void\s+(Install\w*|Set|Set[A-Z]\w*)\s*\(([^)]*)')
klass = re.compile(r'^\s*(?:class|struct)\s+(\w+)[^;]*$')
uses = lambda text: 'ContextSlot<' in text or 'Context::Current()' in text
texts = {}
def text(path):
    if path not in texts:
        texts[path] = open(path, errors='replace').read()
    return texts[path]
def closing(s, i):  # the index after the bracket that closes the one at s[i]
    pair = {'(': ')', '{': '}'}[s[i]]
    depth = 0
    for j in range(i, len(s)):
        if s[j] == s[i]:
            depth += 1
        elif s[j] == pair:
            depth -= 1
            if depth == 0:
                return j + 1
    return len(s)
# The definitions that start a line of a source (namespaces are not indented here; a line ending in ';' is a
# declaration or a call): Class::Name( under (class, name), a free function under (file, name).
definition = re.compile(r'^(?!\s)[^\n;]*?\b(?:(\w+)::)?(\w+)\s*\(', re.M)
defs = {}
for c in sources:
    s = text(c)
    for m in definition.finditer(s):
        params_end = closing(s, m.end() - 1)
        brace = s.find('{', params_end)
        if brace < 0 or re.search(r'[;=]', s[params_end:brace]):
            continue
        body = s[brace:closing(s, brace)]
        defs.setdefault((m.group(1) or c, m.group(2)), []).append((c, s[m.end():params_end - 1], body))
# Storage of a definition's own (rough): a static local that is no constant (the prefab types' `registered`
# guards, counted above, left out), or a variable of its file's own scope that its body names: a static, a
# g_/s_ variable or a class's static member defined at the first column.
static_local = re.compile(r'^\s+static\s+(?!const\b|constexpr\b)[^()=;{}]*?\b(\w+)\s*(?:=|;|\{)', re.M)
file_var = re.compile(r'^static\s+(?!const\b|constexpr\b)[^()=;{}]*?\b(\w+)\s*(?:=|;|\{)'
                      r'|^[\w:<>*& ]*\b([gs]_\w+)\s*(?:=|;|\{)'
                      r'|^(?!const\b|constexpr\b|using\b|return\b)[A-Za-z_][\w:<>*& ]*[ *&]\w+::(\w+)\s*(?:=|;|\{)', re.M)
file_vars = {}
def keeps_own(f, body):
    if f not in file_vars:
        file_vars[f] = {n for m in file_var.finditer(text(f)) for n in m.groups() if n}
    return any(n != 'registered' for n in static_local.findall(body)) or \
        any(re.search(r'\b%s\b' % n, body) for n in file_vars[f])
param = re.compile(r'([A-Za-z_][\w:]*)\s*(?:<[^<>]*>)?\s*[&*]+\s*(\w+)\s*$')
qualified = re.compile(r'\b(\w+)::(\w+)\s*\(')
unqualified = re.compile(r'(?<![\w:.>])(\w+)\s*\(')
member = re.compile(r'\b(\w+)\s*(?:\.|->)\s*(\w+)\s*\(')
def callees(cls, f, params, body):  # what a body calls that is defined here: by class, own class, file, parameter
    types = {}
    for p in params.split(','):
        m = param.search(p.split('=')[0].strip())
        if m:
            types[m.group(2)] = m.group(1).split('::')[-1]
    found = set(qualified.findall(body))
    found |= {k for n in unqualified.findall(body) for k in ((cls, n), (f, n))}
    found |= {(types[v], n) for v, n in member.findall(body) if v in types}
    return {k for k in found if k in defs}
memo = {}
def in_context(key, depth=3):
    # Its file keeps a slot of the context; or, keeping no storage of its own (nor through a function of its
    # file), it calls a definition that is in the context by the same rule, a few calls deep.
    if (key, depth) in memo:
        return memo[key, depth]
    memo[key, depth] = False  # a cycle adds nothing
    found = any(uses(text(f)) for f, _, _ in defs[key])
    if not found and depth > 0:
        for f, params, body in defs[key]:
            called = callees(key[0], f, params, body)
            if keeps_own(f, body) or any(keeps_own(g, b) for k in called for g, _, b in defs[k] if g == f):
                break
            if any(in_context(k, depth - 1) for k in called):
                found = True
                break
    memo[key, depth] = found
    return found
outside = registrations = 0
names = []
for h in headers:
    classes = sorted({m.group(1) for m in map(klass.match, text(h).split('\n')) if m})
    for line in text(h).split('\n'):
        for d in decl.finditer(line):
            if 'FeatureFactories' in d.group(2):
                registrations += 1
                continue
            if '{' in line[d.end():] and uses(text(h)):
                continue
            if not any(in_context((c, d.group(1))) for c in classes if (c, d.group(1)) in defs):
                outside += 1
                names.append('%s %s' % (h, d.group(1)))
print('%-58s %s' % ('  static seams outside the context', outside))
for n in names:
    print('    outside: ' + n)
print('%-58s %s' % ('  feature factory registrations (no storage)', registrations))
PY
say "UIServices:: calls in sources" "$(count_matches "$src_files" '\bUIServices::')"
# g_ pointers: pointer variables named g_... declared on their own line, in sources.
say "g_ pointers in sources" \
    "$(count_matches "$src_files" '^\s*(inline\s+|static\s+)?(const\s+)?[A-Za-z_:<>]+\s*\*\s*g_\w+\s*(=|;|\{)')"
say "shared_ptr<bool> alive flags in sources" "$(count_matches "$src_files" 'shared_ptr<bool>')"
# Manual removes of subscriptions: .Remove( / ->Remove( on a name declared somewhere as an Event<...>.
events="$({ xargs -d '\n' grep -ohE '\bEvent<[^;{(]*>\s+&?\w+\s*(;|\(|\{|=)' <"$src_files" || true; } |
    sed -E 's/.*>\s+&?(\w+)\s*.$/\1/' | sort -u | paste -sd'|')"
say "manual .Remove( of event subscriptions in sources" \
    "$(if [[ -n "$events" ]]; then count_matches "$src_files" "\\b($events)(\\(\\))?(\\.|->)Remove\\("
    else echo 0; fi)"
# The other id-based removes: a UI event's RemoveListener( and the engine's RemoveFrameHook( (their own
# definitions left out), in sources.
say "manual RemoveListener( / RemoveFrameHook( in sources" \
    "$(count_matches "$src_files" '(\.|->)(RemoveListener|RemoveFrameHook)\(')"
# Their scoped forms: subscription and lifetime-token members (platform::Subscription, platform::LifetimeToken).
say "scoped subscription / lifetime token members in sources" \
    "$(count_matches "$src_files" '^\s*(platform::)?(Subscription|LifetimeToken) \w+( \w+)*(;|,)')"
# Uses of the check macros (ORVEL_CHECK, ORVEL_CHECK_RET, ...) outside their own header, tests included.
say "ORVEL_CHECK uses (the family, all files)" \
    "$(grep -v 'platform/core/Check\.h' "$all_files" | count_matches /dev/stdin '\bORVEL_CHECK\w*\(')"
# Silent null guards: an `if (!x` or `== nullptr` test whose statement returns (on its line or the next one,
# so ORVEL_CHECK's own expansions are not among them), in sources.
say "silent null guards in sources (rough)" \
    "$(xargs -d '\n' awk ' # one count per batch of files xargs makes, summed below
        /if \((![A-Za-z_]|[^()]*== nullptr)/ { if ($0 ~ /return/) { n++; next } pending = 1; next }
        pending && /^[ \t]*return/ { n++ }
        { pending = 0 }
        END { print n + 0 }' <"$src_files" | awk '{ n += $1 } END { print n + 0 }')"

# --- Size ------------------------------------------------------------------------------------------------------
# Function bodies in source .cpp files, found by brace matching over code with comments, strings and
# preprocessor lines blanked; a span runs from the line of the function's name to its closing brace.
python3 - "$src_files" <<'PY'
import re, sys
files = [l.strip() for l in open(sys.argv[1]) if l.strip().endswith('.cpp')]
def blank(text):
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i); j = n if j < 0 else j
            out.append(' ' * (j - i)); i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2); j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j])); i = j
        elif c == 'R' and text.startswith('"', i + 1) and (i == 0 or not (text[i-1].isalnum() or text[i-1] == '_')):
            k = text.find('(', i + 2); delim = ')' + text[i+2:k] + '"'
            j = text.find(delim, k); j = n if j < 0 else j + len(delim)
            out.append('""' + re.sub(r'[^\n]', ' ', text[i+2:j])); i = j
        elif c in '"\'' and not (c == "'" and i > 0 and text[i-1].isalnum()):  # 1'000 is a digit separator
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(c + ' ' * (min(j, n) - i - 1) + c); i = j + 1
        elif c == '#' and (i == 0 or text[i-1] == '\n' or text[:i].rstrip(' \t').endswith('\n')):
            j = i
            while True:
                e = text.find('\n', j); e = n if e < 0 else e
                if e > 0 and text[e-1] == '\\':
                    j = e + 1; continue
                break
            out.append(re.sub(r'[^\n]', ' ', text[i:e])); i = e
        else:
            out.append(c); i += 1
    return ''.join(out)
sig = re.compile(r'\)\s*(const|noexcept|override|final|mutable|&|&&|->\s*[\w:<>,\s*&]+)*\s*$')
found = []
for f in files:
    code = blank(open(f, errors='replace').read())
    # Open braces: ('body', first line, name) for a function, 'ns'/'class' where a function may start, 'other'
    # for any other brace at that level (an initializer), 'inner' for braces inside a body or parentheses.
    scopes, header_start, parens = [], 0, 0
    in_body = lambda: any(s != 'ns' and s != 'class' for s in scopes)
    for i, c in enumerate(code):
        if c == '(':
            parens += 1
        elif c == ')':
            parens -= 1
        elif c == ';' and parens == 0 and not in_body():
            header_start = i + 1
        elif c == '{':
            if in_body() or parens > 0:
                scopes.append('inner')
                continue
            header = code[header_start:i]
            flat = ' '.join(header.split())
            init = re.search(r'\)\s*:(?!:)', header)
            if re.search(r'\bnamespace\b|^extern\s*"\s*"$', flat):
                scopes.append('ns'); header_start = i + 1
            elif re.search(r'\b(class|struct|union|enum)\b[^()]*$', flat):
                scopes.append('class'); header_start = i + 1
            elif sig.search(flat) or (init and re.search(r'[)}]\s*$', flat)):
                # The name is the identifier before the parameter list's opening parenthesis.
                cut = header[:init.start() + 1] if init else header
                m = re.search(r'([~\w:]+)\s*(<[^()]*>)?\s*\(', cut)
                name = m.group(1) if m else '?'
                name_pos = header_start + (m.start(1) if m else 0)
                scopes.append(('body', code.count('\n', 0, name_pos) + 1, name))
            else:
                scopes.append('other')
        elif c == '}' and scopes:
            s = scopes.pop()
            if isinstance(s, tuple):
                found.append((code.count('\n', 0, i) + 1 - s[1] + 1, f, s[1], s[2]))
            if not in_body() and s != 'inner' and s != 'other':
                header_start = i + 1
long = sorted((x for x in found if x[0] > 150), reverse=True)
print('%-58s %s' % ('functions over 150 lines', len(long)))
for span, f, line, name in long[:15]:
    print('  %4d  %s:%d %s' % (span, f, line, name))
run = [x for x in found if x[1] == 'app/main.cpp' and x[3].split('::')[-1] == 'Run']
if run:
    print('%-58s %s' % ('app/main.cpp Run lines', run[0][0]))
PY

# Renderer: declarations in the class body of platform/render/Renderer.h at its own level (methods: those with
# a parameter list, operators and constructors included; members: m_ names declared), and the .cpp files that
# define its methods.
python3 - platform/render/Renderer.h <<'PY'
import re, sys
try:
    text = open(sys.argv[1]).read()
except OSError:
    sys.exit(0)
text = re.sub(r'//[^\n]*', '', text)
m = re.search(r'\bclass\s+Renderer\b[^;{]*\{', text)
if not m:
    sys.exit(0)
i, depth, stmt, methods, members = m.end(), 1, '', 0, set()
while i < len(text) and depth > 0:
    c = text[i]
    if c == '{':
        if depth == 1 and '(' in stmt and '=' not in stmt.split('(')[0]:
            methods += 1; stmt = '\0'  # an inline body: counted, its text skipped
        depth += 1
    elif c == '}':
        depth -= 1
        if depth == 1 and stmt == '\0':
            stmt = ''
        i += 1
        continue
    elif depth == 1 and c == ';':
        s = ' '.join(stmt.split())
        if s and s != '\0':
            head = re.split(r'[={]', s)[0]
            declared = re.search(r'\b(m_\w+)\s*(\[[^\]]*\]\s*)?$', head)
            if declared:
                members.add(declared.group(1))
            elif '(' in head and not re.match(r'(using|friend|typedef)\b', s):
                methods += 1
        stmt = ''
        i += 1
        continue
    if depth == 1 and stmt != '\0':
        if c == ':' and re.search(r'\b(public|private|protected)\s*$', stmt):
            stmt = ''
        else:
            stmt += c
    i += 1
print('%-58s %s' % ('Renderer methods declared', methods))
print('%-58s %s' % ('Renderer members (m_ fields)', len(members)))
PY
say "Renderer .cpp files defining its methods" \
    "$(grep -lE '\bRenderer::~?\w+\(' platform/render/*.cpp 2>/dev/null | wc -l)"
