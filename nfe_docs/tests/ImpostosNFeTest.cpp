#include "ImpostosNFe.h"
#include "NFeDocsTesteComum.h"
#include "NotasFiscais.h"

#include <gtest/gtest.h>

using namespace ortaga;
using namespace ortaga::nfe;

namespace {

// Rates of a small table: 18 inside SP and MG, 12 between them, 7 from SP to BA, 20.5 inside BA.
Currency tabela(const QString& o, const QString& d) {
    if (o == d)
        return o == QLatin1String("BA") ? m("20.5") : m("18");
    if (o == QLatin1String("SP") && d == QLatin1String("BA"))
        return m("7");
    return m("12");
}

BaseTributacao base() {
    BaseTributacao b;
    b.finalidade = QStringLiteral("0");
    b.ufEmpresa = QStringLiteral("SP");
    b.ufDestinatario = QStringLiteral("SP");
    b.crt = 3;
    b.regimeTributario = QStringLiteral("NORMAL");
    b.isento = QStringLiteral("0");
    b.aliquota = tabela;
    return b;
}

ItemNFe item(const char* cst, const char* total, const char* aliqIcms) {
    ItemNFe i;
    i.cst = QString::fromLatin1(cst);
    i.qtd = m("1");
    i.total = m(total);
    i.preco = i.total;
    i.aliqIcms = m(aliqIcms);
    return i;
}

// Each worked example: the item and its setting, and the values it must end with.
struct CasoImposto {
    const char* nome;
    std::function<void(ItemNFe&, BaseTributacao&)> montar;
    std::function<void(const ItemNFe&)> conferir;
};

class CadeiaImpostos : public ::testing::TestWithParam<CasoImposto> {};

TEST_P(CadeiaImpostos, ExemploCalculado) {
    ItemNFe i = item("000", "100.00", "18");
    BaseTributacao b = base();
    GetParam().montar(i, b);
    impostos::calcular(i, b);
    GetParam().conferir(i);
}

const CasoImposto Casos[] = {
    {"IcmsComFreteEDesconto",
     [](ItemNFe& i, BaseTributacao&) {
         i.frete = m("10");
         i.desconto = m("5");
     },
     [](const ItemNFe& i) {
         EXPECT_EQ(i.baseIcms, m("105.00"));
         EXPECT_EQ(i.valorIcms, m("18.90"));
     }},
    {"IpiEntraNaBaseDoConsumidorFinal",
     [](ItemNFe& i, BaseTributacao& b) {
         i.frete = m("10");
         i.desconto = m("5");
         i.aliqIpi = m("10");
         i.valorIpi = m("10");
         b.consumidorFinal = true;
     },
     [](const ItemNFe& i) {
         EXPECT_EQ(i.baseIcms, m("115.00"));
         EXPECT_EQ(i.valorIcms, m("20.70"));
     }},
    {"BaseReduzida",
     [](ItemNFe& i, BaseTributacao& b) {
         i.cst = QStringLiteral("020");
         b.reducaoBase = m("40");
     },
     [](const ItemNFe& i) {
         EXPECT_EQ(i.baseIcms, m("60.00"));
         EXPECT_EQ(i.valorIcms, m("10.80"));
     }},
    {"Cst41ZeradoSemAliquota",
     [](ItemNFe& i, BaseTributacao&) {
         i.cst = QStringLiteral("041");
         i.aliqIcms = Currency();
         i.baseIcms = m("50");
         i.valorIcms = m("9");
     },
     [](const ItemNFe& i) {
         EXPECT_TRUE(i.baseIcms.isZero());
         EXPECT_TRUE(i.valorIcms.isZero());
     }},
    {"Cst41ComAliquotaNaoCalculado",
     [](ItemNFe& i, BaseTributacao&) {
         i.cst = QStringLiteral("041");
         i.baseIcms = m("50");
         i.valorIcms = m("9");
     },
     [](const ItemNFe& i) {
         EXPECT_EQ(i.baseIcms, m("50"));
         EXPECT_EQ(i.valorIcms, m("9"));
     }},
    {"DevolucaoMantemValoresESemCarga",
     [](ItemNFe& i, BaseTributacao& b) {
         b.finalidade = QStringLiteral("3");
         b.ncm = QStringLiteral("22021000");
         b.ibptNacionalFederal = QStringLiteral("13.45");
         i.baseIcms = m("77");
         i.valorIcms = m("7.77");
         i.aliqIpi = m("5");
         i.valorIpi = m("1.23");
     },
     [](const ItemNFe& i) {
         EXPECT_EQ(i.baseIcms, m("77"));
         EXPECT_EQ(i.valorIcms, m("7.77"));
         EXPECT_EQ(i.valorIpi, m("1.23"));
         EXPECT_TRUE(i.tribFed.isZero());
     }},
    {"SimplesNormalZeraIcms", [](ItemNFe&, BaseTributacao& b) { b.crt = 1; },
     [](const ItemNFe& i) {
         EXPECT_TRUE(i.aliqIcms.isZero());
         EXPECT_TRUE(i.baseIcms.isZero());
         EXPECT_TRUE(i.valorIcms.isZero());
     }},
    {"SimplesComplementarMantem",
     [](ItemNFe&, BaseTributacao& b) {
         b.crt = 1;
         b.finalidade = QStringLiteral("1");
     },
     [](const ItemNFe& i) { EXPECT_EQ(i.valorIcms, m("18.00")); }},
    {"PisCofinsIpiSobreTotalApenas",
     [](ItemNFe& i, BaseTributacao&) {
         i.frete = m("50");
         i.aliqPis = m("1.65");
         i.aliqCofins = m("7.6");
         i.aliqIpi = m("10");
     },
     [](const ItemNFe& i) {
         EXPECT_EQ(i.basePis, m("100"));
         EXPECT_EQ(i.valorPis, m("1.65"));
         EXPECT_EQ(i.valorCofins, m("7.60"));
         EXPECT_EQ(i.baseIpi, m("100"));
         EXPECT_EQ(i.valorIpi, m("10.00"));
     }},
    {"FcpEPartilha",
     [](ItemNFe&, BaseTributacao& b) {
         b.recolheFcp = true;
         b.ufDestinatario = QStringLiteral("MG");
         b.consumidorFinal = true;
         b.isento = QStringLiteral("2");
         b.fcp = m("2");
         b.difalDestino = m("100");
     },
     [](const ItemNFe& i) {
         EXPECT_EQ(i.vbcUfDest, m("100"));
         EXPECT_EQ(i.picmsUfDest, m("18"));
         EXPECT_EQ(i.picmsInter, m("12"));
         EXPECT_EQ(i.vfcpUfDest, m("2.00"));
         EXPECT_EQ(i.vicmsUfDest, m("6.00"));
         EXPECT_EQ(i.vicmsUfRemet, m("0.00"));
     }},
    {"FcpContribuinteNada",
     [](ItemNFe&, BaseTributacao& b) {
         b.recolheFcp = true;
         b.ufDestinatario = QStringLiteral("MG");
         b.consumidorFinal = true;
         b.isento = QStringLiteral("1");
         b.fcp = m("2");
         b.difalDestino = m("100");
     },
     [](const ItemNFe& i) {
         EXPECT_TRUE(i.vfcpUfDest.isZero());
         EXPECT_TRUE(i.vicmsUfDest.isZero());
         EXPECT_TRUE(i.picmsInter.isZero());
     }},
    {"FcpSemConsumidorFinalNada",
     [](ItemNFe&, BaseTributacao& b) {
         b.recolheFcp = true;
         b.ufDestinatario = QStringLiteral("MG");
         b.isento = QStringLiteral("2");
         b.fcp = m("2");
     },
     [](const ItemNFe& i) { EXPECT_TRUE(i.vfcpUfDest.isZero()); }},
    {"StSemIcmsProprio",
     [](ItemNFe& i, BaseTributacao& b) {
         b.crt = 1;
         i.cst.clear();
         i.csosn = QStringLiteral("201");
         b.mva = m("40");
     },
     [](const ItemNFe& i) {
         EXPECT_EQ(i.baseIcmsSt, m("140.00"));
         EXPECT_EQ(i.aliqIcmsSt, m("18"));
         EXPECT_EQ(i.valorIcmsSt, m("25.20"));
         EXPECT_EQ(i.valorIcmsStRet, m("25.20"));
     }},
    {"StComCreditoDoSimples",
     [](ItemNFe& i, BaseTributacao& b) {
         b.crt = 1;
         i.cst.clear();
         i.csosn = QStringLiteral("201");
         b.mva = m("40");
         b.usaCreditoSimples = true;
     },
     [](const ItemNFe& i) { EXPECT_EQ(i.valorIcmsSt, m("7.20")); }},
    {"StDeduzIcmsProprio",
     [](ItemNFe& i, BaseTributacao& b) {
         i.cst = QStringLiteral("010");
         b.mva = m("40");
     },
     [](const ItemNFe& i) {
         EXPECT_EQ(i.valorIcms, m("18.00"));
         EXPECT_EQ(i.baseIcmsSt, m("140.00"));
         EXPECT_EQ(i.valorIcmsSt, m("7.20"));
     }},
    {"StInterestadualTaxaInternaDoDestinoEMvaUnica",
     [](ItemNFe& i, BaseTributacao& b) {
         i.cst = QStringLiteral("010");
         i.aliqIcms = m("7");
         b.ufDestinatario = QStringLiteral("BA");
         b.mva = m("40");
         b.mvaNormal = m("50");
     },
     [](const ItemNFe& i) {
         // Normal-regime recipient: MVA_NORMAL 50 adjusted by 7 % out and 20.5 % in:
         // 150 × 93 / 79.5 − 100 = 75.47 → base 175.47, BA's 20.5 % = 35.97, less own 7.00.
         EXPECT_EQ(i.baseIcmsSt, m("175.47"));
         EXPECT_EQ(i.aliqIcmsSt, m("20.5"));
         EXPECT_EQ(i.mva, m("75.47"));
         EXPECT_EQ(i.valorIcmsSt, m("28.97"));
     }},
    {"StSemMargemNada", [](ItemNFe& i, BaseTributacao&) { i.cst = QStringLiteral("010"); },
     [](const ItemNFe& i) {
         EXPECT_TRUE(i.baseIcmsSt.isZero());
         EXPECT_TRUE(i.valorIcmsSt.isZero());
     }},
    {"Diferimento",
     [](ItemNFe& i, BaseTributacao& b) {
         i.cst = QStringLiteral("051");
         i.total = m("200");
         b.icmsDiferido = m("33.33");
     },
     [](const ItemNFe& i) {
         EXPECT_EQ(i.baseIcms, m("200.00"));
         EXPECT_EQ(i.picmsDiferido, m("33.33"));
         EXPECT_EQ(i.vicmsDiferido, m("11.9988"));
         EXPECT_EQ(i.valorIcms, m("24.00"));
     }},
    {"CargaTributariaIbpt",
     [](ItemNFe&, BaseTributacao& b) {
         b.ncm = QStringLiteral("22021000");
         b.ibptNacionalFederal = QStringLiteral("13.45");
         b.ibptImportadosFederal = QStringLiteral("20,1");
         b.ibptEstadual = QStringLiteral("18");
         b.ibptMunicipal = QString();
     },
     [](const ItemNFe& i) {
         EXPECT_EQ(i.tribFed, m("13.45"));
         EXPECT_TRUE(i.tribImp.isZero()) << "national goods take the national federal rate only";
         EXPECT_EQ(i.tribEst, m("18.00"));
         EXPECT_TRUE(i.tribMun.isZero());
     }},
    // Foreign goods (origins 1, 2, 6 and 7) take the imported federal rate only.
    {"CargaTributariaImportado",
     [](ItemNFe&, BaseTributacao& b) {
         b.ncm = QStringLiteral("22021000");
         b.origem = 2;
         b.ibptNacionalFederal = QStringLiteral("13.45");
         b.ibptImportadosFederal = QStringLiteral("20,1");
         b.ibptEstadual = QStringLiteral("18");
     },
     [](const ItemNFe& i) {
         EXPECT_TRUE(i.tribFed.isZero());
         EXPECT_EQ(i.tribImp, m("20.10"));
         EXPECT_EQ(i.tribEst, m("18.00"));
     }},
    {"CargaSemNcmZero", [](ItemNFe&, BaseTributacao& b) { b.ibptNacionalFederal = QStringLiteral("13.45"); },
     [](const ItemNFe& i) { EXPECT_TRUE(i.tribFed.isZero()); }},
    // The origin digit is no situation: "100" is origin 1, situation 00 (own ICMS, no ST), "200" is not a
    // reduced base and "510" no deferral.
    {"Origem1Cst00NaoESubstituicao",
     [](ItemNFe& i, BaseTributacao& b) {
         i.cst = QStringLiteral("100");
         b.mva = m("40");
     },
     [](const ItemNFe& i) {
         EXPECT_EQ(i.valorIcms, m("18.00"));
         EXPECT_TRUE(i.valorIcmsSt.isZero());
         EXPECT_TRUE(i.baseIcmsSt.isZero());
     }},
    {"Origem2Cst00NaoReduz",
     [](ItemNFe& i, BaseTributacao& b) {
         i.cst = QStringLiteral("200");
         b.reducaoBase = m("40");
     },
     [](const ItemNFe& i) { EXPECT_EQ(i.baseIcms, m("100.00")); }},
    {"Origem5Cst10NaoDifere",
     [](ItemNFe& i, BaseTributacao& b) {
         i.cst = QStringLiteral("510");
         b.icmsDiferido = m("33.33");
     },
     [](const ItemNFe& i) {
         EXPECT_TRUE(i.vicmsDiferido.isZero());
         EXPECT_EQ(i.valorIcms, m("18.00"));
     }},
};

INSTANTIATE_TEST_SUITE_P(Exemplos, CadeiaImpostos, ::testing::ValuesIn(Casos),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// The ST base over the goods value with every charge of the item, the IPI charged and the margin of the
// operation: item CST 010, ICMS 18 %, MVA 40 %, in SP unless the case says otherwise.
struct CasoBaseSt {
    const char* nome;
    const char *total, *aliqIpi, *frete, *seguro, *outros, *desconto, *uf, *aliqIcms;
    const char *baseSt, *mva, *valorSt, *valorIpi;
};

class BaseSubstituicao : public ::testing::TestWithParam<CasoBaseSt> {};

TEST_P(BaseSubstituicao, EntraTudoQueSeCobra) {
    const CasoBaseSt& c = GetParam();
    ItemNFe i = item("010", c.total, c.aliqIcms);
    i.aliqIpi = m(c.aliqIpi);
    i.frete = m(c.frete);
    i.seguro = m(c.seguro);
    i.outros = m(c.outros);
    i.desconto = m(c.desconto);
    BaseTributacao b = base();
    b.mva = m("40");
    b.regimeTributario = QStringLiteral("SIMPLES");
    b.ufDestinatario = QString::fromLatin1(c.uf);
    impostos::calcular(i, b);
    EXPECT_EQ(i.valorIpi, m(c.valorIpi));
    EXPECT_EQ(i.baseIcmsSt, m(c.baseSt));
    EXPECT_EQ(i.mva, m(c.mva));
    EXPECT_EQ(i.valorIcmsSt, m(c.valorSt));
}

const CasoBaseSt CasosBaseSt[] = {
    // (10 + 1) × 1.4 = 15.40; 18 % = 2.77 less own 1.80.
    {"IpiNaBase", "10", "10", "0", "0", "0", "0", "SP", "18", "15.40", "40", "0.97", "1.00"},
    {"SemIpi", "10", "0", "0", "0", "0", "0", "SP", "18", "14.00", "40", "0.72", "0.00"},
    // G = 10 + 1 + 0.50 + 0.50 − 1 = 11, IPI on the total alone 1.00: 12 × 1.4 = 16.80; 3.02 less 1.98.
    {"FreteSeguroOutrasEDesconto", "10", "10", "1", "0.50", "0.50", "1", "SP", "18", "16.80", "40", "1.04",
     "1.00"},
    // SP → MG: 140 × 88 / 82 − 100 = 50.24; 150.24 × 18 % = 27.04 less own 12.00.
    {"InterestadualMvaAjustada", "100", "0", "0", "0", "0", "0", "MG", "12", "150.24", "50.24", "15.04",
     "0.00"},
    // The same with IPI 10 %: (100 + 10) × 1.5024 = 165.26; 29.75 less 12.00.
    {"InterestadualMvaAjustadaComIpi", "100", "10", "0", "0", "0", "0", "MG", "12", "165.26", "50.24",
     "17.75", "10.00"},
};

INSTANTIATE_TEST_SUITE_P(Casos, BaseSubstituicao, ::testing::ValuesIn(CasosBaseSt),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST(BaseSubstituicao, MargemSoSeAjustaQuandoADestinoCobraMais) {
    struct {
        const char *mva, *inter, *intra, *ajustada;
    } casos[] = {
        {"40", "12", "18", "50.24"},
        {"40", "7", "18", "58.78"},
        {"40", "12", "12", "40"},
        {"40", "12", "7", "40"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(impostos::mvaAjustada(m(c.mva), m(c.inter), m(c.intra)), m(c.ajustada))
            << c.mva << " " << c.inter << " " << c.intra;
}

TEST(CadeiaImpostos, AliquotaIbptQueNaoENumeroFalha) {
    ItemNFe i = item("000", "100", "18");
    BaseTributacao b = base();
    b.ncm = QStringLiteral("22021000");
    b.ibptEstadual = QStringLiteral("abc");
    EXPECT_THROW(impostos::calcular(i, b), Erro);
}

TEST(CadeiaImpostos, EstadoSemAliquotaFalha) {
    ItemNFe i = item("000", "100", "18");
    BaseTributacao b = base();
    b.recolheFcp = true;
    b.ufDestinatario = QStringLiteral("MG");
    b.consumidorFinal = true;
    b.isento = QStringLiteral("2");
    b.fcp = m("2");
    b.aliquota = [](const QString&, const QString&) -> Currency { throw Erro(QStringLiteral("sem estado")); };
    EXPECT_THROW(impostos::calcular(i, b), Erro);
}

TEST(Rateio, RestoVaiParaOMaiorItem) {
    struct {
        std::vector<const char*> totais;
        const char* subtotal;
        const char* encargo;
        std::vector<const char*> partes;
    } casos[] = {
        // Equal totals: the remainder goes to the last one.
        {{"10", "10", "10"}, "30", "10", {"3.33", "3.33", "3.34"}},
        {{"50", "150"}, "200", "20", {"5.00", "15.00"}},
        {{"150", "50", "10"}, "210", "10", {"7.14", "2.38", "0.48"}},
        {{"10", "10"}, "0", "10", {"0", "0"}},
        {{"10"}, "10", "0", {"0"}},
    };
    for (const auto& c : casos) {
        std::vector<Currency> totais;
        for (const char* t : c.totais)
            totais.push_back(m(t));
        const auto partes = ratear(totais, m(c.subtotal), m(c.encargo));
        ASSERT_EQ(partes.size(), c.partes.size());
        Currency soma;
        for (std::size_t k = 0; k < partes.size(); ++k) {
            EXPECT_EQ(partes[k], m(c.partes[k])) << c.encargo << " over " << c.subtotal << ", item " << k;
            soma += partes[k];
        }
        if (!m(c.subtotal).isZero()) {
            EXPECT_EQ(soma, m(c.encargo));
        }
    }
}

TEST(TotaisNota, TotalComStEDesoneracaoEDigitado) {
    NotaFiscal n;
    n.subtotal = m("100");
    n.totalIpi = m("5");
    n.frete = m("10");
    n.valorIcmsSt = m("7");
    n.desconto = m("2");
    n.totalDesoneracao = m("1");
    EXPECT_EQ(totalNota(n), m("119.00"));
    EXPECT_EQ(totalDigitado(n), m("113.00"));
}

TEST(TotaisNota, SomaDosItens) {
    ItemNFe a = item("000", "10.005", "18");
    a.valorIcms = m("1.80");
    a.baseIcms = m("10");
    a.qtd = m("2");
    a.pesoB = m("1.5");
    ItemNFe b = item("000", "20", "18");
    b.valorIcms = m("3.60");
    b.baseIcms = m("20");
    b.vicmsDeson = m("0.5");
    NotaFiscal n;
    n.frete = m("3");
    somarTotais(n, {a, b});
    EXPECT_EQ(n.subtotal, m("30.01"));
    EXPECT_EQ(n.totalIcms, m("5.40"));
    EXPECT_EQ(n.baseIcms, m("30"));
    EXPECT_EQ(n.pesoB, m("3"));
    EXPECT_EQ(n.total, m("32.51"));
}

TEST(TotaisNota, ParDeDesconto) {
    EXPECT_EQ(descontoDoPercentual(m("10"), m("333.33")), m("33.33"));
    EXPECT_EQ(percentualDoDesconto(m("33.33"), m("333.33")), m("10.00"));
    EXPECT_EQ(percentualDoDesconto(m("5"), Currency()), Currency()) << "no subtotal, no percentage";
}

TEST(EntradaCodigoBarras, QuantidadeEAsterisco) {
    struct {
        const char* texto;
        const char* quantidade;
        const char* codigo;
    } casos[] = {
        {"3*7891234567895", "3", "7891234567895"},
        {"*7891234567895", "1", "7891234567895"},
        {"7891234567895", "1", "7891234567895"},
        {"2,5*789", "2.5", "789"},
        {"0*789", "0", "789"},
        {"10000*789", "10000", "789"},
        {"abc*789", "1", "789"},
        {" 4 * 789 ", "4", "789"},
    };
    for (const auto& c : casos) {
        const EntradaCodigo e = lerEntradaCodigo(QString::fromLatin1(c.texto));
        EXPECT_EQ(e.quantidade, m(c.quantidade)) << c.texto;
        EXPECT_EQ(e.codigoBarras, QString::fromLatin1(c.codigo)) << c.texto;
    }
}

} // namespace
