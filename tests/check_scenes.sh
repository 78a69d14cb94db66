#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The committed scene files are what their generators in tools/ write: each
# generator runs into a temporary folder, and every scene it writes must be
# the same, byte for byte, as the one under assets/scenes/. A scene edited by
# hand (or a generator changed without running it) fails here.
#     check_scenes.sh [REPO]
set -uo pipefail
repo=${1:-$(dirname "$0")/..}
cd "$repo"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
for gen in make_shell_scenes make_scene1 make_scene2 make_scene3; do
    if ! python3 "tools/$gen.py" "$tmp" > "$tmp/$gen.log" 2>&1; then
        echo "check_scenes.sh: tools/$gen.py failed:" >&2
        cat "$tmp/$gen.log" >&2
        failed=1
    fi
done
for made in "$tmp"/*.json; do
    name=$(basename "$made")
    if ! cmp -s "$made" "assets/scenes/$name"; then
        echo "check_scenes.sh: assets/scenes/$name is not what the generators write (run them again):" >&2
        diff -u "assets/scenes/$name" "$made" | head -n 20 >&2
        failed=1
    fi
done
ls "$tmp"/*.json > /dev/null 2>&1 || { echo "check_scenes.sh: the generators wrote no scene" >&2; failed=1; }
exit $failed
