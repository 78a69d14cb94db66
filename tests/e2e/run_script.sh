#!/usr/bin/env bash
# Plays one end-to-end script headless with a fresh preferences file:
#   run_script.sh HANDSPA SCRIPT OUTDIR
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
"$game" --headless "${scene[@]}" --script "$script" --trace "$out/trace.txt" --shots "$out" --prefs "$out/prefs.txt"
status=$?
if [ $status -ne 0 ]; then
    echo "--- last trace lines ($out/trace.txt) ---"
    tail -n 40 "$out/trace.txt" 2>/dev/null
fi
exit $status
