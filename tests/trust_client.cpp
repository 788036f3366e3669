// SPDX-License-Identifier: MIT
// Asks Windows, as Explorer's Digital Signatures tab and PowerShell's
// Get-AuthenticodeSignature do, whether files are signed by a certificate it
// trusts: ROOT (a PEM certificate) is added to the machine's trusted roots
// first, then WinVerifyTrust checks each FILE. A test tool, run under Wine
// by tests/windows_installer_test.sh; not installed.
// Usage: trust_client ROOT.pem FILE...
// Prints, for each FILE, "FILE: 0xRESULT" (0x00000000: trusted), and exits
// with 2 where the root could not be added.
#include <windows.h>
// clang-format off
#include <wincrypt.h>
#include <softpub.h>
#include <wintrust.h>
// clang-format on

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool AddRoot(const char* path) {
  std::ifstream file(path, std::ios::binary);
  const std::string pem((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  DWORD size = 0;
  if (pem.empty() || !CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, nullptr,
                                           &size, nullptr, nullptr))
    return false;
  std::vector<BYTE> der(size);
  if (!CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr,
                            nullptr))
    return false;
  HCERTSTORE store =
      CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"ROOT");
  if (!store) return false;
  const bool added = CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, der.data(), size,
                                                      CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
  CertCloseStore(store, 0);
  return added;
}

LONG Verify(const char* path) {
  std::wstring wide(path, path + std::char_traits<char>::length(path));
  WINTRUST_FILE_INFO file = {};
  file.cbStruct = sizeof file;
  file.pcwszFilePath = wide.c_str();
  WINTRUST_DATA data = {};
  data.cbStruct = sizeof data;
  data.dwUIChoice = WTD_UI_NONE;
  data.fdwRevocationChecks = WTD_REVOKE_NONE;
  data.dwUnionChoice = WTD_CHOICE_FILE;
  data.pFile = &file;
  data.dwStateAction = WTD_STATEACTION_VERIFY;
  GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
  const LONG result = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
  data.dwStateAction = WTD_STATEACTION_CLOSE;
  WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
  return result;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: trust_client ROOT.pem FILE...\n");
    return 2;
  }
  if (!AddRoot(argv[1])) {
    std::fprintf(stderr, "trust_client: could not add %s to the trusted roots: 0x%08lx\n", argv[1],
                 GetLastError());
    return 2;
  }
  for (int i = 2; i < argc; ++i)
    std::printf("%s: 0x%08lx\n", argv[i], static_cast<unsigned long>(Verify(argv[i])));
  return 0;
}
