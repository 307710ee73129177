/*
 * Declares two sibling bases over TOrtaDFeDANFeReport, neither derived from the other, which hold
 * print options as public fields and turn a note into text. The text methods read those fields at
 * the moment of the call, so a caller sets them first and may change them between documents. The
 * detail flags are bitsets indexed by the plain enums below, which ties the size of each set to
 * its enum. Concrete reports derive from these bases and can replace the virtual blocks one by
 * one.
 */
#pragma once

// The two DANFE families: the NF-e DANFE base (layout options, item detail texts and the
// additional-information text) and the NFC-e base (receipt options and the payment line).

#include "OrtaDFeReport.h"

#include <bitset>

namespace ortaga::fiscal::danfe {

enum class TImprimirUnidQtdeValor { iuComercial, iuTributavel, iuComercialETributavel };
// idaiComValor shows the discount column only when the document's discount total is above zero.
enum class TpcnImprimeDescAcrescItem { idaiSempre, idaiNunca, idaiComValor };
enum class TPosRecibo { prCabecalho, prRodape, prEsquerda };
enum class TPosReciboLayout { prlPadrao, prlBarra };
// Selects the base of the tax percentage in ManterValAprox; ptPersonalizado uses the product value
// there.
enum class TpcnPercentualTributos { ptValorProdutos, ptValorNF, ptPersonalizado };
// Only eipAdicionais makes ManterPagamentos write the payments into the additional information.
enum class TpcnInformacoesDePagamento { eipNunca, eipAdicionais, eipQuadro };

// Fields of the detail blocks, in their printing order.
enum TDetVeiculo {
    dv_tpOp,
    // Clearing this flag hides the number only; ManterVeiculos still needs a chassis in the note
    // to print the block.
    dv_chassi,
    dv_cCor,
    dv_xCor,
    dv_pot,
    dv_cilin,
    dv_pesoL,
    dv_pesoB,
    dv_nSerie,
    dv_tpComb,
    dv_nMotor,
    dv_CMT,
    dv_dist,
    dv_anoMod,
    dv_anoFab,
    dv_tpPint,
    dv_tpVeic,
    dv_espVeic,
    dv_VIN,
    dv_condVeic,
    dv_cMod,
    dv_cCorDENATRAN,
    dv_lota,
    dv_tpRest,
    // Must stay last, as it gives DetVeiculos its size; a new field goes above it. The closing
    // entries of the other detail enums do the same for their sets.
    dv_Total
};
// These enums are unscoped so that their values convert to the integer positions a bitset expects.
enum TDetMedicamento { dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC, dm_Total };
enum TDetArmamento { da_tpArma, da_nSerie, da_nCano, da_descr, da_Total };
enum TDetCombustivel {
    dc_cProdANP,
    dc_CODIF,
    dc_qTemp,
    dc_UFCons,
    dc_CIDE,
    dc_qBCProd,
    dc_vAliqProd,
    dc_vCIDE,
    dc_Total
};
enum TDetRastro { dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg, dr_Total };

// Base of the NF-e DANFE. Its ManterinfAdProd override calls the detail methods virtually, so a
// derived report that replaces one block changes the item text without rebuilding the rest.
class TOrtaNFeDANFEClass : public TOrtaDFeDANFeReport {
public:
    TOrtaNFeDANFEClass();

