#!/usr/bin/env python3
"""Runs a program under the Orca screen reader and prints what Orca says.

    orca_lauf.py [--warten SEK] [--start SEK] [--gesamt SEK] [--protokolle VERZ] PROGRAMM [ARG...] -- SCHRITT...

Everything runs on its own: an X server on a display number it picks, a
D-Bus session bus, openbox, the accessibility bus and Orca, with a temporary
HOME and XDG directories, so no setting of the machine is read or changed.
Orca runs without a speech server; what it would say is read from its debug
log. The program gets LANG de_DE.UTF-8 where that locale exists.

A SCHRITT is
    KEY               an xdotool key name (F5, Right, alt+v, ctrl+Right, space)
    text:TEXT         TEXT typed
    pause:SEK         waiting SEK seconds
    bis:SEK:TEXT      waiting until Orca has said something containing TEXT since the last
                      marke, at most SEK seconds
    marke:NAME        prints "MARKE<TAB>NAME"
After a KEY or text: it waits --warten seconds (1.0), longer while Orca is
still speaking. For each step it prints "N<TAB>SCHRITT<TAB>UTTERANCE", one
line per utterance, or "N<TAB>SCHRITT<TAB>" when Orca said nothing; what Orca
said as the program came up comes first, with N = 0.

--start is how long the program may take to show its window (30), --gesamt
how long the whole run may take (240); --protokolle keeps the logs of the
run (Orca's debug log among them) in VERZ, as ORCA_LAUF_PROTOKOLLE=VERZ in
the environment does for a run that a test starts.

Exit status: 0 done, 1 the program ended early, 2 the set-up failed,
77 a program it needs is missing (a test runner takes it as skipped).
"""
import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

FEHLT = 77
BUSSTARTER = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
# Nothing of the caller's session reaches the run.
FREMD = re.compile(r"DISPLAY|DBUS|AT_SPI|SESSION|DESKTOP|^XDG_|^LC_|^LANG|XAUTHORITY|^QT_")
GESPROCHEN = re.compile(r"SPEECH OUTPUT: '(.*)$")
# The rest of an entry Orca wrote over several lines: text, closing quote,
# and what Orca adds about the voice.
ENDE = re.compile(r"^(.*)'(?: voice=\S+)?\s*(?:\{.*\}|None|ACSS.*)?\s*$")
BEREIT = ("Starting Atspi main event loop", "Starting ATSPI registry", "SPEECH OUTPUT")

# Orca started in this same interpreter, its speech server never started,
# and its look for another Orca of this user skipped: other runs may share
# the machine, and none may end or refuse another.
STUMM = r'''
import sys
sys.path.insert(0, "/usr/lib/python3/dist-packages")
try:
    from orca import orca as _haupt
except Exception:
    pass
from orca import debug, speech
# Line by line, so that what Orca says is read as it says it.
debug.debugLevel = debug.LEVEL_ALL
debug.debugFile = open(sys.argv.pop(1), "w", buffering=1, encoding="utf-8")
for name in ("_initSpeechServer", "_init_speech_server"):
    if hasattr(speech, name):
        setattr(speech, name, lambda *a, **k: None)
sys.argv = ["orca"] + sys.argv[1:]
ns = {"__name__": "orca_lauf", "__file__": "/usr/bin/orca"}
with open("/usr/bin/orca", encoding="utf-8") as f:
    exec(compile(f.read(), "/usr/bin/orca", "exec"), ns)
if "main" not in ns:
    # A launcher of another shape: run as it is, with its own checks.
    import runpy
    runpy.run_path("/usr/bin/orca", run_name="__main__")
    sys.exit(0)
ns["otherOrcas"] = lambda: []
ns["setProcessName"] = lambda name: True
sys.exit(ns["main"]())
'''


def mit_uns_enden():
    """In each child: it ends when this runner ends, however that happens."""
    try:
        ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM, 0, 0, 0)  # PR_SET_PDEATHSIG
    except (OSError, AttributeError):
        pass


class Einrichtung(Exception):
    pass


class Frist(Einrichtung):
    """Waited in vain, while everything started still runs."""


class Beendet(Exception):
    pass


def fehlende():
    fehlt = [p for p in ("orca", "Xvfb", "openbox", "xdotool", "dbus-daemon") if not shutil.which(p)]
    if not any(os.access(p, os.X_OK) for p in BUSSTARTER):
        fehlt.append("at-spi-bus-launcher")
    if not os.path.isfile("/usr/bin/orca"):
        fehlt.append("/usr/bin/orca")
    return fehlt


