/*
 * Sets up the deliverers' register on top of TfrmListaEdicao. The constructor hands the base a
 * CadastroEntregadores for the data and describes the list's columns, the form's fields and where
 * editing starts; btnImpClick prints the records the list holds at that moment.
 */
#include "uEntregador.h"

#include "Entregadores.h"
#include "ListasPessoas.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmEntregador::TfrmEntregador(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmListaEdicao(
          contexto,
          std::make_unique<ortaga::pos::CadastroEntregadores>(contexto.conexao(), contexto.sessao()),
          parent) {
    setObjectName(QStringLiteral("frmEntregador"));
    setWindowTitle(QStringLiteral("Entregador"));
    lista->definirColunas({{QStringLiteral("CODIGO"), QStringLiteral("Código"), ColunaLista::Busca::Numero},
                           {QStringLiteral("NOME"), QStringLiteral("Nome"), ColunaLista::Busca::Pesquisa}});
    lista->definirCores(corBGR(0xF1ECE7), corBGR(0xFAF8F5), QColor(128, 128, 128), Qt::white, false);
    lista->edtLoc->setMaxLength(35);
    semBotao(BtnExcluir);

    edtCodigo = new QLineEdit(pnlCampos);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setReadOnly(true);
    edtNome = new QLineEdit(pnlCampos);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(50);
    auto* f = new QFormLayout(pnlCampos);
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Nome"), edtNome);
    // The names tie each field to its column in the record. The code's field is read-only, so the
    // code is shown but cannot be typed.
    campos.texto(edtCodigo, QStringLiteral("CODIGO"));
    campos.texto(edtNome, QStringLiteral("NOME"));
    focoEdicao = edtNome;
    // Counts from 0 in the columns defined above, so 1 is NOME.
    colunaInicial = 1;
    Habilitacoes(QStringLiteral("MnEntregador"));
    Botoes();
}

void TfrmEntregador::btnImpClick() {
    // Stays off while the report is made, so a second click cannot start another; failures are
    // caught below, so the button comes back on after them too.
    btnImp->setEnabled(false);
    try {
        ortaga::forms::imprimirLista(QStringLiteral("RelEntregador"), QStringLiteral("frxDBEntregador"),
                                     {QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {},
                                     lista->registros(), QString(), contexto(), this);
    } catch (const std::exception& e) {
        mostrarFalha(e);
    }
    btnImp->setEnabled(true);
}
