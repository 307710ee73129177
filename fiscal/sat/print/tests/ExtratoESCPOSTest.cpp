/*
 * Checks the CF-e receipt for ESC/POS printers in two forms: the tag text that venda() and
 * cancelamento() return, and the bytes that a real print sends, gathered in enviado. Golden files
 * fix the whole layouts; the other tests vary one option, column count or document field and look
 * for the lines it changes. Tests on tag text see tags such as <code128c>, while tests on enviado
 * see the printer commands made from them. Each test builds its own Extrato, so settings do not
 * leak between them.
 */
#include "ExtratoTeste.h"

#include "SATClass.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace extratoteste;

namespace {

// Both keys belong to the sample files and share their first 36 digits; they part at the last
// digit of the number, 000123 against 000124. A shorter prefix cannot tell the sale from its
// cancellation.
const QString kChave = QStringLiteral("35240507345182000181590001234560001236543237");
const QString kChaveCanc = QStringLiteral("35240507345182000181590001234560001241122333");

// Returns whole lines in their order, tags included, so size() counts lines and not occurrences.
// It splits at LF alone, which works because the helper has already turned CRLF into LF.
QStringList linhasCom(const QString& texto, const QString& trecho) {
    QStringList r;
    for (const QString& l : texto.split(QLatin1Char('\n')))
        if (l.contains(trecho))
            r << l;
    return r;
}

} // namespace

// The receipts of the test CF-e: QR code and logo beside the text on an Epson at 48 columns, the plain
// layouts on a printer without page mode, and a production sale with its number.
TEST(ExtratoSAT, GoldenReceipts) {
    {
        Extrato e(48);
        conferirGolden(e.venda().toUtf8(), "extrato-48-lateral.txt");
    }
    {
        Extrato e(48);
        e.impressora.setModelo(pos::TOrtaPosPrinterModelo::ppEscBematech);
        // Set again after the model, so that 48 columns hold whatever the change of model does to
        // the count.
        e.impressora.ColunasFonteNormal = 48;
        e.producao(123);
        e.extrato.ImprimeEmUmaLinha = false;
        conferirGolden(e.venda().toUtf8(), "extrato-48-simples.txt");
    }
    {
        Extrato e(48);
        e.producao(123);
        conferirGolden(e.cancelamento().toUtf8(), "extrato-48-cancelamento.txt");
    }
}

TEST(ExtratoSAT, NumberAndTestBannerFollowTheEnvironment) {
    Extrato e(48);
    QString t = e.venda();
    // Outside production the number is printed as 000000, whatever number the document carries.
    EXPECT_TRUE(t.contains(QStringLiteral("EXTRATO No. <e>000000</e> do CUPOM FISCAL ELETRÔNICO - SAT")));
    // The banner is three full rows of 48 signs, so this text depends on the column count given to
    // Extrato.
    EXPECT_TRUE(t.contains(QStringLiteral("\n = T E S T E =\n \n") + QString(48, QLatin1Char('>')) +
                           QLatin1Char('\n') + QString(48, QLatin1Char('>')) + QLatin1Char('\n') +
                           QString(48, QLatin1Char('>')) + QStringLiteral("\n \n")));
    e.producao(123);
    t = e.venda();
    EXPECT_TRUE(t.contains(QStringLiteral("EXTRATO No. <e>000123</e>")));
    EXPECT_FALSE(t.contains(QStringLiteral("T E S T E")));
    // The cancellation receipt carries the cancellation's own number.
    t = e.cancelamento();
    EXPECT_TRUE(t.contains(QStringLiteral("EXTRATO No. <e>000124</e>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<n>CANCELAMENTO</n>")));
}

