# Shared by the packaging checks: failing with a message, and the tools they
# need, each named with the Debian package that brings it.

fehler() {
    echo "FEHLER: $*" >&2
    exit 1
}

werkzeuge_pruefen() {
    local werkzeug paket
    for eintrag in "$@"; do
        werkzeug=${eintrag%%:*}
        paket=${eintrag#*:}
        command -v "$werkzeug" >/dev/null || fehler "$werkzeug fehlt (Debian-Paket $paket; scripts/install-deps.sh test installiert es)"
    done
}

# The value of a key in a .desktop file's main group.
desktop_wert() {
    sed -n "s/^$2=//p" "$1" | head -n 1
}
