#pragma once

#include "TelasFiscaisPDV.h"

#include <QDialog>

class QDateEdit;
class QPushButton;
class QTableWidget;

namespace ortaga {
class Contexto;
}

// "Reimprimir NFCe": today's transmitted and off-line NFC-e of the company (F2 searches a period), F3 prints
// the selected one again on this terminal's receipt printer, Esc closes. "Reimprimir CFe" does the same with
// the CF-e of a SAT or MF-e company, printed through the SAT component.
class TfrmReimprimir : public QDialog {
    Q_OBJECT
public:
    enum class Documento { NFCe, CFe };
    explicit TfrmReimprimir(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                            Documento documento = Documento::NFCe);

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
};

// Opens the reprint window of the company's fiscal receipt (NFC-e, or CF-e for a SAT or MF-e company)
// modally over `pai`.
void abrirReimpressao(ortaga::Contexto& contexto, const QString& tipoAplicativo, QWidget* pai);
