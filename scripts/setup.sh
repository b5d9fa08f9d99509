#!/usr/bin/env bash
# Installs the Debian packages that this build needs and the machine lacks
# (scripts/install-deps.sh), then configures and builds Ordnarium. Arguments go
# to CMake. The test tools come only with -DORDNARIUM_TESTS=ON, or when the
# build folder was configured with the tests before and the arguments say
# nothing else; a new folder gets the program alone.
set -euo pipefail

cd "$(dirname "$0")/.."
build_dir=${ORDNARIUM_BUILD_DIR:-build}

tests=
for argument in "$@"; do
    if [[ $argument =~ ^-DORDNARIUM_TESTS(:BOOL)?=(.*)$ ]]; then
        tests=${BASH_REMATCH[2]}
    fi
done
weitere=()
if [[ -z $tests ]]; then
    tests=$(sed -n 's/^ORDNARIUM_TESTS:BOOL=//p' "$build_dir/CMakeCache.txt" 2>/dev/null || true)
    tests=${tests:-OFF}
    weitere=(-DORDNARIUM_TESTS="$tests")
fi
case ${tests^^} in
    ON | 1 | TRUE | YES | Y) scripts/install-deps.sh build test ;;
    *) scripts/install-deps.sh build ;;
esac

# ORDNARIUM_WERROR=ON turns every compiler warning into an error, as CI does.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORDNARIUM_WERROR="${ORDNARIUM_WERROR:-OFF}" "${weitere[@]}" "$@"
cmake --build "$build_dir"
