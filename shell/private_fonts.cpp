/*
 * Loads a fixed set of fonts in the background and takes them down again. BeginLoading starts a
 * thread that runs LoadAll over m_fonts, WaitLoaded waits for that thread, and Unload stops and
 * joins it before releasing the fonts. The thread works on the object itself, so the object must
 * outlive it; the destructor sees to that through Unload.
 */
#include "shell/private_fonts.h"

const PrivateFontPaths PRIVATE_FONTS = {
    L"Font\\Simplified_Chinese.ttf",
    L"Font\\Marlix-Regular.otf",
    L"Font\\NotoSansThai-Regular.ttf",
    L"Font\\NotoSansCJKtc-Regular.otf",
};

CPrivateFontSet::CPrivateFontSet(const PrivateFontPaths& paths, const wchar_t* folder) : m_paths(paths)
{
    for (auto& font : m_fonts) {
        font = folder != nullptr ? std::make_unique<CFontLoader>(folder) : std::make_unique<CFontLoader>();
    }
    // Manual reset and initially unset: once signalled it stays so, whenever the thread gets round
    // to looking.
    m_stop = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

CPrivateFontSet::~CPrivateFontSet()
{
    Unload();
    if (m_stop != nullptr) {
        ::CloseHandle(m_stop);
    }
}

void CPrivateFontSet::BeginLoading()
{
    // A running or finished thread that has not been joined blocks a second start.
    if (m_thread != nullptr) {
        return;
    }
    m_thread = ::CreateThread(nullptr, 0, LoadingThread, this, 0, nullptr);
    if (m_thread == nullptr) {
        LoadAll();
    }
}

DWORD WINAPI CPrivateFontSet::LoadingThread(LPVOID param)
{
    static_cast<CPrivateFontSet*>(param)->LoadAll();
    return 0;
}

void CPrivateFontSet::LoadAll()
{
    for (size_t index = 0; index < m_fonts.size(); ++index) {
        // A timeout of 0 only looks at the event without waiting.
        if (m_stop != nullptr && ::WaitForSingleObject(m_stop, 0) == WAIT_OBJECT_0) {
            return;
        }
        // A font that cannot be read is skipped: substitutes stand in.
        m_fonts[index]->Load(m_paths[index]);
    }
}

bool CPrivateFontSet::WaitLoaded(DWORD boundMs)
{
    // No thread means there is nothing to wait for, which counts as done.
    return m_thread == nullptr || ::WaitForSingleObject(m_thread, boundMs) == WAIT_OBJECT_0;
}

void CPrivateFontSet::Unload()
{
    if (m_thread != nullptr) {
        if (m_stop != nullptr) {
            ::SetEvent(m_stop);
        }
        // The fonts may be released only after the thread has ended, as it may still be loading
        // one. Without a stop event this waits for the remaining fonts too.
        WaitLoaded(INFINITE);
        ::CloseHandle(m_thread);
        m_thread = nullptr;
    }
    for (size_t index = m_fonts.size(); index-- > 0;) {
        m_fonts[index]->Unload();
    }
}
