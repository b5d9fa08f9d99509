#!/usr/bin/env python3
"""Listens to a running Ordnarium on the AT-SPI bus, as a screen reader does:
checks the names and roles it reads first, presses "Zahlen erzeugen" and
"MinSort" through their AT-SPI actions, and waits for the lists to report
their new rows and for the chart to describe the field anew.

Usage: zugaenglichkeit_atspi.py [--protokoll FILE]
Exits 0 when everything arrived, 1 on a failure, 77 when the AT-SPI
bindings are missing.
"""
import sys
import time

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError) as fehler:
    print(f"SKIP: no AT-SPI bindings for Python ({fehler}); scripts/setup.sh installs gir1.2-atspi-2.0")
    sys.exit(77)

TITEL = "Ordnarium (V1.6)"
DIAGRAMM = "Grafische Darstellung des Feldes"
# The most row events a list may send for one generation or run.
HOECHSTENS_JE_LISTE = 64

protokoll = None
if len(sys.argv) > 2 and sys.argv[1] == "--protokoll":
    protokoll = open(sys.argv[2], "w", encoding="utf-8")

ereignisse = []


def notiert(ereignis):
    try:
        quelle = ereignis.source
        eintrag = {
            "zeit": round(time.monotonic(), 3),
            "art": ereignis.type,
            "rolle": quelle.get_role().value_nick,
            "name": quelle.get_name(),
        }
        if ereignis.type.startswith("object:property-change:accessible-description"):
            eintrag["text"] = quelle.get_description()
        elif isinstance(ereignis.any_data, Atspi.Accessible):
            eintrag["kind"] = ereignis.any_data.get_role().value_nick + " " + (ereignis.any_data.get_name() or "")
    except GLib.Error:
        return
    ereignisse.append(eintrag)
    if protokoll:
        print(eintrag, file=protokoll, flush=True)


horcher = Atspi.EventListener.new(notiert)
for art in ("object:children-changed", "object:property-change:accessible-description",
            "object:property-change:accessible-name"):
    horcher.register(art)


def fehlschlag(text):
    print(f"FEHLER: {text}", file=sys.stderr)
    sys.exit(1)


def pumpen(sekunden, bis=None):
    """Handles bus traffic for a while, or until bis() holds."""
    ende = time.monotonic() + sekunden
    kontext = GLib.MainContext.default()
    while time.monotonic() < ende:
        while kontext.pending():
            kontext.iteration(False)
        if bis and bis():
            return True
        time.sleep(0.02)
    return bool(bis and bis())


def kinder(objekt):
    for i in range(objekt.get_child_count()):
        kind = objekt.get_child_at_index(i)
        if kind is not None:
            yield kind


# Roles by their number, not by their names, which differ between AT-SPI
# versions.
def suchen(objekt, rolle, name):
    if objekt.get_role() == rolle and objekt.get_name() == name:
        return objekt
    # The rows of a list are not searched: there may be millions.
    if objekt.get_role() == Atspi.Role.LIST:
        return None
    for kind in kinder(objekt):
        treffer = suchen(kind, rolle, name)
        if treffer:
            return treffer
    return None


def gefunden(wurzel, rolle, name):
    treffer = suchen(wurzel, rolle, name)
    if not treffer:
        fehlschlag(f"no {rolle.value_nick} named '{name}' in the AT-SPI tree")
    return treffer


def beschriftet_von(objekt):
    namen = []
    for relation in objekt.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            namen += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
    return namen


def druecken(wurzel, name):
    knopf = gefunden(wurzel, Atspi.Role.PUSH_BUTTON, name)
    if not knopf.do_action(0):
        fehlschlag(f"the action of '{name}' failed")


anwendung = None
# A loaded machine, or a sanitizer build, can take long to start the program.
frist = time.monotonic() + 60
while anwendung is None and time.monotonic() < frist:
    desktop = Atspi.get_desktop(0)
    for kandidat in kinder(desktop):
        if any(k.get_name() == TITEL for k in kinder(kandidat)):
            anwendung = kandidat
    if anwendung is None:
        pumpen(0.2)
