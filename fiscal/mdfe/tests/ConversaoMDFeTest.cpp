/*
 * Checks the conversions between MDF-e codes and enumerations in both directions. Lenient readers
 * report an unknown code through an ok flag and fall back to a default, the strict reader raises,
 * and the writers give an empty text for values without a code. A table of single readings covers
 * the special cases, and a generic round trip runs through whole enumerations. The last tests
 * check that the common event reader and the shared event table agree with the MDF-e codes.
 */
#include "dfeConversaoMDFe.h"

#include "xml/dfeConversao.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>

using namespace ortaga::fiscal;

using namespace ortaga::fiscal::mdfe;

namespace {

// Lenient readings: the value (as its ordinal) and the ok flag for a code.
struct Leitura {
    // Serves as the failure message and, with spaces turned into underscores, as the test's name.
    // It must therefore be unique within the table and consist of letters, digits and spaces.
    const char* caso;
    // Returns the ordinal instead of the enumeration, so that readers of different types fit in
    // one table.
    std::function<int(bool&)> ler;
    int esperado;
    bool ok;
};

template <typename F> std::function<int(bool&)> leitura(F ler, const char* codigo) {
    // Captures the pointer to the code, not a copy of the text. The literals in the table live as
    // long as the program, so the pointer is still valid when the test runs.
    return [ler, codigo](bool& ok) { return int(ler(ok, QString::fromUtf8(codigo))); };
}

class LeituraDeCodigo : public testing::TestWithParam<Leitura> {};

TEST_P(LeituraDeCodigo, GivesTheRowOrTheFirstRowWithOkFalse) {
    const Leitura& c = GetParam();
    // Starts as the opposite of the expected flag. A reader that forgets to set ok would fail here
    // instead of passing by chance.
    bool ok = !c.ok;
    EXPECT_EQ(c.ler(ok), c.esperado) << c.caso;
    EXPECT_EQ(ok, c.ok) << c.caso;
}

// An empty code and an unknown code are different things. For the vehicle category both give
// tcNenhum, but "" is a valid absence with ok true, while "03" is an error with ok false. For the
// high performance flag, "0" is unknown and falls back to tiSim, the first row, so a caller that
// ignores ok would read a yes.
INSTANTIATE_TEST_SUITE_P(
    Tabelas, LeituraDeCodigo,
    testing::Values(
        Leitura{"modal 2", leitura(&StrToModal, "2"), int(TModalMDFe::moAereo), true},
        Leitura{"modal 5 unknown", leitura(&StrToModal, "5"), int(TModalMDFe::moRodoviario), false},
        Leitura{"3 axles is 04", leitura(&StrTocategCombVeic, "04"), int(TcategCombVeic::tcVeicCom3Eixos),
                true},
        Leitura{"03 is no category", leitura(&StrTocategCombVeic, "03"), int(TcategCombVeic::tcNenhum),
                false},
        Leitura{"empty category", leitura(&StrTocategCombVeic, ""), int(TcategCombVeic::tcNenhum), true},
        Leitura{"empty voucher type", leitura(&StrTotpValePed, ""), int(TtpValePed::tvpNenhum), true},
        Leitura{"empty advance", leitura(&StrTotpAntecip, ""), int(TtpAntecip::taNenhum), true},
        Leitura{"high performance 1", leitura(&StrToindAltoDesemp, "1"), int(TIndicador::tiSim), true},
        Leitura{"high performance empty", leitura(&StrToindAltoDesemp, ""), int(TIndicador::tiNao), true},
        Leitura{"high performance 0", leitura(&StrToindAltoDesemp, "0"), int(TIndicador::tiSim), false},
        Leitura{"service in lower case", leitura(&ServicoToLayOut, "mdferecepcaosinc"),
                int(TLayOutMDFe::LayMDFeRecepcaoSinc), true},
        Leitura{"unknown service", leitura(&ServicoToLayOut, "MDFeInexistente"),
                int(TLayOutMDFe::LayMDFeRecepcao), false},
        Leitura{"other payment component", leitura(&StrToTComp, "99"), int(TComp::tcOutros), true},
        Leitura{"insurance by the taker", leitura(&StrToRspSeguroMDFe, "2"),
                int(TRspSegMDFe::rsTomadorServico), true},
        Leitura{"cargo 12", leitura(&StrToTCarga, "12"), int(TCarga::tcGranelPressurizada), true},
        Leitura{"issuer 3", leitura(&StrToTpEmitente, "3"), int(TTpEmitenteMDFe::teTranspCTeGlobalizado),
                true},
        Leitura{"carrier 4 unknown", leitura(&StrToTTransportador, "4"), int(TTransportadorMDFe::ttNenhum),
                false},
        Leitura{"event closing", leitura(&StrToTpEventoMDFe, "110112"), int(TOrtaTipoEvento::teEncerramento),
                true},
        Leitura{"event unknown", leitura(&StrToTpEventoMDFe, "110113"), int(TOrtaTipoEvento::teNaoMapeado),
                false}),
    [](const auto& caso) {
        QString n = QString::fromUtf8(caso.param.caso);
        // The test framework does not accept spaces in the names of parameterised tests.
        n.replace(QLatin1Char(' '), QLatin1Char('_'));
        return n.toStdString();
    });

TEST(EscritaDeCodigo, CodesTheLayoutCarries) {
    // The category codes do not follow the number of axles: three axles are written as 04, and the
    // category above ten axles as 14.
    EXPECT_EQ(categCombVeicToStr(TcategCombVeic::tcVeicCom3Eixos), QStringLiteral("04"));
    EXPECT_EQ(categCombVeicToStr(TcategCombVeic::tcVeicComAcima10Eixos), QStringLiteral("14"));
    EXPECT_EQ(TCompToStr(TComp::tcOutros), QStringLiteral("99"));
    EXPECT_EQ(LayOutToServico(TLayOutMDFe::LayMDFeConsulta), QStringLiteral("MDFeConsultaProtocolo"));
    EXPECT_EQ(SchemaMDFeToStr(TSchemaMDFe::schmdfeModalRodoviario), QStringLiteral("mdfeModalRodoviario"));
    EXPECT_EQ(RspSeguroMDFeToStrText(TRspSegMDFe::rsTomadorServico), QStringLiteral("TOMADOR SERVICO"));
    EXPECT_EQ(RspSeguroMDFeToStrText(TRspSegMDFe::rsEmitente), QStringLiteral("EMITENTE"));
    // Values without a code write nothing, so an optional element disappears.
    EXPECT_TRUE(indAltoDesempToStr(TIndicador::tiNao).isEmpty());
    EXPECT_TRUE(tpValePedToStr(TtpValePed::tvpNenhum).isEmpty());
    EXPECT_TRUE(tpAntecipToStr(TtpAntecip::taNenhum).isEmpty());
    EXPECT_TRUE(categCombVeicToStr(TcategCombVeic::tcNenhum).isEmpty());
    EXPECT_TRUE(LayOutToServico(TLayOutMDFe::LayMDFeURLQRCode).isEmpty());
    // 9 lies outside the enumeration. The writer must answer with an empty text and not index its
    // table with it.
    EXPECT_TRUE(ModalToStr(static_cast<TModalMDFe>(9)).isEmpty());
}

TEST(EscritaDeCodigo, LayoutsNameTheSchemaOfTheirMessage) {
    EXPECT_EQ(LayOutToSchema(TLayOutMDFe::LayMDFeRecepcaoSinc), TSchemaMDFe::schMDFe);
    EXPECT_EQ(LayOutToSchema(TLayOutMDFe::LayMDFeEvento), TSchemaMDFe::schEventoMDFe);
    EXPECT_EQ(LayOutToSchema(TLayOutMDFe::LayMDFeURLQRCode), TSchemaMDFe::schErro);
    // An unknown service name ends at the document schema.
    bool ok = true;
    // The unknown name reads as LayMDFeRecepcao, the fallback of ServicoToLayOut, and that layout
    // belongs to the document schema. The flag is not looked at here, since the result of the
    // chain is the point.
    EXPECT_EQ(LayOutToSchema(ServicoToLayOut(ok, QStringLiteral("x"))), TSchemaMDFe::schMDFe);
}

// Every code of a table reads back as its own value (in any letter case), and no two values share one.
template <typename E>
void idaEVolta(const char* tabela, E ultimo, QString (*escrever)(E), E (*ler)(bool&, const QString&)) {
    QSet<QString> vistos;
    // Walks the ordinals from 0 to the given last value, so the enumeration must have no gaps. A
    // value added after that last one is not covered until the call names it instead.
    for (int i = 0; i <= int(ultimo); ++i) {
        const E valor = static_cast<E>(i);
        const QString codigo = escrever(valor);
        // Values without a code are skipped before the duplicate check. Several of them may share
        // the empty text, and reading it back could not tell them apart.
        if (codigo.isEmpty())
            continue;
        EXPECT_FALSE(vistos.contains(codigo)) << tabela << " code " << codigo.toStdString() << " repeated";
        vistos.insert(codigo);
        bool ok = false;
        // The code goes back in lower case, so a reader that compares letter case fails for the
        // service names. Purely numeric codes are not changed by this.
        EXPECT_EQ(ler(ok, codigo.toLower()), valor) << tabela << " " << codigo.toStdString();
        EXPECT_TRUE(ok) << tabela << " " << codigo.toStdString();
    }
}

TEST(IdaEVolta, EveryCodeReadsBackAsItsValue) {
    // The second argument has to be the last value of its enumeration, because it sets where the
    // walk ends.
    idaEVolta("tpEmit", TTpEmitenteMDFe::teTranspCTeGlobalizado, &TpEmitenteToStr, &StrToTpEmitente);
    idaEVolta("modal", TModalMDFe::moFerroviario, &ModalToStr, &StrToModal);
    idaEVolta("tpTransp", TTransportadorMDFe::ttCTC, &TTransportadorToStr, &StrToTTransportador);
    idaEVolta("respSeg", TRspSegMDFe::rsTomadorServico, &RspSeguroMDFeToStr, &StrToRspSeguroMDFe);
    idaEVolta("tpCarga", TCarga::tcGranelPressurizada, &TCargaToStr, &StrToTCarga);
    idaEVolta("indPag", TIndPag::ipPrazo, &TIndPagToStr, &StrToTIndPag);
    idaEVolta("tpComp", TComp::tcOutros, &TCompToStr, &StrToTComp);
    idaEVolta("indAltoDesemp", TIndicador::tiNao, &indAltoDesempToStr, &StrToindAltoDesemp);
    idaEVolta("tpValePed", TtpValePed::tvpLeituraPlaca, &tpValePedToStr, &StrTotpValePed);
    idaEVolta("categCombVeic", TcategCombVeic::tcVeicComAcima10Eixos, &categCombVeicToStr,
              &StrTocategCombVeic);
    idaEVolta("tpAntecip", TtpAntecip::taPermiteAnteciparComConfirmacao, &tpAntecipToStr, &StrTotpAntecip);
    idaEVolta("layout", TLayOutMDFe::LayURLConsultaMDFe, &LayOutToServico, &ServicoToLayOut);
}

TEST(LeituraEstrita, RaisesForAnUnknownCode) {
    EXPECT_EQ(StrToEnumeradoMDFe<TcategCombVeic>(QStringLiteral("04")), TcategCombVeic::tcVeicCom3Eixos);
    EXPECT_EQ(StrToEnumeradoMDFe<TOrtaTipoEvento>(QStringLiteral("310112")),
              TOrtaTipoEvento::teEncerramentoFisco);
    try {
        // The same "03" that the lenient reader turns into tcNenhum must raise here, with the type
        // and the refused text in the message. The line after it is reached when nothing was
        // thrown and reports that as a failure.
        StrToEnumeradoMDFe<TcategCombVeic>(QStringLiteral("03"));
        ADD_FAILURE() << "no exception";
    } catch (const EOrtaException& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Valor string inválido para TcategCombVeic: 03"));
    }
    // The modal has no value with an empty code, so an empty text is an error here too.
    EXPECT_THROW(StrToEnumeradoMDFe<TModalMDFe>(QString()), EOrtaException);
}

TEST(Versao, OnlyTheTwoLayoutNumbers) {
    bool ok = false;
    EXPECT_EQ(DblToVersaoMDFe(ok, 3.0), TVersaoMDFe::ve300);
    EXPECT_TRUE(ok);
    EXPECT_EQ(DblToVersaoMDFe(ok, 1.0), TVersaoMDFe::ve100);
    EXPECT_TRUE(ok);
    // ok is still true from the call before, so the false that follows was written by this call.
    // Version 2.0 falls back to ve100, and 3.0001 does the same, which shows that a near number is
    // not rounded to 3.0.
    EXPECT_EQ(DblToVersaoMDFe(ok, 2.0), TVersaoMDFe::ve100);
    EXPECT_FALSE(ok);
    EXPECT_EQ(DblToVersaoMDFe(ok, 3.0001), TVersaoMDFe::ve100);
    EXPECT_FALSE(ok);
    EXPECT_EQ(VersaoMDFeToDbl(TVersaoMDFe::ve300), 3.0);
    EXPECT_EQ(VersaoMDFeToDbl(static_cast<TVersaoMDFe>(7)), 0.0);
    EXPECT_EQ(GetVersaoModalMDFe(TVersaoMDFe::ve300, TModalMDFe::moAquaviario), QStringLiteral("3.00"));
    EXPECT_EQ(GetVersaoModalMDFe(TVersaoMDFe::ve100, TModalMDFe::moFerroviario), QStringLiteral("1.00"));
    // Both arguments must be known. A valid version with modal 4 and a valid modal with version 2
    // each give an empty text, not a default version.
    EXPECT_TRUE(GetVersaoModalMDFe(TVersaoMDFe::ve300, static_cast<TModalMDFe>(4)).isEmpty());
    EXPECT_TRUE(GetVersaoModalMDFe(static_cast<TVersaoMDFe>(2), TModalMDFe::moRodoviario).isEmpty());
}

// The common readers know the MDF-e codes from start-up, without a call from the program.
TEST(RegistroDeEventos, CommonReaderResolvesMDFeCodes) {
    bool ok = false;
    // The model name is given as "mdfe" here and as "MDFe" below, so it is found in any letter
    // case.
    EXPECT_EQ(dfeConversao::StrToTpEventoDFe(ok, QStringLiteral("110112"), QStringLiteral("mdfe")),
              TOrtaTipoEvento::teEncerramento);
    EXPECT_TRUE(ok);
    EXPECT_EQ(dfeConversao::StrToTpEventoDFe(ok, QStringLiteral("510620"), QStringLiteral("MDFe")),
              TOrtaTipoEvento::teRegistroPassagemBRId);
    EXPECT_TRUE(ok);
    // 210200 is no MDF-e event, so the reader found under this model answers with teNaoMapeado and
    // clears the flag.
    EXPECT_EQ(dfeConversao::StrToTpEventoDFe(ok, QStringLiteral("210200"), QStringLiteral("MDFe")),
              TOrtaTipoEvento::teNaoMapeado);
    EXPECT_FALSE(ok);

    // A second reader under the same name is ignored.
    dfeConversao::RegisterStrToTpEventoDFe(
        [](bool& o, const QString&) {
            o = true;
            return TOrtaTipoEvento::teCCe;
        },
        QStringLiteral("MDFE"));
    // Registers the MDF-e reader once more, which must not disturb the entry that is already
    // there.
    RegistrarEventosMDFe();
    EXPECT_EQ(dfeConversao::StrToTpEventoDFe(ok, QStringLiteral("110111"), QStringLiteral("MDFe")),
              TOrtaTipoEvento::teCancelamento);
}

// The event codes agree with the shared table the events are written from.
TEST(RegistroDeEventos, CodesAgreeWithTheSharedTable) {
    for (TOrtaTipoEvento tipo : {TOrtaTipoEvento::teCancelamento, TOrtaTipoEvento::teEncerramento,
                                 TOrtaTipoEvento::teInclusaoCondutor, TOrtaTipoEvento::teInclusaoDFe,
                                 TOrtaTipoEvento::tePagamentoOperacao, TOrtaTipoEvento::teEncerramentoFisco,
                                 TOrtaTipoEvento::teRegistroPassagemBRId, TOrtaTipoEvento::teConfirmaServMDFe,
                                 TOrtaTipoEvento::teAlteracaoPagtoServMDFe}) {
        // The code comes from the shared writer and is read by the MDF-e reader, so two separate
        // tables are compared. If one of them changed alone, the events sent and the events
        // understood would no longer match.
        const QString codigo = dfeConversao::TpEventoToStr(tipo);
        bool ok = false;
        EXPECT_EQ(StrToTpEventoMDFe(ok, codigo), tipo) << codigo.toStdString();
        EXPECT_TRUE(ok) << codigo.toStdString();
    }
}

} // namespace
