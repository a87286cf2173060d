/*
 * Checks how the audio library's path is built, which Windows versions count as Vista or later,
 * and what happens with and without osConfLib.dll. The first two tests call plain functions with
 * fixed arguments and touch no library. The third loads the real DLL through an AudioSystem and
 * then inspects the module in the process. The last runs the audio object on a fixture without the
 * library and looks at return codes, the profile settings and the log.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "devices/audio/audio_system.h"
#include "devices/audio/windows_version.h"
#include "tests/audio/audio_fixture.h"

TEST(AudioLibraryLoadingTest, PathIsAbsoluteWithBackslashesInTheVersionsFolder)
{
    EXPECT_EQ(AudioLibraryPath(L"C:\\Program Files\\QORANT\\", true),
              L"C:\\Program Files\\QORANT\\SDK\\x86\\vista\\osConfLib.dll");
    EXPECT_EQ(AudioLibraryPath(L"C:\\Program Files\\QORANT\\", false),
              L"C:\\Program Files\\QORANT\\SDK\\x86\\xp\\osConfLib.dll");
}

TEST(AudioLibraryLoadingTest, VistaStartsAtVersionFiveThree)
{
    struct VersionCase {
        unsigned major;
        unsigned minor;
        int vistaOrLater;
    };
    // The pairs sit on both sides of 5.3. {4, 9} and {6, 0} catch a check of the minor number
    // alone: 9 is above 3 but must give 0, and 0 is below 3 but must give 1.
    const VersionCase cases[] = {{4, 9, 0}, {5, 0, 0}, {5, 1, 0}, {5, 2, 0}, {5, 3, 1}, {6, 0, 1}, {10, 0, 1}};
    for (const VersionCase& testCase : cases) {
        EXPECT_EQ(IsVistaOrLaterVersion(testCase.major, testCase.minor), testCase.vistaOrLater)
            << testCase.major << "." << testCase.minor;
    }
}

TEST(AudioLibraryLoadingTest, TheLibraryBesideTheProgramIsLoadedFromItsFullPathAndStays)
{
    AudioSystem system;
    ASSERT_EQ(LoadAudioConfigLibrary(system), 1);
    // GetModuleHandleW finds a module already in the process and never loads one, so a non-null
    // handle shows that the library is really there.
    HMODULE module = ::GetModuleHandleW(L"osConfLib.dll");
    ASSERT_NE(module, nullptr);
    wchar_t loadedPath[MAX_PATH] = {};
    ::GetModuleFileNameW(module, loadedPath, MAX_PATH);
    // The handle was found by base name, which a DLL from another folder would also match, so the
    // full path is checked too.
    EXPECT_NE(std::wstring(loadedPath).find(L"\\SDK\\x86\\vista\\osConfLib.dll"), std::wstring::npos) << loadedPath;

    // Every name of the contract, and the test side's, is exported as
    // written.
    const char* const exported[] = {"ConfLibInit", "CreateDeviceList", "GetDeviceCount", "GetDeviceById",
                                    "PropertyControl", "RegisterCallbackFunction", "ConfLibUnInit", "ShowAsioPanel",
                                    "PlayTestSound", "StopTestSound", "CloseTestSound", "OsConfTest_GetLog"};
    for (const char* name : exported) {
        // GetProcAddress compares names exactly, including case, so a decorated or mangled export
        // would give null here.
        EXPECT_NE(reinterpret_cast<void*>(::GetProcAddress(module, name)), nullptr) << name;
    }
    EXPECT_EQ(LoadAudioConfigLibrary(system), 1);
    EXPECT_TRUE(system.library.IsLoaded());
}

TEST_F(NoLibraryAudioTest, WithoutTheLibraryNothingIsShownAndEveryCallFails)
{
    m_audio->InitAudio();

    EXPECT_FALSE(m_system.library.IsLoaded());
    EXPECT_TRUE(m_messages.empty());
    // 7 is a marker: the failing call must leave the caller's count alone rather than set it to 0.
    int count = 7;
    EXPECT_EQ(m_system.library.GetDeviceCount(OSCONF_FLOW_OUTPUT, count), AUDIO_NO_LIBRARY);
    EXPECT_EQ(count, 7);
    // 80 differs from the 40 expected below, so a level stored in spite of the failure would show.
    m_voice.micInLevel = 80;
    EXPECT_EQ(m_audio->SetVolume(), 0);
    EXPECT_EQ(m_audio->ToggleMute(), 0);
    EXPECT_EQ(m_audio->SetEqualizerBand(2), AUDIO_NO_LIBRARY);
    m_audio->ApplyEqualizer(5);
    m_audio->SelectMagicVoice(2);
    m_audio->EnsureAudioDefaults();
    m_audio->ReadVolumeState();

    // The level and mute were not taken; the other settings change only the
    // profile and the panels.
    EXPECT_EQ(m_audio->Settings().micInValue, 40);
    EXPECT_EQ(m_audio->Settings().micInSelect, 1);
    EXPECT_TRUE(m_voice.micInSelected);
    EXPECT_EQ(m_audio->Settings().eqType, 5);
    EXPECT_EQ(m_audio->Settings().magicType, 2);
    // The log can be read when osConfLib.dll is in the process. Otherwise the wrapper's function
    // pointers are null and Log() would call through one.
    if (m_standIn.Ready()) {
        EXPECT_TRUE(m_standIn.Log().empty());
    }
}
