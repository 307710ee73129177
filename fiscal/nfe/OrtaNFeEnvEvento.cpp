/*
 * Prepares a batch of NF-e events for sending and turns the answer into a result and a
 * procEventoNFe document for each accepted event. The reading functions fill the event structures
 * from XML and serve TRetEventoNFe::LerXml, while two tables choose the destination and the detail
 * schema by kind of event. TNFeEnvEvento works on the caller's batch by reference: DefinirURL
 * fixes layout and environment from the first event, DefinirDadosMsg uses both and writes the
 * generated Ids back, and TratarResposta needs those Ids to find each signed event in DadosMsg. A
 * batch is therefore treated as having one kind and one environment.
 */
#include "OrtaNFeEnvEvento.h"

#include "Erro.h"
#include "OrtaDFeUtil.h"
#include "OrtaNFeInterno.h"
#include "OrtaNFeLeituraXml.h"
#include "OrtaNFeNotasFiscais.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

namespace ortaga::fiscal::nfe {

namespace {

using No = TOrtaXmlNode;
using enum TOrtaTipoEvento;
using enum TOrtaTipoCampo;

// ---- reading

QDateTime dataHoraTag(const No& no, const char* tag, TOrtaTipoCampo tipo = tcDatHor) {
    return internal::dataHora(no, tag, tipo);
}
// Tells an absent tag from an empty one. Readers use it to leave the default of an enum field in
// place when the XML does not carry the field.
bool tem(const No& no, const char* tag) {
    return !no.childByName(QLatin1String(tag)).isNull();
}
// A missing or unreadable amount becomes the default Currency, so the caller cannot tell it from
// an amount sent with that same value.
Currency dinheiro(const No& no, const char* tag) {
    return Currency::parse(OrtaUtil::SeparadorDecimalPonto(textoDe(no, tag))).value_or(Currency());
}
// N is the number of decimals of the target field: 6 for the coordinates, 4 for quantities and
// percentages. Text that does not parse gives the default value, as in dinheiro.
template <int N> ortaga::Decimal<N> dec(const No& no, const char* tag) {
    return ortaga::Decimal<N>::parse(OrtaUtil::SeparadorDecimalPonto(textoDe(no, tag)))
        .value_or(ortaga::Decimal<N>());
}
// The success flag of the converter is dropped, so a code it does not know yields whatever it
// returns for that case. Where the tag is optional, most callers test it with tem first.
template <typename E> E codigo(E (*conv)(bool&, const QString&), const No& no, const char* tag) {
    bool ok = false;
    return conv(ok, textoDe(no, tag));
}
TOrtaTipoEvento tipoEvento(const No& no) {
    bool ok = false;
    return dfeConversao::StrToTpEventoDFe(ok, textoDe(no, "tpEvento"), QStringLiteral("NFe"));
}

// One reader for the whole family of tax-reform groups: each item gets its position as nItem.
template <typename Lista, typename Ler>
void lerGrupos(const No& det, const char* tag, Lista& lista, Ler ler) {
    // Counts from 1 in each call, whatever the list already holds: three groups get 1, 2 and 3. An
    // nItem in the XML is not looked at here.
    int n = 0;
    for (const No& g : det.childNodes(QLatin1String(tag))) {
        auto& item = lista.New();
        item.nItem = ++n;
        ler(g, item);
    }
}

// The plain text and date-time fields of a detail, by tag.
struct TextoDetalhe {
    // A tag paired with a pointer to the member it fills, so one loop can read all such fields. A
    // new plain text field needs one more row in the table and no other code.
    const char* tag;
    QString TDetEvento::*membro;
};
// Every row is read for every kind of event, so a field listed here needs no case in
// lerGruposDoTipo.
constexpr TextoDetalhe kTextosDetalhe[] = {
    {"descEvento", &TDetEvento::descEvento},
    {"xCorrecao", &TDetEvento::xCorrecao},
    {"nProt", &TDetEvento::nProt},
    {"xJust", &TDetEvento::xJust},
    {"verAplic", &TDetEvento::verAplic},
    {"IE", &TDetEvento::IE},
    {"nDoc", &TDetEvento::nDoc},
    {"xNome", &TDetEvento::xNome},
    {"hashComprovante", &TDetEvento::hashComprovante},
    {"nProtEvento", &TDetEvento::nProtEvento},
    {"idPedidoCancelado", &TDetEvento::idPedidoCancelado},
    {"xJustMotivo", &TDetEvento::xJustMotivo},
    {"hashTentativaEntrega", &TDetEvento::hashTentativaEntrega},
};
// The same pairing for date-time members. They have their own table because a pointer to member
// carries the type of the member.
struct DataHoraDetalhe {
    const char* tag;
    QDateTime TDetEvento::*membro;
};
constexpr DataHoraDetalhe kDatasDetalhe[] = {
    {"dhEmi", &TDetEvento::dhEmi},
    {"dhEntrega", &TDetEvento::dhEntrega},
    {"dhHashComprovante", &TDetEvento::dhHashComprovante},
    {"dhTentativaEntrega", &TDetEvento::dhTentativaEntrega},
    {"dhHashTentativaEntrega", &TDetEvento::dhHashTentativaEntrega},
};

// Reads the fields that do not depend on the kind of event. The enum fields are converted only
// when their tag is there, so that an absent one keeps the default of TDetEvento.
void lerCamposDetalhe(const No& det, TDetEvento& d) {
    d.versao = det.attribute(QStringLiteral("versao"));
    for (const TextoDetalhe& c : kTextosDetalhe)
        d.*c.membro = textoDe(det, c.tag);
    for (const DataHoraDetalhe& c : kDatasDetalhe)
        d.*c.membro = dataHoraTag(det, c.tag);
    d.SetxCondUso(textoDe(det, "xCondUso"));
    d.cOrgaoAutor = inteiroDe(det, "cOrgaoAutor");
    if (tem(det, "tpAutor"))
        d.tpAutor = codigo(dfeConversaoNFe::StrToTipoAutor, det, "tpAutor");
    if (tem(det, "tpNF"))
        d.tpNF = codigo(dfeConversao::StrToTpNF, det, "tpNF");
    d.latGPS = dec<6>(det, "latGPS");
    d.longGPS = dec<6>(det, "longGPS");
    if (tem(det, "tpAutorizacao"))
        d.tpAutorizacao = codigo(dfeConversaoNFe::StrToAutorizacao, det, "tpAutorizacao");
    d.nTentativa = inteiroDe(det, "nTentativa");
    if (tem(det, "tpMotivo"))
        d.tpMotivo = codigo(dfeConversaoNFe::StrTotpMotivo, det, "tpMotivo");
}

void lerDestinatarioEItens(const No& det, TDetEvento& d) {
    if (const No dest = det.childByName(QStringLiteral("dest"))) {
        d.dest.UF = textoDe(dest, "UF");
        d.dest.CNPJCPF = OrtaXmlBase::ObterConteudoTagCNPJCPF(dest);
        d.dest.idEstrangeiro = textoDe(dest, "idEstrangeiro");
        d.dest.IE = textoDe(dest, "IE");
        // These three totals lie inside dest in the XML but belong to the detail itself in memory,
        // not to d.dest. Without a dest group they keep their previous values.
        d.vNF = dinheiro(dest, "vNF");
        d.vICMS = dinheiro(dest, "vICMS");
        d.vST = dinheiro(dest, "vST");
    }
    // childByName gives one node, so at most one autXML entry is read, although the target is a
    // list.
    if (const No aut = det.childByName(QStringLiteral("autXML")))
        d.autXML.New().CNPJCPF = OrtaXmlBase::ObterConteudoTagCNPJCPF(aut);
    for (const No& item : det.childNodes(QStringLiteral("itemPedido"))) {
        auto& p = d.itemPedido.New();
        // toInt gives 0 when numItem is missing or is not a number.
        p.numItem = item.attribute(QStringLiteral("numItem")).toInt();
        p.qtdeItem = dinheiro(item, "qtdeItem");
    }
}

void lerPagamentos(const No& det, TDetEvento& d) {
    for (const No& pag : det.childNodes(QStringLiteral("detPag"))) {
        auto& p = d.detPag.New();
        // Converted without a test for the tag, unlike tPag and tBand: if indPag is absent the
        // converter gets the text of a missing tag and its result is stored.
        p.indPag = codigo(dfeConversaoNFe::StrToIndpag, pag, "indPag");
        if (tem(pag, "tPag"))
            p.tPag = codigo(dfeConversaoNFe::StrToFormaPagamento, pag, "tPag");
        p.xPag = textoDe(pag, "xPag");
        p.vPag = dinheiro(pag, "vPag");
        p.dPag = internal::data(pag, "dPag");
        p.CNPJPag = textoDe(pag, "CNPJPag");
        p.UFPag = textoDe(pag, "UFPag");
        p.CNPJIF = textoDe(pag, "CNPJIF");
        if (tem(pag, "tBand"))
            p.tBand = codigo(dfeConversaoNFe::StrToBandeiraCartao, pag, "tBand");
        p.cAut = textoDe(pag, "cAut");
        p.CNPJReceb = textoDe(pag, "CNPJReceb");
        p.UFReceb = textoDe(pag, "UFReceb");
    }
}

// The groups that only one kind of event carries.
void lerGruposDoTipo(const No& det, TOrtaTipoEvento tipo, TDetEvento& d) {
    // The stock group has the same name in each kind that has one, but its quantity and unit tags
    // differ. Only the lookup is shared, and each case reads its own fields.
    auto estoque = [](const No& g) { return g.childByName(QStringLiteral("gControleEstoque")); };
    // The kind must already be known, because one tag can mean different structures: gConsumo and
    // gPerecimento each feed two separate lists, depending on the event.
    switch (tipo) {
    case teCancSubst:
        d.chNFeRef = textoDe(det, "chNFeRef");
        break;
    case teCancGenerico:
        d.tpEventoAut = textoDe(det, "tpEventoAut");
        d.nProtEvento = textoDe(det, "nProtEvento");
        break;
    case teAceiteDebitoApuracaoNotaCredito:
    case teManifPedTransfCredIBSSucessao:
    case teManifPedTransfCredCBSSucessao:
        // The result of the conversion goes straight into the field by reference, and the success
        // flag is not used.
        OrtaDFe::Conversao::TryStrToIndAceitacao(textoDe(det, "indAceitacao"), d.indAceitacao);
        break;
    case teAtualizacaoDataPrevisaoEntrega:
        d.dPrevEntrega = internal::data(det, "dPrevEntrega");
        break;
    case teDestItemConsPessoal:
        lerGrupos(det, "gConsumo", d.gConsumo, [&](const No& g, TgConsumoCollectionItem& it) {
            it.vIBS = dinheiro(g, "vIBS");
            it.vCBS = dinheiro(g, "vCBS");
            if (const No e = estoque(g)) {
                it.gControleEstoque.qConsumo = dec<4>(e, "qConsumo");
                it.gControleEstoque.uConsumo = textoDe(e, "uConsumo");
            }
            if (const No r = g.childByName(QStringLiteral("DFeReferenciado"))) {
                it.DFeReferenciado.nItem = inteiroDe(r, "nItem");
                it.DFeReferenciado.chaveAcesso = textoDe(r, "chaveAcesso");
            }
        });
        break;
    case teImporALCZFM:
        // Same gConsumo tag as in the personal consumption event, but its stock group has qtde and
        // unidade, so the items go to a list with its own type.
        lerGrupos(det, "gConsumo", d.gConsumoZFM, [&](const No& g, TgConsumoZFMCollectionItem& it) {
            it.vIBS = dinheiro(g, "vIBS");
            it.vCBS = dinheiro(g, "vCBS");
            if (const No e = estoque(g)) {
                it.gControleEstoqueZFM.qtde = dec<4>(e, "qtde");
                it.gControleEstoqueZFM.unidade = textoDe(e, "unidade");
            }
        });
        break;
    case teSolicApropCredCombustivel:
        lerGrupos(det, "gConsumoComb", d.gConsumoComb, [&](const No& g, TgConsumoCombCollectionItem& it) {
            it.vIBS = dinheiro(g, "vIBS");
            it.vCBS = dinheiro(g, "vCBS");
            if (const No e = estoque(g)) {
                it.gControleEstoque.qComb = dec<4>(e, "qComb");
                it.gControleEstoque.uComb = textoDe(e, "uComb");
            }
        });
        break;
    case teSolicApropCredBensServicos:
        lerGrupos(det, "gCredito", d.gCredito, [&](const No& g, TgCreditoCollectionItem& it) {
            it.vCredIBS = dinheiro(g, "vCredIBS");
            it.vCredCBS = dinheiro(g, "vCredCBS");
        });
        break;
    case teSolicApropCredPres:
        lerGrupos(det, "gCredPres", d.gCredPres, [&](const No& g, TgCredPresCollectionItem& it) {
            it.vBC = dinheiro(g, "vBC");
            // Works on the current gCredPres node through the capture, so the IBS and CBS halves
            // are read by the same code. A half that is absent leaves its target at the defaults.
            auto lerCredito = [&](const char* tag, TgIBSgCBS& c) {
                if (const No x = g.childByName(QLatin1String(tag))) {
                    // The number in the XML is taken as the enum value itself, without a
                    // converter, so the values of TcCredPres have to stay equal to the codes.
                    c.cCredPres = static_cast<TcCredPres>(inteiroDe(x, "cCredPres"));
                    c.pCredPres = dec<4>(x, "pCredPres");
                    c.vCredPres = dinheiro(x, "vCredPres");
                }
            };
            lerCredito("gIBS", it.gIBS);
            lerCredito("gCBS", it.gCBS);
        });
        break;
    case teImobilizacaoItem:
        lerGrupos(det, "gImobilizacao", d.gImobilizacao, [&](const No& g, TgImobilizacaoCollectionItem& it) {
            it.vIBS = dinheiro(g, "vIBS");
            it.vCBS = dinheiro(g, "vCBS");
            if (const No e = estoque(g)) {
                it.gControleEstoque.qImobilizado = dec<4>(e, "qImobilizado");
                it.gControleEstoque.uImobilizado = textoDe(e, "uImobilizado");
            }
        });
        break;
    case teFornecNaoRealizPagAntec:
        lerGrupos(det, "gItemNaoFornecido", d.gItemNaoFornecido,
                  [&](const No& g, TgItemNaoFornecidoCollectionItem& it) {
                      it.vIBS = dinheiro(g, "vIBS");
                      it.vCBS = dinheiro(g, "vCBS");
                      if (const No e = estoque(g)) {
                          it.gControleEstoque.qNaoFornecida = dec<4>(e, "qNaoFornecida");
                          it.gControleEstoque.uNaoFornecida = textoDe(e, "uNaoFornecida");
                      }
                  });
        break;
    case tePerecPerdaRouboFurtoTranspContratAqu:
        lerGrupos(det, "gPerecimento", d.gPerecimento, [&](const No& g, TgPerecimentoCollectionItem& it) {
            it.vIBS = dinheiro(g, "vIBS");
            it.vCBS = dinheiro(g, "vCBS");
            if (const No e = estoque(g)) {
                it.gControleEstoque.qPerecimento = dec<4>(e, "qPerecimento");
                it.gControleEstoque.uPerecimento = textoDe(e, "uPerecimento");
            }
        });
        break;
    case tePerecPerdaRouboFurtoTranspContratFornec:
        // The supplier's variant of gPerecimento. Amounts occur at two levels: vIBS and vCBS of
        // the item, and a second pair inside the stock group. They are kept apart and neither is
        // derived from the other.
        lerGrupos(det, "gPerecimento", d.gPerecimentoForn,
                  [&](const No& g, TgPerecimentoFornCollectionItem& it) {
                      it.vIBS = dinheiro(g, "vIBS");
                      it.vCBS = dinheiro(g, "vCBS");
                      if (const No e = estoque(g)) {
                          it.gControleEstoque.qPerecimento = dec<4>(e, "qPerecimento");
                          it.gControleEstoque.uPerecimento = textoDe(e, "uPerecimento");
                          it.gControleEstoque.vIBS = dinheiro(e, "vIBS");
                          it.gControleEstoque.vCBS = dinheiro(e, "vCBS");
                      }
                  });
        break;
    // The remaining kinds have no group of their own here; what they carry is read by the common
    // functions.
    default:
        break;
    }
}

// The lists of the detail are extended with New and not emptied first, so d is expected to be
// fresh. Reading twice into the same detail would double its payments and items.
void lerDetalhe(const No& det, TOrtaTipoEvento tipo, TDetEvento& d) {
    lerCamposDetalhe(det, d);
    lerDestinatarioEItens(det, d);
    lerPagamentos(det, d);
    lerGruposDoTipo(det, tipo, d);
}

// A null node leaves ev as it was. LerXml relies on this, since it passes the result of a chain of
// lookups without testing each step.
void lerEvento(const No& inf, TInfEvento& ev) {
    if (inf.isNull())
        return;
    ev.Id = inf.attribute(QStringLiteral("Id"));
    ev.SetcOrgao(inteiroDe(inf, "cOrgao"));
    bool ok = false;
    ev.tpAmb = dfeConversao::StrToTpAmb(ok, textoDe(inf, "tpAmb"));
    // The party may be identified by CNPJ or CPF; whichever is found ends up in the field named
    // CNPJ.
    ev.CNPJ = OrtaXmlBase::ObterConteudoTagCNPJCPF(inf);
    ev.chNFe = textoDe(inf, "chNFe");
    ev.dhEvento = dataHoraTag(inf, "dhEvento");
    // Must be read before the detail: lerDetalhe uses it to decide which groups to look for.
    ev.tpEvento = tipoEvento(inf);
    ev.nSeqEvento = inteiroDe(inf, "nSeqEvento");
    ev.versaoEvento = textoDe(inf, "verEvento");
    if (const No det = inf.childByName(QStringLiteral("detEvento")))
        lerDetalhe(det, ev.tpEvento, ev.detEvento);
}

void lerResposta(const No& raiz, TRetEventoNFe& r) {
    r.versao = raiz.attribute(QStringLiteral("versao"));
    r.idLote =
        OrtaXmlBase::ObterConteudoTag(raiz.childByName(QStringLiteral("idLote")), tcInt64).toLongLong();
    bool ok = false;
    if (tem(raiz, "tpAmb"))
        r.tpAmb = dfeConversao::StrToTpAmb(ok, textoDe(raiz, "tpAmb"));
    r.verAplic = textoDe(raiz, "verAplic");
    r.cOrgao = inteiroDe(raiz, "cOrgao");
    r.cStat = inteiroDe(raiz, "cStat");
    r.xMotivo = textoDe(raiz, "xMotivo");
    // A retEvento without infEvento adds no entry, so an index in r.retEvento can be lower than
    // the position of the element in the answer.
    for (const No& ret : raiz.childNodes(QStringLiteral("retEvento"))) {
        const No inf = ret.childByName(QStringLiteral("infEvento"));
        if (inf.isNull())
            continue;
        TRetInfEvento& it = r.retEvento.New().RetInfEvento;
        // Kept as XML because TratarResposta later places this piece inside the retEvento of the
        // final document.
        it.XML = inf.outerXml().toUtf8();
        it.Id = inf.attribute(QStringLiteral("Id"));
        it.tpAmb = dfeConversao::StrToTpAmb(ok, textoDe(inf, "tpAmb"));
        it.verAplic = textoDe(inf, "verAplic");
        it.cOrgao = inteiroDe(inf, "cOrgao");
        it.cStat = inteiroDe(inf, "cStat");
        it.xMotivo = textoDe(inf, "xMotivo");
        it.chNFe = textoDe(inf, "chNFe");
        it.tpEvento = tipoEvento(inf);
        it.xEvento = textoDe(inf, "xEvento");
        it.nSeqEvento = inteiroDe(inf, "nSeqEvento");
        // The recipient may come as CNPJ or CPF, and the one field holds either. CNPJDest wins if
        // its tag is there, even when empty.
        it.CNPJDest = tem(inf, "CNPJDest") ? textoDe(inf, "CNPJDest") : textoDe(inf, "CPFDest");
        it.emailDest = textoDe(inf, "emailDest");
        it.cOrgaoAutor = inteiroDe(inf, "cOrgaoAutor");
        it.dhRegEvento = dataHoraTag(inf, "dhRegEvento");
        it.nProt = textoDe(inf, "nProt");
        for (const No& p : inf.childNodes(QStringLiteral("chNFePend")))
            it.chNFePend.New().ChavePend = p.content();
    }
}

// The element `tag` whose start tag holds `marca`, cut from the text as it stands.
QString recortar(const QString& texto, const QString& tag, const QString& marca = QString()) {
    // Works on text and not on parsed nodes because the signature covers the event as it was
    // written; writing it out again from a tree could change it. With tag infEvento, "<infEvento
    // Id=..." fits, while "<infEventoX" is rejected by the character after the name.
    const QString abre = QLatin1Char('<') + tag;
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    for (qsizetype p = texto.indexOf(abre); p >= 0; p = texto.indexOf(abre, p + 1)) {
        // At the very end of the text there is no next character. The null QChar then fails the
        // test below instead of reading past the end.
        const QChar depois = p + abre.size() < texto.size() ? texto.at(p + abre.size()) : QChar();
        if (depois != QLatin1Char(' ') && depois != QLatin1Char('>'))
            continue;
        const qsizetype fimInicio = texto.indexOf(QLatin1Char('>'), p);
        if (fimInicio < 0)
            return {};
        // The mark is looked for in the start tag alone, up to its ">". The same text deeper in
        // the element does not select it.
        if (!marca.isEmpty() && !QStringView(texto).mid(p, fimInicio - p).contains(marca))
            continue;
        // Takes the first closing tag after the start tag, so the element must not contain another
        // of the same name. Without a closing tag the result is empty.
        const qsizetype f = texto.indexOf(fecha, fimInicio);
        return f < 0 ? QString() : texto.mid(p, f + fecha.size() - p);
    }
    return {};
}

// Kinds of event and where they go: the state of the key, the national environment, or the SVRS.
enum class Rota : std::uint8_t { Estado, Nacional, SVRS, SVRSParaNFe };

// Kinds without a row are sent to the national environment by rotaDe, so a new kind that belongs
// to a state or to the SVRS must be added here. teEPECNFe has no row and takes the national route
// unless DefinirURL handles it first.
constexpr std::pair<TOrtaTipoEvento, Rota> kRotas[] = {
    {teCCe, Rota::Estado},
    {teCancelamento, Rota::Estado},
    {tePedProrrog1, Rota::Estado},
    {tePedProrrog2, Rota::Estado},
    {teCanPedProrrog1, Rota::Estado},
    {teCanPedProrrog2, Rota::Estado},
    {teCancSubst, Rota::Estado},
    {teInsucessoEntregaNFe, Rota::SVRS},
    {teCancInsucessoEntregaNFe, Rota::SVRS},
    {teConcFinanceira, Rota::SVRSParaNFe},
    {teCancConcFinanceira, Rota::SVRSParaNFe},
    {teCancGenerico, Rota::SVRS},
    {tePagIntegLibCredPresAdq, Rota::SVRS},
    {teImporALCZFM, Rota::SVRS},
    {tePerecPerdaRouboFurtoTranspContratFornec, Rota::SVRS},
    {teFornecNaoRealizPagAntec, Rota::SVRS},
    {teSolicApropCredPres, Rota::SVRS},
    {teDestItemConsPessoal, Rota::SVRS},
    {tePerecPerdaRouboFurtoTranspContratAqu, Rota::SVRS},
    {teAceiteDebitoApuracaoNotaCredito, Rota::SVRS},
    {teImobilizacaoItem, Rota::SVRS},
    {teSolicApropCredCombustivel, Rota::SVRS},
    {teSolicApropCredBensServicos, Rota::SVRS},
    {teManifPedTransfCredIBSSucessao, Rota::SVRS},
    {teManifPedTransfCredCBSSucessao, Rota::SVRS},
    {teAtualizacaoDataPrevisaoEntrega, Rota::SVRS},
};

Rota rotaDe(TOrtaTipoEvento tipo) {
    for (const auto& [t, r] : kRotas)
        if (t == tipo)
            return r;
    return Rota::Nacional; // manifestations, EPEC, delivery proofs and the rest
}

// The detail schema of each kind the batch can be validated with.
constexpr std::pair<TOrtaTipoEvento, TSchemaNFe> kSchemas[] = {
    {teCCe, TSchemaNFe::schEnvCCe},
    {teCancelamento, TSchemaNFe::schcancNFe},
    {teManifDestConfirmacao, TSchemaNFe::schManifDestConfirmacao},
    {teManifDestCiencia, TSchemaNFe::schManifDestCiencia},
    {teManifDestDesconhecimento, TSchemaNFe::schManifDestDesconhecimento},
    {teManifDestOperNaoRealizada, TSchemaNFe::schManifDestOperNaoRealizada},
    {teEPECNFe, TSchemaNFe::schEnvEPEC},
    {tePedProrrog1, TSchemaNFe::schPedProrrog1},
    {tePedProrrog2, TSchemaNFe::schPedProrrog2},
    {teCanPedProrrog1, TSchemaNFe::schCanPedProrrog1},
    {teCanPedProrrog2, TSchemaNFe::schCanPedProrrog2},
    {teCancSubst, TSchemaNFe::schCancSubst},
    {teComprEntregaNFe, TSchemaNFe::schCompEntrega},
    {teCancComprEntregaNFe, TSchemaNFe::schCancCompEntrega},
    {teAtorInteressadoNFe, TSchemaNFe::schAtorInteressadoNFe},
    {teInsucessoEntregaNFe, TSchemaNFe::schInsucessoEntregaNFe},
    {teCancInsucessoEntregaNFe, TSchemaNFe::schCancInsucessoEntregaNFe},
    {teConcFinanceira, TSchemaNFe::schConcFinanceira},
    {teCancConcFinanceira, TSchemaNFe::schCancConcFinanceira},
    {teCancGenerico, TSchemaNFe::schCancGenerico},
    {tePagIntegLibCredPresAdq, TSchemaNFe::schPagIntegLibCredPresAdq},
    {teImporALCZFM, TSchemaNFe::schImporALCZFM},
    {tePerecPerdaRouboFurtoTranspContratFornec, TSchemaNFe::schPerecPerdaRouboFurtoTranspContratFornec},
    {teFornecNaoRealizPagAntec, TSchemaNFe::schFornecNaoRealizPagAntec},
    {teSolicApropCredPres, TSchemaNFe::schSolicApropCredPres},
    {teDestItemConsPessoal, TSchemaNFe::schDestItemConsPessoal},
    {tePerecPerdaRouboFurtoTranspContratAqu, TSchemaNFe::schPerecPerdaRouboFurtoTranspContratAqu},
    {teAceiteDebitoApuracaoNotaCredito, TSchemaNFe::schAceiteDebitoApuracaoNotaCredito},
    {teImobilizacaoItem, TSchemaNFe::schImobilizacaoItem},
    {teSolicApropCredCombustivel, TSchemaNFe::schSolicApropCredCombustivel},
    {teSolicApropCredBensServicos, TSchemaNFe::schSolicApropCredBensServicos},
    {teManifPedTransfCredIBSSucessao, TSchemaNFe::schManifPedTransfCredIBSSucessao},
    {teManifPedTransfCredCBSSucessao, TSchemaNFe::schManifPedTransfCredCBSSucessao},
    {teAtualizacaoDataPrevisaoEntrega, TSchemaNFe::schAtualizacaoDataPrevisaoEntrega},
};

} // namespace

QString SeparaDadosSoap(const QString& resposta, std::initializer_list<const char*> elementos) {
    // Through the XML parser and its limits: an answer that is not XML gives nothing, whatever its size.
    TOrtaXmlDocument doc;
    try {
        doc.loadFromXml(resposta);
    } catch (const EOrtaException&) {
        return {};
    }
    // The order of the names is the order of preference: the first one found anywhere below the
    // root decides, and later names are not tried even if its content is empty.
    for (const char* e : elementos) {
        const No achado = doc.root().findDescendant(QLatin1String(e));
        if (achado.isNull())
            continue;
        const QList<No> filhos = achado.childNodes();
        // A result given as text (escaped XML) is that text; otherwise the elements inside, each with the
        // namespaces it uses declared on itself.
        if (filhos.isEmpty())
            return achado.content();
        QString r;
        // The children are imported into a second document before being written, so that each
        // piece can stand without the envelope around it. Several children are joined one after
        // the other.
        TOrtaXmlDocument copia;
        for (const No& f : filhos)
            r += copia.importNode(f).outerXml();
        return r;
    }
    return {};
}

// ---- TRetEventoNFe

bool TRetEventoNFe::LerXml() {
    // Returns before anything is touched, so the object keeps what it held.
    if (XmlRetorno.trimmed().isEmpty())
        return false;
    try {
        TOrtaXmlDocument doc;
        doc.loadFromXml(XmlRetorno);
        const No raiz = doc.root();
        const QString nome = raiz.name();
        // Both roots hold an event, and the same element may also carry retEvento entries, so both
        // readers run. childByName takes one evento: of a batch with several, this fills InfEvento
        // from a single one.
        if (nome == QLatin1String("procEventoNFe") || nome == QLatin1String("envEvento")) {
            versao = raiz.attribute(QStringLiteral("versao"));
            lerEvento(raiz.childByName(QStringLiteral("evento")).childByName(QStringLiteral("infEvento")),
                      InfEvento);
            lerResposta(raiz, *this);
        } else if (nome == QLatin1String("retEnvEvento")) {
            lerResposta(raiz, *this);
        } else if (nome == QLatin1String("evento")) {
            lerEvento(raiz.childByName(QStringLiteral("infEvento")), InfEvento);
        }
        // Looks at direct children of the root and stops at the first match, so a signature deeper
        // inside, such as that of an event in a procEventoNFe, is not read here.
        for (const No& s : raiz.childNodes(QStringLiteral("Signature")))
            if (s.name() == QLatin1String("Signature")) {
                OrtaXmlBase::LerSignature(s, signature);
                break;
            }
        // True says that the text was read without an exception, not that the root was one of the
        // known names.
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- TNFeEnvEvento

TNFeEnvEvento::TNFeEnvEvento(TOrtaNFe& owner, TEventoNFe& evento) : TNFeWebService(owner), FPEvento(evento) {
    // The event batch is held by reference: the caller's object must outlive this one, and the Ids
    // and results are written into it.
    TNFeEnvEvento::Clear();
}

// Resets the state of the service and the last answer. The caller's events and idLote are left
// alone, so this can run between filling the batch and sending it.
void TNFeEnvEvento::Clear() {
    TNFeWebService::Clear();
    FPStatus = TStatusOrtaNFe::stNFeEvento;
    FPLayout = TLayOut::LayNFeEvento;
    ArqEnv = QStringLiteral("ped-eve");
    ArqResp = QStringLiteral("eve");
    cStat = 0;
    xMotivo.clear();
    CNPJ.clear();
    TpAmb = FPConfiguracoesNFe.WebServices().Ambiente;
    m_retorno = std::make_unique<TRetEventoNFe>();
}

QString TNFeEnvEvento::GerarPathEvento(const QString& ACNPJ, const QString& AIE) {
    // An empty batch has no first event to ask, so the path is requested for the unmapped kind.
    const TOrtaTipoEvento tipo =
        FPEvento.Evento.Count() > 0 ? FPEvento.Evento[0].InfEvento.tpEvento : teNaoMapeado;
    return FPConfiguracoesNFe.Arquivos().GetPathEvento(tipo, ACNPJ, AIE);
}

void TNFeEnvEvento::DefinirURL() {
    // Checked before the first event is indexed below.
    if (FPEvento.Evento.Count() == 0)
        throw EOrtaNFeException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    // The first event speaks for the whole batch: its kind gives the route, its key the model and
    // state, and its environment becomes TpAmb, which DefinirDadosMsg writes into every event.
    const TInfEvento& ev = FPEvento.Evento[0].InfEvento;
    FPLayout = TLayOut::LayNFeEvento;
    CNPJ = ev.CNPJ;
    TpAmb = ev.tpAmb;
    IE = ev.detEvento.IE;
    const QString modelo = dfeConversaoNFe::ModeloDFToPrefixo(ModeloDFe(ev.chNFe));
    const int ufChave = OrtaDFeUtil::ExtrairUFChaveAcesso(ev.chNFe);
    QString uf = SiglaUF(ufChave);
    TGeralConfNFe& g = FPConfiguracoesNFe.Geral();
    // This combination skips the route table, so the state of the key is kept. The same event
    // under any other configuration has no row in kRotas and goes to the national environment.
    if (ev.tpEvento == teEPECNFe && FPConfiguracoesNFe.WebServices().UFCodigo() == 35 &&
        g.ModeloDF() == TpcnModeloDF::moNFCe) {
        FPLayout = TLayOut::LayNFCeEPEC;
    } else {
        // For example, teCCe keeps LayNFeEvento and the state of the key, teManifDestCiencia has
        // no row and changes both to LayNFeEventoAN and AN, and teCancGenerico keeps the layout
        // but replaces the state with SVRS.
        switch (rotaDe(ev.tpEvento)) {
        case Rota::Estado:
            break;
        case Rota::Nacional:
            FPLayout = TLayOut::LayNFeEventoAN;
            uf = QStringLiteral("AN");
            break;
        case Rota::SVRS:
            uf = QStringLiteral("SVRS");
            break;
        case Rota::SVRSParaNFe:
            uf =
                g.ModeloDF() == TpcnModeloDF::moNFe ? QStringLiteral("SVRS") : dfeConversao::CUFtoUF(ufChave);
            break;
        }
    }
    // FPLayout outlives this call: DefinirDadosMsg uses it to pick the schema of the envelope, so
    // the address must be settled before the message is built.
    LerServico(FPLayout, modelo, uf, TpAmb);
}

void TNFeEnvEvento::DefinirServicoEAction() {
    // For version 4.00 values already present are kept and only gaps are filled. SoapAction is
    // built from Servico, so Servico must come first. For other versions both are overwritten.
    if (FPConfiguracoesNFe.Geral().VersaoDF() == TpcnVersaoDF::ve400) {
        if (Servico.isEmpty())
            Servico = GetUrlWsd() + QStringLiteral("NFeRecepcaoEvento4");
        if (SoapAction.isEmpty())
            SoapAction = Servico + QStringLiteral("/nfeRecepcaoEvento");
    } else {
        Servico = GetUrlWsd() + QStringLiteral("RecepcaoEvento");
        SoapAction = Servico;
    }
}

void TNFeEnvEvento::DefinirDadosMsg() {
    // The message is built from a copy. The caller's events are not changed until the end, where
    // they receive their Ids.
    TEventoNFe lote;
    lote.idLote = idLote;
    TSchemaNFe schema = TSchemaNFe::schErro;
    for (const TInfEventoCollectionItem& origem : FPEvento.Evento) {
        const TInfEvento& o = origem.InfEvento;
        TInfEvento& ev = lote.Evento.New().InfEvento;
        ev = o;
        // The copy starts without an Id so that none from an earlier sending goes into this batch.
        ev.Id.clear();
        ev.tpAmb = TpAmb;
        ev.SetcOrgao(o.cOrgao());
        if (o.tpEvento == teCCe || o.tpEvento == teAtorInteressadoNFe)
            ev.detEvento.SetxCondUso(o.detEvento.xCondUso());
        // Each event with a row overwrites the choice, so the last one decides the schema used for
        // all details below. This fits a batch of a single kind.
        for (const auto& [tipo, s] : kSchemas)
            if (tipo == o.tpEvento)
                schema = s;
    }
    // Version, options and time zone have to be in place before GerarXml, which writes the text
    // that is then signed.
    lote.Versao = VersaoServico;
    AjustarOpcoes(lote.Opcoes());
    lote.TimeZoneConf = FPConfiguracoesNFe.WebServices().TimeZoneConf;
    lote.GerarXml();

    try {
        // Signing comes before validation because it is the signed text that is checked against
        // the envelope schema and sent.
        DadosMsg = AssinarEventos(FPOrtaNFe.SSL(), lote.XmlEnvio);
    } catch (const std::exception& e) {
        GerarException(QStringLiteral("Falha ao assinar o Envio de Evento \r\n") + ortaga::mensagemDe(e));
    }

    const double versao = OrtaUtil::StringToFloatDef(VersaoServico, 0);
    QString erro;
    const QString arquivo = FPOrtaNFe.GerarNomeArqSchema(FPLayout, versao);
    // No event of the batch has a row in kSchemas, so its detail could not be checked: the batch
    // is refused rather than sent with the envelope alone validated.
    if (schema == TSchemaNFe::schErro)
        throw EOrtaNFeException(QStringLiteral("Falha na validação da Mensagem do Evento: ") +
                                QStringLiteral("Schema do Evento não foi definido"));
    if (!FPOrtaNFe.SSL().Validar(DadosMsg, arquivo, erro))
        throw EOrtaNFeException(QStringLiteral("Falha na validação da Mensagem do Evento: ") + erro);

    // Each event's detail against the schema of its kind.
    TOrtaXmlDocument gerado;
    // The unsigned text is enough here, since only the details are examined.
    gerado.loadFromXml(lote.XmlEnvio);
    const QString arquivoDetalhe = FPOrtaNFe.GerarNomeArqSchemaEvento(schema, versao);
    for (const No& evento : gerado.root().childNodes(QStringLiteral("evento"))) {
        const No det =
            evento.childByName(QStringLiteral("infEvento")).childByName(QStringLiteral("detEvento"));
        // A detail taken out of the batch is checked as a document of its own, so it gets a new
        // start tag with the version and the namespace. Only the inner content of the old element
        // goes into it, or detEvento would be nested in itself.
        const QString detalhe =
            QStringLiteral("<detEvento versao=\"%1\" xmlns=\"%2\">%3</detEvento>")
                .arg(VersaoServico, QLatin1String(kNameSpaceNFe), conteudo(det.outerXml()));
        if (!FPOrtaNFe.SSL().Validar(detalhe, arquivoDetalhe, erro))
            throw EOrtaNFeException(QStringLiteral("Falha na validação dos dados do Evento: ") + erro);
    }
    // Reached only when every check has passed; after an exception the caller's events still have
    // their former Ids. TratarResposta looks up each signed event by exactly this Id. The double
    // bound keeps the index inside both lists.
    for (int k = 0; k < lote.Evento.Count() && k < FPEvento.Evento.Count(); ++k)
        FPEvento.Evento[k].InfEvento.Id = lote.Evento[k].InfEvento.Id;
}

void TNFeEnvEvento::DefinirDadosIntegrador() {
    TNFeWebService::DefinirDadosIntegrador();
    TOrtaIntegrador* integrador = FPOrtaNFe.Integrador;
    // The integrator is optional; without one only the base class step is done.
    if (!integrador)
        return;
    TNotasFiscais& notas = FPOrtaNFe.NotasFiscais();
    // The note data are sent only for a cancellation with a note loaded, and they are those of the
    // first note, which is not compared with the key of the event.
    if (FPEvento.Evento.Count() > 0 && FPEvento.Evento[0].InfEvento.tpEvento == teCancelamento &&
        notas.Count() > 0) {
        const TNFe& n = notas[0].NFe();
        integrador->SetParametro(QStringLiteral("versaoDados"), n.infNFe.Versao.toString());
        // Leaves just the digits: an ID made of "NFe" and the 44-digit key becomes the 44 digits.
        integrador->SetParametro(QStringLiteral("NumeroNFCe"), OrtaUtil::OnlyNumber(n.infNFe.ID));
        integrador->SetParametro(QStringLiteral("DataHoraNFCeGerado"),
                                 n.Ide.dEmi.toString(QStringLiteral("yyyyMMddHHmmss")));
        integrador->SetParametro(QStringLiteral("ValorNFCe"), n.Total.ICMSTot.vNF.toString(2));
    }
    integrador->SetNomeMetodo(QStringLiteral("RecepcaoEvento"), TpAmb == TOrtaTipoAmbiente::taHomologacao);
}

bool TNFeEnvEvento::TratarResposta() {
    FPEvento.idLote = idLote;
    // The name of the result element varies with the service, so the candidates are tried in this
    // order.
    RetWS =
        SeparaDadosSoap(RetornoWS, {"nfeRecepcaoEventoResult", "nfeRecepcaoEventoNFResult", "nfeResultMsg"});
    // An answer came but the parser refused it (not XML, or carrying a document type): a failure with a
    // reason, like an answer whose result cannot be read.
    if (RetWS.isEmpty() && !RetornoWS.trimmed().isEmpty()) {
        // VerificarSemResposta is not reached on this path: text did arrive, and the caller gets a
        // reason in xMotivo. cStat is reset so that a status from an earlier call does not remain.
        cStat = 0;
        xMotivo = QStringLiteral("Retorno do evento não pôde ser lido.");
        Msg = xMotivo;
        return false;
    }
    VerificarSemResposta();
    TRetEventoNFe& r = *m_retorno;
    r.XmlRetorno = RetWS;
    const bool lido = r.LerXml();
    cStat = r.cStat;
    // An answer that cannot be read (not XML, or carrying a document type) is a failure with a reason.
    xMotivo = lido ? r.xMotivo : QStringLiteral("Retorno do evento não pôde ser lido.");
    Msg = xMotivo;
    // From here on TpAmb is the environment reported by the answer, no longer the one the batch
    // was sent with.
    TpAmb = r.tpAmb;
    // Any other status means there are no event results to hand out, so the RetInfEvento of each
    // of the caller's events stays as it was.
    if (cStat != 128)
        return false;

    const QString versao = FPOrtaNFe.LerVersaoDeParams(TLayOut::LayNFeEvento);
    // One mark for each answer, so that an answer given to one event cannot be matched again by a
    // later one.
    QList<bool> usada(r.retEvento.Count(), false);
    for (TInfEventoCollectionItem& item : FPEvento.Evento) {
        const TInfEvento& ev = item.InfEvento;
        // One answer per event: two events of one note (letters 1 and 2) each get their own.
        int achada = -1;
        // The key must be equal; kind and sequence are compared only if the answer states them.
        // With events 1 and 2 of one note and answers in the order 2, 1, the first event passes
        // over answer 2 and takes the other, and the second event then gets the one left.
        for (int k = 0; k < r.retEvento.Count() && achada < 0; ++k) {
            const TRetInfEvento& a = r.retEvento[k].RetInfEvento;
            if (usada[k] || a.chNFe != ev.chNFe)
                continue;
            if (a.tpEvento != teNaoMapeado && a.tpEvento != ev.tpEvento)
                continue;
            if (a.nSeqEvento != 0 && a.nSeqEvento != ev.nSeqEvento)
                continue;
            achada = k;
        }
        // An event without an answer keeps its old RetInfEvento and does not change the result of
        // the call, so the caller has to look at the cStat of each event.
        if (achada < 0)
            continue;
        usada[achada] = true;
        TRetInfEvento& resposta = r.retEvento[achada].RetInfEvento;
        TRetInfEvento& destino = item.RetInfEvento;
        destino.tpAmb = resposta.tpAmb;
        destino.nProt = resposta.nProt;
        destino.dhRegEvento = resposta.dhRegEvento;
        destino.cStat = resposta.cStat;
        destino.xMotivo = resposta.xMotivo;
        // Only these three statuses lead to a procEventoNFe. For others the status and reason
        // copied above are all the event receives, and no file is written.
        if (resposta.cStat != 135 && resposta.cStat != 136 && resposta.cStat != 155)
            continue;

        // The closing quote is part of the mark, so an Id that merely begins with this one does
        // not fit.
        const QString marca = QStringLiteral("Id=\"%1\"").arg(ev.Id);
        const QString infEnviado = recortar(DadosMsg, QStringLiteral("infEvento"), marca);
        // Every event of the batch has its own signature. The search therefore starts after this
        // infEvento: from the start of the text, the second event would be given the signature of
        // the first.
        const qsizetype posInf = DadosMsg.indexOf(infEnviado);
        const QString assinatura =
            recortar(DadosMsg.mid(posInf + infEnviado.size()), QStringLiteral("Signature"));
        // All values go into a single arg call, which replaces the markers in one pass. With
        // chained calls, a "%" and digit inside inserted XML could be taken for a marker.
        // resposta.XML still holds the bare infEvento of the answer here.
        const QString texto =
            QStringLiteral("<procEventoNFe versao=\"%1\" xmlns=\"%2\"><evento versao=\"%1\">%3"
                           "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">%4</Signature></evento>"
                           "<retEvento versao=\"%1\">%5</retEvento></procEventoNFe>")
                .arg(versao, QLatin1String(kNameSpaceNFe), infEnviado, conteudo(assinatura),
                     QString::fromUtf8(resposta.XML));
        if (FPConfiguracoesNFe.Arquivos().SalvarEvento) {
            QString pasta = GerarPathEvento(ev.CNPJ, ev.detEvento.IE);
            if (!pasta.endsWith(QLatin1Char('/')))
                pasta += QLatin1Char('/');
            // The name is made of the digits of the Id, so events of one note with different
            // sequence numbers get different files.
            const QString nome = OrtaUtil::OnlyNumber(ev.Id) + QStringLiteral("-procEventoNFe.xml");
            FPOrtaNFe.Gravar(nome, texto, pasta);
            resposta.NomeArquivo = pasta + nome;
            destino.NomeArquivo = resposta.NomeArquivo;
        }
        // The declaration is added to the copy in memory; the text handed to Gravar does not have
        // it. This copy is made whether or not events are saved to disk.
        const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + texto.toUtf8();
        // Overwrites the fragment stored by lerResposta, so it must come after the text above has
        // been composed from it. Both the answer and the caller's event end up with the whole
        // document.
        resposta.XML = xml;
        destino.XML = xml;
    }
    // True means the batch was processed; single events may still have been refused.
    return true;
}

QString TNFeEnvEvento::GerarMsgLog() {
    const TRetEventoNFe& r = *m_retorno;
    QString log = QStringLiteral("Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\n"
                                 "Status Código: %4 \r\nStatus Descrição: %5 \r\n")
                      .arg(r.versao, dfeConversao::TpAmbToStr(r.tpAmb), r.verAplic)
                      .arg(r.cStat)
                      .arg(r.xMotivo);
    // Only the first event's registration time is logged, whatever the size of the batch. An
    // invalid date leaves the place empty.
    if (r.retEvento.Count() > 0) {
        const QDateTime d = r.retEvento[0].RetInfEvento.dhRegEvento;
        log += QStringLiteral("Recebimento: %1 \r\n")
                   .arg(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString());
    }
    return log;
}

QString TNFeEnvEvento::GerarPrefixoArquivo() {
    // The batch number is the prefix, so two sendings with the same idLote share it.
    return QString::number(idLote);
}

} // namespace ortaga::fiscal::nfe
