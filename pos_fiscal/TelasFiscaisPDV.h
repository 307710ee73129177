#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "DmNFe.h"
#include "LancamentoPDV.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The data of the small fiscal screens of the point of sale: the sale items short of fiscal stock and
// their substitution, and the NFC-e list and print of the reprint screen.
namespace ortaga::pos_fiscal {

// A sale item whose product's fiscal stock is below its quantity.
struct ItemSemEstoque {
    int codigo = 0; // VENDAS_DETALHE.CODIGO
    int item = 0, produto = 0;
    QString descricao;
    Currency qtd, qtdFiscal, preco, total;
};

QList<ItemSemEstoque> itensSemEstoqueFiscal(Conexao& conexao, int venda);

// Gives each short item a substitute product (VENDAS_DETALHE.ID_PRODUTO_SIMILAR): an active product of the
// sale's company whose fiscal stock, less what earlier items of this sale already take from it, covers the
// item's quantity. All items or none, in one transaction; raises "Não existem produtos com Estoque
// Fiscal!" when an item finds none. Returns how many items were substituted.
int substituirSemEstoque(Conexao& conexao, int venda);

// A line of the reprint list.
struct NFCeReimpressao {
    int codigo = 0; // NFCE_MASTER.CODIGO: the row printed, whatever its series
    int numero = 0;
    QString serie;
    QDate emissao;
    QString cliente;
    Currency total;
};

// Transmitted ("T") and off-line ("O") NFC-e of the company issued between the two dates, highest number
// first.
QList<NFCeReimpressao> listarNFCeReimpressao(Conexao& conexao, int empresa, const QDate& inicio,
                                             const QDate& fim);

// Prints the stored NFC-e `codigo` of `empresa` on the receipt printer (set up from the terminal row): a
// cancelled one as cancelled, an off-line one in two copies. Raises "NFCe não encontrada!" for a row that
// is not there or holds no document.
void ReimprimirNFCe(Conexao& conexao, TdmNFe& dm, int empresa, int codigo, const QString& terminal);

// Number of the last NFC-e of the series and company, or `numeracaoInicial` when there is none (or it is 0).
int UltimaNFCe(Conexao& conexao, const QString& serie, int empresa, int numeracaoInicial);
// Emission day of the oldest off-line NFC-e of an earlier day still waiting, if any.
std::optional<QDate> nfceContingenciaMaisAntiga(Conexao& conexao, int empresa);
// The warning of an NFC-e of the company marked as duplicate, if any (never a stop).
std::optional<pos::AvisoLancamento> avisoNFCeDuplicada(Conexao& conexao, int empresa);

} // namespace ortaga::pos_fiscal
