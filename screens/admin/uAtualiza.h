#pragma once

#include "Atualizador.h"

#include <QDialog>

#include <functional>

class QProgressBar;
class QPushButton;

// The window of an update (" Atualizador Automático", " Atualizador IBPT/NCM", " Atualizador Fornecedores"):
// a progress indicator whose caption names the step while `trabalho` runs.
class TFrmAtualiza : public QDialog {
    Q_OBJECT
public:
    using Trabalho = std::function<void(const ortaga::admin::ProgressoAtualizacao&)>;
    TFrmAtualiza(const QString& titulo, Trabalho trabalho, QWidget* parent = nullptr);

    QProgressBar* p;
    QPushButton* BtnAtualizar;

    // Runs the work; an error is shown ("Erro ao atualizar: ...") and logged, the window hidden first when it
    // was started without its button. True when it ended well.
    bool executar();

private:
    Trabalho m_trabalho;
};
