/*
 * Keeps the process's one audio system, created on first use, and loads its library on demand; a
 * failed load leaves it unloaded, so the next call tries again.
 */
#include "devices/audio/audio_system.h"

#include "devices/audio/windows_version.h"
#include "platform/duilib/paint_manager.h"

AudioSystem& ProcessAudioSystem()
{
    static AudioSystem system;
    return system;
}

int LoadAudioConfigLibrary(AudioSystem& system)
{
    if (system.library.IsLoaded()) {
        return 1;
    }
    const std::wstring folder =
        system.programFolder.empty() ? CPaintManagerUI::GetInstancePath().Str() : system.programFolder;
    return system.library.Load(AudioLibraryPath(folder, IsVistaOrLater() != 0)) ? 1 : 0;
}
