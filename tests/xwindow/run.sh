#!/usr/bin/env bash
# The real program in real windows under Xvfb: quit from the title with Down, Down, Z, and close the
# title window with its close box. Both must end the program with exit code 0 within a few seconds.
# Then a damaged save: continue shows the report in a window of the game's own, and Z closes it,
# ending the program with exit code 1; and the same for a damaged picture. Each prints its report on
# stderr and nothing else.
#
#   tests/xwindow/run.sh QUILLOMAR ARTGEN
set -euo pipefail

fail() {
  echo "xwindow: FAILED: $*" >&2
  exit 1
}

[ $# -eq 2 ] || fail "usage: run.sh QUILLOMAR ARTGEN"
game=$(realpath "$1")
artgen=$(realpath "$2")
[ -x "$game" ] || fail "no game program at $1"
[ -x "$artgen" ] || fail "no asset generator at $2"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is missing (run scripts/setup)"
done
# Debian's own python carries python3-xlib, whatever else is first on the PATH.
python=/usr/bin/python3
"$python" -c 'import Xlib' 2>/dev/null || fail "python3-xlib is missing (run scripts/setup)"

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$artgen" "$work/run" >"$work/artgen.log" 2>&1 || { cat "$work/artgen.log" >&2; fail "artgen could not make the run folder"; }
mkdir -p "$work/run/Data"

# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not report its display"
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
# On a desktop session the game must still open its windows on this display, not the desktop's.
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# Starts the game and waits until its title window is on the screen; sets game_pid and title.
start_game() {
  (cd "$work/run" && exec "$game") >"$work/game.log" 2>&1 &
  game_pid=$!
  title=""
  for _ in $(seq 1 100); do
    title=$(xdotool search --onlyvisible --pid "$game_pid" --name '^Quillomar$' 2>/dev/null | head -n1 || true)
    [ -n "$title" ] && break
    kill -0 "$game_pid" 2>/dev/null || { cat "$work/game.log" >&2; fail "the game ended before showing its title"; }
    sleep 0.1
  done
  [ -n "$title" ] || { cat "$work/game.log" >&2; fail "the title window did not appear within 10 s"; }
  sleep 0.5
  kill -0 "$game_pid" 2>/dev/null || { cat "$work/game.log" >&2; fail "the game ended by itself on the title"; }
}

# A short tap, and a pause longer than a frame so that each tap is seen in a frame of its own.
press() {
  xdotool key "$1"
  sleep 0.2
}

# Waits for the game to end by itself and checks its exit code.
expect_exit_0() {
  expect_exit 0 "$1"
}
expect_exit() {
  local code=$1 what=$2 rc
  for _ in $(seq 1 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    fail "$what: the game was still running 5 s later"
  fi
  rc=0
  wait "$game_pid" || rc=$?
  game_pid=""
  [ "$rc" -eq "$code" ] || { cat "$work/game.log" >&2; fail "$what: the game exited with $rc"; }
  echo "xwindow: $what: exited $code"
}

start_game
press Down
press Down
press z
expect_exit_0 "quit from the title"

# A key that goes down the moment the title window appears, as the focus arrives, is a press: the
# first Down of the three must move the cursor, or Z lands on continue (with no save) and nothing ends.
# The watcher is connected and polling before the game starts, so it taps within a millisecond of
# the window becoming visible.
"$python" - "$work/watching" <<'PY' &
import sys, time
from Xlib import X, XK, display
from Xlib.ext import xtest
d = display.Display()
def title_shown():
    for w in d.screen().root.query_tree().children:
        try:
            if w.get_wm_name() == 'Quillomar' and w.get_attributes().map_state == X.IsViewable:
                return True
        except Exception:
            pass
    return False
open(sys.argv[1], 'w').close()
deadline = time.monotonic() + 10
while not title_shown():
    if time.monotonic() > deadline:
        raise SystemExit(1)
code = d.keysym_to_keycode(XK.string_to_keysym('Down'))
xtest.fake_input(d, X.KeyPress, code)
d.sync()
time.sleep(0.02)
xtest.fake_input(d, X.KeyRelease, code)
d.sync()
PY
watcher=$!
for _ in $(seq 1 100); do
  [ -e "$work/watching" ] && break
  sleep 0.05
done
(cd "$work/run" && exec "$game") >"$work/game.log" 2>&1 &
game_pid=$!
wait "$watcher" || fail "the title window did not appear within 10 s"
sleep 0.3
press Down
press z
expect_exit_0 "a tap as the title appears"

start_game
"$python" - "$title" <<'PY'
import sys
from Xlib import X, display, protocol
d = display.Display()
w = d.create_resource_object('window', int(sys.argv[1]))
protocols = d.intern_atom('WM_PROTOCOLS')
delete = d.intern_atom('WM_DELETE_WINDOW')
w.send_event(protocol.event.ClientMessage(window=w, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])),
             event_mask=X.NoEventMask)
