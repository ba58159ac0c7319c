#!/usr/bin/env bash
# Fails when the clock program carries a widget it does not draw. It shows one panel (SSPanel) with the
# bases it stands on; every other class or namespace declared in the widgets folder (gauges, toolbar,
# knob, month view, ...) must stay out, so a widget added there later is checked as well.
set -euo pipefail
program=$1
widgets=$2
uses=" OwnerDrawnWidget ThreeDControl TextStyles SSPanel PanelAccessible PanelLook "
symbols=$(nm -C "$program")
declared=$(sed -nE 's/^(class|struct|namespace) ([A-Za-z_][A-Za-z0-9_]*)( *[:{].*| *)$/\2/p' "$widgets"/*.h |
    sort -u)
[ -n "$declared" ] || { echo "no widget classes found in $widgets"; exit 1; }
for class in $declared; do
    [[ "$uses" == *" $class "* ]] && continue
    if grep -q "\b$class::" <<<"$symbols"; then
        echo "$program carries $class"
        exit 1
    fi
done
# And it does carry what it draws.
for class in frmClockAnalog SSPanel PanelAccessible; do
    grep -q "\b$class::" <<<"$symbols" || { echo "$program lacks $class"; exit 1; }
done
echo "$program carries only the widgets it draws"
