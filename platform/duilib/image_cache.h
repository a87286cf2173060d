#pragma once
// Images decoded once through GDI+ (PNG with its alpha channel, and whatever
// else GDI+ reads) and kept by name for the windows that draw them. The paint
// manager of a window owns one; nothing here touches a window.

#include <windows.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/duilib/dui_string.h"
#include "platform/duilib/gdiplus_session.h"
#include "platform/duilib/image_bits.h"
#include "platform/duilib/image_description.h"
#include "platform/duilib/scaled_image.h"

struct TImageInfo {
    CImageBits bits;            // premultiplied 0xAARRGGBB
    bool alphaChannel = false;  // some pixel is not fully opaque
    DWORD mask = 0;             // the colour made transparent at load, 0 for none
    // Its drawings at the sizes it was drawn at; they go with the image.
    mutable CScaledImageCache scaled;

    int GetWidth() const { return bits.GetWidth(); }
    int GetHeight() const { return bits.GetHeight(); }
};

class CImageCache {
public:
    CImageCache() = default;
    CImageCache(const CImageCache&) = delete;
    CImageCache& operator=(const CImageCache&) = delete;

    // Folder that relative image names are read from; a trailing backslash
    // is added when missing.
    void SetResourcePath(const wchar_t* path);
    const CDuiString& GetResourcePath() const { return m_resourcePath; }
    // Module whose resources "res" images come from; the program when unset.
    void SetResourceInstance(HINSTANCE instance) { m_instance = instance; }

    // The cached image, or null when it was never loaded.
    const TImageInfo* GetImage(const wchar_t* name, DWORD mask = 0) const;
    // The cached image, loading it first when needed: from the module's
    // resource of `resourceType` when a type is given, else from the file
    // (relative names below the resource path). Null when it cannot be read.
    const TImageInfo* GetImageEx(const wchar_t* name, const wchar_t* resourceType = nullptr, DWORD mask = 0,
                                 HINSTANCE instance = nullptr);
    // The drawing of a file image at twice its size, kept beside it as
    // "name@2x.ext", or null when there is none. A missing one is looked for
    // once, so high-DPI paints of images without one cost no file access.
    const TImageInfo* GetDoubleSizeImage(const wchar_t* name, DWORD mask = 0);
    void RemoveImage(const wchar_t* name);
    void RemoveAllImages();

    // The descriptions drawn in this window, each parsed once.
    CImageDescriptionCache& Descriptions() { return m_descriptions; }

private:
    using Key = std::pair<std::wstring, DWORD>;

    std::unique_ptr<TImageInfo> LoadFromFile(const wchar_t* name, DWORD mask) const;
    std::unique_ptr<TImageInfo> LoadFromResource(const wchar_t* name, const wchar_t* type, DWORD mask,
                                                 HINSTANCE instance) const;

    CGdiplusSession m_gdiplus;
    CDuiString m_resourcePath;
    HINSTANCE m_instance = nullptr;
    std::map<Key, std::unique_ptr<TImageInfo>> m_images;
    std::set<Key> m_missingDoubleSize;
    CImageDescriptionCache m_descriptions;
};
