#!/usr/bin/env bash
# tools/lint.sh [FILE...]: checks C++ files against .clang-format and
# .clang-tidy; without arguments, the files changed against main (committed or
# not). Uses build/compile_commands.json (run tools/build.sh build first).
# Install the tools with: tools/setup-deps.sh --lint
#   tools/lint.sh --fix [FILE...]   rewrites the files' formatting in place
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
if [ "${1:-}" = "--fix" ]; then fix=1; shift; fi

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  base=$(git merge-base HEAD main 2>/dev/null || echo HEAD)
  mapfile -t files < <( { git diff --name-only --diff-filter=d "$base"; git ls-files --others --exclude-standard; } |
    grep -E '^(src|tests|bench)/.*\.(cpp|h)$' | sort -u)
fi
if [ ${#files[@]} -eq 0 ]; then echo "nothing to check"; exit 0; fi

status=0
if [ $fix -eq 1 ]; then
  clang-format -i "${files[@]}"
else
  clang-format --dry-run --Werror "${files[@]}" || status=1
fi
sources=()
for f in "${files[@]}"; do [[ $f == *.cpp ]] && sources+=("$f"); done
if [ ${#sources[@]} -gt 0 ]; then
  # clang reads neither GCC's precompiled header nor GCC's own warning
  # switches: a copy of the compile database without them.
  mkdir -p build/lint
  python3 - build/compile_commands.json build/lint/compile_commands.json <<'PY'
import json, re, sys
entries = json.load(open(sys.argv[1]))
for e in entries:
    e["command"] = re.sub(r" -include \S*cmake_pch\.hxx| -Winvalid-pch| -Wno-error=(array-bounds|stringop-overflow|maybe-uninitialized)| -Wno-subobject-linkage", "", e["command"])
json.dump(entries, open(sys.argv[2], "w"))
PY
  clang-tidy -p build/lint --quiet --warnings-as-errors='*' "${sources[@]}" 2>/dev/null || status=1
fi
exit $status
