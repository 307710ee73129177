#pragma once

#include "ImportacaoCTe.h"
#include "uDefault.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// " CTe - Importar": one NF-e into the open road CT-e, issued by a company of the program (company and
// number) or read from an XML file ("Ler XML"). F2 imports and closes the window, Esc leaves.
class TfrmImportarCTe : public TfrmDefault {
    Q_OBJECT
public:
    TfrmImportarCTe(ortaga::Contexto& contexto, ortaga::cte_docs::ImportacaoCTe& importacao, int cte,
                    QWidget* parent = nullptr);

    QCheckBox* chkLerXml;
    QLabel* lblOrigem; // "Empresa" or "Caminho"
    QComboBox* cbEmpresa;
    QLabel* lblNumero;
    QLineEdit* edtNumero;
    QLineEdit* edtCaminho;
    QPushButton* btnArquivo; // "..."
    QPushButton* btnImportar;
    QPushButton* btnSair;

    // Chooses the XML file (tests replace it); empty when none was chosen.
    std::function<QString(QWidget*)> escolherArquivo;

    void btnImportarClick();

private:
    void alternar();

    ortaga::cte_docs::ImportacaoCTe& m_importacao;
    int m_cte;
};
