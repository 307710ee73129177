#include "BancoTeste.h"
#include "ConfigPadrao.h"
#include "InterceptaModais.h"
#include "LeXmlNE.h"
#include "NotaTeste.h"
#include "ServicosPrograma.h"
#include "ServidorHttps.h"
#include "TestSupport.h"
#include "Titulos.h"

#include "Configuracoes.h"
#include "Dados.h"
#include "Modal.h"
#include "Relatorios.h"
#include "Senhas.h"
#include "UUsuarios.h"
#include "uAcesso.h"
#include "uCadCTe.h"
#include "uCadCompra.h"
#include "uCadMDFe.h"
#include "uCadOS.h"
#include "uCadOrcamento.h"
#include "uCadProduto.h"
#include "uCaixaPDV.h"
#include "uConfInicial.h"
#include "uConfig.h"
#include "uConfigDatabase.h"
#include "uDefault.h"
#include "uEmpresa.h"
#include "uFechaVenda.h"
#include "uMenuFiscal.h"
#include "uNFe.h"
#include "uPDV.h"
#include "uPrincipal.h"
#include "uTDI.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cxxabi.h>
#include <iostream>
#include <map>
#include <typeinfo>

using namespace ortaga;

namespace ortaga::test {
namespace {

QString semNamespace(const QString& nome) {
    const qsizetype i = nome.lastIndexOf(QLatin1String("::"));
    return i < 0 ? nome : nome.mid(i + 2);
}

QString tipoDinamico(const QObject* o) {
    int estado = 0;
    char* nome = abi::__cxa_demangle(typeid(*o).name(), nullptr, nullptr, &estado);
    const QString r = QString::fromLatin1(estado == 0 && nome ? nome : typeid(*o).name());
    std::free(nome);
    return semNamespace(r);
}

// The widget classes declared under screens/ (their first base each), read from the sources.
std::map<QString, QString> classesDasTelas() {
    std::map<QString, QString> base;
    static const QRegularExpression declaracao(
        QStringLiteral(R"(^\s*class\s+([A-Za-z_]\w*)\s*(?:final\s*)?:\s*(?:public\s+)?([A-Za-z_][\w:]*))"),
        QRegularExpression::MultilineOption);
    QDirIterator it(QStringLiteral(ORTAGA_SOURCE_DIR "/screens"),
                    {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        if (arquivo.contains(QLatin1String("/tests/")))
            continue;
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto m = declaracao.globalMatch(texto); m.hasNext();) {
            const auto r = m.next();
            base[r.captured(1)] = semNamespace(r.captured(2));
        }
    }
    // Only what descends from a widget.
    static const QSet<QString> widgets{QStringLiteral("QWidget"), QStringLiteral("QDialog"),
                                       QStringLiteral("QMainWindow"), QStringLiteral("QLabel"),
                                       QStringLiteral("QFrame")};
    std::map<QString, QString> r;
    for (const auto& [nome, b] : base) {
        QString c = b;
        for (int i = 0; i < 20 && base.count(c); ++i)
            c = base.at(c);
        if (widgets.contains(c))
            r[nome] = b;
    }
    return r;
}

// The windows the census does not reach, each with why: shown at start or on a peer's answer the test does
// not stand in for.
const char* const kForaDoCenso[] = {
    "TFrmAtualiza",       // at start and from "Atualizar Sistema", when the update server offers a newer one
    "TFormExibeMensagem", // a message of the card manager while a TEF charge runs
    // From the sale-screen command when the company's certificate expires within 30 days (the census
    // shops have none); LancamentoFiscalTest walks that path.
    "TfrmMsgCertificadoValidade",
};

// The windows that open in several modes, each mode by its title (the sale screen by its page): every mode
// must be reached too.
const std::map<QString, QStringList> kModos{
    {QStringLiteral("TfrmAcerta"),
     {QStringLiteral("Ajusta Estoque"), QStringLiteral("Ajusta Estoque - Fiscal")}},
    {QStringLiteral("TfrmAcertaSaldo"),
     {QStringLiteral("Estoque - Ajusta Saldo"), QStringLiteral("Estoque - Ajusta Saldo Fiscal")}},
    {QStringLiteral("TFrmPDV"),
     {QStringLiteral("balcão"), QStringLiteral("mesas"), QStringLiteral("delivery")}},
    // The card payments' settings page of the terminals.
    {QStringLiteral("TfrmTerminais"), {QStringLiteral("TEF / POS")}},
    // The table conference, from the tables page of the sale screen, in every shop's state.
    {QStringLiteral("TfrmRelatriosGerenciais"),
     {QStringLiteral("mesas SC"), QStringLiteral("mesas SP"), QStringLiteral("mesas PR")}},
};

class CensoTelasTest : public BancoDadosTest, public QObject {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        if (HasFatalFailure())
            return;
        definirIteracoesHash(1000);
        configurarPasta();
        // The label printers' queues are reached through "lp": a stand-in that takes nothing, so that no
        // printer of this machine prints.
        ASSERT_TRUE(m_bin.isValid());
        QFile lp(m_bin.filePath(QStringLiteral("lp")));
        ASSERT_TRUE(lp.open(QIODevice::WriteOnly));
        lp.write("#!/bin/sh\necho 'lp: fila de teste' >&2\nexit 1\n");
        lp.close();
        lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_path = qgetenv("PATH");
        qputenv("PATH", m_bin.path().toLocal8Bit() + ':' + m_path);
        m_classes = classesDasTelas();
        report::Report::setTemplateFolder(binaryDir() + QStringLiteral("/bin/Relatorio"));
        qApp->installEventFilter(this);
        m_modais.emplace([this](QDialog& d) { return modal(d); });
        forms::estadoPrograma(*contexto).sair = [] {};
        forms::definirTratadorRelatorio([](const report::PreparedReport&) {});
        // The settings and terminals windows restart nothing here.
        contexto->definirServico(std::make_shared<ReinicioPrograma>(ReinicioPrograma{[] {}}));
    }
    void TearDown() override {
        qputenv("PATH", m_path);
        qApp->removeEventFilter(this);
        m_modais.reset();
        forms::definirTratadorRelatorio({});
        report::Report::setTemplateFolder(QString());
        BancoDadosTest::TearDown();
    }

