// Road modal (`rodo`): the group the program's own screens fill.

#include "OrtaMDFeXmlWriter.h"

#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

namespace ortaga::fiscal::mdfe {

using enum TOrtaTipoCampo;

namespace {

// The voucher group is written when either voucher list has items or a vehicle category is given.
bool temValePedagio(const Trodo& rodo) {
    // Looks at both places where the model can keep vouchers, since the older layout holds them
    // directly under rodo and the newer one under infANTT. The callers for both layouts share this
    // test.
    return rodo.valePed.disp.Count() > 0 || rodo.infANTT.valePed.disp.Count() > 0 ||
           rodo.infANTT.valePed.categCombVeic != TcategCombVeic::tcNenhum;
}

// One filled field is enough to call for the owner group. Gerar_prop then treats the name, RNTRC,
// UF and the rest as mandatory, so a half-filled owner is written and not silently dropped.
bool temProprietario(const Tprop& prop) {
    return !prop.CNPJCPF.isEmpty() || !prop.RNTRC.isEmpty() || !prop.xNome.isEmpty();
}

} // namespace

// Assembles the road group. The version decides where the carrier registration, CIOT and vouchers
// go: loose inside rodo in the older layout, gathered under infANTT in the newer one.
TOrtaXmlNode TMDFeXmlWriter::Gerar_ModalRodo() {
    const Trodo& rodo = m_mdfe.rodo;
    const TinfANTT& antt = rodo.infANTT;
    TOrtaXmlNode no = elemento("rodo");
    // The older layout has a single CIOT and reads rodo.RNTRC. The newer one reads the separate
    // field infANTT.RNTRC and a list of CIOT, so filling one set does not fill the other.
    if (!v300()) {
        anexar(no, campo(tcStr, "#02", "RNTRC", 8, 8, 0, OrtaUtil::OnlyNumber(rodo.RNTRC),
                         "Registro Nacional de Transportadores Rodoviários de Carga"));
        anexar(no, campo(tcStr, "#03", "CIOT", 12, 12, 0, rodo.CIOT,
                         "Código Identificador da Operação de Transporte"));
    }
    // Avoids an empty infANTT: with no registration, CIOT, voucher, contracting party or payment,
    // the group is left out.
    if (v300() && (!antt.RNTRC.isEmpty() || antt.infCIOT.Count() > 0 || antt.valePed.disp.Count() > 0 ||
                   antt.infContratante.Count() > 0 || antt.infPag.Count() > 0))
        anexar(no, Gerar_infANTT());
    // The traction vehicle is written without any test, while trailers come from a list that may
    // be empty.
    anexar(no, Gerar_VeiculoTracao());
    anexar(no, Gerar_VeiculoReboq());
    // In the older layout the vouchers follow the vehicles. In the newer one Gerar_infANTT has
    // already placed them ahead of the vehicles, hence the version test.
    if (!v300() && temValePedagio(rodo))
        anexar(no, Gerar_ValePedagio());
    anexar(no,
           campo(tcStr, "#45", "codAgPorto", 1, 16, 0, rodo.codAgPorto, "Código de Agendamento no Porto"));
    // Seals of the road vehicle close the group, and only the newer layout has them here.
    if (v300())
        anexar(no, Gerar_LacRodo());
    return no;
}

// Called only under v300() and after the caller has found some content, so it creates its element
// without testing again. The order is registration, CIOT, vouchers, contracting parties and
// payments.
TOrtaXmlNode TMDFeXmlWriter::Gerar_infANTT() {
    const Trodo& rodo = m_mdfe.rodo;
    TOrtaXmlNode no = elemento("infANTT");
    anexar(no, campo(tcStr, "#02", "RNTRC", 8, 8, 0, OrtaUtil::OnlyNumber(rodo.infANTT.RNTRC),
                     "Registro Nacional de Transportadores Rodoviários de Carga"));
    anexar(no, Gerar_InfCIOT());
    if (temValePedagio(rodo))
        anexar(no, Gerar_ValePedagio());
    anexar(no, Gerar_InfContratante());
    anexar(no, Gerar_InfPag());
    return no;
}

// Each CIOT goes with the CNPJ or CPF of the party responsible for it, which is why this is a list
// of groups and not of plain codes.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_InfCIOT() {
    const TinfCIOTCollection& lista = m_mdfe.rodo.infANTT.infCIOT;
    QList<TOrtaXmlNode> r;
    for (const TinfCIOTCollectionItem& item : lista) {
        TOrtaXmlNode no = elemento("infCIOT");
        anexar(no, campo(tcStr, "#05", "CIOT", 12, 12, 0, item.CIOT,
                         "Código Identificador da Operação de Transporte"));
        anexar(no, cnpjcpf("#06", "#07", item.CNPJCPF));
        r << no;
    }
    limite(lista.Count(), 990, "#04", "infCIOT");
    return r;
}

