#!/usr/bin/env bash
# Runs a test program on the X display with a D-Bus session and an
# accessibility bus of its own, so that Qt's bridge turns accessibility on
# as it does for a screen reader.
#
# Usage: zugaenglichkeit_bus.sh <test program> [arguments]
# Exits 77 (skipped) when no display, D-Bus session or AT-SPI bus can be had.
set -uo pipefail
SKIP=77

[[ -n ${DISPLAY:-} ]] || { echo "SKIP: no DISPLAY (scripts/test.sh runs the tests under xvfb-run)"; exit "$SKIP"; }
command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is not installed"; exit "$SKIP"; }
command -v dbus-send >/dev/null || { echo "SKIP: dbus-send is not installed"; exit "$SKIP"; }
[[ -x /usr/libexec/at-spi-bus-launcher ]] || { echo "SKIP: at-spi2-core is not installed"; exit "$SKIP"; }

dbus-run-session -- bash -c '
    # Asking for the address starts the accessibility bus, which Qt waits for.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
        { echo "SKIP: the accessibility bus did not start"; exit 77; }
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$@"' bash "$@" 2> >(grep -v '^dbus-daemon' >&2)
