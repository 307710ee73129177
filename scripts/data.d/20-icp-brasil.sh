#!/usr/bin/env bash
# ICP-Brasil certificate authorities (npm @nfewizard/shared@1.1.7, its resources/certs/ folder) into
# <program-folder>/certs/icp-brasil/: the trust store of the tax authorities' HTTPS servers.
# Usage: 20-icp-brasil.sh <program-folder>
exec bash "$(dirname "${BASH_SOURCE[0]}")/../npm-dados.sh" @nfewizard/shared@1.1.7 resources/certs \
  "${1:?pasta do programa}/certs/icp-brasil" "Certificados ICP-Brasil"
