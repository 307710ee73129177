// HTTPS back end over libcurl with OpenSSL.

#include "DFeSSL.h"

std::unique_ptr<TDFeSSLHttpClass> CriarDFeHttpCurl(TDFeSSL& ssl) { return std::make_unique<TDFeSSLHttpClass>(ssl); }
