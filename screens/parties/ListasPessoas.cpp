/*
 * Prints a list of records through a report template and puts a refresh button on a list page. For
 * a print, the records are copied row by row into an in-memory dataset, the company's dataset is
 * set beside it, and the finished report goes to mostrarRelatorio. The refresh button works on the
 * live list page and puts the user back on the row that was current.
 */
#include "ListasPessoas.h"

#include "Conexao.h"
#include "Mensagens.h"
#include "Relatorios.h"
#include "uListaEdicao.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace ortaga::forms {

void imprimirLista(const QString& modelo, const QString& nomeDados, const QStringList& colunas,
                   const QStringList& valores, const QList<Registro>& linhas, const QString& parametro,
                   Contexto& contexto, QWidget* pai) {
    if (linhas.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Informações não encontradas!"));
        return;
    }
    auto dados = std::make_shared<report::MemoryDataset>(colunas);
    for (const Registro& l : linhas) {
        QVariantList v;
        // The cells follow the order of `colunas`, as the dataset was made with those names; a
        // column also listed in `valores` goes through paraMoeda first.
        for (const QString& c : colunas)
            v << (valores.contains(c) ? QVariant::fromValue(paraMoeda(l.valor(c))) : l.valor(c));
        dados->addRow(v);
    }
    report::Report relatorio;
    relatorio.load(modelo);
    relatorio.setDataset(nomeDados, dados);
    relatorio.setDataset(NomeDatasetEmpresa, datasetEmpresa(contexto));
    // Only a null string leaves the variable out; an empty but non-null one is still set.
    if (!parametro.isNull())
        relatorio.setVariable(QStringLiteral("PARAMETRO"), parametro);
    mostrarRelatorio(relatorio, pai);
}

QPushButton* adicionarAtualizar(TfrmListaEdicao& tela) {
    auto* b = new QPushButton(QStringLiteral("F5 | Atualizar"), tela.lista);
    b->setObjectName(QStringLiteral("btnAtualizar"));
    b->setAutoDefault(false);
    // Index count() - 1 puts the button before the layout's last item: with four items it goes in
    // at 3 and the old last one moves to 4.
    tela.lista->pnlBotoes->insertWidget(tela.lista->pnlBotoes->count() - 1, b);
    // `tela` as context object ends the connection with the screen, whose reference the lambda
    // holds. The key is read before localiza runs, so it is still the row the user was on.
    QObject::connect(b, &QPushButton::clicked, &tela, [&tela, b] {
        b->setEnabled(false);
        tela.lista->localiza(tela.lista->chaveAtual());
        b->setEnabled(true);
        tela.lista->edtLoc->setFocus();
    });
    tela.teclaBotao(Qt::Key_F5, b, tela.tabLista);
    return b;
}

} // namespace ortaga::forms
