#pragma once

#include "ImportacaoMDFe.h"
#include "uDefault.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "MDFe - Importar": one NF-e or CT-e into the open manifest, from the database (company and number) or from
// an XML file; F2 imports and closes the window.
class TfrmImportarMDFe : public TfrmDefault {
    Q_OBJECT
public:
    TfrmImportarMDFe(ortaga::Contexto& contexto, ortaga::mdfe::ImportacaoMDFe& importacao, int manifesto,
                     QWidget* parent = nullptr);

    QComboBox* cbTipo; // CTE, NFE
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

    ortaga::mdfe::ImportacaoMDFe& m_importacao;
    int m_manifesto;
};
