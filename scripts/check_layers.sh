#!/usr/bin/env bash
# Checks that every include between the layer folders follows the arrows of the layers and has
# its link edge (bd_layer DEPS in CMakeLists.txt), and that every tracked source is formatted by
# the committed .clang-format. Prints one line per fault and fails when there is any.
#
# Arrows: designer -> store, paint, codegen, kit; paint -> kit; store -> dbf, codegen;
# codegen -> store/values.h only; kit -> Qt, dbf; dbf -> the standard library. An arrow carries
# on through the layer it points to (paint -> kit -> dbf lets paint name the engine's values);
# tests/, tools/ and bench/ may include anything.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root" || exit 1

# What each layer may include besides itself: folders, "Qt" for Qt's headers, or single headers.
declare -A allowed=(
    [dbf]=""
    [kit]="dbf Qt"
    [codegen]="store/values.h dbf"
    [store]="dbf codegen"
    [paint]="kit dbf Qt"
    [designer]="store paint codegen kit dbf Qt"
)

# The DEPS of each layer in the top-level CMakeLists.txt.
declare -A deps=() reported=()
for layer in "${!allowed[@]}"; do
    deps[$layer]=$(sed -n "s/^[[:space:]]*bd_layer($layer\( DEPS\([^)]*\)\)\{0,1\}).*/\2/p" CMakeLists.txt)
done

faults=0
fault() {
    echo "check_layers: $*"
    faults=$((faults + 1))
}

may_include() { # layer, included path ("Qt" for a Qt header)
    local layer=$1 target=$2 entry
    for entry in ${allowed[$layer]}; do
        [[ $target == "$entry" || $target == "$entry"/* ]] && return 0
    done
    return 1
}

# Tracked sources, and new ones not yet added, that are on disk.
sources=$(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' |
    while read -r f; do [[ -f $f ]] && echo "$f"; done)
for file in $sources; do
    layer=${file%%/*}
    [[ -n ${allowed[$layer]+set} ]] || continue
    while IFS=: read -r line text; do
        target=""
        if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
            target=${BASH_REMATCH[1]}
            folder=${target%%/*}
            [[ $target == */* && -n ${allowed[$folder]+set} && $folder != "$layer" ]] || continue
        elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z]*)[/\>] ]]; then
            target="Qt"
        else
            continue
        fi
        if ! may_include "$layer" "$target"; then
            fault "$file:$line includes ${target/#Qt/a Qt header}: $layer may include only" \
                "${allowed[$layer]:-the standard library}"
        elif [[ $target != Qt && $target != store/values.h ]]; then
            # The link edge of the top-level CMakeLists.txt says the same as the include.
            dep="bd_${target%%/*}"
            if [[ ! " ${deps[$layer]} " == *" $dep "* && -z ${reported[$layer $dep]+set} ]]; then
                fault "$file:$line includes $target but bd_layer($layer) has no DEPS $dep"
                reported[$layer $dep]=1
            fi
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file")
done

# The formatting: clang-format names each file and line that differ from the style.
format_log=$(mktemp)
if ! echo "$sources" | xargs clang-format --dry-run -Werror 2>"$format_log"; then
    grep -E '^[^ ].*: error:' "$format_log" | sed 's/^/check_layers: format: /'
    faults=$((faults + 1))
fi
rm -f "$format_log"

if ((faults > 0)); then
    echo "check_layers: $faults fault(s)"
    exit 1
fi
echo "check_layers: includes follow the layer arrows; sources are formatted"
