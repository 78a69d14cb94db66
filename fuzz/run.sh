#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each for SECONDS
# (default 600). Seed corpora come from the real files: assets/scenes/ for
# scenes, tests/e2e/*.script for scripts, fuzz/corpus/prefs/ for preferences,
# the test pictures and fuzz/corpus/picture/ for pictures, the test sounds and
# fuzz/corpus/sound/ for sounds.
# What the fuzzer adds to a corpus stays in build-fuzz/corpus/ for the next run.
# Exits non-zero when any target finds a crash, a leak, a sanitizer report or
# an input that takes longer than 5 s; the input is kept in build-fuzz/findings/.
#   fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_scene fuzz_prefs fuzz_script fuzz_picture fuzz_sound)

build=build-fuzz
cmake -S . -B "$build" -G Ninja -DHANDSPA_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
  -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"

# Seeds, refreshed from the source tree on every run.
seed_dir() {
  local name=$1
  shift
  local dir=$build/seeds/$name
  rm -rf "$dir"
  mkdir -p "$dir" "$build/corpus/$name"
  [ $# -gt 0 ] && cp "$@" "$dir/"
  echo "$dir"
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$build/findings" "$build/logs"

passed=0
failed=0
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  extra=()
  case $name in
  scene)
    seeds=$(seed_dir scene assets/scenes/*.json)
    extra=(-dict=fuzz/scene.dict -max_len=65536)
    ;;
  script) seeds=$(seed_dir script tests/e2e/*.script) ;;
  prefs) seeds=$(seed_dir prefs fuzz/corpus/prefs/*) ;;
  picture)
    seeds=$(seed_dir picture tests/data/sprites/*.png tests/data/sprites/*.jpg fuzz/corpus/picture/*)
    extra=(-max_len=65536)
    ;;
  sound)
    seeds=$(seed_dir sound tests/data/sounds/*.ogg fuzz/corpus/sound/*)
    extra=(-max_len=65536)
    ;;
  *)
    echo "fuzz: unknown target $target" >&2
    exit 2
    ;;
  esac
  log=$build/logs/$target.log
  echo "fuzz: $target for ${seconds}s"
  if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "${extra[@]}" \
    "$build/corpus/$name" "$seeds" >"$log" 2>&1; then
    echo "fuzz: $target passed ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs)"
    passed=$((passed + 1))
  else
    echo "fuzz: $target FAILED; log in $log, input in $build/findings/:" >&2
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written|timeout' "$log" | head -20 >&2 || true
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