    // The installation: the set-up's data, and settings by which nothing is reached over the network (the
    // connectivity check and the company look-up are refused at once on this machine), no pause after a wrong
    // password.
    void configurarPasta() {
        // The program folder as the set-up leaves it: the published NF-e schemas, the municipality list and
        // the ICP-Brasil authorities.
        const QDir programa(pastaPrograma());
        if (!programa.exists(QStringLiteral("NFe"))) {
            ASSERT_TRUE(QFile::link(programDir() + QStringLiteral("/NFe"), programa.filePath("NFe")));
        }
        if (!programa.exists(QStringLiteral("OrtaIBGE.txt"))) {
            ASSERT_TRUE(QFile::copy(municipiosIbge(), programa.filePath("OrtaIBGE.txt")));
        }
        // The test authority stands in for the ICP-Brasil ones: it signed the suppliers' NF-e.
        instalarAutoridadeTeste(pastaPrograma());
        Configuracoes cfg;
        cfg.hostVerificacao = QStringLiteral("127.0.0.1");
        cfg.urlCnpj = QStringLiteral("https://127.0.0.1:1");
        cfg.atrasoBaseMs = 0;
        cfg.gravar();
    }
    // A new program folder with an empty database, for the next shop.
    void novaPasta() {
        BancoDadosTest::TearDown();
        BancoDadosTest::SetUp();
        configurarPasta();
        m_exploradas.clear();
        m_conferidas = mensagens.mostradas().size();
        m_login = QStringLiteral("ADMIN");
    }

