#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt that are missing, and points ccache at a
# folder outside the checkout so that a fresh clone still rebuilds from the cache.
# Meant to be sourced (run.sh, test.sh): it leaves the caller's shell options as they were.
# `source scripts/setup.sh fuzz` also installs scripts/packages-fuzz.txt (clang and its fuzzer runtime).
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

lists=("$here/packages.txt")
# Only names with a list of their own count: a plain `source` sees the caller's arguments (test.sh's ctest
# options) as its own.
for extra in "$@"; do
    [[ -f "$here/packages-$extra.txt" ]] && lists+=("$here/packages-$extra.txt")
done
missing=()
for list in "${lists[@]}"; do
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done < "$list"
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq || return 1
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
        return 1
fi

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/orvel-ccache}"
# 5 GB unless the cache was given a size of its own (`ccache -M`): a smaller limit would empty a bigger cache.
if [ -z "${CCACHE_MAXSIZE:-}" ] && ! grep -qs '^max_size' "$CCACHE_DIR/ccache.conf"; then
    export CCACHE_MAXSIZE=5G
fi
# Sources live in different clone folders between runs; let ccache hit across them.
export CCACHE_BASEDIR="$(cd "$here/.." && pwd)"
export CCACHE_NOHASHDIR=1
# Precompiled headers: ccache cannot see the macros and time stamps a .gch carries, and the .gch is always newer
# than the compile that starts right after it.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
mkdir -p "$CCACHE_DIR"
