#include "dfeConversaoMDFe.h"

#include "xml/dfeConversao.h"

#include <array>
#include <mutex>

namespace ortaga::fiscal::mdfe {

namespace internal {

// One row of a code table: the value, the layout code, and a printed text where the layout has one.
template <typename E> struct Linha {
    E valor;
    const char* codigo;
    const char* texto = nullptr;
};

// A table of rows (any row type with `valor` and `codigo`) and its type name for the strict reading.
template <typename Row, std::size_t N> struct Tabela {
    const char* tipo;
    std::array<Row, N> linhas;
};

template <typename Row> using ValorDe = decltype(Row::valor);

// Code of the last row holding the value; empty when none does.
template <typename Row, std::size_t N> QString codigoDe(const Tabela<Row, N>& t, ValorDe<Row> valor) {
    QString codigo;
    for (const auto& l : t.linhas)
        if (l.valor == valor)
            codigo = QString::fromUtf8(l.codigo);
    return codigo;
}

// Value of the last row whose code equals the text, ignoring letter case; ok false and the first row's
// value when no row does.
template <typename Row, std::size_t N>
ValorDe<Row> valorDe(const Tabela<Row, N>& t, const QString& codigo, bool& ok) {
    ok = false;
    ValorDe<Row> valor = t.linhas.front().valor;
    for (const auto& l : t.linhas) {
        if (codigo.compare(QString::fromUtf8(l.codigo), Qt::CaseInsensitive) == 0) {
            valor = l.valor;
            ok = true;
        }
    }
    return valor;
}

template <typename Row, std::size_t N>
ValorDe<Row> valorEstritoDe(const Tabela<Row, N>& t, const QString& codigo) {
    bool ok = false;
    const ValorDe<Row> valor = valorDe(t, codigo, ok);
    if (!ok)
        throw EOrtaException(
            QStringLiteral("Valor string inválido para %1: %2").arg(QString::fromUtf8(t.tipo), codigo));
    return valor;
}

} // namespace internal

namespace {

using internal::codigoDe;
using internal::Linha;
using internal::Tabela;
using internal::valorDe;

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

constexpr Tabela<Linha<TTpEmitenteMDFe>, 3> kTpEmitente{
    "TTpEmitenteMDFe",
    {{{teTransportadora, "1"}, {teTranspCargaPropria, "2"}, {teTranspCTeGlobalizado, "3"}}}};

constexpr Tabela<Linha<TModalMDFe>, 4> kModal{
    "TModalMDFe", {{{moRodoviario, "1"}, {moAereo, "2"}, {moAquaviario, "3"}, {moFerroviario, "4"}}}};

constexpr Tabela<Linha<TTransportadorMDFe>, 4> kTransportador{
    "TTransportadorMDFe", {{{ttNenhum, "0"}, {ttETC, "1"}, {ttTAC, "2"}, {ttCTC, "3"}}}};

constexpr Tabela<Linha<TRspSegMDFe>, 2> kRspSeg{
    "TRspSegMDFe", {{{rsEmitente, "1", "EMITENTE"}, {rsTomadorServico, "2", "TOMADOR SERVICO"}}}};

constexpr Tabela<Linha<TCarga>, 12> kCarga{"TCarga",
                                           {{{tcGranelSolido, "01"},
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
                                             {tcGranelPressurizada, "12"}}}};

constexpr Tabela<Linha<TIndPag>, 2> kIndPag{"TIndPag", {{{ipVista, "0"}, {ipPrazo, "1"}}}};

constexpr Tabela<Linha<TComp>, 5> kComp{
    "TComp",
    {{{tcValePedagio, "01"}, {tcImpostos, "02"}, {tcDespesas, "03"}, {tcFrete, "04"}, {tcOutros, "99"}}}};

constexpr Tabela<Linha<TIndicador>, 2> kAltoDesemp{"TIndicador",
                                                   {{{TIndicador::tiSim, "1"}, {TIndicador::tiNao, ""}}}};

constexpr Tabela<Linha<TtpValePed>, 5> kTpValePed{
    "TtpValePed",
    {{{tvpNenhum, ""}, {tvpTAG, "01"}, {tvpCupom, "02"}, {tvpCartao, "03"}, {tvpLeituraPlaca, "04"}}}};

// The layout skips "03", "05" and "09".
constexpr Tabela<Linha<TcategCombVeic>, 11> kCategCombVeic{"TcategCombVeic",
                                                           {{{tcNenhum, ""},
                                                             {tcVeicCom2Eixos, "02"},
                                                             {tcVeicCom3Eixos, "04"},
                                                             {tcVeicCom4Eixos, "06"},
                                                             {tcVeicCom5Eixos, "07"},
                                                             {tcVeicCom6Eixos, "08"},
                                                             {tcVeicCom7Eixos, "10"},
                                                             {tcVeicCom8Eixos, "11"},
                                                             {tcVeicCom9Eixos, "12"},
                                                             {tcVeicCom10Eixos, "13"},
                                                             {tcVeicComAcima10Eixos, "14"}}}};

constexpr Tabela<Linha<TtpAntecip>, 4> kTpAntecip{"TtpAntecip",
                                                  {{{taNenhum, ""},
                                                    {taNaoPermiteAntecipar, "0"},
                                                    {taPermiteAntecipar, "1"},
                                                    {taPermiteAnteciparComConfirmacao, "2"}}}};

// Service name in the services table (none for the URL entries) and the schema of the service's message.
struct LinhaLayOut {
    TLayOutMDFe valor;
    const char* codigo;
    TSchemaMDFe schema;
};
constexpr Tabela<LinhaLayOut, 10> kLayOut{"TLayOutMDFe",
                                          {{{LayMDFeRecepcao, "MDFeRecepcao", schMDFe},
                                            {LayMDFeRetRecepcao, "MDFeRetRecepcao", schconsReciMDFe},
                                            {LayMDFeConsulta, "MDFeConsultaProtocolo", schconsSitMDFe},
                                            {LayMDFeStatusServico, "MDFeStatusServico", schconsStatServMDFe},
                                            {LayMDFeEvento, "RecepcaoEvento", schEventoMDFe},
                                            {LayMDFeConsNaoEnc, "MDFeConsNaoEnc", schconsMDFeNaoEnc},
                                            {LayMDFeDistDFeInt, "MDFeDistDFeInt", schdistDFeInt},
                                            {LayMDFeRecepcaoSinc, "MDFeRecepcaoSinc", schMDFe},
                                            {LayMDFeURLQRCode, "", schErro},
                                            {LayURLConsultaMDFe, "", schErro}}}};

constexpr Tabela<Linha<TSchemaMDFe>, 19> kSchema{
    "TSchemaMDFe",
    {{{schErro, "Erro"},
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
      {schevAlteracaoPagtoServMDFe, "evAlteracaoPagtoServMDFe"}}}};

struct Versao {
    TVersaoMDFe valor;
    double numero;
    const char* texto;
};
constexpr std::array<Versao, 2> kVersao{{{ve100, 1.0, "1.00"}, {ve300, 3.0, "3.00"}}};

constexpr Tabela<Linha<TOrtaTipoEvento>, 10> kEvento{
    "TOrtaTipoEvento",
    {{{TOrtaTipoEvento::teNaoMapeado, "-99999"},
      {TOrtaTipoEvento::teCancelamento, "110111"},
      {TOrtaTipoEvento::teEncerramento, "110112"},
      {TOrtaTipoEvento::teInclusaoCondutor, "110114"},
      {TOrtaTipoEvento::teInclusaoDFe, "110115"},
      {TOrtaTipoEvento::tePagamentoOperacao, "110116"},
      {TOrtaTipoEvento::teEncerramentoFisco, "310112"},
      {TOrtaTipoEvento::teRegistroPassagemBRId, "510620"},
      {TOrtaTipoEvento::teConfirmaServMDFe, "110117"},
      {TOrtaTipoEvento::teAlteracaoPagtoServMDFe, "110118"}}}};

// Registered when the program starts, so that the common event readers know the MDF-e codes.
const bool kRegistrado = (RegistrarEventosMDFe(), true);

} // namespace

QString TpEmitenteToStr(TTpEmitenteMDFe value) {
    return codigoDe(kTpEmitente, value);
}
TTpEmitenteMDFe StrToTpEmitente(bool& ok, const QString& code) {
    return valorDe(kTpEmitente, code, ok);
}
QString ModalToStr(TModalMDFe value) {
    return codigoDe(kModal, value);
}
TModalMDFe StrToModal(bool& ok, const QString& code) {
    return valorDe(kModal, code, ok);
}
QString TTransportadorToStr(TTransportadorMDFe value) {
    return codigoDe(kTransportador, value);
}
TTransportadorMDFe StrToTTransportador(bool& ok, const QString& code) {
    return valorDe(kTransportador, code, ok);
}
QString RspSeguroMDFeToStr(TRspSegMDFe value) {
    return codigoDe(kRspSeg, value);
}
TRspSegMDFe StrToRspSeguroMDFe(bool& ok, const QString& code) {
    return valorDe(kRspSeg, code, ok);
}
QString RspSeguroMDFeToStrText(TRspSegMDFe value) {
    for (const auto& l : kRspSeg.linhas)
        if (l.valor == value)
            return QString::fromUtf8(l.texto);
    return QString();
}
QString TCargaToStr(TCarga value) {
    return codigoDe(kCarga, value);
}
TCarga StrToTCarga(bool& ok, const QString& code) {
    return valorDe(kCarga, code, ok);
}
QString TIndPagToStr(TIndPag value) {
    return codigoDe(kIndPag, value);
}
TIndPag StrToTIndPag(bool& ok, const QString& code) {
    return valorDe(kIndPag, code, ok);
}
QString TCompToStr(TComp value) {
    return codigoDe(kComp, value);
}
TComp StrToTComp(bool& ok, const QString& code) {
    return valorDe(kComp, code, ok);
}
QString indAltoDesempToStr(TIndicador value) {
    return codigoDe(kAltoDesemp, value);
}
TIndicador StrToindAltoDesemp(bool& ok, const QString& code) {
    return valorDe(kAltoDesemp, code, ok);
}
QString tpValePedToStr(TtpValePed value) {
    return codigoDe(kTpValePed, value);
}
TtpValePed StrTotpValePed(bool& ok, const QString& code) {
    return valorDe(kTpValePed, code, ok);
}
QString categCombVeicToStr(TcategCombVeic value) {
    return codigoDe(kCategCombVeic, value);
}
TcategCombVeic StrTocategCombVeic(bool& ok, const QString& code) {
    return valorDe(kCategCombVeic, code, ok);
}
QString tpAntecipToStr(TtpAntecip value) {
    return codigoDe(kTpAntecip, value);
}
TtpAntecip StrTotpAntecip(bool& ok, const QString& code) {
    return valorDe(kTpAntecip, code, ok);
}

QString LayOutToServico(TLayOutMDFe value) {
    return codigoDe(kLayOut, value);
}
TLayOutMDFe ServicoToLayOut(bool& ok, const QString& service) {
    return valorDe(kLayOut, service, ok);
}

TSchemaMDFe LayOutToSchema(TLayOutMDFe value) {
    for (const auto& l : kLayOut.linhas)
        if (l.valor == value)
            return l.schema;
    return schErro;
}

QString SchemaMDFeToStr(TSchemaMDFe value) {
    return codigoDe(kSchema, value);
}

double VersaoMDFeToDbl(TVersaoMDFe value) {
    for (const auto& v : kVersao)
        if (v.valor == value)
            return v.numero;
    return 0;
}

TVersaoMDFe DblToVersaoMDFe(bool& ok, double value) {
    for (const auto& v : kVersao) {
        if (v.numero == value) {
            ok = true;
            return v.valor;
        }
    }
    ok = false;
    return ve100;
}

QString GetVersaoModalMDFe(TVersaoMDFe versao, TModalMDFe modal) {
    if (ModalToStr(modal).isEmpty())
        return QString();
    for (const auto& v : kVersao)
        if (v.valor == versao)
            return QString::fromLatin1(v.texto);
    return QString();
}

TOrtaTipoEvento StrToTpEventoMDFe(bool& ok, const QString& code) {
    return valorDe(kEvento, code, ok);
}

void RegistrarEventosMDFe() {
    static std::once_flag once;
    std::call_once(
        once, [] { dfeConversao::RegisterStrToTpEventoDFe(&StrToTpEventoMDFe, QStringLiteral("MDFe")); });
}

// The tables the strict reading knows.
template <> TTpEmitenteMDFe StrToEnumeradoMDFe(const QString& c) {
    return internal::valorEstritoDe(kTpEmitente, c);
}
template <> TModalMDFe StrToEnumeradoMDFe(const QString& c) {
    return internal::valorEstritoDe(kModal, c);
}
template <> TTransportadorMDFe StrToEnumeradoMDFe(const QString& c) {
    return internal::valorEstritoDe(kTransportador, c);
}
template <> TRspSegMDFe StrToEnumeradoMDFe(const QString& c) {
    return internal::valorEstritoDe(kRspSeg, c);
}
template <> TCarga StrToEnumeradoMDFe(const QString& c) {
    return internal::valorEstritoDe(kCarga, c);
}
template <> TIndPag StrToEnumeradoMDFe(const QString& c) {
    return internal::valorEstritoDe(kIndPag, c);
}
template <> TComp StrToEnumeradoMDFe(const QString& c) {
    return internal::valorEstritoDe(kComp, c);
}
template <> TIndicador StrToEnumeradoMDFe(const QString& c) {
    return internal::valorEstritoDe(kAltoDesemp, c);
}
template <> TtpValePed StrToEnumeradoMDFe(const QString& c) {
    return internal::valorEstritoDe(kTpValePed, c);
}
template <> TcategCombVeic StrToEnumeradoMDFe(const QString& c) {
    return internal::valorEstritoDe(kCategCombVeic, c);
}
template <> TtpAntecip StrToEnumeradoMDFe(const QString& c) {
    return internal::valorEstritoDe(kTpAntecip, c);
}
template <> TLayOutMDFe StrToEnumeradoMDFe(const QString& c) {
    return internal::valorEstritoDe(kLayOut, c);
}
template <> TSchemaMDFe StrToEnumeradoMDFe(const QString& c) {
    return internal::valorEstritoDe(kSchema, c);
}
template <> TOrtaTipoEvento StrToEnumeradoMDFe(const QString& c) {
    return internal::valorEstritoDe(kEvento, c);
}

} // namespace ortaga::fiscal::mdfe
