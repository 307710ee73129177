#pragma once

#include "Currency.h"
#include "Decimal.h"
#include "PagarCompra.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The rules of a purchase that need no database: its records, the item checks and taxes, the header total,
// the access key, the instalments and the cost a purchase gives its products.
namespace ortaga::compras {

using Quantidade = Decimal<6>;
using PrecoUnitario = Decimal<6>;

// COMPRA.STATUS
namespace statusCompra {
inline const QString Aberta = QStringLiteral("A");
inline const QString Fechada = QStringLiteral("F");
inline const QString Cancelada = QStringLiteral("C");
} // namespace statusCompra
// The text shown for a status ("ALTERANDO", "FECHADA", "CANCELADA", "NOVO").
QString textoSituacao(const QString& status);

// One purchase header (COMPRA).
struct Compra {
    int id = 0; // 0 until it is first stored
    int empresa = 0;
    QDate dtEntrada, dtEmissao;
    int fornecedor = 0;
    QString nome, modelo, serie, nrNota, chave, xml, arquivoXml;
    bool geraCp = true, geraEs = true, ajustaPv = false, ajustaPc = true, ehFiscal = false, leuXml = false;
    QString leuDuplicata;
    QString status = statusCompra::Aberta;
    Currency subtotal, frete, seguro, despesas, desconto;
    Currency baseIcm, totalIcm, baseSt, totalSt, baseIpi, totalIpi, basePis, totalPis, baseCof, totalCof;
    Currency baseFcp, total;
    // The supplier's state and CNPJ (not stored in the purchase).
    QString ufFornecedor, cnpjFornecedor;
};

// One purchase item (COMPRA_ITENS).
struct ItemCompra {
    int id = 0; // 0 until it is stored
    int compra = 0, empresa = 0, item = 0, produto = 0;
    QString descricao, produtoForn, unidade;
    QString cfop = QStringLiteral("1102"), cstIcm = QStringLiteral("041"), csosn;
    Quantidade qtd = Quantidade::fromInt(1);
    PrecoUnitario vlUnitario;
    Currency vlItem;
    Currency baseIcms, aliqIcms, vlIcms, baseSt, aliqSt, vlSt, baseIpi, aliqIpi, vlIpi;
    Currency basePis, aliqPis, vlPis, baseCof, aliqCof, vlCof;
    QString cstPis, cstCof, cstIpi;
    Currency vfcp, frete, seguro, despesa, desconto;
    Currency prAnterior, prVendaAnterior, prMargem, prSugestao, prVenda;
    QString geraCp, geraEs, situacao, ehFiscal;
    Quantidade qtdDevolvida;
    std::optional<Quantidade> eMedio; // the supplier's quantity before the unit conversion (XML items)
};

// The quantity of one variant of a purchase item (COMPRA_GRADE).
struct GradeCompra {
    int codigo = 0;
    int grade = 0; // PRODUTO_GRADE.CODIGO
    QString descricao;
    Quantidade qtd;
    Currency preco;
};

// The ICMS CST of an item: three digits, the origin 0 to 8 and a situation of the table.
bool ValidaCST(const QString& cst);

// What an NF-e access key gives the header; nullopt for an invalid key.
struct DadosChave {
    QString modelo, serie, nrNota;
    bool fiscal = false;
};
std::optional<DadosChave> lerChave(const QString& chave);

// Why a quantity or unit price may not be set (empty when it may), checked against the quantity it would
// have and the item's value before the change.
QString recusaQuantidadeValor(Quantidade qtd, Currency vlItemAntes);
// A margin of 100 or more, or a negative one, is refused: the message, or empty.
QString recusaMargem(Currency margem);
// The sale price that gives `margem` % on the price, rounded to cents (the margin is below 100).
Currency sugestaoVenda(PrecoUnitario custo, Currency margem);
// QTD x VL_UNITARIO, rounded to cents.
Currency valorItem(Quantidade qtd, PrecoUnitario unitario);
// The values of a typed item: suggestion and sale price, item value and ICMS base (when its quantity or
// unit price was set).
void recalcularValores(ItemCompra& item);
// The taxes of a typed item from its value and rates, each rounded to cents.
void calcularImpostos(ItemCompra& item);

// SUBTOTAL + IPI + freight + other costs + insurance + ST - discount.
Currency totalCompra(const Compra& c);
// The header sums of the items and the total (typed purchases).
void somarItens(Compra& c, const QList<ItemCompra>& itens);

// The message of a variant split that does not match the item, or empty (a split of 0 passes).
QString recusaGrade(Quantidade qtdItem, const QList<GradeCompra>& grade);

// The instalments of a purchase of `valor`: `quantidade` equal shares rounded to cents every `intervalo`
// days from `hoje`, the rounding remainder on the first. Empty for a value of 0 or less.
QList<financeiro::ParcelaCompra> gerarParcelas(int compra, Currency valor, int quantidade, int intervalo,
                                               const QDate& hoje);

// What a purchase item gives its product's cost: the net unit price and the unit cost with the item's ST,
// IPI, freight, other costs and insurance. nullopt for an item of quantity 0 (it costs nothing per unit).
struct CustoItem {
    Currency liquido, total;
};
std::optional<CustoItem> custoItem(const ItemCompra& item);

} // namespace ortaga::compras
