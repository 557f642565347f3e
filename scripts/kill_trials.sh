#!/usr/bin/env bash
# Kills a process that saves QSOs and rewrites whole files, with kill -9 at
# random moments, TRIALS times (default 1000), and checks after each kill
# that every QSO whose save had returned is in the log, in order, with no
# torn line left in it and the station file whole. Five trials carry on one
# log, then a new log starts. Not part of ctest: it takes a few minutes.
#
#   scripts/kill_trials.sh [TRIALS] [BUILD_DIR]
#
# The kill moments come from a seed printed at the start; SEED=<seed> runs
# the same moments again.
#
# Prints the trials, the QSOs acknowledged, the QSOs found and the torn
# lines set aside; exits 1 if any trial lost or damaged anything.
set -euo pipefail

trials=${1:-1000}
build=${2:-build}
worker="$build/tests/kill_trial_worker"
if [[ ! -x $worker ]]; then
    echo "kill_trials.sh: $worker is missing; build it with: cmake --build $build --target kill_trial_worker" >&2
    exit 2
fi

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

seed=${SEED:-$(od -An -N2 -tu2 /dev/urandom | tr -d ' ')}
RANDOM=$seed
echo "seed: $seed (SEED=$seed runs the same kill moments again)"

acknowledged=0 # over all logs: the QSOs whose save returned
found=0        # over all logs: the QSOs the last check of each log found
torn=0
faults=0
logAcked=0
logFound=0
for ((trial = 0; trial < trials; trial++)); do
    if ((trial % 5 == 0)); then
        found=$((found + logFound))
        stem="trial$((trial / 5))"
        new=1
        logAcked=0
        logFound=0
    else
        new=0
    fi
    "$worker" save "$folder" "$stem" "$new" "$RANDOM$RANDOM" >"$folder/acks" &
    pid=$!
    sleep "$(printf '0.%03d' $((RANDOM % 80)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # Each acknowledgement is one small write, so the last line is whole.
    last=$(tail -n 1 "$folder/acks" 2>/dev/null || true)
    if [[ -n $last ]] && ((last > logAcked)); then
        acknowledged=$((acknowledged + last - logAcked))
        logAcked=$last
    fi
    if ! report=$("$worker" check "$folder" "$stem" "$logAcked"); then
        echo "trial $trial: $report" >&2
        faults=$((faults + 1))
    fi
    read -r _ trialFound _ trialTorn _ <<<"$report"
    logFound=$trialFound
    torn=$((torn + trialTorn))
    # The check loaded the log, as the logger would, and set aside a torn
    # line; the QSOs it holds now are the ones the next trial carries on.
    logAcked=$((logAcked > logFound ? logAcked : logFound))
done
found=$((found + logFound))

echo "trials: $trials"
echo "QSOs acknowledged: $acknowledged"
echo "QSOs found: $found"
echo "torn lines: $torn"
echo "faults: $faults"
((faults == 0))
