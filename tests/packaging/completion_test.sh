#!/usr/bin/env bash
# The bash completion against the programs themselves: every command their
# --help lists, and every long option of each command's --help, completes;
# nothing completes that they do not take.
#   completion_test.sh COMPLETION-FILE LODEX LODEXCOM
set -uo pipefail
source "$1"
declare -A binary=([LODEX]=$2 [LODEXCOM]=$3)
failures=0

# The completions of a command line typed up to the cursor, sorted, one line.
completions() {
    read -r -a COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$1
    COMP_POINT=${#1}
    COMPREPLY=()
    _lodex
    printf '%s\n' "${COMPREPLY[@]}" | sort -u | tr '\n' ' ' | sed 's/ $//'
}

expect() {
    local got
    got=$(completions "$1")
    if [ "$got" != "$2" ]; then
        echo "'$1' completes to '$got', not '$2'"
        failures=$((failures + 1))
    fi
}

expect "LODEX sch" "schedule"
expect "LODEX report --c" "--client"
expect "LODEX report " "analysis schedule"
expect "LODEX report schedule --format " "csv pdf text"
expect "LODEX compare --format " "pdf text"
expect "LODEXCOM summary --st" "--style"
expect "LODEXCOM report --encoding u" "utf-8"
expect "/usr/bin/LODEXCOM su" "summary"

# What the programs take, read from their help.
section() { sed -n "/^$1:/,/^\$/p" | tail -n +2; }
for program in LODEX LODEXCOM; do
    commands=$("${binary[$program]}" --help | section Subcommands | awk 'NF {print $1}' | sort | tr '\n' ' ')
    # Directories of the current folder complete too, as data paths.
    completed=$(cd / && completions "$program " | tr ' ' '\n' | grep -v -e '^-' -e '^help$' | while read -r w; do
        [ -d "/$w" ] || echo "$w"; done | sort | tr '\n' ' ')
    if [ "$commands" != "$completed" ]; then
        echo "$program: --help lists '$commands', the completion has '$completed'"
        failures=$((failures + 1))
    fi
    for command in $commands; do
        options=$("${binary[$program]}" "$command" --help | section Options | grep -oE -- '--[a-z-]+' | sort -u | tr '\n' ' ')
        expect "$program $command --" "$(echo "$options" | sed 's/ $//')"
    done
done

[ "$failures" -eq 0 ] && echo "completion: every command and option of LODEX and LODEXCOM"
exit "$failures"
