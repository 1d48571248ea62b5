#!/bin/bash
# The GUI's rooms are layered: a window family may use the rooms below it and
# never one above it, so the main window knows nothing of the windows it opens
# (they register with it). Lists every include that climbs and fails if any.
#   main < server < project, prefs < source < drawing
# project and prefs sit side by side and do not use each other.
root=$(cd "$(dirname "$0")/.." && pwd)
declare -A level=([main]=0 [server]=1 [project]=2 [prefs]=2 [source]=3 [drawing]=4)
bad=0
for room in "${!level[@]}"; do
  for f in "$root"/gui/$room/*.h "$root"/gui/$room/*.cpp; do
    [ -e "$f" ] || continue
    while IFS= read -r inc; do
      other=${inc#gui/}; other=${other%%/*}
      [ -n "${level[$other]+x}" ] || continue
      [ "$other" = "$room" ] && continue
      if (( level[$other] >= level[$room] )); then
        echo "${f#$root/}: includes $inc (room $other is not below $room)"
        bad=1
      fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\(gui\/[^"]*\)".*/\1/p' "$f")
  done
done
exit $bad
