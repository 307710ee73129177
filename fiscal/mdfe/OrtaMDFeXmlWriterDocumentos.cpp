// The cargo: documents by unloading municipality, insurance and the predominant product.

#include "OrtaMDFeXmlWriter.h"

#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

namespace ortaga::fiscal::mdfe {

using enum TOrtaTipoCampo;

// Builds the cargo part of the manifest as a tree of XML nodes: unloading municipalities with
// their documents, the insurance, and the predominant product with its loading and unloading
// places. Data flows one way, out of m_mdfe: a generator creates its element, appends fields and
// child groups in the order they must appear, and returns a node or list for its caller to append.
// Documents nest as municipality, document, transport unit and cargo unit, while Gerar_Seg and
// Gerar_ProdPred read m_mdfe on their own. Problems go to alerta and limite, and the loops carry
// on regardless.
TOrtaXmlNode TMDFeXmlWriter::Gerar_InfDoc() {
    TOrtaXmlNode no = elemento("infDoc");
    anexar(no, Gerar_infMunDescarga());
    return no;
}

// Makes one node per unloading municipality. The flags come from Ide, so they hold for the whole
// manifest and every municipality gets the same kinds of document.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_infMunDescarga() {
    const TinfMunDescargaCollection& lista = m_mdfe.infDoc.infMunDescarga;
    const TIde& ide = m_mdfe.Ide;
    // Any value other than tiNao skips both document branches below. The municipality then goes
    // out with its code and name, plus the transported manifests on the waterway modal.
    const bool carregaAgora = ide.indCarregaPosterior == TIndicador::tiNao;
    // Just teTransportadora counts as a carrier here. An emitter of type teTranspCTeGlobalizado
    // takes the NF-e branch, although Gerar_Seg groups it with the carriers for insurance.
    const bool transportadora = ide.tpEmit == TTpEmitenteMDFe::teTransportadora;
    QList<TOrtaXmlNode> r;
    for (const TinfMunDescargaCollectionItem& item : lista) {
        TOrtaXmlNode no = elemento("infMunDescarga");
        anexar(no,
               campo(tcInt, "#046", "cMunDescarga", 7, 7, 1, item.cMunDescarga, "Código IBGE do município"));
        // This check comes on top of the seven-character length given to campo. A code that fails
        // raises an alert, and the municipality still joins the list.
        if (!OrtaDFeUtil::ValidarMunicipio(item.cMunDescarga))
            alerta("#045", "cMunDescarga", "Código IBGE do município", "Conteúdo inválido");
        anexar(no, campo(tcStr, "#046", "xMunDescarga", 2, 60, 1, item.xMunDescarga, "Nome do município"));
        // A carrier lists the CT-e it carries; a shipper of its own cargo, the NF-e.
        if (carregaAgora && transportadora) {
            // The CT-e with an access key come first, then the infCT items, which are identified
            // by number, series and date instead. An empty list adds no node, so either kind can
            // be absent.
            anexar(no, Gerar_infMunDescarga_infCTe(item));
            anexar(no, Gerar_infMunDescarga_infCT(item));
        } else if (carregaAgora) {
            anexar(no, Gerar_infMunDescarga_infNFe(item));
            anexar(no, Gerar_infMunDescarga_infNF(item));
        }
        // Depends on the modal alone, so infMDFeTransp can stand beside CT-e or NF-e, and can also
        // be the sole document list when loading is left for later.
        if (ide.modal == TModalMDFe::moAquaviario)
            anexar(no, Gerar_infMunDescarga_infMDFeTransp(item));
        r << no;
    }
    // Counted once, after the loop: with 1001 municipalities all 1001 nodes are already in r when
    // limite receives the maximum of 1000. The other list generators end the same way, so nothing
    // is cut off here.
    limite(lista.Count(), 1000, "#045", "infMunDescarga");
    return r;
}

// Shared by the CT-e, NF-e and MDF-e keys. The key is reduced to its digits before it is measured,
// so one stored with spaces or punctuation can still meet the exact length of 44.
TOrtaXmlNode TMDFeXmlWriter::campoChave(const char* tag, const char* descricao, const QString& chave) {
    const QString digitos = OrtaUtil::OnlyNumber(chave);
    TOrtaXmlNode no = campo(tcEsp, "#049", tag, 44, 44, 1, digitos, descricao);
    // An empty key skips this test, since campo already received it as a mandatory field; the
    // alert here is for a key that has digits but fails validation.
    if (!digitos.isEmpty() && !OrtaDFeUtil::ValidarChave(digitos))
        alerta("#049", tag, descricao, "Conteúdo inválido");
    return no;
}

