#!/usr/bin/env bash
# Start-up benchmarks of the confirm dialog, side by side with other dialog programs, on one Xvfb
# of their own (no window manager): time from exec to the window mapped and to its first frame
# drawn, peak memory, the shared objects mapped and the processor time an idle dialog uses, each
# with its ratio to the floor (a bare Xlib + cairo window). Then the same dialog with a cold font
# cache, a scripted run per process beside /bin/true, and the dialog with an accessibility bus.
# How each figure is taken is described in tests/bench/startup/map_timer.c and run_timer.c.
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
runner="$build/tests/bench/startup/run_timer"
tvxdlg="$build/tvxdlg"

for p in "$timer" "$bare" "$runner" "$tvxdlg"; do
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
work=$(mktemp -d)
bus_pids=()
cleanup() {
  for p in "${bus_pids[@]}"; do kill "$p" 2>/dev/null; done
  kill $xvfb 2>/dev/null
  wait $xvfb 2>/dev/null
  rm -rf "$xvfb_out" "$work"
}
trap cleanup EXIT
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
# a / b with two decimals, "-" when either is missing.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b + 0 == 0) print "-"; else printf "%.2f", a / b }'; }

# Runs the command (its words in "$@", "?" standing for a space inside an argument) through the
# timer and sets mapped, drawn, rss (MiB), objects to the medians; before_each is run before every
# run (the cold font cache empties the cache there). Returns 1 when every run failed.
before_each=:
measure() {
  local -a cmd=("$@")
  local i results ok
  for i in "${!cmd[@]}"; do cmd[$i]=${cmd[$i]//\?/ }; done
  $before_each
  "$timer" -- "${cmd[@]}" >/dev/null 2>&1 || true  # warm the caches once
  results=$(for _ in $(seq "$runs"); do $before_each; "$timer" -- "${cmd[@]}" || true; done)
  ok=$(grep -v '^FAILED' <<<"$results" || true)
  if [ -z "$ok" ]; then
    failure=$(head -n 1 <<<"$results")
    return 1
  fi
  mapped=$(cut -f1 <<<"$ok" | median)
  drawn=$(cut -f2 <<<"$ok" | median)
  rss=$(cut -f3 <<<"$ok" | median | awk '{printf "%.1f", $1 / 1024}')
  objects=$(cut -f5 <<<"$ok" | median)
}

row_format='%-22s %9s %9s %9s %7s %8s %8s %8s %8s\n'
header() {
  printf "\n$row_format" "program" "mapped" "drawn" "peak RSS" "shared" "mapped" "drawn" "RSS" "idle CPU"
  printf "$row_format" "" "(ms)" "(ms)" "(MiB)" "objects" "x floor" "x floor" "x floor" "(%)"
  printf "$row_format" "----------------------" "------" "-----" "--------" "-------" "-------" "-------" "-------" "--------"
}
row() { # name idle
  printf "$row_format" "$1" "$mapped" "$drawn" "$rss" "$objects" "$(ratio "$mapped" "$floor_mapped")" \
    "$(ratio "$drawn" "$floor_drawn")" "$(ratio "$rss" "$floor_rss")" "$2"
}

# name | command
programs=(
  "bare Xlib + cairo|$bare"
  "tvxdlg confirm|$tvxdlg tvx_dlgs_confirm caption=Delete message=Delete?the?unit?"
  "tvxdlg get_value|$tvxdlg tvx_dlgs_get_value limit=20 caption=Tag prompt=Equipment?tag:"
  "zenity --question|zenity --question --title=Delete --text=Delete?the?unit?"
  "yad|yad --title=Delete --text=Delete?the?unit?"
  "xmessage|xmessage -buttons OK:0,Cancel:1 Delete?the?unit?"
)
confirm=(tvx_dlgs_confirm caption=Delete message=Delete?the?unit?)

floor_mapped=- floor_drawn=- floor_rss=-
header
for entry in "${programs[@]}"; do
  name=${entry%%|*}
  read -r -a cmd <<<"${entry#*|}"
  if ! command -v "${cmd[0]}" >/dev/null; then
    printf '%-22s %9s\n' "$name" "(not installed)"
    continue
  fi
  if ! measure "${cmd[@]}"; then
    printf '%-22s %s\n' "$name" "$failure"
    continue
  fi
  if [ "$name" = "bare Xlib + cairo" ]; then floor_mapped=$mapped floor_drawn=$drawn floor_rss=$rss; fi
  if [ "$name" = "tvxdlg confirm" ]; then warm_rss=$rss warm_objects=$objects; fi
  for i in "${!cmd[@]}"; do cmd[$i]=${cmd[$i]//\?/ }; done
  cpu=$("$timer" --idle "$idle" -- "${cmd[@]}" | cut -f4)
  row "$name" "$cpu"
done

# The first run after an install or a font change: the library's own font answers are gone, so
# fonts are matched through fontconfig again (whose cache stays warm, as it is for the floor).
cold_cache="$work/font-matches"
empty_font_cache() { rm -f "$cold_cache"; }
printf '\nCold font cache (the library\x27s font answers removed before each run):\n'
header
before_each=empty_font_cache
export TVX_FONT_CACHE="$cold_cache"
if measure "$tvxdlg" "${confirm[@]}"; then row "tvxdlg confirm, cold" "-"; else echo "tvxdlg confirm, cold: $failure"; fi
unset TVX_FONT_CACHE
before_each=:

# A scripted run per process, headless: what a host's test suite pays for every call, beside the
# least a process costs. Rounds of each in turn, so that the machine's load falls on both alike.
printf 'key Enter\n' >"$work/script"
rounds=${TVX_STARTUP_ROUNDS:-7}
per_round=${TVX_STARTUP_PER_ROUND:-30}
true_ms=() true_cpu=() script_ms=() script_cpu=() script_rss=()
for _ in $(seq "$rounds"); do
  out=$("$runner" "$per_round" -- /bin/true)
  true_ms+=("$(cut -f1 <<<"$out")") true_cpu+=("$(cut -f2 <<<"$out")")
  out=$("$runner" "$per_round" -- "$tvxdlg" tvx_dlgs_confirm caption=Delete "message=Delete the unit?" --script "$work/script")
  script_ms+=("$(cut -f1 <<<"$out")") script_cpu+=("$(cut -f2 <<<"$out")") script_rss+=("$(cut -f3 <<<"$out")")
done
med() { printf '%s\n' "$@" | median; }
t_true=$(med "${true_ms[@]}") c_true=$(med "${true_cpu[@]}")
t_script=$(med "${script_ms[@]}") c_script=$(med "${script_cpu[@]}")
r_script=$(med "${script_rss[@]}" | awk '{printf "%.1f", $1 / 1024}')
printf '\nPer process, headless (median of %s rounds of %s runs; CPU: user + system time):\n' "$rounds" "$per_round"
printf '%-34s %9s %9s %14s %11s %11s\n' "program" "run (ms)" "CPU (ms)" "peak RSS (MiB)" "run x true" "CPU x true"
printf '%-34s %9s %9s %14s %11s %11s\n' "/bin/true" "$t_true" "$c_true" "-" "1.00" "1.00"
printf '%-34s %9s %9s %14s %11s %11s\n' "tvxdlg tvx_dlgs_confirm --script" "$t_script" "$c_script" "$r_script" \
  "$(ratio "$t_script" "$t_true")" "$(ratio "$c_script" "$c_true")"

# The confirm dialog again with a session bus and an accessibility bus on the display, as a
# desktop with a screen reader running has it: what the buses' clients (the accessibility
# bridge above all) add before any assistive tool asks a question.
launcher=/usr/libexec/at-spi-bus-launcher
if command -v dbus-daemon >/dev/null && [ -x "$launcher" ]; then
  mkdir -p "$work/runtime"
  export XDG_RUNTIME_DIR="$work/runtime" NO_AT_BRIDGE=0
  dbus-daemon --session --nofork --print-address=3 3>"$work/bus-address" 2>/dev/null &
  bus_pids+=($!)
  for _ in $(seq 100); do [ -s "$work/bus-address" ] && break; sleep 0.05; done
  export DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$work/bus-address")"
  "$launcher" --launch-immediately >/dev/null 2>&1 &
  bus_pids+=($!)
  for _ in $(seq 100); do xprop -root AT_SPI_BUS 2>/dev/null | grep -q '=' && break; sleep 0.05; done
  printf '\nWith an accessibility bus on the display (the bridge loaded; no assistive tool asking):\n'
  header
  if measure "$tvxdlg" "${confirm[@]}"; then
    row "tvxdlg confirm, bus" "-"
    printf 'The buses add %s MiB and %s shared objects to the confirm dialog (the accessibility bridge and\n' \
      "$(awk -v a="$rss" -v b="${warm_rss:--}" 'BEGIN { if (b == "-") print "-"; else printf "%.1f", a - b }')" \
      "$(awk -v a="$objects" -v b="${warm_objects:--}" 'BEGIN { if (b == "-") print "-"; else print a - b }')"
    printf 'what else asks the session bus, such as the desktop portal).\n'
  else
    echo "tvxdlg confirm, bus: $failure"
  fi
else
  printf '\nWith an accessibility bus: dbus-daemon or %s is missing; skipped.\n' "$launcher"
fi

printf '\nGoals for tvxdlg: mapped within 10 ms, drawn within 25 ms, peak RSS under 15 MiB, idle CPU under 1 %%.\n'
printf 'Against the floor: peak RSS at most 1.2x, mapped at most 1.5x, drawn (warm and cold font cache) at most 1.0x;\n'
printf 'a scripted run at most 3x /bin/true.\n'
