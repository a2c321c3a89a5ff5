#!/bin/bash
# Checks that every tracked C++ source keeps the layout of .clang-format. Prints the lines that
# would change and fails when there is one; `tools/checkformat.sh --fix` rewrites them instead.
# The formatter's version is pinned: another version lays out some lines differently.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=clang-format-14
if ! command -v "$formatter" >/dev/null; then
    echo "checkformat: $formatter not found (brivane_setup test installs it)" >&2
    exit 2
fi

mapfile -d '' sources < <(git ls-files -z -- '*.h' '*.cpp')
if [ "${1:-}" = "--fix" ]; then
    "$formatter" -i "${sources[@]}"
    echo "checkformat: ${#sources[@]} files formatted"
    exit 0
fi

report=$("$formatter" --dry-run -Werror "${sources[@]}" 2>&1) || {
    echo "$report"
    count=$(grep -oE '^[^:]+\.(h|cpp):' <<<"$report" | sort -u | wc -l)
    echo "checkformat: $count file(s) off .clang-format (tools/checkformat.sh --fix)" >&2
    exit 1
}
echo "checkformat: ${#sources[@]} files keep .clang-format"
