#include "BotaoEnter.h"
#include "CaixasMensagem.h"
#include "CampoMascara.h"
#include "Erro.h"
#include "Estilo.h"
#include "Mensagens.h"
#include "PinToken.h"
#include "TestSupport.h"
#include "TfrmConexaoBD.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <new>

#include <gtest/gtest.h>

using namespace ortaga;

TEST(Estilo, NamedLooksAndThePlainOneForAnyOtherName) {
    ortaga::test::ensureApplication();
    struct Case {
        const char* pedido;
        const char* aplicado;
    };
    const Case cases[] = {
        {"Luna", "Luna"}, {"luna", "Windows"},    {"Smokey Quartz Kamri", "Smokey Quartz Kamri"},
        {"", "Windows"},  {"Windows", "Windows"}, {"Qualquer", "Windows"}};
    for (const auto& c : cases)
        EXPECT_EQ(ui::ConfiguraEstilo(c.pedido), c.aplicado) << c.pedido;
}

namespace {

// What the next box showed; it is answered with the button of the text given.
struct CaixaVista {
    QString titulo, texto, detalhe;
    QStringList botoes;
};

void responderProximaCaixa(CaixaVista& vista, const QString& botao) {
    QTimer::singleShot(0, [&vista, botao] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        vista.titulo = box->windowTitle();
        vista.texto = box->text();
        vista.detalhe = box->detailedText();
        for (QAbstractButton* b : box->buttons())
            vista.botoes << b->text();
        vista.botoes.sort();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == botao)
                b->click();
    });
}

} // namespace

// Messages raised below the screens reach a real box once the program installed them; the box shows the
// texts as lines and answers with the button the user pressed.
TEST(CaixasMensagem, ConfirmationShowsItsLinesAndAnswersWithTheButtonPressed) {
    ortaga::test::ensureApplication();
    EXPECT_FALSE(Mensagens::confirmacao(QStringLiteral("Antes de instalar"))) << "no box yet: \"Não\"";

    ui::instalarCaixasMensagem();
    struct Case {
        const char* botao;
        Mensagens::Resposta esperada;
    };
    const Case cases[] = {{"Sim", Mensagens::Resposta::Sim},
                          {"Não", Mensagens::Resposta::Nao},
                          {"Cancelar", Mensagens::Resposta::Cancelar}};
    for (const Case& c : cases) {
        CaixaVista vista;
        responderProximaCaixa(vista, QString::fromUtf8(c.botao));
        EXPECT_EQ(Mensagens::confirmacaoComCancelar(QStringLiteral("Primeira\r\nSegunda")), c.esperada)
            << c.botao;
        EXPECT_EQ(vista.titulo, QStringLiteral("Confirmação"));
        EXPECT_EQ(vista.texto, QStringLiteral("Primeira\nSegunda"));
        EXPECT_EQ(vista.botoes, (QStringList{"Cancelar", "Não", "Sim"}));
    }
    Mensagens::definirJanela({});
}

// An error shows the user's sentence; the error's own words and where it was raised wait behind the detail
// button, labelled in Portuguese.
TEST(CaixasMensagem, ErrorShowsTheSentenceWithTheTechnicalTextAsDetail) {
    ortaga::test::ensureApplication();
    ui::instalarCaixasMensagem();
    struct Case {
        const char* nome;
        std::function<void()> lanca;
        QString detalhe;
    };
    const int linha = __LINE__ + 2;
    const Case cases[] = {
        {"Erro", [] { throw Erro(QStringLiteral("Tabela TPROD ausente")); },
         QStringLiteral("Tabela TPROD ausente (JanelasTest.cpp:%1)").arg(linha)},
        {"std", [] { throw std::bad_alloc(); }, QStringLiteral("std::bad_alloc")},
    };
    for (const Case& c : cases) {
        CaixaVista vista;
        responderProximaCaixa(vista, QStringLiteral("OK"));
        try {
            c.lanca();
        } catch (const std::exception& e) {
            Mensagens::erro(QStringLiteral("Não foi possível abrir a tela."), e);
        }
        EXPECT_EQ(vista.titulo, QStringLiteral("Erro")) << c.nome;
        EXPECT_EQ(vista.texto, QStringLiteral("Não foi possível abrir a tela.")) << c.nome;
        EXPECT_EQ(vista.detalhe, c.detalhe) << c.nome;
        EXPECT_EQ(vista.botoes, (QStringList{"Mostrar detalhes...", "OK"})) << c.nome;
    }
    Mensagens::definirJanela({});
}

