// CT-e messages after authorisation: the event request and its answer, the situation query and the number
// voiding, with their exact texts, a signature checked by xmlsec1 and the published schemas.

#include "CTeTestSupport.h"
#include "OrtaCTeEventos.h"

#include <QTemporaryDir>

#include <functional>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::cte;

namespace {

const QString kChave = QStringLiteral("35250311222333000181570010000001231123456787");

TInfEvento& cancelamento(TEventoCTe& ev, const QString& versao) {
    ev.Versao = versao;
    ev.TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
    TInfEvento& inf = ev.Evento.New().InfEvento;
    inf.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    inf.CNPJ = QStringLiteral("11.222.333/0001-81");
    inf.chCTe = kChave;
    inf.dhEvento = QDateTime(QDate(2025, 3, 11), QTime(10, 0));
    inf.tpEvento = TOrtaTipoEvento::teCancelamento;
    inf.nSeqEvento = 1;
    inf.detEvento.nProt = QStringLiteral("135250000000001");
    inf.detEvento.xJust = QStringLiteral("ERRO NO VALOR DA PRESTACAO");
    return inf;
}

QString filho(const QString& xml, const QString& tag) {
    TOrtaXmlDocument doc;
    doc.loadFromXml(xml);
    return doc.root().findDescendant(tag).content();
}

TEST(EventosCTe, CancellationIdByLayoutSignedAndValid) {
    for (const auto& [versao, tamanho, seq] : {std::tuple{"3.00", 54, "01"}, std::tuple{"4.00", 55, "001"}}) {
        SCOPED_TRACE(versao);
        TEventoCTe ev;
        TInfEvento& inf = cancelamento(ev, QString::fromLatin1(versao));
        ASSERT_TRUE(ev.GerarXml());
        EXPECT_TRUE(ev.ListaDeAlertas.isEmpty()) << ev.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(inf.Id, QStringLiteral("ID110111") + kChave + QLatin1String(seq));
        EXPECT_EQ(inf.Id.size(), tamanho);
        EXPECT_EQ(filho(ev.XmlEnvio, QStringLiteral("cOrgao")), QStringLiteral("35"));
        EXPECT_EQ(filho(ev.XmlEnvio, QStringLiteral("CNPJ")), QStringLiteral("11222333000181"));
        EXPECT_EQ(filho(ev.XmlEnvio, QStringLiteral("dhEvento")),
                  QStringLiteral("2025-03-11T10:00:00-03:00"));
        EXPECT_EQ(filho(ev.XmlEnvio, QStringLiteral("descEvento")), QStringLiteral("Cancelamento"));
        EXPECT_FALSE(ev.XmlEnvio.contains(QLatin1Char('\n')));
    }
    TEventoCTe ev;
    cancelamento(ev, QStringLiteral("4.00"));
    ev.GerarXml();
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    ssl.SetArquivoPFX(ctetest::pastaCertificado() + QStringLiteral("titular.pfx"));
    ssl.SetSenha(ctetest::kSenha);
    const QString assinado =
        ssl.Assinar(ev.XmlEnvio, QStringLiteral("eventoCTe"), QStringLiteral("infEvento"), QString(),
                    QString(), QString(), QStringLiteral("Id"));
    EXPECT_EQ(ctetest::errosSchema(assinado, QStringLiteral("PL_CTe_400/eventoCTe_v4.00.xsd")).toStdString(),
              "");
    const QString grupo = QStringLiteral("<evCancCTe xmlns=\"%1\">").arg(QLatin1String(ctetest::kNs)) +
                          assinado.mid(assinado.indexOf(QLatin1String("<descEvento>")),
                                       assinado.indexOf(QLatin1String("</evCancCTe>")) + 12 -
                                           assinado.indexOf(QLatin1String("<descEvento>")));
    EXPECT_EQ(ctetest::errosSchema(grupo, QStringLiteral("PL_CTe_400/evCancCTe_v4.00.xsd")).toStdString(),
              "");
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("evento.xml"));
    ctetest::gravar(arquivo, assinado);
    QProcess p;
    p.start(QStringLiteral("xmlsec1"),
            {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
             QLatin1String(ctetest::kNs) + QStringLiteral(":infEvento"), QStringLiteral("--trusted-pem"),
             ctetest::pastaCertificado() + QStringLiteral("titular.pem"), arquivo});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

TEST(EventosCTe, CorrectionLetterCarriesTheFixedConditionsOfUse) {
    TEventoCTe ev;
    TInfEvento& inf = cancelamento(ev, QStringLiteral("4.00"));
    inf.tpEvento = TOrtaTipoEvento::teCCe;
    TInfCorrecaoCollectionItem& c = inf.detEvento.infCorrecao.New();
    c.grupoAlterado = QStringLiteral("compl");
    c.campoAlterado = QStringLiteral("xObs");
    c.valorAlterado = QStringLiteral("ENTREGAR NA PORTARIA");
    c.nroItemAlterado = 3;
    ev.GerarXml();
    // Never assigned: written empty, with the field writer's alert.
    EXPECT_TRUE(ev.ListaDeAlertas.join(QLatin1Char('\n')).contains(QStringLiteral("xCondUso")));
    inf.detEvento.SetxCondUso(QStringLiteral("qualquer texto"));
    ev.GerarXml();
    EXPECT_TRUE(ev.ListaDeAlertas.isEmpty()) << ev.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    const QString cond = filho(ev.XmlEnvio, QStringLiteral("xCondUso"));
    EXPECT_EQ(cond.size(), 572);
    EXPECT_EQ(cond, TextoCondicaoUsoCCe());
    EXPECT_EQ(filho(ev.XmlEnvio, QStringLiteral("nroItemAlterado")), QStringLiteral("03"));
    EXPECT_EQ(filho(ev.XmlEnvio, QStringLiteral("descEvento")), QStringLiteral("Carta de Correcao"));
    EXPECT_TRUE(ev.XmlEnvio.contains(QStringLiteral("<detEvento versaoEvento=\"4.00\"><evCCeCTe>")));
}

TEST(EventosCTe, EPECTakerGroupByLayout) {
    for (const bool v200 : {true, false}) {
        TEventoCTe ev;
        TInfEvento& inf = cancelamento(ev, v200 ? QStringLiteral("2.00") : QStringLiteral("4.00"));
        inf.tpEvento = TOrtaTipoEvento::teEPEC;
        TDetEvento& d = inf.detEvento;
        d.xJust = QStringLiteral("SEFAZ FORA DO AR HA HORAS");
        d.toma = TpcteTomador::tmDestinatario;
        d.UF = QStringLiteral("AM");
        d.CNPJCPF = QStringLiteral("12345678909");
        d.IE = QStringLiteral(" ISENTO ");
        d.UFIni = QStringLiteral("SP");
        d.UFFim = QStringLiteral("AM");
        d.tpCTe = TpcteTipoCTe::tcComplemento;
        d.dhEmi = QDateTime(QDate(2025, 3, 11), QTime(9, 0));
        ev.GerarXml();
        EXPECT_EQ(ev.XmlEnvio.contains(QLatin1String("<toma04>")), v200);
        EXPECT_EQ(ev.XmlEnvio.contains(QLatin1String("<toma4>")), !v200);
        EXPECT_EQ(ev.XmlEnvio.contains(QLatin1String("<tpCTe>0</tpCTe>")), !v200);
        EXPECT_EQ(ev.XmlEnvio.contains(QLatin1String("<dhEmi>2025-03-11T09:00:00-04:00</dhEmi>")), !v200);
        EXPECT_TRUE(ev.XmlEnvio.contains(QLatin1String("<CPF>12345678909</CPF><IE>ISENTO</IE>")));
    }
}

// The detail groups of the delivery, GTV and payment events, as written: one line per kind in the golden
// file.
TEST(EventosCTe, DeliveryGtvAndPaymentDetailsMatchTheGoldenFile) {
    const auto detalhe = [](const std::function<void(TInfEvento&)>& montar) {
        TEventoCTe ev;
        TInfEvento& inf = cancelamento(ev, QStringLiteral("4.00"));
        montar(inf);
        ev.GerarXml();
        const qsizetype ini = ev.XmlEnvio.indexOf(QLatin1String("<detEvento"));
        const qsizetype fim = ev.XmlEnvio.indexOf(QLatin1String("</detEvento>"));
        return ev.XmlEnvio.mid(ini, fim + 12 - ini) + QLatin1Char('\n');
    };
    const auto entregas = [](TDetEvento& d) {
        for (const char* chave :
             {"35250311222333000181550010000000011000000015", "35250311222333000181550010000000021000000020"})
            d.infEntrega.New().chNFe = QLatin1String(chave);
    };
    QString escrito;
    escrito += detalhe([](TInfEvento& inf) {
        inf.tpEvento = TOrtaTipoEvento::teGTV;
        TInfGTVCollectionItem& g = inf.detEvento.infGTV.New();
        g.nDoc = QStringLiteral("00000000000000000123");
        g.id = QStringLiteral("00000000000000000456");
        g.serie = QStringLiteral("001");
        g.dEmi = QDate(2025, 3, 10);
        g.nDV = 7;
        g.qCarga = Currency::fromInt(3);
        TInfEspecieCollectionItem& e = g.infEspecie.New();
        e.tpEspecie = TEspecie::teCheque;
        e.vEspecie = Currency::fromInt(1500);
        g.rem = {QStringLiteral("11222333000181"), QStringLiteral("ISENTO"), QStringLiteral("SP"),
                 QStringLiteral("BANCO REMETENTE SA")};
        g.dest = {QStringLiteral("12345678909"), QString(), QStringLiteral("AM"),
                  QStringLiteral("LOJA DESTINO LTDA")};
        g.placa = QStringLiteral("ABC1D23");
        g.UF = QStringLiteral("SP");
        g.RNTRC = QStringLiteral("12345678");
    });
    escrito += detalhe([&](TInfEvento& inf) {
        inf.tpEvento = TOrtaTipoEvento::teComprEntrega;
        TDetEvento& d = inf.detEvento;
        d.UF = QStringLiteral("SP");
        d.dhEntrega = QDateTime(QDate(2025, 3, 11), QTime(14, 30));
        d.nDoc = QStringLiteral("12345678909");
        d.xNome = QStringLiteral("RECEBEDOR DA CARGA");
        d.latitude = -23.550520;
        d.longitude = -46.633308;
        d.hashEntrega = QStringLiteral("aGFzaGRhZW50cmVnYTEyMzQ1Njc=");
        d.dhHashEntrega = QDateTime(QDate(2025, 3, 11), QTime(14, 31));
        entregas(d);
    });
    escrito += detalhe([&](TInfEvento& inf) {
        inf.tpEvento = TOrtaTipoEvento::teInsucessoEntregaCTe;
        TDetEvento& d = inf.detEvento;
        d.UF = QStringLiteral("AM");
        d.dhTentativaEntrega = QDateTime(QDate(2025, 3, 11), QTime(16, 0));
        d.nTentativa = 2;
        d.tpMotivo = TtpMotivo::tmOutro;
        d.xJustMotivo = QStringLiteral("PORTARIA FECHADA NO HORARIO COMBINADO");
        d.latitude = -3.119028;
        d.longitude = -60.021731;
        d.hashTentativaEntrega = QStringLiteral("aGFzaHRlbnRhdGl2YTEyMzQ1Njc=");
        d.dhHashTentativaEntrega = QDateTime(QDate(2025, 3, 11), QTime(16, 1));
        entregas(d);
    });
    escrito += detalhe([](TInfEvento& inf) {
        inf.tpEvento = TOrtaTipoEvento::teVinculoPgto;
        TpgtoEvento& p = inf.detEvento.pgto;
        p.nPag = 1;
        p.idTransacao = QStringLiteral("TX-9");
        p.tpMeioPgto = QStringLiteral("17");
        p.CNPJReceb = QStringLiteral("11222333000181");
        p.CNPJBasePSP = QStringLiteral("60701190");
    });
    const QString esperado = ctetest::dado(QStringLiteral("eventos-detalhe.txt"));
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(escrito, esperado);
}

TEST(EventosCTe, AnswersAreRead) {
    const QString ns = QLatin1String(ctetest::kNs);
    {
        TRetEventoCTe r;
        r.XmlRetorno =
            QStringLiteral(
                "<retEventoCTe xmlns=\"%1\" versao=\"4.00\"><infEvento Id=\"ID135250000000002\">"
                "<tpAmb>2</tpAmb><verAplic>SP-CTe</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
                "<xMotivo>Evento registrado e vinculado a CT-e</xMotivo><chCTe>%2</chCTe>"
                "<tpEvento>110111</tpEvento><xEvento>Cancelamento</xEvento><nSeqEvento>1</nSeqEvento>"
                "<dhRegEvento>2025-03-11T10:00:05-03:00</dhRegEvento><nProt>135250000000002</nProt>"
                "</infEvento></retEventoCTe>")
                .arg(ns, kChave);
        ASSERT_TRUE(r.LerXml());
        ASSERT_EQ(r.retEvento.Count(), 1);
        EXPECT_EQ(r.cStat, 135);
        EXPECT_EQ(r.xMotivo, QStringLiteral("Evento registrado e vinculado a CT-e"));
        const TRetInfEvento& i = r.retEvento[0].RetInfEvento;
        EXPECT_EQ(i.tpEvento, TOrtaTipoEvento::teCancelamento);
        EXPECT_EQ(i.nProt, QStringLiteral("135250000000002"));
        EXPECT_EQ(i.chCTe, kChave);
        EXPECT_TRUE(i.XML.contains(QLatin1String("<nProt>135250000000002</nProt>")));
    }
    {
        // The payment link is not one of the CT-e event codes the reader maps.
        TRetEventoCTe r;
        r.XmlRetorno =
            QStringLiteral("<procEventoCTe xmlns=\"%1\" versao=\"4.00\"><evento versao=\"4.00\">"
                           "<infEvento Id=\"ID110300%2001\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb>"
                           "<CNPJ>11222333000181</CNPJ><chCTe>%2</chCTe><tpEvento>110300</tpEvento>"
                           "<nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"4.00\"><evVincPgto>"
                           "<descEvento>Vinculacao do Pagamento</descEvento><nProt>1</nProt></evVincPgto>"
                           "</detEvento></infEvento></evento></procEventoCTe>")
                .arg(ns, kChave);
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(r.InfEvento.tpEvento, TOrtaTipoEvento::teNaoMapeado);
        EXPECT_TRUE(r.InfEvento.detEvento.descEvento.isEmpty());
        EXPECT_EQ(r.InfEvento.chCTe, kChave);
        EXPECT_EQ(r.versao, QStringLiteral("4.00"));
    }
    {
        // A request written here reads back with its correction items.
        TEventoCTe ev;
        TInfEvento& inf = cancelamento(ev, QStringLiteral("4.00"));
        inf.tpEvento = TOrtaTipoEvento::teCCe;
        for (int i = 1; i <= 2; ++i) {
            TInfCorrecaoCollectionItem& c = inf.detEvento.infCorrecao.New();
            c.grupoAlterado = QStringLiteral("compl");
            c.campoAlterado = QStringLiteral("xObs");
            c.valorAlterado = QStringLiteral("VALOR %1").arg(i);
        }
        ev.GerarXml();
        TRetEventoCTe r;
        r.XmlRetorno = ev.XmlEnvio;
        ASSERT_TRUE(r.LerXml());
        ASSERT_EQ(r.InfEvento.detEvento.infCorrecao.Count(), 2);
        EXPECT_EQ(r.InfEvento.detEvento.infCorrecao[1].valorAlterado, QStringLiteral("VALOR 2"));
        EXPECT_TRUE(r.InfEvento.detEvento.xCondUso().isEmpty());
        EXPECT_EQ(r.cStat, 0);
    }
    TRetEventoCTe vazio;
    EXPECT_FALSE(vazio.LerXml());
    TRetEventoCTe hostil;
    hostil.XmlRetorno = QStringLiteral("<!DOCTYPE x [<!ENTITY e \"x\">]><retEventoCTe>&e;</retEventoCTe>");
    EXPECT_FALSE(hostil.LerXml());
    TRetEventoCTe outro;
    outro.XmlRetorno = QStringLiteral("<consSitCTe/>");
    EXPECT_TRUE(outro.LerXml());
}

TEST(EventosCTe, SituationQueryRequestIsExactAndTakesOnlyAKey) {
    TConsSitCTe c;
    c.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    ASSERT_TRUE(c.SetCTeChave(kChave));
    EXPECT_EQ(c.GerarXML(),
              QStringLiteral("<consSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">"
                             "<tpAmb>2</tpAmb><xServ>CONSULTAR</xServ><chCTe>") +
                  kChave + QStringLiteral("</chCTe></consSitCTe>"));
    for (const char* ruim :
         {"3525</chCTe><xServ>INUTILIZAR</xServ>", "3525031122233300018157001000000123112345678",
          "35250311222333000181570010000001231123456787A", ""}) {
        EXPECT_FALSE(c.SetCTeChave(QString::fromLatin1(ruim))) << ruim;
        EXPECT_TRUE(c.chCTe().isEmpty());
        EXPECT_FALSE(c.GerarXML().contains(QLatin1String("INUTILIZAR")));
    }
}

TEST(EventosCTe, SituationAnswerWithProtocolCancellationAndEvents) {
    const QString ns = QLatin1String(ctetest::kNs);
    QString eventos;
    for (int i = 1; i <= 3; ++i)
        eventos += QStringLiteral(
                       "<procEventoCTe versao=\"4.00\"><eventoCTe versao=\"4.00\"><infEvento Id=\"ID%1\">"
                       "<chCTe>%2</chCTe><tpEvento>110110</tpEvento><nSeqEvento>%3</nSeqEvento>"
                       "</infEvento></eventoCTe><retEventoCTe versao=\"4.00\"><infEvento><cStat>135</cStat>"
                       "<nProt>13525000000001%3</nProt></infEvento></retEventoCTe></procEventoCTe>")
                       .arg(i)
                       .arg(kChave)
                       .arg(i);
    TRetConsSitCTe r;
    r.XmlRetorno =
        QStringLiteral(
            "<retConsSitCTe xmlns=\"%1\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
            "<cStat>101</cStat><xMotivo>Cancelamento de CT-e homologado</xMotivo><cUF>35</cUF>"
            "<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chCTe>%2</chCTe>"
            "<dhRecbto>2025-03-10T14:06:00-03:00</dhRecbto><nProt>135250000000001</nProt>"
            "<digVal>abc=</digVal><cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt></protCTe>"
            "<infCanc><tpAmb>2</tpAmb><cStat>101</cStat><chCTe>%2</chCTe><nProt>135250000000009</nProt>"
            "</infCanc>%3</retConsSitCTe>")
            .arg(ns, kChave, eventos);
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, 101);
    EXPECT_EQ(r.protCTe.nProt, QStringLiteral("135250000000001"));
    EXPECT_EQ(r.protCTe.digVal, QStringLiteral("abc="));
    EXPECT_EQ(r.protCTe.cStat, 100);
    EXPECT_TRUE(r.XMLprotCTe.contains(QLatin1String("<nProt>135250000000001</nProt>")));
    EXPECT_EQ(r.retCancCTe.cStat, 101);
    EXPECT_EQ(r.retCancCTe.nProt, QStringLiteral("135250000000009"));
    ASSERT_EQ(r.procEventoCTe->Count(), 3);
    EXPECT_EQ((*r.procEventoCTe)[2].RetEventoCTe.InfEvento.nSeqEvento, 3);
    EXPECT_EQ((*r.procEventoCTe)[2].RetEventoCTe.cStat, 135);