// Picks the list by version: infANTT.valePed under v300(), rodo.valePed otherwise. The vehicle
// category exists only in the newer form and comes after the vouchers.
TOrtaXmlNode TMDFeXmlWriter::Gerar_ValePedagio() {
    TOrtaXmlNode no = elemento("valePed");
    if (v300()) {
        anexar(no, Gerar_disp_v3());
        anexar(no, campo(tcStr, "#02", "categCombVeic", 1, 2, 0,
                         categCombVeicToStr(m_mdfe.rodo.infANTT.valePed.categCombVeic),
                         "Categoria de Combinação Veicular"));
    } else {
        anexar(no, Gerar_disp_v1());
    }
    return no;
}

// Newer voucher form. Compared with Gerar_disp_v1 it also accepts a CPF as payer and adds the
// value and the type of voucher.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_disp_v3() {
    const TdispCollection& lista = m_mdfe.rodo.infANTT.valePed.disp;
    QList<TOrtaXmlNode> r;
    for (const TdispCollectionItem& item : lista) {
        TOrtaXmlNode no = elemento("disp");
        anexar(no, campo(tcStr, "#25", "CNPJForn", 14, 14, 1, item.CNPJForn,
                         "CNPJ da empresa fornecedora do Vale-Pedágio"));
        // One model field holds either document and its length picks the tag: 14 characters go out
        // as CNPJPg, anything else as CPFPg with 11 expected. The length is that of the stored
        // text, punctuation included. Both tags are optional, so an empty payer is allowed.
        if (item.CNPJPg.size() == 14)
            anexar(no, campo(tcStr, "#26", "CNPJPg", 14, 14, 0, item.CNPJPg,
                             "CNPJ do responsável pelo pagamento do Vale-Pedágio"));
        else
            anexar(no, campo(tcStr, "#26", "CPFPg", 11, 11, 0, item.CNPJPg,
                             "CNPJ do responsável pelo pagamento do Vale-Pedágio"));
        anexar(no, campo(tcStr, "#27", "nCompra", 1, 20, 0, item.nCompra, "Número do comprovante de compra"));
        // The value is mandatory although the purchase number before it is optional, so a voucher
        // without a receipt still has to state its amount.
        anexar(no, campo(tcDe2, "#28", "vValePed", 1, 15, 1, item.vValePed, "Valor do Vale-Pedagio"));
        anexar(no, campo(tcStr, "#27", "tpValePed", 1, 2, 0, tpValePedToStr(item.tpValePed),
                         "Tipo de Vale Pedágio"));
        r << no;
    }
    limite(lista.Count(), 990, "#24", "disp");
    return r;
}