// Qt's own dialogs (the file dialog of the PDF and spreadsheet exports, the print dialog, standard buttons)
// speak Portuguese once the program loads Qt's translations.
TEST(TraducoesQt, DialogosDoQtEmPortugues) {
    ortaga::test::ensureApplication();
    ASSERT_TRUE(ortaga::ui::instalarTraducoesQt()) << "qt6-translations-l10n";
    EXPECT_TRUE(ortaga::ui::instalarTraducoesQt()) << "once is enough";
    const struct {
        const char* contexto;
        const char* ingles;
    } textos[] = {{"QFileDialog", "Look in:"},
                  {"QFileDialog", "File &name:"},
                  {"QPlatformTheme", "Save"},
                  {"QPlatformTheme", "Cancel"},
                  {"QPrintDialog", "Print"}};
    for (const auto& t : textos) {
        EXPECT_NE(QCoreApplication::translate(t.contexto, t.ingles), QString::fromLatin1(t.ingles))
            << t.contexto << " " << t.ingles;
    }
}

TEST(EnterNosBotoes, AFocusedButtonActsOnEnterAsOnSpace) {
    ortaga::test::ensureApplication();
    ui::instalarEnterNosBotoes();
    ui::instalarEnterNosBotoes(); // once is enough: a second call adds no second click
    QWidget janela;
    auto* acessar = new QPushButton(QStringLiteral("Acessar"), &janela);
    auto* desligado = new QPushButton(QStringLiteral("Sair"), &janela);
    auto* campo = new QLineEdit(&janela);
    desligado->setEnabled(false);
    janela.show();
    int cliques = 0, desligados = 0, enterNoCampo = 0;
    QObject::connect(acessar, &QPushButton::clicked, [&] { ++cliques; });
    QObject::connect(desligado, &QPushButton::clicked, [&] { ++desligados; });
    QObject::connect(campo, &QLineEdit::returnPressed, [&] { ++enterNoCampo; });
    struct Caso {
        QWidget* alvo;
        int tecla;
        Qt::KeyboardModifiers mods;
    };
    const Caso casos[] = {{acessar, Qt::Key_Return, Qt::NoModifier},
                          {acessar, Qt::Key_Enter, Qt::KeypadModifier},
                          {acessar, Qt::Key_Return, Qt::ControlModifier}, // a shortcut, not a click
                          {desligado, Qt::Key_Return, Qt::NoModifier},
                          {campo, Qt::Key_Return, Qt::NoModifier}}; // other widgets keep their Enter
    for (const Caso& c : casos) {
        QKeyEvent tecla(QEvent::KeyPress, c.tecla, c.mods);
        QApplication::sendEvent(c.alvo, &tecla);
    }
    EXPECT_EQ(cliques, 2);
    EXPECT_EQ(desligados, 0);
    EXPECT_EQ(enterNoCampo, 1);
}

namespace {
// Counts the paints of a widget.
struct ContaPinturas : QObject {
    int pinturas = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        pinturas += e->type() == QEvent::Paint;
        return false;
    }
};
} // namespace

// The notice shown while the program waits for a server is drawn before the caller blocks on the
// connection (it used to stay black until the attach gave up) and names the server it waits for.
TEST(ConexaoBD, AvisoPintadoAntesDeBloquearENomeiaOServidor) {
    ortaga::test::ensureApplication();
    TfrmConexaoBD aviso;
    aviso.servidor = QStringLiteral("10.0.0.5, porta 3050");
    ContaPinturas contador;
    aviso.installEventFilter(&contador);
    aviso.mostrarAntesDeBloquear();
    // No event is processed from here on, as in the blocking call that follows.
    ASSERT_TRUE(aviso.windowHandle());
    EXPECT_TRUE(aviso.windowHandle()->isExposed());
    EXPECT_GE(contador.pinturas, 1);
    EXPECT_TRUE(aviso.Label1->text().contains(QStringLiteral("10.0.0.5, porta 3050")));
    aviso.fechamentoPermitido = true;
}

