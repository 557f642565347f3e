#!/usr/bin/env bash
# Speaks the voice keyer's files into a logging folder with espeak-ng: one
# file per letter and digit (A.wav .. Z.wav, 0.wav .. 9.wav, in the
# phonetic alphabet, for F9 "Send Call +"), a CQ message for F12 and a
# report for F9. Without a settings file in the folder it also writes one
# that switches the voice keyer on with those files, so F9 and F12 work at
# once. Files already there are left alone.
set -euo pipefail
folder="${1:?usage: make_voice_files.sh FOLDER [STATION-CALL]}"
call="${2:-W9DEM}"
command -v espeak-ng >/dev/null || { echo "espeak-ng is needed for the voice files" >&2; exit 1; }

speak() { # file text
  [ -e "$folder/$1" ] || espeak-ng -v en-us -s 150 -w "$folder/$1" "$2"
}

words=(Alfa Bravo Charlie Delta Echo Foxtrot Golf Hotel India Juliett Kilo Lima Mike
       November Oscar Papa Quebec Romeo Sierra Tango Uniform Victor Whiskey X-ray Yankee Zulu)
i=0
for letter in {A..Z}; do
  speak "$letter.wav" "${words[$i]}"
  i=$((i + 1))
done
digits=(zero one two three four five six seven eight niner)
for d in {0..9}; do
  speak "$d.wav" "${digits[$d]}"
done
spelled=""
for ((k = 0; k < ${#call}; k++)); do
  c="${call:$k:1}"
  case "$c" in
    [A-Z]) spelled+="${words[$(($(printf '%d' "'$c") - 65))]} " ;;
    [0-9]) spelled+="${digits[$c]} " ;;
  esac
done
speak cq.wav "CQ contest, CQ contest, this is ${spelled}rover, ${spelled}rover, contest"
speak report.wav "thanks, you are five nine"

if [ ! -e "$folder/ZentrelControl.ini" ]; then
  # Only the voice keyer's keys: the logger fills in the rest with its
  # defaults and writes the whole file when it exits.
  printf '%s\r\n' "[ Zentrel32 Logger Ini file ]" \
    "[Use DVK]" "DVK" "[F9 DVK wave file]" "report.wav" "[F12 DVK wave file]" "cq.wav" \
    "[Use DVK Callsigns 1=Yes]" "1" "[DVK Repeat]" "Repeat" "[DVK repeat time sec]" "5" \
    "[Use the RIGblaster mode for DVK cancel]" "RIGblaster" "--- End of file --" > "$folder/ZentrelControl.ini"
fi
