/*
 * Builds the processed-note envelope by cutting the signed NFe element out of a larger text and
 * placing the protocol text after it inside nfeProc. The inputs are plain members of TProcNFe, and
 * both the result and the reasons for a refusal are left in its Gerador, which is reset at the
 * start of each build. A separate part turns event codes into event types by table lookup and
 * registers that lookup with the common readers, once per process, while static objects are being
 * initialised.
 */
#include "ProcNFe.h"

#include "OrtaNFeInterno.h"
#include "xml/dfeConversao.h"

#include <array>
#include <mutex>
#include <utility>

namespace ortaga::fiscal::nfe {

namespace {

using enum TOrtaTipoEvento;

// Event codes known to the NF-e; the first row is also the answer for an unknown code.
constexpr std::array<std::pair<const char*, TOrtaTipoEvento>, 51> kEventos = {{
    {"-99999", teNaoMapeado},
    {"110110", teCCe},
    {"110111", teCancelamento},
    {"110112", teCancSubst},
    {"110140", teEPECNFe},
    {"111500", tePedProrrog1},
    {"111501", tePedProrrog2},
    {"111502", teCanPedProrrog1},
    {"111503", teCanPedProrrog2},
    {"210200", teManifDestConfirmacao},
    {"210210", teManifDestCiencia},
    {"210220", teManifDestDesconhecimento},
    {"210240", teManifDestOperNaoRealizada},
    {"610600", teRegistroCTe},
    {"610614", teMDFeAutorizadoComCTe},
    {"790700", teAverbacaoExportacao},
    {"990900", teVistoriaSuframa},
    {"990910", teConfInternalizacao},
    {"110180", teComprEntrega},
    {"610554", teRegPasAutMDFeComCte},
    {"610510", teRegPasNfeProMDFe},
    {"610615", teCancelamentoMDFeAutComCTe},
    {"610610", teMDFeAutorizado},
    {"110130", teComprEntregaNFe},
    {"110131", teCancComprEntregaNFe},
    {"110150", teAtorInteressadoNFe},
    {"610130", teComprEntregaCTe},
    {"610131", teCancComprEntregaCTe},
    {"610601", teCTeCancelado},
    {"110192", teInsucessoEntregaNFe},
    {"110193", teCancInsucessoEntregaNFe},
    {"610514", teRegPasNfeProMDFeCte},
    {"610500", teRegistroPassagemNFe},
    {"110750", teConcFinanceira},
    {"110751", teCancConcFinanceira},
    {"510630", teRegistroPassagemMDFe},
    {"110001", teCancGenerico},
    {"112110", tePagIntegLibCredPresAdq},
    {"112120", teImporALCZFM},
    {"112130", tePerecPerdaRouboFurtoTranspContratFornec},
    {"112140", teFornecNaoRealizPagAntec},
    {"211110", teSolicApropCredPres},
    {"211120", teDestItemConsPessoal},
    {"211124", tePerecPerdaRouboFurtoTranspContratAqu},
    {"211128", teAceiteDebitoApuracaoNotaCredito},
    {"211130", teImobilizacaoItem},
    {"211140", teSolicApropCredCombustivel},
    {"211150", teSolicApropCredBensServicos},
    {"212110", teManifPedTransfCredIBSSucessao},
    {"212120", teManifPedTransfCredCBSSucessao},
    {"112150", teAtualizacaoDataPrevisaoEntrega},
}};

// The signed document element: from the first "<NFe xmlns" to the following "</NFe>".
QString recortarNFe(const QString& xml) {
    // The search includes the attribute name, so an enclosing nfeProc tag is passed over and the
    // cut starts at the inner element.
    const qsizetype inicio = xml.indexOf(QLatin1String("<NFe xmlns"));
    if (inicio < 0)
        return {};
    const QLatin1String fim("</NFe>");
    // Searching from the opening tag keeps a closing tag that stands earlier in the text from
    // giving a negative length.
    const qsizetype pos = xml.indexOf(fim, inicio);
    if (pos < 0)
        return {};
    // The length includes the closing tag: with inicio 10 and pos 100 it is 100 + 6 - 10 = 96
    // characters, ending just after the ">".
    return xml.mid(inicio, pos + fim.size() - inicio);
}

// Registered when the library is loaded, so that the common event readers know the NF-e codes.
const bool kRegistrado = (dfeConversaoNFe::RegistrarEventosNFe(), true);

} // namespace

// Mentions the flag so that it counts as used; the registration itself runs in the flag's
// initialiser, not here.
TProcNFe::TProcNFe() {
    (void)kRegistrado;
}

bool TProcNFe::GerarXML() {
    // Each build starts afresh: a reused builder must not hand out the envelope of an earlier note.
    Gerador.ArquivoFormatoXML.clear();
    // Callers read the alerts to learn why a build failed, so those of the previous build must go
    // as well.
    Gerador.ListaDeAlertas.clear();
    Gerador.TagNivel.clear();
    Gerador.Opcoes.NivelIdentacao = 0;
    // This branch needs both inputs empty. If just one is missing, the checks below report it with
    // a single alert.
    if (XML_NFe.isEmpty() && XML_prot.isEmpty()) {
        Gerador.wAlerta(QStringLiteral("XR04"), QStringLiteral("NFE"), QStringLiteral("NFE"),
                        QStringLiteral("Arquivo não encontrado"));
        Gerador.wAlerta(QStringLiteral("XR01"), QStringLiteral("ID/NFE"),
                        QStringLiteral("Numero da chave da NFe"), QStringLiteral("Nenhum valor informado"));
        Gerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("RECIBO/SITUAÇÃO"),
                        QStringLiteral("RECIBO/SITUAÇÃO"), QStringLiteral("Arquivo não encontrado"));
        return false;
    }
    // Without the document or without its protocol there is no processed note: a failure, never an empty
    // envelope reported as done.
    const QString nfe = recortarNFe(XML_NFe);
    // Also catches an empty XML_NFe that came with a filled protocol.
    if (nfe.isEmpty()) {
        Gerador.wAlerta(QStringLiteral("XR04"), QStringLiteral("NFE"), QStringLiteral("NFE"),
                        QStringLiteral("Elemento NFe não encontrado no documento"));
        return false;
    }
    // Trimming is for the test alone; XML_prot is written further down exactly as given.
    if (XML_prot.trimmed().isEmpty()) {
        Gerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("protNFe"),
                        QStringLiteral("Protocolo de autorização"), QStringLiteral("Nenhum valor informado"));
        return false;
    }

    Gerador.wGrupo(QStringLiteral("?xml version=\"1.0\" encoding=\"UTF-8\"?"));
    // Both values are filled in by one arg call, so a "%2" inside Versao would not be replaced in
    // turn.
    Gerador.wGrupo(
        QStringLiteral("nfeProc versao=\"%1\" xmlns=\"%2\"").arg(Versao, QLatin1String(kNamespaceNFe)));
    // The element is passed on as cut, because a change to its signed content would invalidate the
    // signature.
    Gerador.wTexto(nfe);
    Gerador.wTexto(XML_prot);
    Gerador.wGrupo(QStringLiteral("/nfeProc"));
    return true;
}

namespace dfeConversaoNFe {

TOrtaTipoEvento StrToTpEventoNFe(bool& ok, const QString& s) {
    // The scan has no early exit, so with a repeated code the last row would win; the codes must
    // stay unique. The text is not trimmed: "110111" is found, " 110111" is not.
    ok = false;
    TOrtaTipoEvento result = teNaoMapeado;
    for (const auto& [code, tipo] : kEventos) {
        if (s.compare(QLatin1String(code), Qt::CaseInsensitive) == 0) {
            result = tipo;
            ok = true;
        }
    }
    return result;
}

void RegistrarEventosNFe() {
    // The flag lives inside the function, so it is usable even when the first call comes from
    // another static initialiser.
    static std::once_flag once;
    std::call_once(once,
                   [] { dfeConversao::RegisterStrToTpEventoDFe(&StrToTpEventoNFe, QStringLiteral("NFe")); });
}

} // namespace dfeConversaoNFe

} // namespace ortaga::fiscal::nfe
