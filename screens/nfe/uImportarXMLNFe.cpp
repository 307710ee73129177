/*
 * Supplies the shared batch-import window with the NF-e import type, its own names and its button
 * names.
 */
#include "uImportarXMLNFe.h"

TfrmImportaXMLNFe::TfrmImportaXMLNFe(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmImportaXmlLote(contexto, ortaga::nfe::TipoImportacao::NFe, QStringLiteral("ImportarNFeVenda1"),
                         QStringLiteral("frmImportaXMLNFe"), parent) {
    nomearBotoes("btnImportar", "btnTodos", botaoIndividual());
}
