#pragma once

#include "ImportaXmlLote.h"

// "Importar Compra em Lote": suppliers' NF-e (model 55) addressed to the company, as finished purchases.
class TfrmImportaCompra : public TfrmImportaXmlLote {
    Q_OBJECT
public:
    explicit TfrmImportaCompra(ortaga::Contexto& contexto, QWidget* parent = nullptr);
};
