#!/usr/bin/env bash
# A short campaign: the average player through world 0 twice with one seed (the two reports must
# match byte for byte, every level won, none stuck), the idle player, who must win nothing, and
# three battles without advertisements.
# usage: campaign_check.sh GAME [extra game flags]
set -u
game=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$@"; for f in "$work"/*/summary.json; do echo "$f:"; cat "$f"; done; exit 1; }
field() { grep -o "\"$2\": [^,}]*" "$1/summary.json" | head -1 | sed 's/.*: //'; }

for run in a b; do
  "$game" --headless --campaign "$work/$run" --policy average --seed 3 --worlds 1 "$@" >"$work/$run.log" 2>&1 ||
    fail "campaign $run failed: $(cat "$work/$run.log")"
done
for f in campaign.csv summary.json difficulty.png; do [ -s "$work/a/$f" ] || fail "no $f"; done
cmp -s "$work/a/campaign.csv" "$work/b/campaign.csv" || fail "same seed, different campaign.csv"
[ "$(field "$work/a" levels_won)" = 15 ] || fail "average did not win world 0"
[ "$(field "$work/a" stuck_at)" = null ] || fail "average stuck in world 0"
[ "$(field "$work/a" max_attempts)" -le 3 ] || fail "a level of world 0 took the average player more than three tries"
[ "$(field "$work/a" policy)" = '"average"' ] || fail "policy not reported"
[ -n "$(field "$work/a" sim_speed)" ] || fail "no sim_speed"
rows=$(($(wc -l <"$work/a/campaign.csv") - 1))
[ "$rows" = "$(field "$work/a" battles)" ] || fail "campaign.csv has $rows battles, summary says otherwise"

"$game" --headless --campaign "$work/idle" --policy idle --seed 3 --max-battles 2 "$@" >"$work/idle.log" 2>&1 ||
  fail "idle campaign failed: $(cat "$work/idle.log")"
[ "$(field "$work/idle" levels_won)" = 0 ] || fail "the idle player won a level"
[ "$(field "$work/idle" battles)" = 2 ] || fail "--max-battles not kept"
# Without advertisements the victory panel is left at once, with nothing to wait for.
"$game" --headless --campaign "$work/refuse" --seed 3 --max-battles 3 --host refuse "$@" >"$work/refuse.log" 2>&1 ||
  fail "campaign without advertisements failed: $(cat "$work/refuse.log")"
[ "$(field "$work/refuse" levels_won)" = 3 ] || fail "without advertisements the first three levels were not won in a row"
echo "ok: campaign"