// Older voucher form, with supplier, payer and purchase number only. The payer is always written
// as a CNPJ here, and the items come from a different collection than in Gerar_disp_v3.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_disp_v1() {
    const TdispCollection& lista = m_mdfe.rodo.valePed.disp;
    QList<TOrtaXmlNode> r;
    for (const TdispCollectionItem& item : lista) {
        TOrtaXmlNode no = elemento("disp");
        anexar(no, campo(tcStr, "#25", "CNPJForn", 14, 14, 1, item.CNPJForn,
                         "CNPJ da empresa fornecedora do Vale-Pedágio"));
        anexar(no, campo(tcStr, "#26", "CNPJPg", 14, 14, 0, item.CNPJPg,
                         "CNPJ do responsável pelo pagamento do Vale-Pedágio"));
        anexar(no, campo(tcStr, "#27", "nCompra", 1, 20, 0, item.nCompra, "Número do comprovante de compra"));
        r << no;
    }
    limite(lista.Count(), 990, "#24", "disp");
    return r;
}

// Contracting parties of the transport. The name is optional, and the identification is either
// foreign or Brazilian, not both.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_InfContratante() {
    const TinfContratanteCollection& lista = m_mdfe.rodo.infANTT.infContratante;
    QList<TOrtaXmlNode> r;
    for (const TinfContratanteCollectionItem& item : lista) {
        TOrtaXmlNode no = elemento("infContratante");
        anexar(no, campo(tcStr, "#25", "xNome", 2, 60, 0, item.xNome, "Razão social ou Nome"));
        // A foreign identification takes precedence: when it is filled, any CNPJ or CPF in the
        // same item is not written.
        if (!item.idEstrangeiro.isEmpty())
            anexar(no, campo(tcStr, "#26", "idEstrangeiro", 2, 20, 0, item.idEstrangeiro,
                             "Identificação do Estrangeiro"));
        else
            anexar(no, cnpjcpf("#26", "#26a", item.CNPJCPF));
        // The contract needs both its number and a non-zero global value. A number with a value of
        // 0 leaves the group out, because both fields are mandatory inside it.
        if (!item.infContrato.NroContrato.isEmpty() && !item.infContrato.vContratoGlobal.isZero())
            anexar(no, Gerar_infContrato(item.infContrato));
        r << no;
    }
    limite(lista.Count(), 990, "#15", "infContratante");
    return r;
}

TOrtaXmlNode TMDFeXmlWriter::Gerar_infContrato(const TinfContrato& contrato) {
    TOrtaXmlNode no = elemento("infContrato");
    anexar(no, campo(tcStr, "#23", "NroContrato", 1, 20, 1, contrato.NroContrato,
                     "Numero do Contrato do Transportador"));
    anexar(no, campo(tcDe2, "#24", "vContratoGlobal", 1, 15, 1, contrato.vContratoGlobal,
                     "Valor Global do Contrato"));
    return no;
}

// One infPag per payer, built from the identification, the components, the contract totals, the
// instalments and the bank data, in that order.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_InfPag() {
    const TinfPagCollection& lista = m_mdfe.rodo.infANTT.infPag;
    QList<TOrtaXmlNode> r;
    for (const TinfPagCollectionItem& pag : lista) {
        TOrtaXmlNode no = elemento("infPag");
        anexar(no, campo(tcStr, "#25", "xNome", 2, 60, 0, pag.xNome, "Razão social ou Nome"));
        if (!pag.idEstrangeiro.isEmpty())
            anexar(no, campo(tcStr, "#26", "idEstrangeiro", 2, 20, 0, pag.idEstrangeiro,
                             "Identificação do Estrangeiro"));
        else
            anexar(no, cnpjcpf("#26", "#26a", pag.CNPJCPF));
        // The components are siblings placed before the contract value. Nothing here adds them up,
        // so the model must bring vContrato already consistent with them.
        anexar(no, Gerar_Comp(pag));
        anexar(no, campo(tcDe2, "#25", "vContrato", 1, 15, 1, pag.vContrato, "Valor do Contrato"));
        anexar(no, campo(tcStr, "#25", "indAltoDesemp", 1, 1, 0, indAltoDesempToStr(pag.indAltoDesemp)));
        anexar(no, campo(tcStr, "#25", "indPag", 1, 1, 1, TIndPagToStr(pag.indPag),
                         "Indicador da forma de pagamento"));
        anexar(no, campo(tcDe2, "#25", "vAdiant", 1, 15, 0, pag.vAdiant, "Valor do Adiantamento"));
        // Written only for yes, with the value 1; for no, the element is left out instead of being
        // written as 0.
        if (pag.indAntecipaAdiant == TIndicador::tiSim)
            anexar(no, campo(tcStr, "#25", "indAntecipaAdiant", 1, 1, 1, QStringLiteral("1")));
        // Instalments are written only for payment in terms. With any other indPag, items left in
        // the collection are ignored.
        if (pag.indPag == TIndPag::ipPrazo)
            anexar(no, Gerar_infPrazo(pag));
        anexar(no, campo(tcStr, "#25", "tpAntecip", 1, 1, 0, tpAntecipToStr(pag.tpAntecip),
                         "Tipo de Permissão de Antecipação das parcelas"));
        // The bank group is added to every payment, without a presence test, and Gerar_infBanc
        // chooses which form it takes.
        anexar(no, Gerar_infBanc(pag.infBanc));
        r << no;
    }
    limite(lista.Count(), 990, "#15", "infPag");
    return r;
}

