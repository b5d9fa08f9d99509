#!/usr/bin/env python3
"""Reads the table of a running Schreibtischtest on the AT-SPI bus, as a
screen reader does: its name, and every cell with its row and column header.

Usage: schreibtisch_atspi.py <window title> <rows> <columns> <row>,<column>=<text> ...
Prints each cell it read; exits 0 when the table reads as given, 1 on a
failure, 77 when the AT-SPI bindings are missing.
"""
import sys
import time

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
except (ImportError, ValueError) as fehler:
    print(f"SKIP: no AT-SPI bindings for Python ({fehler})")
    sys.exit(77)

titel, zeilen, spalten = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
erwartet = {}
for angabe in sys.argv[4:]:
    stelle, text = angabe.split("=", 1)
    z, s = stelle.split(",")
    erwartet[(int(z), int(s))] = text


def fehlschlag(text):
    print(f"FEHLER: {text}", file=sys.stderr)
    sys.exit(1)


def kinder(objekt):
    for i in range(objekt.get_child_count()):
        kind = objekt.get_child_at_index(i)
        if kind is not None:
            yield kind


def suchen(objekt, rolle, name=None):
    if objekt.get_role() == rolle and (name is None or objekt.get_name() == name):
        return objekt
    if objekt.get_role() in (Atspi.Role.TABLE, Atspi.Role.LIST):
        return None
    for kind in kinder(objekt):
        treffer = suchen(kind, rolle, name)
        if treffer:
            return treffer
    return None


fenster = None
frist = time.monotonic() + 30
while fenster is None and time.monotonic() < frist:
    for anwendung in kinder(Atspi.get_desktop(0)):
        for kandidat in kinder(anwendung):
            if kandidat.get_name() == titel:
                fenster = kandidat
    if fenster is None:
        time.sleep(0.2)
if fenster is None:
    fehlschlag(f"no window '{titel}' on the AT-SPI bus within 30 s")

tabelle = suchen(fenster, Atspi.Role.TABLE, "Zeilen")
if tabelle is None:
    fehlschlag("no table named 'Zeilen'")
schnitt = tabelle.get_table_iface()
if schnitt is None:
    fehlschlag("the table offers no AT-SPI table interface")
if (schnitt.get_n_rows(), schnitt.get_n_columns()) != (zeilen, spalten):
    fehlschlag(f"the table has {schnitt.get_n_rows()} x {schnitt.get_n_columns()} cells, not {zeilen} x {spalten}")
for z in range(zeilen):
    for s in range(spalten):
        zelle = schnitt.get_accessible_at(z, s)
        if zelle is None:
            fehlschlag(f"no cell at {z}, {s}")
        kopf = schnitt.get_row_description(z)
        spalte = schnitt.get_column_description(s)
        text = f"{kopf} | {spalte} | {zelle.get_name()}"
        print(f"   {text}")
        if (z, s) in erwartet and erwartet[(z, s)] != text:
            fehlschlag(f"cell {z}, {s} reads '{text}', not '{erwartet[(z, s)]}'")
        if not kopf.startswith(f"Schritt {z + 1}"):
            fehlschlag(f"row {z} is headed '{kopf}'")
        if spalte != f"Feld[{s}]":
            fehlschlag(f"column {s} is headed '{spalte}'")
print("   ok")
