// Air, water and rail modals: the program issues road manifests only, but a document read from a file can
// hold any modal and is written back with these groups.

#include "OrtaMDFeXmlWriter.h"

#include "xml/dfeConversao.h"

namespace ortaga::fiscal::mdfe {

using enum TOrtaTipoCampo;

// Turns the air, waterway and rail data of m_mdfe into the XML group of the matching modal. Each
// modal has one entry method that returns a single node; the waterway one gathers five lists from
// helpers, and the rail one joins the train with its wagons. Helpers read their own collection
// straight from m_mdfe, so they take no arguments and can be followed one at a time. The layout
// version decides which fields appear, and list sizes are reported to limite after the nodes are
// built.
TOrtaXmlNode TMDFeXmlWriter::Gerar_ModalAereo() {
    const Taereo& a = m_mdfe.aereo;
    TOrtaXmlNode no = elemento("aereo");
    anexar(no, campo(tcStr, "#02", "nac", 1, 4, 1, a.nac, "Marca da Nacionalidade da Aeronave"));
    anexar(no, campo(tcStr, "#03", "matr", 1, 6, 1, a.matr, "Marca da Matricula da Aeronave"));
    anexar(no, campo(tcStr, "#04", "nVoo", 5, 9, 1, a.nVoo, "Número do Vôo"));
    anexar(no, campo(tcStr, "#05", "cAerEmb", 3, 4, 1, a.cAerEmb, "Aeródromo de Embarque"));
    anexar(no, campo(tcStr, "#06", "cAerDes", 3, 4, 1, a.cAerDes, "Aeródromo de Destino"));
    anexar(no, campo(tcDat, "#07", "dVoo", 10, 10, 0, a.dVoo, "Data do Vôo"));
    return no;
}

// The calls follow the element order of the group, so a new field must be inserted at its place in
// the sequence and not simply added at the end.
TOrtaXmlNode TMDFeXmlWriter::Gerar_ModalAquav() {
    const Taquav& a = m_mdfe.aquav;
    TOrtaXmlNode no = elemento("aquav");
    // The two versions identify the ship's side differently: irin under v300(), the CNPJ of the
    // shipping agency otherwise. Exactly one of them is written, and it is mandatory in its
    // version.
    if (v300())
        anexar(no,
               campo(tcStr, "#03", "irin", 1, 10, 1, a.irin, "Irin do navio sempre deverá ser informado"));
    else
        anexar(no,
               campo(tcStr, "#02", "CNPJAgeNav", 14, 14, 1, a.CNPJAgeNav, "CNPJ da Agência de Navegação"));
    anexar(no, campo(tcStr, "#04", "tpEmb", 2, 2, 1, a.tpEmb, "Tipo de Embarcação"));
    anexar(no, campo(tcStr, "#05", "cEmbar", 1, 10, 1, a.cEmbar, "Código da Embarcação"));
    anexar(no, campo(tcStr, "#06", "xEmbar", 1, 60, 1, a.xEmbar, "Nome da Embarcação"));
    // The tag is nViag although the model field is nViagem; the tag is what ends up in the XML.
    anexar(no, campo(tcStr, "#07", "nViag", 1, 10, 1, a.nViagem, "Número da Viagem"));
    anexar(no, campo(tcStr, "#08", "cPrtEmb", 1, 5, 1, a.cPrtEmb, "Código do Porto de Embarque"));
    anexar(no, campo(tcStr, "#09", "cPrtDest", 1, 5, 1, a.cPrtDest, "Código do Porto de Destino"));
    // Transshipment port and navigation type belong to the newer layout only. Both are optional,
    // so nothing is demanded from a document that lacks them.
    if (v300()) {
        anexar(no, campo(tcStr, "#10", "prtTrans", 1, 60, 0, a.prtTrans, "Porto de Transbordo"));
        anexar(no, campo(tcStr, "#11", "tpNav", 1, 1, 0, dfeConversao::TpNavegacaoToStr(a.tpNav),
                         "Tipo de Navegação"));
    }
    // The lists go between the port fields and MMSI. Each helper returns an empty list when its
    // collection is empty, so no presence test is needed here.
    anexar(no, Gerar_infTermCarreg());
    anexar(no, Gerar_infTermDescarreg());
    anexar(no, Gerar_infEmbComb());
    anexar(no, Gerar_infUnidCargaVazia());
    if (v300())
        anexar(no, Gerar_infUnidTranspVazia());
    // Written in both versions and after all the lists, which is why it stands apart from the
    // other ship fields.
    anexar(no, campo(tcStr, "#11", "MMSI", 1, 9, 0, a.MMSI, "Maritime Mobile Service Identify"));
    return no;
}

// Loading terminals, at most 5. Code and name are both mandatory in each item.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_infTermCarreg() {
    const TinfTermCarregCollection& lista = m_mdfe.aquav.infTermCarreg;
    QList<TOrtaXmlNode> r;
    for (const TinfTermCarregCollectionItem& item : lista) {
        TOrtaXmlNode no = elemento("infTermCarreg");
        anexar(no, campo(tcStr, "#13", "cTermCarreg", 1, 8, 1, item.cTermCarreg,
                         "Código do Terminal de Carregamento"));
        anexar(no, campo(tcStr, "#14", "xTermCarreg", 1, 60, 1, item.xTermCarreg,
                         "Nome do Terminal de Carregamento"));
        r << no;
    }
    limite(lista.Count(), 5, "#12", "infTermCarreg");
    return r;
}