// Receives the payment instead of reading m_mdfe, because each payment has its own components; the
// limit of 990 is therefore per payment.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_Comp(const TinfPagCollectionItem& pag) {
    QList<TOrtaXmlNode> r;
    for (const TCompCollectionItem& item : pag.Comp) {
        TOrtaXmlNode no = elemento("Comp");
        anexar(no, campo(tcStr, "#25", "tpComp", 2, 2, 1, TCompToStr(item.tpComp),
                         "Tipo de Componente de Pagamento do Frete"));
        anexar(no, campo(tcDe2, "#25", "vComp", 1, 15, 1, item.vComp,
                         "Valor do Componente de Pagamento do Frete"));
        // The description is optional for every component type. No link is checked between it and
        // tpComp.
        anexar(no, campo(tcStr, "#25", "xComp", 2, 60, 0, item.xComp,
                         "Descrição do Componente de Pagamento do Frete (Outros)"));
        r << no;
    }
    limite(pag.Comp.Count(), 990, "#15", "Comp");
    return r;
}

// Due dates and values of one payment, in the order of the collection. They are not sorted by
// number or date.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_infPrazo(const TinfPagCollectionItem& pag) {
    QList<TOrtaXmlNode> r;
    for (const TInfPrazoCollectionItem& item : pag.infPrazo) {
        TOrtaXmlNode no = elemento("infPrazo");
        // The number is padded with zeros to three digits in base 10, as the field takes exactly
        // three characters: 1 becomes 001 and 12 becomes 012. Padding does not shorten, so 1000
        // would keep four digits.
        anexar(no,
               campo(tcStr, "#25", "nParcela", 3, 3, 1,
                     QStringLiteral("%1").arg(item.nParcela, 3, 10, QLatin1Char('0')), "Numero da Parcela"));
        anexar(no, campo(tcDat, "#25", "dVenc", 10, 10, 1, item.dVenc, "Data de vencimento"));
        anexar(no, campo(tcDe2, "#25", "vParcela", 1, 15, 1, item.vParcela, "Valor da Parcela"));
        r << no;
    }
    limite(pag.infPrazo.Count(), 990, "#15", "infPrazo");
    return r;
}

