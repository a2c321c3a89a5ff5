#!/bin/bash
# Checks that the source folders keep their layers: a folder includes only folders built
# before it (the order of BRIVANE_FOLDERS in the top CMakeLists.txt; app/ may include all),
# and the GUI-free folders never name a widget. Prints every include that breaks the order
# and fails when there is one.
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

for folder in "${gui_free[@]}"; do
    [ -d "$folder" ] || continue
    while IFS= read -r hit; do
        echo "widget: $hit (the engine builds without QtWidgets)"
        failures=$((failures + 1))
    done < <(grep -rnE 'QtWidgets|QWidget' --include='*.h' --include='*.cpp' "$folder" || true)
done

if [ "$failures" -gt 0 ]; then
    echo "checklayers: $failures violation(s)" >&2
    exit 1
fi
echo "checklayers: ${order[*]} keep their layers"
