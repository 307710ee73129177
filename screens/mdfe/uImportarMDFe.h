#pragma once

#include "ImportacaoMDFe.h"
#include "JanelaImportacao.h"

class QComboBox;

// "MDFe - Importar": one NF-e or CT-e into the open manifest, from the database (company and number) or from
// an XML file; F2 imports and closes the window.
class TfrmImportarMDFe : public JanelaImportacao {
    Q_OBJECT
public:
    TfrmImportarMDFe(ortaga::Contexto& contexto, ortaga::mdfe::ImportacaoMDFe& importacao, int manifesto,
                     QWidget* parent = nullptr);

    QComboBox* cbTipo; // CTE, NFE

    void btnImportarClick() override;

protected:
    // "..." is enabled only for a file.
    void alternar() override;

private:
    ortaga::mdfe::ImportacaoMDFe& m_importacao;
    int m_manifesto;
};
