/*
 * Turns the MDF-e enumerations into the codes the XML carries and back, by way of constant tables
 * built at compile time: a row array pairs each value with its code, and tabelaCodigos wraps the
 * array together with the type name. The public functions are thin: writing goes through codigo,
 * lenient reading through lerTolerante and strict reading through ler, so a code is changed in its
 * row alone. The schema of each service and the layout versions sit in two plain arrays searched
 * by loops. While the program starts, a file-level constant hands the event-code reader to the
 * common event readers under "MDFe".
 */
#include "dfeConversaoMDFe.h"

#include "xml/TabelaCodigos.h"
#include "xml/dfeConversao.h"

#include <array>
#include <mutex>

namespace ortaga::fiscal::mdfe {

namespace {

using enum TTpEmitenteMDFe;
using enum TModalMDFe;
using enum TTransportadorMDFe;
using enum TRspSegMDFe;
using enum TCarga;
using enum TIndPag;
using enum TComp;
using enum TtpValePed;
using enum TcategCombVeic;
using enum TtpAntecip;
using enum TVersaoMDFe;
using enum TLayOutMDFe;
using enum TSchemaMDFe;

// Row order matters: the first row is what lenient reading returns for a code it does not know.
// Reading "9" here gives teTransportadora with ok false, so callers have to look at ok before
// using the value.
constexpr Codigo<TTpEmitenteMDFe> kTpEmitenteLinhas[] = {
    {teTransportadora, "1"}, {teTranspCargaPropria, "2"}, {teTranspCTeGlobalizado, "3"}};
constexpr auto kTpEmitente = tabelaCodigos("TTpEmitenteMDFe", kTpEmitenteLinhas);

constexpr Codigo<TModalMDFe> kModalLinhas[] = {
    {moRodoviario, "1"}, {moAereo, "2"}, {moAquaviario, "3"}, {moFerroviario, "4"}};
constexpr auto kModal = tabelaCodigos("TModalMDFe", kModalLinhas);

// ttNenhum does have a code, "0". Code that must leave the element out has to test for ttNenhum
// itself, because TTransportadorToStr does not return an empty string for it.
constexpr Codigo<TTransportadorMDFe> kTransportadorLinhas[] = {
    {ttNenhum, "0"}, {ttETC, "1"}, {ttTAC, "2"}, {ttCTC, "3"}};
constexpr auto kTransportador = tabelaCodigos("TTransportadorMDFe", kTransportadorLinhas);

// The third column is the printed wording, returned by texto through RspSeguroMDFeToStrText. It is
// separate from the XML code, so changing it alters the printed page and not the XML.
constexpr Codigo<TRspSegMDFe> kRspSegLinhas[] = {{rsEmitente, "1", "EMITENTE"},
                                                 {rsTomadorServico, "2", "TOMADOR SERVICO"}};
constexpr auto kRspSeg = tabelaCodigos("TRspSegMDFe", kRspSegLinhas);

// The codes are two-character strings, not numbers: "01" reads as tcGranelSolido, while "1" is
// unknown to both the lenient and the strict reader.
constexpr Codigo<TCarga> kCargaLinhas[] = {{tcGranelSolido, "01"},
                                           {tcGranelLiquido, "02"},
                                           {tcFrigorificada, "03"},
                                           {tcConteinerizada, "04"},
                                           {tcCargaGeral, "05"},
                                           {tcNeogranel, "06"},
                                           {tcPerigosaGranelSolido, "07"},
                                           {tcPerigosaGranelLiquido, "08"},
                                           {tcPerigosaCargaFrigorificada, "09"},
                                           {tcPerigosaConteinerizada, "10"},
                                           {tcPerigosaCargaGeral, "11"},
                                           {tcGranelPressurizada, "12"}};
constexpr auto kCarga = tabelaCodigos("TCarga", kCargaLinhas);

// A failed lenient read also returns ipVista, since it is the first row; ok is what tells it from
// a real "0".
constexpr Codigo<TIndPag> kIndPagLinhas[] = {{ipVista, "0"}, {ipPrazo, "1"}};
constexpr auto kIndPag = tabelaCodigos("TIndPag", kIndPagLinhas);

// The codes jump from "04" to "99", so a code cannot be worked out from the position of the value
// in the enumeration.
constexpr Codigo<TComp> kCompLinhas[] = {
    {tcValePedagio, "01"}, {tcImpostos, "02"}, {tcDespesas, "03"}, {tcFrete, "04"}, {tcOutros, "99"}};
constexpr auto kComp = tabelaCodigos("TComp", kCompLinhas);

// TIndicador is a shared type, and this table gives it the codes of the high-performance indicator
// alone. Here "0" is an unknown code, so the table does not suit other yes/no elements.
constexpr Codigo<TIndicador> kAltoDesempLinhas[] = {{TIndicador::tiSim, "1"}, {TIndicador::tiNao, ""}};
constexpr auto kAltoDesemp = tabelaCodigos("TIndicador", kAltoDesempLinhas);

constexpr Codigo<TtpValePed> kTpValePedLinhas[] = {
    {tvpNenhum, ""}, {tvpTAG, "01"}, {tvpCupom, "02"}, {tvpCartao, "03"}, {tvpLeituraPlaca, "04"}};
constexpr auto kTpValePed = tabelaCodigos("TtpValePed", kTpValePedLinhas);

// The layout skips "03", "05" and "09".
constexpr Codigo<TcategCombVeic> kCategCombVeicLinhas[] = {
    {tcNenhum, ""},          {tcVeicCom2Eixos, "02"},  {tcVeicCom3Eixos, "04"},      {tcVeicCom4Eixos, "06"},
    {tcVeicCom5Eixos, "07"}, {tcVeicCom6Eixos, "08"},  {tcVeicCom7Eixos, "10"},      {tcVeicCom8Eixos, "11"},
    {tcVeicCom9Eixos, "12"}, {tcVeicCom10Eixos, "13"}, {tcVeicComAcima10Eixos, "14"}};
// With the gaps in the codes, reading "05" leniently gives tcNenhum with ok false, and reading it
// strictly raises.
constexpr auto kCategCombVeic = tabelaCodigos("TcategCombVeic", kCategCombVeicLinhas);

// taNenhum means that nothing was stated and has no code, whereas taNaoPermiteAntecipar is a real
// answer written as "0". The two must not be merged.
constexpr Codigo<TtpAntecip> kTpAntecipLinhas[] = {{taNenhum, ""},
                                                   {taNaoPermiteAntecipar, "0"},
                                                   {taPermiteAntecipar, "1"},
                                                   {taPermiteAnteciparComConfirmacao, "2"}};
constexpr auto kTpAntecip = tabelaCodigos("TtpAntecip", kTpAntecipLinhas);

// Service name in the services table, and the schema of each service's message. The URL entries name no
// service, so an empty name reads as none of them.
constexpr Codigo<TLayOutMDFe> kLayOutLinhas[] = {
    {LayMDFeRecepcao, "MDFeRecepcao"},          {LayMDFeRetRecepcao, "MDFeRetRecepcao"},
    {LayMDFeConsulta, "MDFeConsultaProtocolo"}, {LayMDFeStatusServico, "MDFeStatusServico"},
    {LayMDFeEvento, "RecepcaoEvento"},          {LayMDFeConsNaoEnc, "MDFeConsNaoEnc"},
    {LayMDFeDistDFeInt, "MDFeDistDFeInt"},      {LayMDFeRecepcaoSinc, "MDFeRecepcaoSinc"},
    {LayMDFeURLQRCode, "", "", soEscrito},      {LayURLConsultaMDFe, "", "", soEscrito}};
constexpr auto kLayOut = tabelaCodigos("TLayOutMDFe", kLayOutLinhas);

// Pairs a service with the schema of its message. It is kept apart from the code tables because
// the relation cannot be reversed: two layouts share schMDFe.
struct SchemaDoLayout {
    TLayOutMDFe layout;
    TSchemaMDFe schema;
};
// A new TLayOutMDFe value needs a row here as well as in kLayOutLinhas; without one,
// LayOutToSchema answers schErro for it.
constexpr SchemaDoLayout kSchemaDoLayout[] = {
    {LayMDFeRecepcao, schMDFe},         {LayMDFeRetRecepcao, schconsReciMDFe},
    {LayMDFeConsulta, schconsSitMDFe},  {LayMDFeStatusServico, schconsStatServMDFe},
    {LayMDFeEvento, schEventoMDFe},     {LayMDFeConsNaoEnc, schconsMDFeNaoEnc},
    {LayMDFeDistDFeInt, schdistDFeInt}, {LayMDFeRecepcaoSinc, schMDFe},
    {LayMDFeURLQRCode, schErro},        {LayURLConsultaMDFe, schErro}};

// Each text is the name of its enumerator without the "sch" prefix. "Erro" is a row like the
// others, so the strict reader accepts it and returns schErro instead of raising.
constexpr Codigo<TSchemaMDFe> kSchemaLinhas[] = {{schErro, "Erro"},
                                                 {schMDFe, "MDFe"},
                                                 {schEventoMDFe, "EventoMDFe"},
                                                 {schconsReciMDFe, "consReciMDFe"},
                                                 {schconsSitMDFe, "consSitMDFe"},
                                                 {schconsStatServMDFe, "consStatServMDFe"},
                                                 {schmdfeModalAereo, "mdfeModalAereo"},
                                                 {schmdfeModalAquaviario, "mdfeModalAquaviario"},
                                                 {schmdfeModalFerroviario, "mdfeModalFerroviario"},
                                                 {schmdfeModalRodoviario, "mdfeModalRodoviario"},
                                                 {schevCancMDFe, "evCancMDFe"},
                                                 {schevEncMDFe, "evEncMDFe"},
                                                 {schevIncCondutorMDFe, "evIncCondutorMDFe"},
                                                 {schdistDFeInt, "distDFeInt"},
                                                 {schconsMDFeNaoEnc, "consMDFeNaoEnc"},
                                                 {schevInclusaoDFeMDFe, "evInclusaoDFeMDFe"},
                                                 {schevPagtoOperMDFe, "evPagtoOperMDFe"},
                                                 {schevConfirmaServMDFe, "evConfirmaServMDFe"},
                                                 {schevAlteracaoPagtoServMDFe, "evAlteracaoPagtoServMDFe"}};
constexpr auto kSchema = tabelaCodigos("TSchemaMDFe", kSchemaLinhas);

// One layout version in its three forms: the enumerator, the number, and the two-decimal text used
// for the modal group.
struct Versao {
    TVersaoMDFe valor;
    double numero;
    const char* texto;
};
// VersaoMDFeToDbl, DblToVersaoMDFe and GetVersaoModalMDFe all search this array, so a new version
// becomes known to the three of them with one row. The array size must grow with it.
constexpr std::array<Versao, 2> kVersao{{{ve100, 1.0, "1.00"}, {ve300, 3.0, "3.00"}}};

// teNaoMapeado has to stay in the first row: that position is what makes StrToTpEventoMDFe return
// it for an unknown event code.
constexpr Codigo<TOrtaTipoEvento> kEventoLinhas[] = {
    {TOrtaTipoEvento::teNaoMapeado, "-99999"},        {TOrtaTipoEvento::teCancelamento, "110111"},
    {TOrtaTipoEvento::teEncerramento, "110112"},      {TOrtaTipoEvento::teInclusaoCondutor, "110114"},
    {TOrtaTipoEvento::teInclusaoDFe, "110115"},       {TOrtaTipoEvento::tePagamentoOperacao, "110116"},
    {TOrtaTipoEvento::teEncerramentoFisco, "310112"}, {TOrtaTipoEvento::teRegistroPassagemBRId, "510620"},
    {TOrtaTipoEvento::teConfirmaServMDFe, "110117"},  {TOrtaTipoEvento::teAlteracaoPagtoServMDFe, "110118"}};
constexpr auto kEvento = tabelaCodigos("TOrtaTipoEvento", kEventoLinhas);

// Registered when the program starts, so that the common event readers know the MDF-e codes.
const bool kRegistrado = (RegistrarEventosMDFe(), true);

} // namespace

QString TpEmitenteToStr(TTpEmitenteMDFe value) {
    return kTpEmitente.codigo(value);
}
TTpEmitenteMDFe StrToTpEmitente(bool& ok, const QString& code) {
    return kTpEmitente.lerTolerante(ok, code);
}
QString ModalToStr(TModalMDFe value) {
    return kModal.codigo(value);
}
TModalMDFe StrToModal(bool& ok, const QString& code) {
    return kModal.lerTolerante(ok, code);
}
QString TTransportadorToStr(TTransportadorMDFe value) {
    return kTransportador.codigo(value);
}
TTransportadorMDFe StrToTTransportador(bool& ok, const QString& code) {
    return kTransportador.lerTolerante(ok, code);
}
QString RspSeguroMDFeToStr(TRspSegMDFe value) {
    return kRspSeg.codigo(value);
}
TRspSegMDFe StrToRspSeguroMDFe(bool& ok, const QString& code) {
    return kRspSeg.lerTolerante(ok, code);
}
QString RspSeguroMDFeToStrText(TRspSegMDFe value) {
    return kRspSeg.texto(value);
}
QString TCargaToStr(TCarga value) {
    return kCarga.codigo(value);
}
TCarga StrToTCarga(bool& ok, const QString& code) {
    return kCarga.lerTolerante(ok, code);
}
QString TIndPagToStr(TIndPag value) {
    return kIndPag.codigo(value);
}
TIndPag StrToTIndPag(bool& ok, const QString& code) {
    return kIndPag.lerTolerante(ok, code);
}
QString TCompToStr(TComp value) {
    return kComp.codigo(value);
}
TComp StrToTComp(bool& ok, const QString& code) {
    return kComp.lerTolerante(ok, code);
}
QString indAltoDesempToStr(TIndicador value) {
    return kAltoDesemp.codigo(value);
}
TIndicador StrToindAltoDesemp(bool& ok, const QString& code) {
    return kAltoDesemp.lerTolerante(ok, code);
}
QString tpValePedToStr(TtpValePed value) {
    return kTpValePed.codigo(value);
}
TtpValePed StrTotpValePed(bool& ok, const QString& code) {
    return kTpValePed.lerTolerante(ok, code);
}
QString categCombVeicToStr(TcategCombVeic value) {
    return kCategCombVeic.codigo(value);
}
TcategCombVeic StrTocategCombVeic(bool& ok, const QString& code) {
    return kCategCombVeic.lerTolerante(ok, code);
}
QString tpAntecipToStr(TtpAntecip value) {
    return kTpAntecip.codigo(value);
}
TtpAntecip StrTotpAntecip(bool& ok, const QString& code) {
    return kTpAntecip.lerTolerante(ok, code);
}

// Values outside the table and the URL entries both come back empty, so an empty result means
// there is no service to look up.
QString LayOutToServico(TLayOutMDFe value) {
    return kLayOut.codigo(value);
}
// An unknown service name gives LayMDFeRecepcao, the first row, with ok false. Without the check
// on ok, a mistyped name would pass for the reception service.
TLayOutMDFe ServicoToLayOut(bool& ok, const QString& service) {
    return kLayOut.lerTolerante(ok, service);
}

// Looks the layout up row by row. schErro is returned both for the URL entries, which list it, and
// for a layout that has no row, so callers cannot tell these two cases apart.
TSchemaMDFe LayOutToSchema(TLayOutMDFe value) {
    for (const auto& l : kSchemaDoLayout)
        if (l.layout == value)
            return l.schema;
    return schErro;
}

QString SchemaMDFeToStr(TSchemaMDFe value) {
    return kSchema.codigo(value);
}

// The 0 for an unknown value is not a version in kVersao, so passing it on to DblToVersaoMDFe sets
// ok to false.
double VersaoMDFeToDbl(TVersaoMDFe value) {
    for (const auto& v : kVersao)
        if (v.valor == value)
            return v.numero;
    return 0;
}

TVersaoMDFe DblToVersaoMDFe(bool& ok, double value) {
    for (const auto& v : kVersao) {
        // Exact comparison of doubles works here because 1.0 and 3.0 have exact binary forms. A
        // version such as 3.1 has none, so a number reached by arithmetic could miss its row.
        if (v.numero == value) {
            ok = true;
            return v.valor;
        }
    }
    ok = false;
    // ve100 is only a filler for the failed case; 2.0, for example, ends here with ok false.
    return ve100;
}

// The modal is checked but does not change the text: ve300 with any of the four modals gives
// "3.00". A modal without a code, such as one cast from the number 9, gives an empty string before
// the version is looked at.
QString GetVersaoModalMDFe(TVersaoMDFe versao, TModalMDFe modal) {
    if (ModalToStr(modal).isEmpty())
        return QString();
    for (const auto& v : kVersao)
        if (v.valor == versao)
            return QString::fromLatin1(v.texto);
    return QString();
}

// This signature is what gets registered with the common event readers, so changing it also
// affects RegistrarEventosMDFe.
TOrtaTipoEvento StrToTpEventoMDFe(bool& ok, const QString& code) {
    return kEvento.lerTolerante(ok, code);
}

// Runs from the initialiser of kRegistrado, and may be called again by code that cannot rely on
// that having happened yet. The event table is constexpr, so it is ready before any start-up
// initialiser runs.
void RegistrarEventosMDFe() {
    // The flag lives inside the function so that it is usable however early the first call comes.
    // call_once lets concurrent callers wait for the one registration, and if that registration
    // throws, the next call tries again.
    static std::once_flag once;
    std::call_once(
        once, [] { dfeConversao::RegisterStrToTpEventoDFe(&StrToTpEventoMDFe, QStringLiteral("MDFe")); });
}

// The tables the strict reading knows.
template <> TTpEmitenteMDFe StrToEnumeradoMDFe(const QString& c) {
    // The type to read appears only in the return type, so callers must name it, as in
    // StrToEnumeradoMDFe<TModalMDFe>(code). The general template is declared without a body: a
    // type with no specialisation compiles at the call but fails to link.
    return kTpEmitente.ler(c);
}
template <> TModalMDFe StrToEnumeradoMDFe(const QString& c) {
    return kModal.ler(c);
}
template <> TTransportadorMDFe StrToEnumeradoMDFe(const QString& c) {
    return kTransportador.ler(c);
}
template <> TRspSegMDFe StrToEnumeradoMDFe(const QString& c) {
    return kRspSeg.ler(c);
}
template <> TCarga StrToEnumeradoMDFe(const QString& c) {
    return kCarga.ler(c);
}
template <> TIndPag StrToEnumeradoMDFe(const QString& c) {
    return kIndPag.ler(c);
}
template <> TComp StrToEnumeradoMDFe(const QString& c) {
    return kComp.ler(c);
}
template <> TIndicador StrToEnumeradoMDFe(const QString& c) {
    return kAltoDesemp.ler(c);
}
template <> TtpValePed StrToEnumeradoMDFe(const QString& c) {
    return kTpValePed.ler(c);
}
template <> TcategCombVeic StrToEnumeradoMDFe(const QString& c) {
    return kCategCombVeic.ler(c);
}
template <> TtpAntecip StrToEnumeradoMDFe(const QString& c) {
    return kTpAntecip.ler(c);
}
template <> TLayOutMDFe StrToEnumeradoMDFe(const QString& c) {
    return kLayOut.ler(c);
}
template <> TSchemaMDFe StrToEnumeradoMDFe(const QString& c) {
    return kSchema.ler(c);
}
template <> TOrtaTipoEvento StrToEnumeradoMDFe(const QString& c) {
    return kEvento.ler(c);
}

} // namespace ortaga::fiscal::mdfe
