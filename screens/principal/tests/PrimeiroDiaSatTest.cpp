// A new SAT shop's first day through the windows alone: the first run, the SAT settings, the maker's library
// chosen in Sistema -> Terminais and the device queried, one product, the register, two sales whose CF-e a
// stand-in device issues (the answer of the second lost and recovered by its session), the last CF-e
// cancelled on the SAT screen and the closing with the day's XML zip.
#include "PrimeiroDia.h"

#include "ConfigSistema.h"
#include "Dados.h"
#include "Erro.h"
#include "Programa.h"
#include "RecibosNFCe.h"
#include "SatTeste.h"
#include "TestSupport.h"
#include "UUsuarios.h"
#include "ZipLeitura.h"
#include "uAcesso.h"
#include "uCadProduto.h"
#include "uCaixaPDV.h"
#include "uConfInicial.h"
#include "uConfig.h"
#include "uEmpresa.h"
#include "uFechaVenda.h"
#include "uPDV.h"
#include "uPrincipal.h"
#include "uProdutos.h"
#include "uResumoCaixa.h"
#include "uSat.h"
#include "uSplash.h"
#include "uTDI.h"
#include "uTerminais.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace ortaga;
using ortaga::test::PrimeiroDiaTeste;

namespace primeiro_dia_sat {

const QString Cnpj = QStringLiteral("07345182000181"); // the issuer of the device's sample CF-e

// An access key of today for CF-e number `n` of the sample's device, with its check digit.
QString chaveDeHoje(int n) {
    const QString base = QStringLiteral("35") + QDate::currentDate().toString(QStringLiteral("yyMM")) + Cnpj +
                         QStringLiteral("59000123456") +
                         QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')) + QStringLiteral("654323");
    int soma = 0, peso = 2;
    for (qsizetype i = base.size() - 1; i >= 0; --i) {
        soma += base[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return base + QString::number(resto < 2 ? 0 : 11 - resto);
}

// The device's answer to an accepted sale: the sample CF-e issued today as number `n` ("$S"/"$C" for the
// session, as the stand-in library fills them).
QString vendaAceita(const char* sessao, int n) {
    QString xml = QString::fromUtf8(test::exemploSat("cfe-sat-008.xml"));
    xml.replace(QStringLiteral("35240507345182000181590001234560001236543237"), chaveDeHoje(n));
    xml.replace(
        QStringLiteral("<dEmi>20240510</dEmi>"),
        QStringLiteral("<dEmi>%1</dEmi>").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
    xml.replace(QStringLiteral("<nCFe>000123</nCFe>"),
                QStringLiteral("<nCFe>%1</nCFe>").arg(n, 6, 10, QLatin1Char('0')));
    return QString::fromLatin1(sessao) +
           QStringLiteral("|06000|0000|Emitido com sucesso + conteudo notas.|||") +
           QString::fromLatin1(xml.toUtf8().toBase64()) + QLatin1Char('|') +
           QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("143000|CFe") +
           chaveDeHoje(n) + QStringLiteral("|25.00||QRCODE");
}

// The device's answer to the cancellation of CF-e number `n`: the sample cancellation of it, numbered `c`.
QString cancelamentoAceito(int n, int c) {
    QString xml = QString::fromUtf8(test::exemploSat("canc-sat-008.xml"));
    xml.replace(QStringLiteral("CFe35240507345182000181590001234560001236543237"),
                QStringLiteral("CFe") + chaveDeHoje(n));
    xml.replace(QStringLiteral("CFe35240507345182000181590001234560001241122333"),
                QStringLiteral("CFe") + chaveDeHoje(c));
    xml.replace(QStringLiteral("20240510"), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    return QStringLiteral("$S|07000|0000|Cupom cancelado com sucesso + conteudo CF-e-SAT cancelado.|||") +
           QString::fromLatin1(xml.toUtf8().toBase64()) + QLatin1Char('|') +
           QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("144512|CFe") +
           chaveDeHoje(c) + QStringLiteral("|25.00||QRCODE");
}

QStringList nomesNoZip(const QString& arquivo) {
    try {
        const admin::ZipLeitura z(arquivo, QStringLiteral("(não abriu)"), {1 << 20, 1 << 24, 100});
        QStringList r;
        for (qint64 i = 0; i < z.entradas(); ++i)
            r << z.nome(i);
        r.sort();
        return r;
    } catch (const Erro& e) {
        return {e.mensagem()};
    }
}

class PrimeiroDiaSatTest : public PrimeiroDiaTeste {
protected:
    void SetUp() override {
        PrimeiroDiaTeste::SetUp();
        if (HasFatalFailure())
            return;
        const QDir programa(pastaPrograma());
        ASSERT_TRUE(QFile::copy(test::municipiosIbge(), programa.filePath("OrtaIBGE.txt")));
        // The maker's library where the shop installed it, outside the default folders.
        ASSERT_NO_FATAL_FAILURE(m_sat.carregar(programa.filePath("fabricante/Epson")));
        m_biblioteca = m_sat.biblioteca;
        responde("ConsultarSAT", QStringLiteral("$S|08000|SAT em operação||"));
        responde(
            "ConsultarStatusOperacional",
            QStringLiteral("$S|10000|Resposta com Sucesso.|0000||900004019|DHCP|10.0.0.5|00:11:22:33:44:55|"
                           "255.255.255.0|10.0.0.1|8.8.8.8|8.8.4.4|CONECTADO|ALTO|4 GB|120 MB|20240510143000|"
                           "01.00.00|0.08|000123|L1|L2|20240510143000|20240510150000|20230101000000|"
                           "20280101000000|0"));
        // The installation's software-house CNPJ, as the set-up writes it.
        QFile ini(programa.filePath("Configuracoes.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[SAT]\nCNPJSoftwareHouse=11222333000181\n");
        ini.close();
        contexto->definirServico(
            std::make_shared<ReinicioPrograma>(ReinicioPrograma{[this] { ++reinicios; }}));
        m_recibos = std::make_unique<pos_fiscal::RecibosNFCe>(conexao());
        contexto->definirServicosVenda(m_recibos.get(), contexto->ordensServico());
        mensagens.confirmacaoPadrao = Mensagens::Resposta::Sim;
    }
    void TearDown() override {
        contexto->definirServicosVenda(nullptr, contexto->ordensServico());
        PrimeiroDiaTeste::TearDown();
    }

    void responde(const char* funcao, const QString& resposta) { m_sat.responde(funcao, resposta); }
    int chamadas(const QString& funcao) const {
        return int(m_sat.chamadas().count(funcao + QLatin1Char('(')));
    }
    QString impresso() const { return QDir(pastaPrograma()).filePath(QStringLiteral("cupom.prn")); }

    test::DispositivoSatTeste m_sat;
    QString m_biblioteca;
    std::unique_ptr<pos_fiscal::RecibosNFCe> m_recibos;
    int reinicios = 0;
};

TEST_F(PrimeiroDiaSatTest, LojaSatVendeRecuperaUmaRespostaPerdidaCancelaEFecha) {
    // ---- First run: SAT (no NFC-e series asked), the company, the first user, the login.
    passos.push_back([](QDialog& d) {
        auto& c = como<TFrmConfInicial>(d);
        QTest::mouseClick(c.btnAvancar, Qt::LeftButton);
        escolher(c.cbTipoAplicativo, QStringLiteral("SAT"));
        EXPECT_FALSE(c.edtSerieNFCe->isVisible()) << "a SAT shop has no NFC-e series";
        escolher(c.cbRegime, QStringLiteral("1 - Simples Nacional"));
        QTest::mouseClick(c.btnConcluir, Qt::LeftButton);
    });
    passosEmpresaUsuarioELogin({Cnpj, QStringLiteral("MERCEARIA BOA VISTA LTDA"), QStringLiteral("BOA VISTA"),
                                QStringLiteral("111111110110"), QStringLiteral("5"),
                                QStringLiteral("dono@boavista.com.br")});
    TfrmPrincipal w(*contexto);
    w.carregarAoMostrar = false;
    w.CarregaSistema();
    ASSERT_EQ(janelas, (QStringList{"FrmConfInicial", "frmEmpresa", "FrmUsuarios", "frmAcesso"}))
        << mensagens.textos().join('|').toStdString();
    w.show();
    ASSERT_EQ(texto("SELECT TIPO_APLICATIVO FROM VENDAS_PARAMETROS"), "S");

    // ---- Fiscal -> Configurações, SAT page: the activation code and the "Assinatura AC".
    passos.push_back([this](QDialog& d) {
        auto& t = como<TfrmConfig>(d);
        digitar(campoConfig(t, "CODIGO_ATIVACAO"), QStringLiteral("12345678"));
        digitar(campoConfig(t, "CODIGO_VINCULACAO"), QStringLiteral("ASSINATURA DO AC DA LOJA"));
        QTest::keyClick(&t, Qt::Key_F10);
        EXPECT_TRUE(mensagens.textos().join('|').contains(QStringLiteral("Dados gravados com sucesso!")))
            << mensagens.textos().join('|').toStdString();
    });
    w.acao("MnConfig")->trigger();

    // ---- Sistema -> Terminais: the receipt printer on a file; the maker's library chosen with the SAT
    // page's button (its folder allowed) and the device queried: the serial number fills and is kept.
    passos.push_back([this](QDialog& d) {
        auto& t = como<TfrmTerminais>(d);
        escolher(static_cast<QComboBox*>(t.campo("MODELO")), QStringLiteral("EPSON"));
        auto* porta = static_cast<QComboBox*>(t.campo("PORTA"));
        porta->setFocus();
        porta->setEditText("file:" + impresso());
        ASSERT_TRUE(t.pgcTerminais->isTabVisible(1));
        t.pgcTerminais->setCurrentIndex(1);
        t.escolherBiblioteca = [this](const QString&) { return m_biblioteca; };
        QTest::mouseClick(t.btnDll, Qt::LeftButton);
        mensagens.limpar();
        QTest::mouseClick(t.btnConsultar, Qt::LeftButton);
        EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral(
                                          "10000-Resposta com Sucesso.\rEstado de Operação: DESBLOQUEADO")});
        QTest::keyClick(&t, Qt::Key_F10);
    });
    w.acao("erminais1")->trigger();
    EXPECT_EQ(
        texto(
            "SELECT NUMERO_SERIE_SAT || ' ' || TIPO_SAT_DLL || ' ' || CAMINHO_SAT_DLL FROM VENDAS_TERMINAIS"),
        "900004019 SAT " + m_biblioteca)
        << mensagens.textos().join('|').toStdString();

    // ---- One product typed into the product form.
    passos.push_back([this](QDialog& d) {
        auto& p = como<TFrmCadProduto>(d);
        digitarProduto(p, QStringLiteral("ARROZ TIPO 1 5KG"), QStringLiteral("25,00"), QStringLiteral("10"),
                       QStringLiteral("10063021"));
        QTest::keyClick(&p, Qt::Key_F5);
    });
    produtoPelaLista(w);
    ASSERT_EQ(texto("SELECT COUNT(*) FROM PRODUTO"), "1") << mensagens.textos().join('|').toStdString();
    w.MnFecharJanelasClick();

    // ---- The register opened, two sales: the first CF-e answered, the second's answer lost.
    responde("EnviarDadosVenda", vendaAceita("$S", 1));
    passos.push_back([](QDialog& d) { como<TfrmSplash>(d); });
    passos.push_back([&, this](QDialog& d) {
        auto& pdv = como<TFrmPDV>(d);
        abrirCaixa(pdv, QStringLiteral("100,00"));
        if (HasFatalFailure())
            return;

        vender(pdv, 1, QStringLiteral("25,00"), Qt::Key_F4);
        EXPECT_EQ(texto("SELECT LIST(SITUACAO) FROM NFCE_MASTER"), "T")
            << mensagens.textos().join('|').toStdString();
        EXPECT_EQ(texto("SELECT CHAVE FROM NFCE_MASTER"), chaveDeHoje(1));

        // The device issues the second CF-e but its answer never comes back, nor that of the queries: the
        // sale stays open; the second F4, the device answering for the sale's session, records that CF-e.
        responde("EnviarDadosVenda", QString());
        responde("ConsultarNumeroSessao", QString());
        vender(pdv, 1, QStringLiteral("25,00"), [this](TfrmFechaVenda& f) {
            mensagens.limpar();
            QTest::keyClick(&f, Qt::Key_F4);
            EXPECT_TRUE(
                mensagens.textos().join('|').contains(QStringLiteral("O SAT não respondeu ao envio do CFe")))
                << mensagens.textos().join('|').toStdString();
            EXPECT_FALSE(f.modelo().finalizada());
            EXPECT_EQ(texto("SELECT COUNT(*) FROM VENDAS_MASTER WHERE SITUACAO = 'F'"), "1");
            responde("ConsultarNumeroSessao=enviada", vendaAceita("$C", 2));
            QTest::keyClick(&f, Qt::Key_F4);
            EXPECT_TRUE(f.modelo().finalizada()) << mensagens.textos().join('|').toStdString();
        });
        EXPECT_EQ(chamadas(QStringLiteral("EnviarDadosVenda")), 2) << "one send per sale";
        EXPECT_EQ(texto("SELECT LIST(CHAVE, ' ') FROM (SELECT CHAVE FROM NFCE_MASTER ORDER BY CODIGO)"),
                  chaveDeHoje(1) + " " + chaveDeHoje(2));
        EXPECT_EQ(texto("SELECT COUNT(*) FROM VENDAS_MASTER WHERE SITUACAO = 'F'"), "2");
        EXPECT_EQ(texto("SELECT SUM(ENTRADA) - SUM(SAIDA) FROM CAIXA"), "150");

        // The closing: the summary, and the day's XML zip holding both CF-e.
        passos.push_back([](QDialog& r) {
            auto& resumo = como<TfrmResumoCaixa>(r);
            digitar(resumo.tela().edtDinheiro, QStringLiteral("150,00"));
            QTest::mouseClick(resumo.tela().btnFinalizar, Qt::LeftButton);
        });
        mensagens.limpar();
        QTest::keyClick(&pdv, Qt::Key_F2);
    });
    w.acao("MnPDV")->trigger();
    ASSERT_TRUE(janelas.contains("FrmPDV")) << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(texto("SELECT SITUACAO FROM CONTAS WHERE TIPO = 'S'"), "F")
        << mensagens.textos().join('|').toStdString();
    const QDate hoje = QDate::currentDate();
    const QString zip = pastaPrograma() + QStringLiteral("/backup/xml/CFe/%1/%2/%3.zip")
                                              .arg(Cnpj, hoje.toString(QStringLiteral("yyyyMM")),
                                                   hoje.toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(nomesNoZip(zip), (QStringList{QStringLiteral("AD") + chaveDeHoje(1) + QStringLiteral(".xml"),
                                            QStringLiteral("AD") + chaveDeHoje(2) + QStringLiteral(".xml")}))
        << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(mensagens.textos().join('|').contains(
        QStringLiteral("Backup dos arquivos XML realizado com sucesso!")))
        << mensagens.textos().join('|').toStdString();

    // ---- The SAT screen: the last CF-e cancelled with F2; its sale follows.
    responde("CancelarUltimaVenda", cancelamentoAceito(2, 3));
    w.acao("MnNFCe")->trigger();
    ASSERT_TRUE(w.FTDI);
    auto* sat = w.FTDI->findChild<TfrmSat*>();
    ASSERT_TRUE(sat) << mensagens.textos().join('|').toStdString();
    ASSERT_FALSE(sat->linhas().isEmpty());
    EXPECT_EQ(sat->linhas().first().numeroCfe, 2) << "the latest first";
    mensagens.limpar();
    QTest::keyClick(sat, Qt::Key_F2);
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Cancelamento realizado com sucesso!")))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(texto("SELECT LIST(SITUACAO, '') FROM (SELECT SITUACAO FROM NFCE_MASTER ORDER BY CODIGO)"),
              "TC");
    EXPECT_EQ(texto("SELECT LIST(SITUACAO, '') FROM (SELECT SITUACAO FROM VENDAS_MASTER WHERE SITUACAO <> "
                    "'X' ORDER BY CODIGO)"),
              "FC");
    EXPECT_EQ(chamadas(QStringLiteral("CancelarUltimaVenda")), 1);
}

} // namespace primeiro_dia_sat
