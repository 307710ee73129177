/*
 * Checks how a road CT-e is turned into the fiscal model and how it is read from its tables. The
 * model tests start from base(), change a few fields and go through preenchido() or erroDe(),
 * which need neither database nor network. One further test signs the filled document and holds it
 * against the published schemas. The last one inserts rows through the database fixture and reads
 * them back with lerCTeRodoviario.
 */
#include "CTeRodoviario.h"
#include "CteTeste.h"
#include "OrtaCTe.h"
#include "OrtaCTeClasses.h"
#include "OrtaCTeConhecimentos.h"
#include "ServidorHttps.h"
#include "TestSupport.h"

namespace ortaga::test {
namespace {

using namespace ortaga::cte_docs;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::cte;

// Meant for literals with a decimal point that are known to parse, since the result is
// dereferenced without a check.
Currency v(const char* t) {
    return *Currency::parse(QString::fromLatin1(t));
}

// A road CT-e with every group the mapping fills.
CTeRodoviario base() {
    CTeRodoviario d;
    d.numero = 15;
    d.serie = 1;
    d.cfop = 6353;
    // Longer than 50 characters, so that the cut of natOp to 50 is seen.
    d.natOp =
        QStringLiteral("PRESTAÇÃO DE SERVIÇO DE TRANSPORTE A ESTABELECIMENTO COMERCIAL DE OUTRO ESTADO");
    d.documento = QStringLiteral("N");
    d.tomador = QStringLiteral("0");
    d.metragem = QStringLiteral("1");
    d.codMunIni = 4106902;
    d.munIni = QStringLiteral("CURITIBA");
    d.ufIni = QStringLiteral("PR");
    d.codMunFim = 3550308;
    d.munFim = QStringLiteral("SÃO PAULO CAPITAL");
    d.ufFim = QStringLiteral("SP");
    d.qtd = v("1500.5");
    d.valorServico = v("1250");
    d.valorCarga = v("15800");
    d.cst = QStringLiteral("00");
    d.baseIcms = v("1250");
    d.aliquotaIcms = v("12");
    // Three decimals, to show the rounding of the tax to 150.01.
    d.valorIcms = v("150.005");
    // The last value marks the sender as no contributor, so its IE must stay out of the document
    // although one is given.
    d.remetente = ParteCTe{"11.222.333/0001-81", "123.45678-50", "ATACADO SUL", "RUA A", "1",  "CENTRO",
                           "CURITIBA",           "PR",           "80010-000",   4106902, false};
    d.destinatario = ParteCTe{"529.982.247-25", "isento", "MARIA",    "RUA B", "2",  "CENTRO",
                              "SÃO PAULO",      "SP",     "01001000", 3550308, false};
    d.cavalo = VeiculoCTe{"ABC1D23", "PR", "12345678901", "12345678", v("8500.5"), v("25000"), 3, 2};
    // The second plate has two characters instead of seven, so that trailer must be left out of
    // the vehicles.
    d.reboques = {VeiculoCTe{"RBQ0001", "PR", "1", "", v("4000"), v("30000"), {}, 5},
                  VeiculoCTe{"XX", "PR", "2", "", v("1"), v("1"), {}, {}}};
    d.motorista = std::pair{QStringLiteral("JOAO MOTORISTA"), QStringLiteral("529.982.247-25")};
    d.documentos = {
        DocumentoCTe{101, "ARROZ", "41250311222333000181550010000001011000001016", v("100")},
        DocumentoCTe{102, "FEIJAO", "41250311222333000181550010000001021000001021", v("200.555")}};
    d.emitente = EmitenteCTe{
        "11.222.333/0001-81", "123.45678-50", "TRANSPORTES LTDA", "TRANSP",     "RUA C", "3", "", "CENTRO",
        "CURITIBA",           "PR",           "80.010-000",       "4133330000", 4106902, 41,  3};
    d.tipoContribuinte = 1;
    d.pis = v("0.65");
    d.cofins = v("3");
    return d;
}

// Fills a new model with a fixed time and a fixed code, so the tests can compare exact values.
TCTe preenchido(const CTeRodoviario& d) {
    TCTe cte;
    preencherCTeRodoviario(cte, d, QDateTime(QDate(2026, 12, 17), QTime(10, 0)), 12345678);
    return cte;
}

// Gives the message of the refusal, or an empty string when the filling succeeds. Only Erro is
// caught; another kind of exception makes the test fail.
QString erroDe(const CTeRodoviario& d) {
    try {
        preenchido(d);
    } catch (const Erro& e) {
        return e.mensagem();
    }
    return {};
}

TEST(CTeRodoviarioModelo, GruposPrincipais) {
    const TCTe c = preenchido(base());
    EXPECT_EQ(c.ide.cUF, 41);
    EXPECT_EQ(c.ide.natOp.size(), 50);
    EXPECT_EQ(c.ide.nCT, 15);
    EXPECT_EQ(c.ide.cCT, 12345678);
    EXPECT_EQ(c.ide.modelo, 57);
    EXPECT_EQ(c.ide.tpAmb, TOrtaTipoAmbiente::taProducao);
    EXPECT_EQ(c.ide.toma03.Toma, TpcteTomador::tmRemetente);
    // The destination is cut to 15 characters: "SÃO PAULO CAPITAL" loses its last two.
    EXPECT_EQ(c.compl_.fluxo.xDest, QStringLiteral("SÃO PAULO CAPIT"));
    EXPECT_EQ(c.emit_.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(c.emit_.enderEmit.CEP, 80010000);
    EXPECT_EQ(c.emit_.CRT, TCRT::crtRegimeNormal);
    EXPECT_EQ(c.rem.CNPJCPF, QStringLiteral("11222333000181"));
    EXPECT_EQ(c.rem.IE, QString()); // not a contributor
    EXPECT_EQ(c.dest.enderDest.cPais, 1058);
    EXPECT_EQ(c.imp.ICMS.ICMS00.vICMS, v("150.01"));
    // 0.65% of the service value 1250 is 8.125, and 3% is 37.5. The model keeps the third decimal
    // here, unlike the ICMS above.
    EXPECT_EQ(c.imp.infTribFed.vPIS, v("8.125"));
    EXPECT_EQ(c.imp.infTribFed.vCOFINS, v("37.5"));
    // The amount to receive is the service value unless another was typed.
    EXPECT_EQ(c.vPrest.vRec, v("1250"));
    ASSERT_EQ(c.infCTeNorm.infCarga.infQ.Count(), 1);
    EXPECT_EQ(c.infCTeNorm.infCarga.infQ[0].cUnid, TUnidMed::uKG);
    // The main product is the description of the first document in the list.
    EXPECT_EQ(c.infCTeNorm.infCarga.proPred, QStringLiteral("ARROZ"));
    ASSERT_EQ(c.infCTeNorm.infDoc.infNFe.Count(), 2);
    EXPECT_EQ(c.infCTeNorm.infDoc.infNFe[1].chave,
              QStringLiteral("41250311222333000181550010000001021000001021"));
    // The tractor's RNTRC, also with a driver; trailers of 7 characters only, each with its own code.
    const TRodo& r = c.infCTeNorm.rodo;
    EXPECT_EQ(r.RNTRC, QStringLiteral("12345678"));
    // The tractor and the trailer RBQ0001; the trailer is the second vehicle and gets the code
    // "002".
    ASSERT_EQ(r.veic.Count(), 2);
    EXPECT_EQ(r.veic[0].tara, 8500); // half to even
    EXPECT_EQ(r.veic[0].tpRod, TTipoRodado(3));
    EXPECT_EQ(r.veic[1].cInt, QStringLiteral("002"));
    EXPECT_EQ(r.veic[1].tpCar, TTipoCarroceria(5));
    ASSERT_EQ(r.moto.Count(), 1);
    EXPECT_EQ(r.moto[0].CPF, QStringLiteral("52998224725"));
}

TEST(CTeRodoviarioModelo, IndicadorDoTomador) {
    struct Caso {
        const char* tomador;
        bool remetenteContribuinte;
        const char* ieDestinatario;
        TindIEDest esperado;
    };
    // With payer "0" the sender's contributor flag decides, and the recipient's IE has no effect.
    // With "1" the recipient's IE decides, and blank or ISENTO means no contributor. With "9"
    // neither is looked at, and the tipoContribuinte of 1 set in base() gives inIsento.
    const Caso casos[] = {
        {"0", false, "123", TindIEDest::inNaoContribuinte},
        {"0", true, "", TindIEDest::inContribuinte},
        {"1", true, "ISENTO", TindIEDest::inNaoContribuinte},
        {"1", false, " ", TindIEDest::inNaoContribuinte},
        {"1", false, "110.042.490.114", TindIEDest::inContribuinte},
        {"9", true, "", TindIEDest::inIsento}, // the company's setting stays
    };
    for (const Caso& k : casos) {
        CTeRodoviario d = base();
        d.tomador = QLatin1String(k.tomador);
        d.remetente->contribuinte = k.remetenteContribuinte;
        d.destinatario->ie = QString::fromLatin1(k.ieDestinatario).trimmed();
        const TCTe c = preenchido(d);
        EXPECT_EQ(c.ide.indIEToma, k.esperado) << k.tomador << "/" << k.ieDestinatario;
        // Whoever pays, the recipient's IE is left out exactly when it is blank or ISENTO.
        EXPECT_EQ(c.dest.IE.isEmpty(), QString::fromLatin1(k.ieDestinatario).trimmed().isEmpty() ||
                                           QString::fromLatin1(k.ieDestinatario) == QLatin1String("ISENTO"));
    }
}

TEST(CTeRodoviarioModelo, GrupoDeICMSPelaSituacao) {
    // "10" and the empty text have no group in the mapping, so the situation stays at the
    // enumeration's zero value and nothing is thrown.
    const std::pair<const char*, TCSTIcms> casos[] = {
        {"00", TCSTIcms::cst00}, {"20", TCSTIcms::cst20}, {"40", TCSTIcms::cst40},
        {"41", TCSTIcms::cst41}, {"51", TCSTIcms::cst51}, {"60", TCSTIcms::cst60},
        {"90", TCSTIcms::cst90}, {"10", TCSTIcms{}},      {"", TCSTIcms{}}};
    for (const auto& [cst, grupo] : casos) {
        CTeRodoviario d = base();
        d.cst = QLatin1String(cst);
        EXPECT_EQ(preenchido(d).imp.ICMS.SituTrib, grupo) << cst;
    }
}

TEST(CTeRodoviarioModelo, UnidadeDaCarga) {
    // A unit may be given as its number or as its abbreviation, in small letters too, as "kg"
    // shows. The value -1 marks texts that must be refused; "5" is the first number past the last
    // unit.
    const std::pair<const char*, int> casos[] = {{"0", 0},   {"M3", 0},   {"1", 1},  {"kg", 1}, {"2", 2},
                                                 {"TON", 2}, {"3", 3},    {"UN", 3}, {"4", 4},  {"LT", 4},
                                                 {"", -1},   {"CX9", -1}, {"5", -1}};
    for (const auto& [metragem, unidade] : casos) {
        CTeRodoviario d = base();
        d.metragem = QLatin1String(metragem);
        if (unidade < 0) {
            EXPECT_TRUE(erroDe(d).startsWith(QStringLiteral("Unidade da carga inválida"))) << metragem;
            continue;
        }
        const TCTe c = preenchido(d);
        EXPECT_EQ(c.infCTeNorm.infCarga.infQ[0].cUnid, TUnidMed(unidade)) << metragem;
    }
    CTeRodoviario d = base();
    d.metragem = QStringLiteral("3");
    EXPECT_EQ(preenchido(d).infCTeNorm.infCarga.infQ[0].tpMed, QStringLiteral("UNIDADES"));
}

TEST(CTeRodoviarioModelo, DocumentosAvulsosSegurosEComplemento) {
    CTeRodoviario d = base();
    // With "S" all the documents go to infOutros, even the two that have an NF-e key, and infNFe
    // stays empty.
    d.documento = QStringLiteral("S");
    d.documentos << DocumentoCTe{103, "MILHO", "", v("10.125")};
    d.seguros = {SeguroCTe{"Tomador de Serviço", "SEG A", "AP1", "AV1", v("1000")},
                 SeguroCTe{"outro", "SEG B", "AP2", "AV2", v("2000")},
                 SeguroCTe{"Emitente do CT-e", "SEG C", "AP3", "AV3", v("3000")}};
    // Purpose 1 makes this a complementary CT-e, and the referenced key then goes to infCteComp.
    d.finalidade = 1;
    d.chaveReferenciada = QStringLiteral("41251211222333000181570010000000141000000141");
    // A typed amount to receive takes the place of the service value 1250.
    d.recebido = v("900");
    const TCTe c = preenchido(d);
    ASSERT_EQ(c.infCTeNorm.infDoc.infOutros.Count(), 3);
    EXPECT_EQ(c.infCTeNorm.infDoc.infNFe.Count(), 0);
    EXPECT_EQ(c.infCTeNorm.infDoc.infOutros[2].nDoc, QStringLiteral("103"));
    // 200.555 is rounded to the two decimals of the document.
    EXPECT_EQ(c.infCTeNorm.infDoc.infOutros[1].vDocFisc, v("200.56"));
    EXPECT_EQ(c.infCTeNorm.infDoc.infOutros[0].tpDoc, TpcteTipoDocumento::tdDeclaracao);
    ASSERT_EQ(c.infCTeNorm.seg.Count(), 3);
    EXPECT_EQ(c.infCTeNorm.seg[0].respSeg, TpcteRspSeg::rsTomadorServico);
    EXPECT_EQ(c.infCTeNorm.seg[1].respSeg, TpcteRspSeg::rsTomadorServico); // unknown text keeps the last
    EXPECT_EQ(c.infCTeNorm.seg[2].respSeg, TpcteRspSeg::rsEmitenteCTe);
    EXPECT_EQ(c.ide.tpCTe, TpcteTipoCTe::tcComplemento);
    EXPECT_EQ(c.infCteComp.chave, d.chaveReferenciada);
    EXPECT_EQ(c.vPrest.vRec, v("900"));
}

TEST(CTeRodoviarioModelo, SemVeiculoOuSemRntrcNaoGera) {
    CTeRodoviario d = base();
    // The tractor is still there, so the message can name its plate; without any tractor, the
    // plate itself is asked for.
    d.cavalo->rntc.clear();
    EXPECT_EQ(erroDe(d), QStringLiteral("Informe o RNTRC do veículo ABC1D23 no cadastro de veículos!"));
    d.cavalo.reset();
    EXPECT_EQ(erroDe(d), QStringLiteral("Informe a Placa"));
}

// The document of the mapping, signed with the issuer's certificate, passes the published schemas; without an
// ICMS group it does not.
TEST(CTeRodoviarioModelo, DocumentoAssinadoPassaNosSchemas) {
    // Fills, signs and validates one document with a component of its own. Validar() throws when
    // the schemas refuse it, which is what the two calls below rely on.
    const auto validar = [](const CTeRodoviario& d) {
        TOrtaCTe cte;
        TConfiguracoesCTe& c = cte.Configuracoes();
        c.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        c.Certificados().SetArquivoPFX(pastaCertificados() + QStringLiteral("titular.pfx"));
        c.Certificados().SetSenha("senha123");
        c.Arquivos().SetPathSchemas(cteSchemasDir());
        c.Arquivos().Salvar = false;
        c.WebServices().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
        c.WebServices().SetUF(QStringLiteral("PR"));
        c.WebServices().Ambiente = TOrtaTipoAmbiente::taHomologacao;
        Conhecimento& item = cte.Conhecimentos().Add();
        item.CTe().infCTe.versao = 4.0;
        preencherCTeRodoviario(item.CTe(), d, QDateTime(QDate(2026, 12, 17), QTime(10, 0)), 12345678);
        // The filling sets the production environment, so this must come after it, and before
        // Assinar(), because a change to the signed content would no longer match the signature.
        item.CTe().ide.tpAmb = TOrtaTipoAmbiente::taHomologacao;
        item.Assinar();
        item.Validar();
        return item.XMLOriginal();
    };
    CTeRodoviario d = base();
    QString xml;
    ASSERT_NO_THROW(xml = validar(d));
    EXPECT_TRUE(xml.contains(QStringLiteral("<vRec>1250.00</vRec>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<RNTRC>12345678</RNTRC>")));
    d.cst = QStringLiteral("10");
    EXPECT_ANY_THROW(validar(d));
}

class CTeRodoviarioBancoTest : public CteTeste {};

TEST_F(CTeRodoviarioBancoTest, LeOCTeDaEmpresaComSeusRegistros) {
    exec(
        "INSERT INTO CTE_REMETENTE (CODIGO, NOME, CNPJ, IE, CIDADE, UF, ID_CIDADE, CONTRIBUINTE, FK_EMPRESA) "
        "VALUES (7, 'ATACADO', '11.222.333/0001-81', '1234567850', 'CURITIBA', 'PR', 4106902, 'S', 1)");
    exec("INSERT INTO VEICULOS_CAVALO (PLACA, DESCRICAO, RNTC, TARA, PESO, TIPO, CARROCERIA, UF) "
         "VALUES ('ABC1D23', 'SCANIA', '12345678', 8500.5, 25000, 3, 2, 'PR')");
    exec("INSERT INTO VEICULOS_REBOQUE (CODIGO, PLACA_CAVALO, PLACA, TARA) VALUES (1, 'ABC1D23', 'RBQ0001', "
         "4000)");
    // RECEBIDO is NULL and must come back as no value, not as zero. The name of the starting city
    // is not given, only its code, yet munIni must read CURITIBA.
    exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO, CODMUNINI, UFINI, "
         "FK_REMETENTE, FK_VEICULO, METRAGEM, VALOR_SERVICO, RECEBIDO, CST_ICMS, DOCUMENTO, TOMADOR) VALUES "
         "(5, 1, 15, 1, 57, 'A', 4106902, 'PR', 7, 'ABC1D23', '1', 1250.10, NULL, '00', 'N', '0')");
    // Belongs to company 2, so the session of company 1 must not be able to read it.
    exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO) VALUES (6, 2, 1, 1, "
         "57, 'A')");
    // Inserted with code 2 before code 1, so finding K1 first shows that the reading sorts the
    // documents and does not follow the order of insertion.
    exec("INSERT INTO CTE_DETALHE (CODIGO, FK_CTE_MASTER, NUMERO, DESCRICAO, CHAVE, TOTAL) VALUES "
         "(2, 5, 102, 'FEIJAO', 'K2', 20)");
    exec("INSERT INTO CTE_DETALHE (CODIGO, FK_CTE_MASTER, NUMERO, DESCRICAO, CHAVE, TOTAL) VALUES "
         "(1, 5, 101, 'ARROZ', 'K1', 10)");
    // Four decimals, which must survive the reading without being rounded to cents.
    exec("INSERT INTO CTE_SEGURADORA (CODIGO, FK_CTE, RESPONSAVEL, NOME, VALOR_SEGURADO) "
         "VALUES (1, 5, 'Emitente do CT-e', 'SEG', 15800.1234)");
    // With 'N' for the technical responsible, respTec must come back empty.
    exec("UPDATE EMPRESA SET ID_UF = 41, RESPONSAVEL_TECNICO = 'N' WHERE CODIGO = 1");

    const CTeRodoviario d = lerCTeRodoviario(conexao(), dados->sessao, 5);
    EXPECT_EQ(d.numero, 15);
    EXPECT_EQ(d.munIni, QStringLiteral("CURITIBA"));
    EXPECT_EQ(d.valorServico, v("1250.10"));
    EXPECT_FALSE(d.recebido);
    ASSERT_TRUE(d.remetente);
    EXPECT_TRUE(d.remetente->contribuinte);
    ASSERT_TRUE(d.cavalo);
    EXPECT_EQ(d.cavalo->tara, v("8500.5"));
    EXPECT_EQ(d.reboques.size(), 1);
    ASSERT_EQ(d.documentos.size(), 2);
    EXPECT_EQ(d.documentos[0].chave, QStringLiteral("K1"));
    EXPECT_EQ(d.seguros[0].valor, v("15800.1234"));
    EXPECT_EQ(d.emitente.idUf, 41);
    EXPECT_FALSE(d.respTec);
    // Another company's CT-e is not read.
    EXPECT_THROW(lerCTeRodoviario(conexao(), dados->sessao, 6), Erro);
}

} // namespace
} // namespace ortaga::test
