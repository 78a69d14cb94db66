#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One random-play run from fresh preferences:
#     monkey_run.sh HANDSPA OUTDIR ARGS...
# writes OUTDIR/prefs and OUTDIR/trace and passes on handspa's exit status
# (0: every check held, 1: a check failed; the summary line says which).
set -euo pipefail
bin=$1 out=$2
shift 2
rm -rf "$out"
mkdir -p "$out"
exec "$bin" --headless --prefs "$out/prefs" --trace "$out/trace" "$@"
