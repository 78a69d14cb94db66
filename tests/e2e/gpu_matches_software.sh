#!/usr/bin/env bash
# Plays every e2e script twice, headless (software drawing) and in a window
# (SDL's accelerated renderer), and compares their screenshots picture by
# picture (tools/compare_shots.py: 99% of pixels within 8/255):
#   gpu_matches_software.sh HANDSPA OUTDIR
# Runs under its own X server (Xvfb, Mesa's OpenGL) when there is no display.
# OUTDIR/NAME/{software,gpu} hold both runs, OUTDIR/NAME/diff the pictures of
# any disagreement.
set -u
game=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/display.sh"
rm -rf "$out"
mkdir -p "$out"
status=0
for script in "$here"/*.script; do
    name=$(basename "$script" .script)
    "$here/run_script.sh" "$game" "$script" "$out/$name/software" >/dev/null || {
        echo "$name: the headless run failed"; status=1; continue; }
    # The GL driver is unloaded before the leak check and leaves blocks that
    # no suppression can name; the headless run checks the game's own leaks.
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" E2E_WINDOW=1 "$here/run_script.sh" "$game" "$script" "$out/$name/gpu" >/dev/null || {
        echo "$name: the window run failed"; status=1; continue; }
    renderer=$(head -n 1 "$out/$name/gpu/trace.txt")
    if [ "$renderer" = "@renderer software" ]; then
        echo "$name: the window drew in software, not on the GPU"
        status=1
        continue
    fi
    echo "== $name ($renderer)"
    /usr/bin/python3 "$here/../../tools/compare_shots.py" --diff "$out/$name/diff" \
        "$out/$name/software" "$out/$name/gpu" || status=1
done
exit $status
