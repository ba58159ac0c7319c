#pragma once

#include <cstdio>

#include "LinkOnPeer.h"

// The program's byte path for a benchmark, on the tests' real-line fixture: the link opens the peer, and
// the caller then lets the pacer write through the link's writer as the program does (PacerOnWriter).
// False, with the reason printed, when there is nothing to measure on.
inline bool openLinkOnPeer(LinkOnPeer& line) {
    if (!line.peer.isOpen()) {
        std::printf("no pseudo-terminal on this machine: nothing measured\n");
        return false;
    }
    if (!line.open()) {
        std::printf("the port to the pseudo-terminal did not open: nothing measured\n");
        return false;
    }
    return true;
}
