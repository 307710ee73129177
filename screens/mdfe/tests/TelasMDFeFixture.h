#pragma once

#include "Acoes.h"
#include "InterceptaModais.h"
#include "MDFeBanco.h"
#include "Modal.h"
#include "OrtaUtil.h"
#include "Relatorios.h"
#include "ReportPreview.h"
#include "uCadMDFe.h"
#include "uConsMDFe.h"
#include "uImportarMDFe.h"
#include "uNaoEncerrado.h"
#include "uRemetente.h"
#include "uTDI.h"
#include "uVeiculos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

using namespace mdfeteste;

namespace {

// The MDF-e windows driven as the user does, against the local SEFAZ.
class TelasMDFeTest : public MDFeBancoTest {
protected:
    void SetUp() override {
        MDFeBancoTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before the rest is built on it.
        if (HasFatalFailure())
            return;
        ASSERT_GT(sefaz().porta(), 0);
        limparPedidosSefaz();
        // As the program hands them in (the fixture keeps them).
        contexto->definirServico(
            std::shared_ptr<CadastrosTransporte>(&cadastros, [](CadastrosTransporte*) {}));
        modais.emplace([this](QDialog& janela) { return executor(janela); });
        perguntaAnterior = telas::definirPerguntaTexto(
            [this](QWidget*, const QString&, const QString&) { return respostaTexto; });
    }
    // Both hooks hold lambdas that capture this fixture, so they go first. The question is shared
    // by all the windows and would otherwise outlive the test.
    void TearDown() override {
        modais.reset();
        telas::definirPerguntaTexto(perguntaAnterior);
        MDFeBancoTest::TearDown();
    }
    // Gives user 1 the insert and edit rights on the MDF-e screen, "S" or "N". MATCHING updates
    // the existing rows, so it can be called again.
    void direitos(const char* incluir, const char* editar) {
        exec("UPDATE OR INSERT INTO TELAS (CODIGO, TELA, NOME, NIVEL, PAI) VALUES (900, 'MnMDFe', 'MnMDFe', "
             "1, 2) "
             "MATCHING (CODIGO)");
        exec("UPDATE OR INSERT INTO PEMISSOES (FKUSUARIO, FKTELA, VISUALIZAR, INCLUIR, EDITAR, EXCLUIR, "
             "VISIVEL) "
             "VALUES (1, 900, 'S', :I, :E, 'N', 'S') MATCHING (FKUSUARIO, FKTELA)",
             {{":I", QLatin1String(incluir)}, {":E", QLatin1String(editar)}});
    }
    // Sends the key to the focused widget, as a real keyboard would, and to the window itself when
    // nothing has the focus.
    static void tecla(QWidget& janela, int t) {
        QWidget* alvo = janela.focusWidget() ? janela.focusWidget() : &janela;
        QTest::keyClick(alvo, static_cast<Qt::Key>(t));
    }
    // Matches the start of the item's text. The ASSERT leaves only this helper, so the test goes
    // on after a missing item.
    static void escolher(QComboBox* c, const QString& texto) {
        const int i = c->findText(texto, Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
    }

    // Takes the place of the dialog's own loop. It does not show the window, so a callback that
    // checks isVisible() calls show() first.
    int executor(QDialog& janela) {
        if (auto* cad = qobject_cast<TfrmCadMDFe*>(&janela); cad && aoCadastro)
            aoCadastro(*cad);
        else if (auto* imp = qobject_cast<TfrmImportarMDFe*>(&janela); imp && aoImportar)
            aoImportar(*imp);
        else if (auto* enc = qobject_cast<TfrmEncerrar*>(&janela); enc && aoEncerrar)
            aoEncerrar(*enc);
        else if (auto* v = qobject_cast<TfrmVeiculos*>(&janela))
            registros << QStringLiteral("veiculos:%1").arg(v->estado() == TfrmListaEdicao::Estado::Inserindo);
        else if (qobject_cast<TfrmDestinatario*>(&janela))
            registros << QStringLiteral("destinatarios");
        else if (auto* p = qobject_cast<ortaga::report::ReportPreviewDialog*>(&janela))
            previas << std::make_pair(p->windowTitle(), p->report().pageCount());
        // The caller gets Accepted whatever the callback did, even after it left the window with
        // F12.
        return QDialog::Accepted;
    }

    std::function<void(TfrmCadMDFe&)> aoCadastro;
    std::function<void(TfrmImportarMDFe&)> aoImportar;
    std::function<void(TfrmEncerrar&)> aoEncerrar;
    QStringList registros;                  // the CT-e registers opened from the entry screen
    QList<std::pair<QString, int>> previas; // the previews opened: title and pages
    // Stays in force until changed; an empty optional stands for a user who gave up.
    std::optional<QString> respostaTexto;
    std::optional<ortaga::test::InterceptaModais> modais;
    telas::PerguntaTexto perguntaAnterior;
};

} // namespace