// Writes one way of receiving the money, even if the model holds several. The order of the tests
// sets the priority: PIX, then the payment institution, then bank and branch.
TOrtaXmlNode TMDFeXmlWriter::Gerar_infBanc(const TinfBanc& banco) {
    TOrtaXmlNode no = elemento("infBanc");
    if (!banco.PIX.isEmpty()) {
        anexar(no, campo(tcStr, "#", "PIX", 2, 60, 1, banco.PIX, "Chave PIX"));
    } else if (!banco.CNPJIPEF.isEmpty()) {
        anexar(no, campo(tcStr, "#", "CNPJIPEF", 14, 14, 1, banco.CNPJIPEF,
                         "CNPJ da Instituição de pagamento Eletrônico do Frete"));
    } else {
        // This last branch also receives a payment with no bank data at all; bank and branch are
        // mandatory, so the gap is passed on to campo.
        anexar(no, campo(tcStr, "#", "codBanco", 3, 5, 1, banco.codBanco, "Código do Banco"));
        anexar(no, campo(tcStr, "#", "codAgencia", 1, 10, 1, banco.codAgencia, "Código da Agência"));
    }
    return no;
}

// Opening fields of a traction vehicle or a trailer, then its owner; a trailer's capacity is mandatory.
template <typename Veiculo>
void TMDFeXmlWriter::dadosVeiculo(TOrtaXmlNode no, const Veiculo& veic, int ocorrenciasCapKG) {
    // The node comes by value, yet the fields must reach the element held by the caller, so this
    // relies on copies of TOrtaXmlNode referring to the same element.
    anexar(no, campo(tcStr, "#05", "cInt", 1, 10, 0, veic.cInt, "Código interno do veículo"));
    anexar(no, campo(tcStr, "#06", "placa", 1, 7, 1, veic.placa, "Placa do Veículo"));
    anexar(no, campo(tcStr, "#06a", "RENAVAM", 9, 11, 0, veic.RENAVAM, "RENAVAM"));
    anexar(no, campo(tcInt, "#07", "tara", 1, 6, 1, veic.tara, "Tara em KG"));
    // The caller passes the occurrence count: 0 for the traction vehicle and 1 for a trailer. It
    // is the one difference between the two in these opening fields.
    anexar(no, campo(tcInt, "#08", "capKG", 1, 6, ocorrenciasCapKG, veic.capKG, "Capacidade em KG"));
    anexar(no, campo(tcInt, "#09", "capM3", 1, 6, 0, veic.capM3, "Capacidade em m3"));
    if (temProprietario(veic.prop))
        anexar(no, Gerar_prop(veic.prop));
}

// Kept apart from dadosVeiculo because the state must come last, after the driver and body fields
// that only the callers know how to place.
void TMDFeXmlWriter::ufVeiculo(TOrtaXmlNode no, const QString& uf) {
    anexar(no, campo(tcStr, "#23", "UF", 2, 2, 0, uf, "Código IBGE da UF"));
    // The state of a vehicle is optional, so an empty one is accepted without an alert and only a
    // filled one is validated.
    if (!uf.isEmpty() && !OrtaDFeUtil::ValidarUF(uf))
        alerta("#23", "UF", "Sigla da UF", "Conteúdo inválido");
}

// The order is common fields with owner, drivers, wheel type, body type and state. Drivers exist
// only here, not on trailers.
TOrtaXmlNode TMDFeXmlWriter::Gerar_VeiculoTracao() {
    const TveicTracao& veic = m_mdfe.rodo.veicTracao;
    TOrtaXmlNode no = elemento("veicTracao");
    dadosVeiculo(no, veic, 0);
    anexar(no, Gerar_condutor());
    anexar(no,
           campo(tcStr, "#21", "tpRod", 2, 2, 1, dfeConversao::TpRodadoToStr(veic.tpRod), "Tipo de Rodado"));
    anexar(no, campo(tcStr, "#22", "tpCar", 2, 2, 1, dfeConversao::TpCarroceriaToStr(veic.tpCar),
                     "Tipo de Carroceria"));
    ufVeiculo(no, veic.UF);
    return no;
}

