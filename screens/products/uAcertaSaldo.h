#pragma once

#include "Conexao.h"
#include "SaldosEstoque.h"

#include <QDialog>

class QProgressBar;
class QPushButton;

// "Estoque - Ajusta Saldo" (real) or "Estoque - Ajusta Saldo Fiscal": "Executar" writes every product's
// document balance into its real or fiscal stock, in one transaction, with a progress bar. Esc closes.
class TfrmAcertaSaldo : public QDialog {
    Q_OBJECT
public:
    TfrmAcertaSaldo(ortaga::Conexao& conexao, ortaga::catalogo::TipoSaldo tipo, QWidget* parent = nullptr);

    QProgressBar* ProgressBar1;
    QPushButton* btnExecutar;

    // Runs the recompute; false when it failed (the message was shown and nothing was written).
    bool btnExecutarClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    ortaga::Conexao& m_conexao;
    ortaga::catalogo::TipoSaldo m_tipo;
};
