#!/usr/bin/env bash
# tools/build.sh DIR [cmake options...]: configures (once) and builds DIR with Ninja.
set -euo pipefail
dir=$1; shift
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -f "$root/$dir/build.ninja" ]; then
  cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
else
  cmake "$root/$dir" "$@" >/dev/null
fi
cmake --build "$root/$dir" --parallel "$(nproc)"
