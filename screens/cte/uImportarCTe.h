#pragma once

#include "ImportacaoCTe.h"
#include "JanelaImportacao.h"

// " CTe - Importar": one NF-e into the open road CT-e, issued by a company of the program (company and
// number) or read from an XML file ("Ler XML"). F2 imports and closes the window, Esc leaves.
class TfrmImportarCTe : public JanelaImportacao {
    Q_OBJECT
public:
    TfrmImportarCTe(ortaga::Contexto& contexto, ortaga::cte_docs::ImportacaoCTe& importacao, int cte,
                    QWidget* parent = nullptr);

    void btnImportarClick() override;

private:
    ortaga::cte_docs::ImportacaoCTe& m_importacao;
    int m_cte;
};
