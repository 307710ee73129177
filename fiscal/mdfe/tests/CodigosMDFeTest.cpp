// Golden tables of the MDF-e codes, written out from the published MDF-e layout 3.00 and checked through
// every conversion of each enumeration (writing, lenient and strict reading, printed texts).

#include "dfeConversaoMDFe.h"

#include "ConfereCodigos.h"

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::mdfe;

namespace test = ortaga::test;
using test::CodigoEsperado;
using test::confereCodigos;

TEST(CodigosMDFe, TTpEmitenteMDFe) {
    // The expected texts are written as literals and not taken from the conversions, so a wrong
    // code in a conversion cannot confirm itself.
    const CodigoEsperado<TTpEmitenteMDFe> linhas[] = {
        {TTpEmitenteMDFe::teTransportadora, "1"},
        {TTpEmitenteMDFe::teTranspCargaPropria, "2"},
        {TTpEmitenteMDFe::teTranspCTeGlobalizado, "3"},
    };
    // The first function writes the code, the last gives the printed text and those between read.
    // A nullptr leaves a conversion out. Both the shared template and the named reader are held to
    // the same table.
    confereCodigos(
        "TTpEmitenteMDFe", linhas,
        {TpEmitenteToStr, &StrToEnumeradoMDFe<TTpEmitenteMDFe>, nullptr, StrToTpEmitente, nullptr});
}

TEST(CodigosMDFe, TModalMDFe) {
    // The codes follow the order road, air, water, rail and start at 1.
    const CodigoEsperado<TModalMDFe> linhas[] = {
        {TModalMDFe::moRodoviario, "1"},
        {TModalMDFe::moAereo, "2"},
        {TModalMDFe::moAquaviario, "3"},
        {TModalMDFe::moFerroviario, "4"},
    };
    confereCodigos("TModalMDFe", linhas,
                   {ModalToStr, &StrToEnumeradoMDFe<TModalMDFe>, nullptr, StrToModal, nullptr});
}

TEST(CodigosMDFe, TTransportadorMDFe) {
    // Unlike the two tables above, this one starts at "0", and that code belongs to ttNenhum: none
    // is a written value here.
    const CodigoEsperado<TTransportadorMDFe> linhas[] = {
        {TTransportadorMDFe::ttNenhum, "0"},
        {TTransportadorMDFe::ttETC, "1"},
        {TTransportadorMDFe::ttTAC, "2"},
        {TTransportadorMDFe::ttCTC, "3"},
    };
    confereCodigos("TTransportadorMDFe", linhas,
                   {TTransportadorToStr, &StrToEnumeradoMDFe<TTransportadorMDFe>, nullptr,
                    StrToTTransportador, nullptr});
}

TEST(CodigosMDFe, TRspSegMDFe) {
    // The third column is the printed text, compared with what the last function returns, so "1"
    // must print as "EMITENTE". Spelling counts: the second text has no cedilla.
    const CodigoEsperado<TRspSegMDFe> linhas[] = {
        {TRspSegMDFe::rsEmitente, "1", "EMITENTE"},
        {TRspSegMDFe::rsTomadorServico, "2", "TOMADOR SERVICO"},
    };
    confereCodigos("TRspSegMDFe", linhas,
                   {RspSeguroMDFeToStr, &StrToEnumeradoMDFe<TRspSegMDFe>, nullptr, StrToRspSeguroMDFe,
                    RspSeguroMDFeToStrText});
}

TEST(CodigosMDFe, TCarga) {
    // These codes are two characters wide. The leading zero is part of the text, so "01" is
    // expected where "1" would be a different string; from the tenth kind on, both digits are
    // significant.
    const CodigoEsperado<TCarga> linhas[] = {
        {TCarga::tcGranelSolido, "01"},
        {TCarga::tcGranelLiquido, "02"},
        {TCarga::tcFrigorificada, "03"},
        {TCarga::tcConteinerizada, "04"},
        {TCarga::tcCargaGeral, "05"},
        {TCarga::tcNeogranel, "06"},
        {TCarga::tcPerigosaGranelSolido, "07"},
        {TCarga::tcPerigosaGranelLiquido, "08"},
        {TCarga::tcPerigosaCargaFrigorificada, "09"},
        {TCarga::tcPerigosaConteinerizada, "10"},
        {TCarga::tcPerigosaCargaGeral, "11"},
        {TCarga::tcGranelPressurizada, "12"},
    };
    confereCodigos("TCarga", linhas,
                   {TCargaToStr, &StrToEnumeradoMDFe<TCarga>, nullptr, StrToTCarga, nullptr});
}

