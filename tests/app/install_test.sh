#!/usr/bin/env bash
# The installed game, moved to another folder and started from there, finds the resources
# installed beside it (not the source tree's, nor the prefix it was installed to) and wins a race.
# usage: install_test.sh BUILD_DIR SOURCE_ROOT
set -euo pipefail
build=$1
source_root=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for file in bin/vorpelquist share/vorpelquist/resources/Settings share/applications/vorpelquist.desktop \
            share/icons/hicolor/128x128/apps/vorpelquist.png; do
  [ -e "$scratch/prefix/$file" ] || { echo "install_test: $file was not installed" >&2; exit 1; }
done
mv "$scratch/prefix" "$scratch/moved"
game="$scratch/moved/bin/vorpelquist"

# The default resources are the moved tree's, not the build machine's.
help=$("$game" --help)
grep -q -- "--resources TEXT=$scratch/moved/share/vorpelquist/resources" <<<"$help" || {
  echo "install_test: the moved game's default resources are not its own:" >&2
  grep -- "--resources" <<<"$help" >&2
  exit 1
}
if grep -q -- "$source_root/resources" <<<"$help"; then
  echo "install_test: the moved game reads the source tree's resources" >&2
  exit 1
fi

output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$game" --headless --autoplay --levels 1 --data-dir "$scratch/data")
echo "$output" | grep "race: level"
grep -q "race: level 1 (.*), won in" <<<"$output" || { echo "install_test: no win" >&2; exit 1; }
echo "install_test: the moved install found its resources and won"
