#!/usr/bin/env bash
# Plays one end-to-end script headless with a fresh preferences file:
#   run_script.sh HANDSPA SCRIPT OUTDIR
# With E2E_WINDOW=1 it plays in a window instead (drawn by the GPU where one
# is, frames as fast as headless ones); the window needs a display.
# The trace and screenshots land in OUTDIR; the game's exit status is the test's.
# A script whose first line is "# scene: NAME" starts in that scene instead of
# the game's first one.
set -u
game=$1 script=$2 out=$3
rm -rf "$out"
mkdir -p "$out"
scene=()
first=$(head -n 1 "$script")
case "$first" in
    "# scene: "*) scene=(--scene "${first#\# scene: }") ;;
esac
mode=--headless
[ "${E2E_WINDOW:-}" = 1 ] && mode=--shots-only
"$game" "$mode" "${scene[@]}" --script "$script" --trace "$out/trace.txt" --shots "$out" --prefs "$out/prefs.txt"
status=$?
if [ $status -ne 0 ]; then
    echo "--- last trace lines ($out/trace.txt) ---"
    tail -n 40 "$out/trace.txt" 2>/dev/null
fi
exit $status
