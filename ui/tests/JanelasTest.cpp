#include "CaixasMensagem.h"
#include "Estilo.h"
#include "Mensagens.h"
#include "TestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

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
        QString titulo, texto;
        QStringList botoes;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            titulo = box->windowTitle();
            texto = box->text();
            for (QAbstractButton* b : box->buttons())
                botoes << b->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QString::fromUtf8(c.botao))
                    b->click();
        });
        EXPECT_EQ(Mensagens::confirmacaoComCancelar(QStringLiteral("Primeira\r\nSegunda")), c.esperada)
            << c.botao;
        EXPECT_EQ(titulo, QStringLiteral("Confirmação"));
        EXPECT_EQ(texto, QStringLiteral("Primeira\nSegunda"));
        botoes.sort();
        EXPECT_EQ(botoes, (QStringList{"Cancelar", "Não", "Sim"}));
    }
    Mensagens::definirJanela({});
}

// Qt's own dialogs (the file dialog of the PDF and spreadsheet exports, the print dialog, standard buttons)
// speak Portuguese once the program loads Qt's translations.
TEST(TraducoesQt, DialogosDoQtEmPortugues)
{
    ortaga::test::ensureApplication();
    ASSERT_TRUE(ortaga::ui::instalarTraducoesQt()) << "qt6-translations-l10n";
    EXPECT_TRUE(ortaga::ui::instalarTraducoesQt()) << "once is enough";
    const struct {
        const char* contexto;
        const char* ingles;
    } textos[] = {{"QFileDialog", "Look in:"}, {"QFileDialog", "File &name:"}, {"QPlatformTheme", "Save"},
                  {"QPlatformTheme", "Cancel"}, {"QPrintDialog", "Print"}};
    for (const auto& t : textos) {
        EXPECT_NE(QCoreApplication::translate(t.contexto, t.ingles), QString::fromLatin1(t.ingles))
            << t.contexto << " " << t.ingles;
    }
}
