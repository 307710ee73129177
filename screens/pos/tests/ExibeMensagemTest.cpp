#include "uFrmTEF.h"

#include "TestSupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace ortaga::test;

namespace {

// The manager's message under PayGoWeb: 5 s, the button showing the whole seconds left at each tick, then it
// closes by itself with OK; the time comes from an injected clock.
TEST(ExibeMensagem, FechaSozinhaDepoisDaContagem) {
    ensureApplication();
    QDateTime agora(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC);
    TFormExibeMensagem d(nullptr, [&] { return agora; });
    d.fTempoEspera = 5000;
    d.setMensagem("APROVADO");
    d.show();
    ASSERT_TRUE(d.tEspera->isActive());
    EXPECT_EQ(d.tEspera->interval(), 1000);
    QStringList botao;
    for (int s = 1; s <= 4; ++s) {
        agora = agora.addMSecs(1000);
        d.tEsperaTimer();
        botao << d.btOk->text();
    }
    EXPECT_EQ(botao, QStringList({"OK (4)", "OK (3)", "OK (2)", "OK (1)"}));
    EXPECT_TRUE(d.isVisible());
    agora = agora.addMSecs(1000);
    d.tEsperaTimer();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.tEspera->isActive());
}

// A click on the text, or a key on the button, stops the count: the box then waits for OK.
TEST(ExibeMensagem, CliqueNoTextoParaAContagem) {
    ensureApplication();
    for (const bool tecla : {false, true}) {
        QDateTime agora(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC);
        TFormExibeMensagem d(nullptr, [&] { return agora; });
        d.fTempoEspera = 5000;
        d.setMensagem("PASSE O CARTAO");
        d.show();
        agora = agora.addMSecs(1000);
        d.tEsperaTimer();
        ASSERT_EQ(d.btOk->text(), "OK (4)");
        if (tecla)
            QTest::keyClick(d.btOk, Qt::Key_Shift);
        else
            QTest::mouseClick(d.lMensagem, Qt::LeftButton);
        EXPECT_EQ(d.btOk->text(), "OK") << tecla;
        EXPECT_FALSE(d.tEspera->isActive()) << tecla;
        EXPECT_TRUE(d.isVisible()) << tecla;
        QTest::mouseClick(d.btOk, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
}

// Without a countdown there is no timer; two carriage returns grow the box by two text lines.
TEST(ExibeMensagem, SemContagemECrescePorLinha) {
    ensureApplication();
    TFormExibeMensagem d;
    d.show();
    EXPECT_FALSE(d.tEspera->isActive());
    const int antes = d.height();
    d.setMensagem("LINHA 1\rLINHA 2\rLINHA 3");
    EXPECT_EQ(d.height() - antes, 2 * d.lMensagem->fontMetrics().boundingRect("H").height());
    EXPECT_EQ(d.Mensagem(), "LINHA 1\rLINHA 2\rLINHA 3");
}

// The panels window shows only the panels with text, and hides when both are blank.
TEST(TelaTEF, PaineisVisiveisSoComTexto) {
    ensureApplication();
    ortaga::pos::TelaTEFJanela t;
    t.paineis("PASSE O CARTAO", " ");
    EXPECT_TRUE(t.pMensagem->isVisible());
    EXPECT_TRUE(t.pMensagemOperador->parentWidget()->isVisible());
    EXPECT_FALSE(t.pMensagemCliente->parentWidget()->isVisible());
    t.paineis(" ", " ");
    EXPECT_FALSE(t.pMensagem->isVisible());
}

} // namespace