    // ---- what was reached
    void anotar(QObject* o) {
        QStringList nomes{tipoDinamico(o)};
        for (const QMetaObject* m = o->metaObject(); m; m = m->superClass())
            nomes << semNamespace(QString::fromLatin1(m->className()));
        for (QString n : nomes)
            for (int i = 0; i < 20 && !n.isEmpty(); ++i) {
                m_alcancadas.insert(n);
                const auto b = m_classes.find(n);
                n = b == m_classes.end() ? QString() : b->second;
            }
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            anotar(o);
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow() && !w->property("censo").isValid())
                janelaSolta(w);
        }
        return false;
    }
    // A pop-up menu (the modal dialogs are the interceptor's): closed once its turn comes.
    void janelaSolta(QWidget* w) {
        if (!qobject_cast<QMenu*>(w))
            return;
        w->setProperty("censo", true);
        QTimer::singleShot(0, w, [p = QPointer<QWidget>(w)] {
            if (p)
                p->close();
        });
    }

    // ---- driving the windows
    int modal(QDialog& d) {
        d.setProperty("censo", true);
        // A file dialog is answered only where the user picks the supplier's NF-e ("XML Fornecedores"), an
        // input dialog is cancelled.
        if (auto* arquivo = qobject_cast<QFileDialog*>(&d))
            return responderArquivo(*arquivo,
                                    qobject_cast<TFrmXml*>(d.parentWidget()) ? notaFornecedor() : QString());
        if (qobject_cast<QInputDialog*>(&d))
            return QDialog::Rejected;
        QApplication::setActiveWindow(&d);
        QCoreApplication::processEvents();
        const QString classe = tipoDinamico(&d);
        if (kModos.count(classe) && classe != QLatin1String("TFrmPDV")) // the sale screen: by its page, below
            m_modos.insert(classe + QStringLiteral(": ") + d.windowTitle());
        if (m_conferenciaNaMesa && classe == QLatin1String("TfrmRelatriosGerenciais"))
            m_modos.insert(classe + QStringLiteral(": mesas ") + m_uf);
        if (d.isVisible()) {
            if (const auto c = m_condutores.find(classe); c != m_condutores.end()) {
                c->second(d);
            } else {
                explorar(&d);
            }
        }
        return d.result();
    }
    // The supplier's NF-e a user picks: one addressed to the shop.
    QString notaFornecedor() {
        NotaAmostra nota;
        nota.dest = QStringLiteral("11222333000181");
        const QString arquivo = QDir(pastaPrograma()).filePath(QStringLiteral("fornecedor.xml"));
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly))
            f.write(nota.xml());
        return arquivo;
    }

    static QString rotulo(QWidget* c) {
        if (auto* b = qobject_cast<QAbstractButton*>(c))
            return b->text().simplified();
        if (auto* l = qobject_cast<QLabel*>(c))
            return l->text().simplified();
        return c->objectName();
    }
    // Commands not tried: leaving the window, deleting, cancelling, clearing what was chosen, copying the
    // database and talking to the fiscal authority.
    static bool evitar(const QString& texto) {
        static const QRegularExpression palavras(
            QStringLiteral(
                R"(\b(sair|esc)\b|(^|\|\s*)fechar$|cancelar|excluir|backup|transmitir|restaurar|limpar)"),
            QRegularExpression::CaseInsensitiveOption);
        return texto.contains(palavras);
    }
    // What stores or ends a window's work: tried last, the window may close with it.
    static bool final(const QString& texto) {
        static const QRegularExpression fim(QStringLiteral("salvar|gravar|concluir|confirmar|finalizar"),
                                            QRegularExpression::CaseInsensitiveOption);
        return texto.contains(fim);
    }
    QList<QPointer<QWidget>> comandosVisiveis(QWidget* janela, const QSet<QWidget*>& tocados, bool finais) {
        QList<QPointer<QWidget>> r;
        for (QWidget* c : janela->findChildren<QWidget*>()) {
            if (!c->isVisible() || !c->isEnabled() || tocados.contains(c))
                continue;
            const bool botao = qobject_cast<QPushButton*>(c) || qobject_cast<QToolButton*>(c);
            const bool rotuloComando = c->inherits("TLabelComando");
            if (!botao && !rotuloComando)
                continue;
            if (qobject_cast<QTabBar*>(c->parentWidget()))
                continue; // the scroll buttons of a tab bar
            if (evitar(rotulo(c)) || (!finais && final(rotulo(c))))
                continue;
            r << c;
        }
        // A row already there, opened first: its form has every page within reach.
        std::stable_partition(r.begin(), r.end(), [](const QPointer<QWidget>& c) {
            return rotulo(c).contains(QLatin1String("Alterar"), Qt::CaseInsensitive);
        });
        return r;
    }
    void acionar(QWidget* c, const QString& caminho) {
        const qsizetype antes = mensagens.mostradas().size();
        if (m_verboso)
            std::cerr << "  " << caminho.toStdString() << std::endl;
        try {
            if (auto* b = qobject_cast<QAbstractButton*>(c))
                b->click();
            else
                QTest::mouseClick(c, Qt::LeftButton);
        } catch (const std::exception& e) {
            m_falhas << caminho + QStringLiteral(": exceção ") + QString::fromUtf8(e.what());
        }
        QCoreApplication::processEvents();
        conferirMensagens(antes, caminho);
    }
    void conferirMensagens(qsizetype antes, const QString& caminho) {
        const auto& m = mensagens.mostradas();
        if (m_verboso)
            for (qsizetype i = antes; i < m.size(); ++i)
                std::cerr << "      [" << m[i].texto.simplified().toStdString() << "]" << std::endl;
        // Each notice once, with the deepest path that showed it.
        for (qsizetype i = std::max(antes, m_conferidas); i < m.size(); ++i)
            if (m[i].texto.contains(QStringLiteral("nesta versão")))
                m_falhas << caminho + QStringLiteral(": ") + m[i].texto;
        m_conferidas = std::max(m_conferidas, m.size());
    }
    // What a window shows may say it too: its title, labels and buttons.
    void conferirTextos(QWidget* janela, const QString& caminho) {
        QStringList textos{janela->windowTitle()};
        for (QWidget* c : janela->findChildren<QWidget*>())
            if (c->isVisible() && (qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c)))
                textos << rotulo(c);
        for (const QString& t : textos)
            if (t.contains(QStringLiteral("nesta versão")) && !m_textosVistos.contains(t)) {
                m_textosVistos.insert(t);
                m_falhas << caminho + QStringLiteral(" (na janela): ") + t;
            }
    }
    // A box that holds a path, a file or folder, an e-mail, a network address, a password or a key, by its
    // name, label or hint: typing keeps the case there. Letters are typed at its end and taken away after.
    static bool pedeCaixaLivre(const QLineEdit* e) {
        static const QRegularExpression palavras(
            QStringLiteral("caminho|pasta|diret[oó]rio|arquivo|path|e-?mail|url|site|senha|password|chave|"
                           "token|servidor|host|smtp|certificado"),
            QRegularExpression::CaseInsensitiveOption);
        const QWidget* campo = qobject_cast<const QComboBox*>(e->parentWidget()) ? e->parentWidget() : e;
        for (const QString& t : {campo->objectName(), TfrmDefault::rotuloDe(campo), e->placeholderText()})
            if (t.contains(palavras))
                return true;
        return false;
    }
    void conferirCaixas(QWidget* janela, const QString& caminho) {
        for (QLineEdit* e : janela->findChildren<QLineEdit*>()) {
            if (!e->isVisible() || !e->isEnabled() || e->isReadOnly() || e->echoMode() != QLineEdit::Normal ||
                e->validator() || !e->inputMask().isEmpty() || !pedeCaixaLivre(e))
                continue;
            const QString antes = e->text();
            e->setFocus();
            e->end(false);
            QTest::keyClicks(e, QStringLiteral("ab"));
            const QString digitado = e->text();
            if (e->maxLength() > antes.size() + 1 && !digitado.endsWith(QLatin1String("ab")))
                m_falhas << caminho + QStringLiteral(": ") +
                                (e->objectName().isEmpty() ? TfrmDefault::rotuloDe(e) : e->objectName()) +
                                QStringLiteral(" vira maiúsculas: ") + digitado;
            e->setText(antes);
        }
    }
    void explorar(QWidget* janela) {
        // Each window class once (a class of Qt's own, each window once).
        const QString classe = tipoDinamico(janela);
        const QString chave =
            m_classes.count(classe) ? classe : classe + QString::number(reinterpret_cast<quintptr>(janela));
        if (m_exploradas.contains(chave) || m_profundidade > 6)
            return;
        m_exploradas.insert(chave);
        ++m_profundidade;
        m_caminho.push_back(classe);
        QPointer<QWidget> p(janela);
        // Inside these windows the questions are answered "Sim": their commands go on only so.
        const Mensagens::Resposta padrao = mensagens.confirmacaoPadrao;
        if (m_sim.contains(classe))
            mensagens.confirmacaoPadrao = Mensagens::Resposta::Sim;
        const auto restaurar = qScopeGuard([this, padrao] { mensagens.confirmacaoPadrao = padrao; });
        if (const auto preparo = m_preparos.find(classe); preparo != m_preparos.end()) {
            const qsizetype antes = mensagens.mostradas().size();
            try {
                preparo->second(*janela);
            } catch (const std::exception& e) {
                m_falhas << m_caminho.join(QStringLiteral(" > ")) + QStringLiteral(": exceção ") +
                                QString::fromUtf8(e.what());
            }
            QCoreApplication::processEvents();
            conferirMensagens(antes, m_caminho.join(QStringLiteral(" > ")));
        }
        // A list's commands act on its current row: the first one, as a user's click would choose.
        const auto escolherLinhas = [&] {
            if (!p)
                return;
            for (QAbstractItemView* v : p->findChildren<QAbstractItemView*>())
                if (v->isVisible() && v->model() && v->model()->rowCount() > 0 &&
                    !v->currentIndex().isValid())
                    v->setCurrentIndex(v->model()->index(0, 0));
        };
        // One command at a time, the commands collected again after each: one may show others. The window
        // lives meanwhile, and so do the commands it holds.
        QSet<QWidget*> tocados;
        const auto clicarVisiveis = [&](bool finais = false) {
            while (p && p->isVisible()) {
                const QList<QPointer<QWidget>> comandos = comandosVisiveis(p, tocados, finais);
                if (comandos.isEmpty())
                    return;
                QWidget* c = comandos.first();
                tocados.insert(c);
                escolherLinhas();
                acionar(c, m_caminho.join(QStringLiteral(" > ")) + QStringLiteral(" > ") + rotulo(c));
                if (p)
                    conferirTextos(p, m_caminho.join(QStringLiteral(" > ")));
            }
        };
        conferirTextos(janela, m_caminho.join(QStringLiteral(" > ")));
        conferirCaixas(janela, m_caminho.join(QStringLiteral(" > ")));
        escolherLinhas();
        clicarVisiveis();
        // The pages of tab bars hold commands of their own.
        if (p)
            for (QPointer<QTabBar> abas : p->findChildren<QTabBar*>()) {
                for (int i = 0; abas && p && p->isVisible() && i < abas->count(); ++i) {
                    if (!abas->isVisible() || !abas->isTabEnabled(i) || !abas->isTabVisible(i))
                        continue;
                    abas->setCurrentIndex(i);
                    QCoreApplication::processEvents();
                    if (p)
                        conferirCaixas(p, m_caminho.join(QStringLiteral(" > ")));
                    if (kModos.count(classe))
                        m_modos.insert(classe + QStringLiteral(": ") + abas->tabText(i));
                    escolherLinhas();
                    clicarVisiveis();
                }
            }
        // Options change what the commands do: each option, then the commands again.
        if (p) {
            const QList<QRadioButton*> opcoes = p->findChildren<QRadioButton*>();
            for (QPointer<QRadioButton> r : opcoes) {
                if (!p || !p->isVisible() || opcoes.size() > 16)
                    break;
                if (!r || !r->isVisible() || !r->isEnabled() || r->isChecked())
                    continue;
                r->click();
                QCoreApplication::processEvents();
                tocados.clear();
                clicarVisiveis();
            }
        }
        // Then what stores or ends: of the page shown, then of every page.
        clicarVisiveis(true);
        if (p)
            for (QPointer<QTabBar> abas : p->findChildren<QTabBar*>())
                for (int i = 0; abas && p && p->isVisible() && i < abas->count(); ++i)
                    if (abas->isVisible() && abas->isTabEnabled(i) && abas->isTabVisible(i)) {
                        abas->setCurrentIndex(i);
                        QCoreApplication::processEvents();
                        clicarVisiveis(true);
                    }
        m_caminho.pop_back();
        --m_profundidade;
    }

    // ---- the main window
    void explorarAbas(TfrmPrincipal& janela) {
        if (!janela.FTDI)
            return;
        QTabWidget* abas = janela.FTDI->GetPageControl();
        for (int i = 0; abas && i < abas->count(); ++i) {
            abas->setCurrentIndex(i);
            QCoreApplication::processEvents();
            if (QWidget* tela = janela.FTDI->Formulario(i))
                explorar(tela);
        }
        janela.MnFecharJanelasClick();
    }
    void acionarComando(TfrmPrincipal& janela, QAction* a, const QString& caminho) {
        const qsizetype antes = mensagens.mostradas().size();
        if (m_verboso)
            std::cerr << caminho.toStdString() << std::endl;
        m_caminho = {caminho};
        if (!visivelAoUsuario(janela, a))
            m_falhas << caminho + QStringLiteral(": item fora do alcance de ") + m_login;
        try {
            a->trigger();
        } catch (const std::exception& e) {
            m_falhas << caminho + QStringLiteral(": exceção ") + QString::fromUtf8(e.what());
        }
        QCoreApplication::processEvents();
        explorarAbas(janela);
        conferirMensagens(antes, caminho);
        m_caminho.clear();
    }
    // What the user sees: an enabled, visible item of a visible menu (or of the tool bar).
    static bool visivelAoUsuario(TfrmPrincipal& janela, QAction* a) {
        if (!a || !a->isVisible() || !a->isEnabled())
            return false;
        if (janela.barra->actions().contains(a))
            return true;
        for (QMenu* menu : janela.menus())
            if (menu->actions().contains(a))
                return menu->menuAction()->isVisible() && menu->menuAction()->isEnabled();
        return false;
    }
    void percorrerMenus(TfrmPrincipal& janela) {
        for (QMenu* menu : janela.menus()) {
            if (!menu->menuAction()->isVisible() || !menu->menuAction()->isEnabled())
                continue;
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && a->isVisible() && a->isEnabled())
                    acionarComando(janela, a, menu->title() + QStringLiteral(" > ") + a->text());
        }
        for (QAction* a : janela.barra->actions())
            if (a->isVisible() && a->isEnabled())
                acionarComando(janela, a, QStringLiteral("Barra > ") + a->text());
    }

    // ---- the first run
    void primeiraExecucao(const QString& tipoAplicativo, const QString& uf, const QString& cidade,
                          int regime) {
        m_condutores[QStringLiteral("TFrmConfInicial")] = [tipoAplicativo, regime](QDialog& d) {
            auto& conf = static_cast<TFrmConfInicial&>(d);
            conf.RgConfiguracao->button(0)->setChecked(true);
            conf.cbTipoAplicativo->setCurrentIndex(conf.cbTipoAplicativo->findData(tipoAplicativo));
            conf.cbRegime->setCurrentIndex(conf.cbRegime->findData(regime));
            conf.btnConcluirClick();
        };
        m_condutores[QStringLiteral("TfrmEmpresa")] = [uf, cidade](QDialog& d) {
            auto& e = static_cast<TfrmEmpresa&>(d);
            e.edtCNPJ->setText(QStringLiteral("11.222.333/0001-81"));
            e.edtRazao->setText(QStringLiteral("MINHA LOJA LTDA"));
            e.edtFantasia->setText(QStringLiteral("MINHA LOJA"));
            e.edtIE->setText(QStringLiteral("isento"));
            e.edtEndereco->setText(QStringLiteral("RUA DAS FLORES"));
            e.edtNumero->setText(QStringLiteral("10"));
            e.edtBairro->setText(QStringLiteral("CENTRO"));
            e.edtCidade->setText(cidade);
            e.cbUF->setCurrentText(uf);
            e.edtFone->setText(QStringLiteral("4133334444"));
            e.edtEmail->setText(QStringLiteral("dono@loja.com.br"));
            e.edtCEP->setText(QStringLiteral("80000-000"));
            e.btnGravarClick();
        };
        m_condutores[QStringLiteral("TFrmUsuarios")] = [](QDialog& d) {
            auto& u = static_cast<TFrmUsuarios&>(d);
            u.DBEdit1->setText(QStringLiteral("ADMIN"));
            u.edtSenha->setText(QStringLiteral("Senha#123"));
            u.edtConfirma->setText(QStringLiteral("Senha#123"));
            u.btnGravarClick();
        };
        m_condutores[QStringLiteral("TfrmAcesso")] = [this](QDialog& d) {
            auto& a = static_cast<TfrmAcesso&>(d);
            // The database settings, once, before the first login.
            if (!m_alcancadas.contains(QStringLiteral("TFrmConfigDatabase")))
                acionar(a.SpeedButton3, QStringLiteral("Acesso > ") + a.SpeedButton3->text());
            a.CbUsuario->setCurrentIndex(a.CbUsuario->findText(m_login));
            a.edtSenha->setText(QStringLiteral("Senha#123"));
            a.BitBtn1Click();
        };
    }
    void depoisDaPrimeiraExecucao() {
        m_condutores.erase(QStringLiteral("TFrmConfInicial"));
        m_condutores.erase(QStringLiteral("TfrmEmpresa"));
        m_condutores.erase(QStringLiteral("TFrmUsuarios"));
        m_condutores[QStringLiteral("TFrmPDV")] = [this](QDialog& d) { explorarVenda(d); };
        m_condutores[QStringLiteral("TfrmAbreCaixa")] = [](QDialog& d) {
            auto& f = static_cast<TfrmAbreCaixa&>(d);
            f.tela().edtValor->setText(QStringLiteral("50,00"));
            f.tela().btnAbrir->click();
        };
    }

    // ---- the shop: what its fiscal receipt needs, a seller, three products (one plain, one by variant, one
    // by serial number), a fast cashier
    void prepararLoja(const QString& tipo) {
        const QString pasta = pastaPrograma();
        exec("UPDATE EMPRESA SET CAIXA_RAPIDO = 'S', LER_PESO = 'N', EXIBE_ESTOQUE_FISCAL = 'S'");
        // The CT-e and MDF-e series.
        exec("UPDATE VENDAS_PARAMETROS SET CTE_SERIE = '1', MDFE_SERIE = 1");
        exec(QStringLiteral(
                 "UPDATE VENDAS_PARAMETROS SET AMBIENTE = 1, CAMINHO_CERTIFICADO = :C, IDTOKEN = '1', "
                 "TOKEN = 'CSC0123456789', PATHNFE = :P, PATHCAN = :P, PATHEVENTO = :P, PATHPDF = :P, "
                 "CODIGO_ATIVACAO = '123456789', CODIGO_VINCULACAO = 'AC', PASTA_CFE_SCHEMA = :P, "
                 "PASTA_CFE_VENDA = :P, PASTA_CFE_CANCELAMENTO = :P, PASTA_CFE_PDF = :P"),
             {{QStringLiteral(":C"),
               tipo == QLatin1String("N") ? pastaCertificados() + "titular.pfx" : QString()},
              {QStringLiteral(":P"), pasta + QStringLiteral("/docs")}});
        admin::gravarSegredo(conexao(), "VENDAS_PARAMETROS", "SENHACERTIFICADO", 1, kSenhaCertificados);
        if (escalar("SELECT COUNT(*) FROM VENDEDORES").toInt() == 0)
            exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (1, 'BALCAO', 1, 'S')");
        if (escalar("SELECT COUNT(*) FROM GRUPO").toInt() == 0)
            exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'GERAL', 'S')");
        const int grupo = escalar("SELECT MIN(CODIGO) FROM GRUPO").toInt();
        const struct {
            int codigo;
            const char* barras;
            const char* descricao;
            const char* grade;
            const char* serial;
        } produtos[] = {{9001, "7891000000012", "ARROZ", "N", "N"},
                        {9002, "7891000000029", "CAMISETA", "S", "N"},
                        {9003, "7891000000036", "CELULAR", "N", "S"}};
        for (const auto& p : produtos)
            exec(QStringLiteral(
                     "INSERT INTO PRODUTO (CODIGO, EMPRESA, CODBARRA, DESCRICAO, GRUPO, DT_CADASTRO, "
                     "ULT_COMPRA, ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, "
                     "PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, COMPOSICAO, "
                     "GRADE, SERIAL, NCM) VALUES (:C, 1, :B, :D, :G, CURRENT_DATE, 0, 0, 1, 0, 2, 0, 0, "
                     "100, 0, 0, 0, 0, 'N', :GR, :S, '10063021')"),
                 {{QStringLiteral(":C"), p.codigo},
                  {QStringLiteral(":B"), QLatin1String(p.barras)},
                  {QStringLiteral(":D"), QLatin1String(p.descricao)},
                  {QStringLiteral(":G"), grupo},
                  {QStringLiteral(":GR"), QLatin1String(p.grade)},
                  {QStringLiteral(":S"), QLatin1String(p.serial)}});
        exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (1, 9002, 'P', "
             "10, 2)");
        exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (2, 9002, 'M', "
             "10, 2)");
        exec("INSERT INTO PRODUTO_SERIAL (CODIGO, ID_PRODUTO, NUMERO_SERIE, SITUACAO) VALUES (1, 9003, "
             "'SN1', 'A')");
        // A customer and a supplier; two open receivables of the customer (marked for a batch) and a payable.
        const struct {
            int codigo;
            const char* razao;
            const char* cnpj;
            const char* cli;
            const char* forn;
        } pessoas[] = {{9101, "CLIENTE CENSO", "52998224725", "S", "N"},
                       {9102, "FORNECEDOR CENSO", "11444777000161", "N", "S"}};
        for (const auto& p : pessoas)
            exec(QStringLiteral(
                     "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, "
                     "NUMERO, BAIRRO, CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, "
                     "DT_CADASTRO, CELULAR1) VALUES (:C, 1, 'FISICA', :D, 'ISENTO', :R, :R, 'RUA A', '1', "
                     "'CENTRO', 4205407, 'FLORIANOPOLIS', 'SC', '88000000', :CLI, :FORN, 'N', 'N', 'N', "
                     "'N', 'S', CURRENT_DATE, '48999990000')"),
                 {{QStringLiteral(":C"), p.codigo},
                  {QStringLiteral(":D"), QLatin1String(p.cnpj)},
                  {QStringLiteral(":R"), QLatin1String(p.razao)},
                  {QStringLiteral(":CLI"), QLatin1String(p.cli)},
                  {QStringLiteral(":FORN"), QLatin1String(p.forn)}});
        for (const auto& [lado, pessoa] :
             {std::pair{financeiro::Lado::Receber, 9101}, std::pair{financeiro::Lado::Receber, 9101},
              std::pair{financeiro::Lado::Pagar, 9102}}) {
            financeiro::Titulos titulos(conexao(), lado);
            financeiro::Titulo t;
            t.pessoa = pessoa;
            t.doc = QStringLiteral("CENSO");
            t.historico = QStringLiteral("CENSO");
            t.vencimento = QDate::currentDate();
            t.valor = Currency::fromInt(10);
            titulos.gravar(t, 1, QDate::currentDate(), 1);
            titulos.alternarMarca(t.codigo, 1);
        }
        // The bank slips' settings.
        exec("INSERT INTO CBR_CONFIG (ID_EMPRESA, CNAB) VALUES (1, '240')");
        // A payment method that deposits into an account.
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, GERACR, GERACH, ECARTAO, USAVD, USACR, "
             "ATIVO, "
             "PARCELAS, INTERVALO, DIAS, TAXA, ENTRADA, FKCONTADESTINO, USA_TEF, FK_PESSOA) VALUES (9201, "
             "'DEPÓSITO', 'O', 'D', 'N', 'N', 'S', 'S', 'S', 0, 0, 0, 0, 0, 1, 'N', 0)");
    }
    // This computer's terminal: a cashier of the given tabs ("PDV", "RESTAURANTE", "DELIVERY"), with a cash
    // drawer (its command is shown only so).
    void terminal(const QStringList& papeis) {
        const auto sn = [&papeis](const char* p) {
            return papeis.contains(QLatin1String(p)) ? QStringLiteral("S") : QStringLiteral("N");
        };
        exec(QStringLiteral("UPDATE VENDAS_TERMINAIS SET EH_CAIXA = 'S', SERIE = '1', NUMERACAO_INICIAL = 1, "
                            "USAGAVETA = 'S', PDV = :P, RESTAURANTE = :R, DELIVERY = :D WHERE NOME = :N"),
             {{QStringLiteral(":P"), sn("PDV")},
              {QStringLiteral(":R"), sn("RESTAURANTE")},
              {QStringLiteral(":D"), sn("DELIVERY")},
              {QStringLiteral(":N"), dados->terminal()}});
    }
    // The sale screen: the register opened (F2), the three products scanned on the counter, then every
    // command label shown, the register's summary (where it is closed) last.
    void explorarVenda(QDialog& d) {
        auto& pdv = static_cast<TFrmPDV&>(d);
        static const char* const telas[] = {"balcão", "mesas", "delivery"};
        if (const int i = pdv.PgCtlPDV()->currentIndex(); i >= 0 && i < 3)
            m_modos.insert(QStringLiteral("TFrmPDV: ") + QString::fromUtf8(telas[i]));
        m_caminho.push_back(QStringLiteral("TFrmPDV"));
        const QString caminho = m_caminho.join(QStringLiteral(" > "));
        if (!pdv.btnCaixa()->isHidden() && pdv.btnCaixa()->isEnabled())
            acionar(pdv.btnCaixa(), caminho + QStringLiteral(" > F2"));
        if (pdv.PgCtlPDV()->currentIndex() == 2) {
            // A phone no customer has: the quick customer form.
            pdv.edtFone()->setFocus();
            pdv.edtFone()->setText(QStringLiteral("48988887777"));
            QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
            const qsizetype antes = mensagens.mostradas().size();
            QCoreApplication::sendEvent(pdv.edtFone(), &saida);
            conferirMensagens(antes, caminho + QStringLiteral(" > celular"));
        }
        if (pdv.PgCtlPDV()->currentIndex() == 0)
            for (const char* barras : {"7891000000012", "7891000000029", "7891000000036"}) {
                pdv.EdtProdutoP()->setFocus();
                pdv.EdtProdutoP()->setText(QLatin1String(barras));
                const qsizetype antes = mensagens.mostradas().size();
                QTest::keyClick(pdv.EdtProdutoP(), Qt::Key_Return);
                conferirMensagens(antes, caminho + QStringLiteral(" > ") + QLatin1String(barras));
            }
        QList<TLabelComando*> rotulos = pdv.botoes();
        rotulos << pdv.lblMenuFiscal() << pdv.lblStatusCaixa();
        rotulos.removeAll(pdv.btnCaixa()); // it closes the register now
        rotulos.removeAll(pdv.btnResumo());
        rotulos << pdv.btnResumo();
        for (TLabelComando* r : rotulos)
            if (d.isVisible() && !r->isHidden() && r->isEnabled()) {
                conferirTextos(&d, caminho);
                m_conferenciaNaMesa = r == pdv.btnRelatoriosGerenciais() &&
                                      pdv.PgCtlPDV()->currentWidget() == pdv.tabRestaurante();
                acionar(r, caminho + QStringLiteral(" > ") + rotulo(r));
                m_conferenciaNaMesa = false;
            }
        m_caminho.pop_back();
    }
    void percorrerVenda(TfrmPrincipal& janela, const QStringList& papeis) {
        terminal(papeis);
        m_exploradas.clear(); // every window again, on this terminal
        acionarComando(janela, janela.btnPDV, QStringLiteral("Barra > PDV (") + papeis.join(',') + ')');
    }

    // What a user types before the commands of these windows lead anywhere: a customer or supplier chosen,
    // a product scanned, an option combined with another, the payment split over the methods that ask more.
    void preparativos() {
        const auto escolher = [](QLineEdit* busca, QListWidget* lista, const QString& nome) {
            busca->setFocus();
            QTest::keyClicks(busca, nome);
            QCoreApplication::processEvents();
            if (lista->count() > 0)
                emit lista->itemDoubleClicked(lista->item(0));
        };
        const auto escanear = [](QLineEdit* campo, const char* barras) {
            campo->setFocus();
            campo->setText(QLatin1String(barras));
            QTest::keyClick(campo, Qt::Key_Return);
        };
        m_preparos[QStringLiteral("TfrmMenuFiscal")] = [](QWidget& w) {
            auto& m = static_cast<TfrmMenuFiscal&>(w);
            m.rdgOpcoes.value(1)->click();
            m.rbEstoqueParcial->click();
            m.btnExecutar->click();
        };
        for (const char* lista : {"TfrmConsReceber", "TfrmConsPagar"})
            m_preparos[QLatin1String(lista)] = [](QWidget& w) {
                // The customer's (the supplier's) titles, every one marked for a batch.
                auto* pessoa = w.findChild<QComboBox*>(QStringLiteral("cbPessoa"));
                for (int codigo : {9101, 9102})
                    if (const int i = pessoa ? pessoa->findData(codigo) : -1; i >= 0) {
                        pessoa->setCurrentIndex(i);
                        emit pessoa->activated(i);
                    }
                QCoreApplication::processEvents();
                if (auto* todos = w.findChild<QCheckBox*>(QStringLiteral("chkMarcar")))
                    todos->click();
            };
        m_preparos[QStringLiteral("TfrmCadCompra")] = [escolher, escanear](QWidget& w) {
            auto& c = static_cast<TfrmCadCompra&>(w);
            escolher(c.edtFornecedor, c.lstFornecedores, QStringLiteral("FORNECEDOR"));
            c.edtNumero->setText(QStringLiteral("123"));
            escanear(c.edtCodigoBarras, "7891000000029");
        };
        m_sim << QStringLiteral("TfrmCadCompra") << QStringLiteral("TFrmXml");
        // A product's form opens its pages once a description and a group are there.
        m_preparos[QStringLiteral("TFrmCadProduto")] = [](QWidget& w) {
            auto& c = static_cast<TFrmCadProduto&>(w);
            c.edtDescricao->setText(QStringLiteral("PRODUTO DO CENSO"));
            if (c.cbGrupo->count() > 0 && c.cbGrupo->currentIndex() < 0)
                c.cbGrupo->setCurrentIndex(0);
        };
        m_preparos[QStringLiteral("TfrmCadCTe")] = [](QWidget& w) {
            auto& c = static_cast<TfrmCadCTe&>(w);
            for (int i = 0; i < c.cbCFOP->count(); ++i)
                if (c.cbCFOP->itemData(i).toInt() != 0) {
                    c.cbCFOP->setCurrentIndex(i);
                    break;
                }
        };
        m_preparos[QStringLiteral("TfrmCadOrcamento")] = [escanear](QWidget& w) {
            auto& o = static_cast<TfrmCadOrcamento&>(w);
            o.edtCliente->setFocus();
            QTest::keyClicks(o.edtCliente, QStringLiteral("CLIENTE"));
            QTest::keyClick(o.edtCliente, Qt::Key_Return);
            escanear(o.EdtProduto, "7891000000012");
        };
        m_preparos[QStringLiteral("TfrmCadNFe")] = [escolher](QWidget& w) {
            auto& n = static_cast<TfrmCadNFe&>(w);
            escolher(n.edtNome, n.lstPessoas, QStringLiteral("CLIENTE"));
        };
        m_preparos[QStringLiteral("TfrmCadOS")] = [escanear](QWidget& w) {
            // A line of the product sold by variant, its quantity then typed over.
            auto& os = static_cast<TfrmCadOS&>(w);
            escanear(os.EdtProduto, "7891000000029");
            for (int r = 0; r < os.grdItens->rowCount(); ++r)
                if (QTableWidgetItem* qtd = os.grdItens->item(r, 2);
                    qtd && qtd->flags() & Qt::ItemIsEditable) {
                    qtd->setText(QStringLiteral("2"));
                    break;
                }
        };
        m_preparos[QStringLiteral("TfrmFechaVenda")] = [](QWidget& w) {
            // The cash line emptied, half on the instalments, the rest by deposit: each line chosen by its
            // key.
            auto& f = static_cast<TfrmFechaVenda&>(w);
            const auto linha = [&f](const char* forma) {
                for (int r = 0; r < f.tela().JVDBGrid1->rowCount(); ++r)
                    if (f.tela().JVDBGrid1->item(r, 1)->text().contains(QString::fromUtf8(forma)))
                        return f.tela().JVDBGrid1->item(r, 0)->text().at(0);
                return QChar();
            };
            const auto valor = [&f](const QString& v) {
                f.tela().edtValor->setText(v);
                f.GravarValorDigitado();
            };
            const Currency total = f.modelo().venda() ? f.modelo().venda()->total : Currency();
            if (const int cliente = f.tela().cbCliente->findData(9101); cliente >= 0) {
                f.tela().cbCliente->setCurrentIndex(cliente);
                f.ClienteEscolhido(cliente);
            }
            f.LinhaPorTecla(linha("DINHEIRO"));
            valor(QStringLiteral("0,00"));
            f.LinhaPorTecla(linha("A PRAZO"));
            valor((total / Currency::fromInt(2)).rounded(2).toBrazilian(2));
            f.LinhaPorTecla(linha("DEPÓSITO"));
        };
        m_preparos[QStringLiteral("TfrmCadMDFe")] = [](QWidget& w) {
            auto& m = static_cast<TfrmCadMDFe&>(w);
            for (QComboBox* uf : {m.cbUFInicio, m.cbUFFim})
                uf->setCurrentText(QStringLiteral("SC"));
            m.cbUnidade->setCurrentIndex(std::max(0, m.cbUnidade->currentIndex()));
        };
    }

    // A uniform shop, whose service orders are clothing orders; a clerk, for whom a supervisor authorises.
    void outrosPerfis(TfrmPrincipal& janela) {
        exec("UPDATE EMPRESA SET LOJA_ROUPA = 'S'");
        acionarComando(janela, janela.acao("MNServicos"),
                       QStringLiteral("Movimento > Ordem de Serviço (roupas)"));
        exec("UPDATE EMPRESA SET LOJA_ROUPA = 'N'");
        exec(QStringLiteral(
                 "INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA_HASH, ECAIXA, ATIVO, SUPERVISOR) VALUES "
                 "(9301, 'CAIXA', :H, 'C', 'S', 'N')"),
             {{QStringLiteral(":H"), gerarHashSenha(QStringLiteral("Senha#123"))}});
        // The supervisor shows the clerk the "Sistema" menu: its items are the clerk's to see.
        exec("UPDATE OR INSERT INTO PEMISSOES (FKUSUARIO, FKTELA, VISUALIZAR, INCLUIR, EDITAR, EXCLUIR, "
             "VISIVEL) "
             "VALUES (9301, (SELECT CODIGO FROM TELAS WHERE TELA = 'MnSistema'), 'S', 'N', 'N', 'N', 'S') "
             "MATCHING (FKUSUARIO, FKTELA)");
        m_login = QStringLiteral("CAIXA");
        acionarComando(janela, janela.acao("MnTroca"), QStringLiteral("Sistema > Trocar Usuário (CAIXA)"));
        acionarComando(janela, janela.acao("MnExportar"),
                       QStringLiteral("Sistema > Exportar/Importar (CAIXA)"));
    }

    void recensear(const QString& tipo, const QString& uf, const QString& cidade, int regime);

    QStringList naoAlcancadas() const {
        QStringList r;
        for (const auto& [nome, base] : m_classes)
            if (!m_alcancadas.contains(nome))
                r << nome;
        return r;
    }

    QTemporaryDir m_bin;
    std::optional<InterceptaModais> m_modais;
    QByteArray m_path;
    std::map<QString, QString> m_classes;
    QSet<QString> m_alcancadas;
    QSet<QString> m_exploradas;
    QSet<QString> m_modos; // "class: mode" of the windows that open in several modes
    bool m_conferenciaNaMesa = false;
    QString m_uf; // the state of the shop walked
    QStringList m_caminho;
    QStringList m_falhas;
    qsizetype m_conferidas = 0;   // the messages already looked at
    QSet<QString> m_textosVistos; // the windows' texts already reported
    int m_profundidade = 0;
    bool m_verboso = qEnvironmentVariableIsSet("CENSO_VERBOSO");
    // Windows driven instead of explored, and what is typed into a window before it is explored.
    std::map<QString, std::function<void(QDialog&)>> m_condutores;
    std::map<QString, std::function<void(QWidget&)>> m_preparos;
    QSet<QString> m_sim;
    QString m_login = QStringLiteral("ADMIN");
};