// A box with a short text and the program's long name as its title is as wide as the title needs: the
// window manager would cut the title to its ends ("PELQU…TAGA") otherwise.
TEST(CaixasMensagem, CaixaTemALarguraDoSeuTitulo) {
    ortaga::test::ensureApplication();
    ui::instalarCaixasMensagem();
    const QString titulo = QStringLiteral("PELQUO QUIBO ORTAGA");
    const QString anterior = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(titulo);
    int largura = 0;
    QTimer::singleShot(0, [&largura] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        largura = box->width();
        box->buttons().first()->click();
    });
    Mensagens::simples(QStringLiteral("OK"));
    QCoreApplication::setApplicationName(anterior);
    Mensagens::definirJanela({});
    QFont fonte = QApplication::font();
    fonte.setPointSizeF(fonte.pointSizeF() * 1.2);
    EXPECT_GE(largura, QFontMetrics(fonte).horizontalAdvance(titulo) + 100);
}

// A click in the middle of an empty or half-typed mask goes to the end of what is typed: the CNPJ typed
// afterwards fills the mask from there, as typed.
TEST(CursorNasMascaras, CliqueNoMeioDaMascaraVaiParaOFimDoDigitado) {
    ortaga::test::ensureApplication();
    ui::instalarCursorNasMascaras();
    QWidget janela;
    auto* cnpj = new QLineEdit(&janela);
    cnpj->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    cnpj->setMinimumWidth(300);
    janela.show();
    QTest::mouseClick(cnpj, Qt::LeftButton, {}, QPoint(cnpj->width() * 2 / 3, cnpj->height() / 2));
    EXPECT_EQ(cnpj->cursorPosition(), 0);
    QTest::keyClicks(cnpj, QStringLiteral("11222"));
    QTest::mouseClick(cnpj, Qt::LeftButton, {}, QPoint(cnpj->width() - 5, cnpj->height() / 2));
    EXPECT_EQ(cnpj->cursorPosition(), ui::fimDoDigitado(*cnpj));
    QTest::keyClicks(cnpj, QStringLiteral("333000181"));
    EXPECT_EQ(cnpj->text(), QStringLiteral("11.222.333/0001-81"));
}

// The PIN window of an A3 token: the PIN typed (hidden) comes back and leaves the window; cancelling, or
// confirming an empty PIN, gives nothing; asked from a worker thread, the window opens on the window thread.
TEST(PinToken, DigitadoCanceladoEDeOutraThread) {
    ortaga::test::ensureApplication();
    QString titulo, texto;
    QLineEdit::EchoMode eco = QLineEdit::Normal;
    QThread* threadDaJanela = nullptr;
    std::function<void(QDialog&, QLineEdit*)> responder;
    const auto anterior = ui::definirExecutorPIN([&](QDialog& d) {
        auto* e = d.findChild<QLineEdit*>(QStringLiteral("edtPIN"));
        titulo = d.windowTitle();
        texto = d.findChild<QLabel*>()->text();
        eco = e->echoMode();
        threadDaJanela = QThread::currentThread();
        d.show();
        e->setFocus();
        responder(d, e);
        return d.result();
    });
    const auto digitar = [](const char* pin) {
        return [pin](QDialog&, QLineEdit* e) {
            QTest::keyClicks(e, QString::fromLatin1(pin));
            QTest::keyClick(e, Qt::Key_Return);
        };
    };
    QByteArray pin;
    responder = digitar("12 34");
    EXPECT_TRUE(ui::pedirPINToken(QStringLiteral("SafeNet eToken"), pin));
    EXPECT_EQ(pin, "12 34");
    EXPECT_EQ(titulo, "Certificado digital A3");
    EXPECT_TRUE(texto.contains("\"SafeNet eToken\""));
    EXPECT_EQ(eco, QLineEdit::Password);

    pin.clear();
    responder = [](QDialog& d, QLineEdit* e) {
        QTest::keyClicks(e, QStringLiteral("1234"));
        d.reject();
    };
    EXPECT_FALSE(ui::pedirPINToken(QStringLiteral("T"), pin));
    EXPECT_TRUE(pin.isEmpty());
    responder = digitar("");
    EXPECT_FALSE(ui::pedirPINToken(QStringLiteral("T"), pin));

    responder = digitar("9876");
    bool ok = false;
    QThread* trabalho = QThread::create([&] { ok = ui::pedirPINToken(QStringLiteral("T"), pin); });
    trabalho->start();
    while (!trabalho->wait(10))
        QCoreApplication::processEvents();
    delete trabalho;
    EXPECT_TRUE(ok);
    EXPECT_EQ(pin, "9876");
    EXPECT_EQ(threadDaJanela, QCoreApplication::instance()->thread());
    ui::definirExecutorPIN(anterior);
}
