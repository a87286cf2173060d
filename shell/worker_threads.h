#pragma once
// The main window's worker threads. Each receives its slot's
// WorkerThreadParam and ends when the slot's stop event is set.

#include <windows.h>

// Slot 0: finds served devices and tells the main window of arrivals and
// removals; after its first pass it posts MSG_INSTANCE (0, 0) so the window
// shows itself.
DWORD WINAPI DeviceScanThread(LPVOID param);

// Slot 8: the cross-device light effect, written into the LEDs of every
// device that follows it.
DWORD WINAPI LightSyncThreadProc(LPVOID param);
