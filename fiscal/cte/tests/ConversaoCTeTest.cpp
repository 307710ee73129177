/*
 * Pins the conversions between the CT-e enumerations and their text codes, in both directions,
 * together with the printed texts and the lookups of services, schemas and versions. Lenient
 * readers return a member and report through a bool whether the code was known; strict readers
 * throw an exception that carries the input. The handling codes and schema stems are compared with
 * the schema files under cteSchemasDir, so those two tests need that folder, while the others
 * compare with literals. The tests share no state and can run in any order.
 */
#include "CTeTestSupport.h"
#include "dfeConversaoCTe.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace ortaga::fiscal;

using namespace ortaga::fiscal::cte;
using namespace ortaga::fiscal::cte::dfeConversaoCTe;

namespace {

// The enumeration values an element of a published schema accepts.
QSet<QString> valoresDoSchema(const QString& arquivo, const QString& elemento) {
    // A file that does not open fails the expectation without stopping the function; the text is
    // then empty and so is the returned set.
    QFile f(ortaga::test::cteSchemasDir() + QLatin1Char('/') + arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    const QString xsd = QString::fromUtf8(f.readAll());
    // The slice runs from the first match of the name to the first closing element tag after it.
    // An element with elements nested inside would therefore be cut at the inner closing tag.
    const qsizetype inicio = xsd.indexOf(QStringLiteral("name=\"%1\"").arg(elemento));
    const qsizetype fim = xsd.indexOf(QStringLiteral("</xs:element>"), inicio);
    QSet<QString> r;
    static const QRegularExpression valor(QStringLiteral("<xs:enumeration value=\"([^\"]*)\""));
    auto it = valor.globalMatch(xsd.mid(inicio, fim - inicio));
    while (it.hasNext())
        r.insert(it.next().captured(1));
    return r;
}

// Handling codes are written with two digits, as the air modal's schema lists them, and read back the same.
TEST(ConversaoCTe, HandlingCodesAreTheTwoDigitCodesOfTheLayout) {
    const QSet<QString> publicados =
        valoresDoSchema(QStringLiteral("cteModalAereo_v4.00.xsd"), QStringLiteral("cInfManu"));
    // Stops here on an empty set, which would otherwise make every code in the loop look
    // unpublished.
    ASSERT_FALSE(publicados.isEmpty());
    // Covers the values 0 to imOUTRO, so a member placed after imOUTRO would go untested.
    for (int i = 0; i <= static_cast<int>(TpInfManu::imOUTRO); ++i) {
        const auto membro = static_cast<TpInfManu>(i);
        const QString codigo = TpInfManuToStrV2(membro);
        EXPECT_TRUE(publicados.contains(codigo)) << i << " writes " << codigo.toStdString();
        // Starts false so that the reader has to set it.
        bool ok = false;
        EXPECT_EQ(StrToTpInfManu(ok, codigo), membro) << codigo.toStdString();
        EXPECT_TRUE(ok);
    }
    // The loop would still pass if writer and reader swapped the same two published codes; these
    // fixed pairs catch that.
    EXPECT_EQ(TpInfManuToStrV2(TpInfManu::imAPCDEA), QStringLiteral("02"));
    EXPECT_EQ(TpInfManuToStrV2(TpInfManu::imPI966), QStringLiteral("11"));
    // Starts true to prove that the reader clears it: "1" is not taken as "01" but gives the
    // fallback member with ok false.
    bool ok = true;
    EXPECT_EQ(StrToTpInfManu(ok, QStringLiteral("1")), TpInfManu::imCEEAV);
    EXPECT_FALSE(ok);
}

TEST(ConversaoCTe, LenientReading) {
    struct Caso {
        const char* oque;
        // The member is returned as int so that readers of different enumerations fit in one
        // table.
        std::function<int(bool&)> ler;
        int esperado;
        bool ok;
    };
    // The flag is what tells a fallback from a real reading: "5" gives tsNormal with ok false. An
    // empty text is a valid code where a member is written as empty, so those rows expect true.
    const Caso casos[] = {
        {"service type 5 has no member", [](bool& ok) { return int(StrToTpServ(ok, QStringLiteral("5"))); },
         int(TpcteTipoServico::tsNormal), false},
        {"service type 6", [](bool& ok) { return int(StrToTpServ(ok, QStringLiteral("6"))); },
         int(TpcteTipoServico::tsTranspPessoas), true},
        {"letter case ignored", [](bool& ok) { return int(StrToTpDirecao(ok, QStringLiteral("n"))); },
         int(TpcteDirecao::drNorte), true},
        {"blanks are not trimmed", [](bool& ok) { return int(StrToTpTomador(ok, QStringLiteral(" 1"))); },
         int(TpcteTomador::tmRemetente), false},
        {"empty code of a member", [](bool& ok) { return int(StrToTpFretamento(ok, QString())); },
         int(TtpFretamento::tfNenhum), true},
        {"empty code of CRT", [](bool& ok) { return int(StrToCRTCTe(ok, QString())); }, int(TCRT::crtNenhum),
         true},
        {"not informed", [](bool& ok) { return int(StrToTpDataPeriodo(ok, QStringLiteral("-1"))); },
         int(TpcteTipoDataPeriodo::tdNaoInformado), true},
        {"57 reads as the road CT-e", [](bool& ok) { return int(StrToModeloCTe(ok, QStringLiteral("57"))); },
         int(TModeloCTe::moCTe), true},
        {"67", [](bool& ok) { return int(StrToModeloCTe(ok, QStringLiteral("67"))); },
         int(TModeloCTe::moCTeOS), true},
        {"cancellation event", [](bool& ok) { return int(StrToTpEventoCTe(ok, QStringLiteral("110111"))); },
         int(TOrtaTipoEvento::teCancelamento), true},
        {"unknown event", [](bool& ok) { return int(StrToTpEventoCTe(ok, QStringLiteral("110112"))); },
         int(TOrtaTipoEvento::teNaoMapeado), false},
        {"service name", [](bool& ok) { return int(ServicoToLayOut(ok, QStringLiteral("CTeRecepcaoGTVe"))); },
         int(TLayOutCTe::LayCTeRecepcaoGTVe), true},
        {"version 3.5", [](bool& ok) { return int(DblToVersaoCTe(ok, 3.5)); }, int(TVersaoCTe::ve200), false},
        {"version 4", [](bool& ok) { return int(DblToVersaoCTe(ok, 4.0)); }, int(TVersaoCTe::ve400), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        // Starts as the opposite of the expected flag, so a reader that leaves it untouched fails
        // the row.
        bool ok = !c.ok;
        EXPECT_EQ(c.ler(ok), c.esperado);
        EXPECT_EQ(ok, c.ok);
    }
}

TEST(ConversaoCTe, StrictReadingRaisesWithTheInput) {
    struct Caso {
        std::function<void()> ler;
        const char* mensagem;
    };
    // Input is matched whole: the blank in "1 " is neither trimmed for the match nor dropped from
    // the message.
    const Caso casos[] = {
        {[] { StrToclassDuto(QStringLiteral("1 ")); }, "Valor string inválido para TclassDuto: 1 "},
        {[] { StrTotpContratacao(QStringLiteral("4")); }, "Valor string inválido para TtpContratacao: 4"},
        {[] { StrToModeloNFEX(QStringLiteral("55")); }, "Valor string inválido para TpcteModeloNF: 55"},
        {[] { StrToModeloNFEX(QStringLiteral("4")); }, "Valor string inválido para TpcteModeloNF: 4"},
    };
    for (const Caso& c : casos) {
        try {
            c.ler();
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // rows run.
            ADD_FAILURE() << c.mensagem;
        } catch (const EOrtaException& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
    // Strict reading also accepts the empty text when it is a member's code.
    EXPECT_EQ(StrToclassDuto(QString()), TclassDuto::tcdNenhum);
    EXPECT_EQ(StrTotpContratacao(QStringLiteral("3")), TtpContratacao::tcCapacidadeSaida);
    // The leading zero counts: "04" reads, while "4" in the table above raises.
    EXPECT_EQ(StrToModeloNFEX(QStringLiteral("04")), TpcteModeloNF::moNFProdutor);
}

TEST(ConversaoCTe, WritingAndPrintedTexts) {
    EXPECT_EQ(TpServPagToStr(TpcteTipoServico::tsTranspPessoas), QStringLiteral("6"));
    // Writing loses the variant: moCTeSimp gives "57", which reads back as moCTe. The prefix is
    // what keeps the two apart.
    EXPECT_EQ(ModeloCTeToStr(TModeloCTe::moCTeSimp), QStringLiteral("57"));
    EXPECT_EQ(ModeloCTeToPrefixo(TModeloCTe::moCTeSimp), QStringLiteral("CTeSimp"));
    // Unmapped values do not share one fallback: 9 gets the prefix "CTe" here, while direction 7
    // below gives an empty text.
    EXPECT_EQ(ModeloCTeToPrefixo(static_cast<TModeloCTe>(9)), QStringLiteral("CTe"));
    EXPECT_EQ(CRTCTeToStr(TCRT::crtNenhum), QString());
    EXPECT_EQ(TpDataPeriodoToStr(TpcteTipoDataPeriodo::tdNaoInformado), QStringLiteral("-1"));
    EXPECT_EQ(tpCTToStrText(TpcteTipoCTe::tcAnulacao), QStringLiteral("ANULAÇÃO"));
    EXPECT_EQ(TpServToStrText(TpcteTipoServico::tsIntermediario), QStringLiteral("REDESP. INTERMEDIÁRIO"));
    EXPECT_EQ(tpMotivoToDesc(TtpMotivo::tmNaoEncontrado), QStringLiteral("Não Encontrado"));
    EXPECT_EQ(TpRspSeguroToStrText(TpcteRspSeg::rsTomadorServico), QStringLiteral("TOMADOR SERVICO"));
    EXPECT_EQ(TpDirecaoToStr(static_cast<TpcteDirecao>(7)), QString());
}

TEST(ConversaoCTe, ServicesSchemasAndVersions) {
    // The QR code address has a layout entry but no service name, and its schema lookup answers
    // schErro instead of throwing.
    EXPECT_EQ(LayOutToServico(TLayOutCTe::LayCTeURLQRCode), QString());
    EXPECT_EQ(LayOutToSchema(TLayOutCTe::LayCTeURLQRCode), TSchemaCTe::schErro);
    EXPECT_EQ(LayOutToSchema(TLayOutCTe::LayCTeRecepcaoSinc), TSchemaCTe::schCTe);
    EXPECT_EQ(LayOutToSchema(TLayOutCTe::LayCTeEventoAN), TSchemaCTe::schEventoCTe);
    EXPECT_EQ(LayOutToServico(TLayOutCTe::LayCTeConsulta), QStringLiteral("CTeConsultaProtocolo"));
    // Each schema stem names a schema file of the published package (services the 4.00 package no longer has
    // aside).
    const QDir pacote(ortaga::test::cteSchemasDir());
    // Value 0 is left out, and a member placed after schevCancVincPgto would not be checked.
    for (int i = 1; i <= static_cast<int>(TSchemaCTe::schevCancVincPgto); ++i) {
        const QString stem = SchemaCTeToStr(static_cast<TSchemaCTe>(i));
        if (stem == QLatin1String("consReciCTe") || stem == QLatin1String("consCad") ||
            stem == QLatin1String("cancCTe") || stem == QLatin1String("distDFeInt") ||
            stem.contains(QLatin1String("VincPgto")))
            continue;
        // Name filters ignore letter case unless QDir::CaseSensitive is given, so a stem may
        // differ from its file name in case.
        EXPECT_FALSE(
            pacote.entryList({stem + QStringLiteral("_v4.00.xsd")}, QDir::Files, QDir::IgnoreCase).isEmpty())
            << stem.toStdString();
    }
    EXPECT_EQ(VersaoCTeToDbl(TVersaoCTe::ve300), 3.0);
    EXPECT_EQ(GetVersaoModalCTe(TVersaoCTe::ve400, TModal::mdMultimodal), QStringLiteral("4.00"));
    // A modal value without a mapping gives an empty version, not the layout's "4.00".
    EXPECT_EQ(GetVersaoModalCTe(TVersaoCTe::ve400, static_cast<TModal>(6)), QString());
}

} // namespace
