// The users' guide (docs/manual) against the program: every menu item has its heading on its menu's page,
// and the guide's pictures are the windows themselves, opened on a demo shop made by the first run and
// rendered at 1366 x 768. The pictures go to the build folder; with ORTAGA_IMAGENS_MANUAL set (see
// scripts/screenshots.sh) they go there instead, which is how docs/manual/imagens is made.
#include "FormsFixture.h"

#include "Dados.h"
#include "DmNFe.h"
#include "OrtaNFe.h"
#include "Programa.h"
#include "ServicoNFCe.h"
#include "ServicoNFe.h"
#include "ServidorHttps.h"
#include "TestSupport.h"
#include "UUsuarios.h"
#include "uAcesso.h"
#include "uCadProduto.h"
#include "uCaixaPDV.h"
#include "uConfInicial.h"
#include "uConfig.h"
#include "uConfigDatabase.h"
#include "uEmpresa.h"
#include "uFechaVenda.h"
#include "uPDV.h"
#include "uPrincipal.h"
#include "uProdutos.h"
#include "uResumoCaixa.h"
#include "uTDI.h"
#include "uTerminais.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace ortaga;
using ortaga::test::FormsTest;

namespace {

const QString PastaManual = QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/../../../docs/manual");
constexpr QSize Tela{1366, 768};

// The pages of the guide: file name -> text.
std::map<QString, QString> paginasManual() {
    std::map<QString, QString> r;
    for (const QString& nome : QDir(PastaManual).entryList({QStringLiteral("*.md")}, QDir::Files)) {
        QFile f(QDir(PastaManual).filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            r[nome] = QString::fromUtf8(f.readAll());
    }
    return r;
}

// A heading's text; one heading may name several items, separated by " / " (an item whose caption
// changes with the company, "NFC-e / SAT").
QStringList titulos(const QString& pagina, int nivelMinimo) {
    QStringList r;
    static const QRegularExpression titulo(QStringLiteral(R"(^(#+)\s+(.+?)\s*$)"),
                                           QRegularExpression::MultilineOption);
    for (auto m = titulo.globalMatch(pagina); m.hasNext();) {
        const auto t = m.next();
        if (t.captured(1).size() >= nivelMinimo)
            for (const QString& parte : t.captured(2).split(QStringLiteral(" / ")))
                r << parte.simplified();
    }
    return r;
}

class ManualTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        if (HasFatalFailure())
            return;
        const QByteArray destino = qgetenv("ORTAGA_IMAGENS_MANUAL");
        m_saida = destino.isEmpty() ? test::binaryDir() + QStringLiteral("/manual-imagens")
                                    : QString::fromLocal8Bit(destino);
        ASSERT_TRUE(QDir().mkpath(m_saida));
    }

    // The window rendered as the user sees it: maximised ones (the main window, the sale screen) at the
    // screen's size, the others at their own.
    void foto(QWidget& w, const QString& nome) {
        if (w.isMaximized() || qobject_cast<TfrmPrincipal*>(&w)) {
            w.setWindowState(Qt::WindowNoState);
            w.resize(Tela);
        }
        QCoreApplication::processEvents();
        const QImage imagem = w.grab().toImage().convertToFormat(QImage::Format_RGB888);
        const QString arquivo = QDir(m_saida).filePath(nome + QStringLiteral(".png"));
        EXPECT_TRUE(imagem.save(arquivo, "PNG", 0)) << arquivo.toStdString();
        m_feitas << nome;
    }

