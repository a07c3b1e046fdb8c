#!/usr/bin/env bash
# Builds Kavelo and starts it; a file given here is opened as a dropped file would be.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
bash "$root/scripts/build.sh" --target kavelo
exec "$root/build/kavelo" "$@"
