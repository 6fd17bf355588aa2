#!/bin/sh
# Runs bench_window as the figures in docs/performance.md were taken: on a virtual display
# of 1920 x 1080, pinned to 2 CPUs, with Mesa's software GL drawing on 2 threads.
# Usage: bench/window/run_window_bench.sh build/bench/window/bench_window
set -e
bench=${1:?usage: run_window_bench.sh PATH/TO/bench_window}
cd "$(dirname "$0")/../.."
export LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy PELLO_USER_DIR="$(mktemp -d)"
exec xvfb-run -a -s "-screen 0 1920x1080x24" taskset -c 0,1 "$bench"
