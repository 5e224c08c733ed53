#!/usr/bin/env bash
# Builds the Debian package from the build folder's install rules and has lintian check it: errors fail, the
# warnings are printed for a look.
# Usage: debian_package.sh <build folder>
set -euo pipefail
build=$1
for tool in cpack lintian dpkg-shlibdeps; do
  command -v $tool >/dev/null || { echo "FAILED: $tool is missing (scripts/install-deps installs it)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.txt" || { cat "$work/cpack.txt"; exit 1; }
deb=$(ls "$work"/*.deb)
dpkg-deb --field "$deb"
echo "lintian:"
lintian --allow-root --tag-display-limit 0 "$deb"
