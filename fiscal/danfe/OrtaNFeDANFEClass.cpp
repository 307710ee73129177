/*
 * Builds the text blocks a DANFE carries beside its plain fields: the details under an item, the
 * additional-information text and the payment line of a receipt. ManterinfAdProd joins the item
 * blocks and ManterInformacoesDadosAdicionais joins the document blocks; the blocks built here
 * come back empty when they do not apply, so plain concatenation is enough. Apart from the
 * constructor, the methods change nothing in the object: they read the note and the public option
 * fields at each call, so options have to be set before the text is requested.
 */
#include "OrtaNFeDANFEClass.h"

#include "OrtaDFeUtil.h"
#include "TextoImpressao.h"
#include "ufuncoes.h"
#include "xml/dfeConversao.h"

namespace ortaga::fiscal::danfe {

using namespace ortaga::fiscal::nfe;
using namespace ortaga::fiscal::nfe::dfeConversaoNFe;

namespace {

// An unset or invalid date gives an empty string, but the label that campo writes before it still
// prints, as in "FAB: " with nothing after it.
QString dataCurta(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Appends "<label><value><separator>" when the flag is set.
template <typename Bits>
void campo(QString& r, const Bits& bits, int flag, const QString& rotulo, const QString& valor,
           const QString& sep) {
    // Only the flag decides here: an empty value still prints its label, so callers that want to
    // hide one test it first, as ManterCombustivel does with CODIF. The flag must come from the
    // enum that sizes the bitset, since test() throws std::out_of_range beyond it. The value is
    // converted before the call, even when the flag is off.
    if (bits.test(flag))
        r += rotulo + valor + sep;
}

// "Label(value)" joined into the running text: the label once, the values separated by ", ".
void juntarReferencia(QString& r, const QString& rotulo, const QString& valor, bool parenteses = true) {
    // The label search covers the whole text built so far. Keys A and B of NF-e followed by key C
    // of a CT-e give "NFe Ref.:(A), (B), CTe Ref.:(C)".
    if (r.isEmpty())
        r = rotulo;
    else if (r.contains(rotulo))
        r += QStringLiteral(", ");
    else
        r += QStringLiteral(", ") + rotulo;
    // ManterPagamentos passes false because its label already opens the one parenthesis that
    // surrounds the whole list.
    r += parenteses ? QStringLiteral("(") + valor + QStringLiteral(")") : valor;
}

} // namespace

// Starts with seven vehicle fields switched on and with every field of the other four blocks, so a
// vehicle item stays short unless the caller sets more flags.
TOrtaNFeDANFEClass::TOrtaNFeDANFEClass() {
    for (int f : {dv_chassi, dv_xCor, dv_nSerie, dv_tpComb, dv_nMotor, dv_anoMod, dv_anoFab})
        DetVeiculos.set(f);
    DetMedicamentos.set();
    DetArmamentos.set();
    DetCombustiveis.set();
    DetRastros.set();
}

// Puts the base class text first, then the approximate taxes, then the product-specific blocks.
// ImprimeDetalhamentoEspecifico switches off only those blocks; the tax text depends on
// ExibeTotalTributosItem.
QString TOrtaNFeDANFEClass::ManterinfAdProd(const TNFe& nfe, int item) const {
    // The qualified call reaches the base version; an unqualified one would dispatch back to this
    // override and recurse without end.
    QString r = TOrtaDFeDANFeReport::ManterinfAdProd(nfe, item) + ManterValAprox(nfe, item);
    if (ImprimeDetalhamentoEspecifico)
        r += ManterVeiculos(nfe, item) + ManterMedicamentos(nfe, item) + ManterRastro(nfe, item) +
             ManterArma(nfe, item) + ManterCombustivel(nfe, item);
    return r;
}

// Gives the item's approximate taxes as an amount and, where a base exists, as a percentage of it.
// Product value 200 and taxes 30 give 30 * 100 / 200 = 15, printed in parentheses after the
// amount.
QString TOrtaNFeDANFEClass::ManterValAprox(const TNFe& nfe, int item) const {
    if (!itemValido(nfe, item) || !ExibeTotalTributosItem)
        return QString();
    const TDetCollectionItem& d = nfe.Det[item];
    if (d.Imposto.vTotTrib.isZero())
        return QString();
    QString r =
        SeparadorDetalhamentos() + QStringLiteral("Val Aprox Tributos: ") + FormatFloatBr(d.Imposto.vTotTrib);
    // The product value is the base for ptValorProdutos and ptPersonalizado alike. ptValorNF adds
    // freight, other charges, insurance, IPI and ICMS-ST: 200 with 20 of freight and 30 of IPI
    // makes 250, and taxes of 30 become 12%.
    Currency base = d.Prod.vProd;
    if (TributosPercentual == TpcnPercentualTributos::ptValorNF)
        base = d.Prod.vProd + d.Prod.vFrete + d.Prod.vOutro + d.Prod.vSeg + d.Imposto.IPI.vIPI +
               d.Imposto.ICMS.vICMSST;
    // A zero base would be a division by zero, so then the amount stands without a percentage.
    if (!base.isZero())
        r += QStringLiteral(" (") + FormatFloatBr(d.Imposto.vTotTrib * Currency::fromInt(100) / base) +
             QStringLiteral("%)");
    return r;
}

// Lists the vehicle fields chosen in DetVeiculos, in the order of TDetVeiculo. The coded ones pass
// through their description functions first, while the rest print as held in the note.
QString TOrtaNFeDANFEClass::ManterVeiculos(const TNFe& nfe, int item) const {
    if (!itemValido(nfe, item))
        return QString();
    const TveicProd& v = nfe.Det[item].Prod.veicProd;
    // The chassis marks the item as a vehicle: without it the block is left out, whatever the
    // flags say.
    if (v.chassi.isEmpty())
        return QString();
    const QString s = SeparadorDetalhamentos();
    // The text opens with a separator to part it from what ManterinfAdProd placed before, and each
    // field closes with one, so fields can be left out without disturbing their neighbours. The
    // other detail blocks follow the same pattern.
    QString r = s;
    const auto& b = DetVeiculos;
    campo(r, b, dv_tpOp, QStringLiteral("TIPO DA OPERAÇÃO: "), VeiculosTipoOperStr(v.tpOP), s);
    campo(r, b, dv_chassi, QStringLiteral("CHASSI: "), v.chassi, s);
    campo(r, b, dv_cCor, QStringLiteral("CÓDIGO DA COR: "), v.cCor, s);
    campo(r, b, dv_xCor, QStringLiteral("NOME DA COR: "), v.xCor, s);
    campo(r, b, dv_pot, QStringLiteral("POTÊNCIA DO MOTOR: "), v.pot, s);
    campo(r, b, dv_cilin, QStringLiteral("CILINDRADAS: "), v.Cilin, s);
    campo(r, b, dv_pesoL, QStringLiteral("PESO LÍQUIDO: "), v.pesoL, s);
    campo(r, b, dv_pesoB, QStringLiteral("PESO BRUTO: "), v.pesoB, s);
    campo(r, b, dv_nSerie, QStringLiteral("NÚMERO DE SÉRIE: "), v.nSerie, s);
    campo(r, b, dv_tpComb, QStringLiteral("COMBUSTÍVEL: "), VeiculosCombustivelStr(v.tpComb), s);
    campo(r, b, dv_nMotor, QStringLiteral("NÚMERO DO MOTOR: "), v.nMotor, s);
    campo(r, b, dv_CMT, QStringLiteral("CAP. MÁX. TRAÇÃO: "), v.CMT, s);
    campo(r, b, dv_dist, QStringLiteral("DISTÂNCIA ENTRE EIXOS: "), v.dist, s);
    campo(r, b, dv_anoMod, QStringLiteral("ANO DO MODELO: "), QString::number(v.anoMod), s);
    campo(r, b, dv_anoFab, QStringLiteral("ANO DE FABRICAÇÃO: "), QString::number(v.anoFab), s);
    campo(r, b, dv_tpPint, QStringLiteral("TIPO DE PINTURA: "), v.tpPint, s);
    campo(r, b, dv_tpVeic, QStringLiteral("TIPO DE VEÍCULO: "), VeiculosTipoStr(v.tpVeic), s);
    campo(r, b, dv_espVeic, QStringLiteral("ESPÉCIE DO VEÍCULO: "), VeiculosEspecieStr(v.espVeic), s);
    campo(r, b, dv_VIN, QStringLiteral("VIN (CHASSI): "), VeiculosVinStr(v.VIN), s);
    campo(r, b, dv_condVeic, QStringLiteral("CONDIÇÃO DO VEÍCULO: "), VeiculosCondicaoStr(v.condVeic), s);
    campo(r, b, dv_cMod, QStringLiteral("CÓDIGO MARCA MODELO: "), v.cMod, s);
    campo(r, b, dv_cCorDENATRAN, QStringLiteral("CÓDIGO COR DENATRAN: "),
          VeiculosCorDENATRANStr(v.cCorDENATRAN), s);
    campo(r, b, dv_lota, QStringLiteral("CAPACIDADE MÁXIMA DE LOTAÇÃO: "), QString::number(v.lota), s);
    campo(r, b, dv_tpRest, QStringLiteral("RESTRIÇÃO: "), VeiculosRestricaoStr(v.tpRest), s);
    return r;
}

// Writes one run of fields per medicine entry, with a single leading separator for the whole
// block.
QString TOrtaNFeDANFEClass::ManterMedicamentos(const TNFe& nfe, int item) const {
    if (!itemValido(nfe, item))
        return QString();
    const TMedCollection& meds = nfe.Det[item].Prod.med;
    if (meds.Count() == 0)
        return QString();
    const QString s = SeparadorDetalhamentos();
    const auto& b = DetMedicamentos;
    QString r = s;
    for (const TMedCollectionItem& m : meds) {
        // The layout version of the note picks the fields: below 4.00 the lot, quantity and dates
        // are read from the medicine entry; from 4.00 on it gives the ANVISA registration, which
        // no flag controls. Lots held in the rastro group are printed by ManterRastro.
        if (nfe.infNFe.Versao < ortaga::Decimal<2>::fromInt(4)) {
            campo(r, b, dm_nLote, QStringLiteral("LOTE: "), m.nLote, s);
            campo(r, b, dm_qLote, QStringLiteral("QTD: "), FormatFloatBr(m.qLote, MascaraCasas(3)), s);
            campo(r, b, dm_dFab, QStringLiteral("FAB: "), dataCurta(m.dFab), s);
            campo(r, b, dm_dVal, QStringLiteral("VAL: "), dataCurta(m.dVal), s);
        } else {
            r += QStringLiteral("Registro ANVISA ") + m.cProdANVISA + s;
        }
        // The maximum price applies to both layouts and needs its flag as well as a value above
        // zero.
        if (b.test(dm_vPMC) && m.vPMC > Currency())
            r += QStringLiteral("PMC: R$") + FormatFloatBr(m.vPMC) + s;
    }
    return r;
}

// Prints the lot tracking entries of an item. With all flags off it returns before the leading
// separator is written, so no lone separator is left in the item text.
QString TOrtaNFeDANFEClass::ManterRastro(const TNFe& nfe, int item) const {
    if (!itemValido(nfe, item) || DetRastros.none())
        return QString();
    const TRastroCollection& l = nfe.Det[item].Prod.rastro;
    if (l.Count() == 0)
        return QString();
    const QString s = SeparadorDetalhamentos();
    const auto& b = DetRastros;
    QString r = s;
    for (const TRastroCollectionItem& x : l) {
        campo(r, b, dr_nLote, QStringLiteral("LOTE: "), x.nLote, s);
        campo(r, b, dr_qLote, QStringLiteral("QTD: "), FormatFloatBr(x.qLote, MascaraCasas(3)), s);
        campo(r, b, dr_dFab, QStringLiteral("FAB: "), dataCurta(x.dFab), s);
        campo(r, b, dr_dVal, QStringLiteral("VAL: "), dataCurta(x.dVal), s);
        // The aggregation code needs a value as well as its flag, so a lot without one shows no
        // bare label.
        if (!x.cAgreg.isEmpty())
            campo(r, b, dr_cAgreg, QStringLiteral("C.AGREGAÇÃO: "), x.cAgreg, s);
    }
    return r;
}

// Repeats the chosen fields for each weapon of the item, one after the other and with no heading
// between weapons; the first chosen field is what shows where the next one starts.
QString TOrtaNFeDANFEClass::ManterArma(const TNFe& nfe, int item) const {
    if (!itemValido(nfe, item))
        return QString();
    const TArmaCollection& l = nfe.Det[item].Prod.arma;
    if (l.Count() == 0)
        return QString();
    const QString s = SeparadorDetalhamentos();
    const auto& b = DetArmamentos;
    QString r = s;
    for (const TArmaCollectionItem& a : l) {
        campo(r, b, da_tpArma, QStringLiteral("TIPO DE ARMA: "), ArmaTipoStr(a.tpArma), s);
        campo(r, b, da_nSerie, QStringLiteral("No. SÉRIE ARMA: "), a.nSerie, s);
        campo(r, b, da_nCano, QStringLiteral("No. SÉRIE CANO: "), a.nCano, s);
        campo(r, b, da_descr, QStringLiteral("DESCRIÇÃO ARMA: "), a.descr, s);
    }
    return r;
}

// Describes a fuel item from its ANP code, CIDE figures and pump meter readings. A code of zero or
// less means the item has no fuel data and yields an empty text.
QString TOrtaNFeDANFEClass::ManterCombustivel(const TNFe& nfe, int item) const {
    if (!itemValido(nfe, item))
        return QString();
    const TComb& c = nfe.Det[item].Prod.comb;
    if (c.cProdANP <= 0)
        return QString();
    const QString s = SeparadorDetalhamentos();
    const auto& b = DetCombustiveis;
    QString r = s;
    campo(r, b, dc_cProdANP, QStringLiteral("CÓD. PRODUTO ANP: "), QString::number(c.cProdANP), s);
    if (!c.CODIF.isEmpty())
        campo(r, b, dc_CODIF, QStringLiteral("AUTORIZAÇÃO/CODIF: "), c.CODIF, s);
    if (c.qTemp > Currency())
        campo(r, b, dc_qTemp, QStringLiteral("QTD. FATURADA TEMP. AMBIENTE: "),
              FormatFloatBr(c.qTemp, MascaraCasas(4)), s);
    campo(r, b, dc_UFCons, QStringLiteral("UF DE CONSUMO: "), c.UFcons, s);
    // The CIDE base governs its rate and amount too: when it is not above zero, none of the three
    // is printed, even with their flags set.
    if (c.CIDE.qBCProd > Currency()) {
        campo(r, b, dc_qBCProd, QStringLiteral("BASE DE CÁLCULO CIDE: "),
              FormatFloatBr(c.CIDE.qBCProd, MascaraCasas(4)), s);
        campo(r, b, dc_vAliqProd, QStringLiteral("ALÍQUOTA CIDE: "),
              FormatFloatBr(c.CIDE.vAliqProd, MascaraCasas(4)), s);
        campo(r, b, dc_vCIDE, QStringLiteral("VALOR CIDE: "), FormatFloatBr(c.CIDE.vCIDE), s);
    }
    const Tencerrante& e = c.encerrante;
    // Meter readings depend on a nozzle number above zero and not on DetCombustiveis. Within them
    // the pump number is optional, while tank, initial and final readings always follow.
    if (e.nBico > 0) {
        r += QStringLiteral("ENCERRANTE") + s;
        r += QStringLiteral("BICO: ") + QString::number(e.nBico) + s;
        if (e.nBomba > 0)
            r += QStringLiteral("BOMBA: ") + QString::number(e.nBomba) + s;
        r += QStringLiteral("TANQUE: ") + QString::number(e.nTanque) + s;
        r += QStringLiteral("NO INÍCIO: ") + FormatFloatBr(e.vEncIni, MascaraCasas(3)) + s;
        r += QStringLiteral("NO FINAL: ") + FormatFloatBr(e.vEncFin, MascaraCasas(3)) + s;
    }
    return r;
}

// Returns the figure for the discount column, whose unit depends on ImprimeDescPorPercentual: the
// amount as given, or a percentage of the gross value. A discount of 5 on 5 units at 10 gives 5 *
// 100 / 50 = 10.
Currency TOrtaNFeDANFEClass::ManterVDesc(Currency vDesc, Currency vUnCom, Currency qCom) const {
    if (!ImprimeDescPorPercentual)
        return vDesc;
    // All three must be positive, which keeps a zero price or quantity out of the divisor;
    // otherwise the percentage is zero.
    if (vDesc > Currency() && vUnCom > Currency() && qCom > Currency())
        return vDesc * Currency::fromInt(100) / (vUnCom * qCom);
    return Currency();
}

// Decides on the column once for the whole document: idaiComValor looks at the discount total
// passed in, so a total of zero hides the column.
bool TOrtaNFeDANFEClass::ManterColunaDesconto(Currency vDescTotal) const {
    switch (ImprimeDescAcrescItem) {
    case TpcnImprimeDescAcrescItem::idaiSempre:
        return true;
    case TpcnImprimeDescAcrescItem::idaiNunca:
        return false;
    case TpcnImprimeDescAcrescItem::idaiComValor:
        return vDescTotal > Currency();
    }
    // Reached only by a value outside the enumerators, and then the column is shown.
    return true;
}

// The protocol goes into the additional information only for teContingencia and teFSDA, and only
// once the note carries status 100, the code for an authorised use. Any other case gives an empty
// text.
QString TOrtaNFeDANFEClass::ManterProtocolo(const TNFe& nfe) const {
    const TOrtaTipoEmissao t = nfe.Ide.tpEmis;
    if ((t != TOrtaTipoEmissao::teContingencia && t != TOrtaTipoEmissao::teFSDA) || nfe.procNFe.cStat != 100)
        return QString();
    return QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: ") + nfe.procNFe.nProt + QLatin1Char(' ') +
           nfe.procNFe.dhRecbto.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + CaractereQuebraDeLinha();
}

QString TOrtaNFeDANFEClass::ManterSuframa(const TNFe& nfe) const {
    if (nfe.Dest.ISUF.isEmpty() || !ExibeDadosInscricaoSuframa)
        return QString();
    return QStringLiteral("INSCRIÇÃO SUFRAMA: ") + nfe.Dest.ISUF + CaractereQuebraDeLinha();
}

// Contributes only under eipAdicionais. Two payments come out as "Pagamento(s): (A R$x, B R$y)",
// followed by the detail separator.
QString TOrtaNFeDANFEClass::ManterPagamentos(const TNFe& nfe) const {
    if (ExibeCampoDePagamento != TpcnInformacoesDePagamento::eipAdicionais || nfe.pag.Count() == 0)
        return QString();
    QString r;
    for (const TpagCollectionItem& p : nfe.pag)
        juntarReferencia(
            r, QStringLiteral("Pagamento(s): ("),
            FormaPagamentoToDescricao(p.tPag, p.xPag) + QStringLiteral(" R$") + FormatFloatBr(p.vPag), false);
    return r + QStringLiteral(")") + SeparadorDetalhamentos();
}

// An access key begins with 20 digits of state, year and month, and CNPJ, so the zero-based offset
// 20 lands on the model. A key too short to hold one gives an empty model and falls to the NF-e
// label.
QString TOrtaNFeDANFEClass::DescrModeloNFe(const QString& chave) {
    const QString modelo = chave.mid(20, 2);
    if (modelo == QLatin1String("59"))
        return QStringLiteral("CFe-SAT Ref.:");
    if (modelo == QLatin1String("65"))
        return QStringLiteral("NFCe Ref.:");
    return QStringLiteral("NFe Ref.:");
}

// Collects the documents this note refers to into one running text. The tests for the reference
// kinds are independent, so an entry adds each kind that it has filled in.
QString TOrtaNFeDANFEClass::ManterDocreferenciados(const TNFe& nfe) const {
    if (!ExibeDadosDocReferenciados || nfe.Ide.NFref.Count() == 0)
        return QString();
    QString r;
    for (const TNFrefCollectionItem& ref : nfe.Ide.NFref) {
        if (!ref.refNFe.isEmpty())
            juntarReferencia(r, DescrModeloNFe(ref.refNFe), OrtaDFeUtil::FormatarChaveAcesso(ref.refNFe));
        if (!ref.refCTe.isEmpty())
            juntarReferencia(r, QStringLiteral("CTe Ref.:"), OrtaDFeUtil::FormatarChaveAcesso(ref.refCTe));
        if (ref.RefECF.modelo != TpcnECFModRef::ECFModRefVazio)
            juntarReferencia(r, QStringLiteral("ECF Ref.:"),
                             QStringLiteral("modelo: ") + ECFModRefToStr(ref.RefECF.modelo) +
                                 QStringLiteral(" ECF: ") + ref.RefECF.nECF + QStringLiteral(" COO: ") +
                                 ref.RefECF.nCOO);
        if (!ref.RefNF.CNPJ.isEmpty())
            juntarReferencia(r, QStringLiteral("NF Ref.:"),
                             QStringLiteral("série: ") + QString::number(ref.RefNF.serie) +
                                 QStringLiteral(" número: ") + QString::number(ref.RefNF.nNF) +
                                 QStringLiteral(" emit: ") + TrataDocumento(ref.RefNF.CNPJ).trimmed() +
                                 QStringLiteral(" modelo: ") + QString::number(ref.RefNF.modelo));
        if (ref.RefNFP.nNF > 0)
            juntarReferencia(r, QStringLiteral("NFP Ref.:"),
                             QStringLiteral("série: ") + QString::number(ref.RefNFP.serie) +
                                 QStringLiteral(" número: ") + QString::number(ref.RefNFP.nNF) +
                                 QStringLiteral(" modelo: ") + ref.RefNFP.modelo + QStringLiteral(" emit: ") +
                                 TrataDocumento(ref.RefNFP.CNPJCPF).trimmed() + QStringLiteral(" IE: ") +
                                 ref.RefNFP.IE + QStringLiteral(" UF: ") +
                                 dfeConversao::CUFtoUF(ref.RefNFP.cUF));
    }
    // The separator follows only when something was collected; entries with no usable reference
    // leave the text empty.
    return r.isEmpty() ? r : r + SeparadorDetalhamentos();
}

// Gives the contingency notice by emission type: nothing for teNormal, a notice with start and
// reason for teDPEC, and the general sentence for all remaining types.
QString TOrtaNFeDANFEClass::ManterContingencia(const TNFe& nfe) const {
    using T = TOrtaTipoEmissao;
    const QString q = CaractereQuebraDeLinha();
    switch (nfe.Ide.tpEmis) {
    case T::teNormal:
        return QString();
    case T::teDPEC: {
        // A missing start time or reason prints as one blank, so both labelled lines are present
        // in the DPEC notice.
        const QString inicio = nfe.Ide.dhCont.isValid() ? DateTimeToStr(nfe.Ide.dhCont) : QStringLiteral(" ");
        const QString motivo = nfe.Ide.xJust.isEmpty() ? QStringLiteral(" ") : nfe.Ide.xJust;
        return QStringLiteral(
                   "DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL "
                   "DO BRASIL") +
               q + QStringLiteral("DATA/HORA INÍCIO: ") + inicio + q +
               QStringLiteral("MOTIVO CONTINGÊNCIA: ") + motivo + q;
    }
    default:
        return QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS") + q;
    }
}

// The order of the calls is the order on the page, from the protocol down to the contingency
// notice.
QString TOrtaNFeDANFEClass::ManterInformacoesDadosAdicionais(const TNFe& nfe) const {
    QString r = ManterProtocolo(nfe) + ManterSuframa(nfe) + ManterPagamentos(nfe) +
                ManterDocreferenciados(nfe) + ManterInfAdFisco(nfe) + ManterObsFisco(nfe) +
                ManterProcreferenciado(nfe) + ManterInfContr(nfe) + ManterInfCompl(nfe) +
                ManterContingencia(nfe);
    // Converts the breaks once, over the joined text, so the parts must go on using
    // CaractereQuebraDeLinha() for their own breaks.
    return r.replace(CaractereQuebraDeLinha(), QStringLiteral("\r\n"));
}

// ---- TOrtaNFeDANFCEClass

QString TOrtaNFeDANFCEClass::ManterDescricaoPagamentos(const TpagCollectionItem& p) const {
    // Stands outside the try block because the handler needs it; an exception raised here reaches
    // the caller.
    const QString forma = FormaPagamentoToDescricao(p.tPag, p.xPag);
    try {
        QString bandeira;
        // Brands beyond bcOutros are not looked up and stay empty. With form F, brand B and
        // authorisation 123, all three options on give "F B - Aut: 123", and the default options
        // give "F B " with its closing space.
        if (static_cast<int>(p.tBand) <= static_cast<int>(TpcnBandeiraCartao::bcOutros))
            bandeira = BandeiraCartaoToDescStr(p.tBand);
        const QString aut = p.cAut.isEmpty() ? QString() : QStringLiteral("- Aut: ") + p.cAut;
        QString r;
        if (DescricaoTipo)
            r += forma + QLatin1Char(' ');
        if (DescricaoBandeira)
            r += bandeira + QLatin1Char(' ');
        if (DescricaoAutorizacao)
            r += aut;
        return r;
    } catch (const std::exception&) {
        // If the brand cannot be described, the payment form alone is printed, even with
        // DescricaoTipo off, so the receipt line is not lost.
        return forma + QLatin1Char(' ');
    }
}

} // namespace ortaga::fiscal::danfe
