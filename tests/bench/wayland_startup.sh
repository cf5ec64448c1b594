#!/usr/bin/env bash
# Start-up on Wayland, side by side in one run: the confirm dialog's time from exec to its first
# picture (the first commit of a buffer, see tests/bench/startup/frame_timer.c) with the Wayland
# presenter, against the bare wl_shm + cairo window (the Wayland floor), and peak RSS; the X11
# presenter's figures on the same machine come from tests/bench/startup.sh, which runs before it.
#
#   tests/bench/wayland_startup.sh [BUILD_DIR]      (./dev.sh bench passes build/release)
#
# A headless sway of its own (as "nobody" when run as root). TVX_STARTUP_RUNS (default 15) runs per
# program, the median shown, after one run that warms the caches.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-build/release}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
runs=${TVX_STARTUP_RUNS:-15}
timer="$build/tests/bench/startup/frame_timer"
bare="$build/tests/bench/startup/bare_wayland"
tvxdlg="$build/tvxdlg"
for p in "$timer" "$bare" "$tvxdlg"; do
  [ -x "$p" ] || { echo "wayland startup: $p is missing (the Wayland presenter is not built?)" >&2; exit 0; }
done
command -v sway >/dev/null || { echo "wayland startup: sway is missing" >&2; exit 0; }

dir=$(mktemp -d)
printf 'output HEADLESS-1 resolution 1280x1024\n' >"$dir/config"
chmod 755 "$dir"
chmod 644 "$dir/config"
runtime="$dir/run"
mkdir -m 700 "$runtime"
as=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$runtime"
  as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
env -u WAYLAND_DISPLAY -u DISPLAY XDG_RUNTIME_DIR="$runtime" HOME="$runtime" WLR_BACKENDS=headless \
  WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "${as[@]}" sway -c "$dir/config" >/dev/null 2>&1 &
sway_pid=$!
trap 'kill $sway_pid 2>/dev/null; wait $sway_pid 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 200); do ls "$runtime" 2>/dev/null | grep -q '^wayland-[0-9]*$' && break; sleep 0.025; done
socket=$(ls "$runtime" | grep '^wayland-[0-9]*$' | head -n 1)
[ -n "$socket" ] || { echo "wayland startup: sway did not start" >&2; exit 1; }
export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" TVX_PRESENTER=wayland
unset DISPLAY
export TVX_SETTINGS="${TVX_SETTINGS:-$root/examples/settings.ini}"

median() { sort -n | awk '{a[NR]=$1} END {if (NR == 0) print "-"; else if (NR % 2) print a[(NR+1)/2]; else printf "%.1f\n", (a[NR/2]+a[NR/2+1])/2}'; }

printf '\n%-26s %16s %14s\n' "program (Wayland)" "first frame (ms)" "peak RSS (MiB)"
printf '%-26s %16s %14s\n' "--------------------------" "----------------" "--------------"
declare -A frame
for entry in "bare wl_shm + cairo|$bare" "tvxdlg confirm|$tvxdlg tvx_dlgs_confirm caption=Delete message=Delete?the?unit?"; do
  name=${entry%%|*}
  read -r -a cmd <<<"${entry#*|}"
  for i in "${!cmd[@]}"; do cmd[$i]=${cmd[$i]//\?/ }; done
  "$timer" -- "${cmd[@]}" >/dev/null 2>&1 || true
  results=$(for _ in $(seq "$runs"); do "$timer" -- "${cmd[@]}" || true; done)
  ok=$(grep -v '^FAILED' <<<"$results" || true)
  if [ -z "$ok" ]; then
    printf '%-26s %16s\n' "$name" "$(head -n 1 <<<"$results")"
    continue
  fi
  frame[$name]=$(cut -f1 <<<"$ok" | median)
  rss=$(cut -f2 <<<"$ok" | median | awk '{printf "%.1f", $1 / 1024}')
  printf '%-26s %16s %14s\n' "$name" "${frame[$name]}" "$rss"
done
if [ -n "${frame[bare wl_shm + cairo]:-}" ] && [ -n "${frame[tvxdlg confirm]:-}" ]; then
  awk -v t="${frame[tvxdlg confirm]}" -v f="${frame[bare wl_shm + cairo]}" \
    'BEGIN {printf "\ntvxdlg / floor: %.2fx (aim: at most 1.5x; and no slower than the X11 presenter above)\n", t / f}'
fi
