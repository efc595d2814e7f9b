#!/usr/bin/env bash
# Plays the player scripts of scenes/play/ with the runner, each started one way (below) for every use:
#
#   tools/trace_all.sh OUT_DIR [RUNNER]         # every script's whole trace into OUT_DIR, to compare two builds:
#   diff -r /tmp/traces-before /tmp/traces-after
#   tools/trace_all.sh --update [NAME...]       # renews the reference traces tests/traces/NAME.trace (all without NAME)
#   tools/trace_all.sh --check NAME             # plays NAME.play and compares it with its reference (the CTest)
#
# RUNNER defaults to build/default/sweetkit (make play's build); --runner PATH before the mode's words gives another,
# --scripts DIR another folder of scripts and --references DIR another of references (the tool's own test).
# Per script NAME.play OUT_DIR gets NAME.trace (the runner's --trace output), NAME.out (what it printed on stdout and
# stderr) and NAME.status (its exit status); SUMMARY lists them all. It returns 1 when a script ended with another
# status than its expected one.
#
# Each script starts as its first line "#! OPTIONS" says (its scene, its store that keeps nothing), as
# `sweetkit --play FILE` starts it; the pieces in scenes/play/pieces/ only continue another script and are played
# where they are included. Every run uses an in-memory store, so no run depends on what an earlier one saved. A
# script that sets no wall clock of its own gets a fixed one (--now), so a run does not depend on the day it is
# played. No SWEETKIT_* variable of the caller's environment reaches the runner: settings come from the scripts.
#
# A script is expected to end with status 0, unless its first line says otherwise in a comment after its options
# ("#! --scene X --store :memory:  # expect status 1"). A run that ends with another status is never written as a
# reference, and --check fails on it whatever the reference says.
#
# A reference trace holds what a player could see or hear and what the app wrote: the lines of the kinds in
# `reference_kinds` of a run with --dump-scenes (each scene's state just before it unloads and at the end) and
# --dump-steps (after each input step, what it and the time since the previous one changed), the source folder
# written as <src>, then the run's totals as the runner prints them and last its exit status. The scripts in
# `chains` play many scenes, whose own scripts' references hold each one's final objects: theirs keep every kind
# but the objects' "state" lines (`chain_kinds`), which would double the references' size. What carries across
# scenes still shows in them: the shared state, what changed between the steps, ads, sounds, logs, store writes.
set -u

root=$(cd "$(dirname "$0")/.." && pwd)
now="2026-03-10T10:00:00"
# The comparison does not depend on the machine's language or time zone, nor on settings in the environment.
export LC_ALL=C TZ=UTC
while IFS= read -r var; do unset "$var"; done < <(compgen -e | grep '^SWEETKIT_')

reference_kinds="scene|event|ad|sound|sound_stop|particles|store|url|vibrate|quit|log|state|shared|step|changed|shared_changed"
chain_kinds="scene|event|ad|sound|sound_stop|particles|store|url|vibrate|quit|log|shared|step|changed|shared_changed"
declare -A chains=([default]=1 [level1]=1 [level2]=1 [level3]=1 [contest]=1 [dressup]=1)

usage() {
    echo "usage: tools/trace_all.sh [--runner RUNNER] [--scripts DIR] [--references DIR] OUT_DIR | --update [NAME...] | --check NAME" >&2
    echo "       tools/trace_all.sh OUT_DIR RUNNER" >&2
    exit 2
}

# start_args NAME: what the runner is given besides the script's own first line, into the array `args`.
start_args() {
    local header
    args=()
    header=$(head -n 1 "$scripts/$1.play")
    if [[ $header != '#!'*--now* ]]; then
        args+=(--now "$now")
    fi
}

