#!/usr/bin/env bash
# Plays the example commands of README.md exactly as written and checks each against what the README claims of it:
#
#   tools/readme_examples.sh [RUNNER]      # RUNNER defaults to build/default/sweetkit (make play's build)
#
# An example is a runner command the README shows, `sweetkit ...`, `build/<dir>/sweetkit ...` or `make play ...`,
# with its claim beside it in an HTML comment, which the rendered README hides:
#
#   - inline: the code span, then the comment on the same line:
#         `sweetkit --scene ZEF_L1_scen4` <!-- example: status 2; stderr has 'nearest known: ZEF_L1_scene4' -->
#   - a code block (indented or fenced) of command lines, each line one example (a "# ..." remark cut off), with
#     the comment on the next line that is not blank after the block: `<!-- examples: ... -->` holds for each line;
#   - a transcript: a fenced block whose first line is "$ COMMAND"; the lines after it are the command's standard
#     output as the README shows it, so they are the claim (a comment after the block may add to it).
#
# Claims, separated by ";" (TEXT in single or double quotes; "..." in it stands for any text, and a line of only
# "..." in a transcript for any lines, none included):
#   status N                        the exit status (default 0; a `make play` example ends with make's own status)
#   stdout has 'A' [then 'B' ...]   a line holding A, and after it a line holding B, ... (stderr likewise)
#   every stdout line has 'A'       there is output and each of its lines holds A (stderr likewise)
#   writes PATH                     the run leaves a file there that is not empty (a .png starts as a PNG does)
#
# A claim cannot hold "--", which would end its comment early. A runner command with options (and no "...") that
# is not an example with a claim is an error, so a new example cannot go unchecked. Each runs from the repository's
# root in a bash with pipefail under a time-out (README_EXAMPLE_TIMEOUT seconds, default 600), JOBS at a time, with
# the user's store, SWEETKIT_* settings and any /tmp/ path moved into a scratch folder: `sweetkit` and
# `build/<dir>/sweetkit` are RUNNER; `make play` runs through make, with PRESET set to the preset whose build RUNNER
# is (build/PRESET/sweetkit), else with RUNNER itself.
set -u

root=$(cd "$(dirname "$0")/.." && pwd)
runner=${1:-$root/build/default/sweetkit}
case $runner in /*) ;; *) runner=$PWD/$runner ;; esac
[ -x "$runner" ] || {
    echo "readme_examples.sh: no runner at $runner (build it: make build-runner)" >&2
    exit 2
}
limit=${README_EXAMPLE_TIMEOUT:-600}
parallel=${JOBS:-$(nproc 2>/dev/null || echo 4)}
readme=$root/README.md

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
make_play="flock $scratch/make.lock make play"
preset=${runner#"$root"/build/}
preset=${preset%/sweetkit}
if [[ $preset != */* && -f $root/build/$preset/CMakeCache.txt ]]; then
    make_play+=" PRESET=$preset"
else
    make_play+=" RUNNER='$runner'"
fi

while IFS= read -r var; do unset "$var"; done < <(compgen -e | grep '^SWEETKIT_')
export XDG_DATA_HOME=$scratch/data

