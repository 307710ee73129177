// Cargo, carried documents, modals and the closing groups of the CT-e writer; GTV-e and simplified CT-e.

#include "OrtaCTeXmlWriter.h"

#include "OrtaCTeInterno.h"
#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

namespace ortaga::fiscal::cte {

using enum TOrtaTipoCampo;
namespace conv = dfeConversaoCTe;

// ---- Normal content

TOrtaXmlNode TCTeXmlWriter::Gerar_InfCTeNorm() {
    // Content is built for tcNormal and tcSubstituto alone; another type gets a
    // default-constructed node before any group builder runs. For example, tcComplemento returns
    // at once, and Gerar_InfCTeComp covers that type. For the accepted types, the document kind
    // (ehCTe, ehOS), the layout and the service type decide which groups are built. The CT-e
    // schema fixes the order of sibling elements, so the order of the anexar calls is part of the
    // format and must be kept when a group is added.
    const TpcteTipoCTe tipo = m_cte.ide.tpCTe;
    if (tipo != TpcteTipoCTe::tcNormal && tipo != TpcteTipoCTe::tcSubstituto)
        return TOrtaXmlNode();
    TInfCTeNorm& norm = m_cte.infCTeNorm;
    TOrtaXmlNode no = elemento("infCTeNorm");
    // An OS document from layout 3.00 on describes a service, referenced documents and insurance
    // in place of cargo and carried documents. Both conditions must hold, so an OS document under
    // an older layout goes through the cargo branch below.
    if (ehOS() && ve300OuMais()) {
        anexar(no, Gerar_InfServico());
        anexar(no, Gerar_InfDocRef());
        anexar(no, Gerar_InfSeg());
    } else {
        anexar(no, Gerar_InfCarga(norm.infCarga));
        // The service type filters out carried documents for tsIntermediario and tsMultimodal. For
        // the remaining types Gerar_InfDoc still has a say: it returns an empty node when its four
        // document lists hold nothing.
        const TpcteTipoServico serv = m_cte.ide.tpServ;
        if (serv != TpcteTipoServico::tsIntermediario && serv != TpcteTipoServico::tsMultimodal)
            anexar(no, Gerar_InfDoc());
        // Gerar_DocAnt creates its docAnt element without looking at the count, so the emptiness
        // test has to stay at this call. Without it, a document with no previous issuer would get
        // a docAnt group with nothing inside.
        if (norm.docAnt.emiDocAnt.Count() > 0)
            anexar(no, Gerar_DocAnt());
        // Insurance belongs to this branch in layout 2.00, whereas the OS branch above asks for it
        // from 3.00 on. Gerar_InfSeg tests the document kind but not the layout, so this layout
        // rule is kept here and nowhere inside the builder.
        if (ve200())
            anexar(no, Gerar_InfSeg());
    }
    // A CT-e gets its modal group for whatever modal it carries. An OS document needs the road
    // modal and a service other than tsTranspValores: road with tsTranspPessoas gets infModal,
    // while an aerial OS or a road tsTranspValores gets none. Gerar_InfModal relies on this when
    // it treats a road document that is not a CT-e as rodoOS.
    if (ehCTe() || (ehOS() && m_cte.ide.modal == TModal::mdRodoviario &&
                    m_cte.ide.tpServ != TpcteTipoServico::tsTranspValores))
        anexar(no, Gerar_InfModal());
    if (ehCTe()) {
        // Dangerous goods sit at this level in layout 2.00 only. In the other layouts
        // Gerar_ModalAereo writes peri inside aereo, from the modal's own list, and norm.peri is
        // not read by this method.
        if (ve200())
            anexar(no, Gerar_Peri(norm.peri));
        anexar(no, Gerar_VeicNovos());
        anexar(no, Gerar_Cobr(norm.cobr));
        anexar(no, Gerar_InfCTeSub(norm.infCteSub));
        // These two groups exist from 3.00 on, and each builder returns an empty node when it has
        // no data, so no test of the content is needed at the call.
        if (ve300OuMais()) {
            anexar(no, Gerar_InfGlobalizado());
            anexar(no, Gerar_InfServVinc());
        }
    } else if (ehOS()) {
        // The OS sequence is not the CT-e one: substitution data comes before billing here, while
        // the CT-e branch writes billing first. Merging the two branches would move elements in
        // one of the documents.
        anexar(no, Gerar_InfCTeSub(norm.infCteSub));
        // The last argument of 0 marks the cancelled key as optional, so a tsTranspValores
        // document that replaces no cancelled CT-e can leave refCTeCanc blank. Other services do
        // not reach the field at all.
        if (m_cte.ide.tpServ == TpcteTipoServico::tsTranspValores)
            anexar(no, chave("#133", "refCTeCanc", norm.refCTeCanc, "Chave do CT-e cancelado", 0));
        anexar(no, Gerar_Cobr(norm.cobr));
        anexar(no, Gerar_InfGTVe());
    }
    return no;
}

// The description is mandatory, the quantity is a nested group that appears on demand. Called for
// OS documents from layout 3.00 on, where it takes the place that infCarga has in a CT-e.
TOrtaXmlNode TCTeXmlWriter::Gerar_InfServico() {
    const TInfServico& s = m_cte.infCTeNorm.infServico;
    TOrtaXmlNode no = elemento("infServico");
    anexar(no, campo(tcStr, "#133", "xDescServ", 1, 30, 1, s.xDescServ, "Descrição do Serviço"));
    // Currency() is the zero amount, so a quantity of 0 or below leaves out the whole infQ group.
    // Since qCarga is mandatory inside infQ, creating the group first and testing later would
    // leave it incomplete.
    if (s.qCarga > Currency()) {
        TOrtaXmlNode q = elemento("infQ");
        anexar(q, campo(tcDe4, "#135", "qCarga", 1, 15, 1, s.qCarga, "Quantidade de Carga"));
        anexar(no, q);
    }
    return no;
}

// Cargo value and description come first, then one infQ for each measured quantity, and the
// endorsed value last. The cargo record is a parameter, so nothing here depends on
// m_cte.infCTeNorm except through the caller.
TOrtaXmlNode TCTeXmlWriter::Gerar_InfCarga(const TInfCarga& c) {
    TOrtaXmlNode no = elemento("infCarga");
    anexar(no, campo(tcDe2, "#254", "vCarga", 1, 15, 1, c.vCarga, "Valor total da mercadoria"));
    anexar(no, campo(tcStr, "#255", "proPred", 1, 60, 1, c.proPred, "Produto predominante"));
    anexar(no, campo(tcStr, "#256", "xOutCat", 1, 30, 0, c.xOutCat, "Outras características da carga"));
    for (const TInfQCollectionItem& q : c.infQ) {
        TOrtaXmlNode e = elemento("infQ");
        anexar(e, campo(tcStr, "#258", "cUnid", 2, 2, 1, dfeConversao::UnidMedToStr(q.cUnid),
                        "Código da unidade de medida"));
        anexar(e, campo(tcStr, "#259", "tpMed", 1, 20, 1, q.tpMed, "Tipo da Medida"));
        anexar(e, campo(tcDe4, "#260", "qCarga", 1, 15, 1, q.qCarga, "Quantidade"));
        anexar(no, e);
    }
    // The count goes to limite after the loop has run over the whole list, and the loop itself
    // cuts nothing: 991 quantities build 991 infQ elements and then pass 991 against the maximum
    // of 990. The other lists in this writer follow the same pattern.
    limite(c.infQ.Count(), 990, "#257", "infQ", "Informações de quantidades da Carga");
    // From 3.00 on the value for endorsement is stated once for the cargo. In the CT-e path of
    // layout 2.00 the comparable amount is the vCarga that Gerar_InfSeg writes for each insurance
    // entry.
    if (ve300OuMais())
        anexar(no, campo(tcDe2, "#250", "vCargaAverb", 1, 15, 0, c.vCargaAverb, "Valor total da mercadoria"));
    return no;
}

// Each referenced document is described in one of two ways, chosen by chBPe. With a key present,
// the key is the sole child; otherwise number, series, date and value identify the document. An
// item with both chBPe and nDoc filled therefore loses its nDoc, series and date in the output.
QList<TOrtaXmlNode> TCTeXmlWriter::Gerar_InfDocRef() {
    QList<TOrtaXmlNode> r;
    const TinfDocRefCollection& lista = m_cte.infCTeNorm.infDocRef;
    for (const TinfDocRefCollectionItem& d : lista) {
        TOrtaXmlNode no = elemento("infDocRef");
        if (!d.chBPe.isEmpty()) {
            anexar(no,
                   campo(tcStr, "#137", "chBPe", 44, 44, 1, OrtaUtil::OnlyNumber(d.chBPe), "Chave do BP-e"));
        } else {
            anexar(no, campo(tcStr, "#137", "nDoc", 1, 20, 1, OrtaUtil::OnlyNumber(d.nDoc),
                             "Número da Nota Fiscal"));
            anexar(no, campo(tcStr, "#138", "serie", 1, 3, 0, d.serie, "Série do Documento Fiscal"));
            anexar(no, campo(tcStr, "#139", "subserie", 1, 3, 0, d.subserie, "Série do Documento Fiscal"));
            anexar(no, campo(tcDat, "#140", "dEmi", 10, 10, 1, d.dEmi, "Data de emissão"));
            anexar(no, campo(tcDe2, "#141", "vDoc", 1, 15, 0, d.vDoc, "Valor Total do DF-e"));
        }
        // This check stands outside the branches, so it also runs for items without a key; the
        // OnlyNumber test is what keeps those items from being validated and reported. The element
        // is appended to the result whether or not the key passes.
        if (!OrtaUtil::OnlyNumber(d.chBPe).isEmpty() && !OrtaDFeUtil::ValidarChave(d.chBPe))
            alerta("#137", "chBPe", "Chave do BP-e", "Conteúdo inválido");
        r << no;
    }
    limite(lista.Count(), 990, "#136", "infDocRef", "Documentos referenciados");
    return r;
}

// One seg element for each insurance entry, used by the CT-e of layout 2.00 and by the OS document
// from 3.00 on. The returned list is empty when there is no insurance, so callers need no test of
// their own.
QList<TOrtaXmlNode> TCTeXmlWriter::Gerar_InfSeg() {
    QList<TOrtaXmlNode> r;
    const TSegCollection& lista = m_cte.infCTeNorm.seg;
    for (const TSegCollectionItem& s : lista) {
        TOrtaXmlNode no = elemento("seg");
        anexar(no, campo(tcStr, "#361", "respSeg", 1, 1, 1, conv::TpRspSeguroToStr(s.respSeg),
                         "Responsável pelo Seguro"));
        anexar(no, campo(tcStr, "#362", "xSeg", 1, 30, 0, s.xSeg, "Nome da Seguradora"));
        anexar(no, campo(tcStr, "#363", "nApol", 1, 20, 0, s.nApol, "Número da Apólice"));
        // The endorsement number and value belong to the CT-e form of the group. An OS entry ends
        // after nApol, even when its record has nAver or vCarga filled.
        if (ehCTe()) {
            anexar(no, campo(tcStr, "#364", "nAver", 1, 20, 0, s.nAver, "Número da Averbação"));
            anexar(no, campo(tcDe2, "#365", "vCarga", 1, 15, 0, s.vCarga,
                             "Valor da mercadoria para efeito de averbação"));
        }
        r << no;
    }
    limite(lista.Count(), 990, "#360", "seg", "Informações de seguro da carga");
    return r;
}

// Documents carried by the CT-e, written in the fixed order infNF, infNFe, infOutros, infDCe.
// Paper invoices need their full tax totals, while electronic ones are identified by key, with the
// details left to the referenced document.
TOrtaXmlNode TCTeXmlWriter::Gerar_InfDoc() {
    const TInfDoc& d = m_cte.infCTeNorm.infDoc;
    // The group exists if at least one of the four lists has an entry. A new kind of document has
    // to be added to this condition as well as to the body; otherwise a CT-e carrying only that
    // kind would return here and lose the group.
    if (d.infNF.Count() == 0 && d.infNFe.Count() == 0 && d.infOutros.Count() == 0 && d.infDCe.Count() == 0)
        return TOrtaXmlNode();
    TOrtaXmlNode no = elemento("infDoc");
    for (const TInfNFCollectionItem& nf : d.infNF) {
        TOrtaXmlNode e = elemento("infNF");
        anexar(e, campo(tcStr, "#263", "nRoma", 1, 20, 0, nf.nRoma, "Numero do Romaneio"));
        anexar(e, campo(tcStr, "#264", "nPed", 1, 20, 0, nf.nPed, "Numero do Pedido"));
        anexar(e, campo(tcStr, "#265", "mod", 2, 2, 1, conv::ModeloNFToStrEX(nf.modelo),
                        "Modelo do Documento Fiscal"));
        anexar(e, campo(tcStr, "#266", "serie", 1, 3, 1, nf.serie, "Série do Documento Fiscal"));
        anexar(e, campo(tcStr, "#267", "nDoc", 1, 20, 1, OrtaUtil::OnlyNumber(nf.nDoc),
                        "Número da Nota Fiscal"));
        anexar(e, campo(tcDat, "#268", "dEmi", 10, 10, 1, nf.dEmi, "Data de emissão"));
        anexar(e, campo(tcDe2, "#269", "vBC", 1, 15, 1, nf.vBC, "Valor da BC do ICMS"));
        anexar(e, campo(tcDe2, "#270", "vICMS", 1, 15, 1, nf.vICMS, "Valor do ICMS"));
        anexar(e, campo(tcDe2, "#271", "vBCST", 1, 15, 1, nf.vBCST, "Valor da BC do ICMS ST"));
        anexar(e, campo(tcDe2, "#272", "vST", 1, 15, 1, nf.vST, "Valor do ICMS Substituição Tributária"));
        anexar(e, campo(tcDe2, "#273", "vProd", 1, 15, 1, nf.vProd,
                        "Valor Total Bruto dos Produtos ou Serviços"));
        anexar(e, campo(tcDe2, "#274", "vNF", 1, 15, 1, nf.vNF, "Valor Total do DF-e"));
        anexar(e, campo(tcInt, "#275", "nCFOP", 4, 4, 1, nf.nCFOP, "CFOP"));
        anexar(e, campo(tcDe3, "#276", "nPeso", 1, 15, 0, nf.nPeso, "Peso"));
        anexar(e, campo(tcStr, "#277", "PIN", 2, 9, 0, nf.PIN, "Inscrição na SUFRAMA"));
        // PIN is optional, so a blank one must not be reported, and the option ValidarInscricoes
        // can switch the check off. The field is appended before the check, so a rejected PIN adds
        // an alert and does not remove the element.
        if (Opcoes().ValidarInscricoes && !vazio(nf.PIN) && !OrtaDFeUtil::ValidarISUF(nf.PIN))
            alerta("#277", "PIN", "Inscrição na SUFRAMA", "Conteúdo inválido");
        anexar(e, campo(tcDat, "#278", "dPrev", 10, 10, 0, nf.dPrev, "Data prevista de entrega"));
        // Cargo units and transport units are independent lists of the invoice. A cargo unit
        // listed directly under the invoice goes out through the first call, whereas one loaded on
        // a transport unit is nested in that unit by Gerar_InfUnidTransp.
        anexar(e, Gerar_InfUnidCarga(nf.infUnidCarga));
        anexar(e, Gerar_InfUnidTransp(nf.infUnidTransp));
        anexar(no, e);
    }
    limite(d.infNF.Count(), 990, "#262", "infNF", "Informações da Nota Fiscal");
    // The tag name is handed over because the same builder also serves Gerar_Det, where the key
    // element is called chNFe instead of chave.
    anexar(no, Gerar_InfNFe(d.infNFe, "chave"));
    for (const TInfOutrosCollectionItem& o : d.infOutros) {
        TOrtaXmlNode e = elemento("infOutros");
        anexar(e, campo(tcStr, "#320", "tpDoc", 2, 2, 1, conv::TpDocumentoToStr(o.tpDoc),
                        "Tipo de documento originário"));
        anexar(e, campo(tcStr, "#321", "descOutros", 1, 100, 0, o.descOutros, "Descrição"));
        anexar(e, campo(tcStr, "#322", "nDoc", 1, 20, 0, o.nDoc, "Número do documento"));
        anexar(e, campo(tcDat, "#323", "dEmi", 10, 10, 0, o.dEmi, "Data de emissão"));
        anexar(e, campo(tcDe2, "#324", "vDocFisc", 1, 15, 0, o.vDocFisc, "Valor do documento"));
        anexar(e, campo(tcDat, "#325", "dPrev", 10, 10, 0, o.dPrev, "Data prevista de entrega"));
        anexar(e, Gerar_InfUnidCarga(o.infUnidCarga));
        anexar(e, Gerar_InfUnidTransp(o.infUnidTransp));
        anexar(no, e);
    }
    limite(d.infOutros.Count(), 990, "#319", "infOutros", "informações dos demais documentos");
    for (const TInfDCeCollectionItem& dce : d.infDCe) {
        TOrtaXmlNode e = elemento("infDCe");
        anexar(e, chave("#298", "chave", dce.chave, "Chave de acesso da DC-e"));
        anexar(no, e);
    }
    limite(d.infDCe.Count(), 990, "#297", "infDCe", "Informações da DC-e");
    return no;
}

// Shared by the normal CT-e and by the items of the simplified one; tagChave is the sole
// difference in the output. The limit of 990 is counted per call, so in Gerar_Det each det item
// has its own allowance rather than sharing one across the document.
QList<TOrtaXmlNode> TCTeXmlWriter::Gerar_InfNFe(const TInfNFeCollection& lista, const char* tagChave) {
    QList<TOrtaXmlNode> r;
    for (const TInfNFeCollectionItem& nfe : lista) {
        TOrtaXmlNode e = elemento("infNFe");
        anexar(e, chave("#298", tagChave, nfe.chave, "Chave de acesso das NF-e referenciadas"));
        anexar(e, campo(tcStr, "#299", "PIN", 2, 9, 0, nfe.PIN, "Inscrição na SUFRAMA"));
        if (Opcoes().ValidarInscricoes && !vazio(nfe.PIN) && !OrtaDFeUtil::ValidarISUF(nfe.PIN))
            alerta("#299", "PIN", "Inscrição na SUFRAMA", "Conteúdo inválido");
        anexar(e, campo(tcDat, "#300", "dPrev", 10, 10, 0, nfe.dPrev, "Data prevista de entrega"));
        anexar(e, Gerar_InfUnidCarga(nfe.infUnidCarga));
        anexar(e, Gerar_InfUnidTransp(nfe.infUnidTransp));
        r << e;
    }
    limite(lista.Count(), 990, "#297", "infNFe", "Informações da Nota Fiscal Eletrônica");
    return r;
}

// Builds the transport units of one document, each with its seals, the cargo units it holds and
// its apportioned quantity. The nesting goes one way: a transport unit contains cargo units, and
// Gerar_InfUnidCarga never calls back here, so the depth is fixed.
QList<TOrtaXmlNode> TCTeXmlWriter::Gerar_InfUnidTransp(const TinfUnidTranspCollection& lista) {
    // Apportioned quantities take three decimals from layout 4.00 on.
    const TOrtaTipoCampo tipoRat = ve400() ? tcDe3 : tcDe2;
    QList<TOrtaXmlNode> r;
    for (const TinfUnidTranspCollectionItem& u : lista) {
        TOrtaXmlNode e = elemento("infUnidTransp");
        anexar(e, campo(tcStr, "#280", "tpUnidTransp", 1, 1, 1, dfeConversao::UnidTranspToStr(u.tpUnidTransp),
                        "Tipo de Unidade de Transporte"));
        anexar(e, campo(tcStr, "#281", "idUnidTransp", 1, 20, 1, u.idUnidTransp,
                        "Identificação da Unidade de Transporte"));
        for (const TLacreCollectionItem& l : u.lacUnidTransp) {
            TOrtaXmlNode lac = elemento("lacUnidTransp");
            anexar(lac, campo(tcStr, "#283", "nLacre", 1, 20, 1, l.nLacre, "Número dos Lacres"));
            anexar(e, lac);
        }
        // The nested cargo units go between the seals and qtdRat. The quantity that follows is the
        // transport unit's own; each cargo unit has already written a qtdRat of its own inside its
        // element.
        anexar(e, Gerar_InfUnidCarga(u.infUnidCarga));
        anexar(e, campo(tipoRat, "#296", "qtdRat", 1, 5, 0, u.qtdRat, "Quantidade Rateada"));
        r << e;
    }
    return r;
}

QList<TOrtaXmlNode> TCTeXmlWriter::Gerar_InfUnidCarga(const TinfUnidCargaCollection& lista) {
    // The same precision choice as in Gerar_InfUnidTransp. Both must change together, because
    // cargo units are nested in transport units and the two quantities would otherwise appear with
    // different decimals in one group.
    const TOrtaTipoCampo tipoRat = ve400() ? tcDe3 : tcDe2;
    QList<TOrtaXmlNode> r;
    for (const TinfUnidCargaCollectionItem& u : lista) {
        TOrtaXmlNode e = elemento("infUnidCarga");
        anexar(e, campo(tcStr, "#292", "tpUnidCarga", 1, 1, 1, dfeConversao::UnidCargaToStr(u.tpUnidCarga),
                        "Tipo de Unidade de Carga"));
        anexar(e, campo(tcStr, "#293", "idUnidCarga", 1, 20, 1, u.idUnidCarga,
                        "Identificação da Unidade de Carga"));
        for (const TLacreCollectionItem& l : u.lacUnidCarga) {
            TOrtaXmlNode lac = elemento("lacUnidCarga");
            anexar(lac, campo(tcStr, "#295", "nLacre", 1, 20, 1, l.nLacre, "Número dos Lacres"));
            anexar(e, lac);
        }
        anexar(e, campo(tipoRat, "#296", "qtdRat", 1, 5, 0, u.qtdRat, "Quantidade Rateada"));
        r << e;
    }
    return r;
}

// Previous transport documents form three levels: the issuer, then up to two idDocAnt groups for
// that issuer, then paper and electronic documents inside each group. The element is created
// unconditionally, so the caller has to make sure that emiDocAnt is not empty.
TOrtaXmlNode TCTeXmlWriter::Gerar_DocAnt() {
    const TEmiDocAntCollection& emissores = m_cte.infCTeNorm.docAnt.emiDocAnt;
    TOrtaXmlNode no = elemento("docAnt");
    for (const TEmiDocAntCollectionItem& emi : emissores) {
        TOrtaXmlNode e = elemento("emiDocAnt");
        anexar(e, AddNodeCNPJCPF(QStringLiteral("#346"), QStringLiteral("#347"), emi.CNPJCPF, true, true));
        anexar(e, Gerar_IE(emi.IE, emi.UF));
        anexar(e, campo(tcStr, "#349", "UF", 2, 2, 1, emi.UF, "Sigla da UF"));
        checarUF(emi.UF, "#349", "UF");
        anexar(e, campo(tcStr, "#350", "xNome", 2, 60, 1, emi.xNome, "Razão social ou Nome"));
        // One idDocAnt may hold both paper and electronic entries, with the paper ones written
        // first. The limits on them are checked inside this loop and so apply to each idDocAnt
        // separately, not to the issuer as a whole.
        for (const TIdDocAntCollectionItem& id : emi.idDocAnt) {
            TOrtaXmlNode doc = elemento("idDocAnt");
            for (const TIdDocAntPapCollectionItem& pap : id.idDocAntPap) {
                TOrtaXmlNode p = elemento("idDocAntPap");
                anexar(p, campo(tcStr, "#353", "tpDoc", 2, 2, 1, conv::TpDocumentoAnteriorToStr(pap.tpDoc),
                                "Tipo do Documento Fiscal"));
                anexar(p, campo(tcStr, "#354", "serie", 1, 3, 1, pap.serie, "Série do Documento Fiscal"));
                anexar(p, campo(tcStr, "#355", "subser", 1, 2, 0, pap.subser, "Série do Documento Fiscal"));
                anexar(p, campo(tcStr, "#356", "nDoc", 1, 30, 1, pap.nDoc, "Numero do Documento Fiscal"));
                anexar(p, campo(tcDat, "#357", "dEmi", 10, 10, 1, pap.dEmi, "Data de emissão"));
                anexar(doc, p);
            }
            limite(id.idDocAntPap.Count(), 990, "#352", "idDocAntPap",
                   "Documentos de transporte anterior de Papel");
            for (const TIdDocAntEleCollectionItem& ele : id.idDocAntEle) {
                TOrtaXmlNode el = elemento("idDocAntEle");
                // Tag and source field change together with the layout: 2.00 takes ele.chave under
                // the tag chave, the others take ele.chCTe under chCTe. A key stored in the field
                // of the other layout is not picked up. The tag is kept in a variable so that the
                // alert below names the element actually written.
                const char* tag = ve200() ? "chave" : "chCTe";
                const QString& valor = ve200() ? ele.chave : ele.chCTe;
                anexar(el, campo(tcStr, "#359", tag, 44, 44, 1, OrtaUtil::OnlyNumber(valor), "Chave do DFe"));
                if (!OrtaUtil::OnlyNumber(valor).isEmpty() && !OrtaDFeUtil::ValidarChave(valor))
                    alerta("#359", tag, "Chave de acesso do CT-e referenciado", "Conteúdo inválido");
                anexar(doc, el);
            }
            limite(id.idDocAntEle.Count(), 990, "#358", "idDocAntEle",
                   "Documentos de transporte anterior eletrônicos");
            anexar(e, doc);
        }
        limite(emi.idDocAnt.Count(), 2, "#351", "idDocAnt", "Documentos de transporte anterior", "02");
        anexar(no, e);
    }
    limite(emissores.Count(), 990, "#345", "emiDocAnt", "Emissor do documento anterior");
    return no;
}

// ---- Modals

TOrtaXmlNode TCTeXmlWriter::Gerar_InfModal() {
    // The modal group carries its own version attribute, derived from the layout and the modal
    // together, so it has to be set for every modal before the content is chosen. The content
    // comes from the records under infCTeNorm.
    TOrtaXmlNode no = elemento("infModal");
    no.setAttribute(QStringLiteral("versaoModal"), conv::GetVersaoModalCTe(VersaoDF, m_cte.ide.modal));
    const TInfCTeNorm& norm = m_cte.infCTeNorm;
    // The enum is converted to its text code and then to a number, so the case labels are the
    // codes of the document format and not enum positions; a code such as "01" becomes 1.
    // QString::toInt yields 0 for text that is not a number, which ends in default and leaves
    // infModal with just its attribute.
    switch (dfeConversao::TpModalToStr(m_cte.ide.modal).toInt()) {
    case 1:
        // Road is the one modal with two forms. The OS form reads m_cte itself, while the CT-e
        // form receives its record, since Gerar_InfModalSimp calls it with a different one.
        anexar(no, ehCTe() ? Gerar_ModalRodo(norm.rodo) : Gerar_ModalRodoOS());
        break;
    case 2:
        anexar(no, Gerar_ModalAereo(norm.aereo));
        break;
    case 3:
        anexar(no, Gerar_ModalAquav(norm.aquav));
        break;
    case 4:
        anexar(no, Gerar_ModalFerrov());
        break;
    case 5:
        anexar(no, Gerar_ModalDuto());
        break;
    case 6:
        anexar(no, Gerar_ModalMultimodal());
        break;
    default:
        break;
    }
    return no;
}

// Counterpart of Gerar_InfModal that reads m_cte.infModal instead of the records under infCTeNorm.
// It knows road, air and water only; a railway code of 4, for example, falls to default and the
// group stays without content. The three builders are shared, so a change to one of them affects
// both document forms.
TOrtaXmlNode TCTeXmlWriter::Gerar_InfModalSimp() {
    TOrtaXmlNode no = elemento("infModal");
    no.setAttribute(QStringLiteral("versaoModal"), conv::GetVersaoModalCTe(VersaoDF, m_cte.ide.modal));
    switch (dfeConversao::TpModalToStr(m_cte.ide.modal).toInt()) {
    case 1:
        anexar(no, Gerar_ModalRodo(m_cte.infModal.rodo));
        break;
    case 2:
        anexar(no, Gerar_ModalAereo(m_cte.infModal.aereo));
        break;
    case 3:
        anexar(no, Gerar_ModalAquav(m_cte.infModal.aquav));
        break;
    default:
        break;
    }
    return no;
}

// The registration has two accepted shapes, each with a fixed length: the six-letter word ISENTO,
// or eight digits. The word must be compared before OnlyNumber is applied, because that step would
// strip its letters. The comparison is case-sensitive, so "isento" is handled as a number. The id
// is a parameter because carrier and vehicle owner use different ones.
TOrtaXmlNode TCTeXmlWriter::rntrc(const char* id, const QString& valor) {
    const char* desc = "Registro Nacional de Transportadores Rodoviários de Carga";
    if (valor == QLatin1String("ISENTO"))
        return campo(tcStr, id, "RNTRC", 6, 6, 1, valor, desc);
    return campo(tcStr, id, "RNTRC", 8, 8, 1, OrtaUtil::OnlyNumber(valor), desc);
}

// Road data in two stages. The registration and the collection orders are written for all layouts;
// toll vouchers, vehicles, seals and drivers belong to layout 2.00 and lie behind the early return
// in the middle of the method.
TOrtaXmlNode TCTeXmlWriter::Gerar_ModalRodo(const TRodo& rodo) {
    TOrtaXmlNode no = elemento("rodo");
    anexar(no, rntrc("#02", rodo.RNTRC));
    const bool lotacao = rodo.lota == TpcteLotacao::ltSim;
    if (ve200()) {
        anexar(no, campo(tcDat, "#03", "dPrev", 10, 10, 1, rodo.dPrev, "Data prevista de entrega"));
        anexar(no,
               campo(tcStr, "#04", "lota", 1, 1, 1, conv::TpLotacaoToStr(rodo.lota), "Indicador de lotação"));
        anexar(no, campo(tcStr, "#05", "CIOT", 12, 12, 0, rodo.CIOT,
                         "Código Identificador da Operação de Transporte"));
    }
    for (const TOccCollectionItem& o : rodo.occ) {
        TOrtaXmlNode e = elemento("occ");
        anexar(e, campo(tcStr, "#07", "serie", 1, 3, 0, o.serie, "Série do Documento Fiscal"));
        anexar(e, campo(tcInt, "#08", "nOcc", 1, 6, 1, o.nOcc, "Número da Ordem de Coleta"));
        anexar(e, campo(tcDat, "#09", "dEmi", 10, 10, 1, o.dEmi, "Data de emissão"));
        TOrtaXmlNode emi = elemento("emiOcc");
        anexar(emi, AddNodeCNPJ(QStringLiteral("#11"), o.emiOcc.CNPJ, 1058, true));
        anexar(emi, campo(tcStr, "#12", "cInt", 1, 10, 0, o.emiOcc.cInt, "Código interno do emitente"));
        anexar(emi,
               campo(tcStr, "#13", "IE", 2, 14, 1, OrtaUtil::OnlyNumber(o.emiOcc.IE), "Inscrição Estadual"));
        // The registration is mandatory in this group, so there is no test for a blank value as
        // there is for PIN: with the option on, an empty IE is validated too. The UF is passed
        // along, as the validation depends on it.
        if (Opcoes().ValidarInscricoes && !OrtaDFeUtil::ValidarIE(o.emiOcc.IE, o.emiOcc.UF))
            alerta("#13", "IE", "Inscrição Estadual", "Conteúdo inválido");
        anexar(emi, campo(tcStr, "#14", "UF", 2, 2, 1, o.emiOcc.UF, "Código IBGE da UF"));
        checarUF(o.emiOcc.UF, "#14", "UF");
        anexar(emi, campo(tcStr, "#15", "fone", 7, 12, 0, OrtaUtil::OnlyNumber(o.emiOcc.fone), "Telefone"));
        anexar(e, emi);
        anexar(no, e);
    }
    limite(rodo.occ.Count(), 10, "#06", "occ", "Ordens de Coleta associados");
    // Everything below this point is specific to layout 2.00. A field added further down will not
    // reach a document of a later layout.
    if (!ve200())
        return no;

    for (const TValePedCollectionItem& v : rodo.valePed) {
        TOrtaXmlNode e = elemento("valePed");
        anexar(e, campo(tcStr, "#17", "CNPJForn", 14, 14, 1, v.CNPJForn, "CNPJ(MF)"));
        anexar(e, campo(tcStr, "#18", "nCompra", 1, 20, 1, v.nCompra, "Número do Comprovante de Compra"));
        anexar(e, campo(tcStr, "#19", "CNPJPg", 14, 14, 0, v.CNPJPg, "CNPJ(MF)"));
        anexar(e, campo(tcDe2, "#20", "vValePed", 1, 15, 1, v.vValePed, "Valor do Vale-Pedagio"));
        anexar(no, e);
    }
    limite(rodo.valePed.Count(), 990, "#16", "valePed", "Valor do Vale-Pedagio");
    // Vehicles and drivers are written just when lota is ltSim. The condition is tested twice
    // because the seals, which do not depend on it, must come between the two lists. With
    // ltNao-style data, vehicles left in the record are ignored, and so is their limit of four.
    if (lotacao) {
        for (const TVeicCollectionItem& v : rodo.veic) {
            TOrtaXmlNode e = elemento("veic");
            anexar(e, campo(tcStr, "#22", "cInt", 1, 10, 0, v.cInt, "Código interno do Veículo"));
            anexar(e, campo(tcStr, "#23", "RENAVAM", 9, 11, 1, v.RENAVAM, "RENAVAM"));
            anexar(e, campo(tcStr, "#24", "placa", 1, 7, 1, v.placa, "Placa do Veículo"));
            anexar(e, campo(tcInt, "#25", "tara", 1, 6, 1, v.tara, "Tara em KG"));
            anexar(e, campo(tcInt, "#26", "capKG", 1, 6, 1, v.capKG, "Capacidade em KG"));
            anexar(e, campo(tcInt, "#27", "capM3", 1, 3, 1, v.capM3, "Capacidade em M3"));
            anexar(e, campo(tcStr, "#28", "tpProp", 1, 1, 1, conv::TpPropriedadeToStr(v.tpProp),
                            "Tipo de Proprietário"));
            anexar(e,
                   campo(tcStr, "#29", "tpVeic", 1, 1, 1, conv::TpVeiculoToStr(v.tpVeic), "Tipo de Veículo"));
            anexar(e, campo(tcStr, "#30", "tpRod", 2, 2, 1, dfeConversao::TpRodadoToStr(v.tpRod),
                            "Tipo de Rodado"));
            anexar(e, campo(tcStr, "#31", "tpCar", 2, 2, 1, dfeConversao::TpCarroceriaToStr(v.tpCar),
                            "Tipo de Carroceria"));
            anexar(e, campo(tcStr, "#32", "UF", 2, 2, 1, v.UF, "Código IBGE da UF"));
            checarUF(v.UF, "#32", "UF");
            const TProp& p = v.Prop;
            // The owner group appears when any of the three identifying fields is filled. An IE,
            // UF or tpProp alone does not open it, so an enum default in tpProp cannot produce an
            // owner by itself. Once open, document number, registration and name are all treated
            // as mandatory.
            if (!vazio(p.CNPJCPF) || !vazio(p.RNTRC) || !vazio(p.xNome)) {
                TOrtaXmlNode prop = elemento("prop");
                anexar(prop,
                       AddNodeCNPJCPF(QStringLiteral("#34"), QStringLiteral("#35"), p.CNPJCPF, true, true));
                anexar(prop, rntrc("#36", p.RNTRC));
                anexar(prop, campo(tcStr, "#37", "xNome", 2, 60, 1, p.xNome, "Razão social ou Nome"));
                anexar(prop, Gerar_IE(p.IE, p.UF));
                anexar(prop, campo(tcStr, "#39", "UF", 2, 2, 1, p.UF, "Código IBGE da UF"));
                checarUF(p.UF, "#39", "UF");
                anexar(prop, campo(tcStr, "#40", "tpProp", 1, 1, 1, dfeConversao::TpPropToStr(p.tpProp),
                                   "Tipo de Proprietário"));
                anexar(e, prop);
            }
            anexar(no, e);
        }
        limite(rodo.veic.Count(), 4, "#21", "veic", "Veiculos");
    }
    for (const TLacreCollectionItem& l : rodo.lacRodo) {
        TOrtaXmlNode e = elemento("lacRodo");
        anexar(e, campo(tcStr, "#42", "nLacre", 1, 20, 1, l.nLacre, "Número dos Lacres"));
        anexar(no, e);
    }
    limite(rodo.lacRodo.Count(), 990, "#41", "lacRodo", "Grupo de lacres");
    if (lotacao) {
        for (const TMotoCollectionItem& m : rodo.moto) {
            TOrtaXmlNode e = elemento("moto");
            anexar(e, campo(tcStr, "#44", "xNome", 2, 60, 1, m.xNome, "Razão social ou Nome"));
            anexar(e, campo(tcStr, "#45", "CPF", 11, 11, 1, m.CPF, "CPF"));
            anexar(no, e);
        }
        limite(rodo.moto.Count(), 990, "#43", "moto");
    }
    return no;
}

// Road data of an OS document: an authorisation, an optional vehicle and, for passenger transport,
// the charter details. It reads m_cte.infCTeNorm.rodoOS directly and is reached through
// Gerar_InfModal when the document is not a CT-e.
TOrtaXmlNode TCTeXmlWriter::Gerar_ModalRodoOS() {
    const TRodoOS& r = m_cte.infCTeNorm.rodoOS;
    TOrtaXmlNode no = elemento("rodoOS");
    // TAF and NroRegEstadual exclude each other, and TAF wins when both are filled. With neither
    // filled, the else branch still asks for NroRegEstadual as a mandatory field, so the lack of
    // an authorisation is handled there. The same rule is applied to the vehicle owner below.
    if (!r.TAF.isEmpty())
        anexar(no, campo(tcStr, "#02", "TAF", 12, 12, 1, r.TAF, "Termo de Autorização de Fretamento"));
    else
        anexar(no, campo(tcStr, "#03", "NroRegEstadual", 25, 25, 1, r.NroRegEstadual,
                         "Número do Registro Estadual"));
    // The plate decides whether there is a vehicle at all. RENAVAM, UF and the owner are nested in
    // veic, so they are left out with it when the plate is blank, even if they are filled.
    if (!vazio(r.veic.placa)) {
        TOrtaXmlNode v = elemento("veic");
        anexar(v, campo(tcStr, "#05", "placa", 1, 7, 1, r.veic.placa, "Placa do Veículo"));
        anexar(v, campo(tcStr, "#06", "RENAVAM", 9, 11, 0, r.veic.RENAVAM, "RENAVAM"));
        const TPropOS& p = r.veic.prop;
        if (!vazio(p.CNPJCPF) || !vazio(p.xNome)) {
            TOrtaXmlNode prop = elemento("prop");
            anexar(prop, AddNodeCNPJCPF(QStringLiteral("#08"), QStringLiteral("#09"), p.CNPJCPF, true, true));
            if (!p.TAF.isEmpty())
                anexar(prop,
                       campo(tcStr, "#10", "TAF", 12, 12, 1, p.TAF, "Termo de Autorização de Fretamento"));
            else
                anexar(prop, campo(tcStr, "#11", "NroRegEstadual", 25, 25, 1, p.NroRegEstadual,
                                   "Número do Registro Estadual"));
            anexar(prop, campo(tcStr, "#12", "xNome", 2, 60, 1, p.xNome, "Razão social ou Nome"));
            anexar(prop, Gerar_IE(p.IE, p.UF));
            anexar(prop, campo(tcStr, "#14", "UF", 2, 2, 1, p.UF, "Código IBGE da UF"));
            checarUF(p.UF, "#14", "UF");
            anexar(prop, campo(tcStr, "#15", "tpProp", 1, 1, 1, dfeConversao::TpPropToStr(p.tpProp),
                               "Tipo de Proprietário"));
            anexar(v, prop);
        }
        anexar(v, campo(tcStr, "#16", "UF", 2, 2, 0, r.veic.UF, "Código IBGE da UF"));
        // This UF is optional, unlike the owner's UF above, which is checked without a test.
        // Without the condition here, a vehicle with no UF would be sent to checarUF with an empty
        // value.
        if (!r.veic.UF.isEmpty())
            checarUF(r.veic.UF, "#16", "UF");
        anexar(no, v);
    }
    const TinfFretamento& f = r.infFretamento;
    // Both conditions are needed: the service must be tsTranspPessoas and a charter type must be
    // set. tfNenhum stands for no charter and suppresses the group.
    if (m_cte.ide.tpServ == TpcteTipoServico::tsTranspPessoas && f.tpFretamento != TtpFretamento::tfNenhum) {
        TOrtaXmlNode e = elemento("infFretamento");
        anexar(e, campo(tcStr, "#18", "tpFretamento", 1, 1, 1, conv::TpFretamentoToStr(f.tpFretamento),
                        "Tipo de Fretamento"));
        // The journey time applies to tfEventual alone. For another charter type a filled dhViagem
        // is not written.
        if (f.tpFretamento == TtpFretamento::tfEventual)
            anexar(e, campo(tcStr, "#19", "dhViagem", 25, 25, 0, dhUTC(f.dhViagem), "Data / Hora da Viagem"));
        anexar(no, e);
    }
    return no;
}

// Air data, where the layout changes both the set of fields and their order. The tariff and
// cargo-nature groups are therefore built first as separate nodes and appended at the end in the
// order the layout calls for.
TOrtaXmlNode TCTeXmlWriter::Gerar_ModalAereo(const TAereo& a) {
    TOrtaXmlNode no = elemento("aereo");
    anexar(no, campo(tcInt, "#02", "nMinu", 9, 9, 0, a.nMinu, "Número da Minuta"));
    anexar(no, campo(tcStr, "#03", "nOCA", 11, 11, 0, a.nOCA, "Número Operacional do Conhecimento Aéreo"));
    anexar(no, campo(tcDat, "#04", "dPrevAereo", 10, 10, 0, a.dPrevAereo, "Data prevista de entrega"));
    if (ve200()) {
        anexar(no, campo(tcStr, "#05", "xLAgEmi", 1, 20, 0, a.xLAgEmi, "Identificação do Emissor"));
        anexar(no, campo(tcStr, "#06", "IdT", 1, 14, 0, a.IdT, "Identificação Interna do Tomador"));
    }
    TOrtaXmlNode tarifa = elemento("tarifa");
    anexar(tarifa, campo(tcStr, "#08", "CL", 1, 2, 1, a.tarifa.CL, "Classe"));
    anexar(tarifa, campo(tcStr, "#09", "cTar", 1, 4, 0, a.tarifa.cTar, "Código da Tarifa"));
    anexar(tarifa, campo(tcDe2, "#10", "vTar", 1, 15, 1, a.tarifa.vTar, "Valor da Tarifa"));
    // Stays default-constructed when there is no nature of cargo to report. The appends at the end
    // receive it in that state, in the same way as the empty nodes returned by other builders.
    TOrtaXmlNode nat;
    const TNatCarga& n = a.natCarga;
    // cIMP counts as content in layout 2.00 only, because only there is it written. Without the
    // layout test, a record with nothing but cIMP filled would open an empty natCarga in the other
    // layouts.
    if (!vazio(n.xDime) || n.cinfManu.Count() > 0 || (ve200() && !vazio(n.cIMP))) {
        nat = elemento("natCarga");
        anexar(nat, campo(tcStr, "#12", "xDime", 5, 14, 0, n.xDime, "Dimensão"));
        for (const TpInfManuCollectionItem& m : n.cinfManu)
            anexar(nat, campo(tcStr, "#13", "cInfManu", 1, 2, 0, conv::TpInfManuToStrV2(m.nInfManu),
                              "Informações de Manuseio"));
        if (ve200())
            anexar(nat, campo(tcStr, "#14", "cIMP", 3, 3, 1, n.cIMP, "Carga Especial"));
    }
    // Layout 2.00 puts the tariff before the nature of cargo; the others reverse the two and add
    // the dangerous goods. In 2.00 those are left to Gerar_InfCTeNorm, so calling Gerar_Peri in
    // both branches would place the group in a second spot.
    if (ve200()) {
        anexar(no, tarifa);
        anexar(no, nat);
    } else {
        anexar(no, nat);
        anexar(no, tarifa);
        anexar(no, Gerar_Peri(a.peri));
    }
    return no;
}

// Two callers share this builder: Gerar_InfCTeNorm in layout 2.00 and Gerar_ModalAereo in the
// others. Each passes its own list, and the layout test inside the loop picks the matching form of
// the element.
QList<TOrtaXmlNode> TCTeXmlWriter::Gerar_Peri(const TPeriCollection& lista) {
    QList<TOrtaXmlNode> r;
    for (const TPeriCollectionItem& p : lista) {
        TOrtaXmlNode e = elemento("peri");
        // The 2.00 form describes the product in full, with shipping name, risk class, packing
        // group and volumes. The other form keeps the nONU number and the packages and moves the
        // total into infTotAP together with its unit. Fields such as xNomeAE are not written
        // there, even when filled.
        if (ve200()) {
            anexar(e, campo(tcStr, "#370", "nONU", 1, 4, 1, p.nONU, "Número ONU/UN"));
            anexar(e, campo(tcStr, "#371", "xNomeAE", 1, 150, 1, p.xNomeAE,
                            "Nome apropriado para embarque do produto"));
            anexar(e, campo(tcStr, "#372", "xClaRisco", 1, 40, 1, p.xClaRisco, "Classe e Risco secundário"));
            anexar(e, campo(tcStr, "#373", "grEmb", 1, 6, 0, p.grEmb, "Grupo de Embalagem"));
            anexar(e, campo(tcStr, "#374", "qTotProd", 1, 20, 1, p.qTotProd, "Quantidade total por produto"));
            anexar(e, campo(tcStr, "#375", "qVolTipo", 1, 60, 0, p.qVolTipo, "Quantidade e tipo de volumes"));
            anexar(e, campo(tcStr, "#376", "pontoFulgor", 1, 6, 0, p.pontoFulgor, "Ponto de Fulgor"));
        } else {
            anexar(e, campo(tcStr, "#13", "nONU", 1, 4, 1, p.nONU, "Número ONU/UN"));
            anexar(e, campo(tcStr, "#14", "qTotEmb", 1, 20, 1, p.qTotEmb, "Quantidade Total de Embalagens"));
            TOrtaXmlNode tot = elemento("infTotAP");
            anexar(tot,
                   campo(tcStr, "#16", "qTotProd", 1, 20, 1, p.qTotProd, "Quantidade total por produto"));
            anexar(tot,
                   campo(tcStr, "#17", "uniAP", 1, 1, 1, conv::UniMedToStr(p.uniAP), "Unidade de Medida"));
            anexar(e, tot);
        }
        r << e;
    }
    limite(lista.Count(), 990, "#369", "peri", "Produtos Perigosos");
    return r;
}

// Water transport: values, vessel and barges, voyage, then containers with their seals and
// documents. Booking, control number and ports are limited to layout 2.00.
TOrtaXmlNode TCTeXmlWriter::Gerar_ModalAquav(const TAquav& a) {
    TOrtaXmlNode no = elemento("aquav");
    anexar(no, campo(tcDe2, "#02", "vPrest", 1, 15, 1, a.vPrest, "Valor da prestação BC do AFRMM"));
    anexar(no, campo(tcDe2, "#03", "vAFRMM", 1, 15, 1, a.vAFRMM, "Valor da AFRMM"));
    if (ve200()) {
        anexar(no, campo(tcStr, "#04", "nBooking", 1, 10, 0, a.nBooking, "Número do Booking"));
        anexar(no, campo(tcStr, "#05", "nCtrl", 1, 10, 0, a.nCtrl, "Número de Controle"));
    }
    anexar(no, campo(tcStr, "#06", "xNavio", 1, 60, 1, a.xNavio, "Identificação do Navio"));
    for (const TBalsaCollectionItem& b : a.balsa) {
        TOrtaXmlNode e = elemento("balsa");
        anexar(e, campo(tcStr, "#08", "xBalsa", 1, 60, 1, b.xBalsa, "Identificador da Balsa"));
        anexar(no, e);
    }
    limite(a.balsa.Count(), 3, "#07", "balsa", "Identificador da Balsa");
    anexar(no, campo(tcStr, "#09", "nViag", 1, 10, 0, a.nViag, "Número da Viagem"));
    anexar(no, campo(tcStr, "#10", "direc", 1, 1, 1, conv::TpDirecaoToStr(a.direc), "Direção"));
    // The navigation type has two positions. In 2.00 it follows the ports and is mandatory; from
    // 3.00 on it is optional and written after the containers at the end of the method. Both
    // places read a.tpNav and must not be joined, since the element order differs.
    if (ve200()) {
        anexar(no, campo(tcStr, "#11", "prtEmb", 1, 60, 0, a.prtEmb, "Porto de Embarque"));
        anexar(no, campo(tcStr, "#12", "prtTrans", 1, 60, 0, a.prtTrans, "Porto de Transbordo"));
        anexar(no, campo(tcStr, "#13", "prtDest", 1, 60, 0, a.prtDest, "Porto de Destino"));
        anexar(no, campo(tcStr, "#14", "tpNav", 1, 1, 1, dfeConversao::TpNavegacaoToStr(a.tpNav),
                         "Tipo de Navegação"));
    }
    anexar(no, campo(tcStr, "#15", "irin", 1, 10, 1, a.irin, "Irin do navio sempre deverá ser informado"));
    for (const TdetContCollectionItem& c : a.detCont) {
        TOrtaXmlNode e = elemento("detCont");
        anexar(e, campo(tcStr, "#17", "nCont", 1, 20, 1, c.nCont, "Identificação do Container"));
        for (const TLacreCollectionItem& l : c.Lacre) {
            TOrtaXmlNode lac = elemento("lacre");
            anexar(lac, campo(tcStr, "#19", "nLacre", 1, 20, 1, l.nLacre, "Número dos Lacres"));
            anexar(e, lac);
        }
        // Checked inside the container loop, so the maximum of three seals applies to each
        // container. Two containers with three seals each are within it, although the document has
        // six.
        limite(c.Lacre.Count(), 3, "#18", "lacre", "Número dos Lacres");
        // These are the container's own documents, separate from the infDoc list of the CT-e, and
        // each may state the share loaded in this container in unidRat. The group is opened only
        // if one of the two lists has entries.
        if (c.infDoc.infNF.Count() > 0 || c.infDoc.infNFe.Count() > 0) {
            TOrtaXmlNode doc = elemento("infDoc");
            for (const TInfNFAquavCollectionItem& nf : c.infDoc.infNF) {
                TOrtaXmlNode d = elemento("infNF");
                anexar(d, campo(tcStr, "#22", "serie", 1, 3, 1, nf.serie, "Série do Documento Fiscal"));
                anexar(d, campo(tcStr, "#23", "nDoc", 1, 20, 1, OrtaUtil::OnlyNumber(nf.nDoc),
                                "Número da Nota Fiscal"));
                anexar(d, campo(tcDe2, "#24", "unidRat", 1, 5, 0, nf.unidRat, "Quantidade Rateada"));
                anexar(doc, d);
            }
            limite(c.infDoc.infNF.Count(), 999, "#21", "infNF", "Informações da Nota Fiscal");
            for (const TInfNFeAquavCollectionItem& nfe : c.infDoc.infNFe) {
                TOrtaXmlNode d = elemento("infNFe");
                anexar(d, chave("#26", "chave", nfe.chave, "Chave de acesso das NF-e referenciadas"));
                anexar(d, campo(tcDe2, "#27", "unidRat", 1, 5, 0, nfe.unidRat, "Quantidade Rateada"));
                anexar(doc, d);
            }
            limite(c.infDoc.infNFe.Count(), 999, "#25", "infNFe", "Informações da Nota Fiscal");
            anexar(e, doc);
        }
        anexar(no, e);
    }
    limite(a.detCont.Count(), 999, "#16", "detCont", "Detalhamento dos Containers");
    if (ve300OuMais())
        anexar(no, campo(tcStr, "#28", "tpNav", 1, 1, 0, dfeConversao::TpNavegacaoToStr(a.tpNav),
                         "Tipo de Navegação"));
    return no;
}

// Rail data. The railways involved move with the layout: from 3.00 on they belong to the
// mutual-traffic group, in 2.00 they lie directly under ferrov next to the train and the wagons.
// The lambda below builds them once for both places.
TOrtaXmlNode TCTeXmlWriter::Gerar_ModalFerrov() {
    const TFerrov& f = m_cte.infCTeNorm.ferrov;
    TOrtaXmlNode no = elemento("ferrov");
    anexar(no, campo(tcStr, "#02", "tpTraf", 1, 1, 1, conv::TpTrafegoToStr(f.tpTraf), "Tipo de Tráfego"));

    // f is captured by reference. That holds because the lambda is called within this method only;
    // keeping it beyond the call would leave a dangling reference to the local name's target once
    // the document is gone.
    const auto ferroEnv = [this, &f]() {
        QList<TOrtaXmlNode> r;
        for (const TFerroEnvCollectionItem& env : f.ferroEnv) {
            // An entry needs a CNPJ or a name to count as a railway. Blank rows in the list are
            // skipped, and the result may be empty even though ferroEnv has items.
            if (vazio(env.CNPJ) && vazio(env.xNome))
                continue;
            TOrtaXmlNode e = elemento("ferroEnv");
            anexar(e, AddNodeCNPJ(QStringLiteral("#10"), env.CNPJ, 1058, true));
            anexar(e,
                   campo(tcStr, "#11", "cInt", 1, 10, 0, env.cInt, "Código interno da Ferrovia envolvida"));
            // The state registration is optional for a railway. The outer test keeps a blank one
            // from being written as mandatory and from being validated, in contrast to the
            // collection orders in Gerar_ModalRodo. The UF for the validation comes from the
            // railway's address.
            if (!vazio(env.IE)) {
                anexar(e, campo(tcStr, "#12", "IE", 2, 14, 1, env.IE, "Inscrição Estadual"));
                if (Opcoes().ValidarInscricoes && !OrtaDFeUtil::ValidarIE(env.IE, env.enderFerro.UF))
                    alerta("#12", "IE", "Inscrição Estadual", "Conteúdo inválido");
            }
            anexar(e, campo(tcStr, "#13", "xNome", 2, 60, 1, env.xNome, "Razão social ou Nome"));
            const TEnderFerro& d = env.enderFerro;
            // AjustarMunicipioUF works on local copies, because the record is reached through a
            // const reference and must stay as it was entered. The lines below have to use uf,
            // xMun and cMun rather than the fields of d, or the adjustment would be lost.
            QString uf = d.UF;
            QString xMun = d.xMun;
            int cMun = d.cMun;
            AjustarMunicipioUF(1058, uf, xMun, cMun);
            TOrtaXmlNode end = elemento("enderFerro");
            anexar(end, campo(tcStr, "C05", "xLgr", 2, 60, 1, d.xLgr, "Logradouro"));
            anexar(end, campo(tcStr, "C06", "nro", 1, 60, 1,
                              OrtaDFeUtil::ExecutarAjusteTagNro(Opcoes().AjustarTagNro, d.nro.trimmed()),
                              "Número do Logradouro"));
            anexar(end, campo(tcStr, "C07", "xCpl", 1, 60, 0, d.xCpl, "Complemento"));
            // optional in the railway's address: an empty one is left out
            anexar(end, campo(tcStr, "C08", "xBairro", 2, 60, 0, d.xBairro, "Bairro"));
            anexar(end, campo(tcInt, "C09", "cMun", 7, 7, 1, cMun, "Código IBGE do município"));
            checarMunicipio(cMun, "C09", "cMun", "Código IBGE do município");
            anexar(end, campo(tcStr, "C10", "xMun", 2, 60, 1, xMun, "Nome do município"));
            // The postal code goes before the UF, although its id is the higher one. The ids are
            // labels for messages and do not define the order of the elements.
            anexar(end, campo(tcInt, "C12", "CEP", 8, 8, 1, d.CEP, "CEP"));
            anexar(end, campo(tcStr, "C11", "UF", 2, 2, 1, uf, "Sigla da UF"));
            checarUF(uf, "C11", "UF");
            anexar(e, end);
            r << e;
        }
        return r;
    };

    // The group depends on the traffic type, not on the data: with a type other than ttMutuo, a
    // filled trafMut record is ignored. From 3.00 on this also leaves out the railways involved,
    // which are written inside it.
    if (f.tpTraf == TpcteTipoTrafego::ttMutuo) {
        TOrtaXmlNode t = elemento("trafMut");
        anexar(t, campo(tcStr, "#04", "respFat", 1, 1, 1, conv::TrafegoMutuoToStr(f.trafMut.respFat),
                        "Responsável pelo Faturamento"));
        anexar(t, campo(tcStr, "#05", "ferrEmi", 1, 1, 1, conv::TrafegoMutuoToStr(f.trafMut.ferrEmi),
                        "Ferrovia Emitente do CTe"));
        if (ve300OuMais()) {
            anexar(t, campo(tcDe2, "#06", "vFrete", 1, 15, 0, f.trafMut.vFrete, "Valor Total do Frete"));
            anexar(t, chave("#07", "chCTeFerroOrigem", f.trafMut.chCTeFerroOrigem, "Chave do DFe", 0));
            anexar(t, ferroEnv());
        }
        anexar(no, t);
    }
    anexar(no, campo(tcStr, "#22", "fluxo", 1, 10, 1, f.fluxo, "Fluxo Ferroviário"));
    // In layout 2.00 the freight value and the railways are taken at this level and do not depend
    // on the traffic type. The freight comes from f.vFrete, while the mutual-traffic group uses
    // f.trafMut.vFrete, so the two layouts read different fields.
    if (ve200()) {
        anexar(no, campo(tcStr, "#07", "idTrem", 1, 7, 0, f.idTrem, "Identificação do Trem"));
        anexar(no, campo(tcDe2, "#08", "vFrete", 1, 15, 0, f.vFrete, "Valor Total do Frete"));
        anexar(no, ferroEnv());
        for (const TDetVagCollectionItem& v : f.detVag) {
            TOrtaXmlNode e = elemento("detVag");
            anexar(e, campo(tcInt, "#24", "nVag", 8, 8, 1, v.nVag, "Identificação do vagão"));
            anexar(e, campo(tcDe2, "#25", "cap", 1, 5, 0, v.cap, "Capacidade em Toneladas"));
            anexar(e, campo(tcStr, "#26", "tpVag", 3, 3, 0, v.tpVag, "Tipo de Vagão"));
            anexar(e, campo(tcDe2, "#27", "pesoR", 1, 5, 1, v.pesoR, "Peso Real em Toneladas"));
            anexar(e, campo(tcDe2, "#28", "pesoBC", 1, 5, 1, v.pesoBC,
                            "Peso Base de Calculo de Frete em Toneladas"));
            anexar(no, e);
        }
        limite(f.detVag.Count(), 990, "#23", "detVag", "Identificação do vagão");
    }
    return no;
}

// Pipeline data with a flat structure and no layout test. The start and end dates are the
// mandatory part; the tariff, the classification, the contract and the entry and exit points are
// optional. The tariff has its own type, tcDe6, where most other amounts use tcDe2.
TOrtaXmlNode TCTeXmlWriter::Gerar_ModalDuto() {
    const TDuto& d = m_cte.infCTeNorm.duto;
    TOrtaXmlNode no = elemento("duto");
    anexar(no, campo(tcDe6, "#02", "vTar", 1, 15, 0, d.vTar, "Valor da Tarifa"));
    anexar(no, campo(tcDat, "#03", "dIni", 10, 10, 1, d.dIni, "Data inicial"));
    anexar(no, campo(tcDat, "#04", "dFim", 10, 10, 1, d.dFim, "Data final"));
    anexar(no, campo(tcStr, "#05", "classDuto", 1, 1, 0, conv::classDutoToStr(d.classDuto),
                     "Classificação do Dutoviário"));
    anexar(no, campo(tcStr, "#06", "tpContratacao", 1, 1, 0, conv::tpContratacaoToStr(d.tpContratacao),
                     "Tipo de contratação do serviço de transporte (apenas para gasoduto)"));
    anexar(no,
           campo(tcStr, "#07", "codPontoEntrada", 2, 20, 0, d.codPontoEntrada, "Código do Ponto de Entrada"));
    anexar(no, campo(tcStr, "#08", "codPontoSaida", 2, 20, 0, d.codPontoSaida, "Código do Ponto de Saída"));
    anexar(no, campo(tcStr, "#09", "nContrato", 2, 20, 0, d.nContrato, "Número do Contrato de Capacidade"));
    return no;
}

// The operator certificate and the negotiable indicator are mandatory in all layouts; insurance is
// an addition of the later ones.
TOrtaXmlNode TCTeXmlWriter::Gerar_ModalMultimodal() {
    const TMultimodal& m = m_cte.infCTeNorm.multimodal;
    TOrtaXmlNode no = elemento("multimodal");
    anexar(no, campo(tcStr, "#02", "COTM", 1, 255, 1, m.COTM,
                     "Número do Certificado do Operador de Transporte Multimodal"));
    anexar(no, campo(tcStr, "#03", "indNegociavel", 1, 1, 1, conv::indNegociavelToStr(m.indNegociavel),
                     "Indicador Negociável"));
    // The insurer's name opens the group. If xSeg is empty, a filled CNPJ, policy or endorsement
    // number is not written either. Insurer name and CNPJ are nested in infSeg, while the policy
    // and endorsement numbers are siblings of infSeg inside seg.
    if (ve300OuMais() && !m.xSeg.isEmpty()) {
        TOrtaXmlNode seg = elemento("seg");
        TOrtaXmlNode inf = elemento("infSeg");
        anexar(inf, campo(tcStr, "#06", "xSeg", 1, 30, 0, m.xSeg, "Nome da Seguradora"));
        anexar(inf, AddNodeCNPJ(QStringLiteral("#07"), m.CNPJ, 1058, true));
        anexar(seg, inf);
        anexar(seg, campo(tcStr, "#08", "nApol", 1, 20, 0, m.nApol, "Número da Apólice"));
        anexar(seg, campo(tcStr, "#09", "nAver", 1, 20, 0, m.nAver, "Número da Averbação"));
        anexar(no, seg);
    }
    return no;
}

// ---- Further and closing groups

QList<TOrtaXmlNode> TCTeXmlWriter::Gerar_VeicNovos() {
    // New vehicles carried as cargo, one element each with every field mandatory. These are
    // unrelated to the veic list in Gerar_ModalRodo, which describes the vehicles doing the
    // transport.
    QList<TOrtaXmlNode> r;
    const TVeicNovosCollection& lista = m_cte.infCTeNorm.veicNovos;
    for (const TVeicNovosCollectionItem& v : lista) {
        TOrtaXmlNode e = elemento("veicNovos");
        anexar(e, campo(tcStr, "#378", "chassi", 17, 17, 1, v.chassi, "Número do chassi"));
        anexar(e, campo(tcStr, "#379", "cCor", 1, 4, 1, v.cCor, "Cor do Veículo"));
        anexar(e, campo(tcStr, "#380", "xCor", 1, 40, 1, v.xCor, "Descrição da Cor"));
        anexar(e, campo(tcStr, "#381", "cMod", 1, 6, 1, v.cMod, "Modelo do Veículo"));
        anexar(e, campo(tcDe2, "#382", "vUnit", 1, 15, 1, v.vUnit, "Valor Unitário do Veículo"));
        anexar(e, campo(tcDe2, "#383", "vFrete", 1, 15, 1, v.vFrete, "Frete Unitário"));
        r << e;
    }
    limite(lista.Count(), 990, "#377", "veicNovos", "Veículos Novos");
    return r;
}

TOrtaXmlNode TCTeXmlWriter::Gerar_Cobr(const TCobr& cobr) {
    // The invoice part counts as present with a number or with any amount above zero. For example,
    // a blank nFat with vLiq of 150.00 opens fat, whereas a blank number with three zero amounts
    // does not. A negative amount does not count as content on its own.
    const TFat& fat = cobr.fat;
    const bool temFat =
        !vazio(fat.nFat) || fat.vOrig > Currency() || fat.vDesc > Currency() || fat.vLiq > Currency();
    // Invoice and instalments are independent: instalments without an invoice still give a cobr
    // group, holding dup elements alone. Only the absence of both returns an empty node.
    if (!temFat && cobr.dup.Count() == 0)
        return TOrtaXmlNode();
    TOrtaXmlNode no = elemento("cobr");
    if (temFat) {
        TOrtaXmlNode f = elemento("fat");
        anexar(f, campo(tcStr, "#386", "nFat", 1, 60, 0, fat.nFat, "Número da fatura"));
        anexar(f, campo(tcDe2, "#387", "vOrig", 1, 15, 0, fat.vOrig, "Valor Original da Fatura"));
        anexar(f, campo(tcDe2, "#388", "vDesc", 1, 15, 0, fat.vDesc, "Valor do desconto"));
        anexar(f, campo(tcDe2, "#389", "vLiq", 1, 15, 0, fat.vLiq, "Valor Líquido da Fatura"));
        anexar(no, f);
    }
    for (const TDupCollectionItem& d : cobr.dup) {
        TOrtaXmlNode e = elemento("dup");
        anexar(e, campo(tcStr, "#391", "nDup", 1, 60, 0, d.nDup, "Número da duplicata"));
        anexar(e, campo(tcDat, "#392", "dVenc", 10, 10, 0, d.dVenc, "Data de vencimento"));
        anexar(e, campo(tcDe2, "#393", "vDup", 1, 15, 0, d.vDup, "Valor da duplicata"));
        anexar(no, e);
    }
    return no;
}

// Data about the replaced CT-e. The type test accepts tcSubstituto and tcSubstCTeSimpl, but
// Gerar_InfCTeNorm returns before this call for the second one. Taking the record as a parameter
// lets the same builder work on a record outside infCTeNorm.
TOrtaXmlNode TCTeXmlWriter::Gerar_InfCTeSub(const TInfCteSub& sub) {
    const TpcteTipoCTe tipo = m_cte.ide.tpCTe;
    if (tipo != TpcteTipoCTe::tcSubstituto && tipo != TpcteTipoCTe::tcSubstCTeSimpl)
        return TOrtaXmlNode();
    TOrtaXmlNode no = elemento("infCteSub");
    anexar(no, chave("#395", "chCte", sub.chCte, "Chave do DFe"));

    // Built on demand, as two layouts use this group and others do not. The three references
    // exclude one another and are tried in a fixed order: refNFe, then refNF if it has a CNPJCPF,
    // then refCte. With refNFe and refCte both filled, refNFe is written. The last branch has no
    // test, so a record with none of them ends in refCte.
    const auto tomaICMS = [this, &sub]() {
        TOrtaXmlNode t = elemento("tomaICMS");
        const TTomaICMS& ti = sub.tomaICMS;
        if (!vazio(ti.refNFe)) {
            anexar(t, chave("#397", "refNFe", ti.refNFe, "Chave do DFe"));
        } else if (!vazio(ti.refNF.CNPJCPF)) {
            const TRefNF& nf = ti.refNF;
            TOrtaXmlNode r = elemento("refNF");
            anexar(r, AddNodeCNPJCPF(QStringLiteral("#399"), QStringLiteral("#400"), nf.CNPJCPF, true, true));
            anexar(r, campo(tcStr, "#401", "mod", 2, 2, 1, nf.modelo, "Modelo do Documento Fiscal"));
            anexar(r, campo(tcInt, "#402", "serie", 1, 3, 1, nf.serie, "Série do Documento Fiscal"));
            anexar(r, campo(tcInt, "#403", "subserie", 1, 3, 0, nf.subserie, "Série do Documento Fiscal"));
            anexar(r, campo(tcInt, "#404", "nro", 1, 6, 1, nf.nro, "Numero do Documento Fiscal"));
            anexar(r, campo(tcDe2, "#405", "valor", 1, 15, 1, nf.valor, "Valor do documento"));
            anexar(r, campo(tcDat, "#406", "dEmi", 10, 10, 1, nf.dEmi, "Data de emissão"));
            anexar(t, r);
        } else {
            anexar(t, chave("#407", "refCte", ti.refCte, "Chave do DFe"));
        }
        return t;
    };

    // The annulment key decides between the two cases: blank means that the service taker
    // documents the replacement through tomaICMS, filled means that the annulled CT-e is
    // referenced. Layout 2.00 wraps that key in tomaNaoICMS.
    if (ve200()) {
        if (vazio(sub.tomaNaoICMS.refCteAnu)) {
            anexar(no, tomaICMS());
        } else {
            TOrtaXmlNode t = elemento("tomaNaoICMS");
            anexar(t, chave("#409", "refCteAnu", sub.tomaNaoICMS.refCteAnu, "Chave do DFe"));
            anexar(no, t);
        }
    } else if (VersaoDF == TVersaoCTe::ve300) {
        // Layout 3.00 makes the same decision, but reads sub.refCteAnu instead of the nested field
        // and writes the key directly under infCteSub. Layouts other than 2.00 and 3.00 get
        // neither form and keep only chCte and the indicator below.
        if (vazio(sub.refCteAnu))
            anexar(no, tomaICMS());
        else
            anexar(no, chave("#372", "refCteAnu", sub.refCteAnu, "Chave do DFe"));
    }
    // The indicator is written solely to say yes, hence the fixed "1". Any value other than tiSim
    // is expressed by leaving the element out.
    if (ve300OuMais() && sub.indAlteraToma == TIndicador::tiSim)
        anexar(no, campo(tcStr, "#385", "indAlteraToma", 1, 1, 0, QStringLiteral("1"),
                         "Indicador de alteração de Tomador"));
    return no;
}

TOrtaXmlNode TCTeXmlWriter::Gerar_InfGlobalizado() {
    // The observation is the whole content of the group, so a blank text means that there is no
    // group. A filled one must have between 15 and 256 characters, which makes a short note such
    // as "ok" fall below the minimum.
    const QString& obs = m_cte.infCTeNorm.infGlobalizado.xObs;
    if (vazio(obs))
        return TOrtaXmlNode();
    TOrtaXmlNode no = elemento("infGlobalizado");
    anexar(no, campo(tcStr, "#387", "xObs", 15, 256, 1, obs, "Observações Gerais"));
    return no;
}

TOrtaXmlNode TCTeXmlWriter::Gerar_InfServVinc() {
    // The list is tested before the element is created, so a CT-e without linked multimodal
    // documents gets no empty group. Gerar_InfCTeNorm relies on this and calls the method for
    // every CT-e from 3.00 on.
    const TInfCTeMultimodalCollection& lista = m_cte.infCTeNorm.infServVinc.infCTeMultimodal;
    if (lista.Count() == 0)
        return TOrtaXmlNode();
    TOrtaXmlNode no = elemento("infServVinc");
    for (const TInfCTeMultimodalCollectionItem& m : lista) {
        TOrtaXmlNode e = elemento("infCTeMultimodal");
        anexar(e, campo(tcStr, "#390", "chCTeMultimodal", 44, 44, 1, m.chCTeMultimodal,
                        "Chave do CT-e Multimodal"));
        anexar(no, e);
    }
    limite(lista.Count(), 999, "#389", "infCTeMultimodal", "Informações do CT-e Multimodal");
    return no;
}

// The complement counterpart of Gerar_InfCTeNorm: a document that is not tcComplemento gets an
// empty list here, and a tcComplemento gets an empty node there. A list is returned because the
// number of elements depends on the layout.
QList<TOrtaXmlNode> TCTeXmlWriter::Gerar_InfCTeComp() {
    QList<TOrtaXmlNode> r;
    if (m_cte.ide.tpCTe != TpcteTipoCTe::tcComplemento)
        return r;
    // Layout 4.00 can complement several CT-e, up to ten, taken from infCteComp10. The others
    // complement exactly one, taken from infCteComp and written without a test. The two fields are
    // not synchronised here: a key stored just in infCteComp gives no element in 4.00.
    if (ve400()) {
        for (const TInfCteCompCollectionItem& c : m_cte.infCteComp10) {
            TOrtaXmlNode e = elemento("infCteComp");
            anexar(e, chave("#383", "chCTe", c.chCTe, "Chave do DFe"));
            r << e;
        }
        limite(m_cte.infCteComp10.Count(), 10, "#382", "infCteComp");
    } else {
        TOrtaXmlNode e = elemento("infCteComp");
        anexar(e, chave("#411", ve200() ? "chave" : "chCTe", m_cte.infCteComp.chave, "Chave do DFe"));
        r << e;
    }
    return r;
}

// Annulment no longer exists as a document type in layout 4.00, so the layout test comes with the
// type test and a leftover tcAnulacao yields an empty node there. The key goes out under the tag
// chCte, although the field is named chCTe.
TOrtaXmlNode TCTeXmlWriter::Gerar_InfCTeAnu() {
    if (ve400() || m_cte.ide.tpCTe != TpcteTipoCTe::tcAnulacao)
        return TOrtaXmlNode();
    TOrtaXmlNode no = elemento("infCteAnu");
    anexar(no, chave("#413", "chCte", m_cte.infCteAnu.chCTe, "Chave do DFe"));
    anexar(no, campo(tcDat, "#414", "dEmi", 10, 10, 1, m_cte.infCteAnu.dEmi, "Data de emissão"));
    return no;
}

// Linked payments. The pgtoVinc element is created without a test of the list, in contrast to
// Gerar_Cobr, so a caller has to decide beforehand whether there are payments to report.
TOrtaXmlNode TCTeXmlWriter::Gerar_pgtoVinc() {
    const TpgtoCollection& lista = m_cte.pgtoVinc.pgto;
    TOrtaXmlNode no = elemento("pgtoVinc");
    for (const TpgtoCollectionItem& p : lista) {
        TOrtaXmlNode e = elemento("pgto");
        // Payment number and transaction id are attributes of pgto, not child elements. They are
        // set directly and so do not pass through the length and presence arguments that campo
        // takes.
        e.setAttribute(QStringLiteral("nPag"), QString::number(p.nPag));
        e.setAttribute(QStringLiteral("idTransacao"), p.idTransacao);
        anexar(e, campo(tcStr, "#44", "tpMeioPgto", 2, 2, 1, p.tpMeioPgto, "Meio de pagamento utilizado"));
        anexar(e, campo(tcStr, "#44", "CNPJReceb", 14, 14, 1, p.CNPJReceb, "CNPJ do recebedor do pagamento"));
        anexar(e, campo(tcStr, "#44", "CNPJBasePSP", 8, 8, 1, p.CNPJBasePSP,
                        "CNPJ base da instituição financeira"));
        anexar(no, e);
    }
    limite(lista.Count(), 99, "#42", "pgto");
    return no;
}

// Totals of the service: the full price and the amount to be received are both mandatory, so zero
// values are passed on too.
TOrtaXmlNode TCTeXmlWriter::Gerar_Total() {
    TOrtaXmlNode no = elemento("total");
    anexar(no, campo(tcDe2, "#209", "vTPrest", 1, 15, 1, m_cte.total.vTPrest,
                     "Valor total da prestação do serviço"));
    anexar(no, campo(tcDe2, "#210", "vTRec", 1, 15, 1, m_cte.total.vTRec, "Valor a Receber"));
    // The document total of layout 4.00 is read from m_cte.imp, not from m_cte.total like the two
    // values above. Filling a total under m_cte.total alone does not reach this field.
    if (ve400())
        anexar(no, campo(tcDe2, "#250", "vTotDFe", 1, 15, 0, m_cte.imp.vTotDFe,
                         "Valor total do documento fiscal"));
    return no;
}

// Parties allowed to access the document, one autXML for each entry with a CNPJ or a CPF. No entry
// is filtered out, so the element count equals the list size passed to limite against the maximum
// of ten.
QList<TOrtaXmlNode> TCTeXmlWriter::Gerar_autXML() {
    QList<TOrtaXmlNode> r;
    for (const TautXMLCollectionItem& a : m_cte.autXML) {
        TOrtaXmlNode e = elemento("autXML");
        anexar(e, AddNodeCNPJCPF(QStringLiteral("F02"), QStringLiteral("F03"), a.CNPJCPF, true, true));
        r << e;
    }
    limite(m_cte.autXML.Count(), 10, "F01", "autXML");
    return r;
}

// The CNPJ of the technical contact is the switch for the group. Without it, contact name, e-mail
// and phone are not written even if they are filled; with it, all three are mandatory.
TOrtaXmlNode TCTeXmlWriter::Gerar_infRespTec() {
    const TinfRespTec& resp = m_cte.infRespTec;
    if (resp.CNPJ.isEmpty())
        return TOrtaXmlNode();
    TOrtaXmlNode no = elemento("infRespTec");
    anexar(no, AddNodeCNPJ(QStringLiteral("#82"), resp.CNPJ, 1058, true));
    anexar(no, campo(tcStr, "#083", "xContato", 2, 60, 1, resp.xContato, "Nome da pessoa a ser contatada"));
    anexar(no, campo(tcStr, "#084", "email", 6, 60, 1, resp.email, "Endereço de E-mail"));
    anexar(no, campo(tcStr, "#085", "fone", 7, 12, 1, resp.fone, "Telefone"));
    // Identifier and hash belong together, so both the id and the token must be set before either
    // is written. The hash is computed from the token and ChaveCTe, which therefore must already
    // hold this document's access key when the method runs. The token itself does not go into the
    // XML, only its hash.
    if (IdCSRT != 0 && !CSRT.isEmpty()) {
        anexar(no, campo(tcInt, "#086", "idCSRT", 3, 3, 1, IdCSRT,
                         "Identificador do código de segurança do responsável técnico"));
        anexar(no, campo(tcStr, "#087", "hashCSRT", 28, 28, 1, OrtaDFeUtil::CalcularHashCSRT(CSRT, ChaveCTe),
                         "Hash do token do código de segurança do responsável técnico"));
    }
    return no;
}

// ---- GTV-e and simplified CT-e

TOrtaXmlNode TCTeXmlWriter::Gerar_OrigemDestino(const char* tag, const TEnderEmit& e) {
    // The street decides whether the address exists: a blank xLgr gives an empty node, whatever
    // else is filled. The tag is a parameter so that the same code can write more than one address
    // of the document.
    if (e.xLgr.isEmpty())
        return TOrtaXmlNode();
    // As in the railway address of Gerar_ModalFerrov, the municipality is adjusted on copies
    // because e is const. The rest of the method writes and checks the adjusted values. The
    // district is mandatory in this address, where the railway's one may omit it.
    QString uf = e.UF;
    QString xMun = e.xMun;
    int cMun = e.cMun;
    AjustarMunicipioUF(1058, uf, xMun, cMun);
    TOrtaXmlNode no = elemento(tag);
    anexar(no, campo(tcStr, "C05", "xLgr", 2, 60, 1, e.xLgr, "Logradouro"));
    anexar(no, campo(tcStr, "C06", "nro", 1, 60, 1,
                     OrtaDFeUtil::ExecutarAjusteTagNro(Opcoes().AjustarTagNro, e.nro.trimmed()),
                     "Número do Logradouro"));
    anexar(no, campo(tcStr, "C07", "xCpl", 1, 60, 0, e.xCpl, "Complemento"));
    anexar(no, campo(tcStr, "C08", "xBairro", 2, 60, 1, e.xBairro, "Bairro"));
    anexar(no, campo(tcInt, "C09", "cMun", 7, 7, 1, cMun, "Código IBGE do município"));
    checarMunicipio(cMun, "C09", "cMun", "Código IBGE do município");
    anexar(no, campo(tcStr, "C10", "xMun", 2, 60, 1, xMun, "Nome do município"));
    anexar(no, campo(tcInt, "C12", "CEP", 8, 8, 1, e.CEP, "CEP"));
    anexar(no, campo(tcStr, "C11", "UF", 2, 2, 1, uf, "Sigla da UF"));
    checarUF(uf, "C11", "UF");
    anexar(no, campo(tcStr, "126", "fone", 7, 12, 0, OrtaUtil::OnlyNumber(e.fone), "Telefone"));
    return no;
}

// Content of the GTV-e: the kinds of valuables carried, then the number of volumes, then the
// vehicles. qCarga must stay between the two lists because it is a sibling of their elements. The
// group is created in every case, even with both lists empty.
TOrtaXmlNode TCTeXmlWriter::Gerar_DetGTV() {
    const TdetGTV& d = m_cte.detGTV;
    TOrtaXmlNode no = elemento("detGTV");
    for (const TinfEspecieCollectionItem& e : d.infEspecie) {
        TOrtaXmlNode g = elemento("infEspecie");
        anexar(g, campo(tcStr, "#139", "tpEspecie", 1, 1, 1, conv::TEspecieToStr(e.tpEspecie),
                        "Tipo de Espécie"));
        anexar(g, campo(tcDe2, "#140", "vEspecie", 1, 15, 1, e.vEspecie, "Valor em Espécie"));
        anexar(g, campo(tcStr, "#141", "tpNumerario", 1, 1, 1, conv::tpNumerarioToStr(e.tpNumerario),
                        "Tipo de Numerário"));
        // The currency name is optional and its value is simply passed on; no test ties it to
        // tpNumerario, so a name left in the record for national currency is written as well.
        anexar(g, campo(tcStr, "#142", "xMoedaEstr", 2, 60, 0, e.xMoedaEstr, "Nome da Moeda Estrangeira"));
        anexar(no, g);
    }
    limite(d.infEspecie.Count(), 999, "#138", "infEspecie");
    anexar(no, campo(tcDe4, "#143", "qCarga", 1, 15, 1, d.qCarga, "Quantidade de volumes"));
    for (const TinfVeiculoCollectionItem& v : d.infVeiculo) {
        TOrtaXmlNode g = elemento("infVeiculo");
        anexar(g, campo(tcStr, "#145", "placa", 1, 7, 1, v.placa, "Placa do Veículo"));
        anexar(g, campo(tcStr, "#146", "UF", 2, 2, 0, v.UF, "Sigla da UF"));
        anexar(g, campo(tcStr, "#147", "RNTRC", 8, 8, 0, v.RNTRC,
                        "Registro Nacional de Transportadores Rodoviários de Carga"));
        anexar(no, g);
    }
    limite(d.infVeiculo.Count(), 999, "#148", "infVeiculo");
    return no;
}

// References from an OS document to GTV-e documents, each with its price components. It is called
// for every OS with content, so an empty list is the normal result for services that have none.
QList<TOrtaXmlNode> TCTeXmlWriter::Gerar_InfGTVe() {
    QList<TOrtaXmlNode> r;
    const TinfGTVeCollection& lista = m_cte.infCTeNorm.infGTVe;
    for (const TinfGTVeCollectionItem& g : lista) {
        TOrtaXmlNode e = elemento("infGTVe");
        anexar(e, campo(tcStr, "#390", "chCTe", 44, 44, 1, g.chCTe, "Chave do DFe"));
        for (const TinfGTVeCompCollectionItem& c : g.Comp) {
            // Components with a value of exactly zero are skipped. A negative one passes this
            // test, unlike in Gerar_Cobr, where amounts must be above zero to count. The limit
            // below receives the full count, so skipped components are included: 3 components with
            // one zero write 2 elements and report 3.
            if (c.vComp == Currency())
                continue;
            TOrtaXmlNode comp = elemento("Comp");
            anexar(comp, campo(tcStr, "#212", "tpComp", 1, 1, 1, conv::tpCompToStr(c.tpComp),
                               "Tipo de Componente"));
            anexar(comp, campo(tcDe2, "#213", "vComp", 1, 15, 1, c.vComp, "Valor do Componente"));
            anexar(comp, campo(tcStr, "#213", "xComp", 1, 15, 0, c.xComp, "Descrição do Componente"));
            anexar(e, comp);
        }
        limite(g.Comp.Count(), 990, "#211", "Comp");
        r << e;
    }
    limite(lista.Count(), 999, "#", "infGTVe", "Informações do GTVe");
    return r;
}

// Items of the simplified CT-e. Each one describes a stretch between two municipalities with its
// own price, components, invoices and previous documents, which the normal CT-e holds once for the
// whole document.
QList<TOrtaXmlNode> TCTeXmlWriter::Gerar_Det() {
    QList<TOrtaXmlNode> r;
    int n = 0;
    for (const TdetCollectionItem& d : m_cte.det) {
        TOrtaXmlNode e = elemento("det");
        // The item number is the position in the list, starting at 1 because the counter is raised
        // before use. No item is skipped in this loop, so three entries are numbered 1, 2 and 3
        // without gaps. Adding a filter ahead of this line keeps the numbers continuous; adding
        // one after it would leave holes.
        e.setAttribute(QStringLiteral("nItem"), QString::number(++n));
        const char* descMun = "Código do Município onde o CT-e está sendo emitido";
        anexar(e, campo(tcInt, "#027", "cMunIni", 7, 7, 1, d.cMunIni, descMun));
        checarMunicipio(d.cMunIni, "#027", "cMunIni", descMun);
        anexar(e, campo(tcStr, "#028", "xMunIni", 2, 60, 1, d.xMunIni, "Nome do município"));
        anexar(e, campo(tcInt, "#030", "cMunFim", 7, 7, 1, d.cMunFim, descMun));
        checarMunicipio(d.cMunFim, "#030", "cMunFim", descMun);
        anexar(e, campo(tcStr, "#031", "xMunFim", 2, 60, 1, d.xMunFim, "Nome do município"));
        anexar(e, campo(tcDe2, "#209", "vPrest", 1, 15, 1, d.vPrest, "Valor total da prestação do serviço"));
        anexar(e, campo(tcDe2, "#210", "vRec", 1, 15, 1, d.vRec, "Valor a Receber"));
        for (const TCompCollectionItem& c : d.Comp) {
            // Either a blank name or a zero value drops the component. That is stricter than
            // Gerar_InfGTVe, where the value alone decides, since there the component is
            // identified by a type code and its text is optional.
            if (vazio(c.xNome) || c.vComp == Currency())
                continue;
            TOrtaXmlNode comp = elemento("Comp");
            anexar(comp, campo(tcStr, "#212", "xNome", 1, 15, 1, c.xNome, "Nome do Componente"));
            anexar(comp, campo(tcDe2, "#213", "vComp", 1, 15, 1, c.vComp, "Valor do Componente"));
            anexar(e, comp);
        }
        anexar(e, Gerar_InfNFe(d.infNFe, "chNFe"));
        // Each previous CT-e states its kind of service and may list the invoices carried only in
        // part. The list decides whether those invoices appear; tpPrest is not consulted, so the
        // two have to agree in the data.
        for (const TinfDocAntCollectionItem& a : d.infdocAnt) {
            TOrtaXmlNode g = elemento("infDocAnt");
            anexar(g, chave("#298", "chCTe", a.chCTe, "Chave de acesso das NF-e referenciadas"));
            anexar(g, campo(tcStr, "#349", "tpPrest", 1, 1, 1, conv::tpPrestToStr(a.tpPrest),
                            "Tipo de Prestação"));
            for (const TinfNFeTranspParcialCollectionItem& p : a.infNFeTranspParcial) {
                TOrtaXmlNode parcial = elemento("infNFeTranspParcial");
                anexar(parcial, chave("#298", "chNFe", p.chNFe, "Chave de acesso das NF-e referenciadas"));
                anexar(g, parcial);
            }
            // The count is per previous CT-e, not per item: two of them with 600 invoices each
            // stay within 999, although the det element then holds 1200.
            limite(a.infNFeTranspParcial.Count(), 999, "#351", "infNFeTranspParcial",
                   "Documentos de transporte anterior", "999");
            anexar(e, g);
        }
        r << e;
    }
    limite(m_cte.det.Count(), 999, "#148", "det", "", "999");
    return r;
}

} // namespace ortaga::fiscal::cte
