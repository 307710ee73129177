// Removing lines at the sale screen (Del, F11) and the product form of a line (double click). The checks and
// the storage are the item service's (ItensVenda); this file asks and shows.
#include "uPDV.h"
#include "uPDVEntrada.h"

#include "Erro.h"
#include "Mensagens.h"
#include "Modal.h"
#include "uCadProduto.h"
#include "uRemoveProduto.h"
#include "uSupervisor.h"

#include <QTableWidget>

using namespace ortaga;
using namespace ortaga::pos;

// The form is shown only when editar accepts the product of the current line.
void TFrmPDV::DBGridPDblClick() {
    if (m_venda.itens().isEmpty() || m_item.linhaAtual < 0 || !m_partida.liberaProduto)
        return;
    try {
        TFrmCadProduto cadastro(m_contexto);
        if (cadastro.editar(m_venda.itens()[m_item.linhaAtual].produto))
            forms::executarModal(cadastro);
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    // This runs after the form closes and also after an error, since the product may have been
    // changed in the meantime.
    m_item.esquecerBusca();
}

bool TFrmPDV::edtQtdPExit() {
    return m_entrada->sairQtd();
}

void TFrmPDV::cancelarEntrada() {
    m_entrada->cancelar();
}

void TFrmPDV::DBGridSetFocus() {
    DBGridP()->viewport()->update();
    DBGridP()->setFocus();
}

// Each way out puts the focus back at the start of the entry, whether the line was removed, the
// cashier declined, the supervisor refused or an error was shown.
void TFrmPDV::btnDelItemClick() {
    Vendas& vendas = servicos().vendas();
    try {
        // The text returned here is added to the end of the confirmation question. An error at
        // this point goes to the handler below, so nothing is removed.
        const QString nfce = vendas.GerouNFCe(codigoVenda(), QStringLiteral("EXCLUIR ITEM"),
                                              m_venda.configuracao.tipoAplicativo());
        if (m_venda.itens().isEmpty() || m_item.linhaAtual < 0 ||
            m_item.linhaAtual >= m_venda.itens().size()) {
            m_entrada->focar(TEntradaPDV::Foco::Inicio);
            return;
        }
        // The question names the line chosen, so the cashier sees which one goes.
        const LinhaVenda linha = m_venda.itens()[m_item.linhaAtual];
        if (!Mensagens::confirmacao(QStringLiteral("Deseja excluir o item?\r\n") +
                                    descricaoLinhaVenda(linha) + QStringLiteral("\r\n") + nfce)) {
            m_entrada->focar(TEntradaPDV::Foco::Inicio);
            return;
        }
        // The supervisor is asked only when the sale demands it, and after the cashier has
        // confirmed, so a declined question never calls one.
        if (m_venda.supervisorParaExcluir() &&
            !AutorizaSupervisor(m_contexto, objectName(), QStringLiteral("Excluir Item"),
                                QStringLiteral("Venda nº %1, item %2").arg(codigoVenda()).arg(linha.item))) {
            m_entrada->focar(TEntradaPDV::Foco::Inicio);
            return;
        }
        ItensVenda itens = servicos().itens(m_venda.regrasItem());
        const int codigo = linha.codigo;
        // On the restaurant tab with empresaSC the line is cancelled instead of excluded, and its
        // code is then used to print the cancellation.
        if (m_PgCtlPDV->currentWidget() == m_tabRestaurante && m_venda.empresaSC()) {
            itens.cancelarItem(codigo);
            // The kitchen learns that the line it made is cancelled.
            if (m_contexto.temImpressao())
                servicos().imprimirItem(m_contexto.impressao(), codigoVenda(), codigo);
        } else
            itens.excluirItem(codigo, m_item.etapa);
        // The discount is reset before the sale is opened again, so that the screen reads the sale
        // with both changes made.
        vendas.zerarDescontoAposExclusao(codigoVenda());
        AbreVenda(codigoVenda());
        statusLivre();
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    m_entrada->focar(TEntradaPDV::Foco::Inicio);
}

void TFrmPDV::btnRemoveProdutoClick() {
    if (m_venda.itens().isEmpty()) {
        Mensagens::informacao(QStringLiteral("Não existe item para remover!"));
        return;
    }
    // The same authorisation as Del.
    if (m_venda.supervisorParaExcluir() &&
        !AutorizaSupervisor(m_contexto, objectName(), QStringLiteral("Remover Item"),
                            QStringLiteral("Venda nº %1").arg(codigoVenda())))
        return;
    // One authorisation covers the whole time the dialog is open, however many products are
    // removed in it.
    try {
        // The dialog calls this function for a bar code while it is still open. The sale is read
        // again after a successful removal, so the lines behind the dialog stay current, and the
        // result is handed back to the dialog.
        TFrmRemoveProduto remove(m_contexto, [this](const QString& codBarra) {
            const bool removeu = servicos()
                                     .itens(m_venda.regrasItem())
                                     .excluirPorCodBarra(codigoVenda(), codBarra, m_item.etapa);
            if (removeu)
                AbreVenda(codigoVenda());
            return removeu;
        });
        forms::executarModal(remove);
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    // Status and focus are restored after a normal close and after an error alike.
    statusLivre();
    m_entrada->focar(TEntradaPDV::Foco::Inicio);
}
