#pragma once

#include <cstdio>

#include "CommandPacer.h"
#include "CommandStationLink.h"
#include "PseudoTerminalPeer.h"
#include "RegistryStore.h"
#include "TestRegistry.h"

// The program's byte path for a benchmark: the link opens the peer as COM3, the port the registry names,
// and the pacer writes through it as it does in the program. False, with the reason printed, when there is
// nothing to measure on.
inline bool openLinkOnPeer(TestRegistry& registry, PseudoTerminalPeer& peer) {
    if (!peer.isOpen()) {
        std::printf("no pseudo-terminal on this machine: nothing measured\n");
        return false;
    }
    registry.mapPort(peer.devicePath(), 3);
    RegistryStore().setString(QString::fromLatin1(RegistryStore::kComPortSetupKey), QStringLiteral("APort"),
                              QStringLiteral("3"));
    CommandStationLink& link = CommandStationLink::current();
    link.ensureLoaded();
    if (!link.OpenPort(0) || !peer.waitForBytes(1, 2000)) {
        std::printf("the port to the pseudo-terminal did not open: nothing measured\n");
        return false;
    }
    peer.clear();
    CommandPacer::current().setSender([](int value) { CommandStationLink::current().CommandSend(value); });
    CommandPacer::current().setWriter(&link.writer());
    return true;
}