// Writes the CT-e unloaded in one municipality. It has the most version-dependent content of the
// document generators: partial delivery and partial service exist here and not in its siblings.
QList<TOrtaXmlNode>
TMDFeXmlWriter::Gerar_infMunDescarga_infCTe(const TinfMunDescargaCollectionItem& descarga) {
    QList<TOrtaXmlNode> r;
    for (const TinfCTeCollectionItem& item : descarga.infCTe) {
        TOrtaXmlNode no = elemento("infCTe");
        anexar(no, campoChave("chCTe", "Chave de acesso do CT-e referenciado", item.chCTe));
        anexar(no,
               campo(tcStr, "#050", "SegCodBarra", 36, 36, 0, item.SegCodBarra, "Segundo código de barras"));
        if (v300())
            anexar(no, campo(tcStr, "#050", "indReentrega", 1, 1, 0, item.indReentrega,
                             "Indicador de reentrega"));
        anexar(no, Gerar_infUnidTransp(item.infUnidTransp));
        // A second v300() test is needed because the transport units, written in both versions,
        // must sit between indReentrega and the dangerous goods.
        if (v300()) {
            anexar(no, Gerar_peri(item.peri));
            // Partial delivery is for the air modal, and one non-zero quantity is enough. A total
            // of 0 with a partial of 5 still produces the group, and both fields are then written
            // as mandatory.
            const TinfEntregaParcial& entrega = item.infEntregaParcial;
            if (m_mdfe.Ide.modal == TModalMDFe::moAereo &&
                (!entrega.qtdTotal.isZero() || !entrega.qtdParcial.isZero()))
                anexar(no, Gerar_infEntregaParcial(entrega));
            // The flag is written only as 1 and left out otherwise. It does not control the NF-e
            // list below, which is written whenever it has items.
            if (item.indPrestacaoParcial == TIndicadorEx::tieSim)
                anexar(no, campo(tcStr, "#", "indPrestacaoParcial", 1, 1, 0, QStringLiteral("1")));
            for (const TinfNFePrestParcialCollectionItem& nfe : item.infNFePrestParcial) {
                TOrtaXmlNode parcial = elemento("infNFePrestParcial");
                anexar(parcial, campo(tcStr, "#060", "chNFe", 44, 44, 1, nfe.chNFe, "Chave do DFe"));
                anexar(no, parcial);
            }
            limite(item.infNFePrestParcial.Count(), 990, "#059", "infNFePrestParcial");
        }
        r << no;
    }
    // The maximum applies to one municipality, not to the manifest: two municipalities with 15000
    // CT-e each stay within it.
    limite(descarga.infCTe.Count(), 20000, "#048", "infCTe");
    return r;
}

// These documents have no access key, so number, series, subseries, date and value are all
// mandatory to identify them. Their maximum is 10000 per municipality, half that of the keyed
// documents.
QList<TOrtaXmlNode>
TMDFeXmlWriter::Gerar_infMunDescarga_infCT(const TinfMunDescargaCollectionItem& descarga) {
    QList<TOrtaXmlNode> r;
    for (const TinfCTCollectionItem& item : descarga.infCT) {
        TOrtaXmlNode no = elemento("infCT");
        anexar(no, campo(tcStr, "#052", "nCT", 1, 20, 1, item.nCT, "Número do CT"));
        anexar(no, campo(tcInt, "#053", "serie", 1, 3, 1, item.serie, "Série do Documento Fiscal"));
        anexar(no, campo(tcInt, "#054", "subser", 1, 2, 1, item.subser, "Subsérie do CT"));
        anexar(no, campo(tcDat, "#055", "dEmi", 10, 10, 1, item.dEmi, "Data de emissão"));
        anexar(no, campo(tcDe2, "#056", "vCarga", 1, 15, 1, item.vCarga, "Valor do documento"));
        anexar(no, Gerar_infUnidTransp(item.infUnidTransp));
        r << no;
    }
    limite(descarga.infCT.Count(), 10000, "#048", "infCT");
    return r;
}

