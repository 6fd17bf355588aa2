#!/bin/sh
# Runs a render test binary on a virtual X display with Mesa's software GL, so the real
# window path is tested without a screen. Exits 77 (ctest's "skipped") without xvfb-run.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed (scripts/setup installs xvfb): skipping the real-window test"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
