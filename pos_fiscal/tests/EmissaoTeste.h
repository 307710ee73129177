#pragma once

#include "NFCeRecibo.h"
#include "OrtaNFe.h"
#include "ServidorHttps.h"
#include "TestSupport.h"

#include <QFile>

// The NF-e component of the issue tests and of their child process: the test certificate, the published
// schemas and the local SEFAZ named by a services file.
namespace ortaga::test {

inline void configurarComponenteTeste(fiscal::nfe::TOrtaNFe& nfe, const QString& iniServicos) {
    using namespace ortaga::fiscal;
    using namespace ortaga::fiscal::nfe;
    TConfiguracoesNFe& cf = nfe.Configuracoes();
    cf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    cf.Geral().SetModeloDF(TpcnModeloDF::moNFCe);
    cf.Geral().SetVersaoDF(TpcnVersaoDF::ve400);
    cf.Geral().SetIdCSC(QStringLiteral("1"));
    cf.Geral().SetCSC(QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"));
    cf.Certificados().SetArquivoPFX(pastaCertificados() + QStringLiteral("titular.pfx"));
    cf.Certificados().SetSenha(kSenhaCertificados);
    cf.Certificados().SetArquivoCA(pastaCertificados() + QStringLiteral("ca.pem"));
    cf.Arquivos().SetPathSchemas(nfeSchemasDir());
    cf.Arquivos().Salvar = false;
    cf.WebServices().SetUF(QStringLiteral("SP"));
    cf.WebServices().Ambiente = TOrtaTipoAmbiente::taHomologacao;
    cf.WebServices().SetTimeOut(5000);
    cf.WebServices().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
    cf.WebServices().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
    cf.Arquivos().SetIniServicos(iniServicos);
    // Only the local SEFAZ of the file: nothing of the published table.
    cf.WebServices().Params.clear();
    nfe.LerParamsIni(false);
}

inline pos_fiscal::InstalacaoNFCe instalacaoTeste() {
    pos_fiscal::InstalacaoNFCe i;
    i.respTecCnpj = QStringLiteral("11222333000181");
    i.respTecContato = QStringLiteral("Suporte Ortaga");
    i.respTecEmail = QStringLiteral("suporte@ortaga.com.br");
    i.respTecFone = QStringLiteral("11999998888");
    i.versao = QStringLiteral("1.0.1");
    return i;
}

// A services file naming, for the NFC-e of São Paulo in homologation, the answer of each service.
inline void gravarServicos(const QString& arquivo, const QString& autorizacao, const QString& consulta) {
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(QStringLiteral("[NFCe_SP_H]\nNfeAutorizacao_4.00=%1\nNfeRetAutorizacao_4.00=%1\n"
                           "NfeConsultaProtocolo_4.00=%2\n"
                           "URL-QRCode=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode\n"
                           "URL-ConsultaNFCe=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta\n"
                           "URL-QRCode_2.00=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode\n"
                           "URL-ConsultaNFCe_2.00=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta\n")
                .arg(autorizacao, consulta)
                .toUtf8());
}

} // namespace ortaga::test
