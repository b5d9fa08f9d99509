#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the desktop integration
# there: the .desktop entry, the metainfo and the icons it names.
# Usage: installation_pruefen.sh BUILD_DIR APP_ID
set -euo pipefail
. "$(dirname "$0")/werkzeuge.sh"
build=$1
id=$2
werkzeuge_pruefen desktop-file-validate:desktop-file-utils appstreamcli:appstream

wurzel=$(mktemp -d)
trap 'rm -rf "$wurzel"' EXIT
cmake --install "$build" --prefix "$wurzel/usr" >/dev/null

desktop=$wurzel/usr/share/applications/$id.desktop
metainfo=$wurzel/usr/share/metainfo/$id.metainfo.xml
for datei in "$desktop" "$metainfo" \
    "$wurzel/usr/share/icons/hicolor/32x32/apps/$id.png" \
    "$wurzel/usr/share/icons/hicolor/scalable/apps/$id.svg" \
    "$wurzel/usr/share/ordnarium/ablauf/MergeSort.ablauf" \
    "$wurzel/usr/share/mime/packages/$id.xml" \
    "$wurzel/usr/share/ordnarium/ablauf/BubbleSort_mit_fruehem_Ende.ablauf"; do
    [[ -f $datei ]] || fehler "nicht installiert: ${datei#"$wurzel"}"
done

desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"
appstreamcli validate-tree --no-net "$wurzel"

# What the entry names must be what was installed.
# The entry passes a file it is opened with, after "--" so that no name is
# read as an option, and claims only the program's own type of file, which
# the installed type names by its extension.
exec_zeile=$(desktop_wert "$desktop" Exec)
programm=${exec_zeile%% *}
[[ $exec_zeile == "$programm -- %f" ]] || fehler "Exec=$exec_zeile übergibt keine Datei mit -- %f"
[[ -x $wurzel/usr/bin/$programm ]] || fehler "Exec=$programm ist nicht in bin/ installiert"
[[ $(desktop_wert "$desktop" MimeType) == "text/x-ordnarium-ablauf;" ]] \
    || fehler "der Eintrag beansprucht andere Dateitypen als .ablauf (MimeType=)"
grep -q '<mime-type type="text/x-ordnarium-ablauf">' "$wurzel/usr/share/mime/packages/$id.xml" \
    && grep -q '<glob pattern="\*.ablauf"/>' "$wurzel/usr/share/mime/packages/$id.xml" \
    || fehler "der Dateityp für .ablauf ist nicht beschrieben"
[[ $(desktop_wert "$desktop" Icon) == "$id" ]] || fehler "Icon= nennt nicht $id"
grep -q "<id>$id</id>" "$metainfo" || fehler "die Metainfo trägt nicht die ID $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fehler "die Metainfo verweist nicht auf $id.desktop"
grep -q '<release version="[0-9.]*"' "$metainfo" || fehler "die Metainfo nennt keine Version"
grep -q '@[A-Z_]*@' "$desktop" "$metainfo" && fehler "nicht ersetzte Platzhalter"
echo "Installation in $wurzel geprüft"
