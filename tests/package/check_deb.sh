#!/usr/bin/env bash
# Makes the Debian package from a finished build, unpacks it into a temporary root as dpkg would
# install it, and checks the installed game: it starts headless and reaches the hub on its own
# content (no --content-dir, nothing read from the build tree), and its desktop entry, icons and
# AppStream metadata are in place and valid, and all of them carry the project's version.
# usage: check_deb.sh BUILD_DIR SCRIPT VERSION APP_ID "ICON SIZES"
set -euo pipefail
build=$1 script=$2 version=$3 app=$4 sizes=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack could not make the package"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
[ "$(dpkg-deb -f "$deb" Package)" = quellmark ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
dpkg-deb -f "$deb" Depends | grep -q libsdl2-2.0-0 || fail "Depends does not name SDL: $(dpkg-deb -f "$deb" Depends)"

root="$work/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"
for f in bin/quellmark share/quellmark/content/fonts/fonts_game.ttf share/quellmark/content/icon/quellmark_128.png \
         share/applications/$app.desktop share/metainfo/$app.metainfo.xml; do
  [ -f "$usr/$f" ] || fail "missing /usr/$f"
done
[ -x "$usr/bin/quellmark" ] || fail "/usr/bin/quellmark is not executable"
for size in $sizes; do
  [ -f "$usr/share/icons/hicolor/${size}x${size}/apps/$app.png" ] || fail "missing the ${size} px icon"
done
[ ! -e "$usr/share/quellmark/content/.stamps" ] || fail "build stamps were packaged"
# The installed program must not depend on where it was built.
if grep -qaF "$(cd "$build" && pwd)" "$usr/bin/quellmark"; then fail "the program names its build folder"; fi
grep -q "<release version=\"$version\"" "$usr/share/metainfo/$app.metainfo.xml" ||
  fail "the metainfo's releases do not list $version"

doc="$usr/share/doc/quellmark"
[ -f "$doc/copyright" ] || fail "missing /usr/share/doc/quellmark/copyright"
grep -q "^Files: usr/share/quellmark/content/fonts/fonts_game.ttf" "$doc/copyright" &&
  grep -q "Bitstream" "$doc/copyright" || fail "the copyright file does not give the font's licence"
[ -f "$doc/changelog.gz" ] || fail "missing /usr/share/doc/quellmark/changelog.gz"
zcat "$doc/changelog.gz" | head -1 | grep -qF "quellmark ($version)" ||
  fail "the changelog's newest entry is not $version: $(zcat "$doc/changelog.gz" | head -1)"
[ "$("$usr/bin/quellmark" --version)" = "quellmark $version" ] || fail "the program's --version is not $version"

save="$work/save"
mkdir -p "$save"
code=0
(cd "$work" && SDL_AUDIODRIVER=dummy "$usr/bin/quellmark" --headless --script "$script" --save-dir "$save" \
  --seed 7 2>"$work/stderr.txt") || code=$?
[ "$code" -eq 0 ] || { cat "$work/stderr.txt"; fail "the installed game exited with $code"; }
if grep -q "cannot read" "$work/stderr.txt"; then cat "$work/stderr.txt"; fail "the installed game misses content"; fi
[ -f "$save/profile.db" ] || fail "no profile.db in the save folder"

if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$usr/share/applications/$app.desktop" || fail "desktop-file-validate"
else
  echo "desktop-file-validate not installed: desktop entry not validated"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "$usr/share/metainfo/$app.metainfo.xml" || fail "appstreamcli validate"
else
  echo "appstreamcli not installed: metainfo not validated"
fi
echo "ok: $(basename "$deb") installs and its game reaches the hub"
