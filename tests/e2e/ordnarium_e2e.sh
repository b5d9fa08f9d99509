#!/usr/bin/env bash
# Drives the real ordnarium binary on an X display with real keyboard and
# mouse input and judges the result from the window's pixels only, the way a
# user sees it: generate 100 random values, QuickSort them with the steps
# shown, and close; then close the window in the middle of a paced run; the
# lesson window on the generated field; and an algorithm's file named on the
# command line, opened in the editor and shown with F5.
#
# Usage: ordnarium_e2e.sh <ordnarium binary> <folder for the screenshots>
# Exits 77 (skipped) when no display can be had or a tool is missing.
set -uo pipefail

programm=${1:?path of the ordnarium binary}
ausgabe=${2:?folder for the screenshots}
mkdir -p "$ausgabe"

SKIP=77
TITEL='^Ordnarium \(V1\.6\)$'

# Window coordinates of what is read back, from the Designer layout of the
# 1010x590 form: the chart sits in "Ausgabe" (286,75) at (392,44).
CHART_X=678 CHART_Y=119 CHART_B=308 CHART_H=445
BALKEN=100
# Inner parts of widgets, inset past their frames so only text is seen.
QUICKSORT_TEXT='60x16+110+470'      # caption of the QuickSort button
SORTIERT_TEXT='60x370+388+123'      # the list "Sortierte Liste"
SORTIERZEIT_TEXT='64x14+303+546'
ZUWEISUNGEN_TEXT='64x14+388+546'
VERTAUSCHUNGEN_TEXT='64x14+472+546'
AUSWAHL_TEXT='56x12+604+547'        # the chosen algorithm, right-aligned
SCHLIESSEN_X=230 SCHLIESSEN_Y=562   # centre of the "Schließen" button

app_pid=''
eigener_x_pid=''

fehler() {
    echo "FEHLER: $*" >&2
    exit 1
}

aufraeumen() {
    if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid" 2>/dev/null
        sleep 0.5
        kill -9 "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
    fi
    if [[ -n $eigener_x_pid ]]; then
        kill "$eigener_x_pid" 2>/dev/null
        wait "$eigener_x_pid" 2>/dev/null
    fi
}
trap aufraeumen EXIT

for werkzeug in xdotool import convert; do
    if ! command -v "$werkzeug" >/dev/null; then
        echo "SKIP: '$werkzeug' is not installed (scripts/install-deps.sh test installs it)"
        exit "$SKIP"
    fi
done

if [[ -z ${DISPLAY:-} ]]; then
    if ! command -v Xvfb >/dev/null; then
        echo "SKIP: no DISPLAY and no Xvfb to start one"
        exit "$SKIP"
    fi
    nummer_datei=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$nummer_datei" 2>/dev/null &
    eigener_x_pid=$!
    for _ in $(seq 50); do
        [[ -s $nummer_datei ]] && break
        sleep 0.1
    done
    nummer=$(tr -dc '0-9' <"$nummer_datei")
    rm -f "$nummer_datei"
    [[ -n $nummer ]] || { echo "SKIP: Xvfb did not start"; exit "$SKIP"; }
    export DISPLAY=":$nummer"
fi

# --- reading the window back ---------------------------------------------

aufnehmen() { # <window> <file>
    timeout 10 import -window "$1" "$2" || fehler "no screenshot of window $1 into $2"
}

# Darkest grey level (0 black .. 1 white) in a region: text makes it low.
dunkelstes() { # <file> <WxH+X+Y>
    convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:minima]' info:
}

hat_text() { # <file> <region>
    awk -v m="$(dunkelstes "$1" "$2")" 'BEGIN { exit !(m < 0.3) }'
}

