#!/usr/bin/env bash
# Starts Corvane Timer in a virtual X server with a fresh data folder and
# saves a PNG of its main window with this month open.
#   scripts/screenshot.sh [OUT.png] [--scale 1|2] [--program PATH]
#       [--lang NAME] [--calendar] [--settings] [--no-salary] [--currency TEXT]
#       [--data DIR] [--keys "KEY ..."] [--grab TITLE] [-- ARGS...]
# OUT.png defaults to screenshot.png; --program defaults to the release build
# (built when missing); --calendar shows the month as a calendar (F6);
# --settings shows the settings dialog (F9) instead of the main window;
# --lang picks a language of Languages.ini (Deutsch);
# --no-salary and --currency go into a fresh Timer.ini; --data copies DIR's
# files into the data folder first (month files made with ctimer, say);
# --keys presses keys one after the other (xdotool names: F2, ctrl+a,
# Return; click:X,Y clicks there, in unscaled pixels of the window);
# --grab saves the window whose title matches TITLE instead of the
# main window (a dialog the keys opened: "Print preview");
# ARGS go to the program. Xvfb and the program are always stopped, and the
# temporary data folder removed, however it ends.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=screenshot.png
scale=1
program=
lang=
salary=1
currency=
data=
calendar=
settings=
keys=
grab=
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --scale) scale=${2:?--scale needs 1 or 2}; shift 2 ;;
    --scale=*) scale=${1#--scale=}; shift ;;
    --program) program=${2:?--program needs a path}; shift 2 ;;
    --program=*) program=${1#--program=}; shift ;;
    --lang) lang=${2:?--lang needs a language name}; shift 2 ;;
    --language) lang=${2:?--language needs a language name}; shift 2 ;;
    --calendar) calendar=1; shift ;;
    --settings) settings=1; shift ;;
    --keys) keys=${2:?--keys needs key names}; shift 2 ;;
    --grab) grab=${2:?--grab needs a window title}; shift 2 ;;
    --no-salary) salary=0; shift ;;
    --currency) currency=${2:?--currency needs a text}; shift 2 ;;
    --data) data=${2:?--data needs a folder}; shift 2 ;;
    --) shift; args=("$@"); break ;;
    -h|--help) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "screenshot: unknown option $1" >&2; exit 1 ;;
    *) out=$1; shift ;;
  esac
done
case "$scale" in
  1|2) ;;
  *) echo "screenshot: --scale takes 1 or 2" >&2; exit 1 ;;
esac
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshot: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

if [ -z "$program" ]; then
  program=$root/build/release/app/corvane-timer
  if [ ! -x "$program" ]; then
    cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$root/build/release" --target corvane-timer -j "$(nproc 2>/dev/null || echo 2)"
  fi
fi
[ -x "$program" ] || { echo "screenshot: no program at $program" >&2; exit 1; }
case "$out" in /*) ;; *) out=$PWD/$out ;; esac

work=$(mktemp -d "${TMPDIR:-/tmp}/corvane-shot.XXXXXX")
xvfb_pid=
program_pid=
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; wait "$program_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# A display number nobody uses.
display=
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "screenshot: no free display number" >&2; exit 1; }

Xvfb ":$display" -screen 0 "$((1280 * scale))x$((900 * scale))x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done

mkdir -p "$work/data/Corvane/Timer" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
if [ -n "$data" ]; then cp -R "$data"/. "$work/data/Corvane/Timer/"; fi
if [ "$salary" = 0 ] || [ -n "$currency" ]; then
  {
    printf "<?xml version='1.0' encoding='utf-8' ?>\r\n<InitFile>\r\n"
    [ "$salary" = 0 ] && printf '  <UseSalary>0</UseSalary>\r\n'
    [ -n "$currency" ] && printf '  <Currency>%s</Currency>\r\n' "$currency"
    # No stored place: the window keeps the size of a first start.
    printf '  <WinPos>0-0-0-0</WinPos>\r\n'
    printf '</InitFile>\r\n'
  } >"$work/data/Corvane/Timer/Timer.ini"
fi
# Another language: the program reads Languages.ini beside itself, so it
# runs from a copy in a folder of its own.
if [ -n "$lang" ]; then
  mkdir -p "$work/program"
  cp "$program" "$work/program/"
  cp "$root"/lang/*.lng "$work/program/"
  printf '  DefautltLanguage="%s"\r\n  LanguageName="%s"\r\n  LanguageFile="%s.lng"\r\n' \
    "$lang" "$lang" "$lang" >"$work/program/Languages.ini"
  program=$work/program/$(basename "$program")
fi
DISPLAY=":$display" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
  XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
  "$program" "${args[@]}" >"$work/program.log" 2>&1 &
program_pid=$!

window=$(DISPLAY=":$display" timeout 30 xdotool search --sync --onlyvisible --name "Corvane Timer" | head -n 1) || true
if [ -z "$window" ]; then
  echo "screenshot: the main window did not appear; the program said:" >&2
  cat "$work/program.log" >&2
  exit 1
fi
# Let the first show finish painting.
sleep 1.5
if [ -n "$calendar" ]; then
  # No window manager runs here: give the window the focus, then press the key.
  DISPLAY=":$display" xdotool windowfocus --sync "$window" key F6 2>/dev/null
  sleep 1
fi
if [ -n "$settings" ]; then
  DISPLAY=":$display" xdotool windowfocus --sync "$window" key F9 2>/dev/null
  dialog=$(DISPLAY=":$display" timeout 10 xdotool search --sync --onlyvisible --name "^(Settings|Einstellungen)$" | head -n 1) || true
  [ -n "$dialog" ] || { echo "screenshot: the settings dialog did not appear" >&2; exit 1; }
  sleep 1
  window=$dialog
fi
[ -z "$keys" ] || DISPLAY=":$display" xdotool windowfocus --sync "$window" 2>/dev/null || true
for key in $keys; do
  case "$key" in
    click:*) xy=${key#click:}
      DISPLAY=":$display" xdotool mousemove --window "$window" "$((${xy%,*} * scale))" "$((${xy#*,} * scale))" click 1 2>/dev/null || true ;;
    *) DISPLAY=":$display" xdotool key --clearmodifiers "$key" 2>/dev/null || true ;;
  esac
  sleep 0.7
done
if [ -n "$grab" ]; then
  sleep 1
  shown=$(DISPLAY=":$display" timeout 10 xdotool search --sync --onlyvisible --name "$grab" | tail -n 1) || true
  [ -n "$shown" ] || { echo "screenshot: no window named $grab" >&2; exit 1; }
  window=$shown
fi
DISPLAY=":$display" import -window "$window" "$out"
echo "screenshot: wrote $out"
