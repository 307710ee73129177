/*
 * Opens the shared batch XML import as the purchase import, passing the document type and names
 * that tell it apart.
 */
#include "uImportarCompra.h"

TfrmImportaCompra::TfrmImportaCompra(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmImportaXmlLote(contexto, ortaga::nfe::TipoImportacao::Compra, QStringLiteral("MnImportaXMLCo"),
                         QStringLiteral("frmImportaCompra"), parent) {
    // Here F3 runs "Importar Todos".
    nomearBotoes("btnIndividual", "btnImportar", botaoTodos());
}