TEST(ExtratoSAT, QrContentOfASaleWithoutConsumer) {
    // The fields are key, date and time as yyyyMMddHHmmss, total, consumer and signature, joined
    // by "|". The total gets two decimals with a point, 12.5 giving 12.50, and a consumer of
    // blanks becomes an empty field whose separators stay: "12.50||sig".
    const QString q = TOrtaSATExtratoClass::CalcularConteudoQRCode(
        kChave, QDateTime(QDate(2024, 5, 10), QTime(9, 3, 7)),
        Currency::parse(QStringLiteral("12.5")).value(), QStringLiteral("  "), QStringLiteral("sig"));
    EXPECT_EQ(q, kChave + QStringLiteral("|20240510090307|12.50||sig"));
    Extrato e(48);
    e.cfe.Dest.CNPJCPF.clear();
    e.cfe.Total.vCFe = Currency::parse(QStringLiteral("12.50")).value();
    e.extrato.ImprimirExtrato(&e.cfe);
    // The same rule followed through a real print: the content is searched in the captured bytes,
    // with the sample sale's own time, 14:30:00, and signature.
    EXPECT_TRUE(e.enviado.contains(
        (kChave + QStringLiteral("|20240510143000|12.50||QRCODE+ASSINATURA/DE+TESTE==")).toUtf8()));
}

// The key's bar code goes on one line when 44 digits fit in N - 2 columns; the cancellation key always does.
TEST(ExtratoSAT, KeyBarCodeLinesByColumns) {
    // The automatic choice turns at 46 columns: 46 - 2 = 44 digits fit, 45 - 2 = 43 do not. rSim
    // keeps one line even at 45, and rNao splits even at 48.
    struct Caso {
        int colunas;
        TAutoSimNao opcao;
        int linhasVenda;
    } casos[] = {{48, TAutoSimNao::rAuto, 1},
                 {46, TAutoSimNao::rAuto, 1},
                 {45, TAutoSimNao::rAuto, 2},
                 {45, TAutoSimNao::rSim, 1},
                 {48, TAutoSimNao::rNao, 2}};
    for (const Caso& c : casos) {
        Extrato e(c.colunas);
        e.extrato.ImprimeChaveEmUmaLinha = c.opcao;
        const QStringList venda = linhasCom(e.venda(), QStringLiteral("<code128c>"));
        EXPECT_EQ(venda.size(), c.linhasVenda) << c.colunas;
        // A split key is cut into 22 and 22 digits. Code 128 C packs digits in pairs, so each part
        // needs an even length.
        if (c.linhasVenda == 2) {
            EXPECT_EQ(venda[0],
                      QStringLiteral("<code128c>") + kChave.left(22) + QStringLiteral("</code128c>"));
            EXPECT_EQ(venda[1],
                      QStringLiteral("<code128c>") + kChave.mid(22) + QStringLiteral("</code128c>"));
        }
        // The cancellation is compared for the automatic option only, where it stays on one line
        // even at 45 columns while the sale's key is split.
        if (c.opcao != TAutoSimNao::rAuto)
            continue;
        // The cancellation's own key is expected in the last bar code line of its receipt.
        const QStringList canc = linhasCom(e.cancelamento(), QStringLiteral("<code128c>"));
        ASSERT_FALSE(canc.isEmpty());
        EXPECT_EQ(canc.last(), QStringLiteral("<code128c>") + kChaveCanc + QStringLiteral("</code128c>"))
            << c.colunas;
    }
}

TEST(ExtratoSAT, KeyTextNarrowsWithTheColumns) {
    // Condensed columns follow the normal ones; the grouped key needs 54.
    Extrato largo(48);
    // 44 digits in groups of four take 10 blanks more, hence 54 columns; the condensed font at 48
    // normal columns has room for them.
    EXPECT_TRUE(largo.venda().contains(QStringLiteral("</ce><c>3524 0507 3451")));
    Extrato estreito(32);
    const QString t = estreito.venda();
    EXPECT_FALSE(t.contains(QStringLiteral("3524 0507")));
    // The printer's condensed width decides what is expected: from 44 columns the key stays whole
    // without blanks, below that it goes on two lines of 22 digits.
    if (estreito.impressora.ColunasFonteCondensada() >= 44)
        EXPECT_TRUE(t.contains(QStringLiteral("</ce><c>") + kChave));
    else
        EXPECT_TRUE(t.contains(QLatin1Char('\n') + kChave.left(22) + QLatin1Char('\n') + kChave.mid(22) +
                               QLatin1Char('\n')));
}

