// Items of the NF-e: the product with its specific groups, and the item's taxes other than ICMS and IBS/CBS.

#include "OrtaNFeXmlWriter.h"

#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

namespace ortaga::fiscal::nfe {

using enum TOrtaTipoCampo;
using namespace dfeConversaoNFe;

namespace {

// Written by semGtin and recognised by conferirGtin. Both must use the same text, because erroGtin
// would reject the placeholder as a code that is not numeric.
constexpr char kSemGtin[] = "SEM GTIN";
constexpr char kDescricaoHomologacao[] = "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

// The fold tests the values one by one and does not add them up, so 5.00 and -5.00 together still
// give true. Zero and negative amounts count as not filled in.
template <typename... N> bool algumPositivo(const N&... n) {
    return ((n.raw() > 0) || ...);
}

// The GTIN check: empty when the code is a GTIN-8, 12, 13 or 14 with its GS1 check digit.
QString erroGtin(const QString& codigo) {
    // The cleaning is done on a copy, so separators are ignored by the check but stay in the
    // caller's code.
    QString g = codigo;
    g.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    // This test must precede the arithmetic below, since digitValue() gives -1 for a character
    // that is not a digit and would distort the sum.
    if (!OrtaUtil::StrIsNumber(g))
        return QStringLiteral("Código GTIN inválido, o código GTIN deve conter somente números.");
    // After the separators are gone the length has to be one of these four. This also guarantees
    // that g.back() and g.size() - 2 are valid further down.
    if (g.size() != 8 && g.size() != 12 && g.size() != 13 && g.size() != 14)
        return QStringLiteral("Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres.");
    // For 96385074 the check digit 4 is left out and the sum runs from the right: 7*3 + 0*1 + 5*3
    // + 8*1 + 3*3 + 6*1 + 9*3 = 86. The step 4 - peso flips the weight between 3 and 1.
    int soma = 0;
    // Weights 3 and 1 alternate from the digit next to the check digit.
    for (qsizetype i = g.size() - 2, peso = 3; i >= 0; --i, peso = 4 - peso)
        soma += g[i].digitValue() * peso;
    // The sum 86 gives 10 - 6 = 4, the expected digit. The outer % 10 is for sums that end in 0:
    // 12345670 sums to 60, and 10 - 0 must become 0, not 10.
    if ((10 - soma % 10) % 10 != g.back().digitValue())
        return QStringLiteral("Código GTIN inválido.");
    return QString();
}

// Defined by exclusion: a CST other than 00, 49, 50 and 99 counts as not taxed. A value added to
// the enum would therefore land in the IPINT group until it is listed here.
bool ipiNaoTributado(TpcnCstIpi cst) {
    return cst != TpcnCstIpi::ipi00 && cst != TpcnCstIpi::ipi49 && cst != TpcnCstIpi::ipi50 &&
           cst != TpcnCstIpi::ipi99;
}

} // namespace

// Number format for percentages: four decimals from version 310, two before. It has to change
// together with taxaMax, because callers pass the two as a pair.
TOrtaTipoCampo TNFeXmlWriter::taxa() const {
    return versao() >= 310 ? tcDe4 : tcDe2;
}

// Greatest width that goes with taxa(): 99.9999 fills seven characters and 99.99 fills five.
int TNFeXmlWriter::taxaMax() const {
    return versao() >= 310 ? 7 : 5;
}

// Builds one det node per item by passing the index to the helper methods, which look the item up
// again in m_nfe.Det. The append order is the tag order of the layout, so a new child has to go in
// at its proper place. Helpers for optional groups return an empty node or list when there is
// nothing to write, and the result goes to anexar without a test.
QList<TOrtaXmlNode> TNFeXmlWriter::GerarDet() {
    QList<TOrtaXmlNode> r;
    for (int i = 0; i < m_nfe.Det.Count(); ++i) {
        // The reference is not const because generation changes the model: GerarDetProd fills in
        // GTINs and the test description, and GerarDetImpostoIPI fills in cEnq.
        TDetCollectionItem& det = m_nfe.Det[i];
        TOrtaXmlNode no = elemento("det");
        // The number comes from the product data, not from the loop index. The caller has to have
        // numbered the items, and the order of the list does not correct it.
        no.setAttribute(QStringLiteral("nItem"), QString::number(det.Prod.nItem));
        anexar(no, GerarDetProd(i));
        anexar(no, GerarDetImposto(i));
        // The condition for the returned goods group is tested here, because GerarDetImpostoDevol
        // builds its node without looking at the percentage.
        if (det.pDevol.raw() > 0)
            anexar(no, GerarDetImpostoDevol(i));
        anexar(no, campo(tcStr, "V01", "infAdProd", 1, 500, 0, det.infAdProd,
                         "Informações adicionais do Produto"));
        anexar(no, GerarDetObsItem(i));
        anexar(no, campo(tcDe2, "V01", "vItem", 1, 15, 0, det.vItem, "Valor total do Item"));
        anexar(no, GerarDetDFeReferenciado(i));
        r << no;
    }
    // The count is checked once after the loop, so all items are in the result even when there are
    // more than 990.
    limite(m_nfe.Det.Count(), 990, "H02", "nItem", "Numero do item");
    return r;
}

// Puts the placeholder into a blank GTIN from version 400 on. The value arrives by reference, so
// the model itself changes and keeps the placeholder after the XML is built.
void TNFeXmlWriter::semGtin(QString& valor) {
    // The date test is strict: a note issued on 1 December 2018 keeps its blank GTIN, one issued
    // on 2 December gets the placeholder. Without a valid issue date nothing is changed.
    if (versao() >= 400 && valor.trimmed().isEmpty() && m_nfe.Ide.dEmi.isValid() &&
        m_nfe.Ide.dEmi.date() > QDate(2018, 12, 1))
        valor = QString::fromUtf8(kSemGtin);
}

// Reports a wrong GTIN as an alert under the id, tag and description of the field being checked.
// It does not alter the value or hold the field back, as the caller has already appended it.
void TNFeXmlWriter::conferirGtin(const QString& valorModelo, const char* id, const char* tag,
                                 const char* descricao) {
    const QString valor = valorModelo.trimmed();
    // Blank codes get this far when semGtin left them alone, for example below version 400, and
    // they are not an error.
    if (valor.isEmpty() || valor == QLatin1String(kSemGtin))
        return;
    const QString erro = erroGtin(valor);
    if (!erro.isEmpty())
        wAlerta(QString::fromUtf8(id), QString::fromUtf8(tag), QString::fromUtf8(descricao), erro);
}

// Writes the product fields in layout order, with version tests where tags were added, replaced or
// changed in format. The GTIN steps and the test description write to the model before the
// matching field is produced, so the XML and the model agree afterwards.
TOrtaXmlNode TNFeXmlWriter::GerarDetProd(int i) {
    TDetCollectionItem& det = m_nfe.Det[i];
    TProd& p = det.Prod;
    const int v = versao();
    TOrtaXmlNode no = elemento("prod");
    anexar(no, campo(tcStr, "I02", "cProd", 1, 60, 1, p.cProd, "Código do produto ou serviço"));
    // Has to run before the field is written and checked, otherwise the tag would be produced with
    // the blank value.
    semGtin(p.cEAN);
    anexar(no, campo(tcStr, "I03", "cEAN", 0, 14, 1, p.cEAN, "Código de Barra do Item"));
    conferirGtin(p.cEAN, "I03", "cEAN", "Código de Barra do Item");
    anexar(no,
           campo(tcStr, "I03a", "cBarra", 3, 30, 0, p.cBarra, "Código de Barras próprio ou de terceiros"));
    // In the test environment the first item of a model 65 document has its description replaced
    // in the model, so the original text is gone after generation. First means nItem equal to 1,
    // not the first position in the list.
    if (p.nItem == 1 && m_nfe.Ide.tpAmb == TOrtaTipoAmbiente::taHomologacao && m_nfe.Ide.modelo == 65)
        p.xProd = QString::fromUtf8(kDescricaoHomologacao);
    anexar(no, campo(tcStr, "I04", "xProd", 1, 120, 1, p.xProd, "Descrição do Produto ou Serviço"));
    // The argument before the value is 1 where the layout demands the tag and 0 where it may be
    // absent. For NCM it depends on the version.
    anexar(no, campo(tcStr, "I05", "NCM", 2, 8, v >= 200 ? 1 : 0, p.NCM, "Código NCM"));
    anexar(no, GerarDetProdNVE(i));
    // Reduced to digits once for both branches, so 01.001.00 becomes 0100100 and fits the fixed
    // length of seven.
    const QString cest = OrtaUtil::OnlyNumber(p.CEST);
    if (v >= 400) {
        // From version 400 the scale indicator and the manufacturer's CNPJ depend on the CEST.
        // With a blank CEST none of the three is written, even if the other two are filled in.
        if (!cest.isEmpty()) {
            anexar(no, campo(tcStr, "I05c", "CEST", 7, 7, 1, cest,
                             "Código Identificador da Substitução Tributária"));
            anexar(no, campo(tcStr, "I05d", "indEscala", 1, 1, 0, IndEscalaToStr(p.indEscala),
                             "Indicador de Escala de Produção"));
            anexar(no,
                   campo(tcStr, "I05e", "CNPJFab", 14, 14, 0, p.CNPJFab, "CNPJ do Fabricante da Mercadoria"));
        }
        anexar(no, campo(tcStr, "I05f", "cBenef", 8, 10, 0, p.cBenef,
                         "Código de Benefício Fiscal na UF aplicado ao item"));
        // Reached from version 400 only. The list comes back empty when the item has no presumed
        // credit.
        anexar(no, GerarDetProdgCred(i));
    } else {
        anexar(no,
               campo(tcStr, "I05w", "CEST", 7, 7, 0, cest, "Código Identificador da Substitução Tributária"));
    }
    anexar(no, campo(tcStr, "I06", "tpCredPresIBSZFM", 1, 1, 0, TpCredPresIBSZFMToStr(p.tpCredPresIBSZFM),
                     "Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito "
                     "presumido na ZFM"));
    anexar(no, campo(tcStr, "I06", "EXTIPI", 2, 3, 0, p.EXTIPI, "EX_TIPI"));
    // Punctuation is dropped first, so 5.102 is written as 5102 and meets the exact length of
    // four.
    anexar(no, campo(tcEsp, "I08", "CFOP", 4, 4, 1, OrtaUtil::OnlyNumber(p.CFOP), "CFOP"));
    anexar(no, campo(tcStr, "I09", "uCom", 1, 6, 1, p.uCom, "Unidade Comercial"));
    anexar(no, campo(tcDe4, "I10", "qCom", 0, 15, 1, p.qCom, "Quantidade Comercial"));
    // Shared by the commercial and the taxable unit price, which must keep the same precision: ten
    // decimals from version 200, four before. The total vProd stays at two decimals in all
    // versions.
    const TOrtaTipoCampo unitario = v >= 200 ? tcDe10 : tcDe4;
    anexar(no, campo(unitario, "I10a", "vUnCom", 0, 21, 1, p.vUnCom, "Valor Unitário de Comercialização"));
    anexar(no, campo(tcDe2, "I11", "vProd", 0, 15, 1, p.vProd, "Valor Total Bruto dos Produtos ou Serviços"));
    // The taxable GTIN goes through the same order as cEAN: fill in, write, check.
    semGtin(p.cEANTrib);
    anexar(no, campo(tcStr, "I12", "cEANTrib", 0, 14, 1, p.cEANTrib, "Código de Barra do Item Tributação"));
    conferirGtin(p.cEANTrib, "I12", "cEANTrib", "Código de Barra do Item Tributação");
    anexar(no, campo(tcStr, "I12a", "cBarraTrib", 3, 30, 0, p.cBarraTrib,
                     "Código de Barras próprio ou de terceiros (Tributação)"));
    anexar(no, campo(tcStr, "I13", "uTrib", 1, 6, 1, p.uTrib, "Unidade Tributável"));
    anexar(no, campo(tcDe4, "I14", "qTrib", 0, 15, 1, p.qTrib, "Quantidade Tributável"));
    anexar(no, campo(unitario, "I14a", "vUnTrib", 0, 21, 1, p.vUnTrib, "Valor unitário de Tributação"));
    anexar(no, campo(tcDe2, "I15", "vFrete", 0, 15, 0, p.vFrete, "Valor Total do Frete"));
    anexar(no, campo(tcDe2, "I16", "vSeg", 0, 15, 0, p.vSeg, "Valor Total do Seguro"));
    anexar(no, campo(tcDe2, "I17", "vDesc", 0, 15, 0, p.vDesc, "Valor do desconto"));
    anexar(no, campo(tcDe2, "I17a", "vOutro", 0, 15, 0, p.vOutro, "Outras Despesas Acessórias"));
    if (v >= 200)
        anexar(no, campo(tcStr, "I17b", "indTot", 1, 1, 1, indTotToStr(p.IndTot),
                         "Indicador de soma no total da NFe"));
    // Only an explicit yes produces the tag. A no leaves it out altogether and is not written as a
    // value.
    if (v >= 400 && p.indBemMovelUsado == TIndicadorEx::tieSim)
        anexar(no, campo(tcStr, "I17c", "indBemMovelUsado", 1, 1, 1,
                         dfeConversao::TIndicadorExToStr(p.indBemMovelUsado),
                         "Indicador de fornecimento de bem móvel usado"));
    // Import and export data come back as lists, one node per entry, and an item without entries
    // adds nothing.
    anexar(no, GerarDetProdDI(i));
    anexar(no, GerarDetProddetExport(i));
    anexar(no, campo(tcStr, "I30", "xPed", 1, 15, 0, p.xPed, "Pedido"));
    anexar(no, campo(tcStr, "I31", "nItemPed", 1, 6, 0, OrtaUtil::OnlyNumber(p.nItemPed),
                     "Item do Pedido de Compra da DI – adição"));
    anexar(no, campo(tcStr, "I70", "nFCI", 36, 36, 0, p.nFCI, "Número de Controle da FCI"));
    // Lot data has its own group from version 400. In older versions GerarDetProdMed writes lot,
    // quantity and dates inside med.
    if (v >= 400)
        anexar(no, GerarDetProdRastro(i));
    // The four product-specific groups are requested for each item, and each method decides for
    // itself whether it applies: by chassis, by ANP code, or by an empty list for medicines and
    // weapons.
    anexar(no, GerarDetProdVeicProd(i));
    anexar(no, GerarDetProdMed(i));
    anexar(no, GerarDetProdArma(i));
    anexar(no, GerarDetProdComb(i));
    anexar(no, campo(tcStr, "L109", "nRECOPI", 20, 20, 0, p.nRECOPI, "Número do RECOPI"));
    // A blank RECOPI is valid because the field is optional. An invalid one raises an alert, and
    // the tag appended above stays in the XML.
    if (!p.nRECOPI.trimmed().isEmpty() && !OrtaDFeUtil::ValidaRECOPI(p.nRECOPI))
        alerta("L109", "nRECOPI", "Número do RECOPI", "Conteúdo inválido");
    return no;
}

// NVE codes are repeated plain tags without a group around them, so the fields themselves form the
// returned list. Each code in the list goes through ValidaNVE, and the limit of eight applies to
// one item.
QList<TOrtaXmlNode> TNFeXmlWriter::GerarDetProdNVE(int i) {
    QList<TOrtaXmlNode> r;
    const TNVECollection& lista = m_nfe.Det[i].Prod.NVE;
    const char* descricao = "Nomenclatura de Valor Aduaneiro e Estatística";
    for (const TNVECollectionItem& item : lista) {
        r << campo(tcStr, "I05a", "NVE", 6, 6, 0, item.NVE, descricao);
        if (!OrtaDFeUtil::ValidaNVE(item.NVE))
            alerta("I05a", "NVE", descricao, "Conteúdo inválido");
    }
    limite(lista.Count(), 8, "I05a", "NVE", "Numero do item");
    return r;
}

// Called by GerarDetProd in its branch for version 400 and up, so taxa() and taxaMax() amount here
// to four decimals and a width of seven.
QList<TOrtaXmlNode> TNFeXmlWriter::GerarDetProdgCred(int i) {
    QList<TOrtaXmlNode> r;
    const TCredPresumidoCollection& lista = m_nfe.Det[i].Prod.CredPresumido;
    for (const TCredPresumidoCollectionItem& c : lista) {
        TOrtaXmlNode no = elemento("gCred");
        anexar(no, campo(tcStr, "I05h", "cCredPresumido", 8, 10, 1, c.cCredPresumido,
                         "Código de Benefício Fiscal de Crédito Presumido na UF aplicado ao item"));
        anexar(no, campo(taxa(), "I05i", "pCredPresumido", 1, taxaMax(), 1, c.pCredPresumido,
                         "Percentual do Crédito Presumido"));
        anexar(no, campo(tcDe2, "I05j", "vCredPresumido", 1, 15, 1, c.vCredPresumido,
                         "Valor do Crédito Presumido"));
        r << no;
    }
    // The limit is counted per item, not for the whole note.
    limite(lista.Count(), 4, "I05g", "gCred", "Crédito Presumido");
    return r;
}

// Two nested levels: each import declaration holds its own additions. The limits follow the
// nesting, with 999 additions checked per declaration inside the loop and 100 declarations per
// item after it.
QList<TOrtaXmlNode> TNFeXmlWriter::GerarDetProdDI(int i) {
    QList<TOrtaXmlNode> r;
    const int v = versao();
    for (const TDICollectionItem& di : m_nfe.Det[i].Prod.DI) {
        TOrtaXmlNode no = elemento("DI");
        anexar(no,
               campo(tcStr, "I19", "nDI", 1, 15, 1, di.nDi, "Numero do Documento de Importação DI/DSI/DA"));
        anexar(no, campo(tcDat, "I20", "dDI", 10, 10, 1, di.dDi, "Data de registro da DI/DSI/DA"));
        anexar(no, campo(tcStr, "I21", "xLocDesemb", 1, 60, 1, di.xLocDesemb, "Local de Desembaraço"));
        anexar(no, campo(tcStr, "I22", "UFDesemb", 2, 2, 1, di.UFDesemb,
                         "Sigla da UF onde ocorreu o Desembaraço Aduaneiro"));
        // The clearance state is mandatory, so it is validated without a test for blank, unlike
        // UFTerceiro further down.
        if (!OrtaDFeUtil::ValidarUF(di.UFDesemb))
            alerta("I22", "UFDesemb", "Sigla da UF onde ocorreu o Desembaraço Aduaneiro",
                   "Conteúdo inválido");
        anexar(no, campo(tcDat, "I23", "dDesemb", 10, 10, 1, di.dDesemb, "Data do Desembaraço Aduaneiro"));
        // This block stands between the clearance date and the exporter code because that is where
        // the layout places the tags. Moving it to the end of the declaration would break the tag
        // order.
        if (v >= 300) {
            anexar(no, campo(tcStr, "I23a", "tpViaTransp", 2, 2, 1, TipoViaTranspToStr(di.tpViaTransp),
                             "Via de Transporte Internacional"));
            // The AFRMM value is demanded for sea transport and optional for the other routes.
            anexar(no, campo(tcDe2, "I23b", "vAFRMM", 0, 15,
                             di.tpViaTransp == TpcnTipoViaTransp::tvMaritima ? 1 : 0, di.vAFRMM,
                             "Valor da AFRMM"));
            anexar(no, campo(tcStr, "I23c", "tpIntermedio", 1, 1, 1, TipoIntermedioToStr(di.tpIntermedio),
                             "Forma de Importação"));
            anexar(no, cnpjcpf("I23d", "I23d1", di.CNPJ, false));
            anexar(no, campo(tcStr, "I23e", "UFTerceiro", 2, 2, 0, di.UFTerceiro, "Sigla da UF"));
            // The third party's state is optional, so the test for blank keeps an empty field from
            // being reported as an invalid state.
            if (!di.UFTerceiro.isEmpty() && !OrtaDFeUtil::ValidarUF(di.UFTerceiro))
                alerta("I23e", "UFTerceiro", "Sigla da UF", "Conteúdo inválido");
        }
        anexar(no, campo(tcStr, "I24", "cExportador", 1, 60, 1, di.cExportador, "Código do exportador"));
        // The additions are appended after the exporter code and end the declaration, in the order
        // in which the model holds them.
        for (const TAdiCollectionItem& a : di.adi) {
            TOrtaXmlNode adi = elemento("adi");
            anexar(adi, campo(tcInt, "I26", "nAdicao", 1, 3, 0, a.nAdicao, "Numero da Adição"));
            anexar(adi, campo(tcInt, "I27", "nSeqAdic", 1, 3, 1, a.nSeqAdi,
                              "Numero seqüencial do item dentro da adição"));
            anexar(adi, campo(tcStr, "I28", "cFabricante", 1, 60, 1, a.cFabricante, "Fabricante"));
            anexar(adi, campo(tcDe2, "I29", "vDescDI", 0, 15, 0, a.vDescDI,
                              "Valor do desconto do item da DI – adição"));
            anexar(adi, campo(tcStr, "I29a", "nDraw", 9, 20, 0, a.nDraw, "Número do Drawback"));
            // The drawback number may be missing. One made up of spaces counts as missing too and
            // raises no alert.
            if (!a.nDraw.trimmed().isEmpty() && !OrtaDFeUtil::ValidaDrawback(a.nDraw))
                alerta("I29a", "nDraw", "Número do Drawback", "Conteúdo inválido");
            anexar(no, adi);
        }
        limite(di.adi.Count(), 999, "I25", "adi", "Numero do item");
        r << no;
    }
    limite(m_nfe.Det[i].Prod.DI.Count(), 100, "I18", "DI", "Numero do item");
    return r;
}

// Gives one detExport node per entry. The drawback number stands directly under it, while the data
// of an indirect export goes into the nested exportInd group.
QList<TOrtaXmlNode> TNFeXmlWriter::GerarDetProddetExport(int i) {
    QList<TOrtaXmlNode> r;
    for (const TdetExportCollectionItem& e : m_nfe.Det[i].Prod.detExport) {
        TOrtaXmlNode no = elemento("detExport");
        anexar(no, campo(tcStr, "I51", "nDraw", 9, 20, 0, e.nDraw, "Número do Drawback"));
        if (!e.nDraw.trimmed().isEmpty() && !OrtaDFeUtil::ValidaDrawback(e.nDraw))
            alerta("I51", "nDraw", "Número do Drawback", "Conteúdo inválido");
        // One of the two references is enough to open the group. Once it is open, both are written
        // as mandatory and both are validated, so an entry with just the access key still has its
        // nRE checked.
        if (!e.nRE.isEmpty() || !e.chNFe.isEmpty()) {
            TOrtaXmlNode ind = elemento("exportInd");
            anexar(ind, campo(tcStr, "I53", "nRE", 12, 12, 1, e.nRE, "Número do Registro de Exportação"));
            if (!OrtaDFeUtil::ValidaRE(e.nRE))
                alerta("I53", "nRE", "Número do Registro de Exportação", "Conteúdo inválido");
            anexar(ind, campo(tcEsp, "I54", "chNFe", 44, 44, 1, OrtaUtil::OnlyNumber(e.chNFe),
                              "Chave de acesso das NF-e referenciadas"));
            if (!OrtaDFeUtil::ValidarChave(e.chNFe))
                alerta("I54", "chNFe", "Chave de acesso das NF-e referenciadas", "Conteúdo inválido");
            anexar(ind, campo(tcDe4, "I55", "qExport", 0, 15, 1, e.qExport, "Qtde Exportada"));
            anexar(no, ind);
        }
        r << no;
    }
    limite(m_nfe.Det[i].Prod.detExport.Count(), 500, "I50", "detExport", "Numero do item");
    return r;
}

// Lot tracing, called from version 400 on. All fields except the aggregation code are mandatory,
// and the lot quantity has three decimals where most product quantities have four.
QList<TOrtaXmlNode> TNFeXmlWriter::GerarDetProdRastro(int i) {
    QList<TOrtaXmlNode> r;
    for (const TRastroCollectionItem& x : m_nfe.Det[i].Prod.rastro) {
        TOrtaXmlNode no = elemento("rastro");
        anexar(no, campo(tcStr, "I81", "nLote", 1, 20, 1, x.nLote, "Número do Lote do medicamento"));
        anexar(no, campo(tcDe3, "I82", "qLote", 0, 11, 1, x.qLote,
                         "Quantidade de produto no Lote do medicamento"));
        anexar(no, campo(tcDat, "I83", "dFab", 10, 10, 1, x.dFab, "Data de fabricação"));
        anexar(no, campo(tcDat, "I84", "dVal", 10, 10, 1, x.dVal, "Data de validade"));
        anexar(no, campo(tcStr, "I85", "cAgreg", 1, 20, 0, x.cAgreg, "Código de Agregação"));
        r << no;
    }
    // The 500 lots are counted for a single item.
    limite(m_nfe.Det[i].Prod.rastro.Count(), 500, "I80", "rastro", "Numero do item");
    return r;
}

// The chassis decides whether the item is a vehicle: when it is blank the method returns an empty
// node and ignores any other vehicle data. When it is filled in, all remaining fields are treated
// as mandatory.
TOrtaXmlNode TNFeXmlWriter::GerarDetProdVeicProd(int i) {
    const TveicProd& c = m_nfe.Det[i].Prod.veicProd;
    if (c.chassi.trimmed().isEmpty())
        return {};
    // Version 200 renamed two tags and added three more. The flag covers both changes.
    const bool v200 = versao() >= 200;
    TOrtaXmlNode no = elemento("veicProd");
    anexar(no, campo(tcStr, "J02", "tpOp", 1, 1, 1, tpOPToStr(c.tpOP), "Tipo da operação"));
    anexar(no, campo(tcStr, "J03", "chassi", 17, 17, 1, c.chassi, "Número do chassi"));
    anexar(no, campo(tcStr, "J04", "cCor", 1, 4, 1, c.cCor, "Cor do Veículo"));
    anexar(no, campo(tcStr, "J05", "xCor", 1, 40, 1, c.xCor, "Descrição da Cor"));
    anexar(no, campo(tcStr, "J06", "pot", 1, 4, 1, c.pot, "Potência Motor"));
    // Same id and same value under two names: CM3 before version 200, cilin from then on. CMKG and
    // CMT below follow the same pattern.
    anexar(no, campo(tcStr, "J07", v200 ? "cilin" : "CM3", 4, 4, 1, c.Cilin, "Cilindradas"));
    anexar(no, campo(tcStr, "J08", "pesoL", 0, 9, 1, c.pesoL, "Peso Líquido (em kg)"));
    anexar(no, campo(tcStr, "J09", "pesoB", 0, 9, 1, c.pesoB, "Peso Bruto (em kg)"));
    anexar(no, campo(tcStr, "J10", "nSerie", 0, 9, 1, c.nSerie, "Número de série"));
    anexar(no, campo(tcStr, "J11", "tpComb", 1, 2, 1, c.tpComb, "Tipo de combustível"));
    anexar(no, campo(tcStr, "J12", "nMotor", 0, 21, 1, c.nMotor, "Número de Motor"));
    anexar(no, campo(tcStr, "J13", v200 ? "CMT" : "CMKG", 9, 9, 1, c.CMT, "Capacidade Máxima de Tração"));
    anexar(no, campo(tcStr, "J14", "dist", 0, 4, 1, c.dist, "Distância entre os eixos"));
    anexar(no, campo(tcInt, "J16", "anoMod", 0, 4, 1, c.anoMod, "Ano do Modelo de Fabricação"));
    anexar(no, campo(tcInt, "J17", "anoFab", 0, 4, 1, c.anoFab, "Ano de Fabricação"));
    anexar(no, campo(tcStr, "J18", "tpPint", 0, 1, 1, c.tpPint, "Tipo de Pintura"));
    anexar(no, campo(tcInt, "J19", "tpVeic", 0, 2, 1, c.tpVeic, "Tipo de Veículo"));
    anexar(no, campo(tcInt, "J20", "espVeic", 0, 1, 1, c.espVeic, "Espécie de veículo"));
    anexar(no, campo(tcStr, "J21", "VIN", 0, 1, 1, c.VIN, "Condição do VIN"));
    anexar(no, campo(tcStr, "J22", "condVeic", 0, 1, 1, condVeicToStr(c.condVeic), "Condições do Veículo"));
    anexar(no, campo(tcStr, "J23", "cMod", 0, 6, 1, c.cMod, "Modelo do Veículo"));
    // Older layouts end at cMod, so these three tags have to stay behind it and behind the version
    // test.
    if (v200) {
        anexar(no, campo(tcStr, "J24", "cCorDENATRAN", 0, 2, 1, c.cCorDENATRAN, "Código da Cor DENATRAN"));
        anexar(no, campo(tcInt, "J25", "lota", 1, 3, 1, c.lota, "Indicador de lotação"));
        anexar(no, campo(tcInt, "J26", "tpRest", 1, 1, 1, c.tpRest, "Restrição"));
    }
    return no;
}

// The content of med depends on the version. From 400 it carries the ANVISA code and the reason
// for exemption, while the lot fields move to GerarDetProdRastro. The maximum price closes the
// group in both forms.
QList<TOrtaXmlNode> TNFeXmlWriter::GerarDetProdMed(int i) {
    QList<TOrtaXmlNode> r;
    const bool v400 = versao() >= 400;
    for (const TMedCollectionItem& m : m_nfe.Det[i].Prod.med) {
        TOrtaXmlNode no = elemento("med");
        // The two branches exclude each other, so lot data held in med is not written from version
        // 400 on and has to be supplied in the rastro list.
        if (v400) {
            anexar(no, campo(tcStr, "K01a", "cProdANVISA", 6, 13, 1, m.cProdANVISA,
                             "Código de Produto da ANVISA"));
            anexar(no, campo(tcStr, "K01b", "xMotivoIsencao", 1, 255, 0, m.xMotivoIsencao,
                             "Código de Produto da ANVISA"));
        } else {
            anexar(no, campo(tcStr, "K02", "nLote", 1, 20, 1, m.nLote, "Número do Lote do medicamento"));
            anexar(no, campo(tcDe3, "K03", "qLote", 0, 11, 1, m.qLote,
                             "Quantidade de produto no Lote do medicamento"));
            anexar(no, campo(tcDat, "K04", "dFab", 10, 10, 1, m.dFab, "Data de fabricação"));
            anexar(no, campo(tcDat, "K05", "dVal", 10, 10, 1, m.dVal, "Data de validade"));
        }
        anexar(no, campo(tcDe2, "K06", "vPMC", 0, 15, 1, m.vPMC, "Preço Máximo ao Consumidor"));
        r << no;
    }
    // Below version 400 an entry describes one lot, so up to 500 can occur. From 400 the lots are
    // elsewhere and one entry per item is allowed.
    limite(m_nfe.Det[i].Prod.med.Count(), v400 ? 1 : 500, "K01", "med", "Numero do item");
    return r;
}

// There is no test for whether the item is a weapon: an empty list gives an empty result. All four
// fields are mandatory for each entry.
QList<TOrtaXmlNode> TNFeXmlWriter::GerarDetProdArma(int i) {
    QList<TOrtaXmlNode> r;
    for (const TArmaCollectionItem& a : m_nfe.Det[i].Prod.arma) {
        TOrtaXmlNode no = elemento("arma");
        anexar(no, campo(tcStr, "L02", "tpArma", 1, 1, 1, tpArmaToStr(a.tpArma),
                         "Indicador do tipo de arma de fogo"));
        anexar(no, campo(tcStr, "L03", "nSerie", 1, 15, 1, a.nSerie, "Número de série"));
        anexar(no, campo(tcStr, "L04", "nCano", 1, 15, 1, a.nCano, "Numero de série do cano"));
        anexar(no, campo(tcStr, "L05", "descr", 1, 256, 1, a.descr, "Descrição completa"));
        r << no;
    }
    limite(m_nfe.Det[i].Prod.arma.Count(), 500, "L01", "arma", "Numero do item");
    return r;
}

// Builds the fuel group in one of two shapes. A common head with the ANP code and quantities is
// followed either by the current form, which returns from inside its branch, or by the old form
// with ICMS amounts, which runs to the end of the method.
TOrtaXmlNode TNFeXmlWriter::GerarDetProdComb(int i) {
    const TComb& c = m_nfe.Det[i].Prod.comb;
    // The ANP code marks an item as fuel. Zero or a negative code gives an empty node, whatever
    // the other fuel fields contain.
    if (c.cProdANP < 1)
        return {};
    const int v = versao();
    TOrtaXmlNode no = elemento("comb");
    anexar(no, campo(tcInt, "L102", "cProdANP", 9, 9, 1, c.cProdANP, "Código do produto ANP"));
    // The natural gas percentage ends with version 400, when the product description and, for one
    // product code, the three shares take its place.
    if (v < 400)
        anexar(no, campo(tcDe4, "L102a", "pMixGN", 0, 6, 0, c.pMixGN, "Percentual de Gás Natural"));
    else {
        anexar(no, campo(tcStr, "LA03", "descANP", 2, 95, 1, c.descANP, "Descrição do produto conforme ANP"));
        // The shares are written for this one product code. For other codes they are left out even
        // when the model has values.
        if (c.cProdANP == 210203001) {
            // 100 is written with two places, any other share (zero too) with four.
            const auto percentual = [&](const char* id, const char* tag, Currency valor,
                                        const char* descricao) {
                // With two places 100.00 takes six characters and fits the limit of seven, while
                // 100.0000 would take eight. A share such as 33.3333 fills exactly seven. The
                // comparison is exact, so 99.9999 keeps its four places.
                const bool cem = valor == Currency::fromInt(100);
                anexar(no, campo(cem ? tcDe2 : tcDe4, id, tag, 1, 7, cem ? 0 : 1, valor, descricao));
            };
            percentual("LA03a", "pGLP", c.pGLP, "Percentual do GLP derivado do petróleo no produto GLP");
            percentual("LA03b", "pGNn", c.pGNn,
                       "Percentual de Gás Natural Nacional – GLGNn para o produto GLP");
            percentual("LA03c", "pGNi", c.pGNi,
                       "Percentual de Gás Natural Importado – GLGNi para o produto GLP");
        }
        anexar(no, campo(tcDe2, "LA03d", "vPart", 1, 15, 0, c.vPart, "Valor de partida"));
    }
    if (!c.CODIF.trimmed().isEmpty())
        anexar(no,
               campo(tcEsp, "L103", "CODIF", 0, 21, 1, c.CODIF, "Código de autorização / registro do CODIF"));
    // Tests for different from zero rather than positive, so a negative quantity would be written
    // too.
    if (!c.qTemp.isZero())
        anexar(no, campo(tcDe4, "L104", "qTemp", 1, 16, 1, c.qTemp,
                         "Quantidade de combustível faturada à temperatura ambiente."));
    // True as soon as one of the eight amounts of the old ICMS form is positive. The state in
    // ICMSCons is not part of the test, so a state alone does not select that form.
    const bool icmsAntigo = algumPositivo(c.ICMS.vBCICMS, c.ICMS.vICMS, c.ICMS.vBCICMSST, c.ICMS.vICMSST,
                                          c.ICMSInter.vBCICMSSTDest, c.ICMSInter.vICMSSTDest,
                                          c.ICMSCons.vBCICMSSTCons, c.ICMSCons.vICMSSTCons);
    // Shared by both forms, which put the state of consumption under different parents. The parent
    // is passed by value, so this relies on copies of a node referring to the same underlying
    // element.
    const auto ufCons = [&](TOrtaXmlNode pai, const QString& uf) {
        anexar(pai, campo(tcStr, "L120", "UFCons", 2, 2, 1, uf, "Sigla da UF de consumo"));
        if (!OrtaDFeUtil::ValidarUF(uf))
            alerta("L120", "UFcons", "Sigla da UF de consumo", "Conteúdo inválido");
    };
    // From version 200 this form is used regardless of the amounts. Below 200 they decide: a note
    // in version 110 with vICMS 10.00 takes the old form, the same note with all amounts at zero
    // takes this one.
    if (v >= 200 || !icmsAntigo) {
        ufCons(no, c.UFcons);
        anexar(no, GerarDetProdCombCIDE(i));
        // The pump nozzle number decides whether the meter readings exist. Without it the pump,
        // the tank and both readings are left out.
        if (c.encerrante.nBico > 0) {
            TOrtaXmlNode enc = elemento("encerrante");
            anexar(enc, campo(tcInt, "LA12", "nBico", 1, 3, 1, c.encerrante.nBico,
                              "Número de identificação do bico"));
            anexar(enc, campo(tcInt, "LA13", "nBomba", 1, 3, 0, c.encerrante.nBomba,
                              "Número de identificação da bomba"));
            anexar(enc, campo(tcInt, "LA14", "nTanque", 1, 3, 1, c.encerrante.nTanque,
                              "Número de identificação do tanque"));
            anexar(enc, campo(tcDe3, "LA15", "vEncIni", 1, 15, 1, c.encerrante.vEncIni,
                              "Valor do Encerrante no início do abastecimento"));
            anexar(enc, campo(tcDe3, "LA16", "vEncFin", 1, 15, 1, c.encerrante.vEncFin,
                              "Valor do Encerrante no final do abastecimento"));
            anexar(no, enc);
        }
        anexar(no,
               campo(tcDe4, "LA17", "pBio", 1, 7, 0, c.pBio, "Percentual do índice de mistura do Biodiesel"));
        // Origins are appended one after another straight under comb, with no group around them,
        // and up to 30 are allowed.
        for (const TorigCombCollectionItem& o : c.origComb) {
            TOrtaXmlNode orig = elemento("origComb");
            anexar(orig, campo(tcStr, "LA19", "indImport", 1, 1, 1, indImportToStr(o.indImport)));
            anexar(orig, campo(tcInt, "LA20", "cUFOrig", 2, 2, 1, o.cUFOrig));
            anexar(orig, campo(tcDe4, "LA21", "pOrig", 1, 7, 1, o.pOrig));
            anexar(no, orig);
        }
        limite(c.origComb.Count(), 30, "LA18", "origComb");
        return no;
    }
    // Reached below version 200 with at least one positive ICMS amount. CIDE comes before the ICMS
    // groups here, and the state follows at the end inside ICMSCons.
    anexar(no, GerarDetProdCombCIDE(i));
    TOrtaXmlNode icms = elemento("ICMSComb");
    // All four amounts are written as mandatory, zeros included. That also happens when just an
    // amount of ICMSInter or ICMSCons led to this form.
    anexar(icms, campo(tcDe2, "L110", "vBCICMS", 1, 15, 1, c.ICMS.vBCICMS, "BC do ICMS"));
    anexar(icms, campo(tcDe2, "L111", "vICMS", 1, 15, 1, c.ICMS.vICMS, "Valor do ICMS"));
    anexar(icms, campo(tcDe2, "L112", "vBCICMSST", 1, 15, 1, c.ICMS.vBCICMSST, "BC do ICMS ST retido"));
    anexar(icms, campo(tcDe2, "L113", "vICMSST", 1, 15, 1, c.ICMS.vICMSST,
                       "Valor do ICMS Substituição Tributaria"));
    anexar(no, icms);
    // Written when the destination state has an amount of its own. If one of the two is positive,
    // the other goes out even at zero.
    if (algumPositivo(c.ICMSInter.vBCICMSSTDest, c.ICMSInter.vICMSSTDest)) {
        TOrtaXmlNode inter = elemento("ICMSInter");
        anexar(inter, campo(tcDe2, "L115", "vBCICMSSTDest", 1, 15, 1, c.ICMSInter.vBCICMSSTDest,
                            "BC do ICMS ST da UF de destino"));
        anexar(inter, campo(tcDe2, "L116", "vICMSSTDest", 1, 15, 1, c.ICMSInter.vICMSSTDest,
                            "Valor do ICMS Substituição Tributaria da UF de Destino"));
        anexar(no, inter);
    }
    // Opened by an amount or by the state alone, so a filled state is not lost when both of its
    // amounts are zero.
    if (algumPositivo(c.ICMSCons.vBCICMSSTCons, c.ICMSCons.vICMSSTCons) ||
        !c.ICMSCons.UFcons.trimmed().isEmpty()) {
        TOrtaXmlNode cons = elemento("ICMSCons");
        anexar(cons, campo(tcDe2, "L118", "vBCICMSSTCons", 1, 15, 1, c.ICMSCons.vBCICMSSTCons,
                           "Valor do ICMS ST da UF de consumo"));
        anexar(cons, campo(tcDe2, "L119", "vICMSSTCons", 1, 15, 1, c.ICMSCons.vICMSSTCons,
                           "Valor do ICMS Substituição Tributaria da UF de Consumo"));
        ufCons(cons, c.ICMSCons.UFcons);
        anexar(no, cons);
    }
    return no;
}

// Used by both forms of the fuel group. It returns an empty node unless one of the three values is
// positive, and then writes all three.
TOrtaXmlNode TNFeXmlWriter::GerarDetProdCombCIDE(int i) {
    const TCIDE& c = m_nfe.Det[i].Prod.comb.CIDE;
    if (!algumPositivo(c.qBCProd, c.vAliqProd, c.vCIDE))
        return {};
    TOrtaXmlNode no = elemento("CIDE");
    anexar(no, campo(tcDe4, "L106", "qBCProd", 1, 16, 1, c.qBCProd, "BC da CIDE"));
    anexar(no, campo(tcDe4, "L107", "vAliqProd", 1, 15, 1, c.vAliqProd, "Valor da alíquota (em reais)"));
    anexar(no, campo(tcDe2, "L108", "vCIDE", 1, 15, 1, c.vCIDE, "Valor da CIDE"));
    return no;
}

// ---- taxes of the item

TOrtaXmlNode TNFeXmlWriter::GerarDetImposto(int i) {
    // Assembles the item's taxes: first the approximate total, then the traditional taxes where
    // they apply, last IS and IBS/CBS. Each tax method returns an empty node when it has nothing
    // to write, except GerarDetImpostoICMSUFDest, whose condition is tested here.
    const TDetCollectionItem& det = m_nfe.Det[i];
    const TImposto& imp = det.Imposto;
    const TIde& ide = m_nfe.Ide;
    TOrtaXmlNode no = elemento("imposto");
    anexar(no, campo(tcDe2, "M02", "vTotTrib", 1, 15, 0, imp.vTotTrib, "Valor Aproximado Total de Tributos"));
    // Credit and debit notes leave out the traditional taxes, unless tpNFCredito is tcRetorno. A
    // note with fnCredito and tcRetorno gives false and gets its ICMS, PIS and COFINS groups as
    // usual.
    const bool creditoDebito =
        (ide.finNFe == TpcnFinalidadeNFe::fnCredito || ide.finNFe == TpcnFinalidadeNFe::fnDebito) &&
        ide.tpNFCredito != TtpNFCredito::tcRetorno;
    // When this is false the item still gets vTotTrib, IS and IBS/CBS, which stand outside the
    // block.
    if (!creditoDebito && ide.gCompraGov.tpOperGov != TtpOperGov::togRecebimentoPag) {
        // A filled ISSQN situation marks the item as a service in any version. The service list
        // code does so only above version 300, so in version 300 itself the situation is still
        // needed.
        const bool servico = imp.ISSQN.cSitTrib != TpcnISSQNcSitTrib::ISSQNcSitTribVazio ||
                             (versao() > 300 && !imp.ISSQN.cListServ.isEmpty());
        if (servico) {
            // From version 300 a service can carry IPI next to ISSQN, and IPI comes first. ICMS
            // and II belong to goods and are left out for services.
            if (versao() >= 300)
                anexar(no, GerarDetImpostoIPI(i));
            anexar(no, GerarDetImpostoISSQN(i));
        } else {
            anexar(no, GerarDetImpostoICMS(i));
            anexar(no, GerarDetImpostoIPI(i));
            anexar(no, GerarDetImpostoII(i));
        }
        // PIS and COFINS apply to goods and services alike. Each is followed by its own
        // substitution group, which keeps the tag order.
        anexar(no, GerarDetImpostoPIS(i));
        anexar(no, GerarDetImpostoPISST(i));
        anexar(no, GerarDetImpostoCOFINS(i));
        anexar(no, GerarDetImpostoCOFINSST(i));
        // The sharing percentage decides whether the group exists. Amounts for the destination
        // state are not written while it is zero.
        if (imp.ICMSUFDest.pICMSInterPart.raw() > 0)
            anexar(no, GerarDetImpostoICMSUFDest(i));
    }
    // Both are requested for each item, including the credit and debit notes that skipped the
    // block above.
    anexar(no, Gerar_IS(imp.ISel));
    anexar(no, Gerar_IBSCBS(imp.IBSCBS));
    return no;
}

// Sorts out the cases without IPI first and then writes a common head followed by either IPINT or
// IPITrib. The reference is not const because a missing framing code is filled in on the model.
TOrtaXmlNode TNFeXmlWriter::GerarDetImpostoIPI(int i) {
    TIPI& ipi = m_nfe.Det[i].Imposto.IPI;
    if (m_nfe.Ide.modelo != 55)
        return {};
    const bool naoTributado = ipiNaoTributado(ipi.CST);
    // With the option off, items that are not taxed produce no group at all, not even IPINT with
    // the bare CST.
    if (!Opcoes().GerarTagIPIparaNaoTributado && naoTributado)
        return {};
    // CST 00 with no framing code and all values at zero is read as IPI never filled in. This has
    // to come before the default for cEnq, which would make the test fail for such an item.
    if (ipi.cEnq.isEmpty() && ipi.CST == TpcnCstIpi::ipi00 && ipi.vBC.isZero() && ipi.qUnid.isZero() &&
        ipi.vUnid.isZero() && ipi.pIPI.isZero() && ipi.vIPI.isZero())
        return {};
    // The default stays in the model. A later run gives the same XML, because an item that gets
    // this far already has another CST or a value that is not zero.
    if (ipi.cEnq.isEmpty())
        ipi.cEnq = QStringLiteral("999");
    TOrtaXmlNode no = elemento("IPI");
    if (versao() < 400)
        anexar(no, campo(tcStr, "O02", "clEnq", 1, 5, 0, ipi.clEnq,
                         "Classe de enquadramento do IPI para Cigarros e Bebidas"));
    anexar(no, campo(tcStr, "O03", "CNPJProd", 14, 14, 0, ipi.CNPJProd,
                     "CNPJ do produtor da mercadoria, quando diferente do emitente"));
    anexar(no, campo(tcStr, "O04", "cSelo", 1, 60, 0, ipi.cSelo, "Código do selo"));
    anexar(no, campo(tcInt, "O05", "qSelo", 1, 12, 0, ipi.qSelo, "Quantidade de selo de controle"));
    anexar(no, campo(tcStr, "O06", "cEnq", 3, 3, 1, ipi.cEnq, "Código de Enquadramento Legal do IPI"));
    const char* descCST = "Código da situação tributária ";
    // A CST that is not taxed carries no base, rate or value, so the method ends with this child.
    if (naoTributado) {
        TOrtaXmlNode nt = elemento("IPINT");
        anexar(nt, campo(tcStr, "O09", "CST", 2, 2, 1, CSTIPIToStr(ipi.CST), descCST));
        anexar(no, nt);
        return no;
    }
    // Chooses between the two ways of charging. With qUnid 10 and vUnid 0.50 the sum is positive
    // and the form by unit is used. With both at zero the form by percentage is used, zeros
    // included.
    const bool formaUnidade = (ipi.vUnid + ipi.qUnid).raw() > 0;
    // Having both forms filled in raises an alert but does not stop generation. The form by unit
    // then wins, and vBC and pIPI are not written.
    if ((ipi.pIPI + ipi.vBC).raw() > 0 && formaUnidade)
        alerta("O07", "IPITrib", "IPI Tributável",
               "As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>");
    TOrtaXmlNode trib = elemento("IPITrib");
    anexar(trib, campo(tcStr, "O09", "CST", 2, 2, 1, CSTIPIToStr(ipi.CST), descCST));
    if (!formaUnidade) {
        anexar(trib, campo(tcDe2, "O10", "vBC", 1, 15, 1, ipi.vBC, "Valor da BC do IPI"));
        anexar(trib, campo(taxa(), "O13", "pIPI", 1, taxaMax(), 1, ipi.pIPI, "Alíquota do IPI"));
    } else {
        anexar(trib, campo(tcDe4, "O11", "qUnid", 1, 16, 1, ipi.qUnid,
                           "Quantidade total na unidade padrão para tributação (somente para os produtos "
                           "tributados por unidade)"));
        anexar(trib, campo(tcDe4, "O12", "vUnid", 1, 15, 1, ipi.vUnid, "Valor por Unidade Tributável"));
    }
    anexar(trib, campo(tcDe2, "O14", "vIPI", 1, 15, 1, ipi.vIPI,
                       "Valor do Imposto sobre Produtos Industrializados"));
    anexar(no, trib);
    return no;
}

// The import tax group appears when one of its amounts is positive or the CFOP starts with 3. An
// item with CFOP 3102 and no tax therefore still gets the group, with all four values at zero.
TOrtaXmlNode TNFeXmlWriter::GerarDetImpostoII(int i) {
    const TDetCollectionItem& det = m_nfe.Det[i];
    const TII& ii = det.Imposto.II;
    if (!algumPositivo(ii.vBc, ii.vDespAdu, ii.vII, ii.vIOF) &&
        !det.Prod.CFOP.trimmed().startsWith(QLatin1Char('3')))
        return {};
    TOrtaXmlNode no = elemento("II");
    anexar(no, campo(tcDe2, "P02", "vBC", 1, 15, 1, ii.vBc, "Valor BC do Imposto de Importação"));
    anexar(no, campo(tcDe2, "P03", "vDespAdu", 1, 15, 1, ii.vDespAdu, "Valor das despesas aduaneiras"));
    anexar(no, campo(tcDe2, "P04", "vII", 1, 15, 1, ii.vII, "Valor do Imposto de Importação"));
    anexar(no,
           campo(tcDe2, "P04", "vIOF", 1, 15, 1, ii.vIOF, "Valor do Imposto sobre operações Financeiras"));
    return no;
}

// PIS and COFINS share one algorithm over their own fields and ids.
struct TNFeXmlWriter::Contribuicao {
    // Also the prefix of the child tag: PIS with Aliq gives PISAliq. The callers fill this
    // structure by position, so a field moved or inserted here has to be moved in both callers as
    // well, since many neighbours share a type and the compiler would accept a mix-up.
    const char* grupo;    // "PIS" / "COFINS"
    const char* aliquota; // "pPIS" / "pCOFINS"
    const char* valor;    // "vPIS" / "vCOFINS"
    // Ordered by role, not by number: PIS has Q09 in the last position because its value comes
    // before the quantity fields in the numbering.
    const char* ids[6];   // CST, vBC, rate, qBCProd, vAliqProd, value
    const char* descAliquota;
    const char* descValor;
    const char* idConflito;
    const char* descConflito;
    // The same code in two forms: the text keeps the leading zero for the XML, as in 01, and the
    // number allows comparison by range.
    QString cst;
    int cstNumero;
    Currency vBC, p, v, qBCProd, vAliqProd;
};

// Common to PIS and COFINS. The CST picks the child tag and decides which fields follow: base and
// rate, quantity and rate in currency, or none at all.
TOrtaXmlNode TNFeXmlWriter::contribuicao(const Contribuicao& c) {
    // Outside model 55 a group with all values at zero is dropped, unless its CST is 4 to 9, 49 or
    // 99. With CST 01 and zeros a model 65 item gets no group, while a model 55 item gets one with
    // zero values.
    if (m_nfe.Ide.modelo != 55 && c.vBC.isZero() && c.p.isZero() && c.v.isZero() && c.qBCProd.isZero() &&
        c.vAliqProd.isZero() && !(c.cstNumero >= 4 && c.cstNumero <= 9) && c.cstNumero != 49 &&
        c.cstNumero != 99)
        return {};
    const QByteArray g(c.grupo);
    TOrtaXmlNode no = elemento(c.grupo);
    QByteArray filho;
    // These defaults fit CST 1 and 2. The other branches change them, and at most one of the two
    // is true afterwards.
    bool aliquota = true, quantidade = false;
    if (c.cstNumero == 1 || c.cstNumero == 2)
        filho = g + "Aliq";
    else if (c.cstNumero == 3) {
        filho = g + "Qtde";
        aliquota = false;
        quantidade = true;
    } else if (c.cstNumero >= 4 && c.cstNumero <= 9) {
        filho = g + "NT";
        aliquota = false;
    } else {
        // All remaining codes end here, including a text that toInt() cannot read, since that
        // gives 0. They accept either form, so the form is taken from the values and not from the
        // code.
        filho = g + "Outr";
        // Both forms filled in gives an alert and generation goes on. With vBC 100.00 and qBCProd
        // 2 the quantity form is written and the base is left out.
        if ((c.vBC + c.p).raw() > 0 && (c.vAliqProd + c.qBCProd).raw() > 0)
            wAlerta(QString::fromUtf8(c.idConflito), QString::fromLatin1(filho),
                    QString::fromUtf8(c.descConflito),
                    QStringLiteral(
                        "As TAG <vBC> e <%1> não podem ser informadas em conjunto com as TAG <qBCProd> e "
                        "<vAliqProd>")
                        .arg(QLatin1String(c.aliquota)));
        quantidade = (c.vAliqProd + c.qBCProd).raw() > 0;
        // When both forms are empty the rate form is used, so base, rate and value appear as
        // zeros.
        aliquota = !quantidade;
    }
    TOrtaXmlNode x = elemento(filho.constData());
    anexar(x, campo(tcStr, c.ids[0], "CST", 2, 2, 1, c.cst, "Código da situação tributária "));
    if (aliquota) {
        anexar(x, campo(tcDe2, c.ids[1], "vBC", 1, 15, 1, c.vBC, "Valor da Base de Cálculo"));
        anexar(x, campo(taxa(), c.ids[2], c.aliquota, 1, taxaMax(), 1, c.p, c.descAliquota));
    } else if (quantidade) {
        anexar(x, campo(tcDe4, c.ids[3], "qBCProd", 1, 16, 1, c.qBCProd, "Quantidade Vendida"));
        anexar(x, campo(tcDe4, c.ids[4], "vAliqProd", 1, 15, 1, c.vAliqProd, "Valor da alíquota (em reais)"));
    }
    // With CST 4 to 9 both flags are false and the child holds the CST alone, without a tax value.
    if (aliquota || quantidade)
        anexar(x, campo(tcDe2, c.ids[5], c.valor, 1, 15, 1, c.v, c.descValor));
    anexar(no, x);
    return no;
}

// Maps the PIS fields and ids onto the shared structure. The CST is converted to text once, and
// the number is derived from that text so that the two cannot differ.
TOrtaXmlNode TNFeXmlWriter::GerarDetImpostoPIS(int i) {
    const TPIS& p = m_nfe.Det[i].Imposto.PIS;
    const QString cst = dfeConversao::CSTPISToStr(p.CST);
    return contribuicao({"PIS",
                         "pPIS",
                         "vPIS",
                         {"Q06", "Q07", "Q08", "Q10", "Q11", "Q09"},
                         "Alíquota do PIS (em percentual)",
                         "Valor do PIS",
                         "Q05",
                         "Grupo PIS outras operações",
                         cst,
                         cst.toInt(),
                         p.vBC,
                         p.pPIS,
                         p.vPIS,
                         p.qBCProd,
                         p.vAliqProd});
}

// The counterpart for COFINS. Its ids run straight from S06 to S11, with the value last in the
// numbering as well.
TOrtaXmlNode TNFeXmlWriter::GerarDetImpostoCOFINS(int i) {
    const TCOFINS& c = m_nfe.Det[i].Imposto.COFINS;
    const QString cst = dfeConversao::CSTCOFINSToStr(c.CST);
    return contribuicao({"COFINS",
                         "pCOFINS",
                         "vCOFINS",
                         {"S06", "S07", "S08", "S09", "S10", "S11"},
                         "Alíquota da COFINS (em percentual)",
                         "Valor do COFINS",
                         "S05",
                         "Grupo COFINS outras operações",
                         cst,
                         cst.toInt(),
                         c.vBC,
                         c.pCOFINS,
                         c.vCOFINS,
                         c.qBCProd,
                         c.vAliqProd});
}

// Shared by PIS and COFINS substitution, which have no CST: the form follows from the values
// alone. The group name selects tags and descriptions, and the base letter selects the ids.
TOrtaXmlNode TNFeXmlWriter::contribuicaoST(const char* grupo, const char* idBase, Currency vBC, Currency p,
                                           Currency qBCProd, Currency vAliqProd, Currency v,
                                           const QString& indSoma, bool temIndicador) {
    // ids: base letter R (PIS) or T (COFINS); tags by the group.
    const bool pis = QByteArray(grupo) == "PISST";
    // id(4) with base R gives R04. The result is a temporary, so constData() is taken inside the
    // call to campo and must not be stored in a pointer for later.
    const auto id = [&](int n) { return QByteArray(idBase) + QByteArray::number(n).rightJustified(2, '0'); };
    if (!algumPositivo(vBC, p, qBCProd, vAliqProd, v))
        return {};
    const bool taxaForma = (vBC + p).raw() > 0;
    const bool qtdForma = (vAliqProd + qBCProd).raw() > 0;
    // The conflict is only reported. The quantity form is then written, because it is tested first
    // below.
    if (taxaForma && qtdForma)
        wAlerta(
            QString::fromLatin1(id(1)), QString::fromLatin1(grupo),
            pis ? QStringLiteral("Grupo PIS outras operações")
                : QStringLiteral("Grupo de COFINS Substituição Tributária"),
            QStringLiteral("As TAG <vBC> e <%1> não podem ser informadas em conjunto com as TAG <qBCProd> e "
                           "<vAliqProd>")
                .arg(pis ? QLatin1String("pPIS") : QLatin1String("pCOFINS")));
    // Catches the case where the tax value alone is positive: with vPIS 5.00 and no base, rate or
    // quantity there is no form to write, and the group is left out.
    if (!taxaForma && !qtdForma)
        return {};
    TOrtaXmlNode no = elemento(grupo);
    if (qtdForma) {
        anexar(no, campo(tcDe4, id(4).constData(), "qBCProd", 1, 16, 1, qBCProd, "Quantidade Vendida"));
        anexar(no, campo(tcDe4, id(5).constData(), "vAliqProd", 1, 15, 1, vAliqProd,
                         "Valor da alíquota (em reais)"));
    } else {
        anexar(no, campo(tcDe2, id(2).constData(), "vBC", 1, 15, 1, vBC, "Valor da Base de Cálculo"));
        anexar(no, campo(taxa(), id(3).constData(), pis ? "pPIS" : "pCOFINS", 1, taxaMax(), 1, p,
                         pis ? "Alíquota do PIS (em percentual)" : "Alíquota da COFINS (em percentual)"));
    }
    anexar(no, campo(tcDe2, id(6).constData(), pis ? "vPIS" : "vCOFINS", 1, 15, 1, v,
                     pis ? "Valor do PIS" : "Valor do COFINS"));
    // The indicator exists from version 400 and is written only when the model has a choice. The
    // callers work that out from their own enums, whose empty values differ.
    if (versao() >= 400 && temIndicador)
        anexar(no, campo(tcStr, id(7).constData(), pis ? "indSomaPISST" : "indSomaCOFINSST", 1, 1, 1, indSoma,
                         pis ? "Indica se o valor do PIS ST compõe o valor total da NF-e"
                             : "Indica se o valor da COFINS ST compõe o valor total da NF-e"));
    return no;
}

// Passes base, rate, quantity, rate in currency and value in that order. They are all of type
// Currency, so a swap would compile and put amounts under the wrong tags.
TOrtaXmlNode TNFeXmlWriter::GerarDetImpostoPISST(int i) {
    const TPISST& s = m_nfe.Det[i].Imposto.PISST;
    return contribuicaoST("PISST", "R", s.vBc, s.pPis, s.qBCProd, s.vAliqProd, s.vPIS,
                          indSomaPISSTToStr(s.indSomaPISST), s.indSomaPISST != TIndSomaPISST::ispNenhum);
}

// Same argument order as for PIS substitution, with ids on the letter T and its own enum for the
// indicator.
TOrtaXmlNode TNFeXmlWriter::GerarDetImpostoCOFINSST(int i) {
    const TCOFINSST& s = m_nfe.Det[i].Imposto.COFINSST;
    return contribuicaoST("COFINSST", "T", s.vBC, s.pCOFINS, s.qBCProd, s.vAliqProd, s.vCOFINS,
                          indSomaCOFINSSTToStr(s.indSomaCOFINSST),
                          s.indSomaCOFINSST != TIndSomaCOFINSST::iscNenhum);
}

// An item without positive amounts, municipality or service code gives an empty node. One of them
// is enough for the group, and base, rate, value, municipality and service code are then treated
// as mandatory.
TOrtaXmlNode TNFeXmlWriter::GerarDetImpostoISSQN(int i) {
    const TISSQN& s = m_nfe.Det[i].Imposto.ISSQN;
    if (!algumPositivo(s.vBC, s.vAliq, s.vISSQN) && s.cMunFG <= 0 && s.cListServ.isEmpty())
        return {};
    const int v = versao();
    TOrtaXmlNode no = elemento("ISSQN");
    anexar(no, campo(tcDe2, "U02", "vBC", 1, 15, 1, s.vBC, "Valor da Base de Cálculo do ISSQN"));
    anexar(no, campo(taxa(), "U03", "vAliq", 1, taxaMax(), 1, s.vAliq, "Alíquota"));
    anexar(no, campo(tcDe2, "U04", "vISSQN", 1, 15, 1, s.vISSQN,
                     "Valor do Imposto sobre Serviço de Qualquer Natureza"));
    anexar(no, campo(tcInt, "U05", "cMunFG", 7, 7, 1, s.cMunFG, "Código do Município FG"));
    if (!OrtaDFeUtil::ValidarMunicipio(s.cMunFG))
        alerta("U05", "cMunFG", "Código do Município FG", "Conteúdo inválido");
    // From version 310 the code has a dot and exactly five characters, such as 14.01. Before that
    // it is three or four characters without a dot, such as 701 or 1401.
    anexar(no, campo(tcStr, "U06", "cListServ", v >= 310 ? 5 : 3, v >= 310 ? 5 : 4, 1, s.cListServ,
                     "Lista Prestação de Serviços"));
    if (Opcoes().ValidarListaServicos && !s.cListServ.isEmpty()) {
        // Takes out the dot before the number is looked up: 14.01 gives 14 and 01, hence 1401, and
        // 07.01 gives 0701, which toInt() reads as 701. Older codes are already in that form.
        const QString codigo = v >= 310 ? s.cListServ.left(2) + s.cListServ.mid(3, 2) : s.cListServ;
        if (!OrtaDFeUtil::ValidarCListServ(codigo.toInt()))
            alerta("U06", "cListServ", "Lista Prestação de Serviços", "Conteúdo inválido");
    }
    // This tag belongs to versions 200 to 299. From 310 its id U07 is used for the deduction, and
    // the situation in the model merely helps GerarDetImposto to recognise a service.
    if (v >= 200 && v < 300)
        anexar(no, campo(tcStr, "U07", "cSitTrib", 1, 1, 1, ISSQNcSitTribToStr(s.cSitTrib),
                         "Código de Tributação do ISSQN"));
    // The deductions, the withheld amount and the place of service are optional here, while the
    // enforceability and incentive indicators are mandatory.
    if (v >= 310) {
        anexar(no, campo(tcDe2, "U07", "vDeducao", 1, 15, 0, s.vDeducao, "Valor da Dedução"));
        anexar(no, campo(tcDe2, "U08", "vOutro", 1, 15, 0, s.vOutro, "Valor Outras Deduções"));
        anexar(no,
               campo(tcDe2, "U09", "vDescIncond", 1, 15, 0, s.vDescIncond, "Valor Desconto Incondicionado"));
        anexar(no, campo(tcDe2, "U10", "vDescCond", 1, 15, 0, s.vDescCond, "Valor Desconto Condicionado"));
        anexar(no, campo(tcDe2, "U12", "vISSRet", 1, 15, 0, s.vISSRet, "Valor Retenção ISS"));
        anexar(no, campo(tcStr, "U13", "indISS", 1, 1, 1, indISSToStr(s.indISS),
                         "Indicador da Exigibilidade do ISS"));
        anexar(no, campo(tcStr, "U14", "cServico", 1, 20, 0, s.cServico, "Código do Serviço"));
        anexar(no, campo(tcInt, "U15", "cMun", 1, 7, 0, s.cMun, "Código IBGE do município"));
        anexar(no, campo(tcInt, "U16", "cPais", 1, 4, 0, s.cPais, "Código do País"));
        anexar(no, campo(tcStr, "U17", "nProcesso", 1, 30, 0, s.nProcesso, "Número do Processo"));
        anexar(no, campo(tcStr, "U18", "indIncentivo", 1, 1, 1,
                         dfeConversao::indIncentivoToStr(s.indIncentivo), "Indicador de Incentivo Fiscal"));
    }
    return no;
}

// Has no condition of its own: GerarDetImposto calls it when the sharing percentage is positive,
// and a new caller would have to make the same test. All fields are mandatory, so zeros are
// written.
TOrtaXmlNode TNFeXmlWriter::GerarDetImpostoICMSUFDest(int i) {
    const TICMSUFDest& u = m_nfe.Det[i].Imposto.ICMSUFDest;
    TOrtaXmlNode no = elemento("ICMSUFDest");
    anexar(no, campo(tcDe2, "NA03", "vBCUFDest", 1, 15, 1, u.vBCUFDest,
                     "Valor da BC do ICMS na UF do destinatário"));
    if (versao() >= 400)
        anexar(no, campo(tcDe2, "NA04", "vBCFCPUFDest", 1, 15, 1, u.vBCFCPUFDest,
                         "Valor da BC do ICMS na UF do destinatário"));
    anexar(no, campo(taxa(), "NA05", "pFCPUFDest", 1, taxaMax(), 1, u.pFCPUFDest,
                     "Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza"));
    anexar(no, campo(taxa(), "NA07", "pICMSUFDest", 1, taxaMax(), 1, u.pICMSUFDest,
                     "Alíquota interna da UF do destinatário"));
    // The interstate rate keeps two decimals and a width of five in all versions, as in 12.00, so
    // it does not use taxa() like the rates around it.
    anexar(no, campo(tcDe2, "NA09", "pICMSInter", 1, 5, 1, u.pICMSInter,
                     "Alíquota interestadual das UF envolvidas"));
    anexar(no, campo(taxa(), "NA11", "pICMSInterPart", 1, taxaMax(), 1, u.pICMSInterPart,
                     "Percentual provisório de partilha entre os Estados"));
    anexar(no, campo(tcDe2, "NA13", "vFCPUFDest", 1, 15, 1, u.vFCPUFDest,
                     "Valor do ICMS realtivo ao Fundo de Combate à Pobreza"));
    anexar(no, campo(tcDe2, "NA15", "vICMSUFDest", 1, 15, 1, u.vICMSUFDest,
                     "Valor do ICMS de partilha para a UF do destinatário"));
    anexar(no, campo(tcDe2, "NA17", "vICMSUFRemet", 1, 15, 1, u.vICMSUFRemet,
                     "Valor do ICMS de partilha para a UF do remetente"));
    return no;
}

// Called when the returned percentage is positive. The returned IPI is nested in its own IPI node
// and written even at zero, because the group demands it.
TOrtaXmlNode TNFeXmlWriter::GerarDetImpostoDevol(int i) {
    const TDetCollectionItem& det = m_nfe.Det[i];
    TOrtaXmlNode no = elemento("impostoDevol");
    anexar(no, campo(tcDe2, "U51", "pDevol", 1, 5, 1, det.pDevol, "Percentual da Mercadoria Devolvida"));
    TOrtaXmlNode ipi = elemento("IPI");
    anexar(ipi, campo(tcDe2, "U61", "vIPIDevol", 1, 15, 1, det.vIPIDevol, "Valor do IPI Devolvido"));
    anexar(no, ipi);
    return no;
}

// The text decides whether an observation exists. An identifier without text produces nothing, and
// with neither text filled in the obsItem node itself is left out.
TOrtaXmlNode TNFeXmlWriter::GerarDetObsItem(int i) {
    const TDetCollectionItem& det = m_nfe.Det[i];
    if (det.obsCont.xTexto.isEmpty() && det.obsFisco.xTexto.isEmpty())
        return {};
    TOrtaXmlNode no = elemento("obsItem");
    // Both observations have the same structure and differ in tag and ids. The node is appended to
    // obsItem inside the lambda, so the order of the two calls below is the order in the XML.
    const auto obs = [&](const TobsItem& o, const char* tag, const char* idCampo, const char* idTexto) {
        TOrtaXmlNode x = elemento(tag);
        // The identifier is an attribute and does not go through campo, so its length and presence
        // are checked by hand here. The checks ignore surrounding spaces, but the attribute
        // receives the text as it stands.
        x.setAttribute(QStringLiteral("xCampo"), o.xCampo);
        if (o.xCampo.trimmed().size() > 20)
            alerta(idCampo, "xCampo", "Identificação do Campo", "Tamanho maior que o máximo permitido");
        if (o.xCampo.trimmed().isEmpty())
            alerta(idCampo, "xCampo", "Identificação do Campo", "Nenhum valor informado");
        anexar(x, campo(tcStr, idTexto, "xTexto", 1, 60, 1, o.xTexto, "Conteúdo do Campo"));
        anexar(no, x);
    };
    // Tested again one by one, since the check at the top guarantees just one of the two texts.
    // Without it the missing one would give a child with an empty identifier and an alert.
    if (!det.obsCont.xTexto.isEmpty())
        obs(det.obsCont, "obsCont", "VA03", "VA04");
    if (!det.obsFisco.xTexto.isEmpty())
        obs(det.obsFisco, "obsFisco", "VA06", "VA07");
    return no;
}

} // namespace ortaga::fiscal::nfe