    // A menu command whose window is pictured: a dialog (pictured, then closed) or a tab of the main window,
    // shown on its page `pagina` when one is named.
    void retratar(TfrmPrincipal& w, const char* comando, const QString& nome, const QString& pagina = {}) {
        w.MnFecharJanelasClick();
        bool dialogo = false;
        passos.push_back([&, nome](QDialog& d) {
            dialogo = true;
            foto(d, nome);
            d.done(QDialog::Rejected);
        });
        const qsizetype antes = mensagens.mostradas().size();
        QAction* a = w.acao(comando);
        ASSERT_TRUE(a) << comando;
        a->trigger();
        QCoreApplication::processEvents();
        if (!dialogo) {
            passos.pop_back();
            QTabWidget* abas = w.FTDI ? w.FTDI->GetPageControl() : nullptr;
            if (abas && abas->count() > 0) {
                for (QTabBar* b : abas->currentWidget()->findChildren<QTabBar*>())
                    for (int i = 0; i < b->count(); ++i)
                        if (!pagina.isEmpty() && b->tabText(i) == pagina)
                            b->setCurrentIndex(i);
                foto(w, nome);
            } else {
                ADD_FAILURE() << comando << " (" << nome.toStdString() << ") não abriu janela: "
                              << mensagens.textos().mid(antes).join('|').toStdString();
            }
        }
        w.MnFecharJanelasClick();
    }

    QString m_saida;
    QStringList m_feitas;
};

// Every item of every menu of the main window, as the window builds them, is a heading of that menu's page
// (the page whose title is "Menu <name>").
TEST_F(ManualTest, CadaItemDoMenuTemTituloNaPaginaDoSeuMenu) {
    criaEmpresa();
    TfrmPrincipal janela(*contexto);
    const auto paginas = paginasManual();
    ASSERT_FALSE(paginas.empty()) << PastaManual.toStdString();
    QStringList faltam;
    int itens = 0;
    for (QMenu* menu : janela.menus()) {
        const QString nomeMenu = menu->title().remove(QLatin1Char('&')).simplified();
        const QString titulo = QStringLiteral("Menu ") + nomeMenu;
        const QString* pagina = nullptr;
        for (const auto& [arquivo, texto] : paginas)
            if (titulos(texto, 1).value(0) == titulo)
                pagina = &texto;
        if (!pagina) {
            faltam << QStringLiteral("página \"# %1\"").arg(titulo);
            continue;
        }
        const QStringList nomes = titulos(*pagina, 2);
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            ++itens;
            const QString item = a->text().remove(QLatin1Char('&')).simplified();
            if (!nomes.contains(item))
                faltam << nomeMenu + QStringLiteral(" > ") + item;
        }
    }
    EXPECT_GT(itens, 140);
    EXPECT_TRUE(faltam.isEmpty()) << faltam.join('\n').toStdString();
}