    TImprimirUnidQtdeValor ImprimeValor = TImprimirUnidQtdeValor::iuComercial;
    // Changes the unit of what ManterVDesc returns, so a report must label the column to match.
    bool ImprimeDescPorPercentual = false;
    // Covers vehicle, medicine, lot, weapon and fuel texts together; the Det sets below then
    // choose fields within each.
    bool ImprimeDetalhamentoEspecifico = true;
    TpcnImprimeDescAcrescItem ImprimeDescAcrescItem = TpcnImprimeDescAcrescItem::idaiSempre;
    TPosRecibo PosCanhoto = TPosRecibo::prCabecalho;
    TPosReciboLayout PosCanhotoLayout = TPosReciboLayout::prlPadrao;
    bool ExibeResumoCanhoto = true;
    QString TextoResumoCanhoto;
    bool ExibeCampoFatura = true;
    bool ExibeDadosISSQN = false;
    bool ExibeDadosDocReferenciados = true;
    bool ExibeDadosInscricaoSuframa = true;
    std::bitset<dv_Total> DetVeiculos;
    std::bitset<dm_Total> DetMedicamentos;
    std::bitset<da_Total> DetArmamentos;
    std::bitset<dc_Total> DetCombustiveis;
    std::bitset<dr_Total> DetRastros;
    TpcnPercentualTributos TributosPercentual = TpcnPercentualTributos::ptValorProdutos;
    bool ExpandirDadosAdicionaisAuto = false;
    TpcnInformacoesDePagamento ExibeCampoDePagamento = TpcnInformacoesDePagamento::eipNunca;
    bool Etiqueta = false;
    bool FormatarNumeroDocumento = true;
    bool ExibeCampoDuplicata = true;
    bool LogoemCima = false;

    QString ManterinfAdProd(const TNFe& nfe, int item) const override;
    virtual QString ManterVeiculos(const TNFe& nfe, int item) const;
    virtual QString ManterMedicamentos(const TNFe& nfe, int item) const;
    virtual QString ManterArma(const TNFe& nfe, int item) const;
    virtual QString ManterCombustivel(const TNFe& nfe, int item) const;
    virtual QString ManterRastro(const TNFe& nfe, int item) const;
    // The unit price and quantity matter only in percentage mode; otherwise the discount comes
    // back unchanged.
    virtual Currency ManterVDesc(Currency vDesc, Currency vUnCom, Currency qCom) const;
    virtual QString ManterDocreferenciados(const TNFe& nfe) const;
    virtual QString ManterContingencia(const TNFe& nfe) const;
    virtual QString ManterValAprox(const TNFe& nfe, int item) const;

    bool ManterColunaDesconto(Currency vDescTotal) const;
    QString ManterProtocolo(const TNFe& nfe) const;
    QString ManterSuframa(const TNFe& nfe) const;
    QString ManterPagamentos(const TNFe& nfe) const;
    // The whole additional-information text; every break character becomes CR LF.
    QString ManterInformacoesDadosAdicionais(const TNFe& nfe) const;
    // Label of a referenced key by its model (digits 21-22).
    static QString DescrModeloNFe(const QString& chave);
};

enum class TDescricaoPagamento { icaTipo, icaBandeira, icaAutorizacao };

// Base of the NFC-e receipts. It shares some option names with the NF-e base, but the two sets are
// separate and are configured separately.
class TOrtaNFeDANFCEClass : public TOrtaDFeDANFeReport {
public:
    TOrtaNFeDANFCEClass() { SetTipoDANFE(TOrtaTipoImpressao::tiNFCe); }

    int LarguraBobina = 302;
    // A plain switch here, unlike the three-way option of the same name in TOrtaNFeDANFEClass.
    bool ImprimeDescAcrescItem = true;
    bool ImprimeItens = true;
    bool ImprimeQRCodeLateral = false;
    bool ImprimeLogoLateral = false;
    int EspacoFinal = 38;
    // This option and the next two select the parts of ManterDescricaoPagamentos, which appear in
    // this order.
    bool DescricaoTipo = true;
    bool DescricaoBandeira = true;
    bool DescricaoAutorizacao = false;
    bool ImprimeEmUmaLinha = false;
    bool ImprimeEmDuasLinhas = false;
    bool FormatarNumeroDocumento = true;
    bool ViaConsumidor = false;
    Currency vTroco;

    // One payment's description: its form, card brand and authorisation as DescricaoPagamentos asks.
    virtual QString ManterDescricaoPagamentos(const nfe::TpagCollectionItem& pagamento) const;
};

} // namespace ortaga::fiscal::danfe
