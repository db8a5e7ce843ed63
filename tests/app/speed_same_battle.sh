#!/usr/bin/env bash
# Double speed changes nothing but the pace: the same seeded battle with the same touches at the
# same game times ends in the same state at 1x and at 2x (where each frame holds two steps).
# usage: speed_same_battle.sh GAME [extra game flags]
set -u
game=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# speed: 1 or 2 (the key F before the touches); frame counts after the load are divided by div.
write_script() {
  local speed=$1 div=$2 out=$3 name=$4
  {
    echo "frames 160"
    [ "$speed" = 2 ] && echo "key F"
    for i in $(seq 0 59); do
      x=$((520 + (i * 37) % 700)); y=$((200 + (i * 23) % 160))
      echo "down 1 $x $y"
      echo "frames $((4 / div))"
      echo "move 1 $((x + 20)) $y"
      echo "frames $((4 / div))"
      echo "up 1 $((x + 20)) $y"
      [ $((i % 20)) = 10 ] && echo "key Space"
      [ $((i % 20)) = 15 ] && echo "key Tab"
      echo "frames $((12 / div))"
    done
    echo "dump $work/$name.json"
  } > "$out"
}
run() {
  local name=$1
  shift
  mkdir "$work/save-$name"
  if ! "$game" --headless --script "$work/$name.txt" --save-dir "$work/save-$name" --seed 11 --battle 0 1 "$@" 2>"$work/$name.err"; then
    echo "the $name run failed:"; cat "$work/$name.err"; exit 1
  fi
  # The speed button shows its own picture; everything else is compared.
  grep -v 'button_speed' "$work/$name.json" > "$work/$name.cmp"
}
write_script 1 1 "$work/normal.txt" normal
write_script 2 2 "$work/double.txt" double
# The same touches at other game times: must end otherwise, or the comparison proves nothing.
write_script 2 1 "$work/late.txt" late
for name in normal double late; do run "$name" "$@"; done
if ! diff -q "$work/normal.cmp" "$work/double.cmp" >/dev/null; then
  echo "1x and 2x ended apart:"; diff "$work/normal.cmp" "$work/double.cmp" | head -40; exit 1
fi
if diff -q "$work/normal.cmp" "$work/late.cmp" >/dev/null; then
  echo "touches at other game times changed nothing: the check proves nothing"; exit 1
fi
echo "ok: the battle ends alike at 1x and 2x ($(grep -c '"kind"' "$work/normal.cmp") nodes)"
