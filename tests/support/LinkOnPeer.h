#pragma once

// Header only: the support library does not link the link layer, only the tests that include this do.

#include <QString>
#include <memory>

#include "ByteWriter.h"
#include "CommDevice.h"
#include "CommandPacer.h"
#include "CommandStationLink.h"
#include "PseudoTerminalPeer.h"
#include "RegistryStore.h"
#include "TestRegistry.h"

// The command station link on a real line: its port is the device side of a pseudo-terminal, entered in
// the test's registry store as COM3 and named there as the port to use, and the peer on the other side
// records every byte that arrives. One fixture for every test (and benchmark) that needs a real line:
//     TestRegistry registry;
//     LinkOnPeer line(registry);
//     if (!line.peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
//     QVERIFY(line.open());            // the power-off byte of the opening is cleared
//     line.link.CommandSend(7);
//     QVERIFY(line.peer.waitForBytes(1, 2000));
// The link is not loaded until something uses it, so a test can look at the loading as well.
struct LinkOnPeer {
    static constexpr int kPortNumber = 3;

    explicit LinkOnPeer(TestRegistry& registry) {
        if (!peer.isOpen()) return;
        registry.mapPort(peer.devicePath(), kPortNumber);
        RegistryStore().setString(QString::fromLatin1(RegistryStore::kComPortSetupKey),
                                  QStringLiteral("APort"), QString::number(kPortNumber));
    }

    // Opens the port as Open Port does and waits for the power-off byte every opening sends, then forgets
    // it; false when the port did not open or the byte did not come.
    bool open() {
        link.ensureLoaded();
        if (!link.OpenPort(0) || !link.port(0).PortOpen()) return false;
        if (!peer.waitForBytes(1, 5000)) return false;
        peer.clear();
        return true;
    }

    // Declared first: the link lets go of the port before the far end goes.
    PseudoTerminalPeer peer;
    CommandStationLink link;
};

// The pacer hands its commands to a link's writer, as the program's set-up has it, for as long as this
// lives; it starts and ends with an empty line.
class PacerOnWriter {
public:
    explicit PacerOnWriter(CommandStationLink& link) {
        CommandPacer::current().reset();
        previous_ = CommandPacer::current().setWriter(&link.writer());
    }
    ~PacerOnWriter() {
        CommandPacer::current().reset();
        CommandPacer::current().setWriter(previous_);
    }
    PacerOnWriter(const PacerOnWriter&) = delete;
    PacerOnWriter& operator=(const PacerOnWriter&) = delete;

private:
    ByteWriter* previous_ = nullptr;
};
