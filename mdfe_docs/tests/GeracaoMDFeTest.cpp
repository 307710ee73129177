/*
 * Checks how preencherMDFe turns a DadosGeracao held in memory into a filled TMDFe. Each test
 * starts from the complete record built by dados, changes at most a field or two, runs the
 * conversion into a fresh TMDFe and compares the fields that come out. The expected values depend
 * on the literals in dados, so changing one there can break several tests at once. The emission
 * time and the numeric code are passed as arguments, which lets the results be compared exactly.
 */
#include "GeracaoMDFe.h"
#include "Erro.h"

#include <gtest/gtest.h>

using namespace ortaga;
using namespace ortaga::mdfe;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::mdfe;

namespace {

// A fixed instant instead of the clock, so that Ide.dhEmi can be tested for equality.
const QDateTime kAgora(QDate(2026, 12, 17), QTime(10, 30));

// Builds a record that converts without error; tipo goes into tipoMdfe and decides whether the
// documents count as NF-e or CT-e. It returns a new value on each call, so a test may damage its
// copy freely.
DadosGeracao dados(const QString& tipo) {
    DadosGeracao d;
    Manifesto& m = d.manifesto;
    m.codigo = 9;
    m.numero = 15;
    m.serie = 3;
    m.tipoMdfe = tipo;
    m.tipo = QStringLiteral("TAC");
    m.placa = QStringLiteral("ABC1D23");
    m.ufInicio = QStringLiteral("SP");
    m.ufFim = QStringLiteral("RJ");
    m.origem = 3550308;
    m.qtdDocumentos = 3;
    m.valorCarga = *Currency::parse(QStringLiteral("1234.56"));
    m.qtdCarga = *Currency::parse(QStringLiteral("300.125"));
    m.unidadeCarga = QStringLiteral("2");
    m.tipoCarga = 4;
    m.produto = QStringLiteral("DIVERSOS");
    m.cnpjResponsavel = QStringLiteral("55.666.777/0001-81");
    m.infCpl = QStringLiteral("ENTREGA DE MANHA");
    d.empresa.cnpj = QStringLiteral("11.222.333/0001-81");
    d.empresa.ie = QStringLiteral("111.222.333.444");
    d.empresa.razao = QStringLiteral("TRANSPORTES ORTAGA LTDA");
    d.empresa.cep = QStringLiteral("01001-000");
    d.empresa.idUf = 35;
    d.empresa.idCidade = 3550308;
    d.config.ambiente = 1;
    d.config.serie = 1; // the settings changed since the number was taken
    d.percurso = {QStringLiteral("MG")};
    d.nomeOrigem = QStringLiteral("SAO PAULO");
    // The braces fill the members by position, in declaration order. Neighbouring numbers such as
    // 3 and 2 can be swapped and still compile, so follow the struct when adding a field.
    d.cavalo = Veiculo{QStringLiteral("ABC1D23"),
                       {},
                       QStringLiteral("SP"),
                       QStringLiteral("123"),
                       QStringLiteral("RNTC1"),
                       3,
                       2,
                       8000,
                       30000};
    d.reboques = {Veiculo{QStringLiteral("XYZ9A87"),
                          {},
                          QStringLiteral("SP"),
                          {},
                          QStringLiteral("RNTC2"),
                          0,
                          3,
                          6000,
                          25000},
                  Veiculo{QStringLiteral("QWE4R56"),
                          {},
                          QStringLiteral("PR"),
                          {},
                          QStringLiteral("RNTC3"),
                          0,
                          1,
                          5000,
                          20000}};
    d.motorista = Motorista{3, QStringLiteral("JOSE"), QStringLiteral("123.456.789-09")};
    // The IE is punctuated here on purpose: as owner of the trailers it must come out as digits
    // only, 244123456119.
    d.transportadora =
        Transportadora{7, QStringLiteral("CARGAS RAPIDAS"), QStringLiteral("22.333.444/0001-81"),
                       QStringLiteral("244.123.456.119"), QStringLiteral("SP")};
    // K1 and K3 share a city and a recipient but are not adjacent, so the grouping has to find an
    // earlier city again and not just compare with the previous document. The result is two cities
    // holding K1, K3 and K2.
    d.documentos = {
        {QStringLiteral("K1"), 3304557, QStringLiteral("RIO DE JANEIRO"),
         QStringLiteral("33.444.555/0001-81")},
        {QStringLiteral("K2"), 3509502, QStringLiteral("CAMPINAS"), QStringLiteral("44.555.666/0001-81")},
        {QStringLiteral("K3"), 3304557, QStringLiteral("RIO DE JANEIRO"),
         QStringLiteral("33.444.555/0001-81")}};
    Seguradora s1;
    s1.responsavel = QStringLiteral("Tomador");
    s1.nome = QStringLiteral("SEGURADORA A");
    s1.cnpj = QStringLiteral("66.777.888/0001-81");
    s1.apolice = QStringLiteral("AP1");
    Seguradora s2 = s1;
    s2.responsavel = QStringLiteral("outro texto"); // takes the previous row's
    s2.nome = QStringLiteral("SEGURADORA B");
    // One policy with two endorsement numbers and one with none, which covers both the filled and
    // the empty list.
    d.seguros = {{s1, {QStringLiteral("AV1"), QStringLiteral("AV2")}}, {s2, {}}};
    return d;
}

TEST(GeracaoMDFe, NFeManifestCarriesOwnGoods) {
    TMDFe mdfe;
    // The last argument ends up in Ide.cMDF, apart from the manifest's own codigo (9) and numero
    // (15).
    preencherMDFe(mdfe, dados(QStringLiteral("NFE")), kAgora, 12345678);
    EXPECT_EQ(mdfe.Ide.tpEmit, TTpEmitenteMDFe::teTranspCargaPropria);
    EXPECT_EQ(mdfe.Ide.serie, 3) << "the manifest's own series";
    EXPECT_EQ(mdfe.Ide.nMDF, 15);
    EXPECT_EQ(mdfe.Ide.cMDF, 12345678);
    EXPECT_EQ(mdfe.Ide.tpAmb, TOrtaTipoAmbiente::taHomologacao);
    EXPECT_EQ(mdfe.Ide.tpTransp, TTransportadorMDFe::ttTAC);
    EXPECT_EQ(mdfe.Ide.dhEmi, kAgora);
    EXPECT_EQ(mdfe.tot.qNFe, 3);
    EXPECT_EQ(mdfe.tot.qCTe, 0);
    EXPECT_EQ(mdfe.tot.cUnid, TUnidMed::uTON);
    // dados supplies two insurers and a cnpjResponsavel whatever the type, so these zeros show
    // that an NF-e manifest drops them instead of having nothing to write.
    EXPECT_EQ(mdfe.seg.Count(), 0);
    EXPECT_EQ(mdfe.rodo.infANTT.infContratante.Count(), 0);
    // ASSERT, not EXPECT: the lines below index into the list, and a wrong count has to end the
    // test before they run.
    ASSERT_EQ(mdfe.infDoc.infMunDescarga.Count(), 2) << "three documents in two cities";
    const auto& rio = mdfe.infDoc.infMunDescarga[0];
    EXPECT_EQ(rio.cMunDescarga, 3304557);
    ASSERT_EQ(rio.infNFe.Count(), 2);
    EXPECT_EQ(rio.infNFe[0].chNFe, QStringLiteral("K1"));
    EXPECT_EQ(rio.infNFe[1].chNFe, QStringLiteral("K3"));
    EXPECT_EQ(rio.infCTe.Count(), 0);
    EXPECT_EQ(mdfe.infDoc.infMunDescarga[1].xMunDescarga, QStringLiteral("CAMPINAS"));
    ASSERT_EQ(mdfe.autXML.Count(), 2) << "each recipient once";
    EXPECT_EQ(mdfe.autXML[0].CNPJCPF, QStringLiteral("33444555000181"));
    EXPECT_EQ(mdfe.Emit.CNPJCPF, QStringLiteral("11222333000181"));
    EXPECT_EQ(mdfe.Emit.IE, QStringLiteral("111.222.333.444")) << "as stored";
    // The CEP is a number in the output, so "01001-000" loses its hyphen and its leading zero and
    // becomes 1001000.
    EXPECT_EQ(mdfe.Emit.enderEmit.CEP, 1001000);
    EXPECT_EQ(mdfe.rodo.veicTracao.condutor[0].CPF, QStringLiteral("12345678909"));
    EXPECT_EQ(mdfe.infAdic.infCpl, QStringLiteral("ENTREGA DE MANHA"));
}

TEST(GeracaoMDFe, CTeManifestCarriesInsuranceAndContractor) {
    TMDFe mdfe;
    preencherMDFe(mdfe, dados(QStringLiteral("CTE")), kAgora, 1);
    EXPECT_EQ(mdfe.Ide.tpEmit, TTpEmitenteMDFe::teTransportadora);
    EXPECT_EQ(mdfe.tot.qCTe, 3);
    EXPECT_EQ(mdfe.tot.qNFe, 0);
    ASSERT_EQ(mdfe.seg.Count(), 2);
    EXPECT_EQ(mdfe.seg[0].respSeg, TRspSegMDFe::rsTomadorServico);
    // The second insurer's text matches no known responsible party, so it repeats the first one's
    // value. This makes the order of d.seguros matter.
    EXPECT_EQ(mdfe.seg[1].respSeg, TRspSegMDFe::rsTomadorServico);
    EXPECT_EQ(mdfe.seg[0].CNPJ, QStringLiteral("66777888000181"));
    ASSERT_EQ(mdfe.seg[0].aver.Count(), 2);
    EXPECT_EQ(mdfe.seg[0].aver[1].nAver, QStringLiteral("AV2"));
    ASSERT_EQ(mdfe.rodo.infANTT.infContratante.Count(), 1);
    // The contractor is taken from cnpjResponsavel of the manifest, reduced to its digits.
    EXPECT_EQ(mdfe.rodo.infANTT.infContratante[0].CNPJCPF, QStringLiteral("55666777000181"));
    EXPECT_EQ(mdfe.infDoc.infMunDescarga[0].infCTe.Count(), 2);
    EXPECT_EQ(mdfe.infDoc.infMunDescarga[0].infNFe.Count(), 0);
}

TEST(GeracaoMDFe, OwnCargoLeavesTheTractorWithoutOwnerButNotTheTrailers) {
    // Both values run through the same checks: "S" must leave the tractor's owner empty and "N"
    // must fill it, while the trailers keep theirs in both rounds.
    for (const char* propria : {"S", "N"}) {
        DadosGeracao d = dados(QStringLiteral("NFE"));
        d.manifesto.cargaPropria = QLatin1String(propria);
        TMDFe mdfe;
        preencherMDFe(mdfe, d, kAgora, 1);
        const bool s = QLatin1String(propria) == QLatin1String("S");
        EXPECT_EQ(mdfe.rodo.veicTracao.prop.CNPJCPF.isEmpty(), s) << propria;
        EXPECT_EQ(mdfe.rodo.veicTracao.cInt, QStringLiteral("001"));
        ASSERT_EQ(mdfe.rodo.veicReboque.Count(), 2);
        for (int i = 0; i < 2; ++i) {
            const auto& r = mdfe.rodo.veicReboque[i];
            // Internal codes carry on from the tractor's "001": index 0 gives "002" and index 1
            // gives "003". The "00%1" pattern holds only for one-digit numbers.
            EXPECT_EQ(r.cInt, QStringLiteral("00%1").arg(i + 2));
            EXPECT_EQ(r.prop.tpProp, TtpProp::tpOutros);
            EXPECT_EQ(r.prop.CNPJCPF, QStringLiteral("22333444000181"));
            EXPECT_EQ(r.prop.IE, QStringLiteral("244123456119"));
        }
        // CNPJ and IE of the owner come from the carrier, but the RNTRC is the one stored with the
        // trailer itself.
        EXPECT_EQ(mdfe.rodo.veicReboque[1].prop.RNTRC, QStringLiteral("RNTC3"));
    }
}

TEST(GeracaoMDFe, MissingPartsAreNamed) {
    // Each case pairs one piece of damage with the exact message expected for it. Everything else
    // in the record stays valid, so no other check can answer first.
    const struct {
        std::function<void(DadosGeracao&)> tirar;
        const char* mensagem;
    } casos[] = {
        {[](DadosGeracao& d) { d.cavalo.reset(); }, "Veículo não foi encontrado!"},
        {[](DadosGeracao& d) { d.motorista.reset(); }, "Motorista não foi encontrado!"},
        {[](DadosGeracao& d) { d.documentos[1].cidade = 0; },
         "O documento K2 não tem destinatário com município!"},
        {[](DadosGeracao& d) { d.empresa.cep = QStringLiteral("ABC"); }, "CEP da empresa inválido: ABC"},
    };
    for (const auto& c : casos) {
        // A new record per case keeps the damage of one from leaking into the next.
        DadosGeracao d = dados(QStringLiteral("NFE"));
        c.tirar(d);
        TMDFe mdfe;
        try {
            preencherMDFe(mdfe, d, kAgora, 1);
            // Reached only when nothing was thrown. It records the failure under the message that
            // should have come; an exception of another type than Erro is not caught here and
            // fails the test by itself.
            ADD_FAILURE() << c.mensagem;
        } catch (const Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST(GeracaoMDFe, UnknownTransporterTypeIsNone) {
    // The match is exact: "TAC" gives ttTAC in the first test, while lower-case "tac" falls back
    // to ttNenhum like the empty and unknown texts, without an error.
    for (const char* tipo : {"", "XYZ", "tac", "NENHUM"}) {
        DadosGeracao d = dados(QStringLiteral("NFE"));
        d.manifesto.tipo = QLatin1String(tipo);
        TMDFe mdfe;
        preencherMDFe(mdfe, d, kAgora, 1);
        EXPECT_EQ(mdfe.Ide.tpTransp, TTransportadorMDFe::ttNenhum) << tipo;
    }
}

} // namespace
