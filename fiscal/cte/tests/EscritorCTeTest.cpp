// The CT-e writer: golden documents of every kind written from the reader's fixtures and read back, the
// access key, the switches of layout and kind, the groups each kind writes and the published schemas.

#include "CTeAmostras.h"
#include "CTeTestSupport.h"
#include "OrtaCTeXmlReader.h"
#include "OrtaCTeXmlWriter.h"
#include "OrtaDFeUtil.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <libxml/tree.h>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::cte;
using ortaga::Currency;

namespace {

// The parse result is dereferenced unchecked, so pass only literals that are known to parse.
Currency valor(const char* texto) {
    return *Currency::parse(QString::fromLatin1(texto));
}

QString gerar(TCTeXmlWriter& w) {
    // The offset of dates without one of their own comes from a table by issuing state. With the
    // computer's own zone, the golden files and the offset tests would give different results from
    // one machine to the next.
    w.Opcoes().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
    w.GerarXml();
    return w.Document().xml();
}

// Shortcut for tests that need only the text. Its writer is gone on return, so a test that reads
// ChaveCTe or ListaDeAlertas, or that generates twice with one writer, builds its own
// TCTeXmlWriter. What generation fills into cte, such as cDV or a default country, stays visible
// to the caller.
QString gerar(TCTe& cte) {
    TCTeXmlWriter w(cte);
    return gerar(w);
}

// The names of the child elements of the first element called `grupo`, in order.
QStringList filhos(const QString& xml, const QString& grupo) {
    TOrtaXmlDocument doc;
    doc.loadFromXml(xml);
    QStringList r;
    const TOrtaXmlNode no = doc.root().findDescendant(grupo);
    // A missing group yields one entry naming it instead of an empty list, so a failed comparison
    // tells an absent group from one that is present without children.
    if (no.isNull())
        return {QStringLiteral("(sem ") + grupo + QLatin1Char(')')};
    for (const TOrtaXmlNode& f : no.childNodes())
        r << f.name();
    return r;
}

// The text of the first element with this name in the whole document. For names that repeat, such
// as cMun in several addresses, walk down from the parent with childByName instead.
QString conteudo(const QString& xml, const QString& tag) {
    TOrtaXmlDocument doc;
    doc.loadFromXml(xml);
    return doc.root().findDescendant(tag).content();
}

QString indentar(const QString& xml) {
    const QByteArray bytes = xml.toUtf8();
    // NOBLANKS drops whitespace-only nodes; with them in the tree libxml2 would not indent the
    // elements around them. NONET forbids fetching anything over the network while parsing.
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "cte.xml", "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    // Malformed output becomes part of the compared text, so the golden comparison fails and shows
    // the offending XML.
    if (!doc)
        return QStringLiteral("XML mal formado: ") + xml;
    // libxml2 allocates this buffer and the caller owns it. The text is copied into the QString
    // before xmlFree, and tamanho counts bytes, not characters.
    xmlChar* out = nullptr;
    int tamanho = 0;
    xmlDocDumpFormatMemoryEnc(doc, &out, &tamanho, "UTF-8", 1);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(out), tamanho);
    xmlFree(out);
    xmlFreeDoc(doc);
    return r;
}

// Compares with data/<nome>; ORTAGA_GRAVAR_GOLDEN=1 writes the file instead (then check the diff).
void conferirGolden(const QString& xml, const QString& nome) {
    const QString caminho = QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/") + nome;
    // Goldens are kept in indented form, so a change in one element shows as a change in a few
    // lines and not in one long line.
    const QString obtido = indentar(xml);
    // In this mode the function returns without comparing, so a run with the variable set proves
    // nothing about the goldens. The later checks of the calling test still run.
    if (QProcessEnvironment::systemEnvironment().value(QStringLiteral("ORTAGA_GRAVAR_GOLDEN")) ==
        QLatin1String("1")) {
        ctetest::gravar(caminho, obtido);
        return;
    }
    EXPECT_EQ(obtido.toStdString(), ctetest::dado(nome).toStdString()) << nome.toStdString();
}

// A road CT-e with the given modal group filled in its place, from the sample.
// A mutual-traffic railway CT-e with one partner railway whose district is `bairro`.
void ferrovia(TInfCTeNorm& n, const QString& bairro) {
    // The mutual traffic data and the partner railway below go together: the partner is written
    // inside trafMut, as EveryModalValidates checks.
    n.ferrov.tpTraf = TpcteTipoTrafego::ttMutuo;
    n.ferrov.trafMut.respFat = TpcteTrafegoMutuo::tmOrigem;
    n.ferrov.trafMut.ferrEmi = TpcteTrafegoMutuo::tmDestino;
    n.ferrov.trafMut.vFrete = valor("500");
    n.ferrov.fluxo = QStringLiteral("F123");
    // New() appends the item and hands back a reference to it, so the lines below fill the entry
    // inside the collection.
    TFerroEnvCollectionItem& env = n.ferrov.ferroEnv.New();
    env.CNPJ = QStringLiteral("11444777000161");
    env.xNome = QStringLiteral("FERROVIA PARCEIRA");
    env.enderFerro.xLgr = QStringLiteral("RUA DOS TRILHOS");
    env.enderFerro.nro = QStringLiteral("1");
    // An empty text is allowed here and must make the element disappear. CEP is not filled at all,
    // yet it is expected in the written address.
    env.enderFerro.xBairro = bairro;
    env.enderFerro.cMun = 3550308;
    env.enderFerro.xMun = QStringLiteral("SAO PAULO");
    env.enderFerro.UF = QStringLiteral("SP");
}

// The common starting point of most tests: a layout 4.00 road CT-e with a fixed issuer. Several
// expectations rest on its values, among them the key starting with 35 and 2503, model 57 and the
// total of 1250.00, so changing the sample means revisiting them.
void amostra(TCTe& cte) {
    ferramenta::AmostraRodo(cte, QStringLiteral("11222333000181"));
}

// One row of the round trip test: the file read, the golden it must produce and the schemas it
// must pass. Both modal pointers are null together when the kind has no separate modal check.
struct Fixture {
    const char* entrada;
    const char* golden;
    const char* documento; // element signed
    const char* schema;
    const char* modal; // modal group and its schema, or null
    const char* schemaModal;
};

// Holds no state; it only binds the Fixture rows to the parameterised test.
class DocumentosLidos : public ::testing::TestWithParam<Fixture> {};

