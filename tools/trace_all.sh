#!/usr/bin/env bash
# Plays every player script in scenes/play/ with the runner and writes one trace per script into a folder, so
# that the traces of two builds can be compared with `diff -r`:
#
#   tools/trace_all.sh OUT_DIR [RUNNER]      # RUNNER defaults to build/default/sweetkit (make play's build)
#   diff -r /tmp/traces-before /tmp/traces-after
#
# Per script NAME.play the folder gets NAME.trace (the runner's --trace output), NAME.out (what it printed on
# stdout and stderr) and NAME.status (its exit status); SUMMARY lists them all.
# How each script is started:
#   - a script whose first line is "#! OPTIONS" brings its own start, as the runner reads it;
#   - a scene's own script (scenes/NAME.json exists) starts at that scene: --scene NAME;
#   - the journeys and pieces listed in `starts` below start at the scene they begin in;
#   - anything else starts where the runner starts by default (the app's first scene). A piece that only
#     continues another script (it begins mid-scene) then fails early; its status says so, and it still compares.
# Every run uses an in-memory store, so no run depends on what an earlier one saved. A script that sets no wall
# clock of its own gets a fixed one (--now), so a run does not depend on the day it is played.
set -u

usage() {
    echo "usage: tools/trace_all.sh OUT_DIR [RUNNER]" >&2
    exit 2
}
[ $# -ge 1 ] && [ $# -le 2 ] || usage

root=$(cd "$(dirname "$0")/.." && pwd)
out=$1
runner=${2:-$root/build/default/sweetkit}
now="2026-03-10T10:00:00"

case $runner in /*) ;; *) runner=$PWD/$runner ;; esac
[ -x "$runner" ] || {
    echo "trace_all.sh: no runner at $runner (build it: make build-default)" >&2
    exit 2
}
mkdir -p "$out" || exit 2
out=$(cd "$out" && pwd)
rm -f "$out"/*.trace "$out"/*.out "$out"/*.status "$out"/SUMMARY

# Scripts that name no start of their own, with the scene they begin in.
declare -A starts=(
    [level1]=ZEF_Level_selection [level2]=ZEF_Level_selection [level3]=ZEF_Level_selection
    [contest]=ZEF_Level_selection [dressup]=ZEF_Level_selection [dressup_entry]=ZEF_Level_selection
    [cake_bake]=CookingScene
    [dressup_contest]=SelectionScreen [dressup_win]=SelectionScreen [dressup_won]=SelectionScreen
)

cd "$root" || exit 2
failed=0
count=0
for script in scenes/play/*.play; do
    name=$(basename "$script" .play)
    args=()
    header=$(head -n 1 "$script")
    if [[ $header == '#!'* ]]; then
        :
    elif [ -f "scenes/$name.json" ]; then
        args+=(--scene "$name")
    elif [ -n "${starts[$name]:-}" ]; then
        args+=(--scene "${starts[$name]}")
    fi
    if [[ $header != '#!'*--now* ]]; then
        args+=(--now "$now")
    fi
    "$runner" --play "$script" --store :memory: "${args[@]}" --trace "$out/$name.trace" >"$out/$name.out" 2>&1
    status=$?
    echo "$status" >"$out/$name.status"
    lines=$(wc -l <"$out/$name.trace" 2>/dev/null || echo 0)
    printf '%-28s status %d  %7d trace lines  %s\n' "$name" "$status" "$lines" "${args[*]}" | tee -a "$out/SUMMARY"
    count=$((count + 1))
    [ "$status" -eq 0 ] || failed=$((failed + 1))
done
echo "$count scripts, $failed ended with a non-zero status" | tee -a "$out/SUMMARY"
echo "traces in $out"
