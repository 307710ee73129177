/*
 * Checks the printed DACTE by the paper it produces. Each test starts with a temporary folder, a
 * component holding one sample CT-e and a printer linked to it; helpers write the PDF to that
 * folder and pass it to pdftotext, pdfinfo, pdftoppm and zbarimg, so those programs must be on the
 * path. What they report (text, page count, page size, barcodes, word boxes) is compared with the
 * data put into the CT-e. Layout functions of the dacte namespace are also called directly, where
 * rows, columns or marks can be compared without a PDF. The event and A5 fixtures build on the
 * same base fixture.
 */
#include "CTeAmostras.h"
#include "OrtaCTeConhecimentos.h"
#include "OrtaCTeDACTeRL.h"
#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::cte;

namespace {

// Fonts need the application object (offscreen under ctest).
class Aplicacao : public testing::Environment {
    // Runs once, before the first test, so that the application object exists by the time any test
    // lays out text.
    void SetUp() override { ortaga::test::ensureApplication(); }
};
// Registered while the program's globals are initialised, since googletest needs its environments
// before the tests run. Googletest takes ownership of the pointer and deletes it; the variable
// only gives the call a place to happen.
const testing::Environment* const kAplicacao = testing::AddGlobalTestEnvironment(new Aplicacao);

// The number is padded with zeros to nine digits, so chaveNF(7) holds 000000007, which the list
// later prints as "NF-E 000000007". Tests use consecutive numbers to tell which document landed in
// which row or page.
QString chaveNF(int n) {
    // 44 digits whose document number (from position 26) is n.
    return QStringLiteral("3524011122233300018155001%1123456781").arg(n, 9, 10, QLatin1Char('0')).left(44);
}

// Base of the fixtures here. Googletest builds a new object for each test, so options set on the
// printer or changes to the CT-e don't reach the next test.
class DacteTeste : public testing::Test {
protected:
    // The folder is checked first because nearly every helper writes into it. After this the
    // component's list holds one CT-e, the one that cte() and chave() return without an argument.
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        impressora.SetOrtaCTE(&componente);
        impressora.Sistema = QStringLiteral("Ortaga");
        novo();
    }
    // Adds a sample CT-e to the component's list and returns it for further changes. The QR
    // address is put on the CT-e in memory after its XML has been generated.
    TCTe& novo() {
        Conhecimento& item = componente.Conhecimentos().Add();
        ferramenta::AmostraRodo(item.CTe(), QStringLiteral("11222333000181"));
        // The item is already in the list, so the count is its own position from 1: the third CT-e
        // gets number 3 and prints as "000.000.003". It must be set before GerarXML for the XML to
        // carry it.
        item.CTe().ide.nCT = componente.Conhecimentos().Count();
        item.GerarXML();
        item.CTe().infCTeSupl.qrCodCTe = componente.GetURLQRCode(item.CTe());
        return item.CTe();
    }
    TCTe& cte(int i = 0) { return componente.Conhecimentos()[i].CTe(); }
    // Digits of the Id without its letters, the form in which the CODE-128 barcode and the PDF
    // file names hold the key.
    QString chave(int i = 0) { return OrtaUtil::OnlyNumber(cte(i).infCTe.Id); }

    QString pdf(const QList<const TCTe*>& docs) { return pdf(docs, impressora); }
    // Every call writes the same dacte.pdf and returns the same path, so a PDF must be examined
    // before the next one is made; an earlier result then points to the new contents. The printer
    // is a parameter so that a test can use one of its own.
    QString pdf(const QList<const TCTe*>& docs, const TOrtaCTeDACTeRL& com) {
        const QString arquivo = pasta.path() + QStringLiteral("/dacte.pdf");
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(com.GerarPDF(docs));
        // Closing flushes the bytes to disk before another process reads the file by its name.
        f.close();
        // ORTAGA_GUARDAR_PDF=<folder> keeps a copy to look at.
        const QString guardar = qEnvironmentVariable("ORTAGA_GUARDAR_PDF");
        if (!guardar.isEmpty()) {
            // QFile::copy refuses to overwrite, so the copy left by an earlier call has to go
            // first. The folder ends up with the last PDF made.
            QFile::remove(guardar + QStringLiteral("/dacte.pdf"));
            QFile::copy(arquivo, guardar + QStringLiteral("/dacte.pdf"));
        }
        return arquivo;
    }
    // Returns standard output only. A program that can't be started gives an empty string rather
    // than an error, so a test that checks for the absence of a text should also check for the
    // presence of another one.
    static QString executar(const QString& programa, const QStringList& args) {
        QProcess p;
        p.start(programa, args);
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The -layout option keeps words of one printed line on one text line, with runs of blanks
    // between columns; checks that span columns therefore allow for several blanks. Pages count
    // from 1, and 0 reads the whole file.
    static QString texto(const QString& arquivo, int pagina = 0) {
        QStringList args{QStringLiteral("-layout")};
        if (pagina > 0)
            args << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l")
                 << QString::number(pagina);
        return executar(QStringLiteral("pdftotext"), args << arquivo << QStringLiteral("-"));
    }
    // Takes the number after "Pages:" (six characters) in pdfinfo's report. An unreadable file has
    // no such line and counts as 0 pages, which no test expects.
    static int paginas(const QString& arquivo) {
        const QString info = executar(QStringLiteral("pdfinfo"), {arquivo});
        for (const QString& l : info.split(QLatin1Char('\n')))
            if (l.startsWith(QLatin1String("Pages:")))
                return l.mid(6).trimmed().toInt();
        return 0;
    }
    // Renders one page to a picture and decodes what can be scanned on it, so the barcodes are
    // tested as a reader would see them. zbarimg prints one line per symbol with its kind in
    // front, such as "CODE-128:" or "QR-Code:". The 300 dpi resolution keeps the narrow bars
    // apart.
    QString codigos(const QString& arquivo, int pagina = 1) {
        const QString base = pasta.path() + QStringLiteral("/pagina");
        // With -singlefile pdftoppm writes exactly base.png; otherwise it would add the page
        // number to the name and the file read below would not be found. The picture is
        // overwritten on each call.
        executar(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), QString::number(pagina),
                  QStringLiteral("-l"), QString::number(pagina), QStringLiteral("-singlefile"),
                  QStringLiteral("-png"), arquivo, base});
        return executar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), base + QStringLiteral(".png")});
    }
    // Replaces the NF-e list of the first CT-e with n documents numbered 1 to n. Two go in a row,
    // so n decides the page count: on A4, 25 documents make 13 rows, ten on the first page and
    // three on the second.
    void documentos(int n) {
        cte().infCTeNorm.infDoc.infNFe.Clear();
        for (int i = 0; i < n; ++i)
            cte().infCTeNorm.infDoc.infNFe.New().chave = chaveNF(i + 1);
    }

    // The order of these members matters at the end of a test: they are destroyed from the last to
    // the first, so the printer goes while the component it is linked to still exists.
    QTemporaryDir pasta;
    TOrtaCTe componente;
    TOrtaCTeDACTeRL impressora;
};