TEST(CodigosMDFe, TIndPag) {
    // Numbering starts at "0" for ipVista, so a zero here is a real choice and must not be taken
    // for a missing value.
    const CodigoEsperado<TIndPag> linhas[] = {
        {TIndPag::ipVista, "0"},
        {TIndPag::ipPrazo, "1"},
    };
    confereCodigos("TIndPag", linhas,
                   {TIndPagToStr, &StrToEnumeradoMDFe<TIndPag>, nullptr, StrToTIndPag, nullptr});
}

TEST(CodigosMDFe, TComp) {
    // The codes run from 01 to 04 and then jump to 99, so a code cannot be worked out from the
    // position of its value.
    const CodigoEsperado<TComp> linhas[] = {
        {TComp::tcValePedagio, "01"}, {TComp::tcImpostos, "02"}, {TComp::tcDespesas, "03"},
        {TComp::tcFrete, "04"},       {TComp::tcOutros, "99"},
    };
    confereCodigos("TComp", linhas, {TCompToStr, &StrToEnumeradoMDFe<TComp>, nullptr, StrToTComp, nullptr});
}

TEST(CodigosMDFe, altoDesempenho) {
    const CodigoEsperado<TIndicador> linhas[] = {
        {TIndicador::tiSim, "1"},
        {TIndicador::tiNao, ""},
    };
    // The readers and the writer are those of the high-performance mark; the enumeration itself is
    // the general TIndicador, whose codes here hold for this field.
    confereCodigos(
        "TIndicador", linhas,
        {indAltoDesempToStr, &StrToEnumeradoMDFe<TIndicador>, nullptr, StrToindAltoDesemp, nullptr});
}

TEST(CodigosMDFe, TtpValePed) {
    // Having no toll voucher kind is a value of its own, tvpNenhum, beside the four kinds coded 01
    // to 04.
    const CodigoEsperado<TtpValePed> linhas[] = {
        {TtpValePed::tvpNenhum, ""},   {TtpValePed::tvpTAG, "01"},          {TtpValePed::tvpCupom, "02"},
        {TtpValePed::tvpCartao, "03"}, {TtpValePed::tvpLeituraPlaca, "04"},
    };
    confereCodigos("TtpValePed", linhas,
                   {tpValePedToStr, &StrToEnumeradoMDFe<TtpValePed>, nullptr, StrTotpValePed, nullptr});
}

TEST(CodigosMDFe, TcategCombVeic) {
    // The code is not the number of axles: two axles give "02", but three give "04", five "07" and
    // nine "12". Numbers such as 03, 05 and 09 are not used, so neither a cast nor a count can
    // replace the table.
    const CodigoEsperado<TcategCombVeic> linhas[] = {
        {TcategCombVeic::tcNenhum, ""},
        {TcategCombVeic::tcVeicCom2Eixos, "02"},
        {TcategCombVeic::tcVeicCom3Eixos, "04"},
        {TcategCombVeic::tcVeicCom4Eixos, "06"},
        {TcategCombVeic::tcVeicCom5Eixos, "07"},
        {TcategCombVeic::tcVeicCom6Eixos, "08"},
        {TcategCombVeic::tcVeicCom7Eixos, "10"},
        {TcategCombVeic::tcVeicCom8Eixos, "11"},
        {TcategCombVeic::tcVeicCom9Eixos, "12"},
        {TcategCombVeic::tcVeicCom10Eixos, "13"},
        {TcategCombVeic::tcVeicComAcima10Eixos, "14"},
    };
    confereCodigos(
        "TcategCombVeic", linhas,
        {categCombVeicToStr, &StrToEnumeradoMDFe<TcategCombVeic>, nullptr, StrTocategCombVeic, nullptr});
}

TEST(CodigosMDFe, TtpAntecip) {
    // "0" means that bringing the payment forward is not allowed; the absence of any statement is
    // the separate value taNenhum.
    const CodigoEsperado<TtpAntecip> linhas[] = {
        {TtpAntecip::taNenhum, ""},
        {TtpAntecip::taNaoPermiteAntecipar, "0"},
        {TtpAntecip::taPermiteAntecipar, "1"},
        {TtpAntecip::taPermiteAnteciparComConfirmacao, "2"},
    };
    confereCodigos("TtpAntecip", linhas,
                   {tpAntecipToStr, &StrToEnumeradoMDFe<TtpAntecip>, nullptr, StrTotpAntecip, nullptr});
}