if anwendung is None:
    fehlschlag(f"no application with a window '{TITEL}' on the AT-SPI bus within 60 s")
pumpen(0.5)

# What the screen reader reads before anything happens.
fenster = gefunden(anwendung, Atspi.Role.FRAME, TITEL)
diagramm = gefunden(fenster, Atspi.Role.IMAGE, DIAGRAMM)
if diagramm.get_description() != "Balkendiagramm, leer":
    fehlschlag(f"the blank chart is described as '{diagramm.get_description()}'")
if not any(n.startswith(DIAGRAMM) for n in beschriftet_von(diagramm)):
    fehlschlag(f"the chart is labelled by {beschriftet_von(diagramm)}, not by its caption")
gefunden(fenster, Atspi.Role.LABEL, "Noch kein Sortierlauf")
if beschriftet_von(gefunden(fenster, Atspi.Role.TEXT, "Verzögerung in ms"))[:1] != ["Verzögerung"]:
    fehlschlag("the delay is not labelled by its caption")
for gruppe in ("Zahleingaben", "Zwischenschritte", "Grafik"):
    if not any(suchen(fenster, rolle, gruppe) for rolle in (Atspi.Role.PANEL, Atspi.Role.GROUPING)):
        fehlschlag(f"no group box named '{gruppe}' in the AT-SPI tree")
# Without steps the run does not wait, so the check stays short.
schritte = gefunden(fenster, Atspi.Role.CHECK_BOX, "Zwischenschritte anzeigen (Zeitmessung deaktiviert)")
if schritte.get_state_set().contains(Atspi.StateType.CHECKED):
    schritte.do_action(0)
    if not pumpen(5, lambda: not schritte.get_state_set().contains(Atspi.StateType.CHECKED)):
        fehlschlag("the step check box did not untick through its action")


def zeilen_von(liste):
    return [e for e in ereignisse if e["art"].startswith("object:children-changed:add") and e["name"] == liste]


def beschreibungen():
    return [e["text"] for e in ereignisse if e["art"].startswith("object:property-change:accessible-description")
            and e["name"] == DIAGRAMM]


def schritt(knopf, liste, beschreibung):
    ereignisse.clear()
    druecken(fenster, knopf)
    angekommen = pumpen(30, lambda: zeilen_von(liste) and beschreibung(beschreibungen()))
    if not zeilen_von(liste):
        fehlschlag(f"after '{knopf}', '{liste}' sent no children-changed:add")
    if not angekommen:
        fehlschlag(f"after '{knopf}', the chart's descriptions were {beschreibungen()}")
    pumpen(0.5)
    anzahl = len(zeilen_von(liste))
    if anzahl > HOECHSTENS_JE_LISTE:
        fehlschlag(f"'{liste}' sent {anzahl} row events for one '{knopf}'")
    for e in zeilen_von(liste):
        if not e.get("kind", "").startswith(Atspi.Role.LIST_ITEM.value_nick + " "):
            fehlschlag(f"'{liste}' announced {e.get('kind')!r}, not one of its rows")
    print(f"   {knopf}: '{liste}' announced {anzahl} rows; the chart: '{beschreibungen()[-1]}'")


schritt("Zahlen erzeugen", "Originale Liste",
        lambda texte: any(t.startswith("Balkendiagramm von 100 Werten, ") for t in texte))
schritt("MinSort", "Sortierte Liste",
        lambda texte: any(t.startswith("Balkendiagramm von 100 Werten, aufsteigend sortiert mit MinSort, ")
                          for t in texte))
gefunden(fenster, Atspi.Role.LABEL, "MinSort")
# The locked buttons say how to go on, as their tooltip does.
GESPERRT = "Gesperrt nach dem Sortierlauf – Strg+R stellt das Feld wieder her, Reset beginnt neu"
if not pumpen(5, lambda: gefunden(fenster, Atspi.Role.PUSH_BUTTON, "MinSort").get_description() == GESPERRT):
    fehlschlag(f"the locked MinSort is described as "
               f"'{gefunden(fenster, Atspi.Role.PUSH_BUTTON, 'MinSort').get_description()}'")
print("   ok")
