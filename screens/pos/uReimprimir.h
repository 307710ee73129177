#pragma once

#include "TelasFiscaisPDV.h"

#include <QDialog>

class QDateEdit;
class QPushButton;
class QTableWidget;

namespace ortaga {
class Contexto;
}
namespace ortaga::pos_fiscal {
class ServicoNFCe;
}

// "Reimprimir NFCe": today's transmitted and off-line NFC-e of the company (F2 searches a period), F3 prints
// the selected one again on this terminal's receipt printer, Esc closes. "Reimprimir CFe" does the same with
// the CF-e of a SAT or MF-e company, printed through the SAT component.
class TfrmReimprimir : public QDialog {
    Q_OBJECT
public:
    enum class Documento { NFCe, CFe };
    // `nfce`: the receipts listed and printed again through it.
    TfrmReimprimir(ortaga::Contexto& contexto, ortaga::pos_fiscal::ServicoNFCe& nfce,
                   QWidget* parent = nullptr, Documento documento = Documento::NFCe);

    QDateEdit* maskInicio;
    QDateEdit* maskFim;
    QPushButton* btnFiltrar;
    QTableWidget* grid;
    QPushButton* btnPedido;
    QList<ortaga::pos_fiscal::NFCeReimpressao> qryVenda;

    void btnFiltrarClick(); // F2
    void btnPedidoClick();  // F3
    // Prints a stored NFC-e; the window's own printing by default.
    std::function<void(int codigo)> imprimir;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    ortaga::Contexto& m_contexto;
    ortaga::pos_fiscal::ServicoNFCe& m_nfce;
};

// Opens the reprint window of the company's fiscal receipt (NFC-e, or CF-e for a SAT or MF-e company)
// modally over `pai`.
void abrirReimpressao(ortaga::Contexto& contexto, ortaga::pos_fiscal::ServicoNFCe& nfce,
                      const QString& tipoAplicativo, QWidget* pai);
