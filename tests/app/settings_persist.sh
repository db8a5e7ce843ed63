#!/usr/bin/env bash
# Settings chosen on the hub's panel survive a restart, a damaged profile beside them, and a
# damaged settings file is set aside with the game starting on defaults.
# usage: settings_persist.sh GAME [extra game flags]
set -u
game=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
save="$work/save"
mkdir "$save"
play() {  # play SCRIPT_TEXT NAME [game flags]
  local text=$1 name=$2
  shift 2
  printf '%b' "$text" > "$work/$name.txt"
  if ! "$game" --headless --script "$work/$name.txt" --save-dir "$save" --seed 3 "$@" 2>"$work/$name.err"; then
    echo "run $name failed:"; cat "$work/$name.err"; exit 1
  fi
}
fail() { echo "$1"; exit 1; }
open_panel='frames 95\ntap 966 722\nframes 2\n'
# Music to 20 % (the trough runs from x 550 to 850), effects to 0 %, 2x speed, pause when away off.
play "${open_panel}tap 610 510\ntap 535 440\ntap 860 230\ntap 860 300\nkey Escape\nframes 2\nexpect-scene SceneMaps\nkey Escape\n" choose "$@"
grep -q '^music_volume=20$' "$save/settings.ini" || fail "music volume not written: $(cat "$save/settings.ini")"
# The profile is damaged: it is set aside, the settings stay.
printf 'not a database at all' > "$save/profile.db"
play "${open_panel}dump $work/after.json\n" reopen "$@"
ls "$save" | grep -q 'profile.db.corrupt' || fail "the damaged profile was not set aside"
for want in '"text": "20%"' '"text": "0%"' 'img/button_speed_2.png'; do
  grep -q "$want" "$work/after.json" || fail "the panel lost a setting after the profile was damaged: $want"
done
grep -q '^pause_on_focus_loss=0$' "$save/settings.ini" || fail "pause when away not kept"
# A damaged settings file: the game starts on defaults and keeps the file aside.
printf 'music_volume=loud\n\001\002' > "$save/settings.ini"
play "${open_panel}dump $work/fresh.json\n" damaged "$@"
ls "$save" | grep -q 'settings.ini.damaged-' || fail "the damaged settings file was not kept aside"
grep -q '"text": "100%"' "$work/fresh.json" || fail "defaults not shown after a damaged settings file"
echo "ok: settings survive restarts and damage"