class Sprache:
    """What Orca says, read as it writes its debug log."""

    def __init__(self, pfad):
        self.pfad = pfad
        self.stelle = 0
        self.rest = ""
        self.offen = None
        self.neu = []
        self.bereit = False
        self.zuletzt = 0.0

    def lesen(self):
        try:
            with open(self.pfad, "rb") as f:
                f.seek(self.stelle)
                daten = f.read()
                self.stelle = f.tell()
        except OSError:
            return
        if not daten:
            if self.offen is not None and ENDE.match(self.offen):
                self._fertig()
            return
        *zeilen, self.rest = (self.rest + daten.decode("utf-8", "replace")).split("\n")
        for zeile in zeilen:
            self._zeile(zeile)
        if self.offen is not None and ENDE.match(self.offen):
            self._fertig()

    def _zeile(self, zeile):
        if not self.bereit and any(b in zeile for b in BEREIT):
            self.bereit = True
        if self.offen is not None:
            # Orca indents the further lines of an entry.
            if zeile.startswith(" ") and not GESPROCHEN.search(zeile):
                self.offen += " " + zeile.strip()
                return
            self._fertig()
        m = GESPROCHEN.search(zeile)
        if m:
            self.offen = m.group(1)

    def _fertig(self):
        m = ENDE.match(self.offen)
        text = " ".join((m.group(1) if m else self.offen).split())
        self.offen = None
        if text:
            self.neu.append(text)
            self.zuletzt = time.monotonic()

    def nehmen(self):
        self.lesen()
        neu, self.neu = self.neu, []
        return neu


