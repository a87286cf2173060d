#pragma once
// Makes a certificate made for one test run a trusted root of the test's
// Wine prefix for as long as the object lives. It goes to the local
// machine's "Root" store, which Wine's certificate checks consult (adding it
// to the current user's store is not enough there); it is taken out again
// afterwards so that the prefix trusts nothing the run leaves behind. Wine
// reads the trusted roots once per process: only processes whose first
// certificate check comes after this one trust it.

#include <windows.h>
#include <wincrypt.h>

class TrustedTestCertificate {
public:
    // derPath: the certificate in DER form.
    explicit TrustedTestCertificate(const wchar_t* derPath);
    ~TrustedTestCertificate();
    TrustedTestCertificate(const TrustedTestCertificate&) = delete;
    TrustedTestCertificate& operator=(const TrustedTestCertificate&) = delete;

    bool IsTrusted() const { return m_trusted; }

private:
    void Remove();

    BYTE m_thumbprint[20] = {};
    bool m_trusted = false;
};