    // Another status reads no protocol; a second reading replaces the events.
    TRetConsSitCTe outro;
    outro.XmlRetorno = QString(r.XmlRetorno)
                           .replace(QStringLiteral("<cStat>101</cStat><xMotivo>"),
                                    QStringLiteral("<cStat>217</cStat><xMotivo>"));
    ASSERT_TRUE(outro.LerXml());
    EXPECT_TRUE(outro.protCTe.nProt.isEmpty());
    EXPECT_EQ(outro.retCancCTe.cStat, 0);
    EXPECT_EQ(outro.procEventoCTe->Count(), 3);

    TRetConsSitCTe semAmbiente;
    semAmbiente.XmlRetorno = QString(r.XmlRetorno)
                                 .replace(QStringLiteral("<infProt><tpAmb>2</tpAmb>"),
                                          QStringLiteral("<infProt><tpAmb>9</tpAmb>"));
    EXPECT_FALSE(semAmbiente.LerXml());
    EXPECT_EQ(semAmbiente.cStat, 101);
}

TEST(EventosCTe, VoidingRequestAndAnswer) {
    TinutCTe inut;
    inut.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    inut.cUF = 35;
    inut.ano = 2025;
    inut.CNPJ = QStringLiteral("11.222.333/0001-81");
    inut.modelo = 57;
    inut.serie = 1;
    inut.nCTIni = 10;
    inut.nCTFin = 12;
    inut.xJust = QStringLiteral("NUMERAÇÃO PULADA  POR ERRO <SISTEMA> & \"REDE\"");
    EXPECT_TRUE(inut.GerarXML()) << inut.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(inut.ID, QStringLiteral("ID351122233300018157001000000010000000012"));
    EXPECT_EQ(inut.ID.size(), 41);
    EXPECT_EQ(inut.ano, 25);
    const QString xml = inut.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(xml.contains(QLatin1String("<ano>25</ano>")));
    EXPECT_TRUE(xml.contains(QLatin1String("<xServ>INUTILIZAR</xServ>")));
    TOrtaXmlDocument doc;
    ASSERT_NO_THROW(doc.loadFromXml(xml));
    EXPECT_EQ(doc.root().findDescendant(QStringLiteral("xJust")).content(),
              QStringLiteral("NUMERACAO PULADA POR ERRO <SISTEMA> & \"REDE\""));
    EXPECT_EQ(ctetest::errosSchema(xml, QStringLiteral("PL_CTe_400/inutCTe_v4.00.xsd"))
                  .contains(QLatin1String("Signature")),
              true); // everything but the missing signature passes

    inut.nCTFin = 9;
    inut.xJust = QStringLiteral("CURTA");
    EXPECT_FALSE(inut.GerarXML());
    const QString alertas = inut.Gerador.ListaDeAlertas.join(QLatin1Char('\n'));
    EXPECT_TRUE(alertas.contains(QStringLiteral("O numero final não pode ser menor que o inicial")));
    EXPECT_TRUE(alertas.contains(QStringLiteral("xJust")));
    EXPECT_FALSE(inut.Gerador.ArquivoFormatoXML.isEmpty());

    const QString ns = QLatin1String(ctetest::kNs);
    TRetInutCTe r;
    r.Arquivo =
        QStringLiteral("<procInutCTe xmlns=\"%1\" versao=\"4.00\">%2<retInutCTe versao=\"4.00\"><infInut>"
                       "<tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>102</cStat><xMotivo>Inutilizacao de "
                       "numero homologado</xMotivo><cUF>35</cUF><ano>25</ano><CNPJ>11222333000181</CNPJ>"
                       "<mod>57</mod><serie>1</serie><nCTIni>10</nCTIni><nCTFin>12</nCTFin>"
                       "<dhRecbto>2025-03-11T10:00:00-03:00</dhRecbto><nProt>135250000000077</nProt>"
                       "</infInut></retInutCTe></procInutCTe>")
            .arg(ns, xml.mid(xml.indexOf(QLatin1String("<inutCTe")))
                         .replace(QStringLiteral(" xmlns=\"%1\"").arg(ns), QString()));
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, 102);
    EXPECT_EQ(r.nCTFin, 12);
    EXPECT_EQ(r.nProt, QStringLiteral("135250000000077"));
    // Id and justification come from the request the text holds.
    EXPECT_EQ(r.Id, QStringLiteral("ID351122233300018157001000000010000000012"));
    EXPECT_EQ(r.xJust, QStringLiteral("NUMERACAO PULADA POR ERRO <SISTEMA> & \"REDE\""));

    TRetInutCTe semRet;
    semRet.Arquivo = QStringLiteral("<infInut><cStat>241</cStat><nProt>1</nProt></infInut>");
    ASSERT_TRUE(semRet.LerXml());
    EXPECT_EQ(semRet.cStat, 241);
    EXPECT_TRUE(semRet.nProt.isEmpty());
    TRetInutCTe nada;
    nada.Arquivo = QStringLiteral("<outro/>");
    EXPECT_FALSE(nada.LerXml());
}

} // namespace
