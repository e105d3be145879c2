# Sourced by the packaging tests, with the build folder and cmake as their
# arguments: installs the build into a fresh prefix ($prefix), removed when
# the test ends, and gives them fail.
set -euo pipefail
build=$1
cmake=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" > "$prefix/install.log"