TEST_F(DacteTeste, IdentificacaoProtocoloECodigos) {
    // Production, status 100 and a protocol number together make an authorised CT-e, the state in
    // which the protocol line is printed and Marca gives no status mark.
    cte().ide.tpAmb = TOrtaTipoAmbiente::taProducao;
    cte().procCTe.cStat = 100;
    cte().procCTe.nProt = QStringLiteral("135240000012345");
    cte().procCTe.dhRecbto = QDateTime(QDate(2024, 5, 10), QTime(14, 30));
    const QString arq = pdf({&cte()});
    const QString t = texto(arq);
    EXPECT_TRUE(t.contains(QStringLiteral("DACTE"))) << t.toStdString();
    EXPECT_TRUE(t.contains(OrtaDFeUtil::FormatarChaveAcesso(chave())));
    EXPECT_TRUE(t.contains(QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO")));
    // The number and the time are separate pieces of text, so one or more blanks may lie between
    // them. The time is expected with seconds: 14:30 prints as 14:30:00.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("135240000012345 +10/05/2024 14:30:00"))));
    EXPECT_TRUE(t.contains(QStringLiteral("FOLHA")));
    EXPECT_TRUE(t.contains(QStringLiteral("01/01")));
    const QString c = codigos(arq);
    EXPECT_TRUE(c.contains(QStringLiteral("CODE-128:") + chave())) << c.toStdString();
    EXPECT_TRUE(c.contains(QStringLiteral("QR-Code:") + cte().infCTeSupl.qrCodCTe)) << c.toStdString();
    EXPECT_EQ(paginas(arq), 1);
}

// A watermark file is drawn behind the parties band; a name of no file draws nothing.
TEST_F(DacteTeste, MarcaDaguaAtrasDasPartes) {
    // Counts the clearly red pixels of page 1. At 50 dpi an A4 page is only about 413 by 585
    // pixels, quick to scan one by one, and the limits on each colour leave room for blending at
    // the edges.
    const auto vermelhos = [this](const QString& arquivo) {
        const QString base = pasta.path() + QStringLiteral("/marca");
        executar(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"), QStringLiteral("1"),
                  QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                  QStringLiteral("-png"), arquivo, base});
        const QImage pagina(base + QStringLiteral(".png"));
        int n = 0;
        for (int y = 0; y < pagina.height(); ++y)
            for (int x = 0; x < pagina.width(); ++x) {
                const QColor c = pagina.pixelColor(x, y);
                n += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        return n;
    };
    // Besides the missing file, this run gives the baseline: the page has no red of its own, so
    // whatever is counted in the second run comes from the watermark.
    impressora.MarcadAgua = pasta.path() + QStringLiteral("/nao-existe.png");
    EXPECT_EQ(vermelhos(pdf({&cte()})), 0);
    QImage marca(40, 20, QImage::Format_RGB32);
    marca.fill(Qt::red);
    ASSERT_TRUE(marca.save(pasta.path() + QStringLiteral("/marca.png")));
    impressora.MarcadAgua = pasta.path() + QStringLiteral("/marca.png");
    const QString arquivo = pdf({&cte()});
    // The picture is 40 by 20. Drawn at one pixel per layout unit (96 per inch) it would cover
    // about 21 by 10 pixels here, some 217; more than 1000 shows that it is enlarged to fill its
    // band.
    EXPECT_GT(vermelhos(arquivo), 1000);
    EXPECT_TRUE(texto(arquivo).contains(QStringLiteral("REMETENTE"))) << "o texto fica por cima";
}

TEST_F(DacteTeste, EPECMostraAChaveDeContingencia) {
    cte().ide.tpEmis = TOrtaTipoEmissao::teDPEC;
    cte().procCTe.cStat = 100;
    const QString contingencia = componente.GerarChaveContingencia(cte());
    // The contingency key has 36 digits, so it can't be mistaken for the access key. Both are
    // expected as CODE-128 barcodes on the same page, and the contingency key also as formatted
    // text.
    ASSERT_EQ(contingencia.size(), 36);
    const QString arq = pdf({&cte()});
    const QString t = texto(arq);
    EXPECT_TRUE(t.contains(QStringLiteral("DADOS DO CT-E")));
    EXPECT_TRUE(t.contains(OrtaDFeUtil::FormatarChaveAcesso(contingencia)));
    EXPECT_FALSE(t.contains(QStringLiteral("Consulta de autenticidade")));
    const QString c = codigos(arq);
    EXPECT_TRUE(c.contains(QStringLiteral("CODE-128:") + contingencia)) << c.toStdString();
    EXPECT_TRUE(c.contains(QStringLiteral("CODE-128:") + chave()));
}

// The same CT-e is printed twice, first as road with full load, then as air. Its road data stays
// filled in for the second print, so the missing road band shows that the band is chosen by modal
// and not by the data present.
TEST_F(DacteTeste, BandasDeCargaEModal) {
    TCTe& c = cte();
    TPeriCollectionItem& p = c.infCTeNorm.peri.New();
    p.nONU = QStringLiteral("1203");
    p.xNomeAE = QStringLiteral("GASOLINA");
    TVeicNovosCollectionItem& v = c.infCTeNorm.veicNovos.New();
    v.chassi = QStringLiteral("9BWZZZ377VT004251");
    // parse takes a decimal point and returns an optional, dereferenced here because the literal
    // is known to be valid. On paper the amount has a decimal comma, hence the "50000,5" looked
    // for below.
    v.vUnit = *ortaga::Currency::parse(QStringLiteral("50000.50"));
    v.vFrete = ortaga::Currency::fromInt(300);
    // Layout 2.00 with full load: the full-load band with its vehicles, driver and seals.
    c.infCTe.versao = 2;
    TRodo& r = c.infCTeNorm.rodo;
    r.lota = TpcteLotacao::ltSim;
    TVeicCollectionItem& reboque = r.veic.New();
    reboque.tpVeic = TpcteTipoVeiculo::tvReboque;
    reboque.placa = QStringLiteral("ABC1D23");
    r.moto.New().xNome = QStringLiteral("JOSE MOTORISTA");
    r.lacRodo.New().nLacre = QStringLiteral("12");
    // Each seal number is printed with a slash after it, the last one too: 12 and 34 become
    // "12/34/".
    r.lacRodo.New().nLacre = QStringLiteral("34");
    QString t = texto(pdf({&c}));
    for (const char* esperado : {"INFORMAÇÕES SOBRE OS PRODUTOS PERIGOSOS", "GASOLINA", "9BWZZZ377VT004251",
                                 "50000,5", "DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO - LOTAÇÃO", "Reboque",
                                 "ABC1D23", "JOSE MOTORISTA", "12/34/"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_EQ(paginas(pdf({&c})), 1);

    // An air CT-e of layout 4.00: the air band and the cargo flow, no road band.
    c.infCTe.versao = 4;
    c.ide.modal = TModal::mdAereo;
    c.compl_.fluxo.xOrig = QStringLiteral("GRU");
    c.compl_.fluxo.xDest = QStringLiteral("GIG");
    // The number is expected with zeros on the left up to ten digits, 123 as 0000000123.
    c.infCTeNorm.aereo.nMinu = 123;
    t = texto(pdf({&c}));
    EXPECT_TRUE(t.contains(QStringLiteral("INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO")));
    EXPECT_TRUE(t.contains(QStringLiteral("0000000123")));
    EXPECT_TRUE(t.contains(QStringLiteral("PREVISÃO DO FLUXO DA CARGA")));
    EXPECT_FALSE(t.contains(QStringLiteral("RNTRC DA EMPRESA")));
    // The air stub instead of the standard one.
    EXPECT_TRUE(t.contains(QStringLiteral("DESTINATÁRIO / RECEBEDOR")));
    EXPECT_FALSE(t.contains(QStringLiteral("CHEGADA DATA/HORA")));
    EXPECT_EQ(paginas(pdf({&c})), 1);
}

// A word printed on a PDF page, with its box in the layout's units (1/96 inch).
struct PalavraImpressa {
    // Counts from 1, as in dacte::Faixa, so that words and bands can be matched by page.
    int pagina = 0;
    QRectF caixa;
    QString texto;
};

// Every word of the file with its box, as pdftotext -bbox gives it (points, page origin top left).
QList<PalavraImpressa> palavras(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // One expression finds both page starts and words, so a single pass meets them in file order
    // and each word falls to the last page seen. The four numbers are the box's edges; the groups
    // are empty on a page match.
    static const QRegularExpression re(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PalavraImpressa> r;
    int pagina = 0;
    // pdftotext gives points, 72 per inch, and the bands are in units of 96 per inch: a word at 72
    // points lies at 96 units.
    const double escala = 96.0 / 72.0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pagina;
            continue;
        }
        // The word is kept as it stands in the HTML, with entities such as &amp; not decoded; it
        // is used only in failure messages.
        r.append({pagina,
                  QRectF(QPointF(m.captured(1).toDouble() * escala, m.captured(2).toDouble() * escala),
                         QPointF(m.captured(3).toDouble() * escala, m.captured(4).toDouble() * escala)),
                  m.captured(5)});
    }
    return r;
}

// No band of the A4 layout is drawn over another: what each band draws (frames, lines, texts, pictures)
// stays clear of what every other band of its page draws, whichever bands the CT-e has; and every word
// printed lies inside the band it belongs to (the band whose place holds the word's middle).
TEST_F(DacteTeste, FaixasNaoSeSobrepoem) {
    // Each case starts from the road sample and changes what decides the bands: the model, the
    // modal, the stub's position or the vehicles. A new kind of band is covered by adding a case
    // here.
    const struct {
        const char* nome;
        std::function<void(TCTe&, TOrtaCTeDACTeRL&)> preparar;
    } casos[] = {
        {"rodoviario", [](TCTe&, TOrtaCTeDACTeRL&) {}},
        {"CT-e OS",
         [](TCTe& c, TOrtaCTeDACTeRL&) { ferramenta::AmostraOS(c, QStringLiteral("11222333000181")); }},
        {"aereo com fluxo",
         [](TCTe& c, TOrtaCTeDACTeRL&) {
             c.ide.modal = TModal::mdAereo;
             c.compl_.fluxo.xOrig = QStringLiteral("GRU");
             c.compl_.fluxo.xDest = QStringLiteral("GIG");
             c.compl_.fluxo.pass.New().xPass = QStringLiteral("BSB");
         }},
        {"canhoto no rodape e veiculos novos",
         [](TCTe& c, TOrtaCTeDACTeRL& i) {
             i.PosCanhoto = TPosRecibo::prRodape;
             c.infCTeNorm.veicNovos.New().chassi = QStringLiteral("9BWZZZ377VT004251");
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A copy of the CT-e and a new printer for each case, so that one case's changes don't
        // show up in the next.
        TCTe c = cte();
        TOrtaCTeDACTeRL i;
        i.Sistema = QStringLiteral("Ortaga");
        caso.preparar(c, i);
        // The bands come from laying out the pages without printing. The same CT-e and printer
        // make the PDF further down, which is what makes its words comparable with these areas.
        const QList<dacte::Faixa> faixas = dacte::Faixas(i, c);
        ASSERT_GT(faixas.size(), 5);
        for (qsizetype a = 0; a < faixas.size(); ++a)
            for (qsizetype b = a + 1; b < faixas.size(); ++b) {
                // Coordinates start again at the top left of every page, so only bands of the same
                // page can collide.
                if (faixas[a].pagina != faixas[b].pagina)
                    continue;
                const QRectF comum = faixas[a].desenho.intersected(faixas[b].desenho);
                // Neighbouring bands may share a frame line, so a common strip of up to one unit
                // is accepted. Bands sharing 700 by 1 units pass, while 700 by 3 fails; both width
                // and height must exceed one unit.
                EXPECT_FALSE(comum.width() > 1 && comum.height() > 1)
                    << "faixa " << a << " (" << faixas[a].textos.join(QLatin1Char('/')).left(60).toStdString()
                    << ") sobre a faixa " << b << " ("
                    << faixas[b].textos.join(QLatin1Char('/')).left(60).toStdString() << ")";
            }
        const QList<PalavraImpressa> impressas = palavras(pdf({&c}, i));
        // Without this the loop below would have nothing to check, and would pass, if pdftotext
        // returned no words.
        ASSERT_GT(impressas.size(), 100);
        for (const PalavraImpressa& w : impressas) {
            const dacte::Faixa* dona = nullptr;
            // There is no break, so if a word's middle lies on the edge shared by two bands, the
            // later one is taken as its owner. Bands without height own no words.
            for (const dacte::Faixa& f : faixas)
                if (f.pagina == w.pagina && f.area.height() > 0 && f.area.contains(w.caixa.center()))
                    dona = &f;
            if (!dona)
                continue; // drawn outside the bands (the page's frame and stub)
            // Half a unit of slack absorbs rounding in the conversion from points: a word reaching
            // 0.4 below its band passes, one reaching 0.6 below fails.
            const QRectF folga = dona->area.adjusted(-0.5, -0.5, 0.5, 0.5);
            EXPECT_TRUE(folga.contains(w.caixa))
                << "'" << w.texto.toStdString() << "' em (" << w.caixa.left() << ", " << w.caixa.top() << ", "
                << w.caixa.right() << ", " << w.caixa.bottom() << ") passa da faixa (" << dona->area.top()
                << " a " << dona->area.bottom() << ") de "
                << dona->textos.join(QLatin1Char('/')).left(40).toStdString();
        }
    }
}

// Address lines show only what the address has: an empty complement leaves no dash behind, in the taker's
// one-line address and in a party's second line.
TEST_F(DacteTeste, EnderecoSemComplementoSemTracoVazio) {
    TCTe& c = cte();
    // The test depends on the sender being the taker: clearing the sender's complement then
    // affects the taker's line as well. The recipient keeps a complement, to show that a filled
    // one is still printed.
    ASSERT_EQ(c.ide.toma03.Toma, TpcteTomador::tmRemetente);
    c.rem.enderReme.xCpl.clear();
    c.dest.enderDest.xCpl = QStringLiteral("APTO 101");
    const QString t = texto(pdf({&c}));
    // Joining an empty part with " - " would give "10 -  - CENTRO". The two patterns catch that
    // pair of dashes with the blanks on either side.
    EXPECT_FALSE(t.contains(QStringLiteral("-  -"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("- - "))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ENDEREÇO: RUA DO REMETENTE, 10 - CENTRO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("APTO 101 - CENTRO"))) << t.toStdString();
    // Catches a line that begins with the dash, which is what remains when the complement is the
    // first part of the line and is empty.
    const QRegularExpression segundaLinhaSoTraco(QStringLiteral("\\n\\s+- CENTRO"));
    EXPECT_FALSE(t.contains(segundaLinhaSoTraco)) << t.toStdString();
}

TEST_F(DacteTeste, CanhotoNoRodapeSoNaPrimeiraPagina) {
    // Makes 13 rows, three more than the first page holds, so that there is a second page on which
    // the stub must not appear.
    documentos(25);
    impressora.PosCanhoto = TPosRecibo::prRodape;
    const QString arq = pdf({&cte()});
    ASSERT_EQ(paginas(arq), 2);
    const QStringList p1 = texto(arq, 1).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The stub is the last thing on page 1; page 2 has none.
    int declaracao = -1, sistema = -1;
    for (int i = 0; i < p1.size(); ++i) {
        if (p1[i].contains(QStringLiteral("DECLARO QUE RECEBI")))
            declaracao = i;
        if (p1[i].contains(QStringLiteral("RESERVADO AO FISCO")))
            sistema = i;
    }
    // Both indexes start at -1. A missing stub fails this check; a missing reserved band would let
    // it pass, so the next check requires that band to have been found.
    EXPECT_GT(declaracao, sistema);
    EXPECT_GE(sistema, 0);
    EXPECT_FALSE(texto(arq, 2).contains(QStringLiteral("DECLARO QUE RECEBI")));
    EXPECT_TRUE(texto(arq, 2).contains(QStringLiteral("02/02")));
}

TEST_F(DacteTeste, TresCTeUmTrabalhoComFolhasRecomecando) {
    novo();
    novo();
    documentos(25); // the first one takes two pages
    const QString arq = pdf({&cte(0), &cte(1), &cte(2)});
    // Two pages for the first CT-e and one for each of the others. The page text "01/01" on pages
    // 3 and 4 shows that count and total belong to the document and not to the whole job.
    ASSERT_EQ(paginas(arq), 4);
    EXPECT_TRUE(texto(arq, 1).contains(QStringLiteral("01/02")));
    EXPECT_TRUE(texto(arq, 2).contains(QStringLiteral("02/02")));
    EXPECT_TRUE(texto(arq, 3).contains(QStringLiteral("01/01")));
    EXPECT_TRUE(texto(arq, 3).contains(QStringLiteral("000.000.002")));
    EXPECT_TRUE(texto(arq, 4).contains(QStringLiteral("01/01")));
    EXPECT_TRUE(texto(arq, 4).contains(QStringLiteral("000.000.003")));

    // The stream form without a CT-e: one PDF of the whole list.
    QByteArray bytes;
    // A null CT-e means the component's whole list, so the stream must have the same four pages as
    // the list passed by hand.
    impressora.ImprimirDACTePDF(bytes, nullptr);
    QFile f(pasta.path() + QStringLiteral("/lista.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    EXPECT_EQ(paginas(f.fileName()), 4);
}

TEST_F(DacteTeste, CentoEQuarentaDocumentosEmTresPaginas) {
    // 140 documents fill 70 rows: ten on the first page, 59 on the second and one on the third. An
    // empty list still gives one entry of 0, because the first page is printed anyway.
    EXPECT_EQ(dacte::LinhasPorPagina(70), (QList<int>{10, 59, 1}));
    EXPECT_EQ(dacte::LinhasPorPagina(0), (QList<int>{0}));
    EXPECT_EQ(dacte::LinhasPorPagina(10), (QList<int>{10}));
    documentos(140);
    const QString arq = pdf({&cte()});
    ASSERT_EQ(paginas(arq), 3);
    // Each NF-e prints its type once, so the count is the number of documents on the page: 20, 118
    // and 2, twice the rows of each page.
    const auto contar = [](const QString& t) { return int(t.count(QStringLiteral("NF-E "))); };
    EXPECT_EQ(contar(texto(arq, 1)), 20);
    EXPECT_EQ(contar(texto(arq, 2)), 118);
    EXPECT_EQ(contar(texto(arq, 3)), 2);
    EXPECT_TRUE(texto(arq, 3).contains(QStringLiteral("NF-E 000000140")));
    EXPECT_TRUE(texto(arq, 3).contains(QStringLiteral("03/03")));
}

// Six documents of three kinds fill three rows from left to right: the NF first, then the NF-e,
// then the others. NF 100 and 101 make row 0, NF 102 and the NF-e row 1, and the two NFC-e row 2.
TEST_F(DacteTeste, ListaDeDocumentos) {
    TCTe& c = cte();
    c.infCTeNorm.infDoc.infNFe.Clear();
    for (int i = 0; i < 3; ++i) {
        TInfNFCollectionItem& nf = c.infCTeNorm.infDoc.infNF.New();
        nf.serie = QStringLiteral("1");
        nf.nDoc = QString::number(100 + i);
    }
    c.infCTeNorm.infDoc.infNFe.New().chave = chaveNF(7);
    TInfOutrosCollectionItem& o = c.infCTeNorm.infDoc.infOutros.New();
    o.tpDoc = TpcteTipoDocumento::tdNFCe;
    // The blanks around the key must be dropped before the number is taken from it and the key is
    // formatted; the checks on row 2 expect both without them.
    o.descOutros = QStringLiteral(" ") + chaveNF(8) + QStringLiteral(" ");
    TInfOutrosCollectionItem& o2 = c.infCTeNorm.infDoc.infOutros.New();
    o2.tpDoc = TpcteTipoDocumento::tdNFCe;
    o2.descOutros = chaveNF(9);
    const dacte::Documentos d = dacte::ListaDocumentos(c);
    EXPECT_EQ(d.legendaMeio, QStringLiteral("CNPJ/CPF EMITENTE")); // the other documents win
    EXPECT_EQ(d.legendaDireita, QString());
    ASSERT_EQ(d.linhas.size(), 3);
    EXPECT_EQ(d.linhas[0].tipo[0], QStringLiteral("NF"));
    EXPECT_EQ(d.linhas[0].tipo[1], QStringLiteral("NF"));
    EXPECT_EQ(d.linhas[1].tipo[0], QStringLiteral("NF"));
    EXPECT_EQ(d.linhas[1].tipo[1], QStringLiteral("NF-E 000000007"));
    EXPECT_EQ(d.linhas[1].documento[0], QStringLiteral("1-102"));
    EXPECT_EQ(d.linhas[2].tipo[0], QStringLiteral("NFC-e 000000008"));
    EXPECT_EQ(d.linhas[2].tipo[1], QStringLiteral("NFC-E 000000009"));
    EXPECT_EQ(d.linhas[2].cnpjcpf[0], OrtaDFeUtil::FormatarChaveAcesso(chaveNF(8)));
    const QString linha = dacte::TextoDocumento(d.linhas[0], 0);
    // The type takes a fixed width of 33 characters, "NF" and 31 blanks here, so that the next
    // field starts at the same place in every line of the memo.
    EXPECT_EQ(linha.left(33), QStringLiteral("NF").leftJustified(33, QLatin1Char(' ')));
    EXPECT_TRUE(linha.endsWith(QStringLiteral("1-100")));
    EXPECT_EQ(dacte::TextoDocumento(dacte::LinhaDocumento(), 1), QString());
}

TEST_F(DacteTeste, QuantidadesDaCarga) {
    TInfQCollection& q = cte().infCTeNorm.infCarga.infQ;
    q.Clear();
    struct Caso {
        TUnidMed unid;
        const char* medida;
        const char* valor;
    };
    // Each entry belongs to a different column of the cargo band. The first one also shows that
    // the measure's name is recognised in lower case and with blanks around it.
    const Caso casos[] = {{TUnidMed::uTON, " peso bruto ", "1.5"},
                          {TUnidMed::uKG, "PESO BC", "20"},
                          {TUnidMed::uKG, "PESO CUBADO", "30.25"},
                          {TUnidMed::uM3, "M3", "2"},
                          {TUnidMed::uUNIDADE, "VOLUMES", "10"}};
    for (const Caso& c : casos) {
        TInfQCollectionItem& i = q.New();
        i.cUnid = c.unid;
        i.tpMed = QString::fromUtf8(c.medida);
        i.qCarga = *ortaga::Currency::parse(QString::fromLatin1(c.valor));
    }
    const auto r = dacte::Quantidades(cte());
    // Weights are printed in kilograms with four decimals, so 1.5 tonnes become 1.500,0000. The
    // volumes column is the one here that keeps the measure's name and unit.
    EXPECT_EQ(r[0], QStringList{QStringLiteral("1.500,0000")});
    EXPECT_EQ(r[1], QStringList{QStringLiteral("20,0000")});
    EXPECT_EQ(r[2], QStringList{QStringLiteral("30,2500")});
    EXPECT_EQ(r[3], QStringList{QStringLiteral("2,0000")});
    EXPECT_EQ(r[4], QStringList{QStringLiteral("VOLUMES: 10,0000 UND")});
    EXPECT_TRUE(texto(pdf({&cte()})).contains(QStringLiteral("1.500,0000")));
}

TEST_F(DacteTeste, TrezeComponentesImprimemDoze) {
    TCompCollection& comp = cte().vPrest.Comp;
    comp.Clear();
    for (int i = 1; i <= 13; ++i) {
        TCompCollectionItem& c = comp.New();
        c.xNome = QStringLiteral("COMP%1").arg(i, 2, 10, QLatin1Char('0'));
        c.vComp = ortaga::Currency::fromInt(i);
    }
    // Components are dealt across the three columns in turn: the 1st, 4th, 7th and 10th go to the
    // first, the 2nd, 5th, 8th and 11th to the second. Twelve places are filled and the thirteenth
    // is left out.
    const auto cols = dacte::Componentes(cte());
    EXPECT_EQ(cols[0].nomes, (QStringList{"COMP01", "COMP04", "COMP07", "COMP10"}));
    EXPECT_EQ(cols[1].nomes, (QStringList{"COMP02", "COMP05", "COMP08", "COMP11"}));
    EXPECT_EQ(cols[2].valores, (QStringList{"3,00", "6,00", "9,00", "12,00"}));
    const QString t = texto(pdf({&cte()}));
    EXPECT_TRUE(t.contains(QStringLiteral("COMP12")));
    EXPECT_FALSE(t.contains(QStringLiteral("COMP13")));
}

TEST_F(DacteTeste, MarcasDeSituacao) {
    TCTe& c = cte();
    struct Caso {
        TOrtaTipoAmbiente amb;
        int cStat;
        const char* nProt;
        bool cancelada;
        const char* marca;
    };
    // Each row gives environment, status, protocol number, the printer's cancelled flag and the
    // expected mark. Without a protocol the CT-e counts as not sent when the status is 0; the flag
    // marks a CT-e cancelled even with status 100, and status 101 does so without the flag.
    const Caso casos[] = {
        {TOrtaTipoAmbiente::taHomologacao, 100, "1", false,
         "CT-e SEM VALOR FISCAL - AMBIENTE DE HOMOLOGAÇÃO"},
        {TOrtaTipoAmbiente::taHomologacao, 0, "", false, "CT-e NÃO ENVIADO, SEM VALOR FISCAL - HOMOLOGAÇÃO"},
        {TOrtaTipoAmbiente::taProducao, 0, "", false, "CT-e NÃO ENVIADO, SEM VALOR FISCAL"},
        {TOrtaTipoAmbiente::taProducao, 100, "1", false, ""},
        {TOrtaTipoAmbiente::taProducao, 100, "1", true, "CT-e CANCELADO"},
        {TOrtaTipoAmbiente::taProducao, 101, "1", false, "CT-e CANCELADO"},
        {TOrtaTipoAmbiente::taProducao, 110, "1", false, "CT-e DENEGADO"},
        {TOrtaTipoAmbiente::taProducao, 204, "", false, "Rejeição: Duplicidade de CT-e"},
    };
    // Set for all the cases, though only status 204 may show it; in the others it would reveal a
    // reason printed where a fixed mark belongs.
    c.procCTe.xMotivo = QStringLiteral("Rejeição: Duplicidade de CT-e");
    for (const Caso& k : casos) {
        c.ide.tpAmb = k.amb;
        c.procCTe.cStat = k.cStat;
        c.procCTe.nProt = QString::fromLatin1(k.nProt);
        EXPECT_EQ(dacte::Marca(c, k.cancelada), QString::fromUtf8(k.marca)) << k.cStat;
    }
    // Printed: the homologation mark with its padded observations, and the 204 reason.
    c.ide.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    // The status is still 204 from the last case. With a protocol number in homologation the
    // environment's mark is expected all the same, not the rejection reason.
    c.procCTe.nProt = QStringLiteral("135240000012345");
    // Two kinds of line break in one text: the printer's break character and an escaped br tag.
    // Both must split it, giving three lines of text among the six returned.
    c.compl_.xObs = QStringLiteral("primeira|segunda&lt;br&gt;terceira");
    const QStringList obs = dacte::Observacoes(c, QStringLiteral("|"), false);
    EXPECT_EQ(obs.size(), 6);
    EXPECT_EQ(obs[1], QStringLiteral("segunda"));
    EXPECT_EQ(obs[2], QStringLiteral("terceira"));
    EXPECT_TRUE(texto(pdf({&c})).contains(QStringLiteral("CT-e SEM VALOR FISCAL - AMBIENTE DE HOMOLOGAÇÃO")));
    c.ide.tpAmb = TOrtaTipoAmbiente::taProducao;
    c.procCTe.cStat = 204;
    EXPECT_TRUE(texto(pdf({&c})).contains(QStringLiteral("Duplicidade de CT-e")));
    // A contingency CT-e not yet authorised says so.
    c.ide.tpEmis = TOrtaTipoEmissao::teContingencia;
    EXPECT_TRUE(dacte::Observacoes(c, QStringLiteral("|"), false)
                    .contains(QStringLiteral(
                        "DACTE em Contingência - Impresso em decorrência de problemas técnicos.")));
}

TEST_F(DacteTeste, ArquivosPDFDaListaEErros) {
    novo();
    impressora.PastaPDF = pasta.path() + QStringLiteral("/saida");
    // Writes one file per CT-e of the list. Each item keeps its own path in NomeArqPDF, while the
    // printer's ArquivoPDF holds only the last one.
    impressora.ImprimirDACTePDF(nullptr);
    const QString p0 = impressora.PastaPDF + QLatin1Char('/') + chave(0) + QStringLiteral("-cte.pdf");
    const QString p1 = impressora.PastaPDF + QLatin1Char('/') + chave(1) + QStringLiteral("-cte.pdf");
    EXPECT_EQ(impressora.ArquivoPDF, p1);
    EXPECT_EQ(componente.Conhecimentos()[0].NomeArqPDF, p0);
    EXPECT_EQ(componente.Conhecimentos()[1].NomeArqPDF, p1);
    EXPECT_EQ(paginas(p0), 1);

    // One name given for the list: each CT-e keeps a file of its own, its key after the name.
    impressora.NomeDocumento = QStringLiteral("fretes");
    impressora.ImprimirDACTePDF(nullptr);
    const QString n0 = impressora.PastaPDF + QStringLiteral("/fretes-") + chave(0) + QStringLiteral(".pdf");
    const QString n1 = impressora.PastaPDF + QStringLiteral("/fretes-") + chave(1) + QStringLiteral(".pdf");
    EXPECT_EQ(componente.Conhecimentos()[0].NomeArqPDF, n0);
    EXPECT_EQ(componente.Conhecimentos()[1].NomeArqPDF, n1);
    EXPECT_EQ(impressora.ArquivoPDF, n1);
    EXPECT_TRUE(texto(n0).contains(OrtaDFeUtil::FormatarChaveAcesso(chave(0))));
    EXPECT_TRUE(texto(n1).contains(OrtaDFeUtil::FormatarChaveAcesso(chave(1))));
    // One CT-e given: the name as given.
    impressora.NomeDocumento = QStringLiteral("frete.pdf");
    // The extension is already in the name and is not added again, whereas "fretes" above got one.
    // No key is appended either, as only one file is written.
    impressora.ImprimirDACTePDF(&cte(1));
    EXPECT_EQ(impressora.ArquivoPDF, impressora.PastaPDF + QStringLiteral("/frete.pdf"));
    // NomeDocumento stays in force until it is changed, so it is cleared once the named files have
    // been checked.
    impressora.NomeDocumento.clear();

    // Asking for the bytes of no documents raises, since there would be no PDF to return; printing
    // an empty list, below, quietly does nothing.
    EXPECT_THROW(impressora.GerarPDF({}), EOrtaException);
    // An empty list prints nothing and raises nothing.
    TOrtaCTe vazio;
    TOrtaCTeDACTeRL outra;
    outra.SetOrtaCTE(&vazio);
    EXPECT_NO_THROW(outra.ImprimirDACTe(nullptr));
    EXPECT_EQ(vazio.DACTE, &outra);
    // Unlinking clears the component's side too. From here the printer has no component, and its
    // line break character must fall back to "|".
    outra.SetOrtaCTE(nullptr);
    EXPECT_EQ(vazio.DACTE, nullptr);
    EXPECT_EQ(outra.CaractereQuebraDeLinha(), QStringLiteral("|"));
}

TEST_F(DacteTeste, ComandoDaFerramenta) {
    const QString saida = pasta.path() + QStringLiteral("/amostra.pdf");
    QProcess p;
    // The path of the program comes from the build as the macro ORTAGA_CTE_TOOL, so it has to be
    // built before this test runs.
    p.start(QStringLiteral(ORTAGA_CTE_TOOL),
            {QStringLiteral("dacte"), QStringLiteral("--amostra"), QStringLiteral("rodo"), saida});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(texto(saida).contains(QStringLiteral("DACTE")));
    const auto rodar = [&](const QStringList& args) {
        QProcess r;
        r.start(QStringLiteral(ORTAGA_CTE_TOOL), QStringList{QStringLiteral("dacte")} + args);
        EXPECT_TRUE(r.waitForFinished(60000));
        return r.exitCode();
    };
    // An unknown sample name must end with exit code 2, the same code as for an XML file that is
    // refused.
    EXPECT_EQ(rodar({QStringLiteral("--amostra"), QStringLiteral("xx"), saida}), 2);

    // A CT-e XML file, and a hostile one with an entity declaration.
    const QString xml = pasta.path() + QStringLiteral("/cte.xml");
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(componente.Conhecimentos()[0].XMLOriginal().toUtf8());
    f.close();
    const QString doXml = pasta.path() + QStringLiteral("/xml.pdf");
    EXPECT_EQ(rodar({QStringLiteral("--xml"), xml, doXml}), 0);
    EXPECT_TRUE(texto(doXml).contains(OrtaDFeUtil::FormatarChaveAcesso(chave())));
    const QString hostil = pasta.path() + QStringLiteral("/hostil.xml");
    QFile h(hostil);
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    // The document type declares an entity that points to a file outside the document. The file
    // must be refused whole, with exit code 2 and no PDF left behind, and the entity never
    // expanded into the printout.
    h.write("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><CTe>&e;</CTe>");
    h.close();
    EXPECT_EQ(rodar({QStringLiteral("--xml"), hostil, pasta.path() + QStringLiteral("/h.pdf")}), 2);
    EXPECT_FALSE(QFile::exists(pasta.path() + QStringLiteral("/h.pdf")));
}

} // namespace

namespace {

// Adds a request that tests fill with events. The request is kept apart from the component's own,
// so it is passed to the printer explicitly.
class EventosTeste : public DacteTeste {
protected:
    // Appends an event that already carries a registered answer, status 135. The returned
    // reference is still used after another event has been added, so the collection must keep its
    // items in place.
    TInfEventoCollectionItem& evento(TOrtaTipoEvento tipo, const QString& chave) {
        TInfEventoCollectionItem& e = eventos.Evento.New();
        e.InfEvento.tpEvento = tipo;
        e.InfEvento.chCTe = chave;
        e.InfEvento.tpAmb = TOrtaTipoAmbiente::taProducao;
        e.InfEvento.nSeqEvento = 1;
        // The type digits are 110111 for every event, whatever `tipo` is. The digits of this Id
        // make the file name, so a test looks for 110111, the key and 01.
        e.InfEvento.Id = QStringLiteral("ID110111") + chave + QStringLiteral("01");
        e.RetInfEvento.cStat = 135;
        e.RetInfEvento.xMotivo = QStringLiteral("Evento registrado e vinculado a CT-e");
        e.RetInfEvento.nProt = QStringLiteral("135250000099999");
        return e;
    }
    // The file is closed when f goes out of scope on return, so it is complete before the caller
    // opens it by the returned name.
    QString gravar(const QByteArray& bytes, const QString& nome) {
        QFile f(pasta.path() + QLatin1Char('/') + nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    TEventoCTe eventos;
};

TEST_F(EventosTeste, CancelamentoComOCTeDaLista) {
    TInfEventoCollectionItem& e = evento(TOrtaTipoEvento::teCancelamento, chave());
    e.InfEvento.detEvento.nProt = QStringLiteral("135250000012345");
    e.InfEvento.detEvento.xJust = QStringLiteral("Erro na digitação do valor");
    evento(TOrtaTipoEvento::teCancelamento, chaveNF(99)); // no CT-e of the list has this key
    impressora.PastaPDF = pasta.path() + QStringLiteral("/eventos");
    // With no CT-e given, each event is matched by its key with the component's list: the first
    // finds the sample, the second finds nothing. Both still get a file.
    impressora.ImprimirEVENTOPDF(eventos);
    const QStringList nomes = impressora.ArquivoPDF.split(QStringLiteral("\r\n"));
    ASSERT_EQ(nomes.size(), 2);
    EXPECT_TRUE(
        nomes[0].endsWith(QStringLiteral("110111") + chave() + QStringLiteral("01-procEventoCTe.pdf")));
    const QString t = texto(nomes[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("CANCELAMENTO")));
    EXPECT_TRUE(t.contains(QStringLiteral("Protocolo do CTe Cancelado: 135250000012345")));
    EXPECT_TRUE(t.contains(QStringLiteral("Motivo do Cancelamento    : Erro na digitação do valor")));
    EXPECT_TRUE(t.contains(QStringLiteral("Chave do CTe Cancelado    : ") + chave()));
    EXPECT_TRUE(t.contains(QStringLiteral("CONHECIMENTO DE TRANSPORTE ELETRÔNICO - CT-e")));
    EXPECT_TRUE(t.contains(QStringLiteral("TOMADOR DO SERVIÇO")));
    EXPECT_TRUE(codigos(nomes[0]).contains(QStringLiteral("CODE-128:") + chave()));
    // The event without its CT-e prints without the document, issuer and taker bands.
    const QString sem = texto(nomes[1]);
    EXPECT_TRUE(sem.contains(QStringLiteral("CANCELAMENTO")));
    EXPECT_FALSE(sem.contains(QStringLiteral("CONHECIMENTO DE TRANSPORTE ELETRÔNICO - CT-e")));
    EXPECT_FALSE(sem.contains(QStringLiteral("EMITENTE")));

    // The stream with a CT-e: only its event, one page.
    QByteArray bytes;
    // The CT-e picks the one event that has its key, hence one page. The same call with a null
    // CT-e takes both events and gives two.
    impressora.ImprimirEVENTOPDF(bytes, eventos, &cte());
    EXPECT_EQ(paginas(gravar(bytes, QStringLiteral("um.pdf"))), 1);
    impressora.ImprimirEVENTOPDF(bytes, eventos, nullptr);
    EXPECT_EQ(paginas(gravar(bytes, QStringLiteral("dois.pdf"))), 2);
}

TEST_F(EventosTeste, TitulosECondicoes) {
    EXPECT_EQ(dacte::TitulosEvento(TOrtaTipoEvento::teEPEC).first,
              QStringLiteral("EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC"));
    EXPECT_EQ(dacte::TitulosEvento(TOrtaTipoEvento::teRegistroPassagem).first,
              QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"));
    TInfEvento ev;
    ev.tpEvento = TOrtaTipoEvento::teInsucessoEntregaCTe;
    ev.detEvento.tpMotivo = TtpMotivo::tmOutro;
    ev.detEvento.xJustMotivo = QStringLiteral("Portão fechado");
    EXPECT_EQ(dacte::CondicoesEvento(ev).second.last(), QStringLiteral("Motivo   : Portão fechado"));
    // The free text from above is still set, but it replaces the reason only for tmOutro; any
    // other reason prints its own name.
    ev.detEvento.tpMotivo = TtpMotivo::tmRecusa;
    EXPECT_EQ(dacte::CondicoesEvento(ev).second.last(), QStringLiteral("Motivo   : Recusa"));
    ev.tpEvento = TOrtaTipoEvento::teGTV;
    EXPECT_EQ(dacte::CondicoesEvento(ev),
              std::make_pair(QStringLiteral("INFORMAÇÕES DO GTV"), QStringList()));

    // A correction letter with three items, its legal lines; a homologation event of another type: the mark.
    TInfEventoCollectionItem& cce = evento(TOrtaTipoEvento::teCCe, chave());
    for (int i = 1; i <= 3; ++i) {
        TInfCorrecaoCollectionItem& c = cce.InfEvento.detEvento.infCorrecao.New();
        c.nroItemAlterado = i;
        c.grupoAlterado = QStringLiteral("ide");
        c.campoAlterado = QStringLiteral("campo%1").arg(i);
        c.valorAlterado = QStringLiteral("valor%1").arg(i);
    }
    TInfEventoCollectionItem& outro = evento(TOrtaTipoEvento::teRegistroPassagem, chave());
    outro.InfEvento.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    // The pairs are built by hand here, so nothing is looked up in the component's list. Each pair
    // makes one page in the order given, the correction letter first.
    const QString arq =
        gravar(impressora.GerarPDFEventos({{&cce, &cte()}, {&outro, nullptr}}), QStringLiteral("c.pdf"));
    const QString p1 = texto(arq, 1);
    EXPECT_TRUE(p1.contains(QStringLiteral("III - a data de emissão ou de saída.")));
    EXPECT_TRUE(p1.contains(QStringLiteral("campo3")));
    EXPECT_TRUE(p1.contains(QStringLiteral("valor2")));
    const QString p2 = texto(arq, 2);
    EXPECT_TRUE(p2.contains(QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")));
    EXPECT_TRUE(p2.contains(QStringLiteral("CONDICÕES DE USO")));
    // The line break is part of the check: an event type outside the title table gets "CARTA DE
    // CORREÇÃO ELETRÔNICA" as its title, so only the word at the end of a line tells the
    // corrections heading apart.
    EXPECT_FALSE(p2.contains(QStringLiteral("CORREÇÃO\n")));
}

TEST_F(EventosTeste, Inutilizacao) {
    TinutCTe inut;
    inut.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    inut.ID = QStringLiteral("ID35251122233300018157001000000010000000012");
    TRetInutCTe ret;
    // The request carries only the environment and the Id, so the range "10 a 12", the status and
    // the justification on paper must come from this answer.
    ret.cUF = 35, ret.ano = 25, ret.Modelo = 57, ret.Serie = 1, ret.nCTIni = 10, ret.nCTFin = 12;
    ret.cStat = 102;
    ret.xMotivo = QStringLiteral("Inutilização de número homologado");
    ret.nProt = QStringLiteral("135250000077777");
    ret.xJust = QStringLiteral("Falha no sistema emissor\nnumeração pulada");
    impressora.PastaPDF = pasta.path() + QStringLiteral("/inut");
    impressora.ImprimirINUTILIZACAOPDF(inut, ret);
    // The slash right before the digits shows that the letters "ID" are left out of the file name.
    EXPECT_TRUE(impressora.ArquivoPDF.endsWith(
        QStringLiteral("/35251122233300018157001000000010000000012-procInutCTe.pdf")));
    const QString t = texto(impressora.ArquivoPDF);
    EXPECT_TRUE(t.contains(QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DO CT-E")));
    EXPECT_TRUE(t.contains(QStringLiteral("10 a 12")));
    EXPECT_TRUE(t.contains(QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL")));
    EXPECT_TRUE(t.contains(QStringLiteral("102 - Inutilização de número homologado")));
    // The justification has a line break in it, which pdftotext may return as a break with
    // indentation; any blank space is accepted between the two parts.
    EXPECT_TRUE(
        t.contains(QRegularExpression(QStringLiteral("Falha no sistema emissor\\s+numeração pulada"))));
}

} // namespace

namespace {

// Repeats the base set-up with the printer switched to A5, where the rows per page and the list of
// documents differ from A4.
class A5Teste : public DacteTeste {
protected:
    void SetUp() override {
        DacteTeste::SetUp();
        impressora.TamanhoPapel = TpcnTamanhoPapel::tpA5;
    }
};

TEST_F(A5Teste, NoveDocumentosEmDuasFolhasSemCanhotoNoRodape) {
    // The first A5 sheet holds eight documents, so the ninth opens a second one. That is enough to
    // drop the footer stub and the closing line from both sheets.
    documentos(9);
    impressora.PosCanhoto = TPosRecibo::prRodape;
    const QString arq = pdf({&cte()});
    ASSERT_EQ(paginas(arq), 2);
    EXPECT_TRUE(executar(QStringLiteral("pdfinfo"), {arq}).contains(QStringLiteral("(A5)")));
    const QString p1 = texto(arq, 1), p2 = texto(arq, 2);
    EXPECT_TRUE(p1.contains(QStringLiteral("01/02")));
    EXPECT_TRUE(p2.contains(QStringLiteral("02/02")));
    EXPECT_EQ(p1.count(QStringLiteral("NF-E ")), 8);
    EXPECT_EQ(p2.count(QStringLiteral("NF-E ")), 1);
    EXPECT_TRUE(p2.contains(QStringLiteral("NF-E 000000009")));
    // The footer stub and the system line follow the last row only on a one-page CT-e.
    EXPECT_FALSE(p1.contains(QStringLiteral("DECLARO QUE RECEBI")));
    EXPECT_FALSE(p2.contains(QStringLiteral("DECLARO QUE RECEBI")));
    EXPECT_FALSE(p2.contains(QStringLiteral("DATA E HORA DA IMPRESSÃO")));
    EXPECT_TRUE(codigos(arq).contains(QStringLiteral("CODE-128:") + chave()));

    // Two documents fit on one sheet, so with the same options the stub and the closing line come
    // back.
    documentos(2);
    const QString um = pdf({&cte()});
    ASSERT_EQ(paginas(um), 1);
    EXPECT_TRUE(texto(um).contains(QStringLiteral("DECLARO QUE RECEBI")));
    EXPECT_TRUE(texto(um).contains(QStringLiteral("DATA E HORA DA IMPRESSÃO")));

    // The stream form keeps the A4 layout.
    QByteArray bytes;
    // Written to a stream, the DACTE is A4 even though the printer is set to A5; GerarPDF and
    // pdf() do follow the paper size.
    impressora.ImprimirDACTePDF(bytes, &cte());
    QFile f(pasta.path() + QStringLiteral("/a4.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    EXPECT_TRUE(executar(QStringLiteral("pdfinfo"), {f.fileName()}).contains(QStringLiteral("(A4)")));
}

TEST_F(A5Teste, ListaEProtocoloDeCadaImpressora) {
    TCTe& c = cte();
    c.infCTeNorm.infDoc.infNFe.Clear();
    // The CF-e SAT in the middle is not printed but keeps its place: the first declaration is on
    // the left of row 0, the right side stays empty, and the second declaration starts row 1.
    // Three documents therefore need two rows.
    const TpcteTipoDocumento tipos[] = {TpcteTipoDocumento::tdDeclaracao, TpcteTipoDocumento::tdCFeSAT,
                                        TpcteTipoDocumento::tdDeclaracao};
    for (TpcteTipoDocumento t : tipos) {
        TInfOutrosCollectionItem& o = c.infCTeNorm.infDoc.infOutros.New();
        o.tpDoc = t;
        o.nDoc = QStringLiteral("77");
    }
    const dacte::Documentos d = dacte::ListaDocumentosA5(c);
    ASSERT_EQ(d.linhas.size(), 2);
    EXPECT_EQ(d.linhas[0].tipo[0], QStringLiteral("DECLAR"));
    EXPECT_EQ(d.linhas[0].documento[0], QStringLiteral("Declaração Doc.: 77"));
    EXPECT_EQ(d.linhas[0].tipo[1], QString());
    EXPECT_EQ(d.linhas[1].tipo[0], QStringLiteral("DECLAR"));

    // The protocol text belongs to its printer: a second printer does not inherit it.
    c.ide.tpAmb = TOrtaTipoAmbiente::taProducao;
    c.procCTe.cStat = 100;
    c.procCTe.nProt = QStringLiteral("135250000011111");
    impressora.ProtocoloCTe = QStringLiteral("999888777666555");
    EXPECT_TRUE(texto(pdf({&c})).contains(QStringLiteral("999888777666555")));
    // The first printer still has its protocol text set while this one prints the same CT-e. This
    // one must show the CT-e's own number, so the text can't live in anything shared between
    // printers.
    TOrtaCTeDACTeRL outra;
    outra.TamanhoPapel = TpcnTamanhoPapel::tpA5;
    QFile f(pasta.path() + QStringLiteral("/outra.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(outra.GerarPDF({&c}));
    f.close();
    const QString t = texto(f.fileName());
    EXPECT_FALSE(t.contains(QStringLiteral("999888777666555")));
    EXPECT_TRUE(t.contains(QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO")));
    EXPECT_TRUE(t.contains(QStringLiteral("135250000011111")));
}

} // namespace
