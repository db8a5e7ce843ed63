#!/usr/bin/env bash
# The full campaign report: every policy plays the whole campaign from a fresh profile on several
# seeds with the real game (headless, nothing drawn), and the results are gathered into one page.
#
#   scripts/campaign.sh [OUT_DIR]      (default build/campaign)
#
# Each run leaves OUT_DIR/<policy>-<seed>/ with campaign.csv, summary.json and difficulty.png;
# OUT_DIR/report.md has the summaries and, per world, the health left at each level's first win
# with the tries it took, and for the average player the mean over its seeds with the smoothness
# checks of tools/levels/calibrate.py. The runs named "refuse" are the average player who refuses
# the adverts (no doubled rewards); the others watch them. Builds the game first when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/campaign}"
game="${QM_GAME:-build/quellmark}"
export SDL_AUDIODRIVER=dummy
if [ ! -x "$game" ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)" --target quellmark
fi
mkdir -p "$out"

runs="average:1 average:2 average:3 average:4 strong:1 strong:2 casual:1 casual:2 idle:1 refuse:1 refuse:2 refuse:3 refuse:4"
jobs=$(( $(nproc) / 2 )); [ "$jobs" -ge 1 ] || jobs=1
for run in $runs; do
  policy=${run%%:*} seed=${run##*:} host=grant
  [ "$policy" = refuse ] && host=refuse
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.2; done
  echo "playing: $policy, seed $seed"
  "$game" --headless --campaign "$out/$policy-$seed" --policy "${policy/refuse/average}" --seed "$seed" \
    --host "$host" >"$out/$policy-$seed.log" 2>&1 &
done
wait

field() { grep -o "\"$2\": [^,}]*" "$1/summary.json" | head -1 | sed 's/.*: //'; }
{
  echo "# Campaign report"
  echo
  echo "| policy | seed | battles | levels won | battles a level | most tries | stuck at | sim speed |"
  echo "|---|---|---|---|---|---|---|---|"
  for run in $runs; do
    d="$out/${run%%:*}-${run##*:}"
    printf '| %s | %s | %s | %s | %.2f | %s | %s | %.0f |\n' "${run%%:*}" "${run##*:}" "$(field "$d" battles)" \
      "$(field "$d" levels_won)" "$(field "$d" battles_per_level)" "$(field "$d" max_attempts)" \
      "$(field "$d" stuck_at)" "$(field "$d" sim_speed)"
  done
  for run in $runs; do
    d="$out/${run%%:*}-${run##*:}"
    echo
    echo "## ${run%%:*}, seed ${run##*:}: health left at the first win (tries when more than one)"
    echo
    echo "| world | 1 | 2 | 3 | 4 | 5 | 6 | 7B | 8 | 9 | 10 | 11 | 12 | 13 | 14 | 15B |"
    echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
    awk -F, 'NR > 1 {
        k = $1 * 15 + $2
        if (!(k in won)) { tries[k]++; if ($4 == 1) { won[k] = 1; health[k] = $5 } }
      }
      END {
        for (w = 0; w < 9; w++) {
          line = "| " w
          for (l = 0; l < 15; l++) {
            k = w * 15 + l
            cell = (k in won) ? sprintf("%d", health[k]) : ((k in tries) ? "lost" : "")
            if ((k in tries) && tries[k] > 1) cell = cell " /" tries[k]
            line = line " | " cell
          }
          print line " |"
        }
      }' "$d/campaign.csv"
  done
  echo
  echo "## average, all its seeds: mean health left and how smoothly it falls"
  echo
  echo '```'
  python3 tools/levels/calibrate.py report "$out"/average-*/campaign.csv
  echo '```'
  echo
  echo "## average refusing adverts, all its seeds"
  echo
  echo '```'
  python3 tools/levels/calibrate.py report "$out"/refuse-*/campaign.csv
  echo '```'
} >"$out/report.md"
echo "report: $out/report.md"
