#!/usr/bin/env bash
# Runs the render benchmark on the software rasteriser under Xvfb with 2 and 4 llvmpipe threads
# (a two-core and a four-core phone-class machine) and prints one table, with the machine's load
# average before and after (the wall-clock columns follow it). Builds Release first.
#   bench/render.sh [--frames N] [--render-scale S]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLOOPLINE_BENCH=ON >/dev/null
cmake --build "$build" --target bench_render >/dev/null
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
header=""
for threads in 2 4; do
  LP_NUM_THREADS=$threads xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/bench_render" $header "$@"
  header="--no-header"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
