// Details of the NF-e event kinds beyond the correction letter, the cancellation and the manifestations: the
// contingency notice, extension requests, substitution, delivery, interested party, reconciliation and the
// tax-reform family.

#include "DFeDataHora.h"
#include "DFeFusoHorario.h"
#include "OrtaDFeUtil.h"
#include "OrtaNFeEventoClasses.h"
#include "OrtaNFeInterno.h"
#include "OrtaUtil.h"
#include "xml/OrtaDFeConversao.h"
#include "xml/dfeConversao.h"

namespace ortaga::fiscal::nfe {

namespace {

using enum TOrtaTipoEvento;
using enum TOrtaTipoCampo;
namespace conv = dfeConversaoNFe;

// Limit shared by the extension request and the lists that go through listaReforma. Exceeding it
// raises an alert but cuts nothing: 991 items give 991 elements.
constexpr int kMaximoItens = 990;

// The date-time with the offset of the state whose abbreviation is `uf`; empty for a null date.
QString dataHoraUF(const QDateTime& dataHora, const QString& uf, const TTimeZoneConf& conf) {
    // Counterpart of DateTimeWithTimeZone for events that know the state by its abbreviation and
    // not by a numeric body code. The delivery failure event uses it with d.UF.
    return DataHoraDFe::FormatarNaUF(dataHora, uf, conf);
}

} // namespace

// Common start of the detail builders in this part: detEvento with its version, then the
// description as first child. The caller appends its own fields afterwards, in layout order.
// idDescricao is the field id under which the description is passed to AddNode, and differs
// between kinds.
TOrtaXmlNode TEventoNFe::detalhe(const TInfEvento& ev, const char* idDescricao) {
    TOrtaXmlNode det = CreateElement(QStringLiteral("detEvento"));
    det.setAttribute(QStringLiteral("versao"), Versao);
    anexar(det, AddNode(tcStr, QString::fromUtf8(idDescricao), QStringLiteral("descEvento"), 4, 60, 1,
                        ev.DescEvento()));
    return det;
}

// Adds three author fields for events that come from the issuer. The author type is the constant
// "1" and d.tpAutor is not read; kinds with a variable author write the field themselves or use
// detalheReforma.
void TEventoNFe::autorEmitente(TOrtaXmlNode& det, const TDetEvento& d) {
    anexar(det, campo(tcInt, "HP20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor));
    anexar(det, campo(tcStr, "HP21", "tpAutor", 1, 1, 1, QStringLiteral("1")));
    anexar(det, campo(tcStr, "HP22", "verAplic", 1, 20, 1, d.verAplic));
}

// Records the alert and nothing else. Callers compare the count themselves and call this after the
// list has been written.
void TEventoNFe::alertaMaximo(const QString& tag, int maximo) {
    wAlerta(QStringLiteral("#1"), tag, QString(),
            QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                QString::number(maximo));
}

// ---- Classic kinds

TOrtaXmlNode TEventoNFe::Gerar_Evento_EPEC(const TInfEvento& ev) {
    // The order of the calls is the order of the elements. The totals have two possible places,
    // inside the recipient or after it, depending on the document model.
    const TDetEvento& d = ev.detEvento;
    TOrtaXmlNode det = detalhe(ev);
    autorEmitente(det, d);
    anexar(det, campo(tcStr, "HP23", "dhEmi", 1, 50, 1,
                      DateTimeWithTimeZone(d.dhEmi, d.cOrgaoAutor, TimeZoneConf)));
    anexar(det, campo(tcStr, "HP24", "tpNF", 1, 1, 1, dfeConversao::tpNFToStr(d.tpNF)));
    anexar(det, campo(tcStr, "HP25", "IE", 2, 14, 1, d.IE));
    // The model sits at positions 21 and 22 of the key, after 2 digits for the state, 4 for year
    // and month and 14 for the issuer: 2 + 4 + 14 = 20, the zero-based start. Any value other than
    // "55" takes the layout with the totals outside the recipient.
    const bool nfe = OrtaUtil::OnlyNumber(ev.chNFe).mid(20, 2) == QLatin1String("55");
    anexar(det, Gerar_DestinatarioEPEC(ev, nfe));
    if (!nfe) {
        anexar(det, campo(tcDe2, "HP32", "vNF", 1, 15, 1, d.vNF, "Valor Total do DF-e"));
        anexar(det, campo(tcDe2, "HP33", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS"));
    }
    return det;
}

// Builds the recipient for both layouts. For model 55 it also carries the state registration and
// the totals; for the other it ends after the identification, and Gerar_Evento_EPEC writes the
// totals.
TOrtaXmlNode TEventoNFe::Gerar_DestinatarioEPEC(const TInfEvento& ev, bool nfe) {
    const TDestinatario& dest = ev.detEvento.dest;
    // Outside model 55 the recipient is left out unless it has a state and some identification. A
    // state alone is not enough, nor is a number without a state. For model 55 this test does not
    // apply and the element is produced even from empty data, so that the required fields can be
    // reported.
    if (!nfe && (dest.UF.isEmpty() || (dest.CNPJCPF.isEmpty() && dest.idEstrangeiro.isEmpty())))
        return {};
    TOrtaXmlNode no = CreateElement(QStringLiteral("dest"));
    anexar(no, campo(tcStr, "HP27", "UF", 2, 2, 1, dest.UF));
    // State "EX" leads here even when the foreign id is empty; the required field is then the
    // foreign one and not a CPF. A filled foreign id also wins over a CNPJCPF that is filled as
    // well.
    if (!dest.idEstrangeiro.isEmpty() || dest.UF == QLatin1String("EX")) {
        anexar(no, campo(tcStr, "HP30", "idEstrangeiro", 5, 20, 1, dest.idEstrangeiro));
    } else {
        const QString numero = OrtaUtil::OnlyNumber(dest.CNPJCPF);
        // Same rule as for the author in Gerar_InfEvento: 14 digits mean CNPJ, every other length
        // is written and checked as CPF.
        if (numero.size() == 14) {
            anexar(no, campo(tcStr, "HP28", "CNPJ", 14, 14, 1, numero, "CNPJ(MF)"));
            if (!OrtaDFeUtil::ValidarCNPJ(numero))
                alerta("HP28", "CNPJ", "CNPJ(MF)");
        } else {
            anexar(no, campo(tcStr, "HP29", "CPF", 11, 11, 1, numero, "CPF"));
            if (!OrtaDFeUtil::ValidarCPF(numero))
                alerta("HP29", "CPF", "CPF");
        }
    }
    if (!nfe)
        return no;
    const TDetEvento& d = ev.detEvento;
    // The only optional field among those added for model 55; the three totals are required.
    anexar(no, campo(tcStr, "HP31", "IE", 2, 14, 0, dest.IE));
    anexar(no, campo(tcDe2, "HP32", "vNF", 1, 15, 1, d.vNF, "Valor Total do DF-e"));
    anexar(no, campo(tcDe2, "HP33", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS"));
    anexar(no, campo(tcDe2, "HP34", "vST", 1, 15, 1, d.vST, "Valor TOTAL Icms substituição Tributária"));
    return no;
}

// Short form for fields whose content fails its check, with one fixed message. It takes plain
// literals, so that the calls stay on one line.
void TEventoNFe::alerta(const char* id, const char* tag, const char* descricao) {
    wAlerta(QString::fromUtf8(id), QString::fromUtf8(tag), QString::fromUtf8(descricao),
            QStringLiteral("Conteúdo inválido"));
}

// Serves both extension kinds. Each item refers to a line of the note through the numItem
// attribute and gives the quantity concerned as its child.
TOrtaXmlNode TEventoNFe::Gerar_Evento_PedProrrogacao(const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    TOrtaXmlNode det = detalhe(ev);
    anexar(det, campo(tcStr, "HP20", "nProt", 15, 17, 1, d.nProt));
    for (const TitemPedidoCollectionItem& item : d.itemPedido) {
        TOrtaXmlNode no = CreateElement(QStringLiteral("itemPedido"));
        no.setAttribute(QStringLiteral("numItem"), QString::number(item.numItem));
        anexar(no, campo(tcDe2, "HP22", "qtdeItem", 1, 15, 1, item.qtdeItem));
        det.appendChild(no);
    }
    if (d.itemPedido.Count() > kMaximoItens)
        alertaMaximo(QStringLiteral("itemPedido"), kMaximoItens);
    return det;
}

TOrtaXmlNode TEventoNFe::Gerar_Evento_CancPedProrrogacao(const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    TOrtaXmlNode det = detalhe(ev);
    // The fixed length of 54 is that of the Id built by Gerar_Evento: 2 + 6 + 44 + 2. The whole Id
    // of the earlier request is expected, prefix included.
    anexar(det, campo(tcStr, "HP20", "idPedidoCancelado", 54, 54, 1, d.idPedidoCancelado));
    anexar(det, campo(tcStr, "HP21", "nProt", 15, 17, 1, d.nProt));
    return det;
}

// Cancels one note by pointing to another. The key of the note being cancelled is in ev.chNFe and
// goes into the common block; d.chNFeRef is the second key and is verified separately.
TOrtaXmlNode TEventoNFe::Gerar_Evento_CancSubstituicao(const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    TOrtaXmlNode det = detalhe(ev);
    autorEmitente(det, d);
    anexar(det, campo(tcStr, "HP23", "nProt", 15, 17, 1, d.nProt));
    anexar(det, campo(tcStr, "HP24", "xJust", 15, 255, 1, d.xJust));
    anexar(det, campo(tcStr, "HP25", "chNFeRef", 44, 44, 1, d.chNFeRef, "Chave do DFe"));
    // The reference is checked like the main key and, like it, stays in the message when the check
    // fails.
    if (!OrtaDFeUtil::ValidarChave(d.chNFeRef))
        wAlerta(QStringLiteral("HP31"), QStringLiteral("chNFeRef"), QString(),
                QStringLiteral("Chave de NF-e Refenciada inválida"));
    return det;
}

TOrtaXmlNode TEventoNFe::Gerar_Evento_ComprovanteEntrega(const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    TOrtaXmlNode det = detalhe(ev);
    autorEmitente(det, d);
    // Exactly 25 characters are required: 19 for date and time with the "T" between them, plus 6
    // for the offset. A value without an offset would be too short. The offset follows the
    // author's body, d.cOrgaoAutor.
    anexar(det, campo(tcStr, "HP23", "dhEntrega", 25, 25, 1,
                      DateTimeWithTimeZone(d.dhEntrega, d.cOrgaoAutor, TimeZoneConf), "Data de emissão"));
    anexar(det, campo(tcStr, "HP24", "nDoc", 2, 20, 1, d.nDoc));
    anexar(det, campo(tcStr, "HP25", "xNome", 2, 60, 1, d.xNome));
    // The coordinates are optional. The longitude is allowed one character more because it can
    // have three digits before the point: -23.550520 has 10 characters, -179.123456 has 11.
    anexar(det, campo(tcDe6, "HP26", "latGPS", 1, 10, 0, d.latGPS));
    anexar(det, campo(tcDe6, "HP27", "longGPS", 1, 11, 0, d.longGPS));
    anexar(det, campo(tcStr, "HP28", "hashComprovante", 28, 28, 1, d.hashComprovante));
    anexar(det,
           campo(tcStr, "HP29", "dhHashComprovante", 25, 25, 1,
                 DateTimeWithTimeZone(d.dhHashComprovante, d.cOrgaoAutor, TimeZoneConf), "Data de emissão"));
    return det;
}

TOrtaXmlNode TEventoNFe::Gerar_Evento_CancComprovanteEntrega(const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    TOrtaXmlNode det = detalhe(ev);
    autorEmitente(det, d);
    // This is the protocol of the event being cancelled, held in nProtEvento; nProt, which the
    // cancellation of the note uses, is not read here.
    anexar(det, campo(tcStr, "HP23", "nProtEvento", 15, 17, 1, d.nProtEvento));
    return det;
}

// The author type is taken from d.tpAutor, since the event need not come from the issuer. That is
// why autorEmitente, which fixes it at "1", is not used.
TOrtaXmlNode TEventoNFe::Gerar_Evento_AtorInteressado(const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    TOrtaXmlNode det = detalhe(ev);
    anexar(det, campo(tcInt, "HP20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor));
    anexar(det, campo(tcStr, "HP21", "tpAutor", 1, 1, 1, conv::TipoAutorToStr(d.tpAutor)));
    anexar(det, campo(tcStr, "HP22", "verAplic", 1, 20, 1, d.verAplic));
    for (const TautXMLCollectionItem& item : d.autXML) {
        TOrtaXmlNode no = CreateElement(QStringLiteral("autXML"));
        // Two field ids are handed over because the element can be a CNPJ or a CPF, and each has
        // its own id.
        anexar(no, AddNodeCNPJCPF(QStringLiteral("HP24"), QStringLiteral("HP25"), item.CNPJCPF));
        det.appendChild(no);
    }
    // The layout takes a single authorised party. With two in the list both are written and the
    // alert is raised.
    if (d.autXML.Count() > 1)
        alertaMaximo(QStringLiteral("autXML"), 1);
    anexar(det, campo(tcStr, "HP27", "tpAutorizacao", 1, 1, 0, conv::AutorizacaoToStr(d.tpAutorizacao)));
    // The declaration goes out only with the permission; for another value the element is absent.
    // Its wording is fixed and contains accents, which this kind keeps through its entry in
    // kComAcentos.
    if (d.tpAutorizacao == TAutorizacao::taPermite)
        anexar(det, campo(tcStr, "HP28", "xCondUso", 1, 255, 1,
                          QStringLiteral("O emitente ou destinatário da NF-e, declara que permite o "
                                         "transportador declarado no campo CNPJ/CPF deste evento a "
                                         "autorizar os transportadores subcontratados ou redespachados a "
                                         "terem acesso ao download da NF-e")));
    return det;
}

// Both times of this event use the offset of the state in d.UF, not that of the author's body, so
// d.UF has to be filled before the message is generated although it is not written itself.
TOrtaXmlNode TEventoNFe::Gerar_Evento_InsucessoEntrega(const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    TOrtaXmlNode det = detalhe(ev);
    anexar(det, campo(tcInt, "P20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor));
    anexar(det, campo(tcStr, "P21", "verAplic", 1, 20, 1, d.verAplic));
    anexar(det, campo(tcStr, "P30", "dhTentativaEntrega", 1, 50, 1,
                      dataHoraUF(d.dhTentativaEntrega, d.UF, TimeZoneConf)));
    anexar(det, campo(tcInt, "P31", "nTentativa", 3, 3, 0, d.nTentativa));
    anexar(det, campo(tcStr, "P32", "tpMotivo", 1, 1, 1, conv::tpMotivoToStr(d.tpMotivo)));
    // The free explanation belongs to the reason "other" alone. For the remaining reasons a text
    // left in xJustMotivo is ignored, and even here the field is optional.
    if (d.tpMotivo == TtpMotivo::tmOutro)
        anexar(det, campo(tcStr, "P33", "xJustMotivo", 25, 250, 0, d.xJustMotivo));
    anexar(det, campo(tcDe6, "P34", "latGPS", 1, 10, 0, d.latGPS));
    anexar(det, campo(tcDe6, "P35", "longGPS", 1, 11, 0, d.longGPS));
    anexar(det, campo(tcStr, "P36", "hashTentativaEntrega", 28, 28, 1, d.hashTentativaEntrega));
    // Optional, unlike the hash it belongs to, but when present it has to show the full 25
    // characters with offset.
    anexar(det, campo(tcStr, "P37", "dhHashTentativaEntrega", 25, 25, 0,
                      dataHoraUF(d.dhHashTentativaEntrega, d.UF, TimeZoneConf)));
    return det;
}

// Written field by field because this layout has no author type, which autorEmitente would add.
TOrtaXmlNode TEventoNFe::Gerar_Evento_CancInsucessoEntrega(const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    TOrtaXmlNode det = detalhe(ev);
    anexar(det, campo(tcInt, "P20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor));
    anexar(det, campo(tcStr, "P21", "verAplic", 1, 20, 1, d.verAplic));
    anexar(det, campo(tcStr, "HP23", "nProtEvento", 15, 17, 1, d.nProtEvento));
    return det;
}

// Writes one detPag for each payment. Unlike the delivery events, this kind carries neither the
// author's body nor the author type, just the application version ahead of the list.
TOrtaXmlNode TEventoNFe::Gerar_Evento_ConciliacaoFinanceira(const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    TOrtaXmlNode det = detalhe(ev, "P19");
    anexar(det, campo(tcStr, "P20", "verAplic", 1, 20, 1, d.verAplic));
    for (const TdetPagCollectionItem& pag : d.detPag) {
        TOrtaXmlNode no = CreateElement(QStringLiteral("detPag"));
        anexar(no, campo(tcStr, "P22", "indPag", 1, 1, 0, conv::IndpagToStr(pag.indPag),
                         "Indicador da forma de pagamento"));
        anexar(no, campo(tcStr, "P23", "tPag", 2, 2, 1, conv::FormaPagamentoToStr(pag.tPag),
                         "Forma de Pagamento"));
        anexar(no, campo(tcStr, "P24", "xPag", 2, 60, 0, pag.xPag, "Descrição da forma de Pagamento"));
        anexar(no, campo(tcDe2, "P25", "vPag", 1, 15, 1, pag.vPag, "Valor do Pagamento"));
        anexar(no, campo(tcDat, "P26", "dPag", 10, 10, 1, pag.dPag,
                         "Data de pagamento do Documento de Arrecadação"));
        // Either field opens the group, and then both are required. With UFPag set and CNPJPag
        // empty, the CNPJ is still asked for, so a half-filled group is reported and not silently
        // lost. With both empty, the institution, the card brand and the authorisation number are
        // left out too, even if they have values.
        if (!pag.CNPJPag.isEmpty() || !pag.UFPag.isEmpty()) {
            anexar(no,
                   campo(tcStr, "P28", "CNPJPag", 14, 14, 1, pag.CNPJPag, "CNPJ Transacional do Pagamento"));
            anexar(no, campo(tcStr, "P29", "UFPag", 2, 2, 1, pag.UFPag,
                             "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/"
                             "recebido"));
            anexar(no, campo(tcStr, "P30", "CNPJIF", 14, 14, 0, pag.CNPJIF,
                             "CNPJ da instituição financeira, de pagamento, adquirente ou subadquirente."));
            anexar(no, campo(tcStr, "P31", "tBand", 2, 2, 0, conv::BandeiraCartaoToStr(pag.tBand),
                             "Bandeira da Operadora de Cartão"));
            anexar(no, campo(tcStr, "P32", "cAut", 1, 128, 0, pag.cAut, "Número da Autorização"));
        }
        // The beneficiary follows the same rule and is independent of the group above: a payment
        // can have both groups, one or none.
        if (!pag.CNPJReceb.isEmpty() || !pag.UFReceb.isEmpty()) {
            anexar(no, campo(tcStr, "P28", "CNPJReceb", 14, 14, 1, pag.CNPJReceb,
                             "CNPJ do beneficiário do pagamento"));
            anexar(no, campo(tcStr, "P29", "UFReceb", 2, 2, 1, pag.UFReceb,
                             "UF do CNPJ do estabelecimento beneficiário do pagamento."));
        }
        det.appendChild(no);
    }
    // This list has its own limit of 100 and does not use kMaximoItens.
    if (d.detPag.Count() > 100)
        alertaMaximo(QStringLiteral("dePag"), 100);
    return det;
}

// Like the reconciliation it undoes, this kind names no author; it gives the application version
// and the protocol of the event to be cancelled.
TOrtaXmlNode TEventoNFe::Gerar_Evento_CancConciliacaoFinanceira(const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    TOrtaXmlNode det = detalhe(ev, "P19");
    anexar(det, campo(tcStr, "P22", "verAplic", 1, 20, 1, d.verAplic));
    anexar(det, campo(tcStr, "P23", "nProtEvento", 15, 17, 1, d.nProtEvento));
    return det;
}

// ---- Tax-reform kinds

TOrtaXmlNode TEventoNFe::detalheReforma(const TInfEvento& ev, const char* idDesc, const char* idOrgao,
                                        const char* idTpAutor, const char* idVerAplic) {
    // Common start of the reform kinds: detalhe, then author's body, author type and version. The
    // field ids are parameters because the layouts number the same fields differently, "HP20" in
    // one and "P20" in another; the element names do not change.
    const TDetEvento& d = ev.detEvento;
    TOrtaXmlNode det = detalhe(ev, idDesc);
    anexar(det, campo(tcInt, idOrgao, "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor));
    // A null id means that the layout has no author type, as in Gerar_Evento_CancelamentoGenerico.
    // In the other calls the type comes from d.tpAutor.
    if (idTpAutor)
        anexar(det, campo(tcStr, idTpAutor, "tpAutor", 1, 1, 1, conv::TipoAutorToStr(d.tpAutor)));
    anexar(det, campo(tcStr, idVerAplic, "verAplic", 1, 20, 1, d.verAplic));
    return det;
}

// One layout cancels events of different kinds, so the kind has to be named: tpEventoAut holds a
// code of six characters, as long as tpEvento in the common block, and the protocol tells which
// event is meant.
TOrtaXmlNode TEventoNFe::Gerar_Evento_CancelamentoGenerico(const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    TOrtaXmlNode det = detalheReforma(ev, "HP19", "HP20", nullptr, "P21");
    anexar(det, campo(tcStr, "HP22", "tpEventoAut", 6, 6, 1, d.tpEventoAut));
    anexar(det, campo(tcStr, "HP23", "nProtEvento", 15, 17, 1, d.nProtEvento));
    return det;
}

template <typename Lista, typename Gerar>
void TEventoNFe::listaReforma(TOrtaXmlNode& det, const Lista& itens, const char* tag, Gerar gerar) {
    // gerar is a pointer to the member function that turns one item into its element, which lets
    // one loop serve lists of unrelated item types. The element name is set by that function; tag
    // is used for the alert only, so the two must be kept equal by hand. An empty list adds
    // nothing and raises no alert here.
    for (const auto& item : itens)
        anexar(det, (this->*gerar)(item));
    if (itens.Count() > kMaximoItens)
        alertaMaximo(QString::fromUtf8(tag), kMaximoItens);
}

TOrtaXmlNode TEventoNFe::Gerar_Evento_PagIntegLibCredPresAdq(const TInfEvento& ev) {
    TOrtaXmlNode det = detalheReforma(ev, "P19", "HP20", "HP21", "P22");
    // The payment is settled by the event itself: the layout admits "1" only.
    anexar(det, campo(tcStr, "P23", "indQuitacao", 1, 1, 1, QStringLiteral("1")));
    return det;
}

// Reads gConsumoZFM but writes elements called gConsumo, the same name that
// Gerar_Evento_DestItemConsPessoal uses for another collection with other contents. The element
// name alone does not tell which list was read.
TOrtaXmlNode TEventoNFe::Gerar_Evento_ImportALCZFM(const TInfEvento& ev) {
    TOrtaXmlNode det = detalheReforma(ev, "P19", "P20", "P21", "P22");
    listaReforma(det, ev.detEvento.gConsumoZFM, "gConsumo", &TEventoNFe::Gerar_gConsumoZFM);
    return det;
}

// The supplier's side of the loss event: it reads gPerecimentoForn, while the buyer's side reads
// gPerecimento. Both produce gPerecimento elements, but the supplier's hold two more amounts.
TOrtaXmlNode TEventoNFe::Gerar_Evento_PerecPerdaRouboTranspContrForn(const TInfEvento& ev) {
    TOrtaXmlNode det = detalheReforma(ev, "P19", "P20", "P21", "P22");
    listaReforma(det, ev.detEvento.gPerecimentoForn, "gPerecimento", &TEventoNFe::Gerar_gPerecimentoForn);
    return det;
}

// Each item stands for a line of the note that was paid in advance and not delivered; see
// Gerar_gItemNaoFornecido for its contents.
TOrtaXmlNode TEventoNFe::Gerar_Evento_FornecNaoRealizPagAntec(const TInfEvento& ev) {
    TOrtaXmlNode det = detalheReforma(ev, "P19", "P20", "P21", "P22");
    listaReforma(det, ev.detEvento.gItemNaoFornecido, "gItemNaoFornecido",
                 &TEventoNFe::Gerar_gItemNaoFornecido);
    return det;
}

TOrtaXmlNode TEventoNFe::Gerar_Evento_AtualizacaoDataPrevisaoEntrega(const TInfEvento& ev) {
    TOrtaXmlNode det = detalheReforma(ev, "P19", "P20", "P21", "P22");
    // A plain date of 10 characters, without time or offset, so no time zone is involved here.
    anexar(det, campo(tcDat, "P23", "dPrevEntrega", 10, 10, 1, ev.detEvento.dPrevEntrega));
    return det;
}

TOrtaXmlNode TEventoNFe::Gerar_Evento_SolicApropCredPres(const TInfEvento& ev) {
    TOrtaXmlNode det = detalheReforma(ev, "P19", "HP20", "HP21", "P22");
    // Each item can carry a credit for either tax or for both; Gerar_gCredPres decides which
    // groups appear.
    listaReforma(det, ev.detEvento.gCredPres, "gCredPres", &TEventoNFe::Gerar_gCredPres);
    return det;
}

// Uses the gConsumo collection, whose items also refer to another document, unlike those of
// gConsumoZFM.
TOrtaXmlNode TEventoNFe::Gerar_Evento_DestItemConsPessoal(const TInfEvento& ev) {
    TOrtaXmlNode det = detalheReforma(ev, "P19", "HP20", "HP21", "P22");
    listaReforma(det, ev.detEvento.gConsumo, "gConsumo", &TEventoNFe::Gerar_gConsumo);
    return det;
}

// The buyer's side of the loss event, with its own collection and item builder. A change to the
// supplier's layout does not reach this one.
TOrtaXmlNode TEventoNFe::Gerar_Evento_PerecPerdaRouboTranspContrAdq(const TInfEvento& ev) {
    TOrtaXmlNode det = detalheReforma(ev, "P19", "HP20", "HP21", "P22");
    listaReforma(det, ev.detEvento.gPerecimento, "gPerecimento", &TEventoNFe::Gerar_gPerecimento);
    return det;
}

TOrtaXmlNode TEventoNFe::Gerar_Evento_AceiteDebitoApuracaoNotaCredito(const TInfEvento& ev) {
    TOrtaXmlNode det = detalheReforma(ev, "P19", "HP20", "HP21", "P22");
    // The number written is the enumerator's own value. Renumbering or reordering that enumeration
    // would change the message without any error at compile time.
    anexar(det, campo(tcInt, "P23", "indAceitacao", 1, 2, 1, static_cast<int>(ev.detEvento.indAceitacao)));
    return det;
}

// Same path as the other list kinds: frame first, then one gImobilizacao for each item, and the
// limit check last.
TOrtaXmlNode TEventoNFe::Gerar_Evento_ImobilizacaoItem(const TInfEvento& ev) {
    TOrtaXmlNode det = detalheReforma(ev, "P19", "HP20", "HP21", "P22");
    listaReforma(det, ev.detEvento.gImobilizacao, "gImobilizacao", &TEventoNFe::Gerar_gImobilizacao);
    return det;
}

TOrtaXmlNode TEventoNFe::Gerar_Evento_SolicApropCredCombustivel(const TInfEvento& ev) {
    TOrtaXmlNode det = detalheReforma(ev, "P19", "HP20", "HP21", "P22");
    // Fuel has its own collection and element name, gConsumoComb, and does not share the builder
    // of gConsumo.
    listaReforma(det, ev.detEvento.gConsumoComb, "gConsumoComb", &TEventoNFe::Gerar_gConsumoComb);
    return det;
}

TOrtaXmlNode TEventoNFe::Gerar_Evento_SolicApropCredBensServicos(const TInfEvento& ev) {
    TOrtaXmlNode det = detalheReforma(ev, "P19", "HP20", "HP21", "P22");
    // These items consist of the two credit amounts alone, without a stock group.
    listaReforma(det, ev.detEvento.gCredito, "gCredito", &TEventoNFe::Gerar_gCredito);
    return det;
}

// The IBS and the CBS manifestation share their layout: only the event code tells them apart.
TOrtaXmlNode
TEventoNFe::Gerar_Evento_ManifestacaoPedidoTransfCreditoIBSCBSOperacoesSucessao(const TInfEvento& ev) {
    TOrtaXmlNode det = detalheReforma(ev, "P19", "P20", "P21", "P22");
    // Here the acceptance goes through its conversion function and is written as one character,
    // whereas Gerar_Evento_AceiteDebitoApuracaoNotaCredito writes the same field from the
    // enumerator's value.
    anexar(det, campo(tcStr, "P23", "indAceitacao", 1, 1, 1,
                      OrtaDFe::Conversao::indAceitacaoToStr(ev.detEvento.indAceitacao)));
    return det;
}

namespace {

// A reform group element with its item number.
TOrtaXmlNode grupo(TOrtaXmlWriter& w, const char* tag, int nItem) {
    // A free function, so it needs the writer passed in to create the element. The item number is
    // an attribute and refers to a line of the note; it is not the position in the list.
    TOrtaXmlNode no = w.CreateElement(QString::fromUtf8(tag));
    no.setAttribute(QStringLiteral("nItem"), QString::number(nItem));
    return no;
}

} // namespace

// IBS and CBS have the same credit structure, so one builder serves both and the tag makes the
// difference. It writes all three fields without condition; the caller decides whether the group
// is wanted.
TOrtaXmlNode TEventoNFe::Gerar_gIBSgCBS(const char* tag, const TgIBSgCBS& g) {
    TOrtaXmlNode no = CreateElement(QString::fromUtf8(tag));
    anexar(no, campo(tcStr, "HP27", "cCredPres", 2, 2, 1, OrtaDFe::Conversao::cCredPresToStr(g.cCredPres),
                     "Código de Classificação do Crédito Presumido"));
    anexar(no, campo(tcDe2, "HP28", "pCredPres", 1, 7, 1, g.pCredPres));
    anexar(no, campo(tcDe2, "HP29", "vCredPres", 1, 15, 1, g.vCredPres));
    return no;
}

TOrtaXmlNode TEventoNFe::Gerar_gCredPres(const TgCredPresCollectionItem& item) {
    TOrtaXmlNode no = grupo(*this, "gCredPres", item.nItem);
    anexar(no, campo(tcDe2, "HP22", "vBC", 1, 15, 1, item.vBC));
    // The code cpNenhum marks a tax without credit, whatever rate or amount is stored beside it.
    // An item with a code for IBS and cpNenhum for CBS gives vBC and gIBS, with no gCBS.
    if (item.gIBS.cCredPres != TcCredPres::cpNenhum)
        anexar(no, Gerar_gIBSgCBS("gIBS", item.gIBS));
    if (item.gCBS.cCredPres != TcCredPres::cpNenhum)
        anexar(no, Gerar_gIBSgCBS("gCBS", item.gCBS));
    return no;
}

TOrtaXmlNode TEventoNFe::Gerar_gConsumo(const TgConsumoCollectionItem& item) {
    TOrtaXmlNode no = grupo(*this, "gConsumo", item.nItem);
    anexar(no, campo(tcDe2, "HP25", "vIBS", 1, 15, 1, item.vIBS));
    anexar(no, campo(tcDe2, "HP26", "vCBS", 1, 15, 1, item.vCBS));
    // The stock group is filled before it is appended to the item and is present for every item;
    // its quantity and unit are both required.
    TOrtaXmlNode estoque = CreateElement(QStringLiteral("gControleEstoque"));
    anexar(estoque, campo(tcDe4, "HP28", "qConsumo", 1, 15, 1, item.gControleEstoque.qConsumo));
    anexar(estoque, campo(tcStr, "HP29", "uConsumo", 1, 6, 1, item.gControleEstoque.uConsumo));
    no.appendChild(estoque);
    // Points to the line of another document. This nItem is a child element and belongs to that
    // document, while the nItem attribute of gConsumo belongs to the note of the event.
    TOrtaXmlNode ref = CreateElement(QStringLiteral("DFeReferenciado"));
    anexar(ref, campo(tcStr, "HP31", "chaveAcesso", 1, 44, 1, item.DFeReferenciado.chaveAcesso));
    anexar(ref, campo(tcInt, "HP32", "nItem", 1, 3, 1, item.DFeReferenciado.nItem));
    no.appendChild(ref);
    return no;
}

// Differs from Gerar_gConsumo in three ways: the field ids, the element names qtde and unidade in
// the stock group, and the absence of a referenced document. The two builders are therefore not
// interchangeable.
TOrtaXmlNode TEventoNFe::Gerar_gConsumoZFM(const TgConsumoZFMCollectionItem& item) {
    TOrtaXmlNode no = grupo(*this, "gConsumo", item.nItem);
    anexar(no, campo(tcDe2, "P25", "vIBS", 1, 15, 1, item.vIBS));
    anexar(no, campo(tcDe2, "P26", "vCBS", 1, 15, 1, item.vCBS));
    TOrtaXmlNode estoque = CreateElement(QStringLiteral("gControleEstoque"));
    anexar(estoque, campo(tcDe4, "P28", "qtde", 1, 15, 1, item.gControleEstoqueZFM.qtde));
    anexar(estoque, campo(tcStr, "P29", "unidade", 1, 6, 1, item.gControleEstoqueZFM.unidade));
    no.appendChild(estoque);
    return no;
}

// Tax amounts first, then the lost quantity with its unit in the stock group. The quantity is
// written as tcDe4, the amounts as tcDe2.
TOrtaXmlNode TEventoNFe::Gerar_gPerecimento(const TgPerecimentoCollectionItem& item) {
    TOrtaXmlNode no = grupo(*this, "gPerecimento", item.nItem);
    anexar(no, campo(tcDe2, "HP25", "vIBS", 1, 15, 1, item.vIBS));
    anexar(no, campo(tcDe2, "HP26", "vCBS", 1, 15, 1, item.vCBS));
    TOrtaXmlNode estoque = CreateElement(QStringLiteral("gControleEstoque"));
    anexar(estoque, campo(tcDe4, "HP28", "qPerecimento", 1, 15, 1, item.gControleEstoque.qPerecimento));
    anexar(estoque, campo(tcStr, "HP29", "uPerecimento", 1, 6, 1, item.gControleEstoque.uPerecimento));
    no.appendChild(estoque);
    return no;
}

TOrtaXmlNode TEventoNFe::Gerar_gPerecimentoForn(const TgPerecimentoFornCollectionItem& item) {
    TOrtaXmlNode no = grupo(*this, "gPerecimento", item.nItem);
    anexar(no, campo(tcDe2, "P25", "vIBS", 1, 15, 1, item.vIBS));
    anexar(no, campo(tcDe2, "P26", "vCBS", 1, 15, 1, item.vCBS));
    // The supplier's stock group has vIBS and vCBS of its own, read from gControleEstoque and not
    // from the item. The same names thus appear at two levels with separate values, and neither is
    // derived from the other here.
    const TgControleEstoquePerecimentoForn& e = item.gControleEstoque;
    TOrtaXmlNode estoque = CreateElement(QStringLiteral("gControleEstoque"));
    anexar(estoque, campo(tcDe4, "P28", "qPerecimento", 1, 15, 1, e.qPerecimento));
    anexar(estoque, campo(tcStr, "P29", "uPerecimento", 1, 6, 1, e.uPerecimento));
    anexar(estoque, campo(tcDe2, "P31", "vIBS", 1, 15, 1, e.vIBS));
    anexar(estoque, campo(tcDe2, "P32", "vCBS", 1, 15, 1, e.vCBS));
    no.appendChild(estoque);
    return no;
}

// Same shape as Gerar_gPerecimento, with the quantity and unit of the goods turned into fixed
// assets. The names qImobilizado and uImobilizado are part of the layout.
TOrtaXmlNode TEventoNFe::Gerar_gImobilizacao(const TgImobilizacaoCollectionItem& item) {
    TOrtaXmlNode no = grupo(*this, "gImobilizacao", item.nItem);
    anexar(no, campo(tcDe2, "HP25", "vIBS", 1, 15, 1, item.vIBS));
    anexar(no, campo(tcDe2, "HP26", "vCBS", 1, 15, 1, item.vCBS));
    TOrtaXmlNode estoque = CreateElement(QStringLiteral("gControleEstoque"));
    anexar(estoque, campo(tcDe4, "HP28", "qImobilizado", 1, 15, 1, item.gControleEstoque.qImobilizado));
    anexar(estoque, campo(tcStr, "HP29", "uImobilizado", 1, 6, 1, item.gControleEstoque.uImobilizado));
    no.appendChild(estoque);
    return no;
}

// Fuel version of the consumption item: the quantity and unit are called qComb and uComb, and
// there is no referenced document as in Gerar_gConsumo.
TOrtaXmlNode TEventoNFe::Gerar_gConsumoComb(const TgConsumoCombCollectionItem& item) {
    TOrtaXmlNode no = grupo(*this, "gConsumoComb", item.nItem);
    anexar(no, campo(tcDe2, "HP25", "vIBS", 1, 15, 1, item.vIBS));
    anexar(no, campo(tcDe2, "HP26", "vCBS", 1, 15, 1, item.vCBS));
    TOrtaXmlNode estoque = CreateElement(QStringLiteral("gControleEstoque"));
    anexar(estoque, campo(tcDe4, "HP28", "qComb", 1, 15, 1, item.gControleEstoque.qComb));
    anexar(estoque, campo(tcStr, "HP29", "uComb", 1, 6, 1, item.gControleEstoque.uComb));
    no.appendChild(estoque);
    return no;
}

// The amounts are called vCredIBS and vCredCBS, not vIBS and vCBS as in the neighbouring groups,
// because they are the credit asked for.
TOrtaXmlNode TEventoNFe::Gerar_gCredito(const TgCreditoCollectionItem& item) {
    TOrtaXmlNode no = grupo(*this, "gCredito", item.nItem);
    anexar(no, campo(tcDe2, "HP25", "vCredIBS", 1, 15, 1, item.vCredIBS));
    anexar(no, campo(tcDe2, "HP26", "vCredCBS", 1, 15, 1, item.vCredCBS));
    return no;
}

TOrtaXmlNode TEventoNFe::Gerar_gItemNaoFornecido(const TgItemNaoFornecidoCollectionItem& item) {
    TOrtaXmlNode no = grupo(*this, "gItemNaoFornecido", item.nItem);
    anexar(no, campo(tcDe2, "P24", "vIBS", 1, 15, 1, item.vIBS));
    anexar(no, campo(tcDe2, "P25", "vCBS", 1, 15, 1, item.vCBS));
    TOrtaXmlNode estoque = CreateElement(QStringLiteral("gControleEstoque"));
    // The quantity may have 14 characters here, one fewer than in the other stock groups, so the
    // limit should not be copied from them.
    anexar(estoque, campo(tcDe4, "P28", "qNaoFornecida", 1, 14, 1, item.gControleEstoque.qNaoFornecida));
    anexar(estoque, campo(tcStr, "P29", "uNaoFornecida", 1, 6, 1, item.gControleEstoque.uNaoFornecida));
    no.appendChild(estoque);
    return no;
}

} // namespace ortaga::fiscal::nfe
