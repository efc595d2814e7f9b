#!/usr/bin/env bash
# Plays the example commands of README.md with the runner and checks each ends with its documented status, so the
# README's examples stay true:
#
#   tools/readme_examples.sh [RUNNER]      # RUNNER defaults to build/default/sweetkit (make play's build)
#
# An example is a runner command the README shows: `sweetkit ...`, `build/<dir>/sweetkit ...` or
# `make play [ARGS="..."]`, inline or on a line of its own (after a "$ " prompt or none); the build and CI
# commands are what .ci/run does itself. Each runs from the repository's root with the given runner, in a bash with pipefail, the user's store
# and any /tmp/ path moved into a scratch folder. Status 0 is expected unless `statuses` below says otherwise.
set -u

root=$(cd "$(dirname "$0")/.." && pwd)
runner=${1:-$root/build/default/sweetkit}
case $runner in /*) ;; *) runner=$PWD/$runner ;; esac
[ -x "$runner" ] || {
    echo "readme_examples.sh: no runner at $runner (build it: make build-default)" >&2
    exit 2
}

# The examples the README documents with another status than 0.
declare -A statuses=(
    ['sweetkit --scene ZEF_L1_scen4']=2
)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME=$scratch/data

# Inline examples in backticks, and example lines of code blocks (indented or fenced), comments cut off.
mapfile -t examples < <(
    {
        grep -o '`\(sweetkit\|build/<dir>/sweetkit\|make play\)\( [^`]*\)\?`' "$root/README.md" | tr -d '`'
        sed -n 's/^ *\(\$ \)\?\(\(build\/<dir>\/\)\?\(sweetkit\|make play\)\( .*\)\?\)$/\2/p' "$root/README.md" |
            sed 's/ \+# .*$//'
    } | grep -v '\.\.\.' | awk '!seen[$0]++'
)

cd "$root" || exit 2
# Side by side, a few at a time: most examples play the whole default journey.
parallel=${JOBS:-$(nproc 2>/dev/null || echo 4)}
for i in "${!examples[@]}"; do
    cmd=${examples[$i]}
    if [[ $cmd == 'make play'* ]]; then
        args=${cmd#make play}
        args=${args# ARGS=\"}
        cmd="sweetkit ${args%\"}"
    fi
    cmd=${cmd#build/<dir>/}
    cmd="${cmd/#sweetkit/\"\$runner\"}"
    cmd=${cmd//\/tmp\//$scratch/}
    (
        runner=$runner bash -o pipefail -c "$cmd" >"$scratch/$i.out" 2>&1
        echo $? >"$scratch/$i.status"
    ) &
    while (($(jobs -rp | wc -l) >= parallel)); do wait -n; done
done
wait

failed=0
for i in "${!examples[@]}"; do
    example=${examples[$i]}
    want=${statuses[$example]:-0}
    got=$(cat "$scratch/$i.status")
    if [ "$got" -eq "$want" ]; then
        printf 'ok      status %d  %s\n' "$got" "$example"
    else
        printf 'FAILED  status %d, not %d  %s\n' "$got" "$want" "$example"
        tail -n 5 "$scratch/$i.out" | sed 's/^/        /'
        failed=$((failed + 1))
    fi
done
echo "${#examples[@]} README examples, $failed with another status than documented"
[ "$failed" -eq 0 ]
