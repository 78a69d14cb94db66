#!/usr/bin/env bash
# Runs the game binary and checks what a player or developer would see:
#   expect_exit.sh [--copy SRC DST] STATUS PATTERN HANDSPA ARGS...
# Passes when the binary exits with STATUS and its output (standard output and
# error together) has a line matching the extended regular expression PATTERN.
# Before the run, in the order given (each may repeat):
#   --remove PATH    removes a file an earlier run left (a run may write it)
#   --copy SRC DST   puts a fresh copy of a file in place (a run may rewrite it)
set -u
while :; do
    case "$1" in
        --remove) rm -f "$2" || exit 1; shift 2 ;;
        --copy) cp "$2" "$3" || exit 1; shift 3 ;;
        *) break ;;
    esac
done
want=$1 pattern=$2
shift 2
out=$("$@" 2>&1)
got=$?
printf '%s\n' "$out" | head -n 40
if [ "$got" -ne "$want" ]; then
    echo "exit status $got, expected $want"
    exit 1
fi
if ! printf '%s\n' "$out" | grep -Eq -- "$pattern"; then
    echo "no line matches: $pattern"
    exit 1
fi
