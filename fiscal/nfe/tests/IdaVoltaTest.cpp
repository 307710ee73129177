// Write, read into a fresh model, write again: the complete documents of the writer tests come back
// byte for byte, unsigned and signed (the signature kept as read).

#include "EscritaTeste.h"
#include "OrtaNFeXmlReader.h"

#include <functional>

using namespace escritateste;

namespace {

// The document indented one element a line, for a readable difference.
std::string indentado(const QString& xml) {
    const QByteArray bytes = xml.toUtf8();
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "nfe.xml", "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    if (!doc)
        return xml.toStdString();
    xmlChar* out = nullptr;
    int tamanho = 0;
    xmlDocDumpFormatMemoryEnc(doc, &out, &tamanho, "UTF-8", 1);
    std::string r(reinterpret_cast<const char*>(out), size_t(tamanho));
    xmlFree(out);
    xmlFreeDoc(doc);
    return r;
}

// The text as the writer serialises it: empty elements as a start and an end tag.
QString semVazios(const QString& xml) {
    TOrtaXmlDocument d;
    d.loadFromXml(xml);
    return d.xml();
}

QString escreverComFuso(TNFe& n) {
    TNFeXmlWriter w{n};
    w.Opcoes().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
    w.Opcoes().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
    return gerar(w);
}

// Reads the text into a fresh model and writes that model; the text must come back unchanged.
void conferirIdaVolta(const QString& xml) {
    TNFe lido;
    TNFeXmlReader r(&lido);
    r.Arquivo = xml;
    ASSERT_TRUE(r.LerXml());
    const QString outra = escreverComFuso(lido);
    EXPECT_EQ(indentado(outra), indentado(xml));
    EXPECT_TRUE(outra == xml) << "the same elements, but not the same bytes";
}

struct CasoIdaVolta {
    std::string nome;
    std::function<void(TNFe&)> montar;
};

// One item under the reform groups, filled by `extra` beyond the plain rates.
CasoIdaVolta reforma(const char* nome, std::function<void(TNFe&, TIBSCBS&)> extra) {
    return {nome, [extra](TNFe& n) {
                preencherCabecalho(n, 55);
                adicionarItem(n, 1);
                TIBSCBS& x = n.Det[0].Imposto.IBSCBS;
                preencherReforma(x);
                extra(n, x);
                n.Total.IBSCBSTot.vBCIBSCBS = x.gIBSCBS.vBC;
                n.Total.IBSCBSTot.gIBS.vIBS = x.gIBSCBS.vIBS;
                n.Total.IBSCBSTot.gCBS.vCBS = x.gIBSCBS.gCBS.vCBS;
            }};
}

std::vector<CasoIdaVolta> casos() {
    std::vector<CasoIdaVolta> r = {
        {"nfce", [](TNFe& n) { amostraCompleta(n, 65, 1); }},
        {"nfe50", [](TNFe& n) { amostraCompleta(n, 55, 50); }},
        {"nfce310",
         [](TNFe& n) {
             amostraCompleta(n, 65, 1);
             n.infNFe.Versao = ortaga::Decimal<2>::fromRaw(310);
             TpagCollectionItem& cartao = n.pag.Add();
             cartao.tPag = TpcnFormaPagamento::fpCartaoCredito;
             cartao.vPag = dinheiro("1");
         }},
        {"nfe990", [](TNFe& n) { amostraCompleta(n, 55, 990); }},
        // The reader's own complete fixture: fuel, vehicle, medicine, arms, export, cane, intermediary...
        {"leitura_completa",
         [](TNFe& n) {
             TNFeXmlReader leitor(&n);
             leitor.Arquivo = nfeteste::dados("nfe-completa.xml");
             ASSERT_TRUE(leitor.LerXml());
         }},
        {"completa",
         [](TNFe& n) {
             documentoCompleto(n);
             assinaturaFicticia(n);
         }},
        {"quadro",
         [](TNFe& n) {
             preencherCabecalho(n, 55);
             quadroCompleto(n);
             adicionarItem(n, 1);
         }},
        {"itens",
         [](TNFe& n) {
             preencherCabecalho(n, 55);
             itensCompletos(n);
         }},
        {"processada",
         [](TNFe& n) {
             documentoCompleto(n);
             assinaturaFicticia(n);
             protocoloAutorizado(n);
         }},
        reforma("reforma", [](TNFe&, TIBSCBS&) {}),
        reforma("reforma_compra_governo",
                [](TNFe& n, TIBSCBS&) {
                    n.Ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgMunicipios;
                    n.Ide.gCompraGov.pRedutor = *ortaga::Decimal<4>::parse(QStringLiteral("10"));
                    n.Ide.gCompraGov.tpOperGov = TtpOperGov::togFornecimento;
                }),
        reforma("reforma_monofasica", [](TNFe&, TIBSCBS& x) { x.CST = TCSTIBSCBS::cst620; }),
        reforma("reforma_seletivo",
                [](TNFe& n, TIBSCBS&) {
                    TgIS& is = n.Det[0].Imposto.ISel;
                    is.CSTIS = QStringLiteral("000");
                    is.cClassTribIS = QStringLiteral("000001");
                    is.vBCIS = dinheiro("3000");
                    is.pIS = *ortaga::Decimal<4>::parse(QStringLiteral("5"));
                    is.pISEspec = *ortaga::Decimal<4>::parse(QStringLiteral("2.5"));
                    is.uTrib = QStringLiteral("UN");
                    is.qTrib = *ortaga::Decimal<4>::parse(QStringLiteral("10"));
                    is.vIS = dinheiro("150");
                    n.Total.ISTot.vIS = dinheiro("1000");
                }),
        reforma("reforma_estorno",
                [](TNFe& n, TIBSCBS&) {
                    n.Ide.finNFe = TpcnFinalidadeNFe::fnDebito;
                    n.Ide.tpNFDebito = TtpNFDebito::tdPerdaEmEstoque;
                }),
        reforma("reforma_credito_presumido",
                [](TNFe&, TIBSCBS& x) {
                    x.gCredPresOper.vBCCredPres = dinheiro("100");
                    x.gCredPresOper.cCredPres = TcCredPres::cp01;
                    x.gCredPresOper.gIBSCredPres.pCredPres = *ortaga::Decimal<4>::parse(QStringLiteral("1"));
                    x.gCredPresOper.gIBSCredPres.vCredPres = dinheiro("1");
                    x.gCredPresOper.gCBSCredPres.pCredPres = *ortaga::Decimal<4>::parse(QStringLiteral("2"));
                    x.gCredPresOper.gCBSCredPres.vCredPresCondSus = dinheiro("2");
                }),
        reforma("reforma_ajuste",
                [](TNFe& n, TIBSCBS& x) {
                    x.CST = TCSTIBSCBS::cst811;
                    x.gAjusteCompet.competApur = QDate(2026, 3, 1);
                    x.gAjusteCompet.vIBS = dinheiro("1");
                    x.gAjusteCompet.vCBS = dinheiro("2");
                    n.Det[0].DFeReferenciado.chaveAcesso =
                        QStringLiteral("35261211222333000181550010000011111123456786");
                    n.Det[0].DFeReferenciado.nItem = 1;
                }),
    };
    // Every ICMS group of both layouts, with every element it can carry.
    for (const int versao : {310, 400})
        for (const CasoICMS& c : kCasosICMS)
            r.push_back({std::string("icms") + std::to_string(versao) + "_" + c.nome, [versao, c](TNFe& n) {
                             preencherCabecalho(n, 55);
                             n.infNFe.Versao = ortaga::Decimal<2>::fromRaw(versao);
                             n.Emit.CRT = c.crt;
                             TICMS& i = adicionarItem(n, 1).Imposto.ICMS;
                             i = TICMS();
                             preencherTudo(i);
                             i.CST = c.cst;
                             i.CSOSN = c.csosn;
                         }});
    return r;
}

void PrintTo(const CasoIdaVolta& c, std::ostream* os) {
    *os << c.nome;
}

class IdaVolta : public testing::TestWithParam<CasoIdaVolta> {};

TEST_P(IdaVolta, WriteReadWriteGivesTheSameXml) {
    TNFe n;
    GetParam().montar(n);
    conferirIdaVolta(escreverComFuso(n));
}

INSTANTIATE_TEST_SUITE_P(Documentos, IdaVolta, testing::ValuesIn(casos()),
                         [](const auto& caso) { return caso.param.nome; });

// Signing and validating the tree the writer built gives what reading its text gives, for every document of
// the table: the same signed bytes (or the same refusal), the tree left as the signed text reads, and the
// schema's same verdict and message.
class ArvoreComoTexto : public testing::TestWithParam<CasoIdaVolta> {
protected:
    static TDFeSSL& ssl() {
        static TDFeSSL* s = [] {
            auto* novo = new TDFeSSL;
            novo->SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
            novo->SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
            novo->SetArquivoPFX(nfeteste::pastaCertificados() + QStringLiteral("titular.pfx"));
            novo->SetSenha(nfeteste::kSenhaTeste);
            return novo;
        }();
        return *s;
    }

