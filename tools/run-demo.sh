#!/bin/bash
# Runs the demo saver's full-screen show under wine64. On the current display
# when there is one (end it with a key press); otherwise on a virtual display
# for some seconds, with screenshots saved, ended by a key press as a user
# would.
set -u
saver_dir=${1:?usage: run-demo.sh SAVER_FOLDER [SHOTS_FOLDER]}
shots=${2:-build/demo-shots}
saver=$(ls "$saver_dir"/*.scr | head -n 1)
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
export WINEPREFIX=${WINEPREFIX:-$HOME/.cache/imagesaver-wine}
export WINEDEBUG=${WINEDEBUG:--all}

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "Running $saver full screen on $DISPLAY; a key press ends it."
  "$wine" "$saver" /s >/dev/null 2>&1
  exit $?
fi

display=:$((50 + $$ % 40))
echo "No display here: running the show on a virtual display ($display) for 14 seconds."
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display
rm -rf "$shots" && mkdir -p "$shots"
"$wine" "$saver" /s >/dev/null 2>&1 &
show=$!
# A fresh Wine prefix takes a while to set up: the clock starts with the window.
for _ in $(seq 120); do
  xdotool search --name '^Screen Show$' >/dev/null 2>&1 && break
  sleep 0.5
done
for i in $(seq -w 1 7); do
  sleep 2
  import -window root "$shots/show-$i.png" 2>/dev/null
done
xdotool key space
# The demo's closing text comes in a box; read it and press OK as a user would.
for _ in $(seq 20); do
  box=$(xdotool search --name '^Information$' 2>/dev/null | head -n 1)
  if [ -n "$box" ]; then
    sleep 0.5
    import -window root "$shots/closing-text.png" 2>/dev/null
    # Without a window manager the keyboard focus stays where it was: give it to the box.
    xdotool windowfocus --sync "$box" >/dev/null 2>&1
    xdotool key Return
    break
  fi
  sleep 0.5
done
rc=
for _ in $(seq 40); do
  if ! kill -0 $show 2>/dev/null; then
    wait $show
    rc=$?
    break
  fi
  sleep 0.5
done
if [ -z "$rc" ]; then
  echo "The show did not end on the key press; stopping it."
  kill $show 2>/dev/null
  rc=1
fi
wineserver -k 2>/dev/null
echo "Screenshots of the show: $shots/ (show-1.png ... show-7.png, closing-text.png)"
echo "The show ended on a key press with exit code $rc."
exit $rc
