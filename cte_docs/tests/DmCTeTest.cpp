#include "DmCTe.h"
#include "CteTeste.h"
#include "OrtaCTeDACTeRL.h"
#include "Segredos.h"
#include "ServidorHttps.h"

namespace ortaga::test {
namespace {

using namespace ortaga::cte_docs;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::cte;

class DmCTeTest : public CteTeste {
protected:
    void SetUp() override {
        CteTeste::SetUp();
        if (HasFatalFailure())
            return;
        exec("DELETE FROM VENDAS_PARAMETROS");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, UF, PATH_ENVIADAS_CTE, PATH_PDF_CTE) VALUES (1, 'PR', "
             ":P, :F)",
             {{":P", pastaPrograma() + "/cte"}, {":F", pastaPrograma() + "/pdf"}});
        exec("UPDATE CONFIG SET EMPRESA = 'SOFT', FONE1 = '4133330000', FONE2 = '41999990000', "
             "SITE = 'https://soft.example'");
    }
    void definir(const char* coluna, const QVariant& valor) {
        exec(QStringLiteral("UPDATE VENDAS_PARAMETROS SET %1 = :V").arg(QLatin1String(coluna)),
             {{":V", valor}});
    }
};

TEST_F(DmCTeTest, ConfiguracaoSegueOsParametrosACadaChamada) {
    struct Caso {
        QVariant versao, ambiente, visualizar, ssl;
        TVersaoCTe versaoEsperada;
        TOrtaTipoAmbiente ambienteEsperado;
        bool visualizarEsperado;
        TSSLType sslEsperado;
    };
    const QVariant nulo;
    const QList<Caso> casos{
        {0, 1, "S", 5, TVersaoCTe::ve200, TOrtaTipoAmbiente::taHomologacao, true, TSSLType::LT_TLSv1_2},
        {1, 0, "N", 6, TVersaoCTe::ve300, TOrtaTipoAmbiente::taProducao, false, TSSLType::LT_TLSv1_3},
        // A version outside the list, after one that set 2.00, gives the default back.
        {2, nulo, "s", 1, TVersaoCTe::ve400, TOrtaTipoAmbiente::taProducao, false, TSSLType::LT_TLSv1_2},
        {0, 2, nulo, 3, TVersaoCTe::ve200, TOrtaTipoAmbiente::taProducao, false, TSSLType::LT_TLSv1_2},
        {nulo, 1, "S", nulo, TVersaoCTe::ve400, TOrtaTipoAmbiente::taHomologacao, true, TSSLType::LT_TLSv1_2},
    };
    TdmCTe dm(conexao(), 1);
    for (const Caso& c : casos) {
        definir("VERSAO_CTE", c.versao);
        definir("AMBIENTE", c.ambiente);
        definir("VISUALIZAR", c.visualizar);
        definir("SSL_TIPO", c.ssl);
        dm.ConfiguraCTe();
        const QString rotulo =
            QStringLiteral("%1/%2/%3/%4")
                .arg(c.versao.toString(), c.ambiente.toString(), c.visualizar.toString(), c.ssl.toString());
        TConfiguracoesCTe& k = dm.OrtaCTe().Configuracoes();
        EXPECT_EQ(k.Geral().VersaoDF(), c.versaoEsperada) << rotulo.toStdString();
        EXPECT_EQ(k.WebServices().Ambiente, c.ambienteEsperado) << rotulo.toStdString();
        EXPECT_EQ(k.WebServices().Visualizar, c.visualizarEsperado) << rotulo.toStdString();
        EXPECT_EQ(k.WebServices().SSLType(), c.sslEsperado) << rotulo.toStdString();
    }
}

TEST_F(DmCTeTest, CertificadoPastasEDacteDosParametros) {
    const QString pfx = pastaCertificados() + QStringLiteral("titular.pfx");
    definir("SENHACERTIFICADO", cifrarSegredo(QStringLiteral("senha123")));
    definir("CAMINHO_CERTIFICADO", QStringLiteral(" ") + pfx + QStringLiteral(" "));
    definir("LOGOMARCA", QStringLiteral("/logos/empresa.png"));
    TdmCTe dm(conexao(), 1);
    dm.ConfiguraCTe();
    TConfiguracoesCTe& k = dm.OrtaCTe().Configuracoes();
    // The password is stored encrypted and reaches the component in clear.
    EXPECT_NE(escalar("SELECT SENHACERTIFICADO FROM VENDAS_PARAMETROS").toString(),
              QStringLiteral("senha123"));
    EXPECT_EQ(k.Certificados().Senha(), QByteArray("senha123"));
    EXPECT_EQ(k.Certificados().ArquivoPFX(), pfx);
    EXPECT_EQ(k.WebServices().UF(), QStringLiteral("PR"));
    // Requests and answers go to today's CT-e folder.
    EXPECT_TRUE(k.Arquivos().PathSalvar().startsWith(pastaPrograma() + "/cte"))
        << k.Arquivos().PathSalvar().toStdString();
    EXPECT_TRUE(k.Arquivos().SepararPorCNPJ);
    EXPECT_EQ(k.WebServices().Tentativas(), 15);
    TOrtaCTeDACTeRL& d = dm.DACTE();
    EXPECT_EQ(dm.OrtaCTe().DACTE, &d);
    EXPECT_EQ(d.TipoDACTE(), TOrtaTipoImpressao::tiRetrato);
    EXPECT_EQ(d.PastaPDF, pastaPrograma() + "/pdf");
    EXPECT_EQ(d.Logo, QStringLiteral("/logos/empresa.png"));
    EXPECT_EQ(d.Sistema, QStringLiteral("SOFT | 4133330000 41999990000"));
    EXPECT_EQ(d.Site, QStringLiteral("https://soft.example"));
    EXPECT_EQ(d.MargemEsquerda, 5);
}

TEST(AvisoStatusCTe, TextosDaJanelaDeEspera) {
    using S = TStatusOrtaCTe;
    using A = AvisoStatus::Acao;
    const struct {
        S status;
        A acao;
        const char* texto;
    } casos[] = {
        {S::stCTeIdle, A::Esconder, ""},
        {S::stCTeStatusServico, A::Mostrar, "Verificando Status do servico..."},
        {S::stCTeRecepcao, A::Mostrar, "Enviando dados do CTe..."},
        {S::stCTeRetRecepcao, A::Mostrar, "Recebendo dados do CTe..."},
        {S::stCTeConsulta, A::Mostrar, "Consultando CTe..."},
        {S::stCTeCancelamento, A::Mostrar, "Enviando cancelamento de CTe..."},
        {S::stCTeInutilizacao, A::Mostrar, "Enviando pedido de Inutilização..."},
        {S::stCTeRecibo, A::Mostrar, "Consultando Recibo de Lote..."},
        {S::stCTeCadastro, A::Mostrar, "Consultando Cadastro..."},
        {S::stCTeEmail, A::Mostrar, "Enviando Email..."},
        {S::stCTeCCe, A::Manter, ""},
        {S::stCTeEvento, A::Manter, ""},
    };
    for (const auto& c : casos) {
        const AvisoStatus a = avisoStatus(c.status);
        EXPECT_EQ(a.acao, c.acao) << c.texto;
        EXPECT_EQ(a.texto, QString::fromUtf8(c.texto));
    }
}

TEST_F(DmCTeTest, MudancaDeStatusChegaAJanelaSoQuandoMudaOQueMostra) {
    TdmCTe dm(conexao(), 1);
    QStringList vistos;
    dm.aoMudarStatus = [&](const AvisoStatus& a) {
        vistos << (a.acao == AvisoStatus::Acao::Esconder ? QStringLiteral("-") : a.texto);
    };
    for (auto s : {TStatusOrtaCTe::stCTeConsulta, TStatusOrtaCTe::stCTeEvento, TStatusOrtaCTe::stCTeIdle})
        dm.OrtaCTe().SetStatus(s);
    EXPECT_EQ(vistos, (QStringList{"Consultando CTe...", "-"}));
}

} // namespace
} // namespace ortaga::test

namespace ortaga::test {
namespace {

using namespace ortaga::cte_docs;

// The data module made at start follows the company logged in at each configuration.
TEST_F(CteTeste, ModuloDoProgramaSegueAEmpresaDaSessao) {
    exec("DELETE FROM VENDAS_PARAMETROS");
    for (const auto& [empresa, uf] : {std::pair{1, "PR"}, std::pair{2, "SC"}})
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, UF, PATH_PDF_CTE) VALUES (:E, :U, :P)",
             {{":E", empresa}, {":U", QLatin1String(uf)}, {":P", QStringLiteral("/pdf/%1").arg(empresa)}});
    Sessao sessao;
    sessao.empresa = 1;
    TdmCTe dm(conexao(), sessao);
    dm.ConfiguraCTe();
    EXPECT_EQ(dm.DACTE().PastaPDF, QStringLiteral("/pdf/1"));
    sessao.empresa = 2;
    dm.ConfiguraCTe();
    EXPECT_EQ(dm.DACTE().PastaPDF, QStringLiteral("/pdf/2"));
    EXPECT_EQ(dm.OrtaCTe().Configuracoes().WebServices().UF(), QStringLiteral("SC"));
}

} // namespace
} // namespace ortaga::test
