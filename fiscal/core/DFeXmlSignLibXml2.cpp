// XML signing and schema validation over libxml2 and OpenSSL.

#include "DFeSSL.h"

std::unique_ptr<TDFeSSLXmlSignClass> CriarDFeXmlSignLibXml2(TDFeSSL& ssl)
{
    return std::make_unique<TDFeSSLXmlSignClass>(ssl);
}
