#!/usr/bin/env bash
# Fails when a control library or the control host links Qt Serial Port, or carries code of the route
# engine or the command station link: they keep their registrations in the platform's registry store and
# need nothing else of the main program.
set -euo pipefail
for binary in "$@"; do
    libraries=$(ldd "$binary")
    if grep -q libQt6SerialPort <<<"$libraries"; then
        echo "$binary links libQt6SerialPort"
        exit 1
    fi
    symbols=$(nm -C "$binary")
    for class in Globals CommandPacer RouteStepLine DeviceCommands CommandStationLink CommControl \
        SerialDeviceMap LineWriter; do
        if grep -q "\b$class::" <<<"$symbols"; then
            echo "$binary carries $class"
            exit 1
        fi
    done
    # And it does reach the registry store it registers in.
    grep -q "\bRegistryStore::" <<<"$symbols" || { echo "$binary lacks RegistryStore"; exit 1; }
    echo "$binary links neither the engine nor the serial port"
done
