/*
 * Decodes images through GDI+ into premultiplied surfaces and keeps them in a map keyed by name
 * and mask. GetImageEx answers from the map when it can; otherwise it loads from a resource or a
 * file, and both loaders end in ConvertBitmap. A failed load stores nothing, so GetImageEx tries
 * it again on the next call, while GetDoubleSizeImage records the failure and does not. The
 * pointers handed out belong to the cache and last until the image is removed or the cache is
 * destroyed.
 */
#include "platform/duilib/image_cache.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cwchar>
#include <cwctype>

namespace {

using namespace Gdiplus;

// Makes a loaded ARGB pixel ready for blending: the mask colour turns
// transparent and the colour is multiplied by its alpha.
uint32_t PremultipliedPixel(uint32_t argb, DWORD mask, bool& translucent)
{
    // Only the RGB parts are compared, so mask 0xFFFF00FF also clears the half-transparent pixel
    // 0x80FF00FF. A mask of 0 means none, so masking out black takes a non-zero top byte, as in
    // 0xFF000000.
    if (mask != 0 && (argb & 0x00FFFFFF) == (mask & 0x00FFFFFF)) {
        translucent = true;
        return 0;
    }
    const uint32_t alpha = argb >> 24;
    // Opaque pixels need no scaling and leave the flag alone, so it stays false only when the
    // whole image is opaque.
    if (alpha == 255) {
        return argb;
    }
    translucent = true;
    // Adding 127 rounds to the nearest value: channel 200 at alpha 128 gives 25727 / 255 = 100. A
    // channel of 255 gives exactly the alpha, so no colour exceeds its alpha, as premultiplied
    // blending requires.
    const auto scale = [alpha](uint32_t channel) { return (channel * alpha + 127) / 255; };
    return (alpha << 24) | (scale((argb >> 16) & 0xFF) << 16) | (scale((argb >> 8) & 0xFF) << 8) |
           scale(argb & 0xFF);
}

// Copies the pixels into a new surface and leaves the GDI+ bitmap to the caller, who still has to
// dispose of it. Any failure returns null, and the half-built image is freed with its unique_ptr.
std::unique_ptr<TImageInfo> ConvertBitmap(GpBitmap* bitmap, DWORD mask)
{
    UINT width = 0;
    UINT height = 0;
    if (DllExports::GdipGetImageWidth(bitmap, &width) != Ok ||
        DllExports::GdipGetImageHeight(bitmap, &height) != Ok) {
        return nullptr;
    }
    auto image = std::make_unique<TImageInfo>();
    if (!image->bits.Create(static_cast<int>(width), static_cast<int>(height))) {
        return nullptr;
    }
    const GpRect whole(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    BitmapData data = {};
    // Asking for 32bpp ARGB makes GDI+ convert whatever format the file had, so the loop below
    // handles a single pixel layout with straight alpha.
    if (DllExports::GdipBitmapLockBits(bitmap, &whole, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok) {
        return nullptr;
    }
    uint32_t* target = image->bits.GetPixels();
    for (UINT y = 0; y < height; ++y) {
        // Stride is in bytes and may be negative for bottom-up data, hence the byte pointer and
        // the signed product. The target needs no such step, because 32-bit rows have no padding
        // and follow one another directly.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(data.Scan0) +
                                                            static_cast<ptrdiff_t>(y) * data.Stride);
        for (UINT x = 0; x < width; ++x) {
            *target++ = PremultipliedPixel(row[x], mask, image->alphaChannel);
        }
    }
    DllExports::GdipBitmapUnlockBits(bitmap, &data);
    image->mask = mask;
    return image;
}

// Owns a GDI+ bitmap and disposes of it at the end of the scope, whichever way the loader returns.
// Copying is off because two owners would dispose of it twice.
class CGdiplusBitmap {
public:
    explicit CGdiplusBitmap(GpBitmap* bitmap) : m_bitmap(bitmap) {}
    ~CGdiplusBitmap()
    {
        if (m_bitmap != nullptr) {
            DllExports::GdipDisposeImage(m_bitmap);
        }
    }
    CGdiplusBitmap(const CGdiplusBitmap&) = delete;
    CGdiplusBitmap& operator=(const CGdiplusBitmap&) = delete;

    GpBitmap* Get() const { return m_bitmap; }

private:
    GpBitmap* m_bitmap;
};

// "image/key.png" -> "image/key@2x.png"; a name without an extension gets
// the mark at its end.
std::wstring DoubleSizeName(const std::wstring& name)
{
    const size_t folder = name.find_last_of(L"\\/");
    const size_t dot = name.find_last_of(L'.');
    // A dot before the last separator belongs to a folder, not to an extension: "skin.v2/key" has
    // its dot at 4 and its separator at 7, so it becomes "skin.v2/key@2x".
    const size_t at = (dot == std::wstring::npos || (folder != std::wstring::npos && dot < folder)) ? name.size() : dot;
    return name.substr(0, at) + L"@2x" + name.substr(at);
}

bool IsAbsolutePath(const wchar_t* name)
{
    // The second character is read only once the first is known not to be the terminator, so an
    // empty name is handled and counts as relative.
    return name[0] == L'\\' || name[0] == L'/' || (name[0] != L'\0' && name[1] == L':');
}

// A resource named by digits is an integer resource.
const wchar_t* ResourceName(const wchar_t* name)
{
    for (const wchar_t* digit = name; *digit != L'\0'; ++digit) {
        if (!std::iswdigit(*digit)) {
            return name;
        }
    }
    // "101" becomes the integer id 101, while "101a" is passed on as a string name. An empty
    // string would turn into id 0, but GetImageEx lets neither an empty name nor an empty type
    // reach this point.
    return MAKEINTRESOURCEW(std::wcstoul(name, nullptr, 10));
}

}  // namespace

void CImageCache::SetResourcePath(const wchar_t* path)
{
    m_resourcePath = path != nullptr ? path : L"";
    // An empty path stays empty, so relative names are then resolved by the system against the
    // current directory; adding a backslash would point them at the root instead.
    if (!m_resourcePath.IsEmpty() && m_resourcePath.Right(1) != L"\\" && m_resourcePath.Right(1) != L"/") {
        m_resourcePath += L'\\';
    }
}

const TImageInfo* CImageCache::GetImage(const wchar_t* name, DWORD mask) const
{
    if (name == nullptr) {
        return nullptr;
    }
    // The mask is part of the key because it changes the stored pixels: one file loaded with two
    // masks makes two entries.
    const auto found = m_images.find(Key(name, mask));
    return found != m_images.end() ? found->second.get() : nullptr;
}

const TImageInfo* CImageCache::GetImageEx(const wchar_t* name, const wchar_t* resourceType, DWORD mask,
                                          HINSTANCE instance)
{
    if (name == nullptr || *name == L'\0' || !m_gdiplus.IsStarted()) {
        return nullptr;
    }
    if (const TImageInfo* cached = GetImage(name, mask)) {
        return cached;
    }
    std::unique_ptr<TImageInfo> image = (resourceType != nullptr && *resourceType != L'\0')
                                            ? LoadFromResource(name, resourceType, mask, instance)
                                            : LoadFromFile(name, mask);
    if (!image) {
        return nullptr;
    }
    // The raw pointer is taken before the move empties `image`. The object itself stays where it
    // is on the heap, so the pointer remains good, also when the map grows later.
    const TImageInfo* stored = image.get();
    m_images[Key(name, mask)] = std::move(image);
    return stored;
}

const TImageInfo* CImageCache::GetDoubleSizeImage(const wchar_t* name, DWORD mask)
{
    if (name == nullptr || *name == L'\0') {
        return nullptr;
    }
    const Key doubled(DoubleSizeName(name), mask);
    if (m_missingDoubleSize.count(doubled) != 0) {
        return nullptr;
    }
    // The null resource type sends this to the file loader, under the same map and key rules as
    // ordinary images.
    const TImageInfo* image = GetImageEx(doubled.first.c_str(), nullptr, mask);
    if (image == nullptr) {
        m_missingDoubleSize.insert(doubled);
    }
    return image;
}

void CImageCache::RemoveImage(const wchar_t* name)
{
    // Its double-size drawing goes with it, as does the note that it had none.
    const std::wstring doubled = DoubleSizeName(name);
    // Entries are matched by name alone, so the image goes in all its masks. Erasing invalidates
    // the current iterator, which is why the loop continues from the one erase returns.
    for (auto entry = m_images.begin(); entry != m_images.end();) {
        const bool named = entry->first.first == name || entry->first.first == doubled;
        entry = named ? m_images.erase(entry) : std::next(entry);
    }
    for (auto entry = m_missingDoubleSize.begin(); entry != m_missingDoubleSize.end();) {
        entry = entry->first == doubled ? m_missingDoubleSize.erase(entry) : std::next(entry);
    }
}

void CImageCache::RemoveAllImages()
{
    m_images.clear();
    m_missingDoubleSize.clear();
}

std::unique_ptr<TImageInfo> CImageCache::LoadFromFile(const wchar_t* name, DWORD mask) const
{
    const CDuiString path = IsAbsolutePath(name) ? CDuiString(name) : m_resourcePath + name;
    GpBitmap* loaded = nullptr;
    if (DllExports::GdipCreateBitmapFromFile(path.GetData(), &loaded) != Ok) {
        return nullptr;
    }
    // The holder takes over before the conversion, so the bitmap is disposed of even when
    // ConvertBitmap returns null.
    const CGdiplusBitmap bitmap(loaded);
    return ConvertBitmap(bitmap.Get(), mask);
}

std::unique_ptr<TImageInfo> CImageCache::LoadFromResource(const wchar_t* name, const wchar_t* type, DWORD mask,
                                                          HINSTANCE instance) const
{
    // The caller's module comes first, then the one set for the cache, then the running program.
    HMODULE module = instance != nullptr ? instance : m_instance;
    if (module == nullptr) {
        module = ::GetModuleHandleW(nullptr);
    }
    // Each step runs only if the one before it succeeded, so a single check below covers them all.
    // Resource memory belongs to the module and is not freed here.
    HRSRC found = ::FindResourceW(module, ResourceName(name), ResourceName(type));
    HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    const DWORD size = found != nullptr ? ::SizeofResource(module, found) : 0;
    if (bytes == nullptr || size == 0) {
        return nullptr;
    }
    // GDI+ reads lazily from the stream, so it gets its own copy of the bytes.
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, size);
    void* target = copy != nullptr ? ::GlobalLock(copy) : nullptr;
    if (target == nullptr) {
        if (copy != nullptr) {
            ::GlobalFree(copy);
        }
        return nullptr;
    }
    CopyMemory(target, bytes, size);
    ::GlobalUnlock(copy);
    IStream* stream = nullptr;
    // TRUE hands the memory block to the stream, which frees it on its last release. Only when
    // creation fails does the block still have to be freed here.
    if (FAILED(::CreateStreamOnHGlobal(copy, TRUE, &stream))) {
        ::GlobalFree(copy);
        return nullptr;
    }
    GpBitmap* decoded = nullptr;
    const bool ok = DllExports::GdipCreateBitmapFromStream(stream, &decoded) == Ok;
    std::unique_ptr<TImageInfo> image;
    if (ok) {
        // The inner scope disposes of the bitmap before the stream is released below, since GDI+
        // may read from the stream for as long as the bitmap lives.
        const CGdiplusBitmap bitmap(decoded);
        image = ConvertBitmap(bitmap.Get(), mask);
    }
    stream->Release();
    return image;
}
