#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "NotaFornecedor.h"

#include <QDate>
#include <QList>
#include <QString>

// A supplier's NF-e brought in from its XML file as a finished purchase, with no stock, cost or payable
// step: the bulk import of purchase files.
namespace ortaga::compras {

struct ItemCompraImportado {
    int produto = 0;
    ItemNota nota;
};

struct CompraImportada {
    int empresa = 0, fornecedor = 0, usuario = 0;
    QString ufFornecedor, ufEmpresa;
    int crt = 0; // emit/CRT of the document
    QDate emissao;
    QString nrNota, modelo, serie, chave, xml;
    Currency subtotal, frete, seguro, despesas, desconto, total;
    Currency baseIcm, totalIcm, baseSt, totalSt, totalIpi, totalPis, totalCof;
    QList<ItemCompraImportado> itens;
};

// CST_ICM of an imported item: origin + CST, "041" for an issuer in the Simples Nacional (CRT 1) and for a
// CST "00" item without ICMS.
QString cstIcmImportado(const ItemNota& item, int crt);
// "1102" from a supplier of the company's state, else "2102".
QString cfopImportado(const QString& ufFornecedor, const QString& ufEmpresa);

// Records the purchase finished ("F"), read from XML and fiscal, every posting off, its IPI, PIS and COFINS
// bases summed from the items; the items marked BLOQUEADO "S" so that the fiscal stock leaves them out.
// Joins the caller's transaction. Returns the purchase's ID.
int gravarCompraImportada(Conexao& conexao, const CompraImportada& compra);

} // namespace ortaga::compras
