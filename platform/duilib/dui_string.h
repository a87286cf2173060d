#pragma once
// The wide string every interface of the program speaks: names, paths and
// texts. The class library's CString is the same class here, so the code that
// was written against either needs no conversion between them.

#include <cstdarg>
#include <cstddef>
#include <string>

class CDuiString {
public:
    CDuiString() = default;
    CDuiString(const wchar_t* text, int length = -1);
    CDuiString(wchar_t character);
    CDuiString(const std::wstring& text) : m_text(text) {}

    const wchar_t* GetData() const { return m_text.c_str(); }
    operator const wchar_t*() const { return m_text.c_str(); }
    const std::wstring& Str() const { return m_text; }

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    wchar_t GetAt(int index) const;
    void SetAt(int index, wchar_t character);
    wchar_t operator[](int index) const { return GetAt(index); }

    void Assign(const wchar_t* text, int length = -1);
    void Append(const wchar_t* text);

    CDuiString& operator=(const wchar_t* text);
    CDuiString& operator=(wchar_t character);
    CDuiString& operator+=(const CDuiString& text);
    CDuiString& operator+=(const wchar_t* text);
    CDuiString& operator+=(wchar_t character);

    // Case-sensitive and case-insensitive comparisons, <0, 0 or >0.
    int Compare(const wchar_t* text) const;
    int CompareNoCase(const wchar_t* text) const;

    CDuiString Left(int count) const;
    CDuiString Mid(int start, int count = -1) const;
    CDuiString Right(int count) const;

    // Positions are character indexes; -1 when absent.
    int Find(wchar_t character, int start = 0) const;
    int Find(const wchar_t* text, int start = 0) const;
    int ReverseFind(wchar_t character) const;

    // Returns the number of replacements made.
    int Replace(const wchar_t* from, const wchar_t* to);

    CDuiString& MakeUpper();
    CDuiString& MakeLower();
    CDuiString& Trim();
    CDuiString& TrimLeft();
    CDuiString& TrimRight();

    // printf-style formatting with the wide conversions of swprintf.
    int Format(const wchar_t* format, ...);
    int SmallFormat(const wchar_t* format, ...);
    int FormatV(const wchar_t* format, va_list arguments);

private:
    std::wstring m_text;
};

bool operator==(const CDuiString& left, const CDuiString& right);
bool operator==(const CDuiString& left, const wchar_t* right);
bool operator==(const wchar_t* left, const CDuiString& right);
bool operator!=(const CDuiString& left, const CDuiString& right);
bool operator!=(const CDuiString& left, const wchar_t* right);
bool operator!=(const wchar_t* left, const CDuiString& right);
bool operator<(const CDuiString& left, const CDuiString& right);
CDuiString operator+(const CDuiString& left, const CDuiString& right);
CDuiString operator+(const CDuiString& left, const wchar_t* right);
CDuiString operator+(const wchar_t* left, const CDuiString& right);

using CString = CDuiString;
