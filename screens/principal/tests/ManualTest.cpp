// The users' guide (docs/manual) against the program: every menu item has its heading on its menu's page,
// and the guide's pictures are the windows themselves, opened on a demo shop made by the first run and
// rendered at 1366 x 768. The pictures go to the build folder; with ORTAGA_IMAGENS_MANUAL set (see
// scripts/screenshots.sh) they go there instead, which is how docs/manual/imagens is made. Beside each
// picture goes the record of its window (size and texts); in the build folder it is compared with the
// committed one, so a committed picture older than its window fails. The key labels and menu paths the guide
// names in bold are checked against the windows its pictures show.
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
#include <QGroupBox>
#include <QImage>
#include <QLabel>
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

#include <map>
#include <optional>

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

// The texts a window shows, in the order it builds them: its title, and the visible buttons, labels, group
// boxes and tabs (with `tambemOcultos`, those of its other pages too). Dates, times, the test's folder, the
// computer's name and address and the internet's state change from run to run and are masked.
QStringList textosJanela(QWidget& janela, const QString& pasta, bool tambemOcultos = false) {
    QStringList r;
    const auto juntar = [&](QString t) {
        static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
        static const QRegularExpression data(QStringLiteral(R"(\d{2}/\d{2}/\d{4})"));
        static const QRegularExpression hora(QStringLiteral(R"(\d{2}:\d{2}(:\d{2})?)"));
        t.remove(tag).replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
        t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
        static const QRegularExpression ip(QStringLiteral(R"(\b\d{1,3}(\.\d{1,3}){3}\b)"));
        static const QRegularExpression internet(QStringLiteral(R"(^Internet: .*)"));
        if (!pasta.isEmpty())
            t.replace(pasta, QStringLiteral("<pasta>"));
        t.replace(ip, QStringLiteral("<ip>")).replace(internet, QStringLiteral("Internet: <estado>"));
        static const QRegularExpression computador(QStringLiteral(R"(^(Terminal|Computador): .*)"));
        t.replace(computador, QStringLiteral("\\1: <computador>"));
        t.replace(data, QStringLiteral("dd/mm/aaaa")).replace(hora, QStringLiteral("hh:mm"));
        t = t.simplified();
        if (!t.isEmpty())
            r << t;
    };
    juntar(janela.windowTitle());
    for (QWidget* w : janela.findChildren<QWidget*>()) {
        if (!tambemOcultos && !w->isVisibleTo(&janela))
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            juntar(b->text());
        else if (auto* l = qobject_cast<QLabel*>(w))
            juntar(l->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            juntar(g->title());
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                if (tambemOcultos || t->isTabVisible(i))
                    juntar(t->tabText(i));
    }
    return r;
}

// A key label, "F10 | Abrir", "F2 — Abrir Caixa", "F7 Concluir Venda" or "F3": its key and its name.
struct Tecla {
    QString tecla;
    QString nome;
};
std::optional<Tecla> tecla(const QString& texto) {
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*((?:Alt\+)?F\d{1,2})(?!\d)(?:\s*(?:\||—|-|:)?\s*(.*?))?\s*$)"));
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    return Tecla{m.captured(1).toUpper(), m.captured(2).simplified()};
}

