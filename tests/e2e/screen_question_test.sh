#!/usr/bin/env bash
# The screen-mode question in a real window under Xvfb: asked in a system box where one can be
# shown, else in the game's own window, and never answered for the player. Esc answers No (the
# game plays in a window), Enter answers Yes (full screen); SIGTERM then ends the game with
# status 0 (also under the sanitizers). Ctrl+C or SIGTERM while the question is up ends the game
# as at any other moment (status 0) and takes the question, and whatever SDL ran to show it,
# along. No process is left behind.
#   screen_question_test.sh GAME DATA WORK        (skipped, status 77, without Xvfb or xdotool)
set -u
game="$(realpath "$1")" data="$(realpath "$2")" work="$3"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "screen_question_test: no $tool: skipped"; exit 77; }
done
rm -rf "$work" && mkdir -p "$work"
cd "$work"
failed=0
fail() { echo "screen_question_test: $*" >&2; failed=1; }

# Waits (at most 30 s) until the question is up; prints "window ID" (the game's own window) or
# "box ID" (a system box).
wait_for_question() { # game's process, its standard error
  local i id
  for i in $(seq 600); do
    if grep -q "no system box: asked in the game's window" "$2"; then
      id="$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1)"
      [ -n "$id" ] && { echo "window $id"; return 0; }
    fi
    id="$(xdotool search --onlyvisible --name '^(Screen mode|スクリーン設定)$' 2>/dev/null | head -1)"
    [ -n "$id" ] && { echo "box $id"; return 0; }
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# Waits (at most 30 s, or the seconds given) until the file holds the text.
wait_for_text() { # file, text, [seconds]
  local i
  for i in $(seq $((${3:-30} * 20))); do
    grep -qsF "$2" "$1" && return 0
    sleep 0.05
  done
  return 1
}

play() { # key, the answer's word, whether full screen follows
  local key="$1" word="$2" full="$3" run="$1"
  mkdir -p "$run"
  env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LC_ALL=C XDG_CONFIG_HOME="$work/$run/config" \
    SDL_AUDIODRIVER=dummy "$game" --data "$data" --frame-log "$run/frames.txt" \
    >"$run/out.txt" 2>"$run/err.txt" &
  local g=$! asked kind id
  asked="$(wait_for_question $g "$run/err.txt")" || { fail "$run: no question came"; cat "$run/err.txt" >&2; kill $g; wait $g; return; }
  kind="${asked%% *}" id="${asked#* }"
  echo "screen_question_test: $run: the question is in a $kind"
  [ -s "$run/frames.txt" ] && fail "$run: the game played on before the question was answered"
  # No window manager gives the focus. The window found may still be made anew as SDL sets up its
  # renderer (on a slow machine, between the search and the key): then it is looked for again.
  local tries
  for tries in $(seq 20); do
    if xdotool windowfocus --sync "$id" key "$key" 2>/dev/null; then
      [ "$kind" = box ] && break
      wait_for_text "$run/err.txt" "[asked in the game's window: $word]" 5 && break
    fi
    id="$(xdotool search --onlyvisible --pid $g 2>/dev/null | head -1)"
  done
  if [ "$kind" = window ]; then
    wait_for_text "$run/err.txt" "[asked in the game's window: $word]" 1 ||
      fail "$run: $key did not answer $word: $(cat "$run/err.txt")"
  fi
  wait_for_text "$run/frames.txt" ":" || fail "$run: the game did not go on after the answer"
  id="$(xdotool search --onlyvisible --pid $g 2>/dev/null | head -1)"
  local size
  size="$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Geometry: //p')"
  if [ "$full" = yes ] && [ "$size" != 1280x1024 ]; then fail "$run: not full screen ($size)"; fi
  if [ "$full" = no ] && [ "$size" = 1280x1024 ]; then fail "$run: full screen after No"; fi
  kill -TERM $g
  wait $g
  local status=$?
  [ $status = 0 ] || fail "$run: SIGTERM ended the game with status $status: $(tail -20 "$run/err.txt")"
}

signal_at_question() { # signal
  local run="signal-$1"
  mkdir -p "$run"
  env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LC_ALL=C XDG_CONFIG_HOME="$work/$run/config" \
    SDL_AUDIODRIVER=dummy "$game" --data "$data" --frame-log "$run/frames.txt" \
    >"$run/out.txt" 2>"$run/err.txt" &
  local g=$!
  wait_for_question $g "$run/err.txt" >/dev/null || fail "$run: no question came"
  kill -"$1" $g
  wait $g
  local status=$?
  [ $status = 0 ] || fail "$run: SIG$1 at the question ended the game with status $status: $(tail -20 "$run/err.txt")"
}

# Every run on one X server of their own, in a shell that has the functions above.
"$here/../support/with_xvfb.sh" bash -c "$(declare -f play signal_at_question wait_for_question wait_for_text fail)
  game='$game' data='$data' work='$work' failed=0
  cd '$work' && { play Escape No no; play Return Yes yes; signal_at_question TERM; signal_at_question INT; }
  exit \$failed"
status=$?
left=""
for _ in $(seq 100); do # what SDL ran for a box goes with the game, soon after it
  left="$(pgrep -f -- "[-]-data $data --frame-log" || true)"
  [ -z "$left" ] && break
  sleep 0.05
done
[ -z "$left" ] || { echo "screen_question_test: processes left behind: $left" >&2; status=1; }
[ $status = 0 ] && echo "screen_question_test: the question was asked and answered as the player chose"
exit $status
