#!/usr/bin/env bash
# Flags that cannot work are refused with a clear line and exit code 2 before anything starts.
# usage: refused_flags.sh GAME CONTENT_DIR
set -u
game=$1 content=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'quit\n' >"$dir/ok.txt"
failed=0
# expected stderr pattern | flags
while IFS='|' read -r pattern flags; do
  [ -z "$pattern" ] && continue
  eval "set -- $flags"
  "$game" --headless "$@" >/dev/null 2>"$dir/err.txt"
  code=$?
  if [ "$code" -ne 2 ] || ! grep -qE "$pattern" "$dir/err.txt"; then
    echo "FAIL: $flags: exit $code"; cat "$dir/err.txt"; failed=1
  else
    echo "ok: $flags"
  fi
done <<CASES
not a readable file|--script "$dir" --save-dir "$dir/save" --content-dir "$content"
not a readable file|--script "$dir/missing.txt" --save-dir "$dir/save" --content-dir "$content"
needs a folder name|--script "$dir/ok.txt" --save-dir "" --content-dir "$content"
is not a folder|--script "$dir/ok.txt" --save-dir "$dir/save" --content-dir "$dir/no-such-folder"
is not a folder|--script "$dir/ok.txt" --save-dir "$dir/save" --content-dir "$dir/ok.txt"
CASES
exit $failed
