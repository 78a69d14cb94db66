#!/usr/bin/env bash
# Writes the whole game in one run to standard output: through the menu, the
# hand choice and the level choice into level 1, then the steps of
# cleaning.script, treatment.script and decoration.script one after the other
# (each level script comes in through the menu of its own),
# each level entered from the level choice that the one before ends on. The
# levels' screenshots are left to their own scripts. The interstitial counter
# runs on across the levels: a level script's placement N is placement N + k
# here (k levels started before it), counted round 1..5 as the game counts.
#   journey.sh > journey.script
set -euo pipefail
here=$(dirname "$0")
# The lines of a level script after its first "expect @ad interstitial 1"
# (the interstitial that its own start shows), without screenshots; a script
# without that line fails the journey instead of leaving its level out.
steps_after_start() {
    awk 'found { print } /^expect @ad interstitial 1$/ && !found { found = 1 }
         END { if (!found) { print "journey.sh: no \"expect @ad interstitial 1\" in " FILENAME > "/dev/stderr"; exit 1 } }' "$1" |
        grep -v '^ *shot '
}
renumber() {
    awk -v k="$1" '{
        if (match($0, /@ad interstitial [0-9]+$/)) {
            n = substr($0, RSTART + 17) + k
            $0 = substr($0, 1, RSTART - 1) "@ad interstitial " ((n - 1) % 5 + 1)
        }
        print
    }'
}
cat <<'OPENING'
# The whole game in one run (written by tests/e2e/journey.sh).
pref InitailScene 1
expect @scene MainMenu
frames 10
tap play
until @scene FirstSelectionScene
frames 10
tap Hand1
until @scene SecondSelectionScene
frames 10
tap Button1
until @scene Scene1
expect @ad interstitial 1
tap 4.45,2.75
frames 10
OPENING
steps_after_start "$here/cleaning.script"
printf '%s\n' "tap Button2" "until @scene Scene2" "expect lv2" "expect @ad interstitial 2"
steps_after_start "$here/treatment.script" | renumber 1
printf '%s\n' "tap Button3" "until @scene Scene3" "expect lv3" "expect @ad interstitial 3"
steps_after_start "$here/decoration.script" | renumber 2
