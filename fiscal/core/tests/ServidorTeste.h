#pragma once

// The local HTTPS server of the transport tests (testsupport/ServidorHttps.h).

#include "CertFixture.h"

using ServidorTeste = ortaga::test::ServidorHttps;
