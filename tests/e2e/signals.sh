#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end a run of the game binary within half a
# second in every mode, with the shell's status for the signal (143, 130,
# 129), the trace flushed and the preferences on disk (a script says it was
# stopped):
#   signals.sh HANDSPA OUTDIR
# The window mode runs under its own X server (Xvfb) when there is no display.
set -u
game=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/display.sh"
rm -rf "$out"
mkdir -p "$out"
# A script that would play for hours.
{ echo "frames 5"; for _ in $(seq 100); do echo "wait 80000"; done; } >"$out/long.script"
long=100000000
modes=(
    "headless|--headless --frames $long"
    "script|--headless --script $out/long.script"
    "random play|--headless --monkey 1 --frames $long"
    "window|--frames $long"
)
status=0
for entry in "${modes[@]}"; do
    mode=${entry%%|*}
    read -r -a args <<<"${entry#*|}"
    for sig in TERM INT HUP; do
        dir="$out/${mode// /_}_$sig"
        rm -rf "$dir"  # no copy of an earlier run's preferences beside the file
        mkdir -p "$dir"
        printf 'level2_saves=1\n' >"$dir/prefs.txt"  # progress from before the run
        HANDSPA_NO_BROWSER=1 "$game" "${args[@]}" --trace "$dir/trace.txt" --prefs "$dir/prefs.txt" \
            --shots "$dir" >"$dir/out.txt" 2>&1 &
        pid=$!
        # Well into play: the first scene loaded and running.
        for _ in $(seq 100); do
            grep -q "^@scene" "$dir/trace.txt" 2>/dev/null && break
            sleep 0.1
        done
        sleep 0.5
        sent=$(date +%s%N)
        kill -s "$sig" "$pid"
        # A run that does not end is killed after 5 s (and fails).
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
        wait "$pid"
        got=$?
        ms=$((($(date +%s%N) - sent) / 1000000))
        case $sig in TERM) want=143 ;; INT) want=130 ;; HUP) want=129 ;; esac
        problems=()
        [ "$got" -eq "$want" ] || problems+=("exit status $got, not $want")
        [ "$ms" -le 500 ] || problems+=("took $ms ms to end")
        # Every preference stored before the signal is on disk, old and new.
        for key in level2_saves $(sed -n 's/^@pref \([^=]*\)=.*/\1/p' "$dir/trace.txt"); do
            grep -q "^$key=" "$dir/prefs.txt" || problems+=("the preference $key is not on disk")
        done
        [ -z "$(tail -c 1 "$dir/trace.txt")" ] || problems+=("the trace ends inside a line")
        if [ "$mode" = script ] && ! grep -q "long.script: stopped by a signal" "$dir/out.txt"; then
            problems+=("the script does not say it was stopped")
        fi
        if [ ${#problems[@]} -eq 0 ]; then
            echo "ok   $mode, SIG$sig: status $got after $ms ms"
        else
            echo "FAIL $mode, SIG$sig: ${problems[*]}"
            tail -n 5 "$dir/out.txt"
            status=1
        fi
    done
done
exit $status
