#pragma once

// Helpers shared by the files of this folder.

#include "Contexto.h"
#include "DmNFe.h"
#include "ServicoNFe.h"

#include <QString>
#include <QTableWidgetItem>

#include <memory>

inline QTableWidgetItem* celula(const QString& texto,
                                Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* i = new QTableWidgetItem(texto);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    i->setTextAlignment(alinhamento);
    return i;
}

// The NF-e data module of the session's company, for this computer's terminal.
inline std::unique_ptr<ortaga::pos_fiscal::TdmNFe> dmNFePadrao(ortaga::Contexto& c) {
    return c.servico<ortaga::nfe::ServicoNFe>().modulo(c.terminal());
}