// Mirror of the loading terminals with its own collection and tags; the limit of 5 is counted
// separately, so 5 of each kind are accepted.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_infTermDescarreg() {
    const TinfTermDescarregCollection& lista = m_mdfe.aquav.infTermDescarreg;
    QList<TOrtaXmlNode> r;
    for (const TinfTermDescarregCollectionItem& item : lista) {
        TOrtaXmlNode no = elemento("infTermDescarreg");
        anexar(no, campo(tcStr, "#16", "cTermDescarreg", 1, 8, 1, item.cTermDescarreg,
                         "Código do Terminal de Descarregamento"));
        anexar(no, campo(tcStr, "#17", "xTermDescarreg", 1, 60, 1, item.xTermDescarreg,
                         "Nome do Terminal de Descarregamento"));
        r << no;
    }
    limite(lista.Count(), 5, "#15", "infTermDescarreg");
    return r;
}

// Vessels of the convoy, at most 30. The older layout gives each one a code alone.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_infEmbComb() {
    const TinfEmbCombCollection& lista = m_mdfe.aquav.infEmbComb;
    QList<TOrtaXmlNode> r;
    for (const TinfEmbCombCollectionItem& item : lista) {
        TOrtaXmlNode no = elemento("infEmbComb");
        anexar(no,
               campo(tcStr, "#18", "cEmbComb", 1, 10, 1, item.cEmbComb, "Código da Embarcação do comboio"));
        // The barge identifier is mandatory under v300(), so a document moved to that version
        // needs it filled for every vessel.
        if (v300())
            anexar(no, campo(tcStr, "#19", "xBalsa", 1, 60, 1, item.xBalsa, "Identificador da Balsa"));
        r << no;
    }
    limite(lista.Count(), 30, "#18", "infEmbComb");
    return r;
}

// Empty cargo units, written in both versions. Here the identification comes before the type, the
// reverse of the order used for loaded units inside a document.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_infUnidCargaVazia() {
    const TinfUnidCargaVaziaCollection& lista = m_mdfe.aquav.infUnidCargaVazia;
    QList<TOrtaXmlNode> r;
    for (const TinfUnidCargaVaziaCollectionItem& item : lista) {
        TOrtaXmlNode no = elemento("infUnidCargaVazia");
        anexar(no, campo(tcStr, "#21", "idUnidCargaVazia", 1, 20, 1, item.idUnidCargaVazia,
                         "Identificação da Unidade de Carga"));
        anexar(no, campo(tcStr, "#22", "tpUnidCargaVazia", 1, 1, 1,
                         dfeConversao::UnidCargaToStr(item.tpUnidCargaVazia), "Tipo de Unidade de Carga"));
        r << no;
    }
    limite(lista.Count(), 990, "#20", "infUnidCargaVazia");
    return r;
}

