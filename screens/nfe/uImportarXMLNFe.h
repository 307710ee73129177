#pragma once

#include "ImportaXmlLote.h"

// "Importar XML de NFe": the company's NF-e (model 55) as authorised notes.
class TfrmImportaXMLNFe : public TfrmImportaXmlLote {
    Q_OBJECT
public:
    explicit TfrmImportaXMLNFe(ortaga::Contexto& contexto, QWidget* parent = nullptr);
};
