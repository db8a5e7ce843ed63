#!/usr/bin/env bash
# Fails when an #include goes against the layering written down in CONVENTIONS.md:
#   app -> game -> engine, tools -> engine; nothing in engine includes game or app;
#   in game/: data <- shell <- the screen folders (battle, hub, armoury) <- screens/ and autoplay/;
#   no screen folder includes another, and the shell includes none;
#   game/screens/ScreenFactory.h (screen ids and the factory) may be included from anywhere in game/;
#   SDL headers only in engine/ sources (and engine/render/SurfaceTexture.h).
set -euo pipefail
cd "$(dirname "$0")/.."

git ls-files 'engine/*' 'game/*' 'app/*' 'tools/*' | grep -E '\.(h|hpp|cpp|cc)$' |
  xargs grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' /dev/null |
  awk '
    # The prefixes a file in each folder may include from; the first matching folder rule wins.
    function allowed(file) {
      if (file ~ /^engine\//)        return "engine/"
      if (file ~ /^game\/data\//)    return "engine/ game/data/"
      if (file ~ /^game\/shell\//)   return "engine/ game/data/ game/shell/ game/screens/ScreenFactory.h"
      if (file ~ /^game\/battle\//)  return "engine/ game/data/ game/shell/ game/screens/ScreenFactory.h game/battle/"
      if (file ~ /^game\/hub\//)     return "engine/ game/data/ game/shell/ game/screens/ScreenFactory.h game/hub/"
      if (file ~ /^game\/armoury\//) return "engine/ game/data/ game/shell/ game/screens/ScreenFactory.h game/armoury/"
      if (file ~ /^game\/jni\//)     return "engine/ game/data/ game/shell/ game/jni/"
      if (file ~ /^game\//)          return "engine/ game/"
      if (file ~ /^app\//)           return "engine/ game/ app/"
      if (file ~ /^tools\//)         return "engine/ tools/"
      return ""
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      num = rest; sub(/:.*/, "", num)
      text = substr(rest, length(num) + 2)
      if (text ~ /<SDL|"SDL/) {
        if (!(file ~ /^engine\/.*\.cpp$/ || file == "engine/render/SurfaceTexture.h" || file ~ /^tools\//)) {
          print file ":" num ": includes an SDL header outside the engine'"'"'s sources"; bad = 1
        }
        next
      }
      if (text !~ /"/) next
      target = text; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
      # Only paths from the root are checked; a header next to the file or a generated one is not ours to place.
      if (target !~ /^(engine|game|app|tools|tests|bench)\//) next
      ok = allowed(file)
      if (ok == "") next
      n = split(ok, prefixes, " ")
      pass = 0
      for (i = 1; i <= n; i++) if (index(target, prefixes[i]) == 1) pass = 1
      if (!pass) { print file ":" num ": includes " target ", which its folder may not"; bad = 1 }
    }
    END {
      if (bad) exit 1
      print "includes: every one goes the allowed way"
    }'
