#!/usr/bin/env bash
# Runs the real ordnarium binary on an accessibility bus of its own and lets
# zugaenglichkeit_atspi.py listen to it as a screen reader would.
#
# Usage: zugaenglichkeit_e2e.sh <ordnarium binary> <folder for the logs>
# Exits 77 (skipped) when no display, D-Bus session or AT-SPI binding can be had.
set -uo pipefail

programm=${1:?path of the ordnarium binary}
ausgabe=${2:?folder for the logs}
mkdir -p "$ausgabe"
hier=$(cd "$(dirname "$0")" && pwd)
SKIP=77

if [[ -z ${DISPLAY:-} ]]; then
    command -v xvfb-run >/dev/null || { echo "SKIP: no DISPLAY and no xvfb-run"; exit "$SKIP"; }
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is not installed"; exit "$SKIP"; }
[[ -x /usr/libexec/at-spi-bus-launcher ]] || { echo "SKIP: at-spi2-core is not installed"; exit "$SKIP"; }

# The AT-SPI bindings come with Debian's Python, which a python3 earlier on
# the PATH may lack.
python=''
for kandidat in /usr/bin/python3 python3; do
    if "$kandidat" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null; then
        python=$kandidat
        break
    fi
done
[[ -n $python ]] || { echo "SKIP: no Python with the AT-SPI bindings (gir1.2-atspi-2.0, python3-gi)"; exit "$SKIP"; }

# Qt serves the bus only while assistive technology is on; no screen reader
# runs here to turn it on.
export programm ausgabe hier python
lauschen() {
    dbus-run-session -- bash -c '
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$programm" >"$ausgabe/zugaenglichkeit-programm.log" 2>&1 &
        app=$!
        "$python" "$hier/zugaenglichkeit_atspi.py" --protokoll "$ausgabe/zugaenglichkeit-ereignisse.log"
        status=$?
        kill "$app" 2>/dev/null
        wait "$app" 2>/dev/null
        exit "$status"' 2> >(grep -v '^dbus-daemon' >&2) | grep -v '^SpiRegistry daemon'
}
# Amid a long parallel suite a run on a new bus has now and then missed its
# events, though never when run alone; a second run on a bus of its own tells
# a fault of the program, which fails both, from such a miss. Both outcomes
# are printed.
if lauschen; then
    exit 0
fi
cp "$ausgabe/zugaenglichkeit-ereignisse.log" "$ausgabe/zugaenglichkeit-ereignisse-erster-lauf.log" 2>/dev/null
echo "first run failed (its events: zugaenglichkeit-ereignisse-erster-lauf.log); once more on a new bus"
lauschen
