// The envEvento message of the NF-e events: the batch frame, the common infEvento block and the details of
// the correction letter, the cancellation and the recipient's manifestations.

#include "DFeFusoHorario.h"
#include "OrtaDFeUtil.h"
#include "OrtaException.h"
#include "OrtaNFeEventoClasses.h"
#include "OrtaNFeInterno.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

#include <QRegularExpression>

namespace ortaga::fiscal::nfe {

namespace {

using enum TOrtaTipoEvento;
using enum TOrtaTipoCampo;

// Ceiling for one batch. GerarXml compares the count with it only after every event has been
// written, so a batch of 21 still comes out with 21 events plus an alert; splitting a larger batch
// is left to the caller.
constexpr int kMaximoEventos = 20;

// The recipient's manifestations: their author is always the recipient's own number.
constexpr TOrtaTipoEvento kManifestacoes[] = {teManifDestConfirmacao, teManifDestCiencia,
                                              teManifDestDesconhecimento, teManifDestOperNaoRealizada};

// Kinds whose texts must reach the message with their accents. Gerar_InfEvento looks the kind up
// here and turns accent removal off before it builds the details; a kind missing from the list is
// written under whatever setting the writer has at that moment.
constexpr TOrtaTipoEvento kComAcentos[] = {teAtorInteressadoNFe,
                                           teCancConcFinanceira,
                                           tePagIntegLibCredPresAdq,
                                           teImporALCZFM,
                                           tePerecPerdaRouboFurtoTranspContratFornec,
                                           teFornecNaoRealizPagAntec,
                                           teAtualizacaoDataPrevisaoEntrega,
                                           teSolicApropCredPres,
                                           teDestItemConsPessoal,
                                           tePerecPerdaRouboFurtoTranspContratAqu,
                                           teAceiteDebitoApuracaoNotaCredito,
                                           teImobilizacaoItem,
                                           teSolicApropCredCombustivel,
                                           teSolicApropCredBensServicos,
                                           teManifPedTransfCredIBSSucessao,
                                           teManifPedTransfCredCBSSucessao};

// The array is taken by reference so that its length N is deduced: both lists can grow without a
// separate count to keep in step.
template <std::size_t N> bool contem(const TOrtaTipoEvento (&lista)[N], TOrtaTipoEvento tipo) {
    return std::find(std::begin(lista), std::end(lista), tipo) != std::end(lista);
}

// The author's number: the given one, else the one in the key; an issuer that is a person (series 910 to
// 969) keeps the CPF zero-filled to 14 digits inside the key, and signs every event but a manifestation
// with that CPF.
QString numeroAutor(const TInfEvento& ev) {
    // Punctuation is dropped first, because the length tests here and in Gerar_InfEvento count
    // digits.
    QString numero = OrtaUtil::OnlyNumber(ev.CNPJ);
    if (numero.isEmpty())
        numero = OrtaDFeUtil::ExtrairCNPJCPFChaveAcesso(ev.chNFe);
    // The series is read from the key even when ev.CNPJ was given, so the shortening below applies
    // to a given 14-digit number as well. A number already given with 11 digits passes through
    // unchanged.
    const int serie = OrtaDFeUtil::ExtrairSerieChaveAcesso(ev.chNFe);
    // Skips the three leading zeros of the filled number: 00012345678909 becomes 12345678909. The
    // 11 digits that remain make Gerar_InfEvento choose the CPF element instead of the CNPJ one.
    // Manifestations are left out because their author is the recipient, to whom the issuer's
    // series says nothing.
    if (numero.size() == 14 && serie >= 910 && serie <= 969 && !contem(kManifestacoes, ev.tpEvento))
        numero = numero.mid(3, 11);
    return numero;
}

} // namespace

// Events start from the plain writer options; the one setting changed along the way is
// RetirarAcentos, in Gerar_InfEvento.
std::unique_ptr<TOrtaXmlWriterOptions> TEventoNFe::CreateOptions() {
    return std::make_unique<TOrtaXmlWriterOptions>();
}

bool TEventoNFe::DescricaoEventoPrecisaDeAcentos(TOrtaTipoEvento tipo) {
    return contem(kComAcentos, tipo);
}

// Builds the whole batch in memory and leaves the text in XmlEnvio: Gerar_Evento makes each event,
// Gerar_InfEvento its common block and Gerar_DetEvento the part that depends on the kind. The
// result is true whatever was found on the way. Invalid content is reported through alerts and is
// still written, so a caller has to look at the alerts before sending.
bool TEventoNFe::GerarXml() {
    // Alerts and document are emptied first, so that a second call on the same object does not add
    // to the results of the first.
    ListaDeAlertas.clear();
    Document().clear();
    TOrtaXmlNode raiz = CreateElement(QStringLiteral("envEvento"), QLatin1String(kNameSpaceNFe));
    raiz.setAttribute(QStringLiteral("versao"), Versao);
    Document().setRoot(raiz);
    anexar(raiz, AddNode(tcInt64, QStringLiteral("#1"), QStringLiteral("idLote"), 1, 15, 1, idLote,
                         QStringLiteral("Numero do Lote")));
    for (TInfEventoCollectionItem& item : Evento)
        anexar(raiz, Gerar_Evento(item));
    if (Evento.Count() > kMaximoEventos)
        wAlerta(QStringLiteral("#1"), QStringLiteral("evento"), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                    QString::number(kMaximoEventos));

    // The message travels on one line. The document is written without indentation, so a line break can
    // only come from a text; there it becomes a blank, so that the words it separated stay apart.
    static const QRegularExpression entreElementos(QStringLiteral(">\\s*[\\r\\n]\\s*<"));
    // The longer sequences stand before their parts, since alternation takes the first branch that
    // matches. A CR LF pair thus becomes one blank and not two: "a\r\nb" gives "a b". The escaped
    // forms are listed too because a break inside a text may have been written as a character
    // reference.
    static const QRegularExpression quebra(QStringLiteral("\\r\\n|&#13;\\n|&#13;&#10;|&#13;|&#10;|\\r|\\n"));
    QString xml = Document().xml();
    // Has to run before the general replacement. Otherwise a break between two tags would turn
    // into a blank and stay in the message as text between elements.
    xml.replace(entreElementos, QStringLiteral("><"));
    xml.replace(quebra, QStringLiteral(" "));
    XmlEnvio = xml;
    return true;
}

// Takes the item as non-const because it stores the computed Id back into it. That must happen
// before Gerar_InfEvento runs, which copies ev.Id into the attribute.
TOrtaXmlNode TEventoNFe::Gerar_Evento(TInfEventoCollectionItem& item) {
    TInfEvento& ev = item.InfEvento;
    // The parts add up to 54 characters: 2 for "ID", 6 for the event code, 44 for the key and 2
    // for the sequence number. Since the Id is rebuilt on each call, a value set by the caller is
    // overwritten.
    ev.Id = QStringLiteral("ID") + ev.TipoEvento() + OrtaUtil::OnlyNumber(ev.chNFe) +
            OrtaUtil::PadLeft(QString::number(ev.nSeqEvento), 2);
    // A shorter Id means that a part is incomplete, for instance a key with 43 digits, which gives
    // 53. The event is written all the same.
    if (ev.Id.size() < 54)
        wAlerta(QStringLiteral("HP07"), QStringLiteral("ID"), QString(),
                QStringLiteral("ID de Evento inválido"));
    // The namespace is given again although the root has it, because AssinarEventos cuts each
    // event out of the message and signs it as a text of its own. That function also looks for
    // "<evento " with a blank, so the element needs at least one attribute.
    TOrtaXmlNode evento = CreateElement(QStringLiteral("evento"), QLatin1String(kNameSpaceNFe));
    evento.setAttribute(QStringLiteral("versao"), Versao);
    anexar(evento, Gerar_InfEvento(ev));
    // A signature is written here only when the item already holds one, as after loading a signed
    // event. A new event leaves without it and is signed later on the finished text.
    if (!item.signature.URI.isEmpty())
        anexar(evento, GerarSignature(item.signature));
    return evento;
}

// Writes the block that the signature covers. The calls follow the element order of the layout, so
// a new field has to go in at its place and not at the end.
TOrtaXmlNode TEventoNFe::Gerar_InfEvento(TInfEvento& ev) {
    TOrtaXmlNode inf = CreateElement(QStringLiteral("infEvento"));
    inf.setAttribute(QStringLiteral("Id"), ev.Id);
    anexar(inf, AddNode(tcInt, QStringLiteral("HP08"), QStringLiteral("cOrgao"), 1, 2, 1, ev.cOrgao()));
    anexar(inf, AddNode(tcStr, QStringLiteral("HP09"), QStringLiteral("tpAmb"), 1, 1, 1,
                        dfeConversao::TpAmbToStr(ev.tpAmb), QStringLiteral("Identificação do Ambiente")));
    const QString autor = numeroAutor(ev);
    // The length alone decides between the two elements. Anything that does not have 14 digits, an
    // empty number included, goes to the CPF branch and is checked there as a CPF.
    if (autor.size() == 14) {
        anexar(inf, AddNode(tcStr, QStringLiteral("HP10"), QStringLiteral("CNPJ"), 14, 14, 1, autor,
                            QStringLiteral("CNPJ(MF)")));
        // The check digits are verified after the element was appended: a failure adds an alert
        // but does not remove the number.
        if (!OrtaDFeUtil::ValidarCNPJ(autor))
            wAlerta(QStringLiteral("HP10"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"),
                    QStringLiteral("Conteúdo inválido"));
    } else {
        anexar(inf, AddNode(tcStr, QStringLiteral("HP11"), QStringLiteral("CPF"), 11, 11, 1, autor,
                            QStringLiteral("CPF")));
        if (!OrtaDFeUtil::ValidarCPF(autor))
            wAlerta(QStringLiteral("HP11"), QStringLiteral("CPF"), QStringLiteral("CPF"),
                    QStringLiteral("Conteúdo inválido"));
    }
    anexar(inf, AddNode(tcStr, QStringLiteral("HP12"), QStringLiteral("chNFe"), 44, 44, 1, ev.chNFe,
                        QStringLiteral("Chave do DFe")));
    // The check runs on the key as given, while the Id uses its digits alone. A key with blanks
    // can therefore yield an Id of full length and still be examined here with the blanks in it.
    if (!OrtaDFeUtil::ValidarChave(ev.chNFe))
        wAlerta(QStringLiteral("HP12"), QStringLiteral("chNFe"), QStringLiteral("Chave do DFe"),
                QStringLiteral("Chave de NF-e inválida"));
    // The offset comes from the body that receives the event, ev.cOrgao(), together with the
    // configured time zone.
    anexar(inf, AddNode(tcStr, QStringLiteral("HP13"), QStringLiteral("dhEvento"), 1, 50, 1,
                        DateTimeWithTimeZone(ev.dhEvento, ev.cOrgao(), TimeZoneConf)));
    anexar(inf, AddNode(tcInt, QStringLiteral("HP14"), QStringLiteral("tpEvento"), 6, 6, 1, ev.TipoEvento()));
    anexar(inf, AddNode(tcInt, QStringLiteral("HP15"), QStringLiteral("nSeqEvento"), 1, 2, 1, ev.nSeqEvento));
    anexar(inf, AddNode(tcStr, QStringLiteral("HP16"), QStringLiteral("verEvento"), 1, 4, 1, Versao));
    // Once a kind that keeps accents is written, the writer keeps them for the rest of the batch.
    if (DescricaoEventoPrecisaDeAcentos(ev.tpEvento))
        Opcoes().RetirarAcentos = false;
    anexar(inf, Gerar_DetEvento(ev));
    return inf;
}

// Chooses the layout by event kind. The short kinds are built here, the others in their own
// Gerar_Evento_ methods. A new kind needs a case of its own, and an entry in kComAcentos if its
// texts keep accents.
TOrtaXmlNode TEventoNFe::Gerar_DetEvento(const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    // Frame shared by the kinds built in this method. Inside it the lambda hides the member
    // function of the same name, which the other builders call with the event.
    auto detalhe = [&] {
        TOrtaXmlNode det = CreateElement(QStringLiteral("detEvento"));
        det.setAttribute(QStringLiteral("versao"), Versao);
        anexar(det, AddNode(tcStr, QStringLiteral("HP19"), QStringLiteral("descEvento"), 4, 60, 1,
                            ev.DescEvento()));
        return det;
    };
    switch (ev.tpEvento) {
    case teCCe: {
        TOrtaXmlNode det = detalhe();
        anexar(det,
               AddNode(tcStr, QStringLiteral("HP20"), QStringLiteral("xCorrecao"), 15, 1000, 1, d.xCorrecao));
        // The conditions of use come from the detail object's own method and not from a field
        // filled in here, so the correction text is the only free text of this kind.
        anexar(det,
               AddNode(tcStr, QStringLiteral("HP20a"), QStringLiteral("xCondUso"), 1, 5000, 1, d.xCondUso()));
        return det;
    }
    case teCancelamento: {
        TOrtaXmlNode det = detalhe();
        anexar(det, AddNode(tcStr, QStringLiteral("HP20"), QStringLiteral("nProt"), 15, 17, 1, d.nProt));
        anexar(det, AddNode(tcStr, QStringLiteral("HP21"), QStringLiteral("xJust"), 15, 255, 1, d.xJust));
        return det;
    }
    case teManifDestConfirmacao:
    case teManifDestCiencia:
        return detalhe();
    case teManifDestDesconhecimento:
    case teManifDestOperNaoRealizada: {
        TOrtaXmlNode det = detalhe();
        // The minimum occurrence carries the difference between the two kinds: with 1 the
        // justification is required, with 0 it may be missing. A recipient who does not know the
        // operation need not explain it; one who says that it did not take place must.
        const int ocorrencia = ev.tpEvento == teManifDestOperNaoRealizada ? 1 : 0;
        anexar(det,
               AddNode(tcStr, QStringLiteral("HP20"), QStringLiteral("xJust"), 15, 255, ocorrencia, d.xJust));
        return det;
    }
    case teEPECNFe:
        return Gerar_Evento_EPEC(ev);
    // Both kinds of request share a layout. Their difference lies in the code and the description,
    // which are taken from the event itself.
    case tePedProrrog1:
    case tePedProrrog2:
        return Gerar_Evento_PedProrrogacao(ev);
    case teCanPedProrrog1:
    case teCanPedProrrog2:
        return Gerar_Evento_CancPedProrrogacao(ev);
    case teCancSubst:
        return Gerar_Evento_CancSubstituicao(ev);
    case teComprEntregaNFe:
        return Gerar_Evento_ComprovanteEntrega(ev);
    case teCancComprEntregaNFe:
        return Gerar_Evento_CancComprovanteEntrega(ev);
    case teAtorInteressadoNFe:
        return Gerar_Evento_AtorInteressado(ev);
    case teInsucessoEntregaNFe:
        return Gerar_Evento_InsucessoEntrega(ev);
    case teCancInsucessoEntregaNFe:
        return Gerar_Evento_CancInsucessoEntrega(ev);
    case teConcFinanceira:
        return Gerar_Evento_ConciliacaoFinanceira(ev);
    case teCancConcFinanceira:
        return Gerar_Evento_CancConciliacaoFinanceira(ev);
    case teCancGenerico:
        return Gerar_Evento_CancelamentoGenerico(ev);
    case tePagIntegLibCredPresAdq:
        return Gerar_Evento_PagIntegLibCredPresAdq(ev);
    case teImporALCZFM:
        return Gerar_Evento_ImportALCZFM(ev);
    case tePerecPerdaRouboFurtoTranspContratFornec:
        return Gerar_Evento_PerecPerdaRouboTranspContrForn(ev);
    case teFornecNaoRealizPagAntec:
        return Gerar_Evento_FornecNaoRealizPagAntec(ev);
    case teAtualizacaoDataPrevisaoEntrega:
        return Gerar_Evento_AtualizacaoDataPrevisaoEntrega(ev);
    case teSolicApropCredPres:
        return Gerar_Evento_SolicApropCredPres(ev);
    case teDestItemConsPessoal:
        return Gerar_Evento_DestItemConsPessoal(ev);
    case tePerecPerdaRouboFurtoTranspContratAqu:
        return Gerar_Evento_PerecPerdaRouboTranspContrAdq(ev);
    case teAceiteDebitoApuracaoNotaCredito:
        return Gerar_Evento_AceiteDebitoApuracaoNotaCredito(ev);
    case teImobilizacaoItem:
        return Gerar_Evento_ImobilizacaoItem(ev);
    case teSolicApropCredCombustivel:
        return Gerar_Evento_SolicApropCredCombustivel(ev);
    case teSolicApropCredBensServicos:
        return Gerar_Evento_SolicApropCredBensServicos(ev);
    case teManifPedTransfCredIBSSucessao:
    case teManifPedTransfCredCBSSucessao:
        return Gerar_Evento_ManifestacaoPedidoTransfCreditoIBSCBSOperacoesSucessao(ev);
    // A kind without a case yields an empty node, and no alert is raised here.
    default:
        return {};
    }
}

// Works on the text and not on the node tree: the events are cut out one by one, signed, and put
// back in the same order between the original head and a new closing tag.
QString AssinarEventos(TDFeSSL& ssl, const QString& xmlEnvio) {
    const qsizetype inicio = xmlEnvio.indexOf(QLatin1String("<evento "));
    const qsizetype fim = xmlEnvio.lastIndexOf(QLatin1String("</envEvento>"));
    // Without an event, or without the closing tag after it, the text is returned as it came,
    // unsigned. A missing closing tag gives -1, which is also below inicio.
    if (inicio < 0 || fim < inicio)
        return xmlEnvio;
    const QString cabeca = xmlEnvio.left(inicio);
    QString resto = xmlEnvio.mid(inicio, fim - inicio);
    QString assinados;
    QString declaracao;
    const QLatin1String fecha("</evento>");
    // Each pass removes one event from the front, so the search starts again at zero and ends when
    // no closing tag is left. Two events take two passes. Whatever follows the last "</evento>" is
    // not carried over.
    for (qsizetype p = resto.indexOf(fecha); p >= 0; p = resto.indexOf(fecha)) {
        const QString evento = resto.left(p + fecha.size());
        resto.remove(0, p + fecha.size());
        QString assinado = ssl.Assinar(evento, QStringLiteral("evento"), QStringLiteral("infEvento"));
        // A declaration that comes back with a signed event heads the whole message.
        if (assinado.startsWith(QLatin1String("<?"))) {
            const qsizetype d = assinado.indexOf(QLatin1String("?>"));
            // The first declaration is kept and later ones are dropped, as XML allows a single
            // one, at the very start. The +2 steps over the "?>" itself.
            if (declaracao.isEmpty())
                declaracao = assinado.left(d + 2);
            assinado = assinado.mid(d + 2);
        }
        assinados += assinado;
    }
    // The declaration has to stand before the head. The closing tag is written anew because resto
    // ended just before it.
    return declaracao + cabeca + assinados + QStringLiteral("</envEvento>");
}

} // namespace ortaga::fiscal::nfe