TEST(ExtratoSAT, OneLineItemsFillTheCondensedWidth) {
    Extrato e(48);
    // A name far longer than the line forces the cut, while the second item keeps the name of the
    // sample file; both lines must come out at the same width.
    e.cfe.Det[0].Prod.xProd = QString(200, QLatin1Char('A'));
    const int c = e.impressora.ColunasFonteCondensada();
    const QStringList itens = linhasCom(e.venda(), QStringLiteral("</ae><c>00"));
    ASSERT_EQ(itens.size(), 2);
    // The 8 taken off is the length of "</ae><c>", tags that take no room on paper, so what
    // remains is the printed width.
    for (const QString& l : itens)
        EXPECT_EQ(l.size() - 8, c) << l.toStdString();
    EXPECT_TRUE(itens[0].startsWith(QStringLiteral("</ae><c>001 7891234 AAAA")));
}

TEST(ExtratoSAT, TwoLineItemsPadAtFortyEightAndSeparateBelowIt) {
    Extrato e(48);
    e.extrato.ImprimeEmUmaLinha = false;
    e.impressora.setModelo(pos::TOrtaPosPrinterModelo::ppEscBematech);
    for (int c : {48, 46}) {
        // Condensed columns follow the normal ones: find the normal count that gives c.
        for (int n = 10; n < 100 && e.impressora.ColunasFonteCondensada() != c; ++n)
            e.impressora.ColunasFonteNormal = n;
        ASSERT_EQ(e.impressora.ColunasFonteCondensada(), c);
        // The unit price singles out one item, 2 UN at 2,50, so exactly one line may match.
        const QStringList l = linhasCom(e.venda(), QStringLiteral(" X 2,50"));
        ASSERT_EQ(l.size(), 1) << c;
        EXPECT_EQ(l[0].size() - 8, c);
        // At 48 columns quantity and unit are padded to fixed places. At 46 the texts "2", "UN X
        // 2,50" and "(0,90) 5,00" take 1 + 9 + 11 = 21 columns, and the 25 left are shared as 12
        // and 13 blanks.
        if (c == 48)
            EXPECT_TRUE(l[0].startsWith(QStringLiteral("</ae><c>2               UN     X 2,50")))
                << l[0].toStdString();
        else
            EXPECT_EQ(l[0], QStringLiteral("</ae><c>2") + QString(12, QLatin1Char(' ')) +
                                QStringLiteral("UN X 2,50") + QString(13, QLatin1Char(' ')) +
                                QStringLiteral("(0,90) 5,00"));
    }
}

TEST(ExtratoSAT, ConsumerLinesFollowTheOption) {
    Extrato e(48);
    e.impressora.setModelo(pos::TOrtaPosPrinterModelo::ppEscBematech); // no page mode: consumer in the header
    e.cfe.Dest.CNPJCPF.clear();
    e.cfe.Dest.xNome.clear();
    e.extrato.ImprimeCPFNaoInformado = false;
    QString t = e.venda();
    EXPECT_FALSE(t.contains(QStringLiteral("Consumidor")));
    // Without a consumer the rule that would head the block must go too, or an empty section would
    // be left on the receipt.
    EXPECT_FALSE(t.contains(QStringLiteral("</ae><c></linha_simples>")));
    e.extrato.ImprimeCPFNaoInformado = true;
    t = e.venda();
    EXPECT_TRUE(t.contains(QStringLiteral("CPF/CNPJ do Consumidor: CONSUMIDOR NÃO IDENTIFICADO")));
}

