#!/usr/bin/env bash
# Kills the headless game with SIGKILL at random moments of a scripted play and checks, after
# every kill, that the profile it left passes SQLite's integrity check and is a state that whole
# actions lead to (never half an action, never a reward twice).
#
# usage: scripts/crashloop.sh [KILLS] [SECONDS]    (defaults: 20 kills, at most 120 s)
#
# Needs a build in build/ (game and tests/qm_profile_check; QM_GAME and QM_PROFILE_CHECK name
# others); the content comes from build/content unless QM_CONTENT_DIR names another folder. The loop stops at KILLS kills or after SECONDS,
# whichever comes first, and fails when any state was inconsistent (its folder is kept).
set -u
cd "$(dirname "$0")/.."
kills=${1:-20}
limit=${2:-120}
game=${QM_GAME:-build/quellmark}
check=${QM_PROFILE_CHECK:-build/tests/qm_profile_check}
play=tests/app/crash_play.txt
content=${QM_CONTENT_DIR:-build/content}
for f in "$game" "$check"; do
  [ -x "$f" ] || { echo "crashloop: $f is missing; build first" >&2; exit 2; }
done
[ -d "$content" ] || { echo "crashloop: no content folder $content" >&2; exit 2; }
content=$(cd "$content" && pwd)
game=$(realpath "$game")
check=$(realpath "$check")
export SDL_AUDIODRIVER=dummy

root=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The play in the fresh save folder $1, traced into $2 when given; in the background the
# subshell's pid is the game's own, since it execs the game.
run() {
  mkdir -p "$1"
  cd "$1" && QM_PROFILE_TRACE=${2:-} exec "$game" --headless --seed 7 --host grant \
    --save-dir "$1" --content-dir "$content" --script "$root/$play" >/dev/null 2>&1
}

# The states a whole run passes through, how long it takes and when it first saves (in ms): kills
# land between the first save and a little past the end, where there is something to damage.
start=$(date +%s%N)
(run "$work/reference" "$work/states.txt") &
ref=$!
first=
while kill -0 "$ref" 2>/dev/null; do
  if [ -z "$first" ] && [ -s "$work/states.txt" ]; then first=$(( ($(date +%s%N) - start) / 1000000 )); fi
  sleep 0.005
done
wait "$ref" || { echo "crashloop: the reference run failed" >&2; exit 1; }
span=$(( ($(date +%s%N) - start) / 1000000 ))
[ -s "$work/states.txt" ] || { echo "crashloop: the reference run saved nothing" >&2; exit 1; }
# Saving starts a little earlier than the poll saw it; a run that saved in one burst starts at 0.
first=$(( ${first:-0} * 9 / 10 ))
echo "crashloop: reference run of ${span} ms, first save after about ${first} ms, $(wc -l <"$work/states.txt") saved states"

tried=0 consistent=0 failed=0 saved=0
deadline=$(( $(date +%s) + limit ))
while [ "$tried" -lt "$kills" ] && [ "$(date +%s)" -lt "$deadline" ]; do
  dir="$work/kill-$tried"
  # A moment from the first save to a little past the end of the run.
  delay=$(awk -v r="$RANDOM$RANDOM" -v lo="$first" -v hi="$span" \
    'BEGIN { srand(r); printf "%.3f", (lo + rand() * (hi * 1.1 - lo)) / 1000 }')
  (run "$dir") &
  pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  tried=$((tried + 1))
  if state=$("$check" "$dir" "$work/states.txt"); then
    consistent=$((consistent + 1))
    [ "$state" != 0 ] && saved=$((saved + 1))
    rm -rf "$dir"
  else
    failed=1
    kept="${TMPDIR:-/tmp}/crashloop-kill-$tried-$$"
    cp -r "$dir" "$kept"
    echo "crashloop: kill $tried after ${delay} s left an inconsistent profile (kept in $kept)" >&2
  fi
done
echo "crashloop: $tried kills tried, $consistent states consistent ($saved after the first save)"
[ "$tried" -gt 0 ] && [ "$failed" -eq 0 ]