// Drivers of the traction vehicle, at most 10. Name and CPF are both mandatory, and the CPF is
// written as stored, so it must already have its 11 digits without punctuation.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_condutor() {
    const TcondutorCollection& lista = m_mdfe.rodo.veicTracao.condutor;
    QList<TOrtaXmlNode> r;
    for (const TcondutorCollectionItem& item : lista) {
        TOrtaXmlNode no = elemento("condutor");
        anexar(no, campo(tcStr, "#19", "xNome", 2, 60, 1, item.xNome, "Razão social ou Nome"));
        anexar(no, campo(tcStr, "#20", "CPF", 11, 11, 1, item.CPF, "CPF"));
        r << no;
    }
    limite(lista.Count(), 10, "#18", "condutor");
    return r;
}

// Owner of a traction vehicle or trailer. It is reached through dadosVeiculo only when
// temProprietario finds something filled.
TOrtaXmlNode TMDFeXmlWriter::Gerar_prop(const Tprop& prop) {
    TOrtaXmlNode no = elemento("prop");
    anexar(no, cnpjcpf("#11", "#12", prop.CNPJCPF));
    anexar(no, campo(tcStr, "#13", "RNTRC", 8, 8, 1, OrtaUtil::OnlyNumber(prop.RNTRC),
                     "Registro Nacional de Transportadores Rodoviários de Carga"));
    anexar(no, campo(tcStr, "#14", "xNome", 2, 60, 1, prop.xNome, "Razão social ou Nome"));
    // There are three cases. ISENTO, compared exactly, is kept as a word; another value is reduced
    // to digits; an empty one still yields the mandatory element, with a minimum length of 0 so
    // that emptiness is accepted.
    if (prop.IE == QLatin1String("ISENTO"))
        anexar(no, campo(tcStr, "#15", "IE", 0, 14, 1, prop.IE, "Inscrição Estadual"));
    else if (!prop.IE.isEmpty())
        anexar(no, campo(tcStr, "#15", "IE", 2, 14, 1, OrtaUtil::OnlyNumber(prop.IE), "Inscrição Estadual"));
    else
        anexar(no, campo(tcStr, "#15", "IE", 0, 14, 1, QString()));
    // Optional check, controlled by ValidarInscricoes. The state goes along with the number
    // because each Brazilian state has its own format and check digits for it.
    if (Opcoes().ValidarInscricoes && !prop.IE.isEmpty() && !OrtaDFeUtil::ValidarIE(prop.IE, prop.UF))
        alerta("#15", "IE", "Inscrição Estadual", "Conteúdo inválido");
    anexar(no, campo(tcStr, "#16", "UF", 2, 2, 1, prop.UF, "Código IBGE da UF"));
    // Unlike a vehicle's state, the owner's is mandatory, so it is validated even when empty.
    if (!OrtaDFeUtil::ValidarUF(prop.UF))
        alerta("#16", "UF", "Sigla da UF", "Conteúdo inválido");
    anexar(no, campo(tcStr, "#17", "tpProp", 1, 1, 1, dfeConversao::TpPropToStr(prop.tpProp),
                     "Tipo de Proprietário"));
    return no;
}

// Up to 3 trailers, each with its own owner. They have no wheel type or drivers, and the body type
// follows directly after the common fields.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_VeiculoReboq() {
    const TveicReboqueCollection& lista = m_mdfe.rodo.veicReboque;
    QList<TOrtaXmlNode> r;
    for (const TveicReboqueCollectionItem& veic : lista) {
        TOrtaXmlNode no = elemento("veicReboque");
        dadosVeiculo(no, veic, 1);
        anexar(no, campo(tcStr, "#22", "tpCar", 2, 2, 1, dfeConversao::TpCarroceriaToStr(veic.tpCar),
                         "Tipo de Carroceria"));
        ufVeiculo(no, veic.UF);
        r << no;
    }
    limite(lista.Count(), 3, "#15", "veicReboque");
    return r;
}

// Only names the collection, the tag and the limit of 990; lacres builds the nodes, as it does for
// the seals of transport and cargo units.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_LacRodo() {
    return lacres(m_mdfe.rodo.lacRodo, "lacRodo", 990, "#57", "#58");
}

} // namespace ortaga::fiscal::mdfe