// Empty transport units exist only in the newer layout. The version test is made by
// Gerar_ModalAquav, so this method writes whatever the collection holds.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_infUnidTranspVazia() {
    const TinfUnidTranspVaziaCollection& lista = m_mdfe.aquav.infUnidTranspVazia;
    QList<TOrtaXmlNode> r;
    for (const TinfUnidTranspVaziaCollectionItem& item : lista) {
        TOrtaXmlNode no = elemento("infUnidTranspVazia");
        anexar(no, campo(tcStr, "#24", "idUnidTranspVazia", 1, 20, 1, item.idUnidTranspVazia,
                         "Identificação da Unidade de Transporte"));
        anexar(no,
               campo(tcStr, "#25", "tpUnidTranspVazia", 1, 1, 1,
                     dfeConversao::UnidTranspToStr(item.tpUnidTranspVazia), "Tipo de Unidade de Transporte"));
        r << no;
    }
    limite(lista.Count(), 990, "#23", "infUnidTranspVazia");
    return r;
}

// The train comes before its wagons. It is a single node, written even without wagons, while the
// wagons are sibling nodes directly under ferrov.
TOrtaXmlNode TMDFeXmlWriter::Gerar_ModalFerrov() {
    TOrtaXmlNode no = elemento("ferrov");
    anexar(no, Gerar_trem());
    anexar(no, Gerar_Vag());
    return no;
}

// The release time changes form with the version: a date and time such as yyyy-mm-ddThh:mm:ss
// takes 19 characters, and a time zone offset such as -03:00 adds 6, giving the 25 expected under
// v300().
TOrtaXmlNode TMDFeXmlWriter::Gerar_trem() {
    const Tferrov& f = m_mdfe.ferrov;
    TOrtaXmlNode no = elemento("trem");
    // The published layout takes 1 to 10 characters.
    anexar(no, campo(tcStr, "#03", "xPref", 1, 10, 1, f.xPref, "Prefixo do Trem"));
    // An unset release time is left out in both versions (never written as a date of 1899).
    if (v300())
        anexar(no, campo(tcStr, "#04", "dhTrem", 25, 25, 0, dhUTC(f.dhTrem),
                         "Data e Hora de liberação do Trem na origem"));
    else
        anexar(no, campo(tcDatHor, "#04", "dhTrem", 19, 19, 0, f.dhTrem,
                         "Data e Hora de liberação do Trem na origem"));
    anexar(no, campo(tcStr, "#05", "xOri", 1, 3, 1, f.xOri, "Origem do Trem"));
    anexar(no, campo(tcStr, "#06", "xDest", 1, 3, 1, f.xDest, "Destino do Trem"));
    // The wagon count is taken from the model, not from the size of the vag collection, so whoever
    // fills the model must keep the two in step.
    anexar(no, campo(tcInt, "#07", "qVag", 1, 3, 1, f.qVag, "Quantidade de vagões carregados"));
    return no;
}

// Reads the wagon collection of the rail modal and writes one vag node per wagon, in list order.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_Vag() {
    const TvagCollection& lista = m_mdfe.ferrov.vag;
    // The weights and the wagon type follow the model's version number, like the indicators of `ide`.
    const bool v3 = m_mdfe.infMDFe.versao >= 3;
    QList<TOrtaXmlNode> r;
    for (const TvagCollectionItem& item : lista) {
        TOrtaXmlNode no = elemento("vag");
        // These three fields open the wagon group, before the series. The two weights are
        // mandatory from version 3 on, while the wagon type may be left out.
        if (v3) {
            anexar(no, campo(tcDe3, "#09", "pesoBC", 1, 7, 1, item.pesoBC, "****"));
            anexar(no, campo(tcDe3, "#10", "pesoR", 1, 7, 1, item.pesoR, "****"));
            anexar(no, campo(tcStr, "#11", "tpVag", 1, 3, 0, item.tpVag, "****"));
        }
        anexar(no, campo(tcStr, "#12", "serie", 3, 3, 1, item.serie, "Número de série"));
        anexar(no, campo(tcInt, "#13", "nVag", 1, 8, 1, item.nVag, "Número de Identificação do vagão"));
        // The position in the train is optional and comes from the model; it is not derived from
        // the loop order.
        anexar(no, campo(tcInt, "#14", "nSeq", 1, 3, 0, item.nSeq, "Sequência do vagão na composição"));
        anexar(no, campo(tcDe3, "#15", "TU", 1, 7, 1, item.TU, "Tonelada Útil"));
        r << no;
    }
    limite(lista.Count(), 990, "#08", "vag");
    return r;
}

} // namespace ortaga::fiscal::mdfe
