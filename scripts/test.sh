#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: first the normal
# build, then the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer (clang, its own build folder), which also runs
# every fuzz target for a fixed number of inputs. Prints both CTest
# summaries; exits non-zero when anything fails in either.
#   ZENTREL_SKIP_SANITIZERS=1 runs the normal build only.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$ZENTREL_ROOT/scripts/sanitizers.sh"
zentrel_install_packages
zentrel_build
export QT_QPA_PLATFORM=offscreen

normal_log="$ZENTREL_BUILD/ctest-summary.txt"
normal=0
# With pipefail (common.sh), a pipe through tee fails when ctest does.
(cd "$ZENTREL_BUILD" && ctest --output-on-failure --timeout 600 -j "$(nproc)" "$@") | tee "$normal_log" ||
  normal=$?

checked=0
if [ -z "${ZENTREL_SKIP_SANITIZERS:-}" ]; then
  echo
  echo "=== The same tests under AddressSanitizer and UndefinedBehaviorSanitizer ($ZENTREL_SAN_BUILD)"
  start=$SECONDS
  san_log="$ZENTREL_SAN_BUILD/ctest-summary.txt"
  if zentrel_san_build; then
    # Instrumented programs run slower: a longer time limit each.
    (cd "$ZENTREL_SAN_BUILD" && ctest --output-on-failure --timeout 1800 -j "$(nproc)" "$@") | tee "$san_log" ||
      checked=$?
  else
    echo "The sanitizer build failed." >"$san_log"
    checked=1
  fi
  echo "Sanitizer build and run took $((SECONDS - start)) s."
fi

echo
echo "=== Normal build:"
grep -E 'tests passed|tests failed|^\s+[0-9]+ - ' "$normal_log" || true
if [ -z "${ZENTREL_SKIP_SANITIZERS:-}" ]; then
  echo "=== Under the sanitizers:"
  grep -E 'tests passed|tests failed|^\s+[0-9]+ - |build failed' "$san_log" || true
fi
exit $((normal || checked))
