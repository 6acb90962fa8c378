#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it: lintian must
# report no error, the desktop entry and the AppStream metadata must
# validate, apt must be able to resolve its dependencies, and its contents
# must be complete and run. The package is unpacked into a temporary folder
# rather than installed, so the machine's /usr stays as it was.
#   scripts/package.sh [BUILD_FOLDER]   (default build/release, already built)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
out="$build/package"

echo "== Debian package"
# Only what the package holds; the install rules copy the rest.
cmake --build "$build" --target corvane-timer ctimer ctimer_package_changelog ctimer_package_man >/dev/null
rm -f "$out"/corvane-timer_*.deb
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
debs=("$out"/corvane-timer_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "package: no .deb was made" >&2; exit 1; }
echo "$(basename "$deb"):"
dpkg-deb --field "$deb" Package Version Architecture Depends

echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "$deb"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"

echo "== desktop entry and metainfo"
desktop-file-validate "$unpacked/usr/share/applications/corvane-timer.desktop"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/org.corvane.timer.metainfo.xml"

echo "== contents"
for file in usr/bin/corvane-timer usr/bin/ctimer \
            usr/share/icons/hicolor/scalable/apps/corvane-timer.svg \
            usr/share/corvane-timer/Languages.ini usr/share/corvane-timer/Deutsch.lng \
            usr/share/corvane-timer/help/index.html \
            usr/share/doc/corvane-timer/copyright usr/share/doc/corvane-timer/changelog.gz \
            usr/share/man/man1/ctimer.1.gz usr/share/man/man1/corvane-timer.1.gz; do
  [ -f "$unpacked/$file" ] || { echo "package: $file is missing" >&2; exit 1; }
done
# The unpacked ctimer finds its texts beside it and runs on a fresh home.
home=$(mktemp -d -p "$unpacked")
XDG_DATA_HOME="$home" "$unpacked/usr/bin/ctimer" status

echo "== dependencies (apt, simulated)"
apt-get install --simulate -q "$deb" | tail -n 2
echo "== package checks passed"
