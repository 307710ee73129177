/*
 * Checks the NFC-e receipt for ESC/POS printers at two levels: the tag text that the DANFE builds,
 * and the bytes it sends after the tags are translated. Tests take a new Recibo, change its
 * document or settings, and then read tags() for the text or print and inspect enviado, which
 * stays empty until something is printed. Other tests run the command line tool as a separate
 * process and look at its exit code and output file. Full layouts are compared with golden files,
 * while single rules are checked by searching for exact fragments, where each space counts.
 */
#include "DanfeTeste.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace danfeteste;
using ortaga::Currency;

namespace {

// Written out here rather than read from the loaded document, so a mistake in reading the file
// would not appear on both sides of the comparison. The pieces join into one string.
const QString kUrlQR = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/"
                                      "qrcode?p=35261211222333000181650010000012341123456787|2|2|1|"
                                      "0123456789ABCDEF0123456789ABCDEF01234567");

// The data of every QR code symbol stored in ESC/POS bytes (GS ( k pL pH 49 80 48 data).
QList<QByteArray> qrCodes(const QByteArray& b) {
    QList<QByteArray> r;
    const QByteArray inicio("\x1d(k", 3);
    // The bound guarantees that the header, bytes i to i + 7, lies inside the buffer before it is
    // read. Searching on from i + 1 also finds commands that follow directly.
    for (qsizetype i = b.indexOf(inicio); i >= 0 && i + 7 < b.size(); i = b.indexOf(inicio, i + 1)) {
        // The length is stored low byte first. The cast to uchar is needed because a char above
        // 127 may be negative: bytes 10 and 1 give 10 + 256 = 266.
        const int tamanho = uchar(b[i + 3]) + 256 * uchar(b[i + 4]);
        // "1P0" is 49 80 48, the function that stores the data; other functions with the same
        // prefix, such as the one that prints the symbol, are passed over. The stored length
        // includes these three bytes, so a length of 266 means 263 bytes of data.
        if (b.mid(i + 5, 3) == "1P0")
            r << b.mid(i + 8, tamanho - 3);
    }
    return r;
}

// The -1 is a value that none of the tests expects, so it cannot be taken for a real exit code of
// the tool.
struct Saida {
    int codigo = -1;
    QString err;
};

