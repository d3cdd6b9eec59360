#!/usr/bin/env bash
# tools/with-test-env.sh COMMAND...: runs COMMAND with what the integration
# tests need on a machine without a display or sound hardware: a private
# runtime folder, an X server with a window manager and a compositor, and a
# sound server whose output goes to a null sink and whose input is a sine
# source. Whatever it starts it stops again, by process id, and it exits with
# COMMAND's exit code.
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
trap 'exit 130' INT TERM

export XDG_RUNTIME_DIR=$runtime
# Keeps every per-user file the tests write (settings store, caches) inside
# the runtime folder.
export XDG_CONFIG_HOME=$runtime/config XDG_CACHE_HOME=$runtime/cache XDG_DATA_HOME=$runtime/data
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"

# X display: Xvfb on a free display number, with openbox and xcompmgr. The
# screen's size and depth come from ES_TEST_SCREEN (e.g. 1024x768x24).
screen=${ES_TEST_SCREEN:-1600x1000x24}
if command -v Xvfb >/dev/null 2>&1; then
  display=""
  # Two environments started at once may both find a number free; the X
  # server's lock settles which one gets it. Xvfb writes its number to
  # -displayfd once it serves the display, and ends at once when the number
  # is taken, so a number is ours only when our own server wrote it.
  for n in $(seq 90 160); do
    if [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; then continue; fi
    : >"$runtime/display"
    Xvfb ":$n" -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$runtime/display" \
      >"$runtime/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 1 200); do
      [ -s "$runtime/display" ] && break
      kill -0 "$xvfb" 2>/dev/null || break
      sleep 0.05
    done
    if [ -s "$runtime/display" ]; then
      pids+=("$xvfb")
      display=":$n"
      break
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  done
  if [ -n "$display" ]; then
    export DISPLAY=$display
    if command -v openbox >/dev/null 2>&1; then openbox >/dev/null 2>&1 & pids+=($!); fi
    if command -v xcompmgr >/dev/null 2>&1; then xcompmgr >/dev/null 2>&1 & pids+=($!); fi
  else
    echo "with-test-env: Xvfb did not start; running without a display" >&2
  fi
fi

# Sound: a PulseAudio daemon of our own (as root too: --system=no with the
# state and runtime folders in our own folder), with a null sink as default
# output and a steady 440 Hz tone as default input.
if command -v pulseaudio >/dev/null 2>&1; then
  export PULSE_RUNTIME_PATH=$runtime/pulse PULSE_STATE_PATH=$runtime/pulse-state
  export PULSE_CONFIG_PATH=$runtime/pulse-config
  mkdir -p "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH" "$PULSE_CONFIG_PATH"
  chmod 700 "$PULSE_RUNTIME_PATH"
  pulseaudio -n --daemonize=no --system=no --use-pid-file=no --exit-idle-time=-1 \
    --disallow-exit --disallow-module-loading=no --log-target=file:"$runtime/pulse.log" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$PULSE_RUNTIME_PATH/native" \
    --load="module-null-sink sink_name=es_null rate=44100 channels=2" \
    --load="module-null-sink sink_name=es_mic rate=44100 channels=1" \
    --load="module-always-sink" >/dev/null 2>&1 &
  pids+=($!)
  export PULSE_SERVER="unix:$PULSE_RUNTIME_PATH/native"
  ready=0
  for _ in $(seq 1 200); do
    if [ -S "$PULSE_RUNTIME_PATH/native" ] && timeout 5 pactl info >/dev/null 2>&1; then ready=1; break; fi
    sleep 0.05
  done
  if [ "$ready" = 1 ]; then
    pactl set-default-sink es_null >/dev/null
    # The input is a tone played, at the pace of the server, into a second
    # null sink with a short latency, and offered as a source of its own
    # (programs list no monitor as a microphone). The server's own sine
    # source hands out its samples in blocks of two seconds, so a two-second
    # recording could come out twice as long; this tone arrives in 10 ms
    # steps, as a microphone's samples do.
    pactl load-module module-remap-source master=es_mic.monitor source_name=es_tone >/dev/null
    pactl set-default-source es_tone >/dev/null
    if command -v sox >/dev/null 2>&1; then
      # One second holds exactly 440 periods, so the loop has no seam.
      sox -n -r 44100 -c 1 -b 16 -e signed-integer -t raw "$runtime/tone.raw" synth 1 sine 440 vol 0.5
      while cat "$runtime/tone.raw" 2>/dev/null; do :; done \
        | pacat --playback --device=es_mic --latency-msec=10 --rate=44100 --channels=1 \
          --format=s16le --client-name=es-tone >/dev/null 2>&1 &
      pids+=($!)
    fi
    # While no stream plays, the null sink renders ahead in blocks of two
    # seconds, and a stream that starts then is heard up to two seconds late;
    # a sound card starts a new stream at once. A silent stream with a short
    # latency, kept playing as long as the environment lives, keeps the null
    # sink working in short blocks like a card.
    pacat --playback --latency-msec=10 --rate=44100 --channels=2 --format=s16le \
      --client-name=es-keep-running /dev/zero >/dev/null 2>&1 &
    pids+=($!)
    streams=1
    [ -f "$runtime/tone.raw" ] && streams=2
    for _ in $(seq 1 100); do
      [ "$(pactl list short sink-inputs 2>/dev/null | wc -l)" -ge "$streams" ] && break
      sleep 0.05
    done
  else
    echo "with-test-env: the PulseAudio daemon did not start; see below" >&2
    cat "$runtime/pulse.log" >&2 2>/dev/null || true
  fi
fi

set +e
"$@"
status=$?
set -e
exit $status
