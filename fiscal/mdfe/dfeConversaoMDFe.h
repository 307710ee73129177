#pragma once

// MDF-e (model 58) code tables: the enumerations of the MDF-e layout and their conversions to and from the
// codes the XML carries. Each table is written once in the .cpp; every conversion below is read from it.
//
// Writing (`...ToStr`) gives the code of the value, empty when the value has no code. Lenient reading
// (`StrTo...(ok, code)`) compares codes ignoring letter case; an unknown code gives the table's first value
// with ok false and raises nothing. Strict reading (`StrToEnumeradoMDFe<E>`) compares exactly (letter case
// counts) and raises EOrtaException for an unknown code.

#include "OrtaException.h"
#include "xml/OrtaDFeConversao.h"

#include <QString>
#include <cstdint>

namespace ortaga::fiscal::mdfe {

// ide/tpEmit
enum class TTpEmitenteMDFe : std::uint8_t { teTransportadora, teTranspCargaPropria, teTranspCTeGlobalizado };

// ide/modal
enum class TModalMDFe : std::uint8_t { moRodoviario, moAereo, moAquaviario, moFerroviario };

// ide/tpTransp; ttNenhum leaves the element out.
enum class TTransportadorMDFe : std::uint8_t { ttNenhum, ttETC, ttTAC, ttCTC };

// seg/infResp/respSeg
enum class TRspSegMDFe : std::uint8_t { rsEmitente, rsTomadorServico };

// prodPred/tpCarga
enum class TCarga : std::uint8_t {
    tcGranelSolido,
    tcGranelLiquido,
    tcFrigorificada,
    tcConteinerizada,
    tcCargaGeral,
    tcNeogranel,
    tcPerigosaGranelSolido,
    tcPerigosaGranelLiquido,
    tcPerigosaCargaFrigorificada,
    tcPerigosaConteinerizada,
    tcPerigosaCargaGeral,
    tcGranelPressurizada
};

// infPag/indPag
enum class TIndPag : std::uint8_t { ipVista, ipPrazo };

// infPag/Comp/tpComp
enum class TComp : std::uint8_t { tcValePedagio, tcImpostos, tcDespesas, tcFrete, tcOutros };

// valePed/disp/tpValePed; tvpNenhum has no code.
enum class TtpValePed : std::uint8_t { tvpNenhum, tvpTAG, tvpCupom, tvpCartao, tvpLeituraPlaca };

// valePed/categCombVeic; tcNenhum has no code.
enum class TcategCombVeic : std::uint8_t {
    tcNenhum,
    tcVeicCom2Eixos,
    tcVeicCom3Eixos,
    tcVeicCom4Eixos,
    tcVeicCom5Eixos,
    tcVeicCom6Eixos,
    tcVeicCom7Eixos,
    tcVeicCom8Eixos,
    tcVeicCom9Eixos,
    tcVeicCom10Eixos,
    tcVeicComAcima10Eixos
};

// infPag/tpAntecip; taNenhum has no code.
enum class TtpAntecip : std::uint8_t {
    taNenhum,
    taNaoPermiteAntecipar,
    taPermiteAntecipar,
    taPermiteAnteciparComConfirmacao
};

enum class TVersaoMDFe : std::uint8_t { ve100, ve300 };

// Services and URLs of the MDF-e web services.
enum class TLayOutMDFe : std::uint8_t {
    LayMDFeRecepcao,
    LayMDFeRetRecepcao,
    LayMDFeConsulta,
    LayMDFeStatusServico,
    LayMDFeEvento,
    LayMDFeConsNaoEnc,
    LayMDFeDistDFeInt,
    LayMDFeRecepcaoSinc,
    LayMDFeURLQRCode,
    LayURLConsultaMDFe
};

// Schema files; the text form is the file's base name.
enum class TSchemaMDFe : std::uint8_t {
    schErro,
    schMDFe,
    schEventoMDFe,
    schconsReciMDFe,
    schconsSitMDFe,
    schconsStatServMDFe,
    schmdfeModalAereo,
    schmdfeModalAquaviario,
    schmdfeModalFerroviario,
    schmdfeModalRodoviario,
    schevCancMDFe,
    schevEncMDFe,
    schevIncCondutorMDFe,
    schdistDFeInt,
    schconsMDFeNaoEnc,
    schevInclusaoDFeMDFe,
    schevPagtoOperMDFe,
    schevConfirmaServMDFe,
    schevAlteracaoPagtoServMDFe
};

// What the MDF-e component is doing.
enum class TStatusOrtaMDFe : std::uint8_t {
    stMDFeIdle,
    stMDFeStatusServico,
    stMDFeRecepcao,
    stMDFeRetRecepcao,
    stMDFeConsulta,
    stMDFeRecibo,
    stMDFeEmail,
    stMDFeEvento,
    stMDFeDistDFeInt,
    stMDFeEnvioWebService
};

QString TpEmitenteToStr(TTpEmitenteMDFe value);
TTpEmitenteMDFe StrToTpEmitente(bool& ok, const QString& code);
QString ModalToStr(TModalMDFe value);
TModalMDFe StrToModal(bool& ok, const QString& code);
QString TTransportadorToStr(TTransportadorMDFe value);
TTransportadorMDFe StrToTTransportador(bool& ok, const QString& code);
QString RspSeguroMDFeToStr(TRspSegMDFe value);
TRspSegMDFe StrToRspSeguroMDFe(bool& ok, const QString& code);
// Printed text: "EMITENTE" or "TOMADOR SERVICO".
QString RspSeguroMDFeToStrText(TRspSegMDFe value);
QString TCargaToStr(TCarga value);
TCarga StrToTCarga(bool& ok, const QString& code);
QString TIndPagToStr(TIndPag value);
TIndPag StrToTIndPag(bool& ok, const QString& code);
QString TCompToStr(TComp value);
TComp StrToTComp(bool& ok, const QString& code);
// High-performance indicator: tiSim "1", tiNao without code.
QString indAltoDesempToStr(TIndicador value);
TIndicador StrToindAltoDesemp(bool& ok, const QString& code);
QString tpValePedToStr(TtpValePed value);
TtpValePed StrTotpValePed(bool& ok, const QString& code);
QString categCombVeicToStr(TcategCombVeic value);
TcategCombVeic StrTocategCombVeic(bool& ok, const QString& code);
QString tpAntecipToStr(TtpAntecip value);
TtpAntecip StrTotpAntecip(bool& ok, const QString& code);

// Service name in the services table (empty for the URL entries).
QString LayOutToServico(TLayOutMDFe value);
TLayOutMDFe ServicoToLayOut(bool& ok, const QString& service);
TSchemaMDFe LayOutToSchema(TLayOutMDFe value);
QString SchemaMDFeToStr(TSchemaMDFe value);

// 1.0 for ve100, 3.0 for ve300, 0 for anything else.
double VersaoMDFeToDbl(TVersaoMDFe value);
// Exactly 1.0 or 3.0; any other number gives ve100 with ok false.
TVersaoMDFe DblToVersaoMDFe(bool& ok, double value);
// Layout version of the modal group ("1.00" or "3.00"); empty outside the enumerations.
QString GetVersaoModalMDFe(TVersaoMDFe versao, TModalMDFe modal);

// Six-digit MDF-e event code to event kind; an unknown code gives teNaoMapeado with ok false.
TOrtaTipoEvento StrToTpEventoMDFe(bool& ok, const QString& code);
// Registers StrToTpEventoMDFe under "MDFe" with the common event readers (idempotent; also done at start-up).
void RegistrarEventosMDFe();

// Strict reading of the tables above (TIndicador: the high-performance indicator; TOrtaTipoEvento: the event
// codes): raises EOrtaException "Valor string inválido para <type>: <code>" for an unknown code.
template <typename E> E StrToEnumeradoMDFe(const QString& code);
template <> TTpEmitenteMDFe StrToEnumeradoMDFe(const QString& code);
template <> TModalMDFe StrToEnumeradoMDFe(const QString& code);
template <> TTransportadorMDFe StrToEnumeradoMDFe(const QString& code);
template <> TRspSegMDFe StrToEnumeradoMDFe(const QString& code);
template <> TCarga StrToEnumeradoMDFe(const QString& code);
template <> TIndPag StrToEnumeradoMDFe(const QString& code);
template <> TComp StrToEnumeradoMDFe(const QString& code);
template <> TIndicador StrToEnumeradoMDFe(const QString& code);
template <> TtpValePed StrToEnumeradoMDFe(const QString& code);
template <> TcategCombVeic StrToEnumeradoMDFe(const QString& code);
template <> TtpAntecip StrToEnumeradoMDFe(const QString& code);
template <> TLayOutMDFe StrToEnumeradoMDFe(const QString& code);
template <> TSchemaMDFe StrToEnumeradoMDFe(const QString& code);
template <> TOrtaTipoEvento StrToEnumeradoMDFe(const QString& code);

} // namespace ortaga::fiscal::mdfe
