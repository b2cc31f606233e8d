#!/usr/bin/env bash
# The README lists every walk, as the walk's own opening comment describes it; a walk left
# out, or one without its start line, fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/../../scripts/walk-table.py" --check "$here/../../README.md"
