#!/usr/bin/env bash
# The README and docs/ stay true: every relative link names a file, every option of the program options table
# is one `orvel --help` lists, every `--open` name of the screens table is a panel asset of the built catalog
# (or a panel class of the name table), and every tool command the docs name is one the tool's --help lists.
# Every file of the checkout they name (scripts, benches, tools' folders) is there too, and every option they
# give m3sim is one its --help lists; every script line form the docs give --script is one `orvel --help` lists,
# and every tool of the README's table is in the build folder the README names.
#   docs_test.sh <source folder> <orvel> <asset folder> <playerctl> <m3sim>
set -euo pipefail
src="$1"
orvel="$2"
assets="$3"
playerctl="$4"
m3sim="$5"
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

for doc in "$src/README.md" "$src"/docs/*.md; do
    while read -r link; do
        target="${link%%#*}"
        [[ -z "$target" ]] && continue
        [[ -e "$(dirname "$doc")/$target" ]] || fail "$(basename "$doc") links to $target, which does not exist"
    done < <(grep -oE '\]\([^)#: ]*(#[^)]*)?\)' "$doc" | sed -E 's/^\]\((.*)\)$/\1/' | grep -v '^http')
done

help="$("$orvel" --help 2>&1 || true)"
while read -r option; do
    grep -qe "$option " <<<"$help" || fail "docs/playing.md lists $option, which orvel --help does not"
done < <(grep -oE '^\| `--[a-z-]+' "$src/docs/playing.md" | sed 's/^| `//')

catalog="$assets/catalog.json"
names_table="$src/ui/framework/PanelNameTableData.cpp"
while read -r name; do
    grep -q "\"UI/$name\"" "$catalog" || grep -q "{\"$name\"," "$names_table" ||
        fail "docs/screens.md names $name, which is no panel asset nor panel class"
done < <(grep -E '^\| ' "$src/docs/screens.md" | tail -n +3 | cut -d'|' -f3 | grep -oE '`[A-Za-z0-9_]+`' | tr -d '`')

playerctl_help="$("$playerctl" --help 2>&1 || true)"
while read -r command; do
    grep -qw -- "$command" <<<"$playerctl_help" || fail "docs name playerctl $command, which playerctl --help does not"
done < <(grep -ohE '`playerctl [a-z-]+' "$src/README.md" "$src"/docs/*.md | awk '{print $2}' | sort -u)

docs=("$src/README.md" "$src"/docs/*.md)
while read -r path; do
    [[ -e "$src/$path" ]] || fail "the docs name $path, which the checkout does not have"
done < <(grep -ohE '`(scripts|bench|tools|tests|content|fuzz)/[A-Za-z0-9_./-]+' "${docs[@]}" | tr -d '`' | sort -u)

m3sim_help="$("$m3sim" --help 2>&1 || true)"
while read -r option; do
    grep -qe "$option" <<<"$m3sim_help" || fail "the docs give m3sim $option, which m3sim --help does not list"
done < <(grep -ohE "m3sim [^\`]*" "${docs[@]}" | grep -oE -- '--[a-z-]+' | sort -u)

# Every script line form the options table gives --script is one `orvel --help` lists too.
while read -r form; do
    grep -qF -- "$form" <<<"$help" || fail "docs/playing.md gives --script \"$form\", which orvel --help does not"
done < <(grep -E '^\| `--script' "$src/docs/playing.md" | grep -oE '`frame [a-z]+ [A-Za-z0-9]+' | tr -d '`')

# Every tool of the README's table is where the README says the build puts it.
build="$(dirname "$orvel")"
while read -r tool; do
    found="$(find "$build/tools" -maxdepth 2 -type f -name "$tool" -perm -u+x | head -1)"
    [[ -n "$found" ]] || { fail "the README names the tool $tool, which the build does not make"; continue; }
    folder="$(basename "$(dirname "$found")")"
    [[ "$folder" == "$tool" ]] || grep -q "tools/$folder/" "$src/README.md" ||
        fail "the README puts $tool in tools/$tool/, but the build puts it in tools/$folder/"
done < <(sed -n '/^| tool | what it does |/,/^$/p' "$src/README.md" | grep -oE '^\| `[a-z_]+`' | tr -d '|` ')

((failed == 0)) || exit 1
echo "PASS"
