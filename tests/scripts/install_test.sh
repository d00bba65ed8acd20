#!/usr/bin/env bash
# Installs the built game into a temporary prefix and checks what a desktop and a player get: the
# binary runs from anywhere and finds its content without flags; the desktop entry, the icons and
# the AppStream metadata are where a desktop looks and are valid.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in bin/mudline share/mudline/content/scenes/Preload.json share/applications/mudline.desktop \
         share/metainfo/org.mudline.Mudline.metainfo.xml; do
    [ -e "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 24 32 48 64 128 256 512; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/mudline.png"
    [ -e "$icon" ] || fail "the ${size}x${size} icon is not installed"
    # The PNG header's width and height are the folder's size.
    dims="$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')"
    expect="0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))"
    [ "$dims" = "$expect" ] || fail "the ${size}x${size} icon is $dims"
done
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (desktop-file-utils)"
desktop-file-validate "$prefix/share/applications/mudline.desktop"
command -v appstreamcli >/dev/null || fail "appstreamcli is missing (appstream)"
appstreamcli validate --no-net "$prefix/share/metainfo/org.mudline.Mudline.metainfo.xml" >/dev/null

# Started by name from PATH in another folder, as a desktop starts it: it must read the installed
# content, not the source tree it was built from, and exit cleanly.
data="$prefix/data"
out="$(cd / && env -u DISPLAY PATH="$prefix/bin:$PATH" mudline --headless --frames 30 --verbose \
       --data-dir "$data" 2>&1)" || fail "the installed game did not run: $out"
grep -qF "content from $prefix/share/mudline/content" <<<"$out" ||
    fail "the installed game did not read its installed content: $(grep -m1 'content from' <<<"$out")"
echo "installed and ran from $prefix"
