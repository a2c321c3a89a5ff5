#!/bin/bash
# Checks that the source folders keep their layers: a folder includes only folders built
# before it (the order of BRIVANE_FOLDERS in the top CMakeLists.txt; app/ may include all);
# the GUI-free folders and the model library of every window folder (the SOURCES of its
# bv_model_library call) never name a widget, and a model source includes no header of the
# windows. Prints every include that breaks the order and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# The building order, read from the one place that defines it.
order=($(sed -n 's/^set(BRIVANE_FOLDERS \(.*\))$/\1/p' CMakeLists.txt))
if [ ${#order[@]} -eq 0 ]; then
    echo "checklayers: BRIVANE_FOLDERS not found in CMakeLists.txt" >&2
    exit 2
fi
order+=(app)
gui_free=(base profiles devices core)

declare -A rank
for i in "${!order[@]}"; do
    rank[${order[$i]}]=$i
done

failures=0
for folder in "${order[@]}"; do
    [ -d "$folder" ] || continue
    [ "$folder" = app ] && continue
    # "path:line:#include "folder/file.h"" for every include of a project folder.
    while IFS= read -r hit; do
        target=$(sed -n 's/.*#include "\([^/"]*\)\/.*/\1/p' <<<"$hit")
        [ -n "${rank[$target]+set}" ] || continue
        if [ "${rank[$target]}" -gt "${rank[$folder]}" ]; then
            echo "layer: ${hit%%#include*} $folder/ includes $target/ (built after it)"
            failures=$((failures + 1))
        fi
    done < <(grep -rnE '^\s*#\s*include\s+"[^/"]+/' --include='*.h' --include='*.cpp' "$folder" || true)
done

# The model sources of a folder: the file names in its bv_model_library call, read from the
# call's first line to the one holding the closing parenthesis.
model_sources() {
    sed -n '/^bv_model_library(/,/)/p' "$1/CMakeLists.txt" | sed 's/#.*//' | grep -oE '[A-Za-z0-9_]+\.(cpp|h)\b' || true
}

# Every source the engine rules hold for, as "folder/file".
declare -A engine
models=()
for folder in "${gui_free[@]}"; do
    [ -d "$folder" ] || continue
    for file in "$folder"/*.cpp "$folder"/*.h; do
        [ -e "$file" ] && engine[$file]=1
    done
done
for folder in "${order[@]}"; do
    [ -f "$folder/CMakeLists.txt" ] || continue
    for name in $(model_sources "$folder"); do
        if [ ! -e "$folder/$name" ]; then
            echo "model: $folder/CMakeLists.txt lists $name, which is not there"
            failures=$((failures + 1))
            continue
        fi
        engine[$folder/$name]=1
        models+=("$folder/$name")
    done
done

for file in "${!engine[@]}"; do
    while IFS= read -r hit; do
        echo "widget: $file:$hit (the engine and the models build without QtWidgets)"
        failures=$((failures + 1))
    done < <(grep -nE 'QtWidgets|QWidget' "$file" || true)
done

# A model source reaches the engine and other models only, never a window's header.
for file in "${models[@]}"; do
    folder=${file%%/*}
    while IFS= read -r hit; do
        target=$(sed -n 's/.*#\s*include\s*"\([^"]*\)".*/\1/p' <<<"$hit")
        [[ $target == */* ]] || target=$folder/$target
        [ -n "${rank[${target%%/*}]+set}" ] || continue
        if [ -z "${engine[$target]+set}" ]; then
            echo "model: $file:${hit%%:*} includes $target, a header of the windows"
            failures=$((failures + 1))
        fi
    done < <(grep -nE '^\s*#\s*include\s+"' "$file" || true)
done

if [ "$failures" -gt 0 ]; then
    echo "checklayers: $failures violation(s)" >&2
    exit 1
fi
echo "checklayers: ${order[*]} keep their layers; ${#models[@]} model sources are widget-free"