// Follows the same order as the CT-e generator up to the dangerous goods and stops there. A change
// to the fields they share has to be made in both.
QList<TOrtaXmlNode>
TMDFeXmlWriter::Gerar_infMunDescarga_infNFe(const TinfMunDescargaCollectionItem& descarga) {
    QList<TOrtaXmlNode> r;
    for (const TinfNFeCollectionItem& item : descarga.infNFe) {
        TOrtaXmlNode no = elemento("infNFe");
        anexar(no, campoChave("chNFe", "Chave de acesso das NF-e referenciadas", item.chNFe));
        anexar(no,
               campo(tcStr, "#050", "SegCodBarra", 36, 36, 0, item.SegCodBarra, "Segundo código de barras"));
        if (v300())
            anexar(no, campo(tcStr, "#050", "indReentrega", 1, 1, 0, item.indReentrega,
                             "Indicador de reentrega"));
        anexar(no, Gerar_infUnidTransp(item.infUnidTransp));
        if (v300())
            anexar(no, Gerar_peri(item.peri));
        r << no;
    }
    limite(descarga.infNFe.Count(), 20000, "#048", "infNFe");
    return r;
}

QList<TOrtaXmlNode>
TMDFeXmlWriter::Gerar_infMunDescarga_infNF(const TinfMunDescargaCollectionItem& descarga) {
    QList<TOrtaXmlNode> r;
    for (const TinfNFCollectionItem& item : descarga.infNF) {
        TOrtaXmlNode no = elemento("infNF");
        anexar(no, campo(tcStr, "#061", "CNPJ", 14, 14, 1, item.CNPJ, "CNPJ(MF)"));
        anexar(no, campo(tcStr, "#062", "UF", 2, 2, 1, item.UF, "Sigla da UF"));
        // The number is turned into text first because the field is handled as a string of up to
        // 20 characters; 123 goes out as 123, without leading zeros.
        anexar(no, campo(tcStr, "#063", "nNF", 1, 20, 1, QString::number(item.nNF),
                         "Numero do Documento Fiscal"));
        anexar(no, campo(tcInt, "#064", "serie", 1, 3, 1, item.serie, "Série do Documento Fiscal"));
        anexar(no, campo(tcDat, "#065", "dEmi", 10, 10, 1, item.dEmi, "Data de emissão"));
        anexar(no, campo(tcDe2, "#066", "vNF", 1, 15, 1, item.vNF, "Valor do documento"));
        // Optional, unlike the fields before it, and followed by the transport units, which close
        // the infNF group.
        anexar(no, campo(tcInt, "#067", "PIN", 2, 9, 0, item.PIN, "PIN SUFRAMA"));
        anexar(no, Gerar_infUnidTransp(item.infUnidTransp));
        r << no;
    }
    limite(descarga.infNF.Count(), 10000, "#048", "infNF");
    return r;
}

// Lists manifests carried inside this one. Gerar_infMunDescarga calls it just for the waterway
// modal, so on other modals any items in the model stay unwritten.
QList<TOrtaXmlNode>
TMDFeXmlWriter::Gerar_infMunDescarga_infMDFeTransp(const TinfMunDescargaCollectionItem& descarga) {
    QList<TOrtaXmlNode> r;
    for (const TinfMDFeTranspCollectionItem& item : descarga.infMDFeTransp) {
        TOrtaXmlNode no = elemento("infMDFeTransp");
        anexar(no, campoChave("chMDFe", "Chave de acesso das NF-e referenciadas", item.chMDFe));
        if (v300())
            anexar(no, campo(tcStr, "#050", "indReentrega", 1, 1, 0, item.indReentrega,
                             "Indicador de reentrega"));
        anexar(no, Gerar_infUnidTransp(item.infUnidTransp));
        if (v300())
            anexar(no, Gerar_peri(item.peri));
        r << no;
    }
    limite(descarga.infMDFeTransp.Count(), 20000, "#048", "infMDFeTransp");
    return r;
}

// Common to all five document kinds, so a change here reaches each of them. The collection belongs
// to one document, and the maximum of 990 is therefore per document.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_infUnidTransp(const TinfUnidTranspCTeCollection& unidades) {
    QList<TOrtaXmlNode> r;
    for (const TinfUnidTranspCollectionItem& item : unidades) {
        TOrtaXmlNode no = elemento("infUnidTransp");
        anexar(no, campo(tcStr, "#052", "tpUnidTransp", 1, 1, 1,
                         dfeConversao::UnidTranspToStr(item.tpUnidTransp), "Tipo de Unidade de Transporte"));
        anexar(no, campo(tcStr, "#053", "idUnidTransp", 1, 20, 1, item.idUnidTransp,
                         "Identificação da Unidade de Transporte"));
        // Seals precede the cargo units, and the apportioned quantity comes last; the cargo unit
        // below keeps the same order for its own seals and quantity.
        anexar(no, lacres(item.lacUnidTransp, "lacUnidTransp", 990, "#054", "#055"));
        anexar(no, Gerar_infUnidCarga(item.infUnidCarga));
        // Optional on the transport unit, mandatory on the cargo unit.
        anexar(no, campo(tcDe2, "#062", "qtdRat", 1, 5, 0, item.qtdRat, "Quantidade Rateada"));
        r << no;
    }
    limite(unidades.Count(), 990, "#89", "infUnidTransp");
    return r;
}