// A shop from its first run: its sale screen on a counter (with and without the fiscal stock check), in a
// restaurant and in delivery, with the register open; then every menu item and tool button; then a uniform
// shop's service orders and a clerk's command that a supervisor authorises.
void CensoTelasTest::recensear(const QString& tipo, const QString& uf, const QString& cidade, int regime) {
    m_uf = uf;
    primeiraExecucao(tipo, uf, cidade, regime);
    // As the program does: the login window offers the database settings.
    dados->abrirConfiguracaoBanco = [] { admin::abrirConfiguracaoBanco(); };
    forms::ServicosPrograma servicos(*contexto);
    TfrmPrincipal janela(*contexto);
    janela.abrirEndereco = [](const QUrl&) {};
    janela.iniciarPrograma = [](const QString&, const QStringList&) { return true; };
    janela.carregarAoMostrar = false;
    janela.aposPrimeiroLogin = [&servicos] { servicos.criarCTe(); };
    janela.show();
    janela.CarregaSistema();
    ASSERT_TRUE(janela.menuBar()->isEnabled()) << mensagens.textos().join('|').toStdString();
    // The first run's user, who walks the menus, is a supervisor.
    ASSERT_TRUE(contexto->sessao().supervisor);
    depoisDaPrimeiraExecucao();
    prepararLoja(tipo);
    preparativos();
    // The sales first: the menus' lists then hold their documents.
    percorrerVenda(janela, {"PDV"});
    exec("UPDATE EMPRESA SET EXIBE_ESTOQUE_FISCAL = 'N'");
    for (const QStringList& papeis :
         {QStringList{"PDV"}, QStringList{"RESTAURANTE"}, QStringList{"DELIVERY"}})
        percorrerVenda(janela, papeis);
    // A receipt of a sale left in contingency since yesterday (the fiscal screens say so) and one of today.
    for (const char* nfce : {"9401, 1, '42000011222333000181650010000000011000000010', CURRENT_DATE - 1, 'O'",
                             "9402, 2, '42000011222333000181650010000000021000000020', CURRENT_DATE, 'T'"})
        exec(QStringLiteral("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, CHAVE, DATA_EMISSAO, SITUACAO, SERIE, "
                            "FKEMPRESA, FK_VENDA, TOTAL, AMBIENTE) SELECT %1, '1', 1, MAX(CODIGO), 6, 1 FROM "
                            "VENDAS_MASTER")
                 .arg(QLatin1String(nfce)));
    m_exploradas.clear();
    percorrerMenus(janela);
    outrosPerfis(janela);
}

