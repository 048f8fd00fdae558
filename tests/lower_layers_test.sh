#!/usr/bin/env bash
# The lower folders of the game code include no folder of the feature half:
# a call up from them goes through a row or hook that the feature registers.
# Prints every include that breaks the rule, with its file and line; first
# makes sure the check finds one in a scratch tree.
set -uo pipefail
src=$1/src
lower=(services tween ui data net)
feature='player|events|battle|widgets|scenes|guide|login|screens|features|minigames|platform'

# The include lines of the lower folders under $1 that name a feature folder.
offending() {
    (cd "$1" && grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($feature)/" "${lower[@]}" 2>/dev/null)
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch"/{services,tween,ui,data/tables,net}
printf '#include "data/CTableReader.h"\n' >"$scratch/net/Fine.cpp"
printf '#include "ui/CWindowBase.h"\n  #  include <battle/CBattleController.h>\n' >"$scratch/data/tables/Up.h"
[ "$(offending "$scratch" | wc -l)" = 1 ] || { echo "FAIL: the check misses an include of the feature half"; exit 1; }

found=$(offending "$src")
if [ -n "$found" ]; then
    echo "FAIL: a lower folder includes the feature half:"
    echo "$found"
    exit 1
fi
echo ok
