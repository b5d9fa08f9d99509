#!/usr/bin/env bash
# Runs the README's two commands on a fresh Debian machine, as a new user
# would: in a minbase root that has nothing but git, sudo and a user with sudo
# rights, made by the fresh-machine harness (it needs root and debootstrap,
# and goes through sudo when you are not root).
#   scripts/test-fresh.sh [bookworm|trixie]    Debian 12 (the default) or 13
# The harness clones a committed branch of this repository, main unless
# FRESH_BRANCH names another; FRESH_MACHINE is the harness, by default the
# fresh-machine on PATH or ../shared/tools/fresh-machine beside the repository.
# First scripts/run.sh: once it has built and started the program, on Qt's
# offscreen platform, the program must still be running ORDNARIUM_RUN_SECONDS
# (10) later, and none of the test tools may have been installed for it. Then
# scripts/test.sh with everything it runs.
set -euo pipefail
cd "$(dirname "$0")/.."

suite=${1:-bookworm}
if [[ ! $suite =~ ^[a-z]+$ ]]; then
    echo "usage: scripts/test-fresh.sh [bookworm|trixie]" >&2
    exit 2
fi

harness=${FRESH_MACHINE:-$(command -v fresh-machine || echo ../shared/tools/fresh-machine)}
if [[ ! -x $harness ]]; then
    echo "test-fresh: no harness at $harness (set FRESH_MACHINE)" >&2
    exit 2
fi
sekunden=${ORDNARIUM_RUN_SECONDS:-10}
[[ $sekunden =~ ^[0-9]+$ ]] || { echo "test-fresh: ORDNARIUM_RUN_SECONDS must be seconds" >&2; exit 2; }

# Run inside the fresh root, in the clone, as the user with sudo rights.
read -r -d '' befehle <<'EOF' || true
set -euo pipefail
beginn=$SECONDS
echo "== scripts/run.sh"
programm=$(readlink -f build)/app/ordnarium
QT_QPA_PLATFORM=offscreen scripts/run.sh &
lauf=$!
# run.sh builds, then replaces itself with the program.
until [[ $(readlink "/proc/$lauf/exe" 2>/dev/null) == "$programm" ]]; do
    if ! kill -0 "$lauf" 2>/dev/null; then
        status=0
        wait "$lauf" || status=$?
        echo "FAILED: scripts/run.sh ended with status $status before the program started"
        exit 1
    fi
    sleep 0.5
done
echo "== the program started after $((SECONDS - beginn)) s"
# A timeout means it is still running.
status=0
timeout "$ORDNARIUM_RUN_SECONDS" tail --pid="$lauf" -f /dev/null || status=$?
if ((status != 124)); then
    status=0
    wait "$lauf" || status=$?
    echo "FAILED: the program ended with status $status within $ORDNARIUM_RUN_SECONDS s"
    exit 1
fi
kill -TERM "$lauf"
wait "$lauf" || true
echo "== the program ran for $ORDNARIUM_RUN_SECONDS s"

# Running needs none of the test tools.
for paket in googletest libgtest-dev xvfb xdotool imagemagick clang libbenchmark-dev clang-format appstream; do
    if dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q 'install ok installed'; then
        echo "FAILED: scripts/run.sh installed $paket, which only the tests need"
        exit 1
    fi
done
echo "== scripts/run.sh passed after $((SECONDS - beginn)) s"

beginn=$SECONDS
echo "== scripts/test.sh"
scripts/test.sh
echo "== scripts/test.sh passed after $((SECONDS - beginn)) s"
EOF
befehle="ORDNARIUM_RUN_SECONDS=$sekunden"$'\n'"$befehle"

umgebung=(FRESH_SUITE="$suite")
for variable in $(compgen -v FRESH_); do
    [[ $variable == FRESH_SUITE || $variable == FRESH_MACHINE ]] || umgebung+=("$variable=${!variable}")
done
als_root=()
if [[ $(id -u) -ne 0 ]]; then
    als_root=(sudo)
fi
exec "${als_root[@]}" env "${umgebung[@]}" "$harness" --user "$(git rev-parse --show-toplevel)" "$befehle"
