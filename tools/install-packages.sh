#!/usr/bin/env bash
# Installs every Debian package the project needs to build, play and test.
# Idempotent: does nothing (and needs no network) when all are present.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mapfile -t packages < <(grep -v '^\s*#' "$here/packages.txt" | tr ' ' '\n' | sed '/^\s*$/d')

missing=()
for package in "${packages[@]}"; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)"
    [[ "$status" == "installed" ]] || missing+=("$package")
done

if [[ ${#missing[@]} -eq 0 ]]; then
    echo "install-packages: all ${#packages[@]} packages present"
    exit 0
fi

if [[ "$(id -u)" -ne 0 ]]; then
    echo "install-packages: missing packages, and installing them needs root:" >&2
    echo "  ${missing[*]}" >&2
    exit 1
fi

echo "install-packages: installing ${#missing[@]} missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! apt-get update -q; then
    echo "install-packages: 'apt-get update' failed; check the network and the apt sources" >&2
    exit 1
fi
if ! apt-get install -y -q --no-install-recommends "${missing[@]}"; then
    for package in "${missing[@]}"; do
        apt-cache show "$package" >/dev/null 2>&1 || echo "install-packages: no such package here: $package" >&2
    done
    echo "install-packages: 'apt-get install' failed for: ${missing[*]}" >&2
    exit 1
fi
