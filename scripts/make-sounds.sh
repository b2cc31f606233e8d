#!/usr/bin/env bash
# Makes the ring sounds of the health-plan reminders: short tones, 8 kHz, 8-bit mono WAV,
# one file per ring name, into the folder given (resources/sounds by default). Needs sox.
set -euo pipefail
out="${1:-$(dirname "$0")/../resources/sounds}"
mkdir -p "$out"
fmt=(-r 8000 -b 8 -c 1)
# A note: frequency and length in seconds, faded at both ends so it does not click.
note() { echo "synth $2 sine $1 fade 0.01 $2 0.03"; }
rest() { echo "synth $1 sine 0 vol 0"; }
make() {
  local name="$1"; shift
  local chain=() first=1
  for part in "$@"; do
    [ $first -eq 1 ] || chain+=(":")
    first=0
    # shellcheck disable=SC2206
    chain+=($part)
  done
  sox -n "${fmt[@]}" "$out/$name.wav.tmp.wav" "${chain[@]}"
  mv "$out/$name.wav.tmp.wav" "$out/$name.wav"
}
make clockRing "$(note 880 0.15)" "$(rest 0.08)" "$(note 880 0.15)" "$(rest 0.08)" "$(note 880 0.15)"
make Folder    "$(note 660 0.12)" "$(note 990 0.12)"
make Global    "$(note 523 0.1)" "$(note 659 0.1)" "$(note 784 0.2)"
make Joy13     "$(note 523 0.1)" "$(note 659 0.1)" "$(note 784 0.1)" "$(note 1047 0.15)"
make Joy31     "$(note 1047 0.1)" "$(note 784 0.1)" "$(note 659 0.1)" "$(note 523 0.15)"
make Msg       "$(note 1000 0.06)" "$(rest 0.06)" "$(note 1000 0.06)"
make Music12   "$(note 523 0.1)" "$(note 587 0.1)" "$(note 659 0.1)" "$(note 698 0.15)"
make Ring      "$(note 440 0.2)" "$(note 480 0.2)" "$(note 440 0.2)" "$(note 480 0.2)"
make System    "$(note 740 0.18)"
