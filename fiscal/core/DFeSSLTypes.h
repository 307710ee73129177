/*
 * One-byte enumerations that select libraries, protocol, digest, canonical form and certificate
 * kind for the facade; there is no logic here.
 */
#pragma once

// Settings of the certificate, signing and HTTPS facade (stored settings hold the ordinal).

#include <cstdint>

namespace ortaga::fiscal {

enum class TSSLLib : std::uint8_t {
    libNone,
    libOpenSSL,
    libCapicom,
    libCapicomDelphiSoap,
    libWinCrypt,
    libCustom
};
enum class TSSLCryptLib : std::uint8_t { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt, cryCNGCrypt };
enum class TSSLHttpLib : std::uint8_t { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum class TSSLXmlSignLib : std::uint8_t { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
// Order is the value: LT_TLSv1_2 is 5, so a name inserted above it would make a stored 5 select
// LT_TLSv1_1.
enum class TSSLType : std::uint8_t {
    LT_all,
    LT_SSLv2,
    LT_SSLv3,
    LT_TLSv1,
    LT_TLSv1_1,
    LT_TLSv1_2,
    LT_TLSv1_3,
    LT_SSHv2
};
// The libxml2 signer computes SHA-1 for every value except dgstSHA256 and dgstSHA512.
enum class TSSLDgst : std::uint8_t {
    dgstMD2,
    dgstMD4,
    dgstMD5,
    dgstRMD160,
    dgstSHA,
    dgstSHA1,
    dgstSHA256,
    dgstSHA512
};
enum class TSSLHashOutput : std::uint8_t { outHexa, outBase64, outBinary };
enum class TSSLStoreLocation : std::uint8_t {
    slMemory,
    slLocalMachine,
    slCurrentUser,
    slActiveDirectory,
    slSmartCard
};
enum class TSSLC14NMode : std::uint8_t { cmC14N_1_0, cmC14N_EXCLUSIVE };
enum class TSSLTipoCertificado : std::uint8_t { tpcDesconhecido, tpcA1, tpcA3 };

} // namespace ortaga::fiscal