TEST(CodigosMDFe, TLayOutMDFe) {
    // The text is the name of the service and often not the value's own name: LayMDFeConsulta
    // gives "MDFeConsultaProtocolo" and LayMDFeEvento gives "RecepcaoEvento". In the last two rows
    // nullptr fills the column of the printed text, so that the soEscrito mark can stand in the
    // fourth.
    const CodigoEsperado<TLayOutMDFe> linhas[] = {
        {TLayOutMDFe::LayMDFeRecepcao, "MDFeRecepcao"},
        {TLayOutMDFe::LayMDFeRetRecepcao, "MDFeRetRecepcao"},
        {TLayOutMDFe::LayMDFeConsulta, "MDFeConsultaProtocolo"},
        {TLayOutMDFe::LayMDFeStatusServico, "MDFeStatusServico"},
        {TLayOutMDFe::LayMDFeEvento, "RecepcaoEvento"},
        {TLayOutMDFe::LayMDFeConsNaoEnc, "MDFeConsNaoEnc"},
        {TLayOutMDFe::LayMDFeDistDFeInt, "MDFeDistDFeInt"},
        {TLayOutMDFe::LayMDFeRecepcaoSinc, "MDFeRecepcaoSinc"},
        {TLayOutMDFe::LayMDFeURLQRCode, "", nullptr, test::soEscrito},
        {TLayOutMDFe::LayURLConsultaMDFe, "", nullptr, test::soEscrito},
    };
    confereCodigos("TLayOutMDFe", linhas,
                   {LayOutToServico, &StrToEnumeradoMDFe<TLayOutMDFe>, nullptr, ServicoToLayOut, nullptr});
}

TEST(CodigosMDFe, TSchemaMDFe) {
    // Each text is the value's name without "sch", letter case kept: schconsReciMDFe gives
    // "consReciMDFe". The error value has a text too.
    const CodigoEsperado<TSchemaMDFe> linhas[] = {
        {TSchemaMDFe::schErro, "Erro"},
        {TSchemaMDFe::schMDFe, "MDFe"},
        {TSchemaMDFe::schEventoMDFe, "EventoMDFe"},
        {TSchemaMDFe::schconsReciMDFe, "consReciMDFe"},
        {TSchemaMDFe::schconsSitMDFe, "consSitMDFe"},
        {TSchemaMDFe::schconsStatServMDFe, "consStatServMDFe"},
        {TSchemaMDFe::schmdfeModalAereo, "mdfeModalAereo"},
        {TSchemaMDFe::schmdfeModalAquaviario, "mdfeModalAquaviario"},
        {TSchemaMDFe::schmdfeModalFerroviario, "mdfeModalFerroviario"},
        {TSchemaMDFe::schmdfeModalRodoviario, "mdfeModalRodoviario"},
        {TSchemaMDFe::schevCancMDFe, "evCancMDFe"},
        {TSchemaMDFe::schevEncMDFe, "evEncMDFe"},
        {TSchemaMDFe::schevIncCondutorMDFe, "evIncCondutorMDFe"},
        {TSchemaMDFe::schdistDFeInt, "distDFeInt"},
        {TSchemaMDFe::schconsMDFeNaoEnc, "consMDFeNaoEnc"},
        {TSchemaMDFe::schevInclusaoDFeMDFe, "evInclusaoDFeMDFe"},
        {TSchemaMDFe::schevPagtoOperMDFe, "evPagtoOperMDFe"},
        {TSchemaMDFe::schevConfirmaServMDFe, "evConfirmaServMDFe"},
        {TSchemaMDFe::schevAlteracaoPagtoServMDFe, "evAlteracaoPagtoServMDFe"},
    };
    // No named reader is passed for the schemas, so the shared template is the one reading
    // function in this check.
    confereCodigos("TSchemaMDFe", linhas,
                   {SchemaMDFeToStr, &StrToEnumeradoMDFe<TSchemaMDFe>, nullptr, nullptr, nullptr});
}

TEST(CodigosMDFe, EventoMDFe) {
    // Similar codes differ in their first digit: 110112 is the closing of a manifest and 310112 is
    // teEncerramentoFisco. The rows are not in numeric order either, with 110117 and 110118 after
    // 510620.
    const CodigoEsperado<TOrtaTipoEvento> linhas[] = {
        {TOrtaTipoEvento::teNaoMapeado, "-99999"},
        {TOrtaTipoEvento::teCancelamento, "110111"},
        {TOrtaTipoEvento::teEncerramento, "110112"},
        {TOrtaTipoEvento::teInclusaoCondutor, "110114"},
        {TOrtaTipoEvento::teInclusaoDFe, "110115"},
        {TOrtaTipoEvento::tePagamentoOperacao, "110116"},
        {TOrtaTipoEvento::teEncerramentoFisco, "310112"},
        {TOrtaTipoEvento::teRegistroPassagemBRId, "510620"},
        {TOrtaTipoEvento::teConfirmaServMDFe, "110117"},
        {TOrtaTipoEvento::teAlteracaoPagtoServMDFe, "110118"},
    };
    // The first place is nullptr, so no writing function is handed over for events; the table is
    // put to the two readers.
    confereCodigos("TOrtaTipoEvento", linhas,
                   {nullptr, &StrToEnumeradoMDFe<TOrtaTipoEvento>, nullptr, StrToTpEventoMDFe, nullptr},
                   false);
}
