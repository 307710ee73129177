#pragma once

#include "ItemNFe.h"

#include <functional>
#include <vector>

namespace ortaga::nfe {

// What an item's taxes depend on besides the item: the NF-e's header, its recipient, the company and the
// item's product. `aliquota(origem, destino)` is the ICMS rate of the rate table (a state to itself: its
// internal rate); it throws when the table has no such state.
struct BaseTributacao {
    // Header.
    QString finalidade; // "3": a return
    bool consumidorFinal = false;
    // Recipient.
    QString ufDestinatario;
    QString isento;           // "0" contributor, "1" exempt, "2" non-contributor
    QString regimeTributario; // "SIMPLES" or "NORMAL"
    // Company.
    int crt = 0;
    QString ufEmpresa;
    bool recolheFcp = false;
    Currency difalOrigem, difalDestino;
    bool usaCreditoSimples = false;
    // Product.
    Currency reducaoBase, mva, mvaNormal, fcp, icmsDiferido;
    QString ncm;
    int origem = 0; // ICMS origin of the goods: the approximate burden's federal rate goes by it
    // The product's IBPT rates as the table stores them ("13.45", "4,5" or empty).
    QString ibptNacionalFederal, ibptImportadosFederal, ibptEstadual, ibptMunicipal;

    std::function<Currency(const QString& origem, const QString& destino)> aliquota;

    bool devolucao() const { return finalidade == QLatin1String("3"); }
    bool interestadual() const { return ufDestinatario != ufEmpresa; }
};

// base × taxa / 100 rounded once, half away from zero, to `casas` places (2 or 4).
Currency percentual(Currency base, Currency taxa, int casas = 2);

// Whether the three-character CST ends in the two-digit situation `codigo`. Only the last two characters
// carry the situation: the first is the goods' origin ("100" is origin 1, situation 00, not ST).
bool cstTermina(const QString& cst, std::initializer_list<const char*> codigos);
// Whether the CSOSN is one of `codigos`.
bool csosnEm(const QString& csosn, std::initializer_list<const char*> codigos);

// The tax steps of an item, each callable alone (the apportionment runs three of them) and all in order by
// `calcular`. They keep no state: each save recomputes from the item's current values.
namespace impostos {
void zerar(ItemNFe& i);
void icmsProprio(ItemNFe& i, const BaseTributacao& b);
void icmsReduzido(ItemNFe& i, const BaseTributacao& b);
void ipiPisCofins(ItemNFe& i, const BaseTributacao& b);
void simplesZerado(ItemNFe& i, const BaseTributacao& b);
// Throws ortaga::Erro for an IBPT rate that is no number.
void cargaTributaria(ItemNFe& i, const BaseTributacao& b);
void fcpPartilha(ItemNFe& i, const BaseTributacao& b);
void diferimento(ItemNFe& i, const BaseTributacao& b);
// The margin of an interstate operation: the product's MVA adjusted by the interstate and the
// destination's internal rates (unchanged when the internal rate is not above the interstate one).
Currency mvaAjustada(Currency mva, Currency interestadual, Currency interna);
// ICMS ST on (G + IPI) with the margin, less the operation's own ICMS.
void substituicao(ItemNFe& i, const BaseTributacao& b);
// The whole chain: zeroing, own ICMS, reduced base, IPI/PIS/COFINS, Simples zero, tax burden, FCP and
// partilha, deferral, ST, zeroing again.
void calcular(ItemNFe& i, const BaseTributacao& b);
} // namespace impostos

// Shares of one header charge over items of the given totals: each total × charge / subtotal rounded to 2
// decimals, the remainder on the item with the greatest total (the last of equal ones).
std::vector<Currency> ratear(const std::vector<Currency>& totais, Currency subtotal, Currency encargo);

// The header totals summed from the items, and TOTAL = SUBTOTAL + IPI + freight + other charges +
// insurance + ST − discount − relieved ICMS (the header's typed charges stay as they are).
void somarTotais(NotaFiscal& nota, const std::vector<ItemNFe>& itens);
// TOTAL from the header's current values, with ST and relief (as after a save).
Currency totalNota(const NotaFiscal& n);
// The running total shown while charges are typed: without ST and relief.
Currency totalDigitado(const NotaFiscal& n);
// The discount pair: money from the percentage, or the percentage from the money (0 without a subtotal).
Currency descontoDoPercentual(Currency percentual, Currency subtotal);
Currency percentualDoDesconto(Currency desconto, Currency subtotal);

} // namespace ortaga::nfe
