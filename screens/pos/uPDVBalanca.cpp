// The sale screen's scale: set up at show and at every new sale, read for weighed products.
#include "uPDV.h"
#include "uPDVEntrada.h"

#include "BalancaPDV.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Programa.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace ortaga;
using namespace ortaga::pos;

bool TFrmPDV::lerPesoLigado() const {
    return m_venda.lerPeso();
}

// Does nothing unless weight reading is on. The scale's settings come from the terminal row of the
// sale's configuration, and its log goes to the Log folder under the program's folder.
void TFrmPDV::ConfiguraBalanca() {
    if (!lerPesoLigado())
        return;
    pos::ConfiguraBalanca(m_balanca, m_venda.configuracao.terminal.balanca,
                          QDir(pastaPrograma()).filePath(QStringLiteral("Log")), QDate::currentDate());
    // Pending events are handled before this returns, so other slots of the screen can run in the
    // middle of the call.
    QCoreApplication::processEvents();
}

// Returns silently when no product is current, when it is not a weighed one or when weight reading
// is off; an inactive scale only shows a notice.
void TFrmPDV::BuscaPeso() {
    const ProdutoVenda* p = m_item.produtoAtual();
    if (!p || !p->pesado || !lerPesoLigado())
        return;
    if (!m_balanca.Ativo()) {
        Mensagens::atencao(
            QStringLiteral("A balança não está conectada ou está desligada. Verifique a conexão."));
        return;
    }
    serial::Peso peso;
    try {
        peso = m_balanca.LePeso(2000);
    } catch (const Erro& e) {
        // The original message goes to the log; the rethrown error puts the cashier's text before
        // it, and the quantity field keeps its value.
        GravaLog(QStringLiteral("Erro -81: ") + e.mensagem());
        throw Erro(QStringLiteral("A balança não está conectada ou está desligada!\r\n") + e.mensagem());
    }
    OrtaBAL1LePeso(peso);
}

void TFrmPDV::OrtaBAL1LePeso(serial::Peso peso) {
    const LeituraPeso l = lerPeso(peso);
    if (!l.erro.isEmpty())
        throw Erro(l.erro);
    // An empty quantity without an error leaves the field and the captions as they were.
    if (l.quantidade.isEmpty())
        return;
    m_entrada->campoQtd()->setText(l.quantidade);
    // The counter's captions say the quantity and price are by the kilogram, whichever tab weighed.
    for (QLabel* r : PanelPDV()->findChildren<QLabel*>()) {
        // The match is on the exact caption, so once it reads "Qtd/Kg" a second weighing changes
        // nothing.
        if (r->text() == QStringLiteral("Quantidade"))
            r->setText(QStringLiteral("Qtd/Kg"));
        else if (r->text() == QStringLiteral("Preço"))
            r->setText(QStringLiteral("Preço/Kg"));
    }
}