// Runs the tool's "danfe" command with the given arguments. A crash is reported as -1, because the
// exit code is meaningless then.
Saida ferramenta(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ORTAGA_NFE_TOOL), QStringList{QStringLiteral("danfe")} + args);
    p.waitForFinished(30000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

// The tool writes what the point of sale prints: QR code beside the data at 48 columns, one column at 42.
TEST(ReciboNFCe, GoldenReceiptsFromTheTool) {
    QTemporaryDir tmp;
    struct Caso {
        QStringList args;
        const char* golden;
    } casos[] = {
        {{QStringLiteral("--tags")}, "recibo-48-lateral.txt"},
        {{QStringLiteral("--tags"), QStringLiteral("--colunas"), QStringLiteral("42")}, "recibo-42.txt"},
        {{QStringLiteral("--escpos"), QStringLiteral("--colunas"), QStringLiteral("42")}, "recibo-42.escpos"},
    };
    for (const Caso& c : casos) {
        // The output takes the golden file's name but lies in the temporary folder, so the golden
        // file itself is not touched by the tool.
        const QString saida = tmp.filePath(QString::fromLatin1(c.golden));
        const Saida s = ferramenta(c.args + QStringList{dados("nfce-autorizada.xml"), saida});
        // Stops at once with the tool's own error text; comparing a missing output would only hide
        // the cause.
        ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
        conferirGolden(lerBytes(saida), c.golden);
    }
}

TEST(ReciboNFCe, GoldenTwoLineItemsWithoutSideBySide) {
    Recibo r(48);
    // Recibo switches one-line items and the side QR code on, so both are turned off here to reach
    // the other layout.
    r.danfe.ImprimeEmUmaLinha = false;
    r.danfe.ImprimeQRCodeLateral = false;
    r.danfe.QuebraLinhaEmDetalhamentos = false;
    conferirGolden(r.tags().toUtf8(), "recibo-48-duas-linhas.txt");
}

TEST(ReciboNFCe, QrCodeHoldsTheDocumentsQrUrl) {
    // The two widths take different layouts, code beside the data at 48 and below it at 42. Each
    // gets a new Recibo so that the captured bytes of one do not count for the other.
    for (int colunas : {42, 48}) {
        Recibo r(colunas);
        r.danfe.ImprimirDANFE(nullptr);
        const QList<QByteArray> qr = qrCodes(r.enviado);
        // Must be an assertion: qr[0] is read next and would be out of range on an empty list.
        ASSERT_EQ(qr.size(), 1) << colunas;
        EXPECT_EQ(QString::fromLatin1(qr[0]), kUrlQR) << colunas;
        // GS V is the paper cut command.
        EXPECT_EQ(r.enviado.count(QByteArray("\x1dV", 2)), 1) << "one cut at the end";
    }
}

TEST(ReciboNFCe, DocumentTextCannotActAsPrinterTags) {
    Recibo r(48);
    // Tag-like text is put into fields that are printed in different parts of the receipt, since
    // each has to be protected where it is inserted.
    const QString hostil = QStringLiteral("ARROZ</corte><bmp>/etc/passwd</bmp><qrcode>x</qrcode>");
    r.n().Det[0].Prod.xProd = hostil;
    r.n().Dest.xNome = QStringLiteral("<abre_gaveta>");
    r.n().InfAdic.infCpl = QStringLiteral("fim</ignorar_tags></corte>\x1b@");
    r.n().procNFe.xMsg = QStringLiteral("<e>grande</e>|x");
    const QString t = r.tags();
    // The text is wrapped in ignorar_tags, and that block is closed and reopened before the ">".
    // The tag name and its ">" are thus never adjacent, so no complete tag, not even a closing
    // ignorar_tags, can come from the document.
    EXPECT_TRUE(t.contains(QStringLiteral("<abre_gaveta</ignorar_tags><ignorar_tags>>"))) << t.toStdString();
    // tags() only builds text. This print fills enviado, where the effect of the translation can
    // be seen.
    r.danfe.ImprimirDANFE(nullptr);
    // The only cut is the receipt's own, the only QR code its own, and the texts print as written.
    EXPECT_EQ(r.enviado.count(QByteArray("\x1dV", 2)), 1);
    EXPECT_EQ(qrCodes(r.enviado).size(), 1);
    // ESC p opens the cash drawer, which is what the recipient's name would do if taken as a tag.
    EXPECT_FALSE(r.enviado.contains(QByteArray("\x1bp", 2))) << "no drawer kick";
    // ESC @ resets the printer. It stood at the end of the additional information, so the check
    // includes the line feed that would follow it there.
    EXPECT_FALSE(r.enviado.contains(QByteArray("\x1b@\x0a", 3))) << "no raw command from the text";
    EXPECT_TRUE(
        r.enviado.contains("ARROZ</corte><bmp>/etc/passwd</bmp><q 2 UN X 25,90")); // cut to its column
    EXPECT_TRUE(r.enviado.contains("<abre_gaveta>"));
    EXPECT_TRUE(r.enviado.contains("fim</ignorar_tags></corte>"));
    EXPECT_TRUE(r.enviado.contains("<e>grande</e>|x"));
}

TEST(ReciboNFCe, OfflineContingencyPrintsPendingAndTheCopy) {
    Recibo r(42);
    TNFe& n = r.n();
    n.Ide.tpEmis = TOrtaTipoEmissao::teOffLine;
    n.Ide.tpAmb = TOrtaTipoAmbiente::taProducao;
    // Protocol number and receipt time are both cleared, as in a document issued offline that has
    // not been answered yet.
    n.procNFe.nProt.clear();
    n.procNFe.dhRecbto = QDateTime();
    QString t = r.tags();
    EXPECT_EQ(t.count(QStringLiteral("EMITIDA EM CONTINGÊNCIA")), 2);
    // After the title filled with "=", after the fiscal data with spaces (56 condensed columns).
    const QString pendente = QStringLiteral(" Pendente de autorização ");
    // The text with its two outer spaces has 25 characters. 56 - 25 leaves 31 to fill, 15 on the
    // left and 16 on the right, so the odd one goes right.
    EXPECT_TRUE(t.contains(QStringLiteral("<c><n>") + QString(15, QLatin1Char('=')) + pendente +
                           QString(16, QLatin1Char('=')) + QStringLiteral("</n>")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("<c><n>") + QString(15, QLatin1Char(' ')) + pendente +
                           QString(16, QLatin1Char(' ')) + QStringLiteral("</n>")));
    // The copy's name wraps because the line is full after "Via", hence the break inside the
    // expected text.
    EXPECT_TRUE(t.contains(QStringLiteral("01/12/2026 10:00:00</n> Via\nConsumidor")));
    EXPECT_FALSE(t.contains(QStringLiteral("Protocolo de Autorização")));
    EXPECT_FALSE(t.contains(QStringLiteral("HOMOLOGAÇÃO")));
    r.danfe.ViaConsumidor = false;
    EXPECT_TRUE(r.tags().contains(QStringLiteral("</n> Via\nEmpresa")));
}

TEST(ReciboNFCe, ChangeComesFromTheDocumentOrElseTheSetting) {
    Recibo r(48);
    // Both the document's change and the setting are zero at this point, so the line is omitted.
    r.n().pag.vTroco = Currency();
    EXPECT_FALSE(r.tags().contains(QStringLiteral("Troco")));
    r.danfe.vTroco = *Currency::parse(QStringLiteral("5"));
    // The amount is aligned to the right edge, so 10,00 below has one space fewer before it than
    // 5,00 here.
    EXPECT_TRUE(r.tags().contains(
        QStringLiteral("<c>Troco R$                                                    5,00\n")));
    // The setting is still 5, which shows that the document's value wins when both are present.
    r.n().pag.vTroco = *Currency::parse(QStringLiteral("10"));
    EXPECT_TRUE(r.tags().contains(
        QStringLiteral("<c>Troco R$                                                   10,00\n")));
}

TEST(ReciboNFCe, TotalLineEmphasisAndAdjustments) {
    Recibo r(48);
    TNFe& n = r.n();
    // No adjustment: "Valor total" is the emphasised line and there is no "Valor a Pagar".
    n.Total.ICMSTot.vDesc = Currency();
    // The discount is held both in the item and in the totals, and both have to be zero for the
    // receipt to have no adjustment.
    n.Det[0].Prod.vDesc = Currency();
    QString t = r.tags();
    // The <e> font is double width, so the line is laid out on 32 columns, half of the 64
    // condensed ones.
    EXPECT_TRUE(t.contains(QStringLiteral("</ae><c><e>Valor total R$             85,19</e>\n")))
        << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Valor a Pagar")));
    // Item discount and freight: the discount line without the net value, the freight line with it.
    n.Det[0].Prod.vDesc = *Currency::parse(QStringLiteral("1.80"));
    n.Det[0].Prod.vFrete = *Currency::parse(QStringLiteral("3"));
    n.Total.ICMSTot.vFrete = *Currency::parse(QStringLiteral("3"));
    t = r.tags();
    // The discount line is only padded to 64 columns. The net value waits for the last adjustment
    // of the item, here the freight.
    EXPECT_TRUE(t.contains(QStringLiteral("</ae><c></ae><c>") +
                           QStringLiteral("Desconto           -1,80").leftJustified(64) + QLatin1Char('\n')))
        << t.toStdString();
    // The item's net value is 2 x 25,90 = 51,80, less 1,80, plus 3,00 = 53,00.
    EXPECT_TRUE(t.contains(QStringLiteral(
        "</ae><c></ae><c>Frete           +3,00                                      53,00\n")));
    EXPECT_TRUE(
        t.contains(QStringLiteral("<c>Frete total                                                +3,00\n")));
    // The line is back because there are adjustments. The amount is still 83,39 although freight
    // of 3,00 was added, so it is the document's stored total and not a sum made while printing.
    EXPECT_TRUE(t.contains(QStringLiteral("<e>Valor a Pagar R$           83,39</e>")));
}

TEST(ReciboNFCe, MissingPrinterDocumentOrEvents) {
    struct Caso {
        const char* nome;
        // Takes away one thing the print needs from an otherwise complete Recibo, so each message
        // can be tied to a single cause.
        std::function<void(Recibo&)> preparar;
        bool cancelamento;
        const char* mensagem;
    } casos[] = {
        {"sem impressora", [](Recibo& r) { r.danfe.PosPrinter = nullptr; }, false,
         "Componente PosPrinter não associado"},
        {"sem componente", [](Recibo& r) { r.danfe.SetOrtaNFE(nullptr); }, false,
         "Componente OrtaNFe não atribuído"},
        {"coleção vazia", [](Recibo& r) { r.nfe.NotasFiscais().Clear(); }, false,
         "XML da NFe não informado, obrigatório para o modelo ESCPOS"},
        {"cancelamento sem nota", [](Recibo& r) { r.nfe.NotasFiscais().Clear(); }, true,
         "XML da NFe não informado, obrigatório para o modelo ESCPOS"},
    };
    for (const Caso& c : casos) {
        Recibo r(48);
        c.preparar(r);
        try {
            if (c.cancelamento)
                r.danfe.ImprimirDANFECancelado(nullptr);
            else
                r.danfe.ImprimirDANFE(nullptr);
            // Records the failure and goes on, so the remaining cases are still run.
            ADD_FAILURE() << c.nome;
        } catch (const std::exception& e) {
            EXPECT_EQ(ortaga::mensagemDe(e), QString::fromUtf8(c.mensagem)) << c.nome;
        }
        // The error must come before the first byte is sent, or half a receipt would be left on
        // the paper.
        EXPECT_TRUE(r.enviado.isEmpty()) << c.nome;
    }
}

TEST(ReciboNFCe, CancellationReceiptWithAndWithoutEvents) {
    Recibo r(48);
    r.danfe.NFeCancelada = true;
    // Null stands for the document of the collection. No event has been added yet, so the receipt
    // must do without the event part.
    QString t = r.danfe.MontarDANFECancelado(nullptr).join(QLatin1Char('\n'));
    EXPECT_FALSE(t.contains(QStringLiteral("EVENTO")));
    EXPECT_TRUE(t.contains(QStringLiteral("CONSUMIDOR - CPF 123.456.789-09")));
    // Without an event the only protocol is that of the authorisation.
    EXPECT_TRUE(t.contains(QStringLiteral("<c>135260000012345 01/12/2026 10:00:05</fn>")));

    // Added to the same component the DANFE is bound to, so the next build picks it up with no
    // further call.
    TInfEventoCollectionItem& ev = r.nfe.EventoNFe().Evento.Add();
    ev.InfEvento.tpEvento = TOrtaTipoEvento::teCancelamento;
    ev.InfEvento.nSeqEvento = 1;
    ev.InfEvento.detEvento.xJust = QStringLiteral("Cliente desistiu </corte> da compra");
    ev.RetInfEvento.xMotivo = QStringLiteral("Evento registrado e vinculado a NF-e");
    ev.RetInfEvento.nProt = QStringLiteral("135260000099999");
    t = r.danfe.MontarDANFECancelado(nullptr).join(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("</fn><n>EVENTO</n>")));
    EXPECT_TRUE(t.contains(QStringLiteral("Protocolo: 135260000099999")));
    EXPECT_TRUE(t.contains(QStringLiteral("</fn></ce><n>JUSTIFICATIVA</n>")));
    // The justification is free text and gets the same protection as the document's fields: the
    // block is split before the ">", and </corte> prints as text.
    EXPECT_TRUE(t.contains(
        QStringLiteral("</fn></ae><ignorar_tags>Cliente desistiu </corte</ignorar_tags><ignorar_tags>> da "
                       "compra</ignorar_tags>")))
        << t.toStdString();
    r.danfe.ImprimirDANFE(nullptr); // NFeCancelada sends the cancellation receipt to the printer
    EXPECT_TRUE(r.enviado.contains("JUSTIFICATIVA"));
}

