#!/usr/bin/env bash
# tools/content/make-sounds.sh PROGRAM_DIR: the interface sounds of
# SETTING/Sound (short, soft and distinct tones made with sox) and the empty
# read-after recording Recorder.wav. sox runs without dither, so the same
# script always gives the same files.
set -euo pipefail
out=$1/SETTING/Sound
mkdir -p "$out"

tone() {  # tone NAME SOX-EFFECTS...
  local name=$1; shift
  sox -D -n -r 22050 -b 16 -c 1 "$out/$name.wav.part.wav" "$@"
  mv "$out/$name.wav.part.wav" "$out/$name.wav"
}

# press and release of a word: two soft clicks, the release a little higher
tone MouDown synth 0.035 sine 660 fade q 0.003 0.035 0.025 vol 0.35
tone MouUp synth 0.035 sine 880 fade q 0.003 0.035 0.025 vol 0.3
# a key in an answer box: a very short tick
tone type synth 0.018 sine 1400 fade q 0.002 0.018 0.012 vol 0.25
# a right word: a rising two-note chime
tone WordRight synth 0.09 sine 784 fade q 0.005 0.09 0.03 : synth 0.14 sine 1047 fade q 0.005 0.14 0.1 vol 0.45
# a wrong word or letter: a low, short double buzz
tone Wrong synth 0.08 triangle 220 fade q 0.005 0.08 0.04 : synth 0.1 triangle 196 fade q 0.005 0.1 0.06 vol 0.35
# a sentence below the pass mark: a falling two-note phrase
tone SenWrong synth 0.14 sine 392 fade q 0.005 0.14 0.06 : synth 0.22 sine 330 fade q 0.005 0.22 0.15 vol 0.4
# a sentence done: a rising three-note phrase
tone SenDone synth 0.1 sine 523 fade q 0.005 0.1 0.04 : synth 0.1 sine 659 fade q 0.005 0.1 0.04 : synth 0.22 sine 784 fade q 0.005 0.22 0.16 vol 0.45
# the end of a recording: a soft bell
tone Reg synth 0.3 sine 988 fade q 0.005 0.3 0.28 vol 0.35

# the recording device opens this file at start-up; it starts as a moment of silence
sox -D -n -r 22050 -b 16 -c 1 "$1/Recorder.wav.part.wav" trim 0 0.1
mv "$1/Recorder.wav.part.wav" "$1/Recorder.wav"