class Lauf:
    def __init__(self, verz, warten, start):
        self.verz = verz
        self.warten = warten
        self.start_frist = start
        self.prozesse = []
        self.umgebung = None
        self.programm = None
        self.sprache = None
        self.seit_marke = []

    def starten(self, name, argv, umgebung=None, **kw):
        log = open(os.path.join(self.verz, name + ".log"), "wb")
        kw.setdefault("stdout", log)
        p = subprocess.Popen(argv, env=umgebung or self.umgebung, stdin=subprocess.DEVNULL, stderr=log,
                             start_new_session=True, preexec_fn=mit_uns_enden, **kw)
        self.prozesse.append((name, p))
        return p

    def pruefen(self, name, p):
        if p.poll() is not None:
            if p is self.programm:
                raise Beendet()
            raise Einrichtung("%s endete (%s)" % (name, p.returncode))

    def zeile_von(self, p, fd, frist, name):
        gelesen = b""
        ende = time.monotonic() + frist
        while not gelesen.endswith(b"\n") and time.monotonic() < ende:
            if select.select([fd], [], [], 0.2)[0]:
                stueck = os.read(fd, 256)
                if not stueck:
                    break
                gelesen += stueck
            self.pruefen(name, p)
        if not gelesen.strip():
            raise Einrichtung("%s gab nichts aus" % name)
        return gelesen.decode().strip()

    def bis(self, bedingung, frist, was):
        ende = time.monotonic() + frist
        while time.monotonic() < ende:
            for name, p in self.prozesse:
                self.pruefen(name, p)
            if bedingung():
                return
            time.sleep(0.1)
        raise Frist(was)

    def xdotool(self, *argv, frist=20):
        return subprocess.run(["xdotool", *argv], env=self.umgebung, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=frist)

    def einrichten(self, programm):
        for d in ("home", "home/.config", "home/.local/share", "home/.cache", "laufzeit", "orca"):
            os.makedirs(os.path.join(self.verz, d), exist_ok=True)
        os.chmod(os.path.join(self.verz, "laufzeit"), 0o700)
        sprache = "de_DE.UTF-8" if "de_DE.utf8" in self.locales() else "C.UTF-8"
        u = {k: v for k, v in os.environ.items() if not FREMD.search(k)}
        home = os.path.join(self.verz, "home")
        u.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                 XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_CACHE_HOME=os.path.join(home, ".cache"),
                 XDG_RUNTIME_DIR=os.path.join(self.verz, "laufzeit"), GSETTINGS_BACKEND="memory",
                 LANG=sprache, LC_ALL=sprache, NO_AT_BRIDGE="0")
        self.umgebung = u

        lesen, schreiben = os.pipe()
        x = self.starten("xvfb", ["Xvfb", "-displayfd", str(schreiben), "-screen", "0", "1280x1024x24",
                                  "-nolisten", "tcp", "-noreset"], pass_fds=(schreiben,))
        os.close(schreiben)
        u["DISPLAY"] = ":" + self.zeile_von(x, lesen, 20, "Xvfb")
        os.close(lesen)

        bus = self.starten("dbus", ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE)
        u["DBUS_SESSION_BUS_ADDRESS"] = self.zeile_von(bus, bus.stdout.fileno(), 20, "dbus-daemon")

        self.starten("openbox", ["openbox", "--sm-disable"])
        self.bis(lambda: self.xdotool("get_desktop").returncode == 0, 20, "openbox kam nicht")

        starter = next(p for p in BUSSTARTER if os.access(p, os.X_OK))
        self.starten("atspi", [starter, "--launch-immediately"])
        self.bis(self.hat_atspi, 20, "der Zugänglichkeitsbus kam nicht")

        self.sprache = Sprache(os.path.join(self.verz, "orca.debug"))
        self.starten("orca", [sys.executable or "python3", "-c", STUMM, self.sprache.pfad, "--user-prefs",
                              os.path.join(self.verz, "orca"), "--disable", "braille,key-echo"])
        try:
            self.bis(lambda: (self.sprache.lesen(), self.sprache.bereit)[1], 40, "Orca meldete sich nicht")
        except Frist:
            # A helper that ended is no slow Orca, and is told as it is.
            sys.stderr.write("orca_lauf: Orca meldete sich nicht bereit; es geht trotzdem weiter\n")
        time.sleep(1.0)
        self.sprache.nehmen()

        pu = dict(u, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb")
        self.programm = self.starten("programm", programm, umgebung=pu)
        fenster = []

        def sichtbar():
            r = self.xdotool("search", "--onlyvisible", "--pid", str(self.programm.pid))
            fenster[:] = r.stdout.split()
            return bool(fenster)
        self.bis(sichtbar, self.start_frist, "das Programm zeigte kein Fenster")
        versucht = []

        def aktiv():
            if self.xdotool("getactivewindow").stdout.strip() in fenster:
                return True
            if not versucht:
                versucht.append(1)
                self.xdotool("windowactivate", fenster[0])
            return False
        self.bis(aktiv, 20, "das Fenster des Programms wurde nicht aktiv")
        self.abwarten(self.warten * 2, ruhig=True)

    def locales(self):
        try:
            r = subprocess.run(["locale", "-a"], capture_output=True, text=True, timeout=10)
            return {n.lower().replace("-", "") for n in r.stdout.split()}
        except (OSError, subprocess.TimeoutExpired):
            return set()

    def dbus(self, *argv):
        return subprocess.run(["dbus-send", "--session", "--print-reply", *argv], env=self.umgebung,
                              capture_output=True, text=True, timeout=10)

    def hat_atspi(self):
        # Asked before it has taken its name, the session bus would start a
        # second launcher from its service file; the two race for the name,
        # and the one that loses ends at once, quietly, with status 0. When
        # that was ours, the run failed with "atspi endete (0)", mostly on a
        # busy machine, where ours comes up late. So the question that
        # starts nothing comes first.
        r = self.dbus("--dest=org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                      "string:org.a11y.Bus")
        if r.returncode != 0 or "boolean true" not in r.stdout:
            return False
        r = self.dbus("--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
        return r.returncode == 0 and "unix:" in r.stdout

    def abwarten(self, sekunden, ruhig):
        ende = time.monotonic() + sekunden
        while time.monotonic() < ende:
            time.sleep(0.05)
            self.sprache.lesen()
        # While Orca is still speaking, up to as long again.
        ende += sekunden
        while ruhig and time.monotonic() < ende and time.monotonic() - self.sprache.zuletzt < 0.5:
            time.sleep(0.05)
            self.sprache.lesen()
        for name, p in self.prozesse:
            self.pruefen(name, p)

    def ausgeben(self, n, schritt, gesagt):
        self.seit_marke += gesagt
        for s in gesagt or [""]:
            sys.stdout.write("%d\t%s\t%s\n" % (n, schritt, s))
        sys.stdout.flush()

    def schritte(self, schritte):
        self.ausgeben(0, "(start)", self.sprache.nehmen())
        n = 0
        self.seit_marke = []
        for schritt in schritte:
            if schritt.startswith("marke:"):
                sys.stdout.write("MARKE\t%s\n" % schritt[6:])
                self.seit_marke = []
                continue
            n += 1
            if schritt.startswith("pause:"):
                self.abwarten(float(schritt[6:]), ruhig=False)
                self.ausgeben(n, schritt, self.sprache.nehmen())
                continue
            if schritt.startswith("bis:"):
                _, frist, text = schritt.split(":", 2)
                gesagt = []
                ende = time.monotonic() + float(frist)
                while time.monotonic() < ende and not any(text in s for s in self.seit_marke + gesagt):
                    self.abwarten(0.2, ruhig=False)
                    gesagt += self.sprache.nehmen()
                self.abwarten(self.warten / 2, ruhig=True)
                self.ausgeben(n, schritt, gesagt + self.sprache.nehmen())
                continue
            if schritt.startswith("text:"):
                r = self.xdotool("type", "--delay", "50", "--", schritt[5:], frist=60)
            else:
                r = self.xdotool("key", schritt)
            if r.returncode != 0:
                raise Einrichtung("xdotool scheiterte an %r: %s" % (schritt, r.stderr.strip()))
            self.abwarten(self.warten, ruhig=True)
            self.ausgeben(n, schritt, self.sprache.nehmen())

    def aufraeumen(self):
        for name, p in reversed(self.prozesse):
            if p.poll() is not None:
                continue
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except OSError:
                pass
            try:
                p.wait(3)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(p.pid, signal.SIGKILL)
                except OSError:
                    pass
                p.wait()


def main(argv):
    warten, start, gesamt = 1.0, 30.0, 240.0
    protokolle = os.environ.get("ORCA_LAUF_PROTOKOLLE") or None
    i = 0
    while i < len(argv) and argv[i] in ("--warten", "--start", "--protokolle", "--gesamt"):
        if i + 1 >= len(argv):
            sys.stderr.write("orca_lauf: %s braucht einen Wert\n" % argv[i])
            return 2
        if argv[i] == "--warten":
            warten = float(argv[i + 1])
        elif argv[i] == "--start":
            start = float(argv[i + 1])
        elif argv[i] == "--gesamt":
            gesamt = float(argv[i + 1])
        else:
            protokolle = argv[i + 1]
        i += 2
    rest = argv[i:]
    if "--" not in rest or rest.index("--") == 0:
        sys.stderr.write(__doc__)
        return 2
    programm, schritte = rest[:rest.index("--")], rest[rest.index("--") + 1:]
    fehlt = fehlende()
    if fehlt:
        sys.stderr.write("orca_lauf: es fehlt %s (apt-get install orca xvfb openbox xdotool dbus-daemon "
                         "at-spi2-core)\n" % ", ".join(fehlt))
        return FEHLT

    def abbrechen(sig, frame):
        if sig == signal.SIGALRM:
            raise Einrichtung("nach %g s nicht fertig (--gesamt)" % gesamt)
        raise KeyboardInterrupt
    for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGALRM):
        signal.signal(s, abbrechen)
    # However long a step waits, the whole run ends in time, and ends what it
    # started.
    signal.alarm(max(1, int(gesamt)))
    verz = tempfile.mkdtemp(prefix="orca-lauf.")
    lauf = Lauf(verz, warten, start)
    rc = 2
    try:
        lauf.einrichten(programm)
        lauf.schritte(schritte)
        lauf.abwarten(0.3, ruhig=False)
        rc = 0
    except Beendet:
        sys.stderr.write("orca_lauf: das Programm endete vorzeitig (%s)\n" % lauf.programm.returncode)
        rc = 1
    except Einrichtung as e:
        sys.stderr.write("orca_lauf: %s\n" % e)
    except KeyboardInterrupt:
        sys.stderr.write("orca_lauf: abgebrochen\n")
    except subprocess.TimeoutExpired as e:
        sys.stderr.write("orca_lauf: keine Antwort von %s\n" % (e.cmd,))
    finally:
        signal.alarm(0)
        for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(s, signal.SIG_IGN)
        lauf.aufraeumen()
        if protokolle:
            shutil.copytree(verz, protokolle, dirs_exist_ok=True,
                            ignore=shutil.ignore_patterns("home", "laufzeit"))
        shutil.rmtree(verz, ignore_errors=True)
    return rc


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
