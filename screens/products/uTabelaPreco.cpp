/*
 * Builds the price-table register on top of TfrmListaEdicao: the constructor hands the base a
 * TabelasPreco store, describes the columns of the list, creates the three edit boxes and ties
 * them to their database columns through `campos`. The same column names serve the list, the boxes
 * and the printed report, so a renamed column has to change in all three places.
 */
#include "uTabelaPreco.h"

#include "Currency.h"
#include "RegrasPreco.h"
#include "uGrupo.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TfrmTabelaPreco::TfrmTabelaPreco(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmListaEdicao(contexto,
                      std::make_unique<ortaga::catalogo::TabelasPreco>(contexto.conexao(), contexto.sessao()),
                      parent) {
    setObjectName(QStringLiteral("frmTabelaPreco"));
    setWindowTitle(QStringLiteral("Tabela de Preço"));
    // Shows the surcharge with two decimals in Brazilian format. Text that can't be parsed falls
    // back to a default Currency, so the cell still shows a number.
    const auto percentual = [](const QVariant& v, const ortaga::Registro&) {
        return ortaga::Currency::parse(v.toString()).value_or(ortaga::Currency()).toBrazilian(2);
    };
    lista->definirColunas(
        {{QStringLiteral("CODIGO"), QStringLiteral("Código"), ColunaLista::Busca::Numero},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), ColunaLista::Busca::Pesquisa},
         {QStringLiteral("ACRESCIMO"), QStringLiteral("Acréscimo (%)"), ColunaLista::Busca::Inicio,
          percentual}});
    lista->definirCores(corBGR(15854823), corBGR(16447733), corBGR(8421504), corBGR(16777215), false);
    // Counted from 0: 1 is DESCRICAO, so a column added before it in definirColunas() shifts this
    // number.
    colunaInicial = 1;

    edtCodigo = new QLineEdit(pnlCampos);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setReadOnly(true);
    edtDescricao = new QLineEdit(pnlCampos);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(20);
    edtAcrescimo = new QLineEdit(pnlCampos);
    edtAcrescimo->setObjectName(QStringLiteral("edtAcrescimo"));
    // Digits, "," and "." only.
    edtAcrescimo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), edtAcrescimo));
    auto* f = new QFormLayout(pnlCampos);
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Descrição"), edtDescricao);
    f->addRow(QStringLiteral("Acréscimo (%)"), edtAcrescimo);
    campos.texto(edtCodigo, QStringLiteral("CODIGO"));
    campos.texto(edtDescricao, QStringLiteral("DESCRICAO"));
    campos.texto(edtAcrescimo, QStringLiteral("ACRESCIMO"));
    focoEdicao = edtDescricao;
    BtnExcluir->setText(QStringLiteral("Excluir"));

    Habilitacoes(QStringLiteral("MNTabelaPreco"));
    Botoes();
}

void TfrmTabelaPreco::btnImpClick() {
    // ATIVO goes to the report although the list has no such column; the rows printed are those
    // lista->registros() returns at the click.
    imprimirCadastro(btnImp, QStringLiteral("RelTabelaPreco.fr3"), false, QStringLiteral("frxDBTabelaPreco"),
                     {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ACRESCIMO"),
                      QStringLiteral("ATIVO")},
                     lista->registros(), contexto(), this);
}
