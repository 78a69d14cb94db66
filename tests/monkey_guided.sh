#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Guided random play from fresh preferences (KEY=VALUE lines may be given),
# until LEVELS levels were played to their end or FRAMES frames have passed:
#     monkey_guided.sh HANDSPA OUTDIR SEED SCENE LEVELS FRAMES [KEY=VALUE ...]
# Fails when a check of random play fails, or when the levels played to their
# end (the summary's "ends=") are fewer than LEVELS. With CHILD=small or
# CHILD=literal set, it plays as that child (--child) instead.
set -uo pipefail
bin=$1 out=$2 seed=$3 scene=$4 levels=$5 frames=$6
shift 6
rm -rf "$out"
mkdir -p "$out"
for pref in "$@"; do echo "$pref" >> "$out/prefs"; done
mode=(--guided)
[ -n "${CHILD:-}" ] && mode=(--child "$CHILD")
summary=$("$bin" --headless --prefs "$out/prefs" --trace "$out/trace" --scene "$scene" \
    --monkey "$seed" "${mode[@]}" --levels "$levels" --frames "$frames")
status=$?
echo "$summary"
ends=$(sed -n 's/.* ends=\([^ :]*\).*/\1/p' <<<"$summary" | head -n 1)
count=0
[ -n "$ends" ] && count=$(tr ',' '\n' <<<"$ends" | wc -l)
if [ "$count" -lt "$levels" ]; then
    echo "monkey_guided.sh: $count of $levels levels played to their end (seed $seed from $scene); see $out/trace" >&2
    exit 1
fi
exit $status
