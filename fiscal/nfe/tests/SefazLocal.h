#pragma once

// A component that signs with the test certificate and talks to the local SEFAZ: one server for each test
// suite answering from the fixture files, a services table naming the answer file of each service, and the
// requests the server received.

#include "AmostraNFe.h"
#include "NFeTeste.h"

#include <QDirIterator>

namespace nfeteste {

class SefazLocal : public ComponenteTeste {
protected:
    void SetUp() override {
        ComponenteTeste::SetUp();
        ASSERT_GT(s_servidor->porta(), 0);
        QDir(pedidos().path()).removeRecursively();
        QDir().mkpath(pedidos().path());
        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Certificados().SetArquivoPFX(pastaCertificados() + QStringLiteral("titular.pfx"));
        c.Certificados().SetSenha(kSenhaTeste);
        c.Certificados().SetArquivoCA(pastaCertificados() + QStringLiteral("ca.pem"));
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.WebServices().SetTimeOut(5000);
        c.WebServices().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
        c.WebServices().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
        c.Geral().SetIdCSC(QStringLiteral("1"));
        c.Geral().SetCSC(QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"));
        c.Arquivos().Salvar = true;
    }

    // Every service of the NF-e and NFC-e of São Paulo, and the national ones, answered by the named files.
    void servicos(const QMap<QString, QString>& respostas) {
        QString secao;
        for (auto it = respostas.cbegin(); it != respostas.cend(); ++it)
            secao += QStringLiteral("%1=%2\n").arg(it.key(), url(it.value()));
        const QString qr =
            QStringLiteral("URL-QRCode_2.00=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode\n"
                           "URL-ConsultaNFCe_2.00=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta\n");
        const QString arquivo = pasta.path() + QStringLiteral("/OrtaNFeServicos.ini");
        gravar(arquivo, (QStringLiteral("[NFe_SP_H]\n") + secao + QStringLiteral("[NFCe_SP_H]\n") + secao +
                         qr + QStringLiteral("[NFe_MT_H]\n") + secao + QStringLiteral("[NFe_AN_H]\n") + secao)
                            .toUtf8());
        nfe.Configuracoes().Arquivos().SetIniServicos(arquivo);
        nfe.Configuracoes().WebServices().Params.clear();
        nfe.LerParamsIni(false);
    }
    QString url(const QString& resposta) const { return s_servidor->url("/respostas/") + resposta; }

    // The last request the server got for an answer file, and how many it got in this test.
    QByteArray pedido(const QString& nome) const {
        return lerBytes(pedidos().path() + QLatin1Char('/') + nome);
    }
    int pedidosDe(const QString& nome) const {
        return QDir(pedidos().path()).entryList({nome + QStringLiteral(".*")}, QDir::Files).size();
    }

    // The sample document (one item) under its own number, so under its own key.
    NotaFiscal& novaNota(int modelo = 55, int nNF = 1234) {
        NotaFiscal& nota = notas().Add();
        ortaga::fiscal::nfe::amostra::amostraCompleta(nota.NFe(), modelo, 1);
        nota.NFe().Ide.nNF = nNF;
        return nota;
    }

    static QTemporaryDir& pedidos() {
        static QTemporaryDir d;
        return d;
    }
    // One server for every suite of the binary; it ends when the test process closes its input.
    static void SetUpTestSuite() {
        if (!s_servidor)
            s_servidor = new ortaga::test::ServidorHttps(
                QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/respostas"), pedidos().path());
    }
    static inline ortaga::test::ServidorHttps* s_servidor = nullptr;
};

} // namespace nfeteste