# The README, read into one record per example: "E <line> <command> <claims>" (tab-separated), a transcript's
# output lines after it as "X <text>", and "U <line> <command>" for a command shown without a claim.
parse_readme() {
    awk '
    function is_cmd(s) { return s ~ /^((build\/<dir>\/)?sweetkit|make play)( |$)/ }
    function wants_claim(s) { return is_cmd(s) && s ~ / / && index(s, "...") == 0 }
    # The claims of the comment that starts s (after spaces), and in `after` what follows it; "" when none.
    function marker(s,   j) {
        if (match(s, /^ *<!-- examples?: /) == 0) return ""
        s = substr(s, RLENGTH + 1)
        j = index(s, " -->")
        if (j == 0) return ""
        after = substr(s, j + 4)
        return substr(s, 1, j - 1)
    }
    # A block without a comment after it claims nothing: its commands are shown, not examples, unless it is a
    # transcript, whose output is its claim.
    function flush_block(claims, marked,   i) {
        for (i = 1; i <= nblock; i++) {
            if (marked || transcript != "") {
                print "E\t" bline[i] "\t" block[i] "\t" claims
                if (i == 1) printf "%s", transcript
            } else if (wants_claim(block[i])) print "U\t" bline[i] "\t" block[i]
        }
        nblock = 0; transcript = ""; pending = 0
    }
    function add_block_line(s, n) {
        sub(/^ *(\$ )?/, "", s); sub(/ +# .*$/, "", s)
        if (is_cmd(s)) { nblock++; block[nblock] = s; bline[nblock] = n }
    }
    BEGIN { fence = 0; indented = 0; nblock = 0; pending = 0; prev_blank = 1 }
    {
        line = $0
        if (fence) {
            if (line ~ /^ *```/) { fence = 0; pending = 1; next }
            if (first) {
                first = 0
                if (line ~ /^\$ /) { add_block_line(line, NR); is_transcript = 1; next }
                is_transcript = 0
            }
            if (is_transcript) transcript = transcript "X\t" line "\n"
            else add_block_line(line, NR)
            next
        }
        if (line ~ /^ *```/) {
            if (pending) flush_block("", 0)
            fence = 1; first = 1; next
        }
        if (line ~ /^    / && (prev_blank || indented)) {
            if (pending && !indented) flush_block("", 0)
            indented = 1; add_block_line(line, NR); next
        }
        if (indented) { indented = 0; pending = 1 }
        if (line ~ /^ *$/) { prev_blank = 1; next }
        prev_blank = 0
        if (pending) {
            if (line ~ /^<!-- examples?: .* -->$/) { flush_block(marker(line), 1); next }
            flush_block("", 0)
        }
        # Inline code spans, each with the comment that follows it, if any.
        rest = line
        while (match(rest, /`[^`]+`/)) {
            span = substr(rest, RSTART + 1, RLENGTH - 2)
            rest = substr(rest, RSTART + RLENGTH)
            if (!is_cmd(span)) continue
            claims = marker(rest)
            if (claims != "") {
                rest = after
                print "E\t" NR "\t" span "\t" claims
            } else if (wants_claim(span)) print "U\t" NR "\t" span
        }
    }
    END { if (pending || indented) flush_block("", 0) }
    ' "$readme"
}

# Checks one output file against a claim: mode "has" (patterns in order, each within a line), "every" (each line
# holds the one pattern) or "transcript" (whole lines, "..." lines standing for any lines). Patterns come one a line
# from the file $2. Prints why it does not hold.
fits() {
    awk -v mode="$1" -v patfile="$2" '
    function holds(s, pat, whole,   parts, m, k, j) {
        m = split(pat, parts, /\.\.\./)
        if (m <= 1) return whole ? s == pat : index(s, pat) > 0
        if (whole) {
            if (substr(s, 1, length(parts[1])) != parts[1]) return 0
            s = substr(s, length(parts[1]) + 1)
        } else if (parts[1] != "") {
            j = index(s, parts[1]); if (!j) return 0
            s = substr(s, j + length(parts[1]))
        }
        for (k = 2; k < m; k++) {
            j = index(s, parts[k]); if (!j) return 0
            s = substr(s, j + length(parts[k]))
        }
        if (!whole) return index(s, parts[m]) > 0
        return length(s) >= length(parts[m]) && substr(s, length(s) - length(parts[m]) + 1) == parts[m]
    }
    function is_gap(s) { return s ~ /^ *\.\.\. *$/ }
    BEGIN {
        n = 0
        while ((getline p < patfile) > 0) pat[++n] = p
        i = 1; gap = 0; bad = 0; lines = 0
    }
    mode == "every" { lines++; if (!holds($0, pat[1], 0)) { bad = NR; exit } ; next }
    mode == "has" { if (i <= n && holds($0, pat[i], 0)) i++; next }
    {
        while (i <= n && is_gap(pat[i])) { gap = 1; i++ }
        if (i <= n && holds($0, pat[i], 1)) { i++; gap = 0 }
        else if (!gap) { bad = NR; exit }
    }
    END {
        if (mode == "every") {
            if (bad) printf "line %d does not hold \047%s\047: %s\n", bad, pat[1], substr($0, 1, 200)
            else if (!lines) printf "no output, so no line holds \047%s\047\n", pat[1]
            exit bad || !lines
        }
        if (mode == "transcript") {
            while (i <= n && is_gap(pat[i])) i++
            if (bad) {
                printf "output line %d differs from the README\n  README: %s\n  output: %s\n", bad,
                       (i <= n ? pat[i] : "(nothing more)"), substr($0, 1, 200)
                exit 1
            }
        }
        if (i <= n) { printf "no line %s\047%s\047\n", (i > 1 ? "after the earlier ones holds " : "holds "), pat[i]; exit 1 }
    }
    ' "${3:-/dev/stdin}"
}

# Checks the claims of example $1 against its run; prints what does not hold.
check() {
    local i=$1 claims=$2 got want=0 rest stream mode path quoted pats
    got=$(cat "$scratch/$i.status")
    rest=$claims
    local -a problems=()
    if [ -s "$scratch/$i.expect" ]; then
        fits transcript "$scratch/$i.expect" "$scratch/$i.out" >"$scratch/$i.why" || problems+=("$(cat "$scratch/$i.why")")
    fi
    quoted="('[^']*'|\"[^\"]*\")"
    # Markdown ends an HTML comment early at "--", and the rest of the claim would show in the README.
    [[ $claims == *--* ]] && problems+=("a claim cannot hold \"--\": the README would show it")
    while [ -n "${rest//[ ;]/}" ]; do
        if [[ $rest =~ ^\ *status\ +([0-9]+)\ *(\;|$) ]]; then
            want=${BASH_REMATCH[1]}
        elif [[ $rest =~ ^\ *(every\ +)?(stdout|stderr)(\ +line)?\ +has\ +$quoted((\ +then\ +$quoted)*)\ *(\;|$) ]]; then
            mode=has
            [ -n "${BASH_REMATCH[1]}" ] && mode=every
            stream=${BASH_REMATCH[2]}
            pats=$scratch/$i.pats
            printf '%s\n' "${BASH_REMATCH[4]}" "${BASH_REMATCH[5]}" |
                grep -o "'[^']*'\|\"[^\"]*\"" | sed 's/^.//; s/.$//' >"$pats"
            local file=$scratch/$i.out
            [ "$stream" = stderr ] && file=$scratch/$i.err
            fits "$mode" "$pats" "$file" >"$scratch/$i.why" ||
                problems+=("$stream: $(cat "$scratch/$i.why")")
        elif [[ $rest =~ ^\ *writes\ +([^\;\ ]+)\ *(\;|$) ]]; then
            path=${BASH_REMATCH[1]//\/tmp\//$scratch/tmp/}
            if [ ! -s "$path" ]; then
                problems+=("wrote no ${BASH_REMATCH[1]}")
            elif [[ $path == *.png ]] && [ "$(head -c 8 "$path" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
                problems+=("${BASH_REMATCH[1]} is not a PNG")
            fi
        else
            problems+=("README claim not understood: \"$rest\"")
            break
        fi
        rest=${rest#"${BASH_REMATCH[0]}"}
    done
    if [ "$got" = 124 ]; then
        problems=("timed out after $limit s")
    elif [ "$got" != "$want" ]; then
        problems=("status $got, not $want" "${problems[@]}")
    fi
    ((${#problems[@]} == 0)) && return 0
    printf '%s\n' "${problems[@]}"
    return 1
}

cd "$root" || exit 2
declare -a where=() commands=() claims=()
unclaimed=()
mkdir -p "$scratch/tmp"
while IFS=$'\t' read -r tag a b c; do
    case $tag in
        E)
            i=${#commands[@]}
            where+=("$a") commands+=("$b") claims+=("$c")
            : >"$scratch/$i.expect"
            ;;
        X) printf '%s\n' "$a" >>"$scratch/$((${#commands[@]} - 1)).expect" ;;
        U) unclaimed+=("README.md:$a: \`$b\` is shown without its claim (<!-- example: ... --> after it)") ;;
    esac
done < <(parse_readme)

# A command shown again without a claim is the same example.
problems=0
for u in "${unclaimed[@]}"; do
    cmd=${u#*\`}
    cmd=${cmd%%\`*}
    printf '%s\n' "${commands[@]}" | grep -qxF -- "$cmd" && continue
    echo "FAILED  $u"
    problems=$((problems + 1))
done

# Side by side, a few at a time: many examples play the whole default journey.
for i in "${!commands[@]}"; do
    cmd=${commands[$i]//\/tmp\//$scratch/tmp/}
    case $cmd in
        'make play'*) cmd="$make_play${cmd#make play}" ;;
        build/'<dir>'/sweetkit*) cmd="\"\$runner\"${cmd#build/<dir>/sweetkit}" ;;
        sweetkit*) cmd="\"\$runner\"${cmd#sweetkit}" ;;
    esac
    (
        runner=$runner timeout -k 10 "$limit" bash -o pipefail -c "$cmd" >"$scratch/$i.out" 2>"$scratch/$i.err"
        echo $? >"$scratch/$i.status"
    ) &
    while (($(jobs -rp | wc -l) >= parallel)); do wait -n; done
done
wait

for i in "${!commands[@]}"; do
    if why=$(check "$i" "${claims[$i]}"); then
        printf 'ok      README.md:%s  %s\n' "${where[$i]}" "${commands[$i]}"
    else
        printf 'FAILED  README.md:%s  %s\n' "${where[$i]}" "${commands[$i]}"
        printf '%s\n' "$why" | sed 's/^/        /'
        if [ -s "$scratch/$i.err" ]; then
            echo "        its stderr ends:"
            tail -n 5 "$scratch/$i.err" | sed 's/^/          /'
        fi
        problems=$((problems + 1))
    fi
done
echo "readme_examples.sh: ${#commands[@]} README examples played; $problems problems"
[ "$problems" -eq 0 ]
