#!/usr/bin/env bash
# Start-up benchmarks of the confirm dialog, side by side with other dialog programs, on one Xvfb
# of their own (no window manager): time from exec to the window mapped and to its first frame
# drawn, peak memory, and the processor time an idle dialog uses. How each figure is taken is
# described in tests/bench/startup/map_timer.c.
#
#   tests/bench/startup.sh [BUILD_DIR]      (./dev.sh bench passes build/release)
#
# TVX_STARTUP_RUNS (default 15) runs per program, the median is shown, after one run that warms
# the caches (the system's file cache, fontconfig's and the library's font answers); TVX_STARTUP_IDLE
# (default 5) seconds of idle measurement (get_value's caret blinks meanwhile). Programs that are missing are installed when running as root
# (zenity, yad) and skipped otherwise.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-build/release}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
runs=${TVX_STARTUP_RUNS:-15}
idle=${TVX_STARTUP_IDLE:-5}
timer="$build/tests/bench/startup/map_timer"
bare="$build/tests/bench/startup/bare_window"
tvxdlg="$build/tvxdlg"

for p in "$timer" "$bare" "$tvxdlg"; do
  [ -x "$p" ] || { echo "startup: $p is missing (configure with -DTVX_BENCH=ON and build)" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "startup: Xvfb is missing" >&2; exit 1; }

# The other dialog programs, installed only when missing and allowed.
missing=()
for tool in zenity yad; do command -v "$tool" >/dev/null || missing+=("$tool"); done
if [ ${#missing[@]} -gt 0 ] && [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  echo "startup: installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null 2>&1 ||
    echo "startup: could not install ${missing[*]}; they are skipped" >&2
fi

# The server: a display number of its own choosing, a black root (map_timer's drawn test).
xvfb_out=$(mktemp)
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -br -noreset >"$xvfb_out" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -f "$xvfb_out"' EXIT
for _ in $(seq 100); do [ -s "$xvfb_out" ] && break; sleep 0.05; done
[ -s "$xvfb_out" ] || { echo "startup: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$xvfb_out")"
unset TVX_PRESENTER
export TVX_SETTINGS="${TVX_SETTINGS:-$root/examples/settings.ini}"

# name | command
programs=(
  "bare Xlib + cairo|$bare"
  "tvxdlg confirm|$tvxdlg tvx_dlgs_confirm caption=Delete message=Delete?the?unit?"
  "tvxdlg get_value|$tvxdlg tvx_dlgs_get_value limit=20 caption=Tag prompt=Equipment?tag:"
  "zenity --question|zenity --question --title=Delete --text=Delete?the?unit?"
  "yad|yad --title=Delete --text=Delete?the?unit?"
  "xmessage|xmessage -buttons OK:0,Cancel:1 Delete?the?unit?"
)

median() { sort -n | awk '{a[NR]=$1} END {if (NR == 0) print "-"; else if (NR % 2) print a[(NR+1)/2]; else printf "%.1f\n", (a[NR/2]+a[NR/2+1])/2}'; }

printf '\n%-20s %12s %12s %14s %14s\n' "program" "mapped (ms)" "drawn (ms)" "peak RSS (MiB)" "idle CPU (%)"
printf '%-20s %12s %12s %14s %14s\n' "--------------------" "-----------" "----------" "--------------" "------------"
for entry in "${programs[@]}"; do
  name=${entry%%|*}
  # "?" stands for a space inside an argument.
  read -r -a cmd <<<"${entry#*|}"
  for i in "${!cmd[@]}"; do cmd[$i]=${cmd[$i]//\?/ }; done
  if ! command -v "${cmd[0]}" >/dev/null; then
    printf '%-20s %12s\n' "$name" "(not installed)"
    continue
  fi
  "$timer" -- "${cmd[@]}" >/dev/null 2>&1 || true  # warm the caches once
  results=$(for _ in $(seq "$runs"); do "$timer" -- "${cmd[@]}" || true; done)
  ok=$(grep -v '^FAILED' <<<"$results" || true)
  if [ -z "$ok" ]; then
    printf '%-20s %12s\n' "$name" "$(head -n 1 <<<"$results")"
    continue
  fi
  mapped=$(cut -f1 <<<"$ok" | median)
  drawn=$(cut -f2 <<<"$ok" | median)
  rss=$(cut -f3 <<<"$ok" | median | awk '{printf "%.1f", $1 / 1024}')
  cpu=$("$timer" --idle "$idle" -- "${cmd[@]}" | cut -f4)
  printf '%-20s %12s %12s %14s %14s\n' "$name" "$mapped" "$drawn" "$rss" "$cpu"
done
printf '\nGoals for tvxdlg: mapped within 10 ms, drawn within 25 ms, peak RSS under 15 MiB, idle CPU under 1 %%.\n'