# Prints the height in pixels of each of the 100 bars, or fails. The chart
# draws value i as a two-column pure blue bar at columns 5+3i and 6+3i,
# rising from the bottom edge; it also checks that both columns agree, that
# each bar is one unbroken run from the bottom and that there is no blue
# anywhere else, so that a misplaced or torn bar is not read as a height.
balken_hoehen() { # <file>
    convert "$1" -crop "${CHART_B}x${CHART_H}+${CHART_X}+${CHART_Y}" +repage -alpha off -depth 8 txt:- |
        awk -v B="$CHART_B" -v H="$CHART_H" -v N="$BALKEN" '
        NR > 1 {
            gelesen++
            split($1, p, /[,:]/)
            if ($3 == "#0000FF") {
                x = p[1]; y = p[2]
                blau[x]++
                if (!(x in oben) || y < oben[x]) oben[x] = y
            }
        }
        END {
            if (gelesen != B * H) {
                printf "read %d pixels of the chart, expected %d\n", gelesen, B * H > "/dev/stderr"; exit 1
            }
            for (x = 0; x < B; x++) {
                i = int((x - 5) / 3)
                balkenspalte = x >= 5 && (x - 5) % 3 < 2 && i < N
                if (!balkenspalte && blau[x] > 0) {
                    printf "blue in column %d, which belongs to no bar\n", x > "/dev/stderr"; schlecht = 1
                }
                if (balkenspalte && blau[x] > 0 && oben[x] != H - blau[x]) {
                    printf "bar column %d is not one run up from the bottom\n", x > "/dev/stderr"; schlecht = 1
                }
            }
            for (i = 0; i < N; i++) {
                if (blau[5 + 3 * i] + 0 != blau[6 + 3 * i] + 0) {
                    printf "the two columns of bar %d differ\n", i > "/dev/stderr"; schlecht = 1
                }
                zeile = zeile (i ? " " : "") blau[5 + 3 * i] + 0
            }
            if (schlecht) exit 1
            print zeile
        }' || fehler "chart in $1 is not a clean bar chart"
}

aufsteigend() { # <heights...>
    local vorige=-1 h
    for h in "$@"; do
        ((h >= vorige)) || return 1
        vorige=$h
    done
}

# --- driving the program ---------------------------------------------------

starten() { # [arguments]; sets app_pid and fenster
    QT_QPA_PLATFORM=xcb "$programm" "$@" >"$ausgabe/ordnarium-e2e.log" 2>&1 &
    app_pid=$!
    fenster=$(timeout 15 xdotool search --sync --name "$TITEL" | head -n 1)
    [[ -n $fenster ]] || fehler "no window titled 'Ordnarium (V1.6)' within 15 s"
    local geometrie
    geometrie=$(xdotool getwindowgeometry "$fenster" | awk '/Geometry/ { print $2 }')
    [[ $geometrie == 1010x590 ]] || fehler "window is $geometrie, expected 1010x590"
    timeout 5 xdotool windowfocus --sync "$fenster" || fehler "could not focus the window"
}

taste() { # <key>
    xdotool key --clearmodifiers "$1" || fehler "could not send key $1"
}

# Polls screenshots until the condition holds for the latest one.
warten_auf() { # <seconds> <file> <condition...>
    local frist=$((SECONDS + $1)) datei=$2
    shift 2
    while ((SECONDS < frist)); do
        aufnehmen "$fenster" "$datei"
        "$@" "$datei" && return 0
        sleep 0.2
    done
    return 1
}

sortierknopf_bereit() { hat_text "$1" "$QUICKSORT_TEXT"; }
lauf_beendet() { hat_text "$1" "$ZUWEISUNGEN_TEXT" && ! sortierknopf_bereit "$1"; }
ergebnisse_gezeigt() {
    local feld
    for feld in "$AUSWAHL_TEXT" "$SORTIERT_TEXT" "$SORTIERZEIT_TEXT" "$ZUWEISUNGEN_TEXT" "$VERTAUSCHUNGEN_TEXT"; do
        hat_text "$1" "$feld" || return 1
    done
}

schliessen_klicken() {
    xdotool mousemove --window "$fenster" "$SCHLIESSEN_X" "$SCHLIESSEN_Y" click 1 ||
        fehler "could not click 'Schließen'"
}

endet_binnen() { # <seconds>; checks exit status 0
    local beginn=$EPOCHREALTIME frist=$((SECONDS + $1))
    while kill -0 "$app_pid" 2>/dev/null; do
        ((SECONDS < frist)) || fehler "program still running $1 s after 'Schließen'"
        sleep 0.1
    done
    wait "$app_pid"
    local status=$?
    app_pid=''
    ((status == 0)) || fehler "program ended with status $status"
    awk -v a="$beginn" -v b="$EPOCHREALTIME" 'BEGIN { printf "   ended %.1f s after the click on \"Schließen\"\n", b - a }'
}