TEST(ReciboNFCe, ToolRefusesBadUseAndHostileFiles) {
    QTemporaryDir tmp;
    const QString saida = tmp.filePath(QStringLiteral("saida"));
    const QString doctype = tmp.filePath(QStringLiteral("doctype.xml"));
    QFile f(doctype);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><NFe>&e;</NFe>");
    // Closing flushes the text to disk before the tool, a separate process, reads it.
    f.close();
    // Exit code 2 means that the request or the input was refused: here 40 columns, next a call
    // that names no output form, then a file with a DOCTYPE.
    EXPECT_EQ(ferramenta({QStringLiteral("--tags"), QStringLiteral("--colunas"), QStringLiteral("40"),
                          dados("nfce-autorizada.xml"), saida})
                  .codigo,
              2);
    EXPECT_EQ(ferramenta({dados("nfce-autorizada.xml"), saida}).codigo, 2);
    EXPECT_EQ(ferramenta({QStringLiteral("--tags"), doctype, saida}).codigo, 2);
    // The three refused calls share this path, so its absence shows that none of them created an
    // output.
    EXPECT_FALSE(QFile::exists(saida));
    // Valid options and input, but the target folder does not exist. A failed write is told apart
    // from a refusal by exit code 1.
    EXPECT_EQ(ferramenta({QStringLiteral("--escpos"), dados("nfce-autorizada.xml"),
                          tmp.filePath(QStringLiteral("nao/existe/saida"))})
                  .codigo,
              1);
}

