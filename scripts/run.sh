#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting under Xvfb on :99"
  exec xvfb-run -n 99 -s "-screen 0 1280x1024x24" build/app/QueltsVedevuVaroz
fi
exec build/app/QueltsVedevuVaroz
