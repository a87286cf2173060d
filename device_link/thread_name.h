#pragma once
// Names the calling thread for the tools that list a process's threads
// (debuggers, profilers, the program benchmark's breakdown); on a system
// without thread names the thread stays unnamed.

void NameCurrentThread(const wchar_t* name);
