#!/usr/bin/env bash
# Installs everything, then runs the domain-to-g(r) example.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install.sh
.venv/bin/python examples/domain_to_pair_distribution.py