    template <typename F> static QString ouErro(F f) {
        try {
            return f();
        } catch (const ortaga::fiscal::EOrtaException& e) {
            return QStringLiteral("erro: ") + e.mensagem();
        }
    }
};

TEST_P(ArvoreComoTexto, SigningAndValidatingTheTreeGiveWhatTheTextGives) {
    TNFe n;
    GetParam().montar(n);
    TNFeXmlWriter w{n};
    w.Opcoes().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
    w.Opcoes().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
    const QString texto = gerar(w);
    const QString nfe = QStringLiteral("NFe"), inf = QStringLiteral("infNFe");
    const QString peloTexto = ouErro([&] { return ssl().Assinar(texto, nfe, inf); });
    const QString pelaArvore = ouErro([&] { return ssl().Assinar(w.Document(), texto, nfe, inf); });
    ASSERT_EQ(pelaArvore.toStdString(), peloTexto.toStdString());
    ASSERT_FALSE(peloTexto.startsWith(QLatin1String("erro: "))) << peloTexto.toStdString();
    EXPECT_EQ(w.Document().xml().toStdString(), semVazios(peloTexto).toStdString());

    const QString schema = ortaga::test::nfeSchemasDir() + QStringLiteral("/nfe_v4.00.xsd");
    QString erroTexto, erroArvore;
    const bool validoTexto = ssl().Validar(peloTexto, schema, erroTexto);
    EXPECT_EQ(ssl().Validar(w.Document(), schema, erroArvore), validoTexto);
    EXPECT_EQ(erroArvore.toStdString(), erroTexto.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Documentos, ArvoreComoTexto, testing::ValuesIn(casos()),
                         [](const auto& caso) { return caso.param.nome; });

// Signed by the component (the NFC-e with its QR code): read and written again, the signature is kept
// and still verifies. The signer serialises empty elements as <x/> where the writer always writes
// <x></x>; apart from that the signed text comes back byte for byte.
class IdaVoltaAssinada : public DocumentoAssinado {};

TEST_F(IdaVoltaAssinada, SignedNfceAndNfeComeBackWithTheirSignature) {
    for (const auto& [modelo, itens] : {std::pair{65, 1}, std::pair{55, 50}}) {
        SCOPED_TRACE(modelo);
        const QString assinado = assinar(modelo, itens);
        ASSERT_TRUE(assinado.contains(QStringLiteral("<SignatureValue>")));
        TNFe lido;
        TNFeXmlReader r(&lido);
        r.Arquivo = assinado;
        ASSERT_TRUE(r.LerXml());
        const QString reescrito = escreverComFuso(lido);
        EXPECT_EQ(reescrito.toStdString(), semVazios(assinado).toStdString());
        EXPECT_TRUE(xmlsecVerifica(reescrito));
        conferirIdaVolta(reescrito);
    }
}

// An authorised file read and written again keeps the authority's protocol as received: its time
// offset (whatever the issuer's) and the Id of infProt.
TEST(IdaVoltaProtocolo, ReadProtocolIsWrittenAsReceived) {
    QString arquivo = nfeteste::dados("nfeProc-autorizada.xml");
    arquivo.replace(QStringLiteral("<dhRecbto>2026-12-01T10:16:02-03:00</dhRecbto>"),
                    QStringLiteral("<dhRecbto>2021-12-15T11:44:55-03:00</dhRecbto>"));
    arquivo.replace(QStringLiteral("<infProt>"), QStringLiteral("<infProt Id=\"ID135260000000001\">"));
    const QString protocolo =
        arquivo.mid(arquivo.indexOf(QStringLiteral("<protNFe"))).section(QStringLiteral("</nfeProc>"), 0, 0);
    ASSERT_TRUE(protocolo.endsWith(QStringLiteral("</protNFe>")));
    TNFe lido;
    TNFeXmlReader r(&lido);
    r.Arquivo = arquivo;
    ASSERT_TRUE(r.LerXml());
    TNFeXmlWriter w{lido};
    w.Opcoes().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
    w.Opcoes().TimeZoneConf.TimeZoneStr = QStringLiteral("-02:00");
    const QString escrito = gerar(w);
    EXPECT_TRUE(escrito.endsWith(protocolo + QStringLiteral("</nfeProc>"))) << escrito.toStdString();

    // A protocol the model no longer holds is not copied: the fields are written.
    lido.procNFe.nProt = QStringLiteral("135260000000002");
    const QString outro = gerar(w);
    EXPECT_FALSE(outro.contains(QStringLiteral("ID135260000000001")));
    EXPECT_TRUE(outro.contains(QStringLiteral("<nProt>135260000000002</nProt>")));
}

// A file whose key disagrees with its own fields: the writer forms the key from the fields and says so,
// naming both keys.
TEST(IdaVoltaProtocolo, ReadKeyThatDisagreesWithTheFieldsIsAlerted) {
    const QString chaveLida = QStringLiteral("35261212345678000195550010000012341000012340");
    struct Caso {
        const char* nome;
        QString arquivo;
        bool alerta;
    };
    QString alterado = nfeteste::dados("nfeProc-autorizada.xml");
    alterado.replace(QStringLiteral("<nNF>1234</nNF>"), QStringLiteral("<nNF>1235</nNF>"));
    for (const Caso& c : {Caso{"concorda", nfeteste::dados("nfeProc-autorizada.xml"), false},
                          Caso{"difere", alterado, true}}) {
        SCOPED_TRACE(c.nome);
        TNFe lido;
        TNFeXmlReader r(&lido);
        r.Arquivo = c.arquivo;
        ASSERT_TRUE(r.LerXml());
        TNFeXmlWriter w{lido};
        gerar(w);
        const QStringList chave = w.ListaDeAlertas.filter(chaveLida);
        if (!c.alerta) {
            EXPECT_TRUE(chave.isEmpty()) << alertas(w).toStdString();
            EXPECT_EQ(w.ChaveNFe, chaveLida);
            continue;
        }
        ASSERT_EQ(chave.size(), 1) << alertas(w).toStdString();
        EXPECT_NE(w.ChaveNFe, chaveLida);
        EXPECT_TRUE(chave[0].contains(w.ChaveNFe)) << chave[0].toStdString();
    }
}

} // namespace
