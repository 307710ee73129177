// The restaurant's and delivery's tickets of the sale screen: Ctrl+E prints the current item (or a queued
// order's), Ctrl+S the order.
#include "uPDV.h"
#include "uPDVDelivery.h"

#include "Comandas.h"
#include "DMImpressao.h"
#include "Erro.h"
#include "Mensagens.h"

#include <QTabWidget>

using namespace ortaga;
using namespace ortaga::pos;

// A queued delivery order is not the sale on screen, so it is opened, its first item is printed,
// and the sale that FinalizaVenda returns is opened afterwards. Elsewhere the current line of the
// open sale is printed. Outside the delivery tab pagina is -1, which stands for no delivery page.
void TFrmPDV::btnImprimeItemClick() {
    Conexao& conexao = m_contexto.conexao();
    const int empresa = m_sessao.empresa;
    try {
        TDMImpressao& impressao = m_contexto.impressao();
        const int pagina =
            m_PgCtlPDV->currentWidget() == m_tabDelivery ? m_paginaDelivery->paginaAtual() : -1;
        if (pagina == TPaginaDelivery::Producao || pagina == TPaginaDelivery::Entrega) {
            const int pedido = m_paginaDelivery->pedidoSelecionado(pagina);
            // Order number 0 means no row is selected in the queue, and the sale on screen is left
            // untouched.
            if (pedido == 0)
                return;
            AbreVenda(pedido);
            try {
                if (!m_venda.itens().isEmpty())
                    ImprimeItem(impressao, conexao, empresa, pedido, m_venda.itens().first().codigo);
            } catch (const Erro& e) {
                // A printing error is caught here and not by the outer handler, because the queued
                // order is already open and the step that brings the typed order back must still
                // run.
                Mensagens::erro(e.mensagem());
            }
            // The end of a sale only finishes an open row: the queued order stays in its queue and the order
            // being typed comes back.
            AbreVenda(servicos().vendas().FinalizaVenda(pedido, contexto()));
            return;
        }
        // linhaAtual is an index into itens(), so with 3 lines only 0 to 2 pass and anything else
        // prints nothing.
        if (m_venda.itens().isEmpty() || m_item.linhaAtual < 0 || m_item.linhaAtual >= m_venda.itens().size())
            return;
        ImprimeItem(impressao, conexao, empresa, codigoVenda(), m_venda.itens()[m_item.linhaAtual].codigo);
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}

void TFrmPDV::btnImprimirPedidosClick() {
    Conexao& conexao = m_contexto.conexao();
    const int empresa = m_sessao.empresa;
    try {
        TDMImpressao& impressao = m_contexto.impressao();
        if (m_PgCtlPDV->currentWidget() == m_tabDelivery) {
            const int pagina = m_paginaDelivery->paginaAtual();
            if (pagina == TPaginaDelivery::Pedido) {
                if (!m_venda.itens().isEmpty())
                    ImprimeDelivery(impressao, conexao, empresa, codigoVenda());
            } else if (pagina == TPaginaDelivery::Producao || pagina == TPaginaDelivery::Entrega) {
                const int pedido = m_paginaDelivery->pedidoSelecionado(pagina);
                // Queued orders are printed by number, without opening them, so the order being
                // typed stays on screen.
                if (pedido > 0)
                    ImprimeDelivery(impressao, conexao, empresa, pedido);
            }
            // Delivery tickets print without the question asked below.
            return;
        }
        if (m_venda.itens().isEmpty())
            return;
        if (!Mensagens::confirmacao(QStringLiteral("Deseja imprimir o pedido?")))
            return;
        if (m_PgCtlPDV->currentWidget() == m_tabRestaurante)
            ImprimeRestaurante(impressao, conexao, empresa, codigoVenda());
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}
