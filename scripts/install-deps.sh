#!/usr/bin/env bash
# Installs the Debian packages that the named tasks need and this machine
# lacks, through sudo when you are not root:
#   build    compiling and running the program: the compiler, CMake, Ninja,
#            Qt, the fonts the windows ask for and Qt's German texts
#   test     the test suite on top of build: GoogleTest, Xvfb and the tools
#            of the end-to-end and packaging tests, the accessibility bus
#            with its Python bindings, clang and its runtime for the fuzzer,
#            Google Benchmark, clang-format and poppler's tools that read
#            the worksheets' PDF back
#   package  building the Debian package (dpkg-shlibdeps, file)
#   bench    the benchmark suite (Google Benchmark, Xvfb)
#   fuzz     clang with libFuzzer
# for example scripts/install-deps.sh build test. Where Debian releases name a
# package differently, apt on this machine is asked for the name.
set -euo pipefail

als_root=()
if [[ $(id -u) -ne 0 ]]; then
    als_root=(sudo)
fi

aktualisiert=0
aktualisieren() {
    if ((!aktualisiert)); then
        "${als_root[@]}" apt-get update
        aktualisiert=1
    fi
}

installiert() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# The clang version that Debian's unversioned clang package stands for on this
# release (14 on Debian 12, 19 on Debian 13); libFuzzer's runtime comes in a
# package of the same version. The installed clang counts first, so that
# clang++ and the runtime always agree.
clang_abhaengigkeiten() {
    if installiert clang; then
        dpkg-query -W -f='${Depends}' clang
    else
        apt-cache show --no-all-versions clang 2>/dev/null | sed -n 's/^Depends: //p' | head -n 1
    fi
}

pakete=()
fuzzer() {
    local abhaengig version
    abhaengig=$(clang_abhaengigkeiten)
    if [[ -z $abhaengig ]]; then
        aktualisieren
        abhaengig=$(clang_abhaengigkeiten)
    fi
    version=$(grep -oE '(^|[ ,])clang-[0-9]+' <<<"$abhaengig" | head -n 1 | grep -oE '[0-9]+$') || true
    if [[ -z $version ]]; then
        echo "install-deps: apt knows no clang package on this machine" >&2
        exit 1
    fi
    pakete+=(clang "clang-$version" "libclang-rt-$version-dev")
}

(($# > 0)) || set -- build
for aufgabe in "$@"; do
    case $aufgabe in
        build)
            pakete+=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools
                fonts-liberation fonts-dejavu-core qt6-translations-l10n)
            ;;
        test)
            pakete+=(googletest libgtest-dev libgmock-dev xvfb xauth xdotool imagemagick
                desktop-file-utils appstream dpkg-dev file libbenchmark-dev clang-format
                at-spi2-core dbus-daemon dbus-bin python3-gi gir1.2-atspi-2.0 poppler-utils
                orca openbox)
            fuzzer
            ;;
        package) pakete+=(dpkg-dev file) ;;
        bench) pakete+=(libbenchmark-dev xvfb xauth) ;;
        fuzz) fuzzer ;;
        *)
            echo "install-deps: unknown task '$aufgabe' (build, test, package, bench, fuzz)" >&2
            exit 2
            ;;
    esac
done

fehlend=()
for paket in "${pakete[@]}"; do
    if ! installiert "$paket" && [[ " ${fehlend[*]} " != *" $paket "* ]]; then
        fehlend+=("$paket")
    fi
done

if ((${#fehlend[@]} > 0)); then
    echo "Installing: ${fehlend[*]}"
    aktualisieren
    "${als_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${fehlend[@]}"
fi
