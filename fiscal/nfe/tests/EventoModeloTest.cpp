#include "OrtaNFeEventoClasses.h"

#include <gtest/gtest.h>

using ortaga::Currency;

using namespace ortaga::fiscal;

using namespace ortaga::fiscal::nfe;

TEST(EventoModelo, ReceivingAuthorityComesFromTheKeyUnlessSet) {
    TInfEvento ev;
    EXPECT_EQ(ev.cOrgao(), 0) << "no key, no authority";
    ev.chNFe = QStringLiteral("35261212345678000195550010000012341000012340");
    EXPECT_EQ(ev.cOrgao(), 35);
    ev.SetcOrgao(91);
    EXPECT_EQ(ev.cOrgao(), 91);
    ev.SetcOrgao(0);
    ev.chNFe = QStringLiteral("XX261212345678000195550010000012341000012340");
    EXPECT_EQ(ev.cOrgao(), 0);
}

TEST(EventoModelo, CorrectionLetterConditionsOfUse) {
    TDetEvento d;
    d.SetxCondUso(QString());
    EXPECT_TRUE(
        d.xCondUso().startsWith(QLatin1String("A Carta de Correcao e disciplinada pelo paragrafo 1o-A")));
    EXPECT_TRUE(d.xCondUso().endsWith(QLatin1String("III - a data de emissao ou de saida.")));
    d.SetxCondUso(QStringLiteral("Outro texto"));
    EXPECT_EQ(d.xCondUso(), QStringLiteral("Outro texto"));
}

TEST(EventoModelo, DescriptionAndCodeOfAKind) {
    const struct {
        TOrtaTipoEvento tipo;
        const char* descricao;
        const char* codigo;
    } casos[] = {
        {TOrtaTipoEvento::teConcFinanceira, "ECONF", "110750"},
        {TOrtaTipoEvento::teEPECNFe, "EPEC", "110140"},
        {TOrtaTipoEvento::teCancGenerico, "Cancelamento de Evento", "110001"},
        {TOrtaTipoEvento::teCancSubst, "Cancelamento por substituicao", "110112"},
        {TOrtaTipoEvento::teNaoMapeado, "", "-99999"},
    };
    for (const auto& c : casos) {
        TInfEvento ev;
        ev.tpEvento = c.tipo;
        EXPECT_EQ(ev.DescEvento(), QString::fromUtf8(c.descricao)) << c.codigo;
        EXPECT_EQ(ev.TipoEvento(), QLatin1String(c.codigo));
    }
}

TEST(EventoModelo, NewEventHoldsEveryPartEmpty) {
    TInfEventoCollection lista;
    TInfEventoCollectionItem& a = lista.New();
    TInfEventoCollectionItem& b = lista.Add();
    EXPECT_EQ(lista.Count(), 2);
    for (const TInfEventoCollectionItem* item : {&a, &b}) {
        EXPECT_TRUE(item->InfEvento.chNFe.isEmpty());
        EXPECT_EQ(item->InfEvento.nSeqEvento, 0);
        EXPECT_EQ(item->InfEvento.detEvento.itemPedido.Count(), 0);
        EXPECT_EQ(item->InfEvento.detEvento.gConsumo.Count(), 0);
        EXPECT_TRUE(item->InfEvento.detEvento.dest.CNPJCPF.isEmpty());
        EXPECT_TRUE(item->signature.URI.isEmpty());
        EXPECT_EQ(item->RetInfEvento.chNFePend.Count(), 0);
    }
    // A copied event carries its lists with it.
    a.InfEvento.detEvento.gConsumo.New().vIBS = Currency::fromRaw(12345);
    TInfEventoCollection copia = lista;
    a.InfEvento.detEvento.gConsumo[0].vIBS = Currency();
    EXPECT_EQ(copia[0].InfEvento.detEvento.gConsumo[0].vIBS.raw(), 12345);
}