// Each kind read from the reader's fixture is written back in the layout's order; the written text reads
// back into the same text, and once signed it passes the published schemas.
TEST_P(DocumentosLidos, WrittenReadBackAndValidated) {
    const Fixture& f = GetParam();
    TCTe cte;
    TCTeXmlReader leitor(&cte);
    leitor.Arquivo = ctetest::dado(QString::fromLatin1(f.entrada));
    leitor.LerXml();
    const QString escrito = gerar(cte);
    // Taken before signing, so the golden depends on the writer alone and not on the signature.
    conferirGolden(escrito, QString::fromLatin1(f.golden));

    // A second, empty document reads the text just written. A field that the writer emits but the
    // reader does not take in would be missing from the second text. A field already lost in the
    // first reading is lost in both texts, and only the golden can show that.
    TCTe relido;
    TCTeXmlReader leitor2(&relido);
    leitor2.Arquivo = escrito;
    leitor2.LerXml();
    EXPECT_EQ(gerar(relido).toStdString(), escrito.toStdString());

    // The published document schemas require a signature element, so the unsigned text would be
    // rejected.
    const QString assinado = ctetest::assinar(escrito, QString::fromLatin1(f.documento));
    EXPECT_EQ(ctetest::errosSchema(assinado, QString::fromLatin1(f.schema)).toStdString(), "");
    // The document schema accepts the content of infModal without checking it, so the modal group
    // has to be validated by itself against its own schema.
    if (f.modal) {
        const QString abre = QStringLiteral("<%1>").arg(QLatin1String(f.modal));
        const QString fecha = QStringLiteral("</%1>").arg(QLatin1String(f.modal));
        // The closing bracket is part of the search text, so looking for rodo cannot stop at
        // rodoOS.
        const qsizetype i = escrito.indexOf(abre);
        const qsizetype j = escrito.indexOf(fecha);
        ASSERT_GE(i, 0);
        // The group inherits its namespace from the root, and cutting it out loses that, so the
        // opening tag is rebuilt with xmlns. For rodo the tags have 6 and 7 characters: with i =
        // 100 and j = 150 the cut starts at 106 and takes 150 + 7 - 106 = 51 characters, 44 of
        // content and 7 of closing tag.
        const QString grupo =
            QStringLiteral("<%1 xmlns=\"%2\">").arg(QLatin1String(f.modal), QLatin1String(ctetest::kNs)) +
            escrito.mid(i + abre.size(), j + fecha.size() - i - abre.size());
        EXPECT_EQ(ctetest::errosSchema(grupo, QString::fromLatin1(f.schemaModal)).toStdString(), "");
    }
}

// A new kind is a new row here plus its golden in data, which can be created with
// ORTAGA_GRAVAR_GOLDEN.
INSTANTIATE_TEST_SUITE_P(
    EscritorCTe, DocumentosLidos,
    ::testing::Values(Fixture{"cte-rodo.xml", "escrito-cte-rodo.xml", "CTe", "PL_CTe_400_RTC/cte_v4.00.xsd",
                              "rodo", "PL_CTe_400_RTC/cteModalRodoviario_v4.00.xsd"},
                      Fixture{"cteos.xml", "escrito-cteos.xml", "CTeOS", "PL_CTe_400_RTC/cteOS_v4.00.xsd",
                              "rodoOS", "PL_CTe_400_RTC/cteModalRodoviarioOS_v4.00.xsd"},
                      Fixture{"ctesimp.xml", "escrito-ctesimp.xml", "CTeSimp",
                              "PL_CTe_400_RTC/cteSimp_v4.00.xsd", nullptr, nullptr},
                      Fixture{"gtve.xml", "escrito-gtve.xml", "GTVe", "PL_CTe_400_RTC/GTVe_v4.00.xsd",
                              nullptr, nullptr}));

// A processed document keeps its wrapper and protocol.
TEST(EscritorCTe, ProcessedDocumentWrapsTheProtocol) {
    TCTe cte;
    TCTeXmlReader leitor(&cte);
    leitor.Arquivo = ctetest::dado(QStringLiteral("cteProc-campos.xml"));
    leitor.LerXml();
    // No switch asks for the wrapper: the writer decides on cteProc from what the reader stored in
    // the document.
    const QString escrito = gerar(cte);
    TOrtaXmlDocument doc;
    doc.loadFromXml(escrito);
    EXPECT_EQ(doc.root().name(), QStringLiteral("cteProc"));
    QStringList raiz;
    // Comparing the whole list of children checks the order as well: the CT-e comes first and its
    // protocol after it.
    for (const TOrtaXmlNode& n : doc.root().childNodes())
        raiz << n.name();
    EXPECT_EQ(raiz, (QStringList{QStringLiteral("CTe"), QStringLiteral("protCTe")}));
    EXPECT_EQ(filhos(escrito, QStringLiteral("infProt")),
              (QStringList{"tpAmb", "verAplic", "chCTe", "dhRecbto", "nProt", "digVal", "cStat", "xMotivo"}));
    EXPECT_EQ(conteudo(escrito, QStringLiteral("nProt")), cte.procCTe.nProt);
}

TEST(EscritorCTe, AccessKeyWithDrawnCodeIsKeptOverGenerations) {
    TCTe cte;
    amostra(cte);
    // A zero code asks the writer to draw one. The drawn value is stored back in ide.cCT, so the
    // next generation finds it there and does not draw again; otherwise each writing would change
    // the key.
    cte.ide.cCT = 0;
    TCTeXmlWriter w(cte);
    gerar(w);
    const QString chave = w.ChaveCTe;
    // Fatal on purpose of the slices below, which take fixed positions of the key and would mean
    // nothing with another length.
    ASSERT_EQ(chave.size(), 44);
    int digito = -1;
    // The check digit covers the first 43 digits and is itself the 44th.
    ASSERT_TRUE(OrtaDFeUtil::GerarDigito(digito, chave.left(43)));
    EXPECT_EQ(chave.right(1).toInt(), digito);
    EXPECT_EQ(cte.infCTe.Id, QStringLiteral("CTe") + chave);
    EXPECT_EQ(cte.ide.cDV, digito);
    EXPECT_GT(cte.ide.cCT, 0);
    // Before the code come state 2, year and month 4, CNPJ 14, model 2, series 3, number 9 and
    // emission type 1, which add up to 35. The comparison is numeric because a short code is
    // padded with zeros in the key.
    EXPECT_EQ(chave.mid(35, 8).toInt(), cte.ide.cCT); // the code follows the emission type
    EXPECT_EQ(chave.mid(0, 2), QStringLiteral("35"));
    EXPECT_EQ(chave.mid(2, 4), QStringLiteral("2503"));
    EXPECT_EQ(chave.mid(20, 2), QStringLiteral("57"));
    const int codigo = cte.ide.cCT;
    // The same writer and document again: key and code must both stay as they were.
    gerar(w);
    EXPECT_EQ(w.ChaveCTe, chave);
    EXPECT_EQ(cte.ide.cCT, codigo);
    EXPECT_EQ(w.ObterNomeArquivo(), chave + QStringLiteral("-cte.xml"));
}