// The printer's log keeps the consumer as the SAT log does: the tax number's digits but the last two
// masked wherever they appear (the printed line, the QR code), the name by its first letter, and the file
// readable by owner and group only.
TEST(ExtratoSAT, PrinterLogMasksTheConsumerAndIsOwnerAndGroupOnly) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    for (const bool cancelamento : {false, true}) {
        SCOPED_TRACE(cancelamento);
        Extrato e(48);
        e.impressora.setModelo(pos::TOrtaPosPrinterModelo::ppEscBematech);
        // One log for each document, so that the checks on the cancellation cannot be met by lines
        // of the sale.
        const QString arq = pasta.filePath(cancelamento ? "POSPRINTER_C.TXT" : "POSPRINTER_V.TXT");
        e.impressora.ArqLOG = arq;
        // The receipts are really printed here, unlike with venda(), because the log under test is
        // the printer's.
        if (cancelamento)
            e.extrato.ImprimirExtratoCancelamento(&e.cfe, &e.canc);
        else
            e.extrato.ImprimirExtrato(&e.cfe);
        QFile f(arq);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString log = QString::fromUtf8(f.readAll());
        EXPECT_FALSE(log.contains(QStringLiteral("529.982.247-25")));
        EXPECT_FALSE(log.contains(QStringLiteral("52998224725")));
        EXPECT_FALSE(log.contains(QStringLiteral("MARIA DA SILVA")));
        // The digits are masked inside their punctuation: 529.982.247-25 is logged as
        // ***.***.***-25.
        EXPECT_TRUE(log.contains(QStringLiteral("***.***.***-25"))) << log.toStdString();
        // These 20 digits are the state, the year and month and the issuer's 14-digit CNPJ, so the
        // masking must not take a CNPJ inside a key for the consumer's.
        EXPECT_TRUE(log.contains(kChave.left(20))) << "the access key is no tax number";
        // None of these three bits may be set; reading by the group is required apart, in the next
        // check.
        EXPECT_EQ(int(f.permissions() &
                      (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::WriteGroup)),
                  0);
        EXPECT_TRUE(f.permissions() & QFileDevice::ReadGroup);
    }
}

TEST(ExtratoSAT, TotalsShowItemDiscountsAndChange) {
    Extrato e(48);
    e.cfe.Total.ICMSTot.vDesc = Currency::parse(QStringLiteral("2.00")).value();
    e.cfe.Total.ICMSTot.vOutro = Currency::parse(QStringLiteral("0.50")).value();
    QString t = e.venda();
    const QStringList d = linhasCom(t, QStringLiteral("Total de descontos/acréscimos sobre item"));
    ASSERT_EQ(d.size(), 1);
    // Additions less discounts: 0,50 - 2,00 = -1,50, in one line with its sign.
    EXPECT_TRUE(d[0].endsWith(QStringLiteral(" -1,50")));
    EXPECT_EQ(linhasCom(t, QStringLiteral("Troco R$")).size(), 1);
    // With item totals, the discount or addition on the whole sale and the change all cleared,
    // neither the gross total nor the change may leave a line with zero.
    e.cfe.Total.ICMSTot = {};
    e.cfe.Total.DescAcrEntr = {};
    e.cfe.Pagto.vTroco = Currency();
    t = e.venda();
    EXPECT_FALSE(t.contains(QStringLiteral("Total Bruto de Itens")));
    EXPECT_FALSE(t.contains(QStringLiteral("Troco")));
}

TEST(ExtratoSAT, SummaryHasNoItems) {
    Extrato e(48);
    const QString t = e.venda(TOrtaSATExtratoLayOut::lResumido);
    EXPECT_FALSE(t.contains(QStringLiteral("#")));
    EXPECT_FALSE(t.contains(QStringLiteral("AGUA MINERAL")));
    // Leaving out the items must not take the total or the closing text with them.
    EXPECT_TRUE(t.contains(QStringLiteral("TOTAL R$")));
    EXPECT_TRUE(t.contains(QStringLiteral("Volte sempre!")));
}

