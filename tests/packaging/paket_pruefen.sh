#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its metadata and contents
# with dpkg-deb, then validates the desktop entry as unpacked from it.
# Usage: paket_pruefen.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
. "$(dirname "$0")/werkzeuge.sh"
build=$1
id=$2
version=$3
werkzeuge_pruefen dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev desktop-file-validate:desktop-file-utils file:file

arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
(cd "$build" && cpack -G DEB -B "$arbeit" >"$arbeit/cpack.log") || { cat "$arbeit/cpack.log"; fehler "cpack scheiterte"; }
pakete=("$arbeit"/*.deb)
((${#pakete[@]} == 1)) || fehler "erwartet genau ein .deb, gefunden: ${pakete[*]}"
paket=${pakete[0]}

feld() { dpkg-deb -f "$paket" "$1"; }
[[ $(feld Package) == ordnarium ]] || fehler "Package: $(feld Package)"
[[ $(feld Version) == "$version" ]] || fehler "Version: $(feld Version), erwartet $version"
[[ -n $(feld Maintainer) ]] || fehler "kein Maintainer"
abhaengigkeiten=$(feld Depends)
echo "Depends: $abhaengigkeiten"
# The libraries come from shlibdeps, with versions; since Debian 13 a library
# whose interface changed to a 64-bit time_t carries the suffix t64
# (libqt6core6t64), and either name will do.
for noetig in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libc6; do
    muster="(^|, )$noetig(t64)? \\(>= "
    [[ $abhaengigkeiten =~ $muster ]] || fehler "Depends ohne $noetig (>= …)"
done
# The rest is declared.
for noetig in fonts-liberation fonts-dejavu-core qt6-translations-l10n; do
    [[ ", $abhaengigkeiten," == *", $noetig,"* ]] || fehler "Depends ohne $noetig"
done

inhalt=$(dpkg-deb -c "$paket" | awk '{print $NF}')
for pfad in ./usr/bin/ordnarium \
    "./usr/share/applications/$id.desktop" \
    "./usr/share/metainfo/$id.metainfo.xml" \
    "./usr/share/icons/hicolor/32x32/apps/$id.png" \
    "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
    ./usr/share/doc/ordnarium/copyright \
    ./usr/share/ordnarium/ablauf/MergeSort.ablauf \
    "./usr/share/mime/packages/$id.xml"; do
    grep -qxF "$pfad" <<<"$inhalt" || fehler "nicht im Paket: $pfad"
done
# Nothing of the build or the tests belongs in it.
fremd=$(grep -vE '^\./usr/(bin/ordnarium|share/(applications|metainfo|icons|doc|mime)(/.*)?|share/ordnarium(/ablauf(/[A-Za-z_]+\.ablauf)?)?|bin|share)?/?$' <<<"$inhalt" || true)
[[ -z $fremd ]] || fehler "unerwartet im Paket: $fremd"

wurzel=$arbeit/wurzel
dpkg-deb -x "$paket" "$wurzel"
file "$wurzel/usr/bin/ordnarium" | grep -q 'ELF.*, stripped' || fehler "das Programm ist nicht gestrippt"
desktop-file-validate "$wurzel/usr/share/applications/$id.desktop"
echo "Paket $(basename "$paket") geprüft"
