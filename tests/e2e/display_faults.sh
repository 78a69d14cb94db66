#!/usr/bin/env bash
# A window run whose display is not what it needs, each with its status and
# what it says:
#   display_faults.sh HANDSPA OUTDIR
# - no display at all (DISPLAY unset or empty), or one that nobody serves:
#   status 2, "handspa: no display (...); use --headless to run without a window";
# - an X server (Xvfb) without a GL driver that loads: the window draws in
#   software, status 0, and the trace's second line says why;
# - the X server killed while the game plays: status 3, one plain line.
set -u
game=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy HANDSPA_NO_BROWSER=1
unset SDL_VIDEODRIVER
status=0

# check NAME WANT PATTERN FILE: the run's status and a line of FILE matching PATTERN.
check() {
    local name=$1 want=$2 pattern=$3 file=$4 got=$5
    if [ "$got" -ne "$want" ]; then
        echo "FAIL $name: exit status $got, not $want"
        tail -n 5 "$out/$name.out"
        status=1
    elif ! grep -Eq -- "$pattern" "$file"; then
        echo "FAIL $name: no line matches $pattern"
        tail -n 5 "$file"
        status=1
    else
        echo "ok   $name: status $got"
    fi
}

# An X server of our own on a free display; sets xpid and display.
start_x() {
    rm -f "$out/display"
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$out/display" >/dev/null 2>&1 &
    xpid=$!
    for _ in $(seq 100); do
        [ -s "$out/display" ] && break
        sleep 0.1
    done
    display=":$(head -n 1 "$out/display")"
}

run() {  # run NAME ENV... -- ARGS...: the game in a window, output to NAME.out
    local name=$1
    shift
    local envs=()
    while [ "$1" != -- ]; do envs+=("$1"); shift; done
    shift
    env "${envs[@]}" timeout 60 "$game" --prefs "$out/$name.prefs" "$@" >"$out/$name.out" 2>&1
}

run no_display -u DISPLAY -u WAYLAND_DISPLAY -- --frames 3
check no_display 2 "^handspa: no display \(DISPLAY is not set\); use --headless to run without a window$" \
    "$out/no_display.out" $?
run empty_display -u WAYLAND_DISPLAY DISPLAY= -- --frames 3
check empty_display 2 "^handspa: no display \(DISPLAY is not set\); use --headless" "$out/empty_display.out" $?
# A display number that no server serves (the highest one X allows).
run display_nobody_serves -u WAYLAND_DISPLAY DISPLAY=:65535 -- --frames 3
check display_nobody_serves 2 '^handspa: no display \(DISPLAY ":65535" cannot be opened\); use --headless' \
    "$out/display_nobody_serves.out" $?

start_x
mkdir -p "$out/no-drivers"
run no_gl_driver DISPLAY="$display" LIBGL_DRIVERS_PATH="$out/no-drivers" -- --frames 30 \
    --trace "$out/no_gl_driver.trace"
got=$?
check no_gl_driver 0 "^no accelerated renderer \(.*the X server said: BadValue.*\): drawing in software$" \
    "$out/no_gl_driver.trace" $got
head -n 1 "$out/no_gl_driver.trace" | grep -qx "@renderer software" ||
    { echo "FAIL no_gl_driver: the trace starts with $(head -n 1 "$out/no_gl_driver.trace")"; status=1; }

# Killed while the game plays in its window.
run display_killed DISPLAY="$display" -- --frames 100000000 --trace "$out/display_killed.trace" &
game_pid=$!
for _ in $(seq 100); do
    grep -q "^@scene" "$out/display_killed.trace" 2>/dev/null && break
    sleep 0.1
done
sleep 0.5
kill "$xpid"
wait "$game_pid"
check display_killed 3 "^handspa: the display went away \(the X server at $display closed the connection\); the game ends$" \
    "$out/display_killed.out" $?
wait "$xpid" 2>/dev/null
exit $status
