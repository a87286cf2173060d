#include "tests/support/trusted_test_certificate.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<BYTE> FileBytes(const wchar_t* path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

HCERTSTORE OpenMachineRoot()
{
    return ::CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root");
}

// Other processes (and this one's certificate checks) read the store's
// registry, which an open store writes only when told or closed.
bool Commit(HCERTSTORE store)
{
    return ::CertControlStore(store, 0, CERT_STORE_CTRL_COMMIT, nullptr) != FALSE;
}

}  // namespace

TrustedTestCertificate::TrustedTestCertificate(const wchar_t* derPath)
{
    const std::vector<BYTE> der = FileBytes(derPath);
    HCERTSTORE root = OpenMachineRoot();
    PCCERT_CONTEXT added = nullptr;
    if (root != nullptr && !der.empty() &&
        ::CertAddEncodedCertificateToStore(root, X509_ASN_ENCODING, der.data(), static_cast<DWORD>(der.size()),
                                           CERT_STORE_ADD_REPLACE_EXISTING, &added)) {
        DWORD size = sizeof(m_thumbprint);
        m_trusted = ::CertGetCertificateContextProperty(added, CERT_SHA1_HASH_PROP_ID, m_thumbprint, &size) &&
                    Commit(root);
        ::CertFreeCertificateContext(added);
    }
    if (root != nullptr) {
        ::CertCloseStore(root, 0);
    }
    if (!m_trusted) {
        Remove();
    }
}

TrustedTestCertificate::~TrustedTestCertificate()
{
    Remove();
}

// From a store opened afresh: the context the adding gave does not reach
// the registry when deleted.
void TrustedTestCertificate::Remove()
{
    HCERTSTORE root = OpenMachineRoot();
    if (root == nullptr) {
        return;
    }
    CRYPT_HASH_BLOB thumbprint = {sizeof(m_thumbprint), m_thumbprint};
    PCCERT_CONTEXT found =
        ::CertFindCertificateInStore(root, X509_ASN_ENCODING, 0, CERT_FIND_SHA1_HASH, &thumbprint, nullptr);
    if (found != nullptr && ::CertDeleteCertificateFromStore(found)) {
        Commit(root);
    }
    ::CertCloseStore(root, 0);
    m_trusted = false;
}
