#include "NFeTeste.h"
#include "NFeTesteComum.h"
#include "OrtaNFeEventoClasses.h"
#include "xml/OrtaXmlDom.h"

#include <QRegularExpression>

using namespace nfeteste;

namespace {

using enum TOrtaTipoEvento;

TInfEvento& novoEventoChave1(TEventoNFe& lote, TOrtaTipoEvento tipo,
                             const QString& chave = QLatin1String(kChave1)) {
    TInfEvento& ev = lote.Evento.New().InfEvento;
    ev.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    ev.chNFe = chave;
    ev.dhEvento = kMomento;
    ev.tpEvento = tipo;
    ev.nSeqEvento = 1;
    return ev;
}

QString texto(const QString& xml, const QString& tag) {
    TOrtaXmlDocument doc;
    doc.loadFromXml(xml);
    return doc.root().findDescendant(tag).content();
}

bool temElemento(const QString& xml, const QString& tag) {
    TOrtaXmlDocument doc;
    doc.loadFromXml(xml);
    return !doc.root().findDescendant(tag).isNull();
}

bool temAlerta(const TEventoNFe& lote, const QString& trecho) {
    for (const QString& a : lote.ListaDeAlertas)
        if (a.contains(trecho))
            return true;
    return false;
}

// A key of an issuer that is a person: its CPF zero-filled to 14 digits, in the series reserved for them.
QString chavePessoaFisica(int serie) {
    return OrtaDFeUtil::GerarChaveAcesso(35, kMomento, QStringLiteral("00052998224725"), serie, 10, 1, 10,
                                         55);
}

} // namespace

TEST(EventoWriter, CancellationMatchesTheGoldenMessage) {
    TEventoNFe lote;
    loteManual(lote);
    TInfEvento& ev = novoEventoChave1(lote, teCancelamento);
    ev.CNPJ = QStringLiteral("12.345.678/0001-95");
    ev.detEvento.nProt = QStringLiteral("135260000000001");
    ev.detEvento.xJust = QStringLiteral("Pedido cancelado pelo cliente antes da entrega");
    ASSERT_TRUE(lote.GerarXml());
    if (qEnvironmentVariableIsSet("ORTAGA_GRAVAR_GOLDEN"))
        gravar(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/envEvento-cancelamento.xml"),
               lote.XmlEnvio.toUtf8());
    EXPECT_EQ(lote.XmlEnvio, dados("envEvento-cancelamento.xml"));
    EXPECT_TRUE(lote.ListaDeAlertas.isEmpty()) << lote.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ev.Id, QStringLiteral("ID110111") + QLatin1String(kChave1) + QStringLiteral("01"));
}

TEST(EventoWriter, EventIdHasFiftyFourCharacters) {
    const struct {
        int nSeq;
        QString chave;
        int tamanho;
        bool alerta;
        const char* fim;
    } casos[] = {
        {1, QLatin1String(kChave1), 54, false, "01"},
        {12, QLatin1String(kChave1), 54, false, "12"},
        {1, QLatin1String(kChave1).left(43), 53, true, "01"},
    };
    for (const auto& c : casos) {
        TEventoNFe lote;
        loteManual(lote);
        TInfEvento& ev = novoEventoChave1(lote, teCancelamento, c.chave);
        ev.nSeqEvento = c.nSeq;
        lote.GerarXml();
        EXPECT_EQ(ev.Id.size(), c.tamanho) << ev.Id.toStdString();
        EXPECT_TRUE(ev.Id.startsWith(QLatin1String("ID110111")));
        EXPECT_TRUE(ev.Id.endsWith(QLatin1String(c.fim)));
        EXPECT_EQ(temAlerta(lote, QStringLiteral("ID de Evento inválido")), c.alerta)
            << c.chave.toStdString();
        EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral("Id=\"%1\"").arg(ev.Id)));
    }
}

TEST(EventoWriter, AuthorOfAPersonIssuerIsItsCpfExceptInManifestations) {
    const QString cnpjComCpf = QStringLiteral("00052998224725");
    const struct {
        TOrtaTipoEvento tipo;
        int serie;
        QString cnpj;
        const char* tag;
        const char* numero;
    } casos[] = {
        {teCancelamento, 920, cnpjComCpf, "CPF", "52998224725"},
        {teCCe, 969, cnpjComCpf, "CPF", "52998224725"},
        {teManifDestConfirmacao, 920, cnpjComCpf, "CNPJ", "00052998224725"},
        {teCancelamento, 1, cnpjComCpf, "CNPJ", "00052998224725"},
        {teCancelamento, 920, QString(), "CPF", "52998224725"}, // taken from the key
        {teCancelamento, 1, QString(), "CNPJ", "00052998224725"},
    };
    for (const auto& c : casos) {
        TEventoNFe lote;
        loteManual(lote);
        TInfEvento& ev = novoEventoChave1(lote, c.tipo, chavePessoaFisica(c.serie));
        ev.CNPJ = c.cnpj;
        lote.GerarXml();
        const QString outro =
            QLatin1String(c.tag) == QLatin1String("CPF") ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
        EXPECT_EQ(texto(lote.XmlEnvio, QLatin1String(c.tag)), QLatin1String(c.numero))
            << int(c.tipo) << ' ' << c.serie;
        EXPECT_FALSE(temElemento(lote.XmlEnvio, outro)) << int(c.tipo) << ' ' << c.serie;
    }
}

