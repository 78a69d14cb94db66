#!/usr/bin/env bash
# The browser test under CTest: run.sh BUILD_WEB OUTDIR HANDSPA (the native
# binary plays the headless pictures it is compared with). Skipped (status 77)
# only where Debian's Chromium is not installed (./test installs it when it
# can); a missing browser build or test driver is a failure.
set -u
build=$1 out=$2 game=$3
here=$(cd "$(dirname "$0")" && pwd)
chromium=${CHROMIUM:-/usr/bin/chromium}
if [ ! -x "$chromium" ]; then
    echo "skipped: no Chromium at $chromium (apt-get install chromium could not install it)"
    exit 77
fi
if [ ! -f "$build/handspa.wasm" ] || [ ! -f "$build/index.html" ]; then
    echo "no browser build in $build: ./web --build-only makes it (./test does)"
    exit 1
fi
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
    echo "no puppeteer-core in $here/node_modules: (cd tests/web && npm ci) installs it (./test does)"
    exit 1
fi
rm -rf "$out"
exec node "$here/browser_test.mjs" "$build" "$out" "$game"
