#!/bin/sh
# Runs a render test binary on a virtual X display with Mesa's software GL, so the real
# window path is tested without a screen. Without xvfb-run it exits 77 (ctest's "skipped"),
# or fails when PELLO_REQUIRE_GL is set (CI). XVFB_SCREEN sets the screen (WIDTHxHEIGHTxDEPTH)
# for tests of large windows.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed (scripts/setup installs xvfb): cannot run the real-window test"
  case "${PELLO_REQUIRE_GL:-0}" in 0|"") exit 77 ;; *) exit 1 ;; esac
fi
exec xvfb-run -a -s "-screen 0 ${XVFB_SCREEN:-1280x1024x24}" "$@"