// What each layout version writes differently, on the same road sample.
TEST(EscritorCTe, LayoutVersionSwitches) {
    struct Caso {
        double versao;
        const char* atributo;
        bool forPag;
        const char* tomador;
        // A local date-time such as 2025-03-10T14:05:00 has 19 characters; the offset, such as
        // -03:00, adds 6 and gives 25.
        int tamanhoDhEmi;
        const char* nomeHomologacao;
        // Children expected in rodo with CIOT left aside. For the rows written as layout 2.00
        // these are only the first three, and what follows them is not compared.
        QStringList rodo;
    };
    const Caso casos[] = {
        {2.0,
         "2.00",
         true,
         "toma03",
         19,
         "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
         {"RNTRC", "dPrev", "lota"}},
        {3.0,
         "3.00",
         false,
         "toma3",
         25,
         "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
         {"RNTRC", "occ"}},
        {4.0,
         "4.00",
         false,
         "toma3",
         25,
         "CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
         {"RNTRC", "occ"}},
        // An unknown version is written as layout 2.00, with its own number in the attributes.
        {3.1,
         "3.10",
         true,
         "toma03",
         19,
         "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
         {"RNTRC", "dPrev", "lota"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.atributo);
        TCTe cte;
        amostra(cte);
        // The sample comes as 4.00, so the version has to be replaced after filling it. The rest
        // of the data is the same in each row, which leaves the version as the only cause of a
        // difference.
        cte.infCTe.versao = c.versao;
        // One pickup order is added in each row; in 3.00 and 4.00 it must appear as occ right
        // after RNTRC.
        TOccCollectionItem& occ = cte.infCTeNorm.rodo.occ.New();
        occ.nOcc = 12;
        occ.dEmi = QDate(2025, 3, 9);
        occ.emiOcc.CNPJ = QStringLiteral("11444777000161");
        occ.emiOcc.IE = QStringLiteral("123456789012");
        occ.emiOcc.UF = QStringLiteral("SP");
        const QString xml = gerar(cte);
        EXPECT_TRUE(xml.contains(QStringLiteral("versao=\"%1\"").arg(QLatin1String(c.atributo))));
        const QStringList ide = filhos(xml, QStringLiteral("ide"));
        EXPECT_EQ(ide.contains(QStringLiteral("forPag")), c.forPag);
        if (c.forPag) {
            // The position counts too, since the schemas define the children of ide as a sequence.
            EXPECT_EQ(ide.indexOf(QStringLiteral("forPag")), ide.indexOf(QStringLiteral("natOp")) + 1);
        }
        EXPECT_TRUE(ide.contains(QString::fromLatin1(c.tomador)));
        EXPECT_EQ(conteudo(xml, QStringLiteral("dhEmi")).size(), c.tamanhoDhEmi);
        // The content of rem joins the text of its descendants, hence contains and not equality.
        // The fixed name stands in for the party's own name in the test environment, and its
        // spelling changes in 4.00: CTE without the hyphen.
        EXPECT_EQ(conteudo(xml, QStringLiteral("rem")).contains(QString::fromLatin1(c.nomeHomologacao)),
                  true);
        QStringList rodo = filhos(xml, QStringLiteral("rodo"));
        rodo.removeAll(QStringLiteral("CIOT"));
        // Exact comparison of doubles holds here because both sides come from the same literals.
        if (c.versao == 2.0 || c.versao == 3.1) {
            EXPECT_EQ(rodo.mid(0, 3), c.rodo);
        } else {
            EXPECT_EQ(rodo, c.rodo);
        }
    }
}

// What a read document holds is written back: no delivery forecast it did not have, and each date-time at
// the instant and with the offset it was read (not the issuing state's nor this computer's).
TEST(EscritorCTe, ReadDocumentIsWrittenBackAsRead) {
    QString texto = ctetest::dado(QStringLiteral("cte-rodo.xml"));
    const qsizetype i = texto.indexOf(QLatin1String("<Entrega>"));
    const qsizetype j = texto.indexOf(QLatin1String("</Entrega>"));
    // Both searches give -1 when the fixture has no such group, and -1 > -1 fails, so the test
    // stops before cutting at a wrong place.
    ASSERT_GT(j, i);
    // 10 is the length of the closing tag, so the cut runs from the first character of the opening
    // tag to the last of the closing one.
    texto.remove(i, j + 10 - i);
    // None of these is the -03:00 of the fixture, so an offset that was recomputed and not kept
    // would show.
    for (const char* fuso : {"-02:00", "-04:00", "+00:00"}) {
        SCOPED_TRACE(fuso);
        const QString dh = QStringLiteral("2025-03-10T14:05:00") + QLatin1String(fuso);
        TCTe cte;
        TCTeXmlReader leitor(&cte);
        // The replacement works on a copy, so texto still holds the original date-time for the
        // next offset and for the case after the loop.
        leitor.Arquivo = QString(texto).replace(QStringLiteral("2025-03-10T14:05:00-03:00"), dh);
        leitor.LerXml();
        const QString escrito = gerar(cte);
        EXPECT_EQ(conteudo(escrito, QStringLiteral("dhEmi")), dh);
        // Searched without the closing bracket, so an empty Entrega element is caught too. A fresh
        // TCompl does write this group, as IdentificationAndComplementEdges shows, so the reader
        // has to record that the document had none.
        EXPECT_FALSE(escrito.contains(QLatin1String("<Entrega"))) << escrito.toStdString();
    }
    // A document without a complement has no forecast either.
    const qsizetype c = texto.indexOf(QLatin1String("<compl>"));
    const qsizetype d = texto.indexOf(QLatin1String("</compl>"));
    ASSERT_GT(d, c);
    TCTe semCompl;
    TCTeXmlReader leitor(&semCompl);
    // Here the whole complement is removed; 8 is the length of its closing tag.
    leitor.Arquivo = QString(texto).remove(c, d + 8 - c);
    leitor.LerXml();
    EXPECT_FALSE(gerar(semCompl).contains(QLatin1String("<Entrega")));
}

// Service components of zero are the layout's too: a document read keeps every one of them, in order.
TEST(EscritorCTe, ZeroValuedComponentsReadAreWrittenBack) {
    QString texto = ctetest::dado(QStringLiteral("cte-rodo.xml"));
    const QString pedagio = QStringLiteral("<Comp><xNome>PEDAGIO</xNome><vComp>234.56</vComp></Comp>");
    // Without this check a changed fixture would make the replacement below do nothing, and the
    // failure would be blamed on the writer.
    ASSERT_TRUE(texto.contains(pedagio));
    // One zero component on each side of the toll, so both a dropped entry and a changed order
    // alter the text.
    const QString componentes = QStringLiteral("<Comp><xNome>SEGURO</xNome><vComp>0.00</vComp></Comp>") +
                                pedagio +
                                QStringLiteral("<Comp><xNome>DESCARGA</xNome><vComp>0.00</vComp></Comp>");
    texto.replace(pedagio, componentes);
    TCTe cte;
    TCTeXmlReader leitor(&cte);
    leitor.Arquivo = texto;
    ASSERT_TRUE(leitor.LerXml());
    const QString escrito = gerar(cte);
    // Searched as one unbroken piece that starts at the component before the toll: a missing,
    // moved or extra component between them breaks the match.
    EXPECT_TRUE(escrito.contains(
        QStringLiteral("<Comp><xNome>FRETE PESO</xNome><vComp>1000.00</vComp></Comp>") + componentes))
        << escrito.toStdString();
}

TEST(EscritorCTe, DateTimesCarryTheOffsetOfTheIssuingState) {
    const struct {
        // IBGE state codes: 13 Amazonas, 12 Acre, 35 São Paulo and 53 the Federal District.
        int cUF;
        const char* sufixo;
    } casos[] = {{13, "-04:00"}, {12, "-05:00"}, {35, "-03:00"}, {53, "-03:00"}};
    for (const auto& c : casos) {
        TCTe cte;
        amostra(cte);
        // The issuing state decides the offset because the sample's date was not read from a
        // document; one that was read keeps its own, as ReadDocumentIsWrittenBackAsRead checks.
        cte.ide.cUF = c.cUF;
        EXPECT_TRUE(conteudo(gerar(cte), QStringLiteral("dhEmi")).endsWith(QLatin1String(c.sufixo))) << c.cUF;
    }
}

TEST(EscritorCTe, ServiceTakerGroups) {
    {
        SCOPED_TRACE("registration only: both taker groups");
        TCTe cte;
        amostra(cte);
        // Only the registration is filled, with no name or document number. That is not enough to
        // replace toma3, but it is enough to add toma4.
        cte.ide.toma4.IE = QStringLiteral("123456789012");
        const QStringList ide = filhos(gerar(cte), QStringLiteral("ide"));
        EXPECT_TRUE(ide.contains(QStringLiteral("toma3")));
        EXPECT_TRUE(ide.contains(QStringLiteral("toma4")));
        // Generation writes into the document as well: the taker's missing country becomes 1058,
        // the code of Brazil.
        EXPECT_EQ(cte.ide.toma4.enderToma.cPais, 1058);
    }
    {
        SCOPED_TRACE("a named taker replaces toma3");
        TCTe cte;
        amostra(cte);
        // With the taker identified by name and CNPJ, toma4 is written alone.
        cte.ide.toma4.xNome = QStringLiteral("OUTRO TOMADOR");
        cte.ide.toma4.CNPJCPF = QStringLiteral("11444777000161");
        const QStringList ide = filhos(gerar(cte), QStringLiteral("ide"));
        EXPECT_FALSE(ide.contains(QStringLiteral("toma3")));
        EXPECT_TRUE(ide.contains(QStringLiteral("toma4")));
    }
    {
        SCOPED_TRACE("GTV-e names the groups toma and tomaTerceiro");
        TCTe cte;
        amostra(cte);
        // Model 64 selects the GTV-e; the taker data follows the same rule as above under other
        // element names.
        cte.ide.modelo = 64;
        cte.ide.toma4.IE = QStringLiteral("ISENTO");
        const QStringList ide = filhos(gerar(cte), QStringLiteral("ide"));
        EXPECT_TRUE(ide.contains(QStringLiteral("toma")));
        EXPECT_TRUE(ide.contains(QStringLiteral("tomaTerceiro")));
    }
}

TEST(EscritorCTe, ForeignPartyIsWrittenAsAbroad) {
    TCTe cte;
    amostra(cte);
    // A country other than 1058 makes the party foreign. The writer then puts fixed values in
    // place of the sample's CNPJ, municipality and state, which are left filled here so that the
    // replacement is visible.
    cte.dest.enderDest.cPais = 2496;
    cte.dest.enderDest.xPais = QStringLiteral("ESTADOS UNIDOS");
    cte.rem.enderReme.cPais = 0;
    const QString xml = gerar(cte);
    EXPECT_EQ(filhos(xml, QStringLiteral("dest")).first(), QStringLiteral("CNPJ"));
    TOrtaXmlDocument doc;
    doc.loadFromXml(xml);
    // The lookup goes through dest and its address because cMun, UF and cPais also occur in the
    // other parties, and a search of the whole document would return the first of them.
    const TOrtaXmlNode dest = doc.root().findDescendant(QStringLiteral("dest"));
    EXPECT_EQ(dest.childByName(QStringLiteral("CNPJ")).content(), QStringLiteral("00000000000000"));
    const TOrtaXmlNode end = dest.childByName(QStringLiteral("enderDest"));
    EXPECT_EQ(end.childByName(QStringLiteral("cMun")).content(), QStringLiteral("9999999"));
    EXPECT_EQ(end.childByName(QStringLiteral("xMun")).content(), QStringLiteral("EXTERIOR"));
    EXPECT_EQ(end.childByName(QStringLiteral("UF")).content(), QStringLiteral("EX"));
    EXPECT_EQ(end.childByName(QStringLiteral("cPais")).content(), QStringLiteral("2496"));
    // A party without a country is Brazilian, and says so afterwards.
    EXPECT_EQ(cte.rem.enderReme.cPais, 1058);
}

// Four outcomes: the capital word ISENTO is kept after trimming, the lower-case word gives no
// element, punctuation is stripped from a number, and an empty text gives no element.
TEST(EscritorCTe, StateRegistrationRule) {
    const struct {
        const char* ie;
        const char* escrito; // null: no element
    } casos[] = {{" ISENTO ", "ISENTO"}, {"isento", nullptr}, {"123.456.789", "123456789"}, {"", nullptr}};
    for (const auto& c : casos) {
        TCTe cte;
        amostra(cte);
        cte.rem.IE = QString::fromLatin1(c.ie);
        const QString xml = gerar(cte);
        TOrtaXmlDocument doc;
        doc.loadFromXml(xml);
        // Looked up inside rem because other parties have an IE as well; a null node means that
        // the element was not written.
        const TOrtaXmlNode ie =
            doc.root().findDescendant(QStringLiteral("rem")).childByName(QStringLiteral("IE"));
        if (c.escrito) {
            EXPECT_EQ(ie.content(), QString::fromLatin1(c.escrito)) << c.ie;
        } else {
            EXPECT_TRUE(ie.isNull()) << c.ie;
        }
    }
}

// The first row writes the group with a zero value because the route is interstate and the taker a
// non-contributor. The second and third rows each break one of these conditions. The last breaks
// both, yet the group is written, since a value other than zero is enough by itself.
TEST(EscritorCTe, DestinationStateICMSOnlyInterstateToNonContributor) {
    const struct {
        const char* ufFim;
        TindIEDest indIEToma;
        const char* vICMSUFFim;
        bool escrito;
    } casos[] = {
        {"RJ", TindIEDest::inNaoContribuinte, "0", true},
        {"SP", TindIEDest::inNaoContribuinte, "0", false},
        {"RJ", TindIEDest::inContribuinte, "0", false},
        {"SP", TindIEDest::inContribuinte, "12.50", true},
    };
    for (const auto& c : casos) {
        TCTe cte;
        amostra(cte);
        cte.ide.UFFim = QString::fromLatin1(c.ufFim);
        // The group depends on the start state too, which stays as the sample set it; only the end
        // state varies here.
        cte.ide.indIEToma = c.indIEToma;
        cte.imp.ICMSUFFim.vICMSUFFim = valor(c.vICMSUFFim);
        EXPECT_EQ(filhos(gerar(cte), QStringLiteral("imp")).contains(QStringLiteral("ICMSUFFim")), c.escrito)
            << c.ufFim << " " << int(c.indIEToma) << " " << c.vICMSUFFim;
    }
}

TEST(EscritorCTe, IBSAndCBSOnlyInLayout400AndValid) {
    TCTe cte;
    amostra(cte);
    TIBSCBS& ibs = cte.imp.IBSCBS;
    ibs.CST = TCSTIBSCBS::cst000;
    ibs.cClassTrib = QStringLiteral("000001");
    // The amounts agree with each other: 0.1% of 1250.00 is 1.25, 0.9% is 11.25, and 1250.00 +
    // 1.25 + 11.25 gives the total of 1262.50.
    ibs.gIBSCBS.vBC = valor("1250.00");
    ibs.gIBSCBS.gIBSUF.pIBS = valor("0.1000");
    ibs.gIBSCBS.gIBSUF.vIBS = valor("1.25");
    // The municipal rate is zero, and gIBSMun is still expected among the children below.
    ibs.gIBSCBS.gIBSMun.pIBS = valor("0");
    ibs.gIBSCBS.vIBS = valor("1.25");
    ibs.gIBSCBS.gCBS.pCBS = valor("0.9000");
    ibs.gIBSCBS.gCBS.vCBS = valor("11.25");
    cte.imp.vTotDFe = valor("1262.50");
    const QString xml = gerar(cte);
    EXPECT_EQ(filhos(xml, QStringLiteral("imp")), (QStringList{"ICMS", "IBSCBS", "vTotDFe"}));
    EXPECT_EQ(filhos(xml, QStringLiteral("gIBSCBS")),
              (QStringList{"vBC", "gIBSUF", "gIBSMun", "vIBS", "gCBS"}));
    const QString assinado = ctetest::assinar(xml, QStringLiteral("CTe"));
    // These groups are checked against the schemas in PL_CTe_400_RTC, while EveryModalValidates
    // uses those in PL_CTe_400.
    EXPECT_EQ(ctetest::errosSchema(assinado, QStringLiteral("PL_CTe_400_RTC/cte_v4.00.xsd")).toStdString(),
              "");

    // The same filled document with only the version changed: both IBSCBS and vTotDFe must vanish
    // although their values are still set.
    cte.infCTe.versao = 3.0;
    EXPECT_EQ(filhos(gerar(cte), QStringLiteral("imp")), (QStringList{"ICMS"}));
}

// Apportioned quantities: three decimals in layout 4.00, two before.
TEST(EscritorCTe, ApportionedQuantityRounding) {
    // 1.2345 lies halfway at three decimals and goes up to 1.235. At two decimals it must give
    // 1.23: rounding from the already rounded 1.235 would give 1.24.
    for (const auto& [versao, esperado] : {std::pair{4.0, "1.235"}, std::pair{3.0, "1.23"}}) {
        TCTe cte;
        amostra(cte);
        cte.infCTe.versao = versao;
        // Relies on the sample having at least one NF-e, to which the transport unit is attached.
        TinfUnidTranspCollectionItem& u = cte.infCTeNorm.infDoc.infNFe[0].infUnidTransp.New();
        u.tpUnidTransp = TUnidTransp::utRodoTracao;
        u.idUnidTransp = QStringLiteral("ABC1D23");
        u.qtdRat = valor("1.2345");
        EXPECT_EQ(conteudo(gerar(cte), QStringLiteral("qtdRat")), QString::fromLatin1(esperado)) << versao;
    }
}

TEST(EscritorCTe, GroupsEachServiceAndTypeWrites) {
    {
        SCOPED_TRACE("the intermediary service carries no documents");
        TCTe cte;
        amostra(cte);
        // The sample does have an NF-e, so the absence of infDoc from the list comes from the
        // service type and not from missing data.
        cte.ide.tpServ = TpcteTipoServico::tsIntermediario;
        EXPECT_EQ(filhos(gerar(cte), QStringLiteral("infCTeNorm")), (QStringList{"infCarga", "infModal"}));
    }
    {
        SCOPED_TRACE("a complement in layout 4.00 names each complemented CT-e");
        TCTe cte;
        amostra(cte);
        // The sample's normal group stays filled in the object; the type of CT-e makes the writer
        // emit the complement groups in its place.
        cte.ide.tpCTe = TpcteTipoCTe::tcComplemento;
        for (const char* chave :
             {"35250311222333000181570010000000011000000016", "35250311222333000181570010000000021000000020",
              "35250311222333000181570010000000031000000035"})
            cte.infCteComp10.New().chCTe = QString::fromLatin1(chave);
        const QString xml = gerar(cte);
        const QStringList inf = filhos(xml, QStringLiteral("infCte"));
        // One infCteComp per key, so three entries give three sibling elements and not one element
        // with three keys.
        EXPECT_EQ(inf.count(QStringLiteral("infCteComp")), 3);
        EXPECT_FALSE(inf.contains(QStringLiteral("infCTeNorm")));
        const QString assinado = ctetest::assinar(xml, QStringLiteral("CTe"));
        EXPECT_EQ(
            ctetest::errosSchema(assinado, QStringLiteral("PL_CTe_400_RTC/cte_v4.00.xsd")).toStdString(), "");
    }
    {
        SCOPED_TRACE("a GTV-e has its version and always its detail");
        TCTe cte;
        amostra(cte);
        // Nothing is filled in for the detail, so this also fixes its smallest form: detGTV with
        // qCarga alone.
        cte.ide.modelo = 64;
        const QString xml = gerar(cte);
        TOrtaXmlDocument doc;
        doc.loadFromXml(xml);
        EXPECT_EQ(doc.root().name(), QStringLiteral("GTVe"));
        EXPECT_EQ(doc.root().attribute(QStringLiteral("versao")), QStringLiteral("4.00"));
        EXPECT_TRUE(filhos(xml, QStringLiteral("infCte")).contains(QStringLiteral("detGTV")));
        EXPECT_EQ(filhos(xml, QStringLiteral("detGTV")), (QStringList{"qCarga"}));
    }
    {
        SCOPED_TRACE("the simplified CT-e numbers its legs and names the NF-e chNFe");
        TCTe cte;
        amostra(cte);
        cte.ide.tpCTe = TpcteTipoCTe::tcCTeSimp;
        // The legs get no number of their own. Position 0 must come out as nItem 1, position 1 as
        // 2 and so on.
        for (int i = 0; i < 3; ++i) {
            TdetCollectionItem& d = cte.det.New();
            d.cMunIni = 3550308;
            d.xMunIni = QStringLiteral("SAO PAULO");
            d.cMunFim = 3304557;
            d.xMunFim = QStringLiteral("RIO DE JANEIRO");
            d.vPrest = valor("100");
            d.vRec = valor("100");
            // The key goes into the field chave, and in this kind the element is called chNFe.
            d.infNFe.New().chave = QStringLiteral("35250311444777000161550010000012341000012348");
        }
        const QString xml = gerar(cte);
        TOrtaXmlDocument doc;
        doc.loadFromXml(xml);
        EXPECT_EQ(doc.root().name(), QStringLiteral("CTeSimp"));
        // Only direct children of infCte are taken, so the indexes below match the order of the
        // legs.
        const QList<TOrtaXmlNode> dets =
            doc.root().childByName(QStringLiteral("infCte")).childNodes(QStringLiteral("det"));
        ASSERT_EQ(dets.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(dets[i].attribute(QStringLiteral("nItem")), QString::number(i + 1));
            EXPECT_FALSE(
                dets[i].childByName(QStringLiteral("infNFe")).childByName(QStringLiteral("chNFe")).isNull());
        }
    }
}

TEST(EscritorCTe, TechnicalResponsibleHashIsTheSha1OfCodeAndKey) {
    TCTe cte;
    amostra(cte);
    cte.infRespTec.CNPJ = QStringLiteral("11444777000161");
    cte.infRespTec.xContato = QStringLiteral("SUPORTE ORTAGA");
    cte.infRespTec.email = QStringLiteral("suporte@example.com");
    cte.infRespTec.fone = QStringLiteral("1133334444");
    TCTeXmlWriter w(cte);
    w.IdCSRT = 1;
    w.CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    const QString xml = gerar(w);
    // The identifier 1 is written with three digits.
    EXPECT_EQ(conteudo(xml, QStringLiteral("idCSRT")), QStringLiteral("001"));

    // The expected hash is computed by an outside tool, so an error in the program's own hashing
    // cannot cancel itself out. The test therefore needs bash, openssl and base64 on the machine.
    QTemporaryDir dir;
    const QString entrada = dir.filePath(QStringLiteral("csrt.txt"));
    QFile f(entrada);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The hashed text is the code followed directly by the access key, with no separator and no
    // line end. ChaveCTe is filled by generation, so this must come after gerar.
    f.write((w.CSRT + w.ChaveCTe).toLatin1());
    // Closing flushes the buffered text to disk before openssl opens the file.
    f.close();
    QProcess p;
    // The binary option matters: Base64 is taken over the 20 raw bytes, which gives 28 characters,
    // and not over the 40 hexadecimal digits.
    p.start(QStringLiteral("bash"),
            {QStringLiteral("-c"), QStringLiteral("openssl dgst -sha1 -binary '%1' | base64").arg(entrada)});
    ASSERT_TRUE(p.waitForFinished(10000));
    // base64 ends its output with a line break, which trimmed removes.
    EXPECT_EQ(conteudo(xml, QStringLiteral("hashCSRT")),
              QString::fromLatin1(p.readAllStandardOutput()).trimmed());
}

// Each modal of the normal CT-e, filled as far as its schema asks, passes the document and modal schemas.
TEST(EscritorCTe, EveryModalValidates) {
    struct Caso {
        TModal modal;
        const char* grupo;
        const char* schema;
        // Fills the modal's data in the sample before generation; conferir then checks the written
        // text before the schemas do.
        std::function<void(TInfCTeNorm&)> preencher;
        std::function<void(const QString&)> conferir;
    };
    const Caso casos[] = {
        {TModal::mdAereo, "aereo", "cteModalAereo",
         [](TInfCTeNorm& n) {
             n.aereo.nMinu = 123456789;
             n.aereo.dPrevAereo = QDate(2025, 3, 12);
             n.aereo.natCarga.xDime = QStringLiteral("1234X1234X1234");
             n.aereo.natCarga.cIMP = QStringLiteral("ABC");
             n.aereo.tarifa.CL = QStringLiteral("G");
             n.aereo.tarifa.vTar = valor("950.00");
         },
         [](const QString& xml) {
             EXPECT_EQ(filhos(xml, QStringLiteral("aereo")),
                       (QStringList{"nMinu", "dPrevAereo", "natCarga", "tarifa"}));
             // cIMP was filled with ABC, and natCarga is still expected to hold xDime alone.
             EXPECT_EQ(filhos(xml, QStringLiteral("natCarga")), (QStringList{"xDime"}));
         }},
        {TModal::mdAquaviario, "aquav", "cteModalAquaviario",
         [](TInfCTeNorm& n) {
             n.aquav.vPrest = valor("1000");
             n.aquav.vAFRMM = valor("250");
             n.aquav.xNavio = QStringLiteral("NAVIO TESTE");
             n.aquav.direc = TpcteDirecao::drNorte;
             n.aquav.irin = QStringLiteral("PP1234");
             n.aquav.tpNav = TTipoNavegacao::tnCabotagem;
             n.aquav.balsa.New().xBalsa = QStringLiteral("BALSA 1");
         },
         [](const QString& xml) {
             // The writer follows the order of the layout and not that of the assignments above:
             // the barge is filled after tpNav but written before it.
             EXPECT_EQ(filhos(xml, QStringLiteral("aquav")).last(), QStringLiteral("tpNav"));
         }},
        {TModal::mdFerroviario, "ferrov", "cteModalFerroviario",
         [](TInfCTeNorm& n) { ferrovia(n, QStringLiteral("CENTRO")); },
         [](const QString& xml) {
             EXPECT_EQ(filhos(xml, QStringLiteral("trafMut")),
                       (QStringList{"respFat", "ferrEmi", "vFrete", "ferroEnv"}));
             EXPECT_TRUE(filhos(xml, QStringLiteral("enderFerro")).contains(QStringLiteral("xBairro")));
         }},
        // The railway's district is optional in its address: an empty one is left out.
        {TModal::mdFerroviario, "ferrov", "cteModalFerroviario",
         [](TInfCTeNorm& n) { ferrovia(n, QString()); },
         [](const QString& xml) {
             // The two empty fields behave differently: xBairro disappears, while CEP is written
             // although nothing filled it.
             EXPECT_EQ(filhos(xml, QStringLiteral("enderFerro")),
                       (QStringList{"xLgr", "nro", "cMun", "xMun", "CEP", "UF"}));
         }},
        {TModal::mdDutoviario, "duto", "cteModalDutoviario",
         [](TInfCTeNorm& n) {
             n.duto.vTar = valor("0.1234");
             n.duto.dIni = QDate(2025, 3, 1);
             n.duto.dFim = QDate(2025, 3, 31);
         },
         [](const QString& xml) {
             // The tariff has six decimals in this modal, so 0.1234 is completed with zeros.
             EXPECT_EQ(conteudo(xml, QStringLiteral("vTar")), QStringLiteral("0.123400"));
         }},
        {TModal::mdMultimodal, "multimodal", "cteMultiModal",
         [](TInfCTeNorm& n) {
             n.multimodal.COTM = QStringLiteral("COTM123");
             n.multimodal.indNegociavel = TpcnindNegociavel::inNegociavel;
             n.multimodal.xSeg = QStringLiteral("SEGURADORA");
             n.multimodal.CNPJ = QStringLiteral("11444777000161");
             n.multimodal.nApol = QStringLiteral("AP1");
             n.multimodal.nAver = QStringLiteral("AV1");
         },
         [](const QString& xml) {
             // The insurer, its CNPJ, the policy and the endorsement number are separate fields of
             // the object but share the single child seg.
             EXPECT_EQ(filhos(xml, QStringLiteral("multimodal")),
                       (QStringList{"COTM", "indNegociavel", "seg"}));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grupo);
        TCTe cte;
        amostra(cte);
        // The sample is a road CT-e, so filling another modal's data is not enough: this field has
        // to name that modal too.
        cte.ide.modal = c.modal;
        c.preencher(cte.infCTeNorm);
        const QString xml = gerar(cte);
        c.conferir(xml);
        const QString assinado = ctetest::assinar(xml, QStringLiteral("CTe"));
        EXPECT_EQ(ctetest::errosSchema(assinado, QStringLiteral("PL_CTe_400/cte_v4.00.xsd")).toStdString(),
                  "");
        const QString tag = QString::fromLatin1(c.grupo);
        const qsizetype i = xml.indexOf(QLatin1Char('<') + tag + QLatin1Char('>'));
        const qsizetype j = xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'));
        ASSERT_GE(i, 0);
        // The same cut as in the round trip test, with the tag lengths worked out from the name.
        // For duto the opening tag has 4 + 2 = 6 characters and the closing one 4 + 3 = 7.
        const QString grupo = QStringLiteral("<%1 xmlns=\"%2\">").arg(tag, QLatin1String(ctetest::kNs)) +
                              xml.mid(i + tag.size() + 2, j + tag.size() + 3 - i - tag.size() - 2);
        EXPECT_EQ(ctetest::errosSchema(grupo,
                                       QStringLiteral("PL_CTe_400/%1_v4.00.xsd").arg(QLatin1String(c.schema)))
                      .toStdString(),
                  "");
    }
}

TEST(EscritorCTe, AlertsOnContentKeepTheDocument) {
    TCTe cte;
    amostra(cte);
    // 38 characters of address plus the 12 of the CDATA markers reach the minimum of 50.
    cte.infCTeSupl.qrCodCTe = QString(38, QLatin1Char('a'));
    // Eleven entries are one more than the limit of 10, and the first also has a field name that
    // is too long, so one document raises both a count alert and a size alert.
    for (int i = 0; i < 11; ++i) {
        TObsContCollectionItem& o = cte.compl_.ObsCont.New();
        o.xCampo = i == 0 ? QString(25, QLatin1Char('C')) : QStringLiteral("CAMPO");
        o.xTexto = QStringLiteral("TEXTO");
    }
    TCTeXmlWriter w(cte);
    const QString xml = gerar(w);
    // Alerts are collected while generating, so the list is read only after gerar.
    const QString alertas = w.ListaDeAlertas.join(QLatin1Char('\n'));
    EXPECT_FALSE(alertas.contains(QLatin1String("qrCodCTe"))) << alertas.toStdString();
    EXPECT_TRUE(alertas.contains(
        QStringLiteral("ZO5/xCampo(Identificação do Campo) - Tamanho maior que o máximo permitido")))
        << alertas.toStdString();
    EXPECT_TRUE(
        alertas.contains(QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 10")))
        << alertas.toStdString();
    // An alert neither drops nor shortens anything: the eleventh entry and the 25 character name
    // are both in the text.
    EXPECT_EQ(filhos(xml, QStringLiteral("compl")).count(QStringLiteral("ObsCont")), 11);
    EXPECT_TRUE(xml.contains(QStringLiteral("xCampo=\"") + QString(25, QLatin1Char('C'))));
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<![CDATA[") + QString(38, QLatin1Char('a')) + QStringLiteral("]]>")));

    // One character less: 37 + 12 = 49, just under the minimum. The first generation had no alert
    // for this field, so the one expected now comes from the second.
    cte.infCTeSupl.qrCodCTe = QString(37, QLatin1Char('a'));
    gerar(w);
    EXPECT_TRUE(
        w.ListaDeAlertas.join(QLatin1Char('\n'))
            .contains(QStringLiteral(
                "qrCodCTe(Texto com o QR-Code impresso no DACTE) - Tamanho menor que o mínimo permitido")));
}

TEST(EscritorCTe, IdentificationAndComplementEdges) {
    {
        SCOPED_TRACE("empty route municipalities: optional for the CT-e OS, required for the CT-e");
        TCTe os;
        ferramenta::AmostraOS(os, QStringLiteral("11222333000181"));
        // Codes, names and states are all emptied, because any of them left filled could still be
        // written.
        os.ide.cMunIni = os.ide.cMunFim = 0;
        os.ide.xMunIni.clear();
        os.ide.xMunFim.clear();
        os.ide.UFIni.clear();
        os.ide.UFFim.clear();
        TCTeXmlWriter w(os);
        const QStringList ide = filhos(gerar(w), QStringLiteral("ide"));
        for (const char* tag : {"cMunIni", "xMunIni", "UFIni", "cMunFim", "xMunFim", "UFFim"})
            EXPECT_FALSE(ide.contains(QString::fromLatin1(tag))) << tag;
        // MunIni matches the alerts of both cMunIni and xMunIni.
        EXPECT_FALSE(w.ListaDeAlertas.join(QLatin1Char('\n')).contains(QLatin1String("MunIni")));

        TCTe cte;
        amostra(cte);
        cte.ide.cMunIni = 0;
        cte.ide.xMunIni.clear();
        TCTeXmlWriter wc(cte);
        const QString xml = gerar(wc);
        // A required code is written even when it is zero, padded to seven digits, and the problem
        // is reported as an alert. The empty name gets a different message: no value informed, not
        // invalid content.
        EXPECT_EQ(conteudo(xml, QStringLiteral("cMunIni")), QStringLiteral("0000000"));
        const QString alertas = wc.ListaDeAlertas.join(QLatin1Char('\n'));
        EXPECT_TRUE(alertas.contains(QStringLiteral("cMunIni")) &&
                    alertas.contains(QStringLiteral("Conteúdo inválido")));
        EXPECT_TRUE(alertas.contains(QStringLiteral("xMunIni(Nome do município) - Nenhum valor informado")));
    }
    {
        SCOPED_TRACE("contingency data only for FS-DA; government purchase only with a reduction");
        TCTe cte;
        amostra(cte);
        // This is a contingency type too, and both date and reason are filled, yet neither is
        // expected: only FS-DA writes them.
        cte.ide.tpEmis = TOrtaTipoEmissao::teSVCRS;
        cte.ide.dhCont = QDateTime(QDate(2025, 3, 10), QTime(13, 0));
        cte.ide.xJust = QStringLiteral("SEFAZ FORA DO AR HA HORAS");
        cte.ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgUniao;
        EXPECT_FALSE(filhos(gerar(cte), QStringLiteral("ide")).contains(QStringLiteral("dhCont")));
        cte.ide.tpEmis = TOrtaTipoEmissao::teFSDA;
        // The kind of government body was already set; the reduction above zero is what brings in
        // gCompraGov.
        cte.ide.gCompraGov.pRedutor = valor("10");
        const QStringList ide = filhos(gerar(cte), QStringLiteral("ide"));
        // These three close the ide group in this order, so the end of the list is compared.
        EXPECT_EQ(ide.mid(ide.size() - 3), (QStringList{"dhCont", "xJust", "gCompraGov"}));
    }
    {
        SCOPED_TRACE("the default delivery selectors always give a complement");
        TCTe cte;
        amostra(cte);
        // A new TCompl carries default selectors for date and time, and these alone produce the
        // Entrega group. Documents that were read without one must not end up in this state.
        cte.compl_ = TCompl();
        EXPECT_EQ(filhos(gerar(cte), QStringLiteral("compl")), (QStringList{"Entrega"}));
        EXPECT_EQ(filhos(gerar(cte), QStringLiteral("Entrega")), (QStringList{"semData", "semHora"}));
    }
    {
        SCOPED_TRACE("tax regime: left out before 4.00, required in 4.00, never in a GTV-e");
        TCTe cte;
        amostra(cte);
        // In 4.00 the element is written even without a regime, together with an alert, so the
        // omission can be noticed.
        cte.emit_.CRT = TCRT::crtNenhum;
        TCTeXmlWriter w(cte);
        EXPECT_TRUE(filhos(gerar(w), QStringLiteral("emit")).contains(QStringLiteral("CRT")));
        EXPECT_TRUE(
            w.ListaDeAlertas.join(QLatin1Char('\n'))
                .contains(QStringLiteral("CRT(Código do Regime Tributário) - Nenhum valor informado")));
        cte.infCTe.versao = 3.0;
        EXPECT_FALSE(filhos(gerar(cte), QStringLiteral("emit")).contains(QStringLiteral("CRT")));
        // Version and regime are put back to values that do write CRT, so its absence can only
        // come from the model.
        cte.infCTe.versao = 4.0;
        cte.emit_.CRT = TCRT::crtRegimeNormal;
        cte.ide.modelo = 64;
        EXPECT_FALSE(filhos(gerar(cte), QStringLiteral("emit")).contains(QStringLiteral("CRT")));
    }
}

// A hostile text in a field is written as text: it can neither close an element nor open a new one.
TEST(EscritorCTe, MarkupInFieldsStaysText) {
    TCTe cte;
    amostra(cte);
    // The text mixes a closing tag for its own element, a false total, an ampersand, a comment and
    // quotes, each of which has a meaning in XML if it is not escaped.
    cte.compl_.xObs = QStringLiteral("</xObs><vTPrest>0.01</vTPrest> & <!-- x --> \"aspas\"");
    const QString xml = gerar(cte);
    TOrtaXmlDocument doc;
    doc.loadFromXml(xml);
    EXPECT_EQ(doc.root().findDescendant(QStringLiteral("xObs")).content(), cte.compl_.xObs);
    // The complement comes before the totals in the layout, so an injected vTPrest would be the
    // first one found and would give 0.01 instead of the sample's 1250.00.
    EXPECT_EQ(conteudo(xml, QStringLiteral("vTPrest")), QStringLiteral("1250.00"));
}

} // namespace
