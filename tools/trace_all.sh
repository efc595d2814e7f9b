#!/usr/bin/env bash
# Plays every player script in scenes/play/ with the runner and writes one trace per script into a folder, so
# that the traces of two builds can be compared with `diff -r`:
#
#   tools/trace_all.sh OUT_DIR [RUNNER]      # RUNNER defaults to build/default/sweetkit (make play's build)
#   diff -r /tmp/traces-before /tmp/traces-after
#
# Per script NAME.play the folder gets NAME.trace (the runner's --trace output), NAME.out (what it printed on
# stdout and stderr) and NAME.status (its exit status); SUMMARY lists them all.
# Each script starts as its first line "#! OPTIONS" says (its scene, its store that keeps nothing), as
# `sweetkit --play FILE` starts it; the pieces in scenes/play/pieces/ only continue another script and are played
# where they are included. Every run uses an in-memory store, so no run depends on what an earlier one saved. A
# script that sets no wall clock of its own gets a fixed one (--now), so a run does not depend on the day it is
# played.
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

cd "$root" || exit 2
failed=0
count=0
for script in scenes/play/*.play; do
    name=$(basename "$script" .play)
    args=()
    header=$(head -n 1 "$script")
    if [[ $header != '#!'*--now* ]]; then
        args+=(--now "$now")
    fi
    "$runner" --play "$script" --store :memory: "${args[@]}" --trace "$out/$name.trace" >"$out/$name.out" 2>&1
    status=$?
    echo "$status" >"$out/$name.status"
    lines=$(wc -l <"$out/$name.trace" 2>/dev/null || echo 0)
    printf '%-28s status %d  %7d trace lines  %s\n' "$name" "$status" "$lines" "${header#'#! '}${args[*]:+ }${args[*]}" | tee -a "$out/SUMMARY"
    count=$((count + 1))
    [ "$status" -eq 0 ] || failed=$((failed + 1))
done
echo "$count scripts, $failed ended with a non-zero status" | tee -a "$out/SUMMARY"
echo "traces in $out"
