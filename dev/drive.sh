#!/usr/bin/env bash
# Drives the built application in a real X display with a window manager, with real mouse and key input,
# the way a person would, and reports what a person would notice: crash reports, a missing palette, a window
# that died. Screenshots go to the folder given. Run from the project's root after a build.
# usage: dev/drive.sh [OUTDIR] [BINARY]
set -u
out=${1:-$(mktemp -d)}; mkdir -p "$out"
bin=${2:-$(find build -type f -name tarnwick -perm -u+x 2>/dev/null | head -n 1)}
[[ -x ${bin:-} ]] || { echo "drive: no built tarnwick binary (build first)"; exit 2; }
need=(); for t in Xvfb:xvfb xdotool:xdotool import:imagemagick openbox:openbox xprop:x11-utils xwininfo:x11-utils; do
  command -v "${t%%:*}" >/dev/null || need+=("${t#*:}"); done
if ((${#need[@]})); then
  if [[ $(id -u) == 0 ]]; then DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null 2>&1; fi
  for t in Xvfb xdotool import openbox xprop; do command -v $t >/dev/null || { echo "drive: $t missing (apt-get install ${need[*]})"; exit 2; }; done
fi
d=$((90 + RANDOM % 400)); while [[ -e /tmp/.X$d-lock ]]; do d=$((d + 1)); done
export DISPLAY=:$d
home=$(mktemp -d)
Xvfb :$d -screen 0 1600x1000x24 >/dev/null 2>&1 & xv=$!
sleep 1; openbox >/dev/null 2>&1 & wm=$!; sleep 1
HOME=$home QT_QPA_PLATFORM=xcb "$bin" >"$out/app.log" 2>&1 & app=$!
cleanup() { kill $app 2>/dev/null; sleep 0.3; kill $wm $xv 2>/dev/null; rm -rf "$home"; }
trap cleanup EXIT
trap 'exit 1' INT TERM   # so that a time limit from outside still runs cleanup
shot() { import -window root "$out/$1.png" 2>/dev/null; }
im=/usr/bin/convert; [[ -x $im ]] || im=convert   # ImageMagick itself, not a wrapper earlier on PATH
for _ in $(seq 20); do win=$(xdotool search --onlyvisible --name 'Untitled' 2>/dev/null | head -n 1); [[ -n $win ]] && break; sleep 0.5; done
shot 00-start
[[ -n ${win:-} ]] || { echo "drive: no drawing window appeared within 10 s (see $out/app.log)"; exit 1; }
problems=()
pal=$(xdotool search --onlyvisible --name 'Tools' 2>/dev/null | head -n 1)
xdotool windowactivate --sync "$win" >/dev/null 2>&1; sleep 0.3
if [[ -z $pal ]]; then problems+=("no tool palette window")
else  # the palette must stay above the active drawing window
  order=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | tr -d ',' | grep -o '0x[0-9a-f]*' | while read -r w; do printf '%d\n' "$w"; done)
  pw=$(grep -n "^$pal\$" <<<"$order" | cut -d: -f1); dw=$(grep -n "^$win\$" <<<"$order" | cut -d: -f1)
  [[ -n $pw && -n $dw && $pw -lt $dw ]] && problems+=("the tool palette is hidden behind the drawing window")
fi
eval "$(xdotool getwindowgeometry --shell "$win")"
(( Y >= 0 && X >= 0 )) || problems+=("drawing window placed off screen at $X,$Y")
# Its frame (title bar and borders, as the window manager tells them) within the screen too.
read -r fl fr ft fb < <(xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9].*' | tr -d ',')
ax=$(xwininfo -id "$win" | awk '/Absolute upper-left X/{print $NF}'); ay=$(xwininfo -id "$win" | awk '/Absolute upper-left Y/{print $NF}')
(( ax - ${fl:-0} >= 0 && ay - ${ft:-0} >= 0 && ax + WIDTH + ${fr:-0} <= 1600 && ay + HEIGHT + ${fb:-0} <= 1000 )) ||
  problems+=("the drawing window's frame passes the screen's edge: $((ax - ${fl:-0})),$((ay - ${ft:-0})) to $((ax + WIDTH + ${fr:-0})),$((ay + HEIGHT + ${fb:-0}))")
cx=$((X + WIDTH / 3)); cy=$((Y + HEIGHT / 3))
drag() { xdotool mousemove "$1" "$2" mousedown 1; for i in 1 2 3 4 5 6; do xdotool mousemove $(( $1 + ($3 - $1) * i / 6 )) $(( $2 + ($4 - $2) * i / 6 )); sleep 0.05; done; xdotool mouseup 1; sleep 0.8; }
alive() { kill -0 $app 2>/dev/null || { problems+=("the application died during: $1"); shot 99-died; report; }; }
prev=00-start
changed() {  # $1: this step's screenshot; $2: what the user did. A step that changes no pixel did nothing.
  local n crop="$((WIDTH - 80))x$((HEIGHT - 120))+$((X + 40))+$((Y + 60))"   # the canvas, without bars and rulers
  "$im" "$out/$prev.png" -crop "$crop" +repage "$out/.a.png"; "$im" "$out/$1.png" -crop "$crop" +repage "$out/.b.png"
  n=$(compare -metric AE "$out/.a.png" "$out/.b.png" null: 2>&1 | cut -d' ' -f1); rm -f "$out/.a.png" "$out/.b.png"
  [[ ${n%%.*} =~ ^[0-9]+$ && ${n%%.*} -lt 50 ]] && problems+=("$2 changed nothing on screen")
  prev=$1; }
report() {
  log=$(find "$home" -name ERRORLOG 2>/dev/null | head -n 1)
  [[ -n $log ]] && problems+=("crash report written: $(tr '\n' ' ' <"$log" | cut -c1-300)")
  if ((${#problems[@]})); then printf 'drive: %s\n' "${problems[@]}"; echo "drive: screenshots in $out"; exit 1; fi
  echo "drive: drew, hovered, selected, moved, undid, deleted and turned the wheel with no crash report; screenshots in $out"; exit 0
}
xdotool mousemove $cx $cy click 1; sleep 0.4
xdotool key r; sleep 0.3; drag $cx $cy $((cx + 200)) $((cy + 120)); shot 01-rectangle; alive "drawing a rectangle after the key r"; changed 01-rectangle "the key r and a drag"
xdotool key o; sleep 0.3; drag $((cx + 260)) $cy $((cx + 420)) $((cy + 120)); shot 02-oval; alive "drawing an oval after the key o"; changed 02-oval "the key o and a drag"
xdotool key l; sleep 0.3; drag $cx $((cy + 180)) $((cx + 300)) $((cy + 260)); shot 03-line; alive "drawing a line after the key l"; changed 03-line "the key l and a drag"
for p in "$((cx + 150)) $((cy + 220))" "$((cx + 100)) $((cy + 60))" "$((cx + 340)) $((cy + 60))"; do
  xdotool mousemove $p; sleep 0.6; done
shot 04-hover; alive "hovering the pointer over objects"; prev=04-hover
xdotool key Escape; sleep 0.3
xdotool mousemove $((cx + 100)) $cy click 1; sleep 0.5; shot 05-select; alive "clicking an object with the arrow"
drag $((cx + 100)) $cy $((cx + 160)) $((cy - 40)); shot 06-move; alive "dragging the selection"; changed 06-move "clicking an object with the arrow tool (after Escape) and dragging it"
xdotool key ctrl+z; sleep 0.6; shot 07-undo; alive "Ctrl+Z"; changed 07-undo "Ctrl+Z after a move"
xdotool key ctrl+a; sleep 0.6; shot 08-select-all; alive "Ctrl+A"; changed 08-select-all "Ctrl+A (select all)"
xdotool key Delete; sleep 0.6; shot 09-delete; alive "Delete"; changed 09-delete "Delete with everything selected"
xdotool key ctrl+z; sleep 0.6; shot 10-undo-delete; alive "Ctrl+Z after Delete"; changed 10-undo-delete "Ctrl+Z after Delete"
xdotool mousemove $((cx - 60)) $((cy + 320)) click 5 click 5 click 4; sleep 0.8; shot 11-wheel; alive "turning the wheel"
report
