#pragma once
// The game's own memory as the system counts it (resident pages), and how freed memory goes back.
namespace platform {

/// Resident memory of the process now, and the most it has had, in MB; -1 where the system does
/// not tell.
int ResidentMemoryMB();
int PeakResidentMemoryMB();

/// Has large blocks (from 128 KB) live in pages of their own that go back to the system when
/// freed. Call once at start-up, before the first scene loads.
///
/// Without it the C library raises that threshold each time such a block is freed, after which
/// blocks of up to that size come from the shared heap; a race that builds and drops track pieces
/// and GPU buffers as it goes then leaves the heap ever more holed, and the process grows by some
/// 15 MB a minute in an endless run while the memory in use stays the same. Small blocks freed
/// at the heap's top stay, up to 16 MB, for the next frame to use again.
void ReturnFreedMemoryPromptly();
/// Gives the free pages inside the heap back to the system (after a scene load, whose
/// temporaries leave holes).
void TrimFreedMemory();

}  // namespace platform