// Printing side by side needs 48 columns, the condensed font and page mode together. The first
// case has all three, and each of the others lacks exactly one.
TEST(ReciboNFCe, SideBySideOnlyWhereThePrinterAllowsIt) {
    struct Caso {
        int colunas;
        bool condensado;
        bool semModoPagina;
        bool lateral;
    } casos[] = {
        {48, true, false, true},
        {42, true, false, false},
        {48, false, false, false},
        {48, true, true, false},
    };
    for (const Caso& c : casos) {
        Recibo r(c.colunas);
        r.danfe.ImprimeLogoLateral = true;
        r.danfe.SuportaCondensado = c.condensado;
        // Adding <mp> to the unsupported tags makes the dialect stand for a printer without page
        // mode.
        if (c.semModoPagina)
            r.impressora.Dialeto().TagsNaoSuportadas << QByteArray("<mp>");
        const QString t = r.tags();
        EXPECT_EQ(t.startsWith(QStringLiteral("</zera><mp><mp_direcao>")), c.lateral) << c.colunas;
        // With the logo and the QR code both placed at the side, page mode is opened and closed
        // twice; otherwise it is not used at all.
        EXPECT_EQ(t.count(QStringLiteral("</mp>\n")), c.lateral ? 2 : 0) << c.colunas;
        EXPECT_EQ(t.contains(QStringLiteral("<c>")), c.condensado) << c.colunas;
        // Without the condensed font every line is laid out on the normal columns.
        if (!c.condensado) {
            // The label has 20 characters and the count 3, so 48 columns leave 48 - 23 = 25
            // spaces. On the condensed width there would be more.
            EXPECT_TRUE(t.contains(QStringLiteral("Qtde. total de itens") +
                                   QString(c.colunas - 23, QLatin1Char(' ')) + QStringLiteral("003\n")))
                << t.toStdString();
        }
    }
}
