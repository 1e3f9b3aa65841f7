#!/usr/bin/env bash
# The folders of src/ form layers: a file may include headers of its own folder and of the
# layers below it, never of a layer above and never of a sibling on its own layer (the tool
# windows meet only through context/). A logic file (neither a window unit U_VX*/P_VX* nor a
# shared control *_widget) includes no window header.
# Usage: scripts/check_layers.sh  (exit 1 and one line per bad include on a finding)
set -euo pipefail
cd "$(dirname "$0")/../src"

# The layers, lowest first; folders on one line are siblings.
layers=(
    "core"
    "handling platform"
    "tuning_files"
    "context"
    "saving"
    "options main_window"
    "tunings packages compare analysis"
    "app"
)

declare -A rank
for i in "${!layers[@]}"; do
    for folder in ${layers[$i]}; do rank[$folder]=$i; done
done

findings=0
report() {
    echo "$1:$2: $3" >&2
    findings=$((findings + 1))
}

for folder in *; do
    [ -d "$folder" ] || continue
    if [ -z "${rank[$folder]:-}" ]; then
        report "src/$folder" 0 "folder has no layer: add it to the layers in scripts/check_layers.sh"
        continue
    fi
done

while IFS=: read -r file line text; do
    from=${file%%/*}
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$text")
    to=${target%%/*}
    [ "$to" = "$target" ] && continue # a header beside the file, same folder
    name=${file##*/}
    if [[ "$target" == */U_VX* || "$target" == */P_VX* ]] &&
        [[ "$name" != U_VX* && "$name" != P_VX* && "$name" != *_widget.* ]] &&
        [[ "$from" != app ]]; then
        report "src/$file" "$line" "logic file includes the window header \"$target\"; give it an interface in context/ or a model below context/ instead"
    fi
    [ "$from" = "$to" ] && continue
    if [ -z "${rank[$to]:-}" ]; then
        report "src/$file" "$line" "includes \"$target\" from a folder with no layer"
    elif [ "${rank[$to]}" -gt "${rank[$from]}" ]; then
        report "src/$file" "$line" "$from/ includes \"$target\" from the layer above it ($to/); move what it needs down, or reach it through an interface in context/"
    elif [ "${rank[$to]}" -eq "${rank[$from]}" ]; then
        report "src/$file" "$line" "$from/ includes \"$target\" from its sibling $to/; move what both use down (for example into tuning_files/ or context/)"
    fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.cpp' . |
    sed 's|^\./||')

if [ "$findings" -gt 0 ]; then
    echo "check_layers: $findings include(s) break the layers (lowest first): ${layers[*]/%/ |}" >&2
    exit 1
fi
echo "check_layers: the includes of src/ follow the layers"
