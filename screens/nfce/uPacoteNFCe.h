#pragma once

#include "PacoteNFCe.h"
#include "ServicoNFCe.h"
#include "uDefault.h"

#include <QDate>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Gerar PDF / XML" of the NFC-e list: the month's package for the accountant (the XML files with their
// DANFE, the list "Lista NFC-e yyyymm.pdf" and the zip) and its e-mail.
class TfrmPacoteNFCe : public TfrmDefault {
    Q_OBJECT
public:
    TfrmPacoteNFCe(ortaga::Contexto& contexto, const QDate& inicio, const QDate& fim,
                   QWidget* parent = nullptr);

    QComboBox* edtEmail;
    QLineEdit* edtArquivo;
    QLineEdit* edtRelatorio;
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn1; // "Gerar"
    QPushButton* Button1; // "Enviar E-mail"
    QPushButton* BitBtn2; // "Fechar"

    // The NF-e/NFC-e data module and the component's set-up (tests hand their own).
    std::function<std::unique_ptr<ortaga::pos_fiscal::TdmNFe>()> criarModulo;
    std::function<void(ortaga::fiscal::nfe::TOrtaNFe&)> configurarComponente;
    QString arquivoCAEmail;

    void BitBtn1Click();
    void Button1Click();

private:
    // The NFC-e/CF-e family's service of the window's context.
    ortaga::pos_fiscal::ServicoNFCe& familia() {
        return contexto().servico<ortaga::pos_fiscal::ServicoNFCe>();
    }
    QDate m_inicio, m_fim;
};

// The month-closing command of the NFC-e list: refused with the numbers of transmitted NFC-e whose total
// differs from their items; nothing when the list is empty; otherwise the package window.
void abrirPacoteNFCe(ortaga::Contexto& contexto, QWidget* pai, const QDate& inicio, const QDate& fim,
                     bool listaVazia);
