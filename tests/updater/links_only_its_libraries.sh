#!/usr/bin/env bash
# Fails when the update program links a library or carries code it must not: the serial port, the sound
# player, the route engine, the link, the step list or another window.
set -euo pipefail
program=$1
libraries=$(ldd "$program")
for library in libQt6SerialPort libQt6Multimedia libfluidsynth; do
    if grep -q "$library" <<<"$libraries"; then
        echo "$program links $library"
        exit 1
    fi
done
symbols=$(nm -C "$program")
for class in CommandPacer CommandStationLink RouteRunner RouteStepLine CoolList frmMain SSPanel AGauge; do
    if grep -q "\b$class::" <<<"$symbols"; then
        echo "$program carries $class"
        exit 1
    fi
done
# And it does carry what it is made of.
for class in frmFernwick UpdateCheck TransferControl MorphButton CoolProgressBar; do
    grep -q "\b$class::" <<<"$symbols" || { echo "$program lacks $class"; exit 1; }
done
echo "$program links only its own libraries"
