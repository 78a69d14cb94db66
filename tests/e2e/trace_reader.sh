#!/usr/bin/env bash
# A trace whose reader goes away stops the trace, not the game:
#   trace_reader.sh HANDSPA OUTDIR
# `--trace -` piped into `head -n 3`, and a FIFO whose reader reads three
# lines and leaves: the game plays its script to the end (its last
# screenshot is there), exits with status 0 and says once, on standard error,
# that the trace stopped. The script taps the demo's hop button 6000 times, a
# trace line each (about 108 KB): more than a pipe holds, so the game writes
# on after the reader has gone, however late it leaves.
set -u
game=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
{ for _ in $(seq 6000); do echo "tap HopButton"; done; echo "shot end.png"; } >"$out/long.script"
status=0

check() {  # check NAME STATUS SINK
    local name=$1 got=$2 sink=$3
    local problems=()
    [ "$got" -eq 0 ] || problems+=("exit status $got, not 0")
    [ -f "$out/$name/end.png" ] || problems+=("the script did not play to its end")
    grep -qx "handspa: the trace to $sink stopped (its reader went away); the game plays on" \
        "$out/$name.err" || problems+=("no line on standard error says the trace stopped")
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok   $name: status $got"
    else
        echo "FAIL $name: ${problems[*]}"
        tail -n 5 "$out/$name.err"
        status=1
    fi
}

mkdir -p "$out/pipe" "$out/fifo"
"$game" --headless --scene Demo --script "$out/long.script" --shots "$out/pipe" --prefs "$out/pipe/prefs.txt" \
    --trace - 2>"$out/pipe.err" | head -n 3 >/dev/null
check pipe "${PIPESTATUS[0]}" "standard output"

mkfifo "$out/fifo/trace"
head -n 3 "$out/fifo/trace" >/dev/null &
"$game" --headless --scene Demo --script "$out/long.script" --shots "$out/fifo" --prefs "$out/fifo/prefs.txt" \
    --trace "$out/fifo/trace" 2>"$out/fifo.err"
check fifo $? "$out/fifo/trace"
wait
exit $status