TEST(ExtratoSAT, MFePlainTextHasNoTagsNorQrCode) {
    Extrato e(48);
    // "<VIP!>" looks like a tag but is document text: the removal of tags has to keep it, as well
    // as the "|" and "%". The pattern below does not match it, because of the capitals and the
    // "!".
    e.cfe.InfAdic.infCpl = QStringLiteral("cliente <VIP!> | 10%");
    const QString t = e.extrato.GerarImpressaoFiscalMFe(&e.cfe);
    EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("</?[a-z_0-9]+>"))));
    EXPECT_FALSE(t.contains(QStringLiteral("QRCODE+ASSINATURA")));
    EXPECT_TRUE(t.contains(QStringLiteral("EXTRATO No. 000000 do CUPOM FISCAL ELETRÔNICO - SAT")));
    EXPECT_TRUE(t.contains(QStringLiteral("cliente <VIP!> | 10%")));
    // The text is made without the QR code, yet the caller's option must be on again after the
    // call, or later receipts would lose their code.
    EXPECT_TRUE(e.extrato.ImprimeQRCode) << "restored";
    EXPECT_TRUE(e.enviado.isEmpty()) << "nothing printed";
    // A CF-e with no data is refused with an error rather than turned into an empty receipt.
    TCFe vazio;
    EXPECT_THROW(e.extrato.GerarImpressaoFiscalMFe(&vazio), EOrtaSATErro);
}

TEST(ExtratoSAT, DocumentTextCannotActAsPrinterTags) {
    Extrato e(48);
    // Fields of the document carry tags for cutting, QR code and drawer, and a raw ESC @ command.
    // They have to reach the paper as plain text.
    e.cfe.Det[0].Prod.xProd = QStringLiteral("ARROZ</corte><qrcode>x</qrcode>");
    e.cfe.Dest.xNome = QStringLiteral("<abre_gaveta>");
    e.cfe.InfAdic.infCpl = QStringLiteral("fim</corte>\x1b@");
    e.extrato.ImprimirExtrato(&e.cfe);
    // GS V is the ESC/POS cut command. A count of one means that neither "</corte>" in the item
    // name nor the one in the additional text became a cut.
    EXPECT_EQ(e.enviado.count(QByteArray("\x1dV", 2)), 1) << "only the receipt's own cut";
    // ESC p is the command that opens the cash drawer.
    EXPECT_FALSE(e.enviado.contains(QByteArray("\x1bp", 2))) << "no drawer kick";
    EXPECT_TRUE(e.enviado.contains("<abre_gaveta>"));
    EXPECT_TRUE(e.enviado.contains("ARROZ</corte><qrcode>x"));
}

TEST(ExtratoSAT, ErrorsOfTheReceipt) {
    Extrato e(48);
    // A receipt with no printer linked must say so by an error and not print into nothing.
    TOrtaSATExtratoESCPOS semImpressora;
    try {
        semImpressora.ImprimirExtrato(&e.cfe);
        FAIL();
    } catch (const EOrtaSATErro& x) {
        EXPECT_EQ(x.mensagem(), QStringLiteral("Componente PosPrinter não associado"));
    }
    QBuffer b;
    // This receipt has no stream output: the overload that takes a QIODevice raises.
    EXPECT_THROW(e.extrato.ImprimirExtrato(&b, &e.cfe), EOrtaSATErro);
    // Without a document and without a SAT component: refused, the previous documents stay.
    e.venda();
    try {
        e.extrato.ImprimirExtrato(static_cast<TCFe*>(nullptr));
        FAIL();
    } catch (const EOrtaSATErro& x) {
        EXPECT_EQ(x.mensagem(), QStringLiteral("Componente OrtaSAT não atribuído"));
    }
    // The refused call must leave the document of the earlier venda() in place.
    EXPECT_EQ(e.extrato.CFe(), &e.cfe);
}