// Innermost level of the cargo tree, called once for each transport unit, so its limit of 990
// counts the cargo units of that one transport unit.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_infUnidCarga(const TinfUnidCargaCollection& unidades) {
    QList<TOrtaXmlNode> r;
    for (const TinfUnidCargaCollectionItem& item : unidades) {
        TOrtaXmlNode no = elemento("infUnidCarga");
        anexar(no, campo(tcStr, "#057", "tpUnidCarga", 1, 1, 1,
                         dfeConversao::UnidCargaToStr(item.tpUnidCarga), "Tipo de Unidade de Carga"));
        anexar(no, campo(tcStr, "#058", "idUnidCarga", 1, 20, 1, item.idUnidCarga,
                         "Identificação da Unidade de Carga"));
        anexar(no, lacres(item.lacUnidCarga, "lacUnidCarga", 990, "#059", "#060"));
        anexar(no, campo(tcDe2, "#061", "qtdRat", 1, 5, 1, item.qtdRat, "Quantidade Rateada"));
        r << no;
    }
    limite(unidades.Count(), 990, "#056", "infUnidCarga");
    return r;
}

// Dangerous goods of one CT-e, NF-e or transported MDF-e. The callers test v300() before calling,
// so this method has no version test of its own and must not be called without one.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_peri(const TPeriCTeCollection& perigosos) {
    QList<TOrtaXmlNode> r;
    for (const TPeriCollectionItem& item : perigosos) {
        TOrtaXmlNode no = elemento("peri");
        anexar(no, campo(tcStr, "#90", "nONU", 1, 15, 1, item.nONU, "Número ONU/UN"));
        anexar(no, campo(tcStr, "#91", "xNomeAE", 1, 150, 0, item.xNomeAE,
                         "Nome apropriado para embarque do produto"));
        anexar(no, campo(tcStr, "#92", "xClaRisco", 1, 40, 0, item.xClaRisco, "Classe e Risco secundário"));
        anexar(no, campo(tcStr, "#93", "grEmb", 1, 6, 0, item.grEmb, "Grupo de Embalagem"));
        // The total quantity is text in the model, not a number, so it is written as given, with
        // no rounding or decimal formatting asked for.
        anexar(no, campo(tcStr, "#94", "qTotProd", 1, 20, 1, item.qTotProd, "Quantidade total por produto"));
        anexar(no, campo(tcStr, "#95", "qVolTipo", 1, 60, 0, item.qVolTipo, "Quantidade e tipo de volumes"));
        r << no;
    }
    limite(perigosos.Count(), 990, "#89", "peri");
    return r;
}

// Has no emptiness test: the caller has already found at least one quantity different from zero.
TOrtaXmlNode TMDFeXmlWriter::Gerar_infEntregaParcial(const TinfEntregaParcial& entrega) {
    TOrtaXmlNode no = elemento("infEntregaParcial");
    anexar(no, campo(tcDe4, "#97", "qtdTotal", 1, 15, 1, entrega.qtdTotal, "Quantidade Total"));
    anexar(no, campo(tcDe4, "#98", "qtdParcial", 1, 15, 1, entrega.qtdParcial, "Quantidade Parcial"));
    return no;
}

