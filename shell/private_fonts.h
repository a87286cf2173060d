#pragma once
// The program's private fonts, loaded in their fixed order on a thread of
// their own while the rest of the start-up goes on (reading the large CJK
// fonts is a good part of a start), and unloaded in the reverse order.

#include <windows.h>

#include <array>
#include <memory>

#include "shell/font_loader.h"

constexpr size_t PRIVATE_FONT_COUNT = 4;
using PrivateFontPaths = std::array<const wchar_t*, PRIVATE_FONT_COUNT>;

// Below the program's folder, in load order.
extern const PrivateFontPaths PRIVATE_FONTS;

class CPrivateFontSet {
public:
    // Fonts below the given folder (with its trailing separator); none for
    // the program's own folder.
    explicit CPrivateFontSet(const PrivateFontPaths& paths, const wchar_t* folder = nullptr);
    ~CPrivateFontSet();
    CPrivateFontSet(const CPrivateFontSet&) = delete;
    CPrivateFontSet& operator=(const CPrivateFontSet&) = delete;

    // Starts loading; without a thread the fonts load here and now.
    void BeginLoading();
    // Waits until every font was tried; false when the bound passed first.
    bool WaitLoaded(DWORD boundMs);
    // Stops the loading after the font in hand (reading one font cannot be
    // cut short) and unloads what was loaded, last first.
    void Unload();
    bool IsLoaded(size_t index) const { return m_fonts[index]->IsLoaded(); }

private:
    static DWORD WINAPI LoadingThread(LPVOID param);
    void LoadAll();

    PrivateFontPaths m_paths;
    std::array<std::unique_ptr<CFontLoader>, PRIVATE_FONT_COUNT> m_fonts;
    HANDLE m_stop = nullptr;
    HANDLE m_thread = nullptr;
};
