#pragma once

// Hands the memory the allocator keeps free back to the system, for a moment when the program has just let
// go of much at once at the user's word (a long list emptied): freed small blocks otherwise stay with the
// process, and its resident memory would not show that they are free. Where the C library cannot, nothing.
void returnFreeMemory();