# --- scenario 1: generate, QuickSort, close ---------------------------------

echo "1: generate 100 random values, QuickSort them with steps shown, close"
starten
start=$SECONDS

# The focus is on "Zufällig"; Return presses the default "Zahlen erzeugen".
taste Return
warten_auf 10 "$ausgabe/ordnarium-e2e-erzeugt.png" sortierknopf_bereit ||
    fehler "sort buttons not enabled 10 s after Return"
vorher=$(balken_hoehen "$ausgabe/ordnarium-e2e-erzeugt.png") || exit 1
read -ra vorher <<<"$vorher"
# The reading must tell fields apart, else the check after the run is void.
aufsteigend "${vorher[@]}" && fehler "the freshly generated random field is drawn already sorted"
hat_text "$ausgabe/ordnarium-e2e-erzeugt.png" "$SORTIERT_TEXT" &&
    fehler "'Sortierte Liste' is filled before any sort"

taste alt+q
warten_auf 25 "$ausgabe/ordnarium-e2e.png" lauf_beendet ||
    fehler "QuickSort has not ended within 25 s"
echo "   QuickSort ran about $((SECONDS - start)) s"
bild="$ausgabe/ordnarium-e2e.png"
# The X server shows each widget when it has painted, and a busy machine may
# catch the counts before the lists; each field is judged below.
warten_auf 5 "$bild" ergebnisse_gezeigt || true
nachher=$(balken_hoehen "$bild") || exit 1
read -ra nachher <<<"$nachher"
aufsteigend "${nachher[@]}" || fehler "bars after QuickSort do not rise from left to right: ${nachher[*]}"
# Same values in a new order: the sorted heights of the field before.
erwartet=$(printf '%s\n' "${vorher[@]}" | sort -n | tr '\n' ' ')
[[ "${nachher[*]} " == "$erwartet" ]] ||
    fehler "bars after QuickSort are not the generated ones sorted: ${nachher[*]} / expected $erwartet"
((nachher[BALKEN - 1] >= 400)) || fehler "the tallest bar is only ${nachher[BALKEN - 1]} px high"
for feld in "Auswahl=$AUSWAHL_TEXT" "Sortierte Liste=$SORTIERT_TEXT" "Sortierzeit=$SORTIERZEIT_TEXT" \
    "Zuweisungen=$ZUWEISUNGEN_TEXT" "Vertauschungen=$VERTAUSCHUNGEN_TEXT"; do
    hat_text "$bild" "${feld#*=}" || fehler "no text in '${feld%=*}' after the run"
done

schliessen_klicken
endet_binnen 5
echo "   ok"

# --- scenario 2: close during a paced run -----------------------------------

# RippleSort of 100 values waits 50 ms at each of its 4950 steps, about four
# minutes; closing must end the remaining waits at once.
echo "2: close the window during a paced RippleSort"
starten
taste Return
warten_auf 10 "$ausgabe/ordnarium-e2e-lauf.png" sortierknopf_bereit ||
    fehler "sort buttons not enabled 10 s after Return"
taste alt+r
sleep 1
aufnehmen "$fenster" "$ausgabe/ordnarium-e2e-lauf.png"
hat_text "$ausgabe/ordnarium-e2e-lauf.png" "$AUSWAHL_TEXT" || fehler "alt+r started no run"
lauf_beendet "$ausgabe/ordnarium-e2e-lauf.png" && fehler "RippleSort ended within 1 s; nothing to interrupt"
schliessen_klicken
endet_binnen 10
echo "   ok"

# --- scenario 3: the lesson window beside the main window --------------------

echo "3: F5 opens the lesson window on the generated field; it plays and closes with the program"
starten
taste Return
warten_auf 10 "$ausgabe/ordnarium-e2e-vorfuehrung-erzeugt.png" sortierknopf_bereit ||
    fehler "sort buttons not enabled 10 s after Return"
taste F5
lektion=$(timeout 10 xdotool search --sync --name '^Vorführung – MinSort$' | head -n 1)
[[ -n $lektion ]] || fehler "no window titled 'Vorführung – MinSort' within 10 s of F5"
read -r bildschirm_b bildschirm_h < <(xdotool getdisplaygeometry) || fehler "no screen size from xdotool"
eval "$(xdotool getwindowgeometry --shell "$lektion")"
((X >= 0 && Y >= 0 && X + WIDTH <= bildschirm_b && Y + HEIGHT <= bildschirm_h)) ||
    fehler "the lesson window (${WIDTH}x${HEIGHT}+${X}+${Y}) leaves the ${bildschirm_b}x${bildschirm_h} screen"
