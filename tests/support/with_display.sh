#!/usr/bin/env bash
# Runs a test program where it can open a window: on the display it was given, else on a private
# Xvfb server started for it and stopped after it. With neither, the program runs as it is and its
# window tests skip, saying why. Listing a program's tests needs no display.
set -euo pipefail

# Under the sanitizers a window loads the system's GL driver (Mesa's GLX and DRI), which leaves
# allocations behind at exit and is unloaded with SDL's video, so the leak checker can neither
# tell them from ours nor be told to skip them (its slow unwinder, which would name them,
# deadlocks in LLVM's JIT). Window programs are checked for every address fault but not for leaks;
# the headless tests keep the leak check.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The driver's rasteriser threads are not ours either: ThreadSanitizer is told to leave them alone.
export TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/tsan_suppressions.txt"

case " $* " in
  *" --gtest_list_tests "*) exec "$@" ;;
esac
if [ -n "${DISPLAY:-}" ] || ! command -v Xvfb >/dev/null; then
  exec "$@"
fi

# -displayfd picks a free display number and writes it once the server accepts clients, so
# parallel tests never race for one.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$fifo"' EXIT
read -r -t 30 number <"$fifo" || { echo "with_display: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$number" "$@"
