#!/usr/bin/env bash
# The reference tooling cannot be fooled by a failing run: tools/trace_all.sh on a folder of small scripts of its
# own, with the built runner. Usage: tests/tools/trace_all_test.sh RUNNER
set -u
# The cases below set the environment's settings themselves.
while IFS= read -r var; do unset "$var"; done < <(compgen -e | grep '^SWEETKIT_')
root=$(cd "$(dirname "$0")/../.." && pwd)
runner=${1:?usage: trace_all_test.sh RUNNER}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/scripts" "$tmp/refs"
tool=(bash "$root/tools/trace_all.sh" --runner "$runner" --scripts "$tmp/scripts" --references "$tmp/refs")
failures=0

# expect NAME STATUS COMMAND...: the command ends with STATUS.
expect() {
    local name=$1 want=$2 got
    shift 2
    "$@" >"$tmp/log" 2>&1
    got=$?
    if [ "$got" -ne "$want" ]; then
        echo "FAIL: $name: status $got, expected $want; it said:"
        sed 's/^/    /' "$tmp/log"
        failures=$((failures + 1))
    fi
}
# same NAME FILE TEXT: the file holds exactly TEXT.
same() {
    if [ "$(cat "$2" 2>/dev/null)" != "$3" ]; then
        echo "FAIL: $1: $2 holds $(head -c 200 "$2" 2>/dev/null)"
        failures=$((failures + 1))
    fi
}
said() {
    grep -qF -- "$2" "$tmp/log" || { echo "FAIL: $1: no \"$2\" in:"; sed 's/^/    /' "$tmp/log"; failures=$((failures + 1)); }
}

scene='#! --scene ZEF_L1_scene4 --store :memory:'
printf '%s\nwait 1\n' "$scene" >"$tmp/scripts/plays.play"
printf '%s\nwait 1\nclick NoSuchButton\n' "$scene" >"$tmp/scripts/fails.play"
printf '%s  # expect status 1\nwait 1\nclick NoSuchButton\n' "$scene" >"$tmp/scripts/meant.play"

# A failing run is never written as a reference: the old one stays.
echo old >"$tmp/refs/fails.trace"
expect "--update of a failing run" 1 "${tool[@]}" --update fails
said "--update of a failing run" "fails.play ended with status 1, not 0"
same "--update of a failing run keeps the reference" "$tmp/refs/fails.trace" old

# A script meant to fail says so in its first line, which the runner takes as a comment after its options.
expect "--update of a script meant to fail" 0 "${tool[@]}" --update meant
[ "$(tail -n 1 "$tmp/refs/meant.trace")" = "exit 1" ] || { echo "FAIL: meant.trace does not end with its status"; failures=$((failures + 1)); }
expect "--check of a script meant to fail" 0 "${tool[@]}" --check meant

# A reference written from a failing run (as an older tool did) does not let that run pass.
cp "$tmp/refs/meant.trace" "$tmp/refs/fails.trace"
expect "--check of a failing run against its failing reference" 1 "${tool[@]}" --check fails
said "--check of a failing run against its failing reference" "fails.play ended with status 1, not 0"

# Settings in the caller's environment reach no run: the reference and the check are the environment's own.
expect "--update of a passing run" 0 "${tool[@]}" --update plays
grep -qF '"kind":"step"' "$tmp/refs/plays.trace" && { echo "FAIL: a script without input steps has step records"; failures=$((failures + 1)); }
grep -qE '^events [0-9]+, ad calls ' "$tmp/refs/plays.trace" || { echo "FAIL: plays.trace holds no totals"; failures=$((failures + 1)); }
env SWEETKIT_ADNET_LOAD_DELAY=0.5 SWEETKIT_MEDIATION_LOAD_FAILS=all "$runner" --play "$tmp/scripts/plays.play" --trace "$tmp/env.trace" >/dev/null 2>&1
"$runner" --play "$tmp/scripts/plays.play" --trace "$tmp/plain.trace" >/dev/null 2>&1
cmp -s "$tmp/env.trace" "$tmp/plain.trace" && { echo "FAIL: the environment's settings change nothing: the case below proves nothing"; failures=$((failures + 1)); }
expect "--check under settings in the environment" 0 env SWEETKIT_ADNET_LOAD_DELAY=0.5 SWEETKIT_MEDIATION_LOAD_FAILS=all \
    "${tool[@]}" --check plays

# Playing a folder fails when a script ended with another status than its own.
expect "a folder with a failing script" 1 "${tool[@]}" "$tmp/out"
said "a folder with a failing script" "3 scripts, 1 ended with another status than expected"
rm "$tmp/scripts/fails.play"
expect "a folder of scripts that end as expected" 0 "${tool[@]}" "$tmp/out"

# The records between the steps need a trace to go into and a script whose steps they follow.
expect "--dump-steps without --trace" 2 "$runner" --play "$tmp/scripts/plays.play" --dump-steps
expect "--dump-steps without a script" 2 "$runner" --scene ZEF_L1_scene4 --seconds 1 --trace - --dump-steps

[ "$failures" -eq 0 ] && echo "trace_all.sh: every case passed"
[ "$failures" -eq 0 ]
