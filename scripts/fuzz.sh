#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (default 60), growing a corpus per
# target from its seeds. An input that crashes a target is kept in
# fuzz/crashes/<target>/ (make it a regression test: move it to
# fuzz/regressions/<target>/, where CTest replays it). Prints per target the
# inputs run, the coverage reached and the crashes; exits non-zero when
# anything crashed.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#   ZENTREL_FUZZ_JOBS=2 runs two targets at a time (default 1).
#   ZENTREL_FUZZ_PREBUILT=1 runs the programs as built, without configuring or
#   building (for a run beside another build in the same folder).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$ZENTREL_ROOT/scripts/sanitizers.sh"

seconds="${1:-60}"
shift || true
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS] [TARGET...]" >&2
  exit 2
fi
jobs="${ZENTREL_FUZZ_JOBS:-1}"

if [ -z "${ZENTREL_FUZZ_PREBUILT:-}" ]; then
  zentrel_install_packages
  zentrel_san_configure >/dev/null
fi
cd "$ZENTREL_SAN_BUILD"
if (($#)); then
  targets=("$@")
else
  mapfile -t targets < <(ninja -t targets all | sed -n 's/^\(fuzz_[a-z0-9_]*\): phony$/\1/p' | sed 's/^fuzz_//' | sort)
fi
[ -n "${ZENTREL_FUZZ_PREBUILT:-}" ] || cmake --build . -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

logs="$ZENTREL_SAN_BUILD/fuzz-logs"
mkdir -p "$logs"
run_one() {
  local name="$1"
  local corpus="$ZENTREL_SAN_BUILD/fuzz-corpus/$name"
  local crashes="$ZENTREL_ROOT/fuzz/crashes/$name"
  mkdir -p "$corpus" "$crashes"
  # New inputs go to the first folder; the seeds are read, never written.
  # The time limit per input is generous: on a machine shared with builds a
  # plain input can stall for many seconds, which is no hang of the reader.
  "$ZENTREL_SAN_BUILD/fuzz/fuzz_$name" "$corpus" "$ZENTREL_SAN_BUILD/fuzz/seeds/$name" \
    -max_total_time="$seconds" -timeout=120 -report_slow_units=60 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$crashes/" >"$logs/$name.log" 2>&1 || true
  rmdir "$crashes" 2>/dev/null || true
}

for name in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  echo "fuzzing $name for ${seconds}s"
  run_one "$name" &
done
wait

status=0
printf '%-22s %12s %8s %8s %8s\n' target executions cov ft crashes
for name in "${targets[@]}"; do
  log="$logs/$name.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | grep -o 'cov: [0-9]* ft: [0-9]*' | tail -1)
  cov=$(echo "$last" | awk '{print $2}')
  ft=$(echo "$last" | awk '{print $4}')
  crashed=$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|fuzz check failed' "$log" || true)
  printf '%-22s %12s %8s %8s %8s\n' "$name" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$crashed"
  if ((crashed)); then
    status=1
    echo "  see $log; input kept in fuzz/crashes/$name/" >&2
  fi
done
exit $status
