/*
 * Supplies the shared batch-import window with the NFC-e import type, its names and its button
 * names.
 */
#include "uImportarXML.h"

TfrmImportaXML::TfrmImportaXML(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmImportaXmlLote(contexto, ortaga::nfe::TipoImportacao::NFCe, QStringLiteral("MNImportarNFCe"),
                         QStringLiteral("frmImportaXML"), parent) {
    nomearBotoes("btnImportar", "btnTodos", botaoIndividual());
}
