# bash completion for LODEX and LODEXCOM: their commands, each command's
# options and the values those options take. Installed once under each
# program's name, as bash-completion looks them up.

_lodex_words() {
    # _lodex_words PROGRAM [COMMAND]: the commands, or the options of COMMAND.
    case "$1 ${2-}" in
        "LODEX ") echo "payment schedule whatif compare report export backups restore help --help --version -h -V" ;;
        "LODEXCOM ") echo "report summary export help --help --version -h -V" ;;
        "LODEX payment") echo "--amount --rate --years --help" ;;
        "LODEX schedule")
            echo "--amount --rate --years --first --client --property --extra --lump --biweekly --format --style --encoding --output -o --help" ;;
        "LODEX whatif")
            echo "--client --record --data --extra --lump --biweekly --format --style --encoding --output -o --help" ;;
        "LODEX compare") echo "--amount --rate --years --format --style --encoding --output -o --help" ;;
        "LODEX backups") echo "--data --help" ;;
        "LODEX restore") echo "--data --help" ;;
        "LODEX report") echo "--client --record --data --format --style --encoding --raw --output -o --help" ;;
        "LODEX export" | "LODEXCOM export") echo "--data --raw --output -o --help" ;;
        "LODEXCOM report")
            echo "--data --from --to --year --format --style --encoding --raw --output -o --help" ;;
        "LODEXCOM summary") echo "--data --year --format --style --encoding --output -o --help" ;;
    esac
}

_lodex() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    local program=${COMP_WORDS[0]##*/} command=${COMP_WORDS[1]-}
    COMPREPLY=()

    case "$prev" in
        --format)
            case "$program $command" in
                "LODEX whatif" | "LODEX compare") COMPREPLY=($(compgen -W "text pdf" -- "$cur")) ;;
                *) COMPREPLY=($(compgen -W "text csv pdf" -- "$cur")) ;;
            esac
            return ;;
        --style) COMPREPLY=($(compgen -W "designed plain" -- "$cur")); return ;;
        --encoding) COMPREPLY=($(compgen -W "cp437 utf-8" -- "$cur")); return ;;
        --data) COMPREPLY=($(compgen -d -- "$cur")); return ;;
        -o | --output) COMPREPLY=($(compgen -f -- "$cur")); return ;;
        --amount | --rate | --years | --first | --client | --property | --extra | --lump | --record | --from | --to | --year)
            return ;;
    esac

    if [ "$COMP_CWORD" -eq 1 ]; then
        # A command, or the full-screen program's data path.
        COMPREPLY=($(compgen -W "$(_lodex_words "$program")" -- "$cur") $(compgen -d -- "$cur"))
        return
    fi
    local words
    words=$(_lodex_words "$program" "$command")
    [ -n "$words" ] || return
    if [ "$program $command" = "LODEX report" ] && [ "$COMP_CWORD" -eq 2 ] && [[ $cur != -* ]]; then
        COMPREPLY=($(compgen -W "schedule analysis" -- "$cur"))
        return
    fi
    COMPREPLY=($(compgen -W "$words" -- "$cur"))
}

complete -F _lodex LODEX LODEXCOM
