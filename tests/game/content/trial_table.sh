#!/usr/bin/env bash
# A trial table is read whole or not at all: the plan's own table written out and read back gives
# the plan's scripts, a table without drones changes only the levels that have them, and a damaged
# table is refused before anything is written.
# usage: trial_table.sh QM_LEVELS
set -u
levels=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

"$levels" "$dir/plan" >/dev/null || fail "the plan's scripts"
"$levels" --plan-table >"$dir/table.txt" || fail "--plan-table"
[ "$(wc -l <"$dir/table.txt")" -eq 18 ] || fail "--plan-table is not two tables of 9 rows"
"$levels" --trims "$dir/table.txt" "$dir/same" >/dev/null || fail "reading the plan's table"
diff -r "$dir/plan" "$dir/same" >/dev/null || fail "the plan's table read back gives other scripts"

# The same trims without a drone: only the levels with drones change.
head -9 "$dir/table.txt" >"$dir/trims.txt"
{ cat "$dir/trims.txt"; for _ in $(seq 9); do echo 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0; done; } >"$dir/none.txt"
"$levels" --trims "$dir/none.txt" "$dir/none" >/dev/null || fail "a table without drones"
changed=$(cd "$dir/plan/maps" && for f in *.txt; do cmp -s "$f" "../../none/maps/$f" || echo "${f%.txt}"; done | sort)
wanted=$(tail -9 "$dir/table.txt" | awk '{ for (l = 1; l <= NF; ++l) if ($l > 0) print (NR - 1) "_" (l - 1) }' | sort)
[ -n "$wanted" ] || fail "the plan has no drones to take away"
[ "$changed" = "$wanted" ] || fail "without drones changed: $(echo $changed), expected: $(echo $wanted)"

# Damaged tables: a word, a short drone table, a count out of range, a trim out of range.
{ cat "$dir/trims.txt"; echo 1 2 x; } >"$dir/bad1.txt"
{ cat "$dir/trims.txt"; echo 1 2 3; } >"$dir/bad2.txt"
{ cat "$dir/trims.txt"; for _ in $(seq 8); do echo 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0; done; echo 0 0 0 0 0 0 0 0 0 0 0 0 0 0 11; } >"$dir/bad3.txt"
{ echo 5; tail -n +2 "$dir/table.txt"; } >"$dir/bad4.txt"
for bad in bad1 bad2 bad3 bad4; do
  "$levels" --trims "$dir/$bad.txt" "$dir/$bad" >/dev/null 2>"$dir/err.txt"
  code=$?
  [ "$code" -eq 2 ] || fail "$bad: exit $code"
  grep -q "is not 135 trims" "$dir/err.txt" || fail "$bad: no clear line"
  [ ! -e "$dir/$bad" ] || fail "$bad: scripts written"
done
[ "$failed" -eq 0 ] && echo "ok: trial tables"
exit "$failed"
