#!/usr/bin/env bash
# tools/with-test-env.sh COMMAND...: runs COMMAND with what the integration
# tests need on a machine without a display or sound hardware: a private
# runtime folder, an X server with a window manager and a compositor, and a
# sound server whose output goes to a null sink. Whatever it starts it stops
# again, by process id.
set -euo pipefail

pids=()
runtime=$(mktemp -d /tmp/es-test-env.XXXXXX)
chmod 700 "$runtime"
cleanup() {
  for ((i=${#pids[@]}-1; i>=0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$runtime"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$runtime

# X display: Xvfb on a free display number, with openbox and xcompmgr.
if command -v Xvfb >/dev/null 2>&1; then
  for n in $(seq 90 130); do
    if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then display=":$n"; break; fi
  done
  Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
  export DISPLAY=$display
  if command -v openbox >/dev/null 2>&1; then openbox >/dev/null 2>&1 & pids+=($!); fi
  if command -v xcompmgr >/dev/null 2>&1; then xcompmgr >/dev/null 2>&1 & pids+=($!); fi
fi

# Sound: a PulseAudio daemon of our own with a null sink as default output and
# its monitor as default input.
if command -v pulseaudio >/dev/null 2>&1; then
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
    --load="module-native-protocol-unix auth-anonymous=1" \
    --load="module-null-sink sink_name=es_null" \
    --load="module-always-sink" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do [ -S "$runtime/pulse/native" ] && break; sleep 0.05; done
  export PULSE_SERVER="unix:$runtime/pulse/native"
  if command -v pactl >/dev/null 2>&1; then
    pactl set-default-sink es_null >/dev/null 2>&1 || true
    pactl set-default-source es_null.monitor >/dev/null 2>&1 || true
  fi
fi

"$@"
