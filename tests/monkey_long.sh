#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The long random-play runs, on demand, under the sanitizer build (build-test/,
# as ./test makes it):
#     tests/monkey_long.sh [SEED] [EVENTS]
#         100000 input events from every scene, side by side
#     tests/monkey_long.sh --guided [SEEDS]
#         guided play for SEEDS seeds (20): from each level's scene, and from
#         the level choice with the levels unlocked, each must play its level
#         to the end within 20 minutes of game time (72000 frames)
# (HANDSPA_BIN and MONKEY_OUT override the binary and the output folder.)
# Each run prints its summary line; the script fails when any run does.
set -uo pipefail
cd "$(dirname "$0")/.."
bin=${HANDSPA_BIN:-build-test/handspa}
out=${MONKEY_OUT:-build-test/monkey-long}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
[ -x "$bin" ] || { echo "monkey_long.sh: no $bin; run ./test first (or set HANDSPA_BIN)" >&2; exit 2; }
mkdir -p "$out"
failed=0

# Waits for the runs in pids, started in the order of the BASEs given, and
# prints each one's BASE.summary; a failed run names its BASE.stderr.
collect() {
    local i=0 base
    for base in "$@"; do
        if ! wait "${pids[$i]}"; then
            echo "monkey_long.sh: $(basename "$base") failed; see $base.stderr and $base.run/trace" >&2
            failed=1
        fi
        cat "$base.summary"
        i=$((i + 1))
    done
}

if [ "${1:-}" = "--guided" ]; then
    seeds=${2:-20}
    starts=(Scene1 Scene2 Scene3 SecondSelectionScene)
    for ((seed = 1; seed <= seeds; ++seed)); do
        # The four starts of a seed side by side.
        pids=()
        bases=()
        for start in "${starts[@]}"; do
            prefs=()
            [ "$start" = SecondSelectionScene ] && prefs=(level2_saves=1 level3_saves=1)
            tests/monkey_guided.sh "$bin" "$out/guided-$start-$seed.run" "$seed" "$start" 1 72000 \
                "${prefs[@]}" > "$out/guided-$start-$seed.summary" 2> "$out/guided-$start-$seed.stderr" &
            pids+=($!)
            bases+=("$out/guided-$start-$seed")
        done
        collect "${bases[@]}"
    done
    exit $failed
fi

seed=${1:-1}
events=${2:-100000}
scenes=(MainMenu FirstSelectionScene SecondSelectionScene Scene1 Scene2 Scene3 Demo)
# The scenes run side by side (about ten minutes each under the sanitizers).
pids=()
for scene in "${scenes[@]}"; do
    tests/monkey_run.sh "$bin" "$out/$scene.run" --scene "$scene" --monkey "$seed" --events "$events" \
        > "$out/$scene.summary" 2> "$out/$scene.stderr" &
    pids+=($!)
done
collect "${scenes[@]/#/$out/}"
exit $failed