TEST(EventoWriter, NationalManifestationTakesTheFederalDistrictOffset) {
    TEventoNFe lote;
    lote.idLote = 7;
    lote.TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
    TInfEvento& ev = novoEventoChave1(lote, teManifDestConfirmacao);
    ev.SetcOrgao(91);
    ev.CNPJ = QStringLiteral("11222333000181");
    ev.dhEvento = QDateTime(QDate(2018, 12, 10), QTime(12, 0)); // summer time in the Federal District
    lote.GerarXml();
    EXPECT_EQ(texto(lote.XmlEnvio, QStringLiteral("cOrgao")), QStringLiteral("91"));
    EXPECT_EQ(texto(lote.XmlEnvio, QStringLiteral("dhEvento")), QStringLiteral("2018-12-10T12:00:00-02:00"));
    EXPECT_EQ(texto(lote.XmlEnvio, QStringLiteral("descEvento")), QStringLiteral("Confirmacao da Operacao"));
    EXPECT_FALSE(temElemento(lote.XmlEnvio, QStringLiteral("xJust")));
}

TEST(EventoWriter, TwentyOneEventsAreAllWrittenWithOneAlert) {
    TEventoNFe lote;
    loteManual(lote);
    for (int i = 1; i <= 21; ++i) {
        TInfEvento& ev = novoEventoChave1(lote, teCCe);
        ev.nSeqEvento = i;
        ev.detEvento.xCorrecao = QStringLiteral("Correcao numero %1 do documento").arg(i);
        ev.detEvento.SetxCondUso(QString());
    }
    lote.GerarXml();
    EXPECT_EQ(lote.XmlEnvio.count(QStringLiteral("<evento ")), 21);
    int alertas = 0;
    for (const QString& a : std::as_const(lote.ListaDeAlertas))
        alertas +=
            a.contains(QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 20"));
    EXPECT_EQ(alertas, 1);
}

TEST(EventoWriter, CorrectionLetterKeepsItsWordsApartAndGetsTheConditionsOfUse) {
    TEventoNFe lote;
    loteManual(lote);
    lote.Opcoes().QuebraLinha = QStringLiteral("\n"); // keep the caller's line breaks in the text
    TInfEvento& ev = novoEventoChave1(lote, teCCe);
    ev.detEvento.xCorrecao = QStringLiteral("Endereco correto linha1\r\nlinha2\nlinha3");
    ev.detEvento.SetxCondUso(QString());
    lote.GerarXml();
    EXPECT_FALSE(lote.XmlEnvio.contains(QLatin1Char('\n')));
    EXPECT_FALSE(lote.XmlEnvio.contains(QLatin1Char('\r')));
    EXPECT_FALSE(lote.XmlEnvio.contains(QLatin1String("&#13;")));
    EXPECT_EQ(texto(lote.XmlEnvio, QStringLiteral("xCorrecao")),
              QStringLiteral("Endereco correto linha1 linha2 linha3"));
    EXPECT_TRUE(texto(lote.XmlEnvio, QStringLiteral("xCondUso"))
                    .startsWith(QLatin1String("A Carta de Correcao e disciplinada")));
    EXPECT_EQ(texto(lote.XmlEnvio, QStringLiteral("descEvento")), QStringLiteral("Carta de Correcao"));
}

TEST(EventoWriter, JustificationOfTheManifestations) {
    TEventoNFe lote;
    loteManual(lote);
    novoEventoChave1(lote, teManifDestDesconhecimento).CNPJ = QStringLiteral("11222333000181");
    lote.GerarXml();
    EXPECT_FALSE(temElemento(lote.XmlEnvio, QStringLiteral("xJust")));
    EXPECT_FALSE(temAlerta(lote, QStringLiteral("xJust")));

    TEventoNFe outro;
    loteManual(outro);
    novoEventoChave1(outro, teManifDestOperNaoRealizada).CNPJ = QStringLiteral("11222333000181");
    outro.GerarXml();
    EXPECT_TRUE(outro.XmlEnvio.contains(QLatin1String("<xJust></xJust>")));
    EXPECT_TRUE(temAlerta(outro, QStringLiteral("Nenhum valor informado")));
}

TEST(EventoWriter, InvalidKeyAndCnpjBecomeAlerts) {
    TEventoNFe lote;
    loteManual(lote);
    QString chave = QLatin1String(kChave1);
    chave[43] = QLatin1Char('9'); // wrong check digit
    TInfEvento& ev = novoEventoChave1(lote, teCancelamento, chave);
    ev.CNPJ = QStringLiteral("12345678000100");
    ev.detEvento.nProt = QStringLiteral("135260000000001");
    ev.detEvento.xJust = QStringLiteral("curta");
    lote.GerarXml();
    EXPECT_TRUE(temAlerta(lote, QStringLiteral("Chave de NF-e inválida")));
    EXPECT_TRUE(temAlerta(lote, QStringLiteral("CNPJ(MF)")));
    EXPECT_TRUE(temAlerta(lote, QStringLiteral("Tamanho menor que o mínimo permitido [curta]")));
    EXPECT_TRUE(lote.XmlEnvio.contains(QLatin1String("<xJust>curta</xJust>"))) << "values are never cut";
}