# expected_status NAME: the status the script is meant to end with (0 unless its first line says).
expected_status() {
    local header
    header=$(head -n 1 "$scripts/$1.play")
    if [[ $header =~ \#[[:space:]]*expect[[:space:]]+status[[:space:]]+([0-9]+) ]]; then
        echo "${BASH_REMATCH[1]}"
    else
        echo 0
    fi
}

# play NAME TRACE OUT [EXTRA...]: plays the script into TRACE (what it printed into OUT); returns its status.
play() {
    local name=$1 trace=$2 out=$3
    shift 3
    start_args "$name"
    "$runner" --play "$scripts/$name.play" --store :memory: "${args[@]}" "$@" --trace "$trace" >"$out" 2>&1
}

# reference NAME OUT_FILE: plays the script and writes its reference trace; its exit status goes into `status`.
reference() {
    local name=$1 file=$2 tmp kinds=$reference_kinds
    tmp=$(mktemp -d) || return 2
    play "$name" "$tmp/trace" "$tmp/out" --dump-scenes --dump-steps
    status=$?
    [ -n "${chains[$name]:-}" ] && kinds=$chain_kinds
    {
        grep -E '^\{"t":[^,]*,"frame":[0-9]*,"kind":"('"$kinds"')"[,}]' "$tmp/trace" | sed "s|$root|<src>|g"
        grep -E '^(events [0-9]+, ad calls |ended at )' "$tmp/out"
        echo "exit $status"
    } >"$file"
    rm -rf "$tmp"
}

# not_expected NAME: says so and returns 0 when the status of the script's last run is not its expected one.
not_expected() {
    local expected
    expected=$(expected_status "$1")
    [ "$status" -eq "$expected" ] && return 1
    echo "trace_all.sh: $1.play ended with status $status, not $expected as expected." >&2
    return 0
}

runner=$root/build/default/sweetkit
scripts=$root/scenes/play
references=$root/tests/traces
while :; do
    case ${1:-} in
    --runner) [ $# -ge 2 ] || usage; runner=$2; shift 2 ;;
    --scripts) [ $# -ge 2 ] || usage; scripts=$(cd "$2" && pwd) || exit 2; shift 2 ;;
    --references) [ $# -ge 2 ] || usage; mkdir -p "$2" && references=$(cd "$2" && pwd) || exit 2; shift 2 ;;
    *) break ;;
    esac
done
mode=all
case ${1:-} in
--update) mode=update; shift ;;
--check) mode=check; shift; [ $# -eq 1 ] || usage ;;
-*) usage ;;
"") usage ;;
*) [ $# -le 2 ] || usage; out=$1; [ $# -eq 2 ] && runner=$2 ;;
esac
case $runner in /*) ;; *) runner=$PWD/$runner ;; esac
[ -x "$runner" ] || {
    echo "trace_all.sh: no runner at $runner (build it: make build-default)" >&2
    exit 2
}
if [ "$mode" = all ]; then
    mkdir -p "$out" || exit 2
    out=$(cd "$out" && pwd)
fi
cd "$root" || exit 2

case $mode in
check)
    name=$1
    [ -f "$scripts/$name.play" ] || { echo "trace_all.sh: no script $scripts/$name.play" >&2; exit 2; }
    ref=$references/$name.trace
    renew="tools/trace_all.sh --update $name"
    [ -f "$ref" ] || { echo "trace_all.sh: $name has no reference trace $ref; make it with: $renew" >&2; exit 1; }
    got=$(mktemp) || exit 2
    trap 'rm -f "$got"' EXIT
    reference "$name" "$got"
    # A run that failed fails, even where a reference was once written from such a run.
    not_expected "$name" && exit 1
    cmp -s "$ref" "$got" && exit 0
    echo "$name.play plays differently from its reference $ref." >&2
    # The first differing line of each side, with the scene it happened in and its game time, then the first
    # differences as diff shows them.
    awk '
        function scene_of(line) { if (match(line, /"kind":"scene","name":"[^"]*"/)) return substr(line, RSTART + 23, RLENGTH - 24); return "" }
        function time_of(line) { if (match(line, /^\{"t":[^,]*/)) return sprintf("%.2f s", substr(line, 6, RLENGTH - 5)); return "-" }
        function show(what, n, line, scene) {
            if (line == "") printf("%s: ends before line %d\n", what, n)
            else printf("%s line %d, scene %s, %s: %s\n", what, n, scene, time_of(line), line)
        }
        NR == FNR { ref[FNR] = $0; nref = FNR; next }
        { got[FNR] = $0; ngot = FNR }
        END {
            n = nref > ngot ? nref : ngot
            for (i = 1; i <= n; ++i) {
                s = scene_of(ref[i]); if (s != "") sr = s
                s = scene_of(got[i]); if (s != "") sg = s
                if (i > nref || i > ngot || ref[i] != got[i]) break
            }
            show("reference", i, ref[i], sr)
            show("now      ", i, got[i], sg)
        }' "$ref" "$got" >&2
    diff "$ref" "$got" | head -n 12 >&2
    echo "If the change of behaviour is meant, renew the reference in the same commit and say why in its message:" >&2
    echo "  $renew" >&2
    exit 1
    ;;
update)
    mkdir -p "$references" || exit 2
    names=("$@")
    if [ ${#names[@]} -eq 0 ]; then
        for script in "$scripts"/*.play; do names+=("$(basename "$script" .play)"); done
        # A reference whose script is gone goes too.
        for ref in "$references"/*.trace; do
            [ -f "$ref" ] && [ ! -f "$scripts/$(basename "$ref" .trace).play" ] && rm -f "$ref"
        done
    fi
    refused=0
    for name in "${names[@]}"; do
        [ -f "$scripts/$name.play" ] || { echo "trace_all.sh: no script $scripts/$name.play" >&2; exit 2; }
        got=$(mktemp) || exit 2
        reference "$name" "$got"
        if not_expected "$name"; then
            echo "trace_all.sh: $name's reference is not renewed from a failing run (a script meant to fail says" \
                "\"# expect status N\" in its first line)." >&2
            rm -f "$got"
            refused=$((refused + 1))
            continue
        fi
        chmod 644 "$got" && mv "$got" "$references/$name.trace"
        printf '%-28s %7d lines  %s\n' "$name" "$(wc -l <"$references/$name.trace")" "$(tail -n 1 "$references/$name.trace")"
    done
    echo "references in $references ($(du -sh "$references" | cut -f1))"
    [ "$refused" -eq 0 ] || { echo "trace_all.sh: $refused references not renewed: their runs failed" >&2; exit 1; }
    ;;
all)
    rm -f "$out"/*.trace "$out"/*.out "$out"/*.status "$out"/SUMMARY
    failed=0
    count=0
    for script in "$scripts"/*.play; do
        name=$(basename "$script" .play)
        play "$name" "$out/$name.trace" "$out/$name.out"
        status=$?
        echo "$status" >"$out/$name.status"
        lines=$(wc -l <"$out/$name.trace" 2>/dev/null || echo 0)
        header=$(head -n 1 "$script")
        printf '%-28s status %d  %7d trace lines  %s\n' "$name" "$status" "$lines" "${header#'#! '}${args[*]:+ }${args[*]}" |
            tee -a "$out/SUMMARY"
        count=$((count + 1))
        not_expected "$name" 2>/dev/null && failed=$((failed + 1))
    done
    echo "$count scripts, $failed ended with another status than expected" | tee -a "$out/SUMMARY"
    echo "traces in $out"
    [ "$failed" -eq 0 ] || exit 1
    ;;
esac
