#!/usr/bin/env bash
# Runs the game headless on a script in a fresh save folder and checks its exit code and,
# optionally, a line it must print on stderr.
# usage: run_script.sh GAME SCRIPT EXPECTED_CODE [STDERR_PATTERN] [-- extra game flags]
set -u
game=$1 script=$2 expected=$3 pattern=${4:-}
shift 4 2>/dev/null || shift $#
[ "${1:-}" = "--" ] && shift
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
err="$save/stderr.txt"
"$game" --headless --script "$script" --save-dir "$save" --seed 7 "$@" 2>"$err"
code=$?
if [ "$code" -ne "$expected" ]; then
  echo "exit code $code, expected $expected"; cat "$err"; exit 1
fi
if [ -n "$pattern" ] && ! grep -qE "$pattern" "$err"; then
  echo "stderr does not match: $pattern"; cat "$err"; exit 1
fi
echo "ok: $(basename "$script") exit $code"
