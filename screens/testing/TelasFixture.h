#pragma once

#include "FormsFixture.h"

#include <QTest>
#include <QWidget>

namespace ortaga::test {

// Screen tests of the registers: a company, a logged-in user and the rights of that user on a screen.
class TelasTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        if (HasFatalFailure())
            return;
        criaEmpresa();
        criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("CHEFE"), true);
        dados->idEmpresa = 1;
        dados->idUsuario = 1;
        dados->vUsuario = QStringLiteral("ADMIN");
    }

    // The user's rights on the screen `tela` (a TELAS row is made when missing); "S" or "N" each.
    void direitos(const QString& tela, const char* incluir, const char* editar, const char* excluir,
                  int usuario = 1) {
        QVariant codigo = escalar(QStringLiteral("SELECT CODIGO FROM TELAS WHERE TELA = :T"),
                                  {{QStringLiteral(":T"), tela}});
        if (codigo.isNull()) {
            codigo = escalar(QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM TELAS"));
            exec(QStringLiteral(
                     "INSERT INTO TELAS (CODIGO, TELA, NOME, NIVEL, PAI) VALUES (:C, :T, :T, 1, 2)"),
                 {{QStringLiteral(":C"), codigo}, {QStringLiteral(":T"), tela}});
        }
        exec(QStringLiteral(
                 "UPDATE OR INSERT INTO PEMISSOES (FKUSUARIO, FKTELA, VISUALIZAR, INCLUIR, EDITAR, "
                 "EXCLUIR, VISIVEL) VALUES (:U, :C, 'S', :I, :E, :X, 'S') MATCHING (FKUSUARIO, FKTELA)"),
             {{QStringLiteral(":U"), usuario},
              {QStringLiteral(":C"), codigo},
              {QStringLiteral(":I"), QLatin1String(incluir)},
              {QStringLiteral(":E"), QLatin1String(editar)},
              {QStringLiteral(":X"), QLatin1String(excluir)}});
    }

    // A key pressed on the control that has the focus in `janela` (the window itself when none).
    static void tecla(QWidget& janela, int t, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* alvo = janela.focusWidget();
        if (!alvo)
            alvo = &janela;
        QTest::keyClick(alvo, static_cast<Qt::Key>(t), m);
    }
    // Types into an edit box as the user does (each character a key).
    static void digitar(QWidget* campo, const QString& texto) {
        campo->setFocus();
        QTest::keyClicks(campo, texto);
    }
};

} // namespace ortaga::test