// The demo shop from its first run, through the windows as its owner types; each window the guide shows is
// pictured, and every picture the guide's pages show is one of them.
TEST_F(ManualTest, ImagensDoManualSaemDasJanelas) {
    const QDir programa(pastaPrograma());
    ASSERT_TRUE(QFile::link(test::programDir() + QStringLiteral("/NFe"), programa.filePath("NFe")));
    ASSERT_TRUE(QFile::copy(test::municipiosIbge(), programa.filePath("OrtaIBGE.txt")));
    contexto->definirServico(std::make_shared<ReinicioPrograma>(ReinicioPrograma{[] {}}));
    // The authority's addresses of the NFC-e's QR code (an off-line NFC-e reaches no authority).
    const QString ini = programa.filePath("servicos.ini");
    QFile servicos(ini);
    ASSERT_TRUE(servicos.open(QIODevice::WriteOnly));
    servicos.write("[NFCe_SP_H]\n"
                   "URL-QRCode=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode\n"
                   "URL-ConsultaNFCe=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta\n"
                   "URL-QRCode_2.00=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode\n"
                   "URL-ConsultaNFCe_2.00=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta\n");
    servicos.close();
    const std::function<void(fiscal::nfe::TOrtaNFe&)> aoConfigurar = [ini](fiscal::nfe::TOrtaNFe& nfe) {
        nfe.Configuracoes().Arquivos().SetIniServicos(ini);
        nfe.Configuracoes().WebServices().Params.clear();
        nfe.LerParamsIni(false);
    };
    contexto->servico<pos_fiscal::ServicoNFCe>().aoConfigurarModulo = aoConfigurar;
    contexto->servico<nfe::ServicoNFe>().aoConfigurarModulo = aoConfigurar;
    mensagens.confirmacaoPadrao = Mensagens::Resposta::Sim;
    // Typed key by key, as the owner types (the windows check a field when it is edited).
    const auto digitar = [](QWidget* w, const QString& texto) {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        QTest::keyClicks(w, texto);
    };
    const auto escolher = [](QComboBox* c, const QString& texto) {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    };

    // ---- The first run.
    passos.push_back([&](QDialog& d) {
        auto& c = como<TFrmConfInicial>(d);
        QTest::mouseClick(c.btnAvancar, Qt::LeftButton);
        escolher(c.cbTipoAplicativo, QStringLiteral("NFC-e"));
        escolher(c.cbRegime, QStringLiteral("1 - Simples Nacional"));
        foto(d, QStringLiteral("primeiros-passos"));
        QTest::mouseClick(c.btnConcluir, Qt::LeftButton);
    });
    passos.push_back([&](QDialog& d) {
        auto& e = como<TfrmEmpresa>(d);
        e.edtCNPJ->setFocus(); // a masked field: the digits from its start
        e.edtCNPJ->home(false);
        QTest::keyClicks(e.edtCNPJ, QStringLiteral("11222333000181"));
        digitar(e.edtRazao, QStringLiteral("MERCEARIA MODELO LTDA"));
        digitar(e.edtFantasia, QStringLiteral("MERCEARIA MODELO"));
        digitar(e.edtIE, QStringLiteral("ISENTO"));
        digitar(e.edtEndereco, QStringLiteral("RUA DAS FLORES"));
        digitar(e.edtNumero, QStringLiteral("10"));
        digitar(e.edtBairro, QStringLiteral("CENTRO"));
        digitar(e.edtCidade, QStringLiteral("SAO PAULO"));
        escolher(e.cbUF, QStringLiteral("SP"));
        e.edtCEP->setFocus();
        e.edtCEP->home(false);
        QTest::keyClicks(e.edtCEP, QStringLiteral("01001000"));
        digitar(e.edtFone, QStringLiteral("1133334444"));
        digitar(e.edtEmail, QStringLiteral("dono@mercearia.com.br"));
        foto(d, QStringLiteral("empresa"));
        QTest::keyClick(&e, Qt::Key_F10);
    });
    passos.push_back([&](QDialog& d) {
        auto& u = como<TFrmUsuarios>(d);
        digitar(u.DBEdit1, QStringLiteral("ADMIN"));
        digitar(u.edtSenha, QStringLiteral("Senha#123"));
        digitar(u.edtConfirma, QStringLiteral("Senha#123"));
        foto(d, QStringLiteral("usuario"));
        QTest::mouseClick(u.btnGravar, Qt::LeftButton);
    });
    passos.push_back([&](QDialog& d) {
        auto& a = como<TfrmAcesso>(d);
        // The database settings, as a terminal of a shop's network sets them.
        // It runs its own loop: pictured and closed from inside it.
        bool banco = false;
        QTimer::singleShot(0, &a, [&] {
            if (auto* j = qobject_cast<QDialog*>(QApplication::activeModalWidget()); j && j != &a) {
                banco = true;
                foto(*j, QStringLiteral("banco-dados"));
                j->reject();
            }
        });
        QTest::mouseClick(a.SpeedButton3, Qt::LeftButton);
        EXPECT_TRUE(banco) << "Configurar banco de dados";
        escolher(a.CbUsuario, QStringLiteral("ADMIN"));
        digitar(a.edtSenha, QStringLiteral("Senha#123"));
        foto(d, QStringLiteral("acesso"));
        QTest::keyClick(a.edtSenha, Qt::Key_Return);
    });
    dados->abrirConfiguracaoBanco = [] { admin::abrirConfiguracaoBanco(); }; // as the program sets it
    TfrmPrincipal w(*contexto);
    w.carregarAoMostrar = false;
    w.CarregaSistema();
    ASSERT_EQ(dados->vUsuario, QStringLiteral("ADMIN")) << mensagens.textos().join('|').toStdString();
    ASSERT_EQ(janelas, (QStringList{"FrmConfInicial", "frmEmpresa", "FrmUsuarios", "frmAcesso"}));
    w.show();
    foto(w, QStringLiteral("principal"));

    // ---- The fiscal settings (certificate and CSC), the terminal's printer, two products.
    passos.push_back([&](QDialog& d) {
        auto& t = como<TfrmConfig>(d);
        digitar(t.campo(admin::PapelConfig::CaminhoCertificado),
                test::pastaCertificados() + QStringLiteral("titular.pfx"));
        digitar(t.campo(admin::PapelConfig::SenhaCertificado), QString::fromLatin1(test::kSenhaCertificados));
        const auto& campos = admin::camposConfig();
        for (size_t i = 0; i < campos.size(); ++i) {
            if (qstrcmp(campos[i].coluna, "IDTOKEN") == 0)
                digitar(t.campos[i], QStringLiteral("1"));
            if (qstrcmp(campos[i].coluna, "TOKEN") == 0)
                digitar(t.campos[i], QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"));
        }
        foto(d, QStringLiteral("fiscal-configuracoes"));
        QTest::keyClick(&t, Qt::Key_F10);
    });
    w.acao("MnConfig")->trigger();
    const QString impresso = programa.filePath(QStringLiteral("cupom.prn"));
    passos.push_back([&](QDialog& d) {
        auto& t = como<TfrmTerminais>(d);
        escolher(static_cast<QComboBox*>(t.campo("MODELO")), QStringLiteral("EPSON"));
        static_cast<QComboBox*>(t.campo("PORTA"))->setEditText(QStringLiteral("file:") + impresso);
        foto(d, QStringLiteral("terminais"));
        QTest::keyClick(&t, Qt::Key_F10);
    });
    w.acao("erminais1")->trigger();
    const struct {
        const char* descricao;
        const char* barras;
        const char* preco;
    } produtos[] = {{"ARROZ TIPO 1 5KG", "7891000315507", "25,00"},
                    {"FEIJAO CARIOCA 1KG", "7891000100103", "8,50"}};
    for (const auto& p : produtos) {
        passos.push_back([&, p](QDialog& d) {
            auto& c = como<TFrmCadProduto>(d);
            digitar(c.edtDescricao, QString::fromUtf8(p.descricao));
            digitar(c.edtCodBarra, QLatin1String(p.barras));
            digitar(c.edtPrVenda, QLatin1String(p.preco));
            digitar(c.edtQtdAtual, QStringLiteral("50"));
            digitar(c.edtNCM, QStringLiteral("10063021"));
            escolher(c.cbGrupo, QStringLiteral("GERAL"));
            c.PageControl1->setCurrentWidget(c.tsImpostos);
            escolher(c.cbOrigem, c.cbOrigem->itemText(0));
            escolher(c.cbSitTrib, QStringLiteral("Tributado"));
            c.PageControl1->setCurrentIndex(0);
            if (!m_feitas.contains(QStringLiteral("produto")))
                foto(d, QStringLiteral("produto"));
            QTest::keyClick(&c, Qt::Key_F5);
        });
        w.acao("MNProdutos")->trigger();
        auto* lista = w.FTDI ? w.FTDI->findChild<TfrmProdutos*>() : nullptr;
        ASSERT_TRUE(lista);
        QTest::keyClick(lista, Qt::Key_F2);
        w.MnFecharJanelasClick();
    }
    ASSERT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTO")).toInt(), 2)
        << mensagens.textos().join('|').toStdString();

    // ---- The sale screen: the register opened, two products scanned, the payment, an NFC-e issued
    // off-line (no authority here), the closing's summary.
    passos.push_back([](QDialog&) {}); // the shop's opening picture
    passos.push_back([&](QDialog& d) {
        auto& pdv = como<TFrmPDV>(d);
        passos.push_back([&](QDialog& a) {
            auto& f = como<TfrmAbreCaixa>(a);
            digitar(f.edtValor, QStringLiteral("100,00"));
            foto(a, QStringLiteral("abre-caixa"));
            QTest::mouseClick(f.btnAbrir, Qt::LeftButton);
        });
        QTest::keyClick(&pdv, Qt::Key_F2);
        for (const auto& p : produtos) {
            pdv.EdtProdutoP->setFocus();
            QTest::keyClicks(pdv.EdtProdutoP, QLatin1String(p.barras));
            QTest::keyClick(pdv.EdtProdutoP, Qt::Key_Return);
        }
        foto(d, QStringLiteral("pdv"));
        passos.push_back([&](QDialog& f) {
            auto& v = como<TfrmFechaVenda>(f);
            foto(f, QStringLiteral("fecha-venda"));
            v.JVDBGrid1->setCurrentCell(0, 2);
            v.edtValor->setFocus();
            v.edtValor->selectAll();
            QTest::keyClicks(v.edtValor, QStringLiteral("40,00"));
            QTest::keyClick(v.edtValor, Qt::Key_Return);
            ASSERT_EQ(v.PageControl1->currentIndex(), 1) << mensagens.textos().join('|').toStdString();
            foto(f, QStringLiteral("fecha-venda-finaliza"));
            QTest::keyClick(&v, Qt::Key_F3);
        });
        QTest::keyClick(&pdv, Qt::Key_F7);
        passos.push_back([&](QDialog& r) {
            foto(r, QStringLiteral("resumo-caixa"));
            r.done(QDialog::Rejected);
        });
        QTest::keyClick(&pdv, Qt::Key_F2);
        d.done(QDialog::Rejected);
    });
    w.acao("MnPDV")->trigger();
    EXPECT_EQ(escalar(QStringLiteral("SELECT SITUACAO FROM NFCE_MASTER WHERE CHAVE IS NOT NULL")).toString(),
              QStringLiteral("O"))
        << mensagens.textos().join('|').toStdString();

    // ---- The windows of each menu the guide shows.
    const struct {
        const char* comando;
        const char* imagem;
        const char* pagina = "";
    } casosJanela[] = {
        {"MnEmpresa", "sistema-empresa"},
        {"MnUsuarios", "sistema-usuarios"},
        {"MnBackup", "sistema-backup"},
        {"MnPessoas", "administrativo-pessoas"},
        {"MNFPG", "administrativo-formas-pagamento"},
        {"MNProdutos", "estoque-produtos"},
        {"MNAcerta", "estoque-ajusta-estoque"},
        {"Etiquetas1", "estoque-etiquetas"},
        {"MnCR", "financeiro-receber"},
        {"MNCP", "financeiro-pagar"},
        {"MnCaixa", "financeiro-caixa"},
        {"MnOramento", "movimento-orcamento"},
        {"MnCompra", "movimento-compras"},
        {"MnConsultaMov", "movimento-consultar"},
        {"MnNFCe", "fiscal-nfce", "Contingência"},
        {"MnNFe", "fiscal-nfe"},
        {"MNIBPT", "fiscal-ibpt"},
        {"MNSpedFiscal", "arquivos-sped-fiscal"},
        {"MNSpedContribuies", "arquivos-sped-contribuicoes"},
        {"MNSintegra", "arquivos-sintegra"},
    };
    for (const auto& j : casosJanela)
        retratar(w, j.comando, QLatin1String(j.imagem), QString::fromUtf8(j.pagina));

    // Every picture a page shows is made here, and every picture made is shown somewhere.
    QSet<QString> mostradas;
    static const QRegularExpression imagem(QStringLiteral(R"(\]\(imagens/([\w-]+)\.png\))"));
    for (const auto& [arquivo, texto] : paginasManual())
        for (auto m = imagem.globalMatch(texto); m.hasNext();)
            mostradas.insert(m.next().captured(1));
    const QSet<QString> feitas(m_feitas.begin(), m_feitas.end());
    EXPECT_EQ(QStringList(mostradas.subtract(feitas).values()), QStringList()) << "mostradas e não feitas";
    QSet<QString> soltas = feitas;
    for (const auto& [arquivo, texto] : paginasManual())
        for (auto m = imagem.globalMatch(texto); m.hasNext();)
            soltas.remove(m.next().captured(1));
    EXPECT_EQ(QStringList(soltas.values()), QStringList()) << "feitas e não mostradas";
    // The committed pictures are these.
    for (const QString& nome : feitas)
        EXPECT_TRUE(QFile::exists(PastaManual + QStringLiteral("/imagens/") + nome + QStringLiteral(".png")))
            << nome.toStdString();
}

} // namespace
