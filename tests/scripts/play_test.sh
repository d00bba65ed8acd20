#!/usr/bin/env bash
# scripts/play with a stand-in cmake and game, in a copy of the scripts folder: the first build
# says it takes a few minutes and shows its progress and errors; a build with nothing to do is quiet.
# Usage: play_test.sh SOURCE_DIR
set -euo pipefail
src="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/root/scripts" "$tmp/bin"
cp "$src/scripts/play" "$src/scripts/deps.sh" "$tmp/root/scripts/"
# Packages are not this test's business.
echo 'ensure_packages() { :; }' >> "$tmp/root/scripts/deps.sh"

cat > "$tmp/bin/cmake" <<'EOF'
#!/usr/bin/env bash
# Configuring does nothing; --build DIR compiles and links the first time, later finds nothing to do,
# and fails when FAIL_BUILD is set.
[ "$1" = "--build" ] || exit 0
build="$2"
if [ -n "${FAIL_BUILD:-}" ]; then
    echo "[  1%] Building CXX object src/terrain/CMakeFiles/mudline_terrain.dir/zones.cpp.o"
    echo "src/terrain/zones.cpp:3:1: error: expected ';'" >&2
    exit 2
fi
if [ -x "$build/mudline" ]; then
    echo "[ 50%] Built target mudline_engine"
    echo "[100%] Built target mudline"
    exit 0
fi
echo "Consolidate compiler generated dependencies of target mudline_engine"
echo "[  1%] Building CXX object src/platform/engine/CMakeFiles/mudline_engine.dir/log.cpp.o"
echo "[ 50%] Built target mudline_engine"
echo "[ 99%] Linking CXX executable mudline"
echo "[100%] Built target mudline"
mkdir -p "$build"
printf '#!/bin/sh\necho "game: $*"\n' > "$build/mudline"
chmod +x "$build/mudline"
EOF
chmod +x "$tmp/bin/cmake"

fail() { echo "FAIL: $1"; echo "--- output:"; echo "$2"; exit 1; }
play() { PATH="$tmp/bin:$PATH" "$tmp/root/scripts/play" -- --headless --frames 1 2>&1; }

first="$(play)"
expected="Building Mudline (the first build takes a few minutes)...
[  1%] src/platform/engine/log.cpp
[ 99%] Linking CXX executable mudline
game: --headless --frames 1"
[ "$first" = "$expected" ] || fail "the first build does not show its progress" "$first"

again="$(play)"
[ "$again" = "game: --headless --frames 1" ] || fail "a build with nothing to do is not quiet" "$again"

rm -rf "$tmp/root/build"
set +e
failed="$(FAIL_BUILD=1 play)"
status=$?
set -e
[ $status -ne 0 ] || fail "a failed build still started the game" "$failed"
[[ "$failed" == *"zones.cpp:3:1: error: expected ';'"* ]] || fail "a failed build hides the compiler's error" "$failed"
[[ "$failed" != *"game:"* ]] || fail "a failed build started the game" "$failed"
echo "ok"