d.flush()
PY
expect_exit_0 "close box of the title window"

# The storage file holds one monster where the progress file counts two.
slot="82,1,60,17,9,12,7,11,1,0,0,0,0,40,0"
empty="/0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"
printf '%s%s%s%s\r\n' "$slot" "$empty" "$empty" "$empty" >"$work/run/Data/1.dat"
printf '%s\r\n' "$slot" >"$work/run/Data/2.dat"
printf '3/1\r\n' >"$work/run/Data/3.dat"
# Waits for the error report's window.
wait_for_report() {
  local report="" w width
  for _ in $(seq 1 50); do
    for w in $(xdotool search --onlyvisible --pid "$game_pid" --name '^Quillomar$' 2>/dev/null || true); do
      # The report's window is narrower than the game's own windows.
      width=$(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
      [ "$width" -lt 700 ] && report=$w
    done
    [ -n "$report" ] && return
    kill -0 "$game_pid" 2>/dev/null || { cat "$work/game.log" >&2; fail "the game ended before showing its error report"; }
    sleep 0.1
  done
  cat "$work/game.log" >&2
  fail "the error report's window did not appear within 5 s"
}

# The terminal holds the report's lines and nothing else: no library's noise before it, no X error
# after the window is closed.
expect_only_report() {
  local lines=$1 what=$2
  [ "$(wc -l <"$work/game.log")" -eq "$lines" ] || { cat "$work/game.log" >&2; fail "$what: more than the report on stderr"; }
}

start_game
press Down
press z
wait_for_report
grep -q "Data/2.dat" "$work/game.log" || fail "the error report is not on stderr"
press z
expect_exit 1 "a damaged save's report closed with Z"
expect_only_report 2 "a damaged save's report closed with Z"

# A picture cut short: its report replaces the title, and the terminal has the game's one line.
cp "$work/run/Art/pic_menu.png" "$work/pic_menu.png"
head -c 2000 "$work/pic_menu.png" >"$work/run/Art/pic_menu.png"
start_game
wait_for_report
press z
expect_exit 1 "a damaged picture's report closed with Z"
grep -q "Art/pic_menu.png" "$work/game.log" || fail "the damaged picture's report is not on stderr"
expect_only_report 1 "a damaged picture's report closed with Z"
cp "$work/pic_menu.png" "$work/run/Art/pic_menu.png"

# Where SDL draws into memory nobody sees the report's window: the report goes to stderr alone and
# the program ends at once. A picture of the wrong size stops it without a key pressed.
cp "$work/run/Art/pic_select.png" "$work/run/Art/pic_menu.png"
(cd "$work/run" && SDL_VIDEODRIVER=dummy exec "$game") >"$work/game.log" 2>&1 &
game_pid=$!
expect_exit 1 "a damaged picture's report without a visible display"
grep -q "Art/pic_menu.png" "$work/game.log" || fail "the report without a visible display is not on stderr"