// The guide's label is among the window's texts: the same key, and the same name when the guide names one.
bool temTecla(const Tecla& procurada, const QStringList& textos) {
    for (const QString& t : textos) {
        const auto k = tecla(t);
        if (k && k->tecla == procurada.tecla &&
            (procurada.nome.isEmpty() || k->nome.compare(procurada.nome, Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

// What a page of the guide names, section by section (a heading starts one): its pictures, the key labels
// and menu paths it writes in bold (or as the first cell of a table's row), each with its line.
struct Nomeado {
    QString texto;
    int linha = 0;
};
struct Secao {
    QString titulo;
    int linha = 0;
    QStringList imagens;
    std::vector<Nomeado> teclas;
    std::vector<Nomeado> caminhos;
};
std::vector<Secao> secoes(const QString& pagina) {
    std::vector<Secao> r(1);
    static const QRegularExpression titulo(QStringLiteral(R"(^#+\s+(.+?)\s*$)"));
    static const QRegularExpression imagem(QStringLiteral(R"(\]\(imagens/([\w-]+)\.png\))"));
    static const QRegularExpression negrito(QStringLiteral(R"(\*\*(.+?)\*\*)"));
    static const QRegularExpression celula(QStringLiteral(R"(^\s*\|([^|]+)\|)"));
    const QStringList linhas = pagina.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& l = linhas[i];
        if (const auto t = titulo.match(l); t.hasMatch()) {
            r.push_back({t.captured(1), i + 1, {}, {}, {}});
            continue;
        }
        Secao& s = r.back();
        for (auto m = imagem.globalMatch(l); m.hasNext();)
            s.imagens << m.next().captured(1);
        QStringList nomes;
        for (auto m = negrito.globalMatch(l); m.hasNext();)
            nomes << m.next().captured(1);
        if (const auto c = celula.match(l); c.hasMatch())
            nomes << c.captured(1);
        for (const QString& n : nomes) {
            // "F4**/**F5" and "Ctrl+S / Ctrl+E" name several keys.
            for (const QString& parte : n.split(QStringLiteral(" / ")))
                if (tecla(parte) && !n.contains(QStringLiteral(" → ")))
                    s.teclas.push_back({parte.simplified(), i + 1});
            if (n.contains(QStringLiteral(" → ")))
                s.caminhos.push_back({n.simplified(), i + 1});
        }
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
        const QStringList textos = textosJanela(w, pastaPrograma());
        m_textos[nome] = textos;
        m_todos[nome] = textosJanela(w, pastaPrograma(), true);
        const QString registro = QStringLiteral("%1x%2\n").arg(imagem.width()).arg(imagem.height()) +
                                 textos.join(QLatin1Char('\n')) + QLatin1Char('\n');
        QFile r(QDir(m_saida).filePath(nome + QStringLiteral(".txt")));
        EXPECT_TRUE(r.open(QIODevice::WriteOnly) && r.write(registro.toUtf8()) >= 0)
            << r.fileName().toStdString();
        r.close();
        // In the build folder: the committed picture and its record are today's window.
        const QString pastaImagens = PastaManual + QStringLiteral("/imagens/");
        if (QDir(m_saida).absolutePath() == QDir(pastaImagens).absolutePath())
            return;
        const QImage guardada(pastaImagens + nome + QStringLiteral(".png"));
        EXPECT_EQ(guardada.size(), imagem.size())
            << "docs/manual/imagens/" << nome.toStdString() << ".png tem outro tamanho que a janela de hoje "
            << "(refaça com scripts/screenshots.sh)";
        QFile g(pastaImagens + nome + QStringLiteral(".txt"));
        const QString guardado = g.open(QIODevice::ReadOnly) ? QString::fromUtf8(g.readAll()) : QString();
        EXPECT_EQ(guardado.toStdString(), registro.toStdString())
            << "docs/manual/imagens/" << nome.toStdString() << ".png não mostra os textos da janela de hoje "
            << "(refaça com scripts/screenshots.sh)";
    }

    // A menu command whose window is pictured: a dialog (pictured, then closed) or a tab of the main window,
    // shown on its page `pagina` when one is named.
    void retratar(TfrmPrincipal& w, const char* comando, const QString& nome, const QString& pagina = {}) {
        m_comandos[nome] = w.acao(comando);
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
    std::map<QString, QStringList> m_textos; // picture -> its window's texts
    std::map<QString, QStringList> m_todos;  // picture -> the texts of all its window's pages
    std::map<QString, QAction*> m_comandos;  // picture -> the menu command that opened its window
};

// A path of the guide that starts with a menu of the main window ("Fiscal → NFC-e"; "NFCe → Geral" is a
// window's tabs, "F5 → F3" its keys).
bool ehDoMenu(const TfrmPrincipal& w, const QString& caminho) {
    const QString primeiro = caminho.section(QStringLiteral(" → "), 0, 0).simplified();
    for (QMenu* menu : w.menus())
        if (menu->title().remove(QLatin1Char('&')).simplified() == primeiro)
            return true;
    return false;
}

// A menu path of the guide, "Fiscal → NFC-e": the main window's command it names, or null.
QAction* comandoDoCaminho(const TfrmPrincipal& w, const QString& caminho) {
    const QStringList partes = caminho.split(QStringLiteral(" → "));
    if (partes.size() < 2)
        return nullptr;
    for (QMenu* menu : w.menus()) {
        if (menu->title().remove(QLatin1Char('&')).simplified() != partes[0].simplified())
            continue;
        for (QAction* a : menu->actions())
            if (!a->isSeparator() &&
                a->text().remove(QLatin1Char('&')).simplified() == partes[1].simplified())
                return a;
    }
    return nullptr;
}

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
    m_comandos[QStringLiteral("fiscal-configuracoes")] = w.acao("MnConfig");
    w.acao("MnConfig")->trigger();
    const QString impresso = programa.filePath(QStringLiteral("cupom.prn"));
    passos.push_back([&](QDialog& d) {
        auto& t = como<TfrmTerminais>(d);
        escolher(static_cast<QComboBox*>(t.campo("MODELO")), QStringLiteral("EPSON"));
        static_cast<QComboBox*>(t.campo("PORTA"))->setEditText(QStringLiteral("file:") + impresso);
        foto(d, QStringLiteral("terminais"));
        QTest::keyClick(&t, Qt::Key_F10);
    });
    m_comandos[QStringLiteral("terminais")] = w.acao("erminais1");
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
            digitar(f.tela().edtValor, QStringLiteral("100,00"));
            foto(a, QStringLiteral("abre-caixa"));
            QTest::mouseClick(f.tela().btnAbrir, Qt::LeftButton);
        });
        QTest::keyClick(&pdv, Qt::Key_F2);
        for (const auto& p : produtos) {
            pdv.EdtProdutoP()->setFocus();
            QTest::keyClicks(pdv.EdtProdutoP(), QLatin1String(p.barras));
            QTest::keyClick(pdv.EdtProdutoP(), Qt::Key_Return);
        }
        foto(d, QStringLiteral("pdv"));
        passos.push_back([&](QDialog& f) {
            auto& v = como<TfrmFechaVenda>(f);
            foto(f, QStringLiteral("fecha-venda"));
            v.tela().JVDBGrid1->setCurrentCell(0, 2);
            v.tela().edtValor->setFocus();
            v.tela().edtValor->selectAll();
            QTest::keyClicks(v.tela().edtValor, QStringLiteral("40,00"));
            QTest::keyClick(v.tela().edtValor, Qt::Key_Return);
            ASSERT_EQ(v.tela().PageControl1->currentIndex(), 1) << mensagens.textos().join('|').toStdString();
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
    m_comandos[QStringLiteral("pdv")] = w.acao("MnPDV");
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

    // What the guide names: each key label in a section is on a window that section (or its page's first
    // picture) shows; each menu path is a command of the main window, and a window pictured after a menu
    // command is named in its section by that path (or, on a menu's page, by its heading).
    QStringList erradas;
    for (const auto& [arquivo, texto] : paginasManual()) {
        const std::vector<Secao> partes = secoes(texto);
        QString primeira;
        QString menuDaPagina;
        for (const Secao& s : partes) {
            if (primeira.isEmpty() && !s.imagens.isEmpty())
                primeira = s.imagens.first();
            if (menuDaPagina.isEmpty() && s.titulo.startsWith(QStringLiteral("Menu ")))
                menuDaPagina = s.titulo.mid(5);
        }
        for (const Secao& s : partes) {
            for (const Nomeado& c : s.caminhos)
                if (ehDoMenu(w, c.texto) && !comandoDoCaminho(w, c.texto))
                    erradas << QStringLiteral("%1:%2: o menu não tem \"%3\"")
                                   .arg(arquivo)
                                   .arg(c.linha)
                                   .arg(c.texto);
            if (s.imagens.isEmpty())
                continue;
            QStringList vistas = s.imagens;
            if (!vistas.contains(primeira))
                vistas << primeira;
            QStringList textos;
            QStringList todos;
            for (const QString& j : vistas) {
                textos << m_textos[j];
                todos << m_todos[j];
            }
            // A path inside a window, "NFCe → Geral": each of its tabs or captions is on the window.
            for (const Nomeado& c : s.caminhos) {
                if (ehDoMenu(w, c.texto))
                    continue;
                for (const QString& parte : c.texto.split(QStringLiteral(" → ")))
                    if (!tecla(parte) && !todos.contains(parte.simplified()))
                        erradas << QStringLiteral("%1:%2: \"%3\" (de \"%4\") não está em %5")
                                       .arg(arquivo)
                                       .arg(c.linha)
                                       .arg(parte.simplified(), c.texto, vistas.join(QStringLiteral(", ")));
            }
            for (const Nomeado& t : s.teclas)
                if (!temTecla(*tecla(t.texto), textos))
                    erradas << QStringLiteral("%1:%2: \"%3\" não está em %4")
                                   .arg(arquivo)
                                   .arg(t.linha)
                                   .arg(t.texto, vistas.join(QStringLiteral(", ")));
            for (const QString& j : s.imagens) {
                const auto comando = m_comandos.find(j);
                if (comando == m_comandos.end())
                    continue;
                bool nomeado = false;
                for (const QString& item : s.titulo.split(QStringLiteral(" / ")))
                    nomeado = nomeado || (!menuDaPagina.isEmpty() &&
                                          comandoDoCaminho(w, menuDaPagina + QStringLiteral(" → ") +
                                                                  item.simplified()) == comando->second);
                for (const Nomeado& c : s.caminhos)
                    nomeado = nomeado || comandoDoCaminho(w, c.texto) == comando->second;
                if (!nomeado)
                    erradas << QStringLiteral(
                                   "%1:%2: a seção \"%3\" mostra %4 sem o caminho do menu que a abre")
                                   .arg(arquivo)
                                   .arg(s.linha)
                                   .arg(s.titulo, j);
            }
        }
    }
    EXPECT_EQ(erradas.join(QLatin1Char('\n')).toStdString(), "");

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
