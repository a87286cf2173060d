/*
 * Builds the mouse page from its XML layout before each test and binds the page objects under test
 * to it. The order matters: the resource path and the control creators must be in place before the
 * layout is parsed, and the page must be attached to the manager before controls are looked up by
 * name. The controls found are then handed to the settings and key-information objects.
 */
#include "tests/key_captions/mouse_page_fixture.h"

#include "panels/controls/select_panel.h"
#include "panels/key_set_control.h"
#include "panels/light_control.h"
#include "panels/profile/device_profile.h"

namespace {

// Relative to the resource path that SetUp sets.
const wchar_t PAGE_LAYOUT[] = L"XML\\DeviceXml\\mousedevice.xml";
constexpr int MOUSE_KEY_COUNT = 10;

class MousePageTags : public IDialogBuilderCallback {
public:
    CControlUI* CreateControl(LPCTSTR tag) override
    {
        const CDuiString name(tag);
        if (name.CompareNoCase(L"DeviceKeyButton") == 0) {
            return CreateDeviceKeyButtonUI();
        }
        if (name.CompareNoCase(L"SelectPanel") == 0) {
            return CreateSelectPanelUI();
        }
        // The page's root, the mouse device itself, as a bare container.
        if (name.CompareNoCase(L"HalvornMouseDevice") == 0) {
            return new CVerticalLayoutUI;
        }
        // Null tells the builder that this callback does not make the tag.
        return nullptr;
    }
};

}  // namespace

void MousePageTest::SetUp()
{
    // The resource path is static, shared by the whole process, so it is saved here for TearDown
    // to put back.
    previousResources = CPaintManagerUI::GetResourcePath();
    CPaintManagerUI::SetResourcePath((CPaintManagerUI::GetInstancePath() + L"skin\\").GetData());
    CControlFactory* factory = CControlFactory::GetInstance();
    factory->RegistControl(L"CLightControlUI", CreateLightControlUI);
    factory->RegistControl(L"CKeySetControlUI", CreateKeySetControlUI);
    factory->RegistControl(L"CDeviceProfileUI", CreateDeviceProfileUI);
    MousePageTags tags;
    page = CDialogBuilder().Create(PAGE_LAYOUT, nullptr, &tags, &manager);
    ASSERT_NE(page, nullptr);
    manager.AttachDialog(page);
    for (int key = 0; key < MOUSE_KEY_COUNT; ++key) {
        const CDuiString name = CDuiString(L"key_") + std::to_wstring(key).c_str();
        // Pushed in key order, so keyButtons[n] is the control key_n.
        keyButtons.push_back(Find<CDeviceKeyButtonUI>(name.GetData(), L"DeviceKeyButton"));
        ASSERT_NE(keyButtons.back(), nullptr) << key;
    }
    logo = manager.FindControl(L"mouse_logo_btn");
    ASSERT_NE(logo, nullptr);
    settings.Bind(page, &profile);
    settings.SetDeviceInfo(MouseInfo(200));
    keyInfo.Bind(page, &keyButtons, logo);
}

void MousePageTest::TearDown()
{
    CPaintManagerUI::SetResourcePath(previousResources);
}

DeviceInfo MousePageTest::MouseInfo(int minimumDpi)
{
    DeviceInfo info;
    // The minimum is stored low byte first: 300 becomes 0x2C and 0x01. Step size times step count
    // gives the highest DPI, 100 * 160 = 16000.
    info.Bytes[11] = 100;
    info.Bytes[12] = 160;
    info.Bytes[14] = static_cast<uint8_t>(minimumDpi & 0xFF);
    info.Bytes[15] = static_cast<uint8_t>(minimumDpi >> 8);
    return info;
}
