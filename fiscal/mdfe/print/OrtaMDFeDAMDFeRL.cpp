/*
 * Draws the printed form of an MDF-e manifest and of its events, and sends it to a preview, a
 * printer, a file or a stream. The public methods first collect borrowed pointers to manifests, or
 * event and manifest pairs, from the argument or the linked component. They then open a set of
 * sheets, and desenharDocumento or desenharEvento paints each item on it. A manifest page is a
 * stack of fixed-height bands: each band function draws from its own origin, and the caller moves
 * down by the band's height constant. Page breaks are worked out from the same constants before
 * anything is painted, so drawing and constants must change together.
 */
#include "OrtaMDFeDAMDFeRL.h"

#include "DesenhoDocumento.h"

#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"
#include "ufuncoes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QRegularExpression>

namespace ortaga::fiscal::mdfe {

namespace {

using impressao::Desenho;

// Form units: 96 per inch, the A4 page is 794 by 1123.
constexpr double kLarguraPagina = 794;
// 297 mm at 96 units per inch is 1122.5, rounded up. The bottom margin is subtracted from this to
// find the lowest usable position.
constexpr double kAlturaPagina = 1123;
// Of the 794 units of page width, 742 go to the bands, which leaves 52 for the left and right
// margins together. Nothing rescales the bands when the left margin grows.
constexpr double kLarguraBanda = 742;
// This height and those below are used twice, to move down after drawing a band and to count the
// lines that fit on a page. If a band is drawn taller than its constant, it runs into the next
// one.
constexpr double kAlturaCabecalho = 187;
constexpr double kAlturaControle = 128;
constexpr double kAlturaRodo = 208;
constexpr double kAlturaAquav = 121;
constexpr double kAlturaTitulos = 46;
constexpr double kAlturaRodape = 152;
// Height of one row in the document list, and the divisor in the page-break calculation.
constexpr double kAlturaLinha = 15;

const QColor kAzulCeu(0x87, 0xCE, 0xEB);
const QColor kCinzaClaro(0xE0, 0xE0, 0xE0);
const QColor kPrata(0xC0, 0xC0, 0xC0);

// An invalid date becomes an empty string, so its box on the form is printed blank. The format is
// read as Latin-1.
QString data(const QDateTime& d, const char* formato) {
    return d.isValid() ? d.toString(QLatin1String(formato)) : QString();
}
QString data(const QDate& d, const char* formato) {
    return d.isValid() ? d.toString(QLatin1String(formato)) : QString();
}

// Thousands-grouped number padded to nine digits: "000.001.234".
QString numeroAgrupado(int n) {
    // Nine is a minimum width, not a limit: 1234567890 keeps its ten digits and comes out as
    // "123.456.7890".
    const QString s = QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0'));
    return s.left(3) + QLatin1Char('.') + s.mid(3, 3) + QLatin1Char('.') + s.mid(6);
}

QString formatarQuantidade(const Currency& v) {
    // ",#0.0000": thousands with ".", four decimals with ",".
    QString s = v.toString(4);
    // The decimal point must become a comma before the grouping starts, since the grouping inserts
    // points of its own. "-1234567.8900" becomes "-1234567,8900" here.
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    const qsizetype virgula = s.indexOf(QLatin1Char(','));
    const bool negativo = s.startsWith(QLatin1Char('-'));
    // The sign is taken off while the digits are grouped and put back at the end; otherwise it
    // would count as a digit, and -123456 would come out as "-.123.456".
    QString inteiro = s.left(virgula).remove(QLatin1Char('-'));
    // Inserts from right to left, so the positions still to be visited do not shift. "1234567"
    // takes a point at 4 and then at 1, giving "1.234.567"; three digits or fewer stay as they
    // are.
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + s.mid(virgula);
}

// What the bands of one manifest share. It refers to the component and the manifest without
// copying them, so it must not outlive the call that draws them. It is filled by position in
// desenharDocumento, so the order of the members counts.
struct Opcoes {
    const TOrtaMDFeDAMDFeRL& o;
    const TMDFe& m;
    QImage logo, qr, barras;
    // The current page, counted from 1, and the total. Both are set by desenharDocumento before
    // bandaEmitente prints them as "1/3".
    int pagina = 1, paginas = 1;
};

QString listaTexto(const QStringList& l) {
    return l.join(QLatin1Char('\n'));
}

// Draws the issuer, the QR code and the row of identification boxes. It is repeated on each page,
// which is why the page number is printed here.
void bandaEmitente(Desenho& d, const Opcoes& op) {
    const TMDFe& m = op.m;
    const Temit& e = m.Emit;
    const bool comLogo = !op.logo.isNull();
    // An expanded logo takes the whole issuer area, so the name, address and contact lines are not
    // printed; the logo image is expected to show them. Without a logo the option has no effect.
    if (comLogo && op.o.ExpandeLogoMarca) {
        d.imagem(2, 3, 317, 163, op.logo);
    } else {
        if (comLogo)
            d.imagem(8, 9, 121, 87, op.logo);
        d.texto(134, 11, 431, 19, e.xNome, 13, true);
        QStringList l;
        QString l1 = e.enderEmit.xLgr;
        if (!e.enderEmit.xBairro.isEmpty())
            l1 += QStringLiteral(", ") + e.enderEmit.xBairro;
        // A street number of "0" is treated as no number and left out of the line.
        if (e.enderEmit.nro != QLatin1String("0"))
            l1 += QStringLiteral(", ") + e.enderEmit.nro;
        l << l1;
        if (!e.enderEmit.xCpl.isEmpty())
            l << e.enderEmit.xCpl;
        // The postal code is held as a number and has lost its leading zeros. Padding to eight
        // digits restores them before formatting: 1310100 becomes "01310100".
        l << e.enderEmit.xMun + QStringLiteral(" - ") + e.enderEmit.UF + QStringLiteral("   CEP: ") +
                 ortaga::FormatarCEP(QStringLiteral("%1").arg(e.enderEmit.CEP, 8, 10, QLatin1Char('0')));
        // The length of the bare digits decides the label: more than 11 digits is a CNPJ, while 11
        // or fewer, including none, is labelled CPF.
        const QString doc = OrtaUtil::OnlyNumber(e.CNPJCPF);
        l << (doc.size() > 11 ? QStringLiteral("CNPJ: ") : QStringLiteral("CPF: ")) +
                 ortaga::FormatarCNPJCPF(doc) + QStringLiteral("   IE: ") + e.IE;
        l << QStringLiteral("TEL.: ") + ortaga::FormatarFone(e.enderEmit.fone);
        l << op.o.Site + QStringLiteral("  ") + op.o.Email;
        d.texto(134, 35, 433, 89, listaTexto(l), 8);
    }
    d.texto(4, 127, 80, 20, QStringLiteral("DAMDFE"), 16, true);
    d.texto(83, 128, 480, 16,
            QStringLiteral("Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais"), 12);
    d.imagem(574, 12, 162, 136, op.qr);

    struct Quadro {
        const char* titulo;
        QString valor;
        double largura;
    };
    // The widths add up to 742, the band width, and the boxes end at 147 + 40 = 187, the band
    // height. Widening one box means narrowing another.
    const Quadro quadros[] = {
        {"MODELO", m.Ide.modelo, 70},
        {"SÉRIE", QStringLiteral("%1").arg(m.Ide.serie, 3, 10, QLatin1Char('0')), 70},
        {"NÚMERO", numeroAgrupado(m.Ide.nMDF), 120},
        {"FOLHA", QStringLiteral("%1/%2").arg(op.pagina).arg(op.paginas), 70},
        {"DATA E HORA DE EMISSÃO", data(m.Ide.dhEmi, "dd/MM/yyyy HH:mm:ss"), 212},
        {"UF Carrega", m.Ide.UFIni, 100},
        {"UF Descar.", m.Ide.UFFim, 100},
    };
    double x = 0;
    for (const Quadro& q : quadros) {
        d.caixa(x, 147, q.largura, 40, kAzulCeu);
        d.texto(x + 3, 149, q.largura - 6, 12, QString::fromUtf8(q.titulo), 8);
        d.texto(x + 3, 162, q.largura - 6, 20, q.valor, 11, true);
        x += q.largura;
    }
}

// Draws the totals and the authorisation on the left, and the barcode and access key on the right.
// It appears on the first page only.
void bandaControle(Desenho& d, const Opcoes& op) {
    const TMDFe& m = op.m;
    static const char* const modais[] = {"MODAL RODOVIÁRIO DE CARGA", "MODAL AÉREO DE CARGA",
                                         "MODAL AQUAVIÁRIO DE CARGA", "MODAL FERROVIÁRIO DE CARGA"};
    // The modal is used directly as an index, so the texts must stay in the order of TModalMDFe
    // and a new modal needs a text here.
    d.texto(1, 3, 326, 17, QString::fromUtf8(modais[int(m.Ide.modal)]), 11, true,
            Qt::AlignHCenter | Qt::AlignTop);
    // The form has a single box for MDF-e and NF-e counts. As soon as the manifest carries other
    // MDF-e, the box shows their number and the NF-e count is not printed.
    const bool mdfes = m.tot.qMDFe > 0;
    const QString quadros[3][2] = {
        {QStringLiteral("QTDE CT-e"), QString::number(m.tot.qCTe)},
        {mdfes ? QStringLiteral("QTDE MDF-e") : QStringLiteral("QTDE NF-e"),
         QString::number(mdfes ? m.tot.qMDFe : m.tot.qNFe)},
        {m.tot.cUnid == TUnidMed::uTON ? QStringLiteral("PESO TOTAL (Ton)")
                                       : QStringLiteral("PESO TOTAL (Kg)"),
         formatarQuantidade(m.tot.qCarga)},
    };
    for (int i = 0; i < 3; ++i) {
        // Each box takes 109 units, 108 of box and 1 of gap, so they start at 1, 110 and 219 and
        // end at 327, just before the tax authority's frame at 330.
        const double x = 1 + i * 109;
        d.caixa(x, 20, 108, 34, kCinzaClaro);
        d.texto(x + 3, 22, 102, 12, quadros[i][0], 9);
        d.texto(x + 3, 36, 102, 14, quadros[i][1], 9, true);
    }
    d.texto(4, 58, 322, 16, QStringLiteral("Protocolo de autorização de uso"), 11, true);
    const TProcDFe& p = m.procMDFe;
    const QString linhaProtocolo =
        p.nProt + QStringLiteral("   ") +
        (p.dhRecbto.isValid() ? data(p.dhRecbto, "dd/MM/yyyy HH:mm:ss") : QString());
    // Three cases: normal issue prints the protocol, where a text set by the caller in
    // ProtocoloMDFe replaces the one from the manifest; another kind of issue with a protocol
    // prints that protocol; without one, the contingency notice takes its place.
    if (m.Ide.tpEmis == TOrtaTipoEmissao::teNormal) {
        d.texto(3, 75, 323, 30, op.o.ProtocoloMDFe.isEmpty() ? linhaProtocolo : op.o.ProtocoloMDFe, 11, true);
    } else if (!p.nProt.isEmpty()) {
        d.texto(3, 75, 323, 30, linhaProtocolo, 11, true);
    } else {
        // The dark box goes first and the light text over it; in the reverse order the text would
        // be covered.
        d.caixa(2, 74, 326, 34, Qt::black, 0);
        d.texto(4, 75, 322, 32,
                QStringLiteral(
                    "EMISSÃO EM CONTINGÊNCIA. Obrigatória a autorização em 168 horas após esta Emissão (") +
                    data(m.Ide.dhEmi, "dd/MM/yyyy HH:mm") + QLatin1Char(')'),
                9, true, Qt::AlignLeft | Qt::AlignTop, QColor(0xF0, 0xF0, 0xF0), true);
    }
    d.caixa(330, 0, 412, 128);
    d.texto(335, 2, 300, 16, QStringLiteral("Controle do Fisco"), 11, true);
    d.imagem(331, 18, 286, 54, op.barras, false);
    const QString chave = OrtaUtil::OnlyNumber(m.infMDFe.Id);
    d.texto(335, 74, 200, 14, QStringLiteral("Chave de acesso"), 9, true);
    d.texto(335, 88, 400, 18, OrtaDFeUtil::FormatarChaveAcesso(chave), 11, true);
    d.texto(335, 112, 60, 14, QStringLiteral("Consulte em:"), 9);
    d.texto(394, 112, 346, 14, QStringLiteral("https://dfe-portal.svrs.rs.gov.br/MDFe/Consulta"), 9, true);
}

// Draws the road data: vehicles and drivers on the left, toll vouchers and insurance on the right.
// Each column is one text block with a line per item, so columns that belong together must receive
// an entry for every item, even an empty one, to keep their rows level.
void bandaRodo(Desenho& d, const Opcoes& op) {
    const TMDFe& m = op.m;
    const Trodo& r = m.rodo;
    // Finds the RNTRC of a vehicle: the owner's own number wins, and otherwise the one of the
    // manifest is used. That one sits directly under the road group in layouts below 3 and under
    // infANTT from 3 on.
    const auto rntrc = [&](const Tprop& prop) {
        if (!prop.RNTRC.isEmpty())
            return prop.RNTRC;
        return m.infMDFe.versao < 3 ? r.RNTRC : r.infANTT.RNTRC;
    };
    // The towing vehicle is the first row and the trailers follow in their order, with plate and
    // RNTRC added in pairs.
    QStringList placas, rntrcs;
    placas << damdfe::FormatarPlaca(r.veicTracao.placa) + QStringLiteral(" - ") + r.veicTracao.UF;
    rntrcs << rntrc(r.veicTracao.prop);
    for (const TveicReboqueCollectionItem& v : r.veicReboque) {
        placas << damdfe::FormatarPlaca(v.placa) + QStringLiteral(" - ") + v.UF;
        rntrcs << rntrc(v.prop);
    }
    QStringList cpfs, nomes;
    for (const TcondutorCollectionItem& c : r.veicTracao.condutor) {
        cpfs << ortaga::FormatarCPF(c.CPF);
        nomes << c.xNome;
    }
    d.texto(2, 2, 360, 16, QStringLiteral("Veículo"), 11, true);
    d.linha(0, 19, 360, 19);
    d.texto(2, 22, 150, 14, QStringLiteral("Placa"), 11);
    d.texto(160, 22, 150, 14, QStringLiteral("RNTRC"), 11);
    d.texto(2, 38, 155, 60, listaTexto(placas), 9);
    d.texto(160, 38, 195, 60, listaTexto(rntrcs), 9);
    d.texto(2, 100, 360, 16, QStringLiteral("Condutor"), 11, true);
    d.linha(0, 117, 360, 117);
    d.texto(2, 120, 150, 14, QStringLiteral("CPF"), 11);
    d.texto(120, 120, 230, 14, QStringLiteral("Nome"), 11);
    d.texto(2, 136, 115, 70, listaTexto(cpfs), 9);
    d.texto(120, 136, 240, 70, listaTexto(nomes), 9);

    // The vouchers can be held in either of two places. The list directly under valePed is taken
    // if it has entries, otherwise the one under infANTT; the two are never merged.
    const TdispCollection& disp = r.valePed.disp.Count() > 0 ? r.valePed.disp : r.infANTT.valePed.disp;
    QStringList pg, forn, compra;
    for (const TdispCollectionItem& v : disp) {
        pg << ortaga::FormatarCNPJCPF(v.CNPJPg);
        forn << ortaga::FormatarCNPJCPF(v.CNPJForn);
        compra << v.nCompra;
    }
    d.texto(372, 2, 370, 16, QStringLiteral("Vale Pedágio"), 11, true);
    d.linha(370, 19, 742, 19);
    d.texto(372, 22, 125, 14, QStringLiteral("Responsável CNPJ"), 9, true);
    d.texto(497, 22, 125, 14, QStringLiteral("Fornecedor CNPJ"), 9, true);
    d.texto(622, 22, 120, 14, QStringLiteral("N. Comprovante"), 9, true);
    d.texto(372, 38, 125, 60, listaTexto(pg), 8);
    d.texto(497, 38, 125, 60, listaTexto(forn), 8);
    d.texto(622, 38, 120, 60, listaTexto(compra), 8);
    QStringList seguradoras, apolices;
    for (const TSegCollectionItem& s : m.seg) {
        seguradoras << s.xSeg;
        apolices << s.nApol;
    }
    // The responsible party is read from the first policy and stands for all of them, while the
    // insurers and policy numbers below list every policy. The count is tested first because the
    // collection may be empty.
    d.texto(372, 100, 370, 16,
            QStringLiteral("Responsável pelo Seguro - ") +
                (m.seg.Count() > 0 ? RspSeguroMDFeToStrText(m.seg[0].respSeg) : QString()),
            11, true);
    d.linha(370, 117, 742, 117);
    d.texto(372, 120, 200, 14, QStringLiteral("Nome da Seguradora"), 11);
    d.texto(580, 120, 160, 14, QStringLiteral("Número da Apólice"), 11);
    d.texto(372, 136, 205, 70, listaTexto(seguradoras), 8);
    d.texto(580, 136, 160, 70, listaTexto(apolices), 8);
}

// Draws the vessel and its terminals. Unlike the road band it is repeated on each page, so its
// height counts in the space of every page.
void bandaAquav(Desenho& d, const Opcoes& op) {
    const Taquav& a = op.m.aquav;
    d.texto(2, 2, 200, 14, QStringLiteral("Código da Embarcação"), 11);
    d.texto(2, 17, 200, 16, a.cEmbar, 11, true);
    d.texto(250, 2, 490, 14, QStringLiteral("Nome da Embarcação"), 11);
    d.texto(250, 17, 490, 16, a.xEmbar, 11, true);
    // Code and name columns for loading terminals, then the same for unloading ones. The two sides
    // are filled separately and may differ in length.
    QStringList cc, nc, cd, nd;
    for (const TinfTermCarregCollectionItem& t : a.infTermCarreg) {
        cc << t.cTermCarreg;
        nc << t.xTermCarreg;
    }
    for (const TinfTermDescarregCollectionItem& t : a.infTermDescarreg) {
        cd << t.cTermDescarreg;
        nd << t.xTermDescarreg;
    }
    d.texto(2, 38, 80, 14, QStringLiteral("Código"), 9, true);
    d.texto(85, 38, 280, 14, QStringLiteral("Nome do Terminal de Carregamento"), 9, true);
    d.texto(372, 38, 80, 14, QStringLiteral("Código"), 9, true);
    d.texto(455, 38, 285, 14, QStringLiteral("Nome do Terminal de Descarregamento"), 9, true);
    d.linha(0, 53, 742, 53, kPrata, 1);
    d.texto(2, 56, 80, 64, listaTexto(cc), 9);
    d.texto(85, 56, 280, 64, listaTexto(nc), 9);
    d.texto(372, 56, 80, 64, listaTexto(cd), 9);
    d.texto(455, 56, 285, 64, listaTexto(nd), 9);
}

// Column headings of the document list. They are drawn twice, 371 units apart, because each
// printed line carries two documents side by side.
void bandaTitulos(Desenho& d) {
    d.texto(0, 2, kLarguraBanda, 16, QStringLiteral("Relação dos Documentos Fiscais Eletrônicos"), 11, true,
            Qt::AlignHCenter | Qt::AlignTop);
    const char* const tipos[] = {"Tp. Doc.", "Tp Doc."};
    for (int i = 0; i < 2; ++i) {
        const double x = i * 371;
        d.texto(x + 2, 24, 90, 14, QString::fromUtf8(tipos[i]), 11);
        d.texto(x + 95, 24, 140, 14, QStringLiteral("CNPJ/CPF Emitente"), 11);
        d.texto(x + 235, 24, 135, 14, QStringLiteral("Série/Nro. Documento"), 11);
        d.linha(x, 42, x + 365, 42, kPrata, 1);
    }
}

// Draws the remarks, the large status messages over them, and the printing details. It belongs to
// the first page and is anchored to the bottom of the sheet.
void bandaRodape(Desenho& d, const Opcoes& op) {
    const TMDFe& m = op.m;
    d.texto(2, 2, 300, 16, QStringLiteral("Observação"), 11, true);
    d.linha(0, 20, kLarguraBanda, 20);
    QString obs = m.infAdic.infCpl;
    obs.replace(QRegularExpression(QStringLiteral("&lt;BR&gt;"), QRegularExpression::CaseInsensitiveOption),
                QStringLiteral("\n"));
    const QString quebra = op.o.CaractereQuebraDeLinha();
    // An empty separator must be skipped: replacing an empty string would insert a line break
    // around every character of the remarks.
    if (!quebra.isEmpty())
        obs.replace(quebra, QStringLiteral("\n"));
    d.texto(1, 25, 734, 108, obs, 11, false, Qt::AlignLeft | Qt::AlignTop, Qt::black, true);

    // msg1 is the upper line and msg2 the lower one. They are drawn after the remarks and cover
    // the same area, so they lie on top of that text.
    QString msg1, msg2;
    const TProcDFe& p = m.procMDFe;
    // A status below 1 means no answer is recorded, and no message that depends on an answer is
    // considered.
    if (p.cStat < 1) {
        msg1 = QStringLiteral("MDF-E NÃO ENVIADO PARA SEFAZ");
    } else {
        if (m.Ide.tpAmb == TOrtaTipoAmbiente::taHomologacao)
            msg1 = QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
        // The tests run in sequence and a later one overwrites msg2. With cStat 100 and both flags
        // set, "MDF-e CANCELADO" is replaced by "MDF-e ENCERRADO".
        if (p.cStat == 101 || op.o.MDFeCancelada)
            msg2 = QStringLiteral("MDF-e CANCELADO");
        if (p.cStat == 100 && op.o.MDFeEncerrado)
            msg2 = QStringLiteral("MDF-e ENCERRADO");
        if (p.cStat == 110)
            msg2 = QStringLiteral("MDF-e DENEGADO");
        // Any other status shows the reason text received, which also replaces the cancellation
        // message set from the flag.
        if (p.cStat != 100 && p.cStat != 101 && p.cStat != 110)
            msg2 = p.xMotivo;
    }
    const QColor cinza(0x80, 0x80, 0x80);
    if (!msg1.isEmpty())
        d.texto(14, 38, 718, 34, msg1, 27, true, Qt::AlignHCenter | Qt::AlignTop, cinza);
    if (!msg2.isEmpty())
        d.texto(14, 75, 718, 34, msg2, 27, true, Qt::AlignHCenter | Qt::AlignTop, cinza);

    // A print time set by the caller is honoured, which makes repeated output comparable;
    // otherwise the clock is read.
    const QDateTime agora =
        op.o.DataHoraImpressao.isValid() ? op.o.DataHoraImpressao : QDateTime::currentDateTime();
    QString impressao = QStringLiteral("DATA / HORA DA IMPRESSÃO: ") + data(agora, "dd/MM/yyyy HH:mm:ss");
    if (!op.o.Usuario.isEmpty())
        impressao += QStringLiteral(" - ") + op.o.Usuario;
    d.texto(1, 138, 400, 12, impressao, 8);
    d.texto(400, 138, 342, 12, op.o.Sistema, 8, false, Qt::AlignRight | Qt::AlignTop);
}

// Lays out and paints one manifest. It first prepares the images and the lines of the document
// list, then splits the lines into pages, and only then draws, because the header of the first
// page already needs the total number of pages. primeiroDoc tells whether the sheet that is
// already open may be used.
void desenharDocumento(impressao::Folhas& w, QPainter& p, const TOrtaMDFeDAMDFeRL& o, const TMDFe& m,
                       bool primeiroDoc) {
    // The images are built once for each manifest and reused on its pages. The QR code stays a
    // null image when the manifest has no text for it.
    Opcoes op{o, m, impressao::CarregarLogo(o.Logo), QImage(), QImage()};
    const QString qr = m.infMDFeSupl.qrCodMDFe.trimmed();
    if (!qr.isEmpty())
        op.qr = impressao::ImagemQRCode(qr);
    op.barras = impressao::ImagemCode128(OrtaUtil::OnlyNumber(m.infMDFe.Id).left(44));

    const double esquerda = impressao::MmParaUnidades(o.MargemEsquerda);
    const double topo = impressao::MmParaUnidades(o.MargemSuperior);
    // The lowest usable position: the page height less the bottom margin. The top margin is
    // applied apart, as the starting point of each page.
    const double fundo = kAlturaPagina - impressao::MmParaUnidades(o.MargemInferior);
    const bool rodo = m.Ide.modal == TModalMDFe::moRodoviario;
    const bool aquav = m.Ide.modal == TModalMDFe::moAquaviario;

    // Stays empty when the list is switched off; the page loop below still makes one page from it.
    QStringList linhas;
    if (o.ImprimeRelacaoDFe)
        for (int i = 0; i < m.infDoc.infMunDescarga.Count(); ++i)
            linhas << damdfe::LinhasDocumentos(m, i, o.ExibirMunicipioDescarregamento);

    // Pages: the lines that fit under the bands of each page.
    const double cabecalho =
        kAlturaCabecalho + (aquav ? kAlturaAquav : 0) + (o.ImprimeRelacaoDFe ? kAlturaTitulos : 0);
    // Room for list lines on the first page, which also carries the control, road and footer
    // bands. With no margins, a road manifest has 1123 - 233 - 128 - 208 - 152 = 402 units, enough
    // for 26 lines of 15.
    const double livre1 =
        fundo - topo - cabecalho - kAlturaControle - (rodo ? kAlturaRodo : 0) - kAlturaRodape;
    // Later pages carry just the repeated bands. In the same example they have 1123 - 233 = 890
    // units, or 59 lines, so 100 lines fill pages of 26, 59 and 15.
    const double livreN = fundo - topo - cabecalho;
    QList<QStringList> paginas;
    qsizetype i = 0;
    // The test comes last so that a manifest without list lines still gets its one page.
    do {
        // At least one line is placed on each page. With wide margins the space could be zero or
        // negative, and the loop would then never advance.
        const int cabem = qMax(1, int((paginas.isEmpty() ? livre1 : livreN) / kAlturaLinha));
        paginas << linhas.mid(i, cabem);
        i += cabem;
    } while (i < linhas.size());
    op.paginas = int(paginas.size());

    for (int pg = 0; pg < paginas.size(); ++pg) {
        // The sheets start with a page already open. A new one is requested for each page except
        // the very first of the job; asking for it there too would leave a blank sheet in front.
        if (!primeiroDoc || pg > 0)
            w.novaPagina();
        op.pagina = pg + 1;
        // A fresh drawing origin at the top margin for each page. Each descer moves it below the
        // band just drawn, so the next band can use coordinates from zero.
        Desenho d(p, esquerda, topo);
        bandaEmitente(d, op);
        d.descer(kAlturaCabecalho);
        if (pg == 0) {
            bandaControle(d, op);
            d.descer(kAlturaControle);
            if (rodo) {
                bandaRodo(d, op);
                d.descer(kAlturaRodo);
            }
        }
        if (aquav) {
            bandaAquav(d, op);
            d.descer(kAlturaAquav);
        }
        if (o.ImprimeRelacaoDFe) {
            bandaTitulos(d);
            d.descer(kAlturaTitulos);
            for (const QString& l : paginas[pg]) {
                d.texto(0, 0, kLarguraBanda, kAlturaLinha, l, 9);
                d.descer(kAlturaLinha);
            }
        }
        if (pg == 0) {
            // The footer has an origin of its own, placed 152 units above the bottom margin, so it
            // stays in the same spot however many lines were printed.
            Desenho r(p, esquerda, fundo - kAlturaRodape);
            bandaRodape(r, op);
        }
    }
}

// The page margins are zero because the drawing code adds the component's margins itself; setting
// them here as well would apply them twice.
QPageLayout layoutA4() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// A caption over its value, framed.
void quadro(Desenho& d, double x, double y, double w, double h, const QString& legenda, const QString& valor,
            int px = 11, bool negrito = false) {
    // The caption takes the first 13 units of the box and the value gets the rest, so a box must
    // be clearly higher than 14 units for the value to show.
    d.caixa(x, y, w, h);
    d.texto(x + 3, y + 2, w - 6, 10, legenda, 7);
    d.texto(x + 3, y + 13, w - 6, h - 14, valor, px, negrito);
}

// Heading of the event box. It is shorter than the one from TituloEvento, which names the document
// as well; a new event kind that deserves its own heading needs a case in both.
QString cabecalhoEvento(TOrtaTipoEvento tipo) {
    switch (tipo) {
    case TOrtaTipoEvento::teCancelamento:
        return QStringLiteral("CANCELAMENTO");
    case TOrtaTipoEvento::teEncerramento:
        return QStringLiteral("ENCERRAMENTO");
    case TOrtaTipoEvento::teInclusaoCondutor:
        return QStringLiteral("INCLUSÃO DE CONDUTOR");
    default:
        return QStringLiteral("EVENTO DO MDF-E");
    }
}

// Paints one event on a single page: title, manifest and issuer, event data, details, and a
// printing line at the bottom. m may be null when no manifest matches the event.
void desenharEvento(QPainter& p, const TOrtaMDFeDAMDFeRL& o, const TInfEventoCollectionItem& item,
                    const TMDFe* m) {
    const TInfEvento& ev = item.InfEvento;
    const TRetInfEvento& ret = item.RetInfEvento;
    const double esquerda = impressao::MmParaUnidades(o.MargemEsquerda);
    const double fundo = kAlturaPagina - impressao::MmParaUnidades(o.MargemInferior);
    Desenho d(p, esquerda, impressao::MmParaUnidades(o.MargemSuperior));
    const int centro = Qt::AlignHCenter | Qt::AlignTop;

    d.caixa(0, 0, kLarguraBanda, 73);
    d.texto(0, 6, kLarguraBanda, 20, damdfe::TituloEvento(ev.TpEvento), 16, true, centro);
    d.texto(0, 28, kLarguraBanda, 18,
            QStringLiteral("Não possui valor fiscal, simples representação do evento indicado abaixo."), 13,
            false, centro);
    d.texto(0, 48, kLarguraBanda, 18,
            QStringLiteral("CONSULTE A AUTENTICIDADE DO EVENTO NO SITE DA SEFAZ AUTORIZADORA."), 13, false,
            centro);
    d.descer(80);

    // Without a manifest both the manifest and the issuer frames are skipped and the event data
    // moves up, since descer is called only inside this block. The access key is still printed
    // from the event itself.
    if (m) {
        const QString chave = OrtaUtil::OnlyNumber(m->infMDFe.Id).left(44);
        d.caixa(0, 0, kLarguraBanda, 96);
        d.texto(0, 2, kLarguraBanda, 14, QStringLiteral("MANIFESTO ELETRÔNICO DE DOCUMENTOS FISCAIS - MDF-e"),
                11, true, centro);
        quadro(d, 0, 18, 60, 36, QStringLiteral("MODELO"), m->Ide.modelo);
        quadro(d, 60, 18, 60, 36, QStringLiteral("SÉRIE"), QString::number(m->Ide.serie));
        quadro(d, 120, 18, 110, 36, QStringLiteral("NÚMERO"), numeroAgrupado(m->Ide.nMDF), 13, true);
        quadro(d, 230, 18, 150, 36, QStringLiteral("DATA E HORA DE EMISSÃO"),
               data(m->Ide.dhEmi, "dd/MM/yyyy HH:mm:ss"));
        quadro(d, 0, 54, 380, 42, QStringLiteral("CHAVE DE ACESSO"), OrtaDFeUtil::FormatarChaveAcesso(chave),
               11, true);
        d.imagem(385, 22, kLarguraBanda - 390, 70, impressao::ImagemCode128(chave), false);
        d.descer(103);

        const Temit& e = m->Emit;
        d.caixa(0, 0, kLarguraBanda, 122);
        d.texto(0, 2, kLarguraBanda, 14, QStringLiteral("EMITENTE"), 11, true, centro);
        quadro(d, 0, 18, 500, 34, QStringLiteral("NOME / RAZÃO SOCIAL"), e.xNome);
        quadro(d, 500, 18, kLarguraBanda - 500, 34, QStringLiteral("CNPJ / CPF"),
               ortaga::FormatarCNPJCPF(OrtaUtil::OnlyNumber(e.CNPJCPF)));
        quadro(d, 0, 52, 400, 34, QStringLiteral("ENDEREÇO"),
               e.enderEmit.xLgr + QStringLiteral(", ") + e.enderEmit.nro);
        quadro(d, 400, 52, 200, 34, QStringLiteral("BAIRRO"), e.enderEmit.xBairro);
        quadro(d, 600, 52, kLarguraBanda - 600, 34, QStringLiteral("CEP"),
               ortaga::FormatarCEP(QStringLiteral("%1").arg(e.enderEmit.CEP, 8, 10, QLatin1Char('0'))));
        quadro(d, 0, 86, 400, 34, QStringLiteral("MUNICÍPIO"),
               e.enderEmit.xMun + QStringLiteral(" - ") + e.enderEmit.UF);
        quadro(d, 400, 86, 200, 34, QStringLiteral("FONE / FAX"), ortaga::FormatarFone(e.enderEmit.fone));
        quadro(d, 600, 86, kLarguraBanda - 600, 34, QStringLiteral("INSCRIÇÃO ESTADUAL"), e.IE);
        d.descer(129);
    }

    d.caixa(0, 0, kLarguraBanda, 162);
    d.texto(0, 2, kLarguraBanda, 14, cabecalhoEvento(ev.TpEvento), 11, true, centro);
    quadro(d, 0, 18, 120, 36, QStringLiteral("ORGÃO"), QString::number(ev.cOrgao()));
    quadro(d, 120, 18, 350, 36, QStringLiteral("AMBIENTE"),
           ev.tpAmbiente == TOrtaTipoAmbiente::taProducao ? QStringLiteral("PRODUÇÃO")
                                                          : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"),
           11, true);
    quadro(d, 470, 18, kLarguraBanda - 470, 36, QStringLiteral("DATA E HORA DO EVENTO"),
           data(ev.DataEvento, "dd/MM/yyyy HH:mm:ss"));
    quadro(d, 0, 54, 120, 36, QStringLiteral("EVENTO"), ev.TipoEvento());
    quadro(d, 120, 54, 470, 36, QStringLiteral("DESCRIÇÃO DO EVENTO"), ev.DescEvento());
    quadro(d, 590, 54, kLarguraBanda - 590, 36, QStringLiteral("SEQUÊNCIA DO EVENTO"),
           QString::number(ev.nSeqEvento));
    quadro(d, 0, 90, kLarguraBanda, 36, QStringLiteral("CHAVE DO MDF-e"),
           OrtaDFeUtil::FormatarChaveAcesso(OrtaUtil::OnlyNumber(ev.Chave)));
    // A status of 0 stands for no answer yet and leaves the box empty, instead of printing "0 - ".
    quadro(d, 0, 126, 470, 36, QStringLiteral("STATUS"),
           ret.cStat == 0 ? QString() : QString::number(ret.cStat) + QStringLiteral(" - ") + ret.xMotivo);
    // Trimming removes the joining space when the protocol, the date or both are missing.
    quadro(d, 470, 126, kLarguraBanda - 470, 36, QStringLiteral("Nº PROTOCOLO"),
           (ret.nProt + QLatin1Char(' ') + data(ret.dhRegEvento, "dd/MM/yyyy HH:mm:ss")).trimmed());
    d.descer(169);

    const auto [titulo, linhas] = damdfe::DescricaoEvento(ev);
    const bool homologacao = ev.tpAmbiente == TOrtaTipoAmbiente::taHomologacao;
    // The details frame is drawn when the event kind has details or when the event belongs to the
    // test environment, whose notice needs the frame even if there is no text above it.
    if (!titulo.isEmpty() || homologacao) {
        d.caixa(0, 0, kLarguraBanda, 137);
        d.texto(0, 2, kLarguraBanda, 14, titulo, 11, true, centro);
        d.texto(5, 20, kLarguraBanda - 10, 80, linhas.join(QLatin1Char('\n')), 11, false,
                Qt::AlignLeft | Qt::AlignTop, Qt::black, false, true);
        if (homologacao)
            d.texto(0, 100, kLarguraBanda, 32, QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"),
                    27, true, centro, QColor(0x80, 0x80, 0x80));
    }

    // The printing line is placed from the bottom margin, independent of how far the frames above
    // reached.
    Desenho r(p, esquerda, fundo - 22);
    r.linha(0, 0, kLarguraBanda, 0, Qt::black, 1);
    const QDateTime agora =
        o.DataHoraImpressao.isValid() ? o.DataHoraImpressao : QDateTime::currentDateTime();
    r.texto(0, 4, 370, 14, QStringLiteral("DATA E HORA DA IMPRESSÃO: ") + data(agora, "dd/MM/yyyy HH:mm:ss"),
            9);
    QString sistema = o.Sistema;
    if (!o.Usuario.isEmpty())
        sistema += QStringLiteral(" - ") + o.Usuario;
    r.texto(370, 4, kLarguraBanda - 370, 14, sistema, 9, false, Qt::AlignRight | Qt::AlignTop);
}

} // namespace

namespace damdfe {

QList<int> Code128C(const QString& digitos) {
    return impressao::Code128C(digitos);
}

// Adds the hyphen to plates of three letters and four digits: " abc1234" becomes "ABC-1234". Other
// forms, such as "ABC1D23", are only trimmed and put in capitals.
QString FormatarPlaca(const QString& placa) {
    static const QRegularExpression antiga(QStringLiteral("^[A-Z]{3}[0-9]{4}$"));
    const QString p = placa.trimmed().toUpper();
    return antiga.match(p).hasMatch() ? p.left(3) + QLatin1Char('-') + p.mid(3) : p;
}

// Builds the list lines of one unloading municipality, two documents to a line. municipio is an
// index into infMunDescarga and must be in range; desenharDocumento calls this for each index in
// turn and joins the results.
QStringList LinhasDocumentos(const TMDFe& mdfe, int municipio, bool comTitulo) {
    const TinfMunDescargaCollectionItem& mun = mdfe.infDoc.infMunDescarga[municipio];
    // Pads the type to 14 characters so that what follows starts at the same character position
    // whatever the type.
    const auto rotulo = [](const char* tipo) {
        return QString::fromLatin1(tipo).leftJustified(14, QLatin1Char(' '));
    };
    // The documents of all kinds go into a single list first, so two different kinds can share a
    // line. The order of the loops is the printed order.
    QStringList entradas;
    for (const TinfCTeCollectionItem& d : mun.infCTe)
        entradas << rotulo("CT-e") + OrtaDFeUtil::FormatarChaveAcesso(d.chCTe);
    // These entries print the CNPJ or CPF of the manifest's issuer, whereas the NF entries further
    // down print the number held in the item itself.
    for (const TinfCTCollectionItem& d : mun.infCT)
        entradas << rotulo("CT") + ortaga::FormatarCNPJCPF(mdfe.Emit.CNPJCPF) + QStringLiteral(" - ") +
                        QString::number(d.serie) + QLatin1Char('-') + d.nCT;
    for (const TinfNFeCollectionItem& d : mun.infNFe)
        entradas << rotulo("NF-e") + OrtaDFeUtil::FormatarChaveAcesso(d.chNFe);
    for (const TinfNFCollectionItem& d : mun.infNF)
        entradas << rotulo("NF") + ortaga::FormatarCNPJCPF(d.CNPJ) + QStringLiteral(" - ") +
                        QString::number(d.serie) + QLatin1Char('-') + QString::number(d.nNF);
    for (const TinfMDFeTranspCollectionItem& d : mun.infMDFeTransp)
        entradas << rotulo("MDF-e") + OrtaDFeUtil::FormatarChaveAcesso(d.chMDFe);
    QStringList linhas;
    if (comTitulo)
        linhas << QStringLiteral("Município de Descarregamento: %1 ").arg(mun.xMunDescarga);
    // With an odd number of documents the last line has an empty right half. Three documents with
    // a title give four lines: the title, two lines of documents and the blank one.
    for (qsizetype i = 0; i < entradas.size(); i += 2)
        linhas << QStringLiteral("%1         %2")
                      .arg(entradas[i], i + 1 < entradas.size() ? entradas[i + 1] : QString());
    // A closing blank line separates municipalities. It counts as a line when the pages are split.
    linhas << QStringLiteral(" ");
    return linhas;
}

// Used both as the heading of the event page and as the title of the PDF made by GerarPDFEventos.
QString TituloEvento(TOrtaTipoEvento tipo) {
    switch (tipo) {
    case TOrtaTipoEvento::teCancelamento:
        return QStringLiteral("CANCELAMENTO DO MDF-E");
    case TOrtaTipoEvento::teEncerramento:
        return QStringLiteral("ENCERRAMENTO DO MDF-E");
    case TOrtaTipoEvento::teInclusaoCondutor:
        return QStringLiteral("INCLUSÃO DE CONDUTOR NO MDF-E");
    default:
        return QStringLiteral("EVENTO DO MDF-E");
    }
}

// Returns the frame title and the text lines for the details of an event. Which fields of
// DetEvento are read depends on the kind of event.
std::pair<QString, QStringList> DescricaoEvento(const TInfEvento& ev) {
    const TDetEvento& det = ev.DetEvento;
    switch (ev.TpEvento) {
    case TOrtaTipoEvento::teCancelamento:
        return {QStringLiteral("DESCRIÇÃO"),
                {QStringLiteral("Protocolo do MDF-e Cancelado: ") + det.nProt,
                 QStringLiteral("Motivo do Cancelamento     : ") + det.xJust}};
    case TOrtaTipoEvento::teEncerramento:
        return {QStringLiteral("DESCRIÇÃO"),
                {QStringLiteral("Protocolo do MDF-e Encerrado: ") + det.nProt,
                 QStringLiteral("Data do Encerramento        : ") + data(det.dtEnc, "dd/MM/yyyy"),
                 QStringLiteral("UF do Encerramento          : ") + QString::number(det.cUF),
                 QStringLiteral("Município do Encerramento   : ") + QString::number(det.cMun)}};
    case TOrtaTipoEvento::teInclusaoCondutor:
        return {
            QStringLiteral("CONDUTOR INCLUÍDO"),
            {QStringLiteral("Nome do Condutor: ") + det.xNome,
             QStringLiteral("CPF do Condutor : ") + ortaga::FormatarCNPJCPF(OrtaUtil::OnlyNumber(det.CPF))}};
    // An empty title tells desenharEvento that there are no details, so it draws the frame only
    // for the test notice.
    default:
        return {};
    }
}

} // namespace damdfe

// The separator comes from the web service settings of the linked component; a report used without
// a component falls back to "|".
QString TOrtaMDFeDAMDFeRL::CaractereQuebraDeLinha() const {
    return OrtaMDFe() ? OrtaMDFe()->Configuracoes().WebServices().QuebradeLinha : QStringLiteral("|");
}

// Gives the manifest passed in, or all those of the component when it is null, or an empty list
// when there is neither. The pointers are borrowed: the manifests must stay in place until the
// drawing is over.
QList<const TMDFe*> TOrtaMDFeDAMDFeRL::documentos(const TMDFe* mdfe) const {
    QList<const TMDFe*> r;
    if (mdfe) {
        r << mdfe;
    } else if (TOrtaMDFe* c = OrtaMDFe()) {
        for (int i = 0; i < c->Manifestos().Count(); ++i)
            r << &c->Manifestos()[i].MDFe();
    }
    return r;
}

// Draws the manifests into one PDF and returns its bytes. An empty list raises, because the title
// and the description are taken from the first manifest.
QByteArray TOrtaMDFeDAMDFeRL::GerarPDF(const QList<const TMDFe*>& docs) const {
    if (docs.isEmpty())
        throw EOrtaException(QStringLiteral("Nenhum relatorio foi inicializado."));
    const TMDFe& primeiro = *docs.first();
    impressao::FolhasPDF w(layoutA4(),
                           QStringLiteral("DAMDFe - MDFe nº ") + numeroAgrupado(primeiro.Ide.nMDF),
                           QStringLiteral("Número: %1; Data de emissão: %2; CNPJ: %3")
                               .arg(numeroAgrupado(primeiro.Ide.nMDF), data(primeiro.Ide.dhEmi, "dd/MM/yyyy"),
                                    primeiro.Emit.CNPJCPF));
    bool primeiroDoc = true;
    for (const TMDFe* m : docs) {
        // Clearing the flag after the first manifest makes each later one begin on a new page.
        desenharDocumento(w, w.painter(), *this, *m, primeiroDoc);
        primeiroDoc = false;
    }
    return w.fim();
}

// Extends the folder using the component's file settings and the issuer of its first manifest.
// With no component or no manifest the folder is returned unchanged.
QString TOrtaMDFeDAMDFeRL::GetSeparadorPathPDF(const QString& pasta) const {
    TOrtaMDFe* c = OrtaMDFe();
    if (!c || c->Manifestos().Count() == 0)
        return pasta;
    const TMDFe& m = c->Manifestos()[0].MDFe();
    TArquivosConfMDFe& arq = c->Configuracoes().Arquivos();
    // The setting chooses whether the folder follows the issue date of the manifest or the present
    // date.
    const QDateTime quando = arq.EmissaoPathMDFe ? m.Ide.dhEmi : QDateTime::currentDateTime();
    return arq.GetPath(pasta, QStringLiteral("MDFe"), OrtaUtil::OnlyNumber(m.Emit.CNPJCPF), m.Emit.IE,
                       quando);
}

// Works out the output folder: PathPDF, or a "pdf" folder beside the program when it is blank,
// then the optional subfolders.
QString TOrtaMDFeDAMDFeRL::PastaPDF() const {
    QString pasta = PathPDF.trimmed();
    if (pasta.isEmpty())
        pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/pdf");
    if (UsaSeparadorPathPDF)
        pasta = GetSeparadorPathPDF(pasta);
    // The final slash is added last, after the subfolders, because callers append the file name
    // directly to the result.
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

// A preview needs both the option and a function to show it; with either missing, the output goes
// to the printer.
bool TOrtaMDFeDAMDFeRL::comPrevia() const {
    return MostraPreview && bool(Previa);
}

void TOrtaMDFeDAMDFeRL::ImprimirDAMDFe(const TMDFe* mdfe) {
    const QList<const TMDFe*> docs = documentos(mdfe);
    // An empty list skips the preview and reaches GerarPDF, which raises, so the caller gets the
    // same error with or without preview.
    if (comPrevia() && !docs.isEmpty()) {
        impressao::FolhasImagem f(layoutA4());
        bool primeiroDoc = true;
        for (const TMDFe* m : docs) {
            desenharDocumento(f, f.painter(), *this, *m, primeiroDoc);
            primeiroDoc = false;
        }
        Previa(f.fim(QStringLiteral("DAMDFE")));
        return;
    }
    impressao::ImprimirPDF(GerarPDF(docs), ComandoImpressao, Impressora, NumCopias, QStringLiteral("DAMDFE"));
}

namespace {
// Writes one finished PDF. pasta must end with a slash, as PastaPDF ensures, and an existing file
// of the same name is replaced.
void gravarPDF(const QString& pasta, const QString& nome, const QByteArray& pdf) {
    // mkpath creates the missing parents too and also succeeds when the folder is already there.
    if (!QDir().mkpath(pasta))
        throw EOrtaException(QStringLiteral("Erro ao gerar PDF. Pasta não pode ser criada: ") + pasta);
    QFile f(pasta + nome);
    // A write that stores fewer bytes than given counts as a failure, just like a file that cannot
    // be opened.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(pdf) != pdf.size())
        throw EOrtaException(QStringLiteral("Erro ao gerar PDF: ") + pasta + nome);
}
} // namespace

// Saves a separate PDF for each manifest, and ArquivoPDF ends up with the path of the last one
// written. Without manifests nothing is written and nothing is raised.
void TOrtaMDFeDAMDFeRL::ImprimirDAMDFePDF(const TMDFe* mdfe) {
    for (const TMDFe* m : documentos(mdfe)) {
        const QString nome = NomeDocumento.trimmed().isEmpty()
                                 ? OrtaUtil::OnlyNumber(m->infMDFe.Id) + QStringLiteral("-mdfe.pdf")
                                 : NomeDocumento.trimmed();
        const QString pasta = PastaPDF();
        // Keeps the last part of the name only, so "x/y.pdf" is saved as "y.pdf" in the output
        // folder and not in a subfolder.
        const QString arquivo = QFileInfo(nome).fileName();
        gravarPDF(pasta, arquivo, GerarPDF({m}));
        ArquivoPDF = pasta + arquivo;
    }
}

void TOrtaMDFeDAMDFeRL::ImprimirDAMDFePDF(QIODevice* stream, const TMDFe* mdfe) {
    if (!stream)
        throw EOrtaMDFeException(QStringLiteral("AStream precisa estar definido"));
    for (const TMDFe* m : documentos(mdfe)) {
        const QByteArray pdf = GerarPDF({m});
        // Old content is removed before writing, since a shorter PDF written over a longer one
        // would leave the end of the old one behind. Memory buffers and files are emptied in
        // different ways; other devices are just rewound.
        if (auto* b = qobject_cast<QBuffer*>(stream))
            b->buffer().clear();
        else if (auto* f = qobject_cast<QFileDevice*>(stream))
            f->resize(0);
        stream->seek(0);
        stream->write(pdf);
    }
}

// Pairs each event of the component with the manifest to print beside it. The result points into
// the component's collections, so these must not change while it is in use. Without a component
// there are no events, and the method raises.
TOrtaMDFeDAMDFeRL::ParesEventos TOrtaMDFeDAMDFeRL::paresEventos(const TMDFe* mdfe) const {
    ParesEventos r;
    TOrtaMDFe* c = OrtaMDFe();
    if (!c)
        throw EOrtaMDFeException(QStringLiteral("DAMDFe não está ligado a um componente MDF-e."));
    const QList<const TMDFe*> lista = documentos(nullptr);
    for (const TInfEventoCollectionItem& ev : c->EventoMDFe().Evento) {
        // A manifest given by the caller is paired with every event without comparing keys. The
        // search runs only when none was given.
        const TMDFe* par = mdfe;
        if (!mdfe)
            for (const TMDFe* m : lista)
                if (OrtaUtil::OnlyNumber(m->infMDFe.Id) == OrtaUtil::OnlyNumber(ev.InfEvento.Chave)) {
                    par = m;
                    // Keys are compared by their digits alone, and the first match wins. If none
                    // matches, the pair keeps a null manifest, which desenharEvento accepts.
                    break;
                }
        r.append({&ev, par});
    }
    return r;
}

// Puts each event on a page of its own. The first one uses the page already open, as with the
// manifests.
void TOrtaMDFeDAMDFeRL::desenharEventos(impressao::Folhas& folhas, const ParesEventos& eventos) const {
    bool primeiro = true;
    for (const auto& [ev, m] : eventos) {
        if (!primeiro)
            folhas.novaPagina();
        primeiro = false;
        desenharEvento(folhas.painter(), *this, *ev, m);
    }
}

// Title and description come from the first event, even when several are drawn, so an empty list
// has to be refused before first() is called.
QByteArray TOrtaMDFeDAMDFeRL::GerarPDFEventos(const ParesEventos& eventos) const {
    if (eventos.isEmpty())
        throw EOrtaException(QStringLiteral("Nenhum relatorio foi inicializado."));
    const TInfEvento& ev = eventos.first().first->InfEvento;
    impressao::FolhasPDF pdf(layoutA4(), damdfe::TituloEvento(ev.TpEvento),
                             QStringLiteral("Chave: %1; Evento: %2").arg(ev.Chave, ev.TipoEvento()));
    desenharEventos(pdf, eventos);
    return pdf.fim();
}

// Having no events is not an error here: the method returns before GerarPDFEventos could raise.
void TOrtaMDFeDAMDFeRL::ImprimirEVENTO(const TMDFe* mdfe) {
    const ParesEventos pares = paresEventos(mdfe);
    if (pares.isEmpty())
        return;
    // The whole request is one job (one preview): a page per event.
    if (comPrevia()) {
        impressao::FolhasImagem f(layoutA4());
        desenharEventos(f, pares);
        Previa(f.fim(QStringLiteral("Evento do MDF-e")));
        return;
    }
    impressao::ImprimirPDF(GerarPDFEventos(pares), ComandoImpressao, Impressora, NumCopias,
                           QStringLiteral("evento do MDF-e"));
}

// Saves one PDF per event, named from the digits of the event's Id.
void TOrtaMDFeDAMDFeRL::ImprimirEVENTOPDF(const TMDFe* mdfe) {
    // Cleared at the start, so a failure part of the way through does not leave the paths of an
    // earlier call in place.
    ArquivoPDF.clear();
    QStringList nomes;
    const QString pasta = PastaPDF();
    for (const auto& par : paresEventos(mdfe)) {
        const QString nome =
            OrtaUtil::OnlyNumber(par.first->InfEvento.Id) + QStringLiteral("-procEventoMDFe.pdf");
        gravarPDF(pasta, nome, GerarPDFEventos({par}));
        nomes << pasta + nome;
    }
    // All the paths are handed over together, one to a line, and only after the last file has been
    // written.
    ArquivoPDF = nomes.join(QStringLiteral("\r\n"));
}

// Writes all the events as one PDF at the stream's current position, without emptying or rewinding
// it. With no events nothing is written.
void TOrtaMDFeDAMDFeRL::ImprimirEVENTOPDF(QIODevice* stream, const TMDFe* mdfe) {
    if (!stream)
        throw EOrtaMDFeException(QStringLiteral("AStream precisa estar definido"));
    const ParesEventos pares = paresEventos(mdfe);
    if (!pares.isEmpty())
        stream->write(GerarPDFEventos(pares));
}

} // namespace ortaga::fiscal::mdfe
