#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

// Fiscal documents the company issued elsewhere and brought in from their XML files: the header and items as
// the document states them, with no stock, money or authority step. The NF-e tables take the same records.
namespace ortaga::pos_fiscal {

struct ItemImportado {
    int produto = 0;
    int item = 0; // position in its document, from 1
    QString ncm, cfop, unidade, codBarra, cest;
    Decimal<4> qtd;
    Decimal<10> preco; // vUnCom
    Currency total, desconto, frete, seguro, outros;
    QString cst, csosn; // cst: origin + CST ("000")
    Currency baseIcms, aliqIcms, valorIcms;
    QString cstPis, cstCofins;
    Currency basePis, aliqPis, valorPis, baseCofins, aliqCofins, valorCofins;
};

struct DocumentoImportado {
    int empresa = 0, usuario = 0;
    QVariant cliente; // PESSOA.CODIGO; null for a consumer not identified
    QDate emissao;
    QTime horaEmissao, horaSaida;
    int numero = 0;
    QString modelo, serie, chave, protocolo, xml;
    int ambiente = 0; // AMBIENTE: 0 production, 1 homologation (the document's tpAmb)
    Currency subtotal, desconto, frete, seguro, outros, total, baseIcms, totalIcms, totalPis, totalCofins;
    QList<ItemImportado> itens;
};

// True when an NFC-e with this access key is recorded (any company).
bool existeNFCeComChave(const Conexao& conexao, const QString& chave);

// Records an imported NFC-e as transmitted ("T"), its items marked BLOQUEADO "S" so that the fiscal stock
// leaves them out; till, seller and issuer 1, the importing user. Joins the caller's transaction. Returns
// the header's CODIGO.
int gravarNFCeImportada(Conexao& conexao, const DocumentoImportado& documento);

} // namespace ortaga::pos_fiscal