// Every window class of the screens is opened by some walk of a user's (or by a window it opens), from a
// database made by the first run of an NFC-e shop in SC (the fiscal menu of the PAF-NFC-e), of a SAT shop
// in SP and of an NFC-e shop in PR, both under the normal tax regime; every mode of the windows that open in
// several is reached (the fiscal stock adjustments, the sale screen's pages, the terminals' TEF page, the
// table conference in every shop's state); no command says it is missing from this version, none raises, and
// every menu item the walk triggers is one its user sees.
TEST_F(CensoTelasTest, CadaTelaTemUmCaminho) {
    recensear(QStringLiteral("N"), QStringLiteral("SC"), QStringLiteral("FLORIANOPOLIS"), 1);
    novaPasta();
    recensear(QStringLiteral("S"), QStringLiteral("SP"), QStringLiteral("SAO PAULO"), 3);
    novaPasta();
    recensear(QStringLiteral("N"), QStringLiteral("PR"), QStringLiteral("CURITIBA"), 3);
    EXPECT_TRUE(m_falhas.isEmpty()) << m_falhas.join('\n').toStdString();
    QStringList faltam = naoAlcancadas();
    for (const char* c : kForaDoCenso) {
        EXPECT_TRUE(m_classes.count(QLatin1String(c))) << c << " is no window class of the screens any more";
        faltam.removeAll(QLatin1String(c));
    }
    EXPECT_TRUE(faltam.isEmpty()) << faltam.size() << ": " << faltam.join(' ').toStdString();
    QStringList modos;
    for (const auto& [classe, titulos] : kModos)
        for (const QString& t : titulos)
            if (!m_modos.contains(classe + QStringLiteral(": ") + t))
                modos << classe + QStringLiteral(": ") + t;
    EXPECT_TRUE(modos.isEmpty()) << "modos sem caminho: " << modos.join(" | ").toStdString()
                                 << "; vistos: " << QStringList(m_modos.values()).join(" | ").toStdString();
}

} // namespace
} // namespace ortaga::test
