#pragma once

#include "ImportaXmlLote.h"

// "Importar XML de NFCe": the company's NFC-e (model 65) as transmitted receipts.
class TfrmImportaXML : public TfrmImportaXmlLote {
    Q_OBJECT
public:
    explicit TfrmImportaXML(ortaga::Contexto& contexto, QWidget* parent = nullptr);
};