timeout 5 xdotool windowfocus --sync "$lektion" || fehler "could not focus the lesson window"
# The keys act on the chart, which has the focus; the algorithm stays chosen.
taste End
sleep 0.5
[[ $(xdotool getwindowname "$lektion") == 'Vorführung – MinSort' ]] ||
    fehler "End changed the algorithm: the lesson window is now '$(xdotool getwindowname "$lektion")'"
aufnehmen "$lektion" "$ausgabe/ordnarium-e2e-vorfuehrung.png"
# The main window was left as it was: its sort buttons still wait for a run.
aufnehmen "$fenster" "$ausgabe/ordnarium-e2e-vorfuehrung-haupt.png"
sortierknopf_bereit "$ausgabe/ordnarium-e2e-vorfuehrung-haupt.png" ||
    fehler "the main window's sort buttons changed while the lesson window was used"
# Alt+W opens the race on the same field, inside the screen; End, which the
# focused play button leaves to the window, runs every lane to its place.
timeout 5 xdotool windowfocus --sync "$lektion" || fehler "could not focus the lesson window again"
taste alt+w
rennen=$(timeout 10 xdotool search --sync --name '^Wettlauf$' | head -n 1)
[[ -n $rennen ]] || fehler "no window titled 'Wettlauf' within 10 s of Alt+W"
eval "$(xdotool getwindowgeometry --shell "$rennen")"
((X >= 0 && Y >= 0 && X + WIDTH <= bildschirm_b && Y + HEIGHT <= bildschirm_h)) ||
    fehler "the race window (${WIDTH}x${HEIGHT}+${X}+${Y}) leaves the ${bildschirm_b}x${bildschirm_h} screen"
timeout 5 xdotool windowfocus --sync "$rennen" || fehler "could not focus the race window"
sleep 0.5
aufnehmen "$rennen" "$ausgabe/ordnarium-e2e-wettlauf-start.png"
taste End
sleep 0.5
aufnehmen "$rennen" "$ausgabe/ordnarium-e2e-wettlauf-ende.png"
unterschied=$(compare -metric AE "$ausgabe/ordnarium-e2e-wettlauf-start.png" \
    "$ausgabe/ordnarium-e2e-wettlauf-ende.png" null: 2>&1 | awk '{ print int($1) }')
((unterschied > 1000)) || fehler "End left the race window as it was ($unterschied pixels changed)"
# Where the screen has no room beside the main window the lesson lies over it.
xdotool windowraise "$fenster" || fehler "could not raise the main window"
timeout 5 xdotool windowfocus --sync "$fenster" || fehler "could not focus the window again"
schliessen_klicken
endet_binnen 5
echo "   ok"

# --- scenario 4: an algorithm's file on the command line ---------------------

echo "4: start with a .ablauf file, show it from the editor with F5, close"
datei="$ausgabe/e2e-tausch.ablauf"
printf '# Tauscht die ersten beiden.\ntausche Feld[0] mit Feld[1]\n' >"$datei"
starten "$datei"
# The lesson window and the editor open with the file, which does not run.
editor=$(timeout 10 xdotool search --sync --name '^Verfahren – e2e-tausch$' | head -n 1)
[[ -n $editor ]] || fehler "no window titled 'Verfahren – e2e-tausch' within 10 s of the start"
lektion=$(timeout 10 xdotool search --sync --name '^Vorführung – MinSort$' | head -n 1)
[[ -n $lektion ]] || fehler "the lesson window did not open with MinSort beside the editor"
timeout 5 xdotool windowfocus --sync "$editor" || fehler "could not focus the editor"
taste F5
timeout 10 xdotool search --sync --name '^Vorführung – e2e-tausch$' >/dev/null ||
    fehler "F5 in the editor did not show the text in the lesson window"
xdotool windowraise "$fenster" || fehler "could not raise the main window"
timeout 5 xdotool windowfocus --sync "$fenster" || fehler "could not focus the window again"
schliessen_klicken
endet_binnen 5
echo "   ok"
