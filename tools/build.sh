#!/usr/bin/env bash
# tools/build.sh DIR [cmake options...] [-- TARGET...]: configures DIR (once)
# and builds it with Ninja: the named targets, or everything, with ES_BUILD_JOBS
# jobs at once (all cores when it is not set).
set -euo pipefail
dir=$1; shift
options=() targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--" ]; then shift; targets=("$@"); break; fi
  options+=("$1"); shift
done
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${ES_BUILD_JOBS:-$(nproc)}
if [ ! -f "$root/$dir/build.ninja" ]; then
  cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
else
  cmake "$root/$dir" "${options[@]}" >/dev/null
fi
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$root/$dir" --parallel "$jobs" --target "${targets[@]}"
else
  cmake --build "$root/$dir" --parallel "$jobs"
fi