// One seg node per policy, in the order infResp, infSeg, policy number and endorsements. The
// emitter type is the same for all of them, so it is worked out before the loop.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_Seg() {
    const TTpEmitenteMDFe tpEmit = m_mdfe.Ide.tpEmit;
    // A carrier always names its insurer; a shipper of its own cargo only when it has one.
    const bool emitenteTransporta =
        tpEmit == TTpEmitenteMDFe::teTransportadora || tpEmit == TTpEmitenteMDFe::teTranspCTeGlobalizado;
    QList<TOrtaXmlNode> r;
    for (const TSegCollectionItem& item : m_mdfe.seg) {
        TOrtaXmlNode no = elemento("seg");
        TOrtaXmlNode resp = elemento("infResp");
        anexar(resp, campo(tcStr, "#120", "respSeg", 1, 1, 1, RspSeguroMDFeToStr(item.respSeg),
                           "Responsável pelo Seguro"));
        // The responsible party's document is added only when the service taker answers for the
        // insurance; in the other case respSeg stands alone inside infResp.
        if (item.respSeg == TRspSegMDFe::rsTomadorServico)
            anexar(resp, cnpjcpf("#121", "#122", item.CNPJCPF, false));
        anexar(no, resp);
        // For an emitter that is not a carrier, name and CNPJ must both be filled. A name without
        // a CNPJ gives no infSeg at all, because both would be mandatory inside it.
        if (emitenteTransporta || (!item.xSeg.isEmpty() && !item.CNPJ.isEmpty())) {
            TOrtaXmlNode infSeg = elemento("infSeg");
            anexar(infSeg, campo(tcStr, "#130", "xSeg", 1, 30, 1, item.xSeg, "Nome da Seguradora"));
            anexar(infSeg, cnpjcpf("#131", "#132", item.CNPJ));
            anexar(no, infSeg);
        }
        anexar(no, campo(tcStr, "#126", "nApol", 1, 20, 0, item.nApol, "Número da Apólice"));
        // Each endorsement becomes its own nAver element directly under seg, with no wrapping
        // group.
        for (const TAverCollectionItem& aver : item.aver)
            anexar(no, campo(tcStr, "#127", "nAver", 1, 40, 0, aver.nAver, "Número da Averbação"));
        limite(item.aver.Count(), 990, "#", "nAver");
        r << no;
    }
    limite(m_mdfe.seg.Count(), 990, "#118", "seg");
    return r;
}

TOrtaXmlNode TMDFeXmlWriter::Gerar_ProdPred() {
    const TprodPred& prod = m_mdfe.prodPred;
    // The product description decides whether the group exists. If it is blank or only spaces an
    // empty node is returned, and the loading and unloading places are dropped with it.
    if (prod.xProd.trimmed().isEmpty())
        return {};
    TOrtaXmlNode no = elemento("prodPred");
    anexar(no, campo(tcStr, "#136", "tpCarga", 2, 2, 1, TCargaToStr(prod.tpCarga), "Tipo de Carga"));
    anexar(no, campo(tcStr, "#137", "xProd", 1, 120, 1, prod.xProd, "Descrição do Produto ou Serviço"));
    anexar(no, campo(tcStr, "#138", "cEAN", 0, 14, 0, prod.cEAN, "Código de Barra do Item"));
    anexar(no, campo(tcStr, "#139", "NCM", 2, 8, 0, prod.NCM, "Código NCM"));
    anexar(no, Gerar_infLotacao());
    return no;
}

namespace {

// A place counts as given by a postal code or by either coordinate. Zero in all three means not
// filled in, so the exact point 0, 0 cannot be expressed.
bool localInformado(const TinfLocal& local) {
    return local.CEP > 0 || local.latitude != 0 || local.longitude != 0;
}

} // namespace

// One filled place is enough to write the group, and then both place elements are added, since
// they describe the two ends of the same trip.
TOrtaXmlNode TMDFeXmlWriter::Gerar_infLotacao() {
    const TprodPred& prod = m_mdfe.prodPred;
    if (!localInformado(prod.infLocalCarrega) && !localInformado(prod.infLocalDescarrega))
        return {};
    TOrtaXmlNode no = elemento("infLotacao");
    anexar(no, localLotacao("infLocalCarrega", prod.infLocalCarrega));
    anexar(no, localLotacao("infLocalDescarrega", prod.infLocalDescarrega));
    return no;
}

TOrtaXmlNode TMDFeXmlWriter::localLotacao(const char* tag, const TinfLocal& local) {
    TOrtaXmlNode no = elemento(tag);
    // The postal code wins: when it is present the coordinates are not written, even if the model
    // holds them.
    if (local.CEP >= 1) {
        anexar(no, campo(tcInt, "#141", "CEP", 8, 8, 1, local.CEP, "CEP"));
    } else if (local.latitude != 0 || local.longitude != 0) {
        // Both coordinates go out together, so a place on the Equator with latitude 0 and
        // longitude -51 is kept. The widths leave room for the sign and six decimals: -90.000000
        // has 10 characters and -180.000000 has 11.
        anexar(no, campo(tcDe6, "#142", "latitude", 1, 10, 1, local.latitude, "Latitude"));
        anexar(no, campo(tcDe6, "#143", "longitude", 1, 11, 1, local.longitude, "Longitude"));
    }
    return no;
}

} // namespace ortaga::fiscal::mdfe
