/*
 * Draws a CF-e sale, summary or cancellation receipt as a single page on paper-roll width and
 * sends it to a printer, a preview, a stream or a PDF or HTML file. The print calls first let the
 * base class take in the documents and layout, then run imprimir(), where Preparar() checks them
 * and has LayoutSAT fill the report. LayoutSAT works downwards: its blocks draw at the inherited
 * cursor by and push it on, so the order of calls is the order on paper. With the side QR layout,
 * consumer, SAT number, date and notes are gathered beside the code instead of being printed as
 * rows.
 */
#include "OrtaSATExtratoFortes.h"

#include "DFeReportFortes.h"
#include "DesenhoRelatorio.h"
#include "ExtratoInterno.h"
#include "OrtaDFeUtil.h"
#include "ReportControls.h"
#include "ReportError.h"
#include "SATClass.h"
#include "TextoImpressao.h"
#include "ufuncoes.h"
#include "xml/dfeConversao.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace ortaga::fiscal::sat {

using danfe::FormatFloatBr;
using danfe::IntToStrZero;
using danfe::TDFeReportFortes;
using danfe::internal::kMmPorPx;

namespace {

const QString kNaoIdentificado = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
// Explains the asterisk in the "(VLTR R$)*" column of the item legend, so it belongs only on
// receipts that list items.
const QString kNotaItens = QStringLiteral("* Valor Aproximado dos Tributos dos Itens");

// Tests the form of the key only; the check digit is not verified. The pattern is static, so it is
// compiled once.
bool chaveValida(const QString& chave) {
    static const QRegularExpression re(QStringLiteral("^[0-9]{44}$"));
    return re.match(chave).hasMatch();
}

// The issuer's address: street, number and complement, then district, city and postcode.
QString enderecoEmitente(const TenderEmit& a) {
    QString r = a.xLgr;
    if (!a.nro.isEmpty())
        r += QStringLiteral(", ") + a.nro;
    if (!a.xCpl.isEmpty())
        r += QStringLiteral(" - ") + a.xCpl;
    r += QLatin1Char('\n');
    QString l2;
    if (!a.xBairro.isEmpty())
        l2 += a.xBairro;
    if (!a.xMun.isEmpty())
        l2 += QStringLiteral(" - ") + a.xMun;
    // A postcode of 0 means none was given.
    if (a.CEP != 0)
        l2 += QStringLiteral(" - ") + cep(a.CEP);
    return r + l2;
}

// Builds one line, with the state and city registrations left out when empty. cabecalho() then
// fits that line to the width by reducing its font.
QString numerosFiscais(const QString& cnpj, const QString& ie, const QString& im) {
    QString r = QStringLiteral("CNPJ:") + cnpj;
    if (!ie.isEmpty())
        r += QStringLiteral(" IE:") + ie;
    if (!im.isEmpty())
        r += QStringLiteral(" IM:") + im;
    return r;
}

// Lays out one receipt into the report passed by reference. Positions and widths are in layout
// units, which kMmPorPx turns into millimetres. The extract object and its CF-e are held by
// reference, so both must outlive the layout.
class LayoutSAT : public danfe::internal::Desenho {
public:
    // Dereferences CFe() in the initialiser list, so the caller must have ruled out null before
    // constructing.
    LayoutSAT(TOrtaSATExtratoFortes& extrato, report::PreparedReport& saida, const report::ReportForm& form)
        : Desenho(saida, form), d(extrato), c(*extrato.CFe()), margens(form) {
        // The form's margins are in millimetres while LarguraBobina is in layout units, hence the
        // division before subtracting.
        largura = d.LarguraBobina - (form.marginLeft + form.marginRight) / kMmPorPx;
        fDado = fonte(7);
        fLegenda = fonte(6);
        fTitulo = fonte(7, true);
        fNegrito = fonte(7, true);
        fChave = fonte(6.75);
        fCourier = QFont(QStringLiteral("Courier New"));
        fCourier.setPointSizeF(7);
        // One page is opened here and no block starts another: the receipt grows downwards without
        // page breaks, and fechar() fits the paper to it.
        rep.pages.append(QList<report::PreparedItem>());
        paginaAtual = 0;
        lateral = d.ImprimeQRCodeLateral;
    }

    void venda(bool resumido);
    void cancelamento();
    // Must run after the last block, since the page height comes from where the cursor stopped,
    // plus the bottom margin. Anything drawn later would lie beyond the computed height.
    void fechar() {
        rep.customPageSizeMm =
            QSizeF(qRound(d.LarguraBobina * kMmPorPx), (y0 + by) * kMmPorPx + margens.marginBottom);
    }

private:
    static QFont fonte(double pt, bool negrito = false) {
        QFont q(QStringLiteral("Arial"));
        q.setPointSizeF(pt);
        q.setBold(negrito);
        return q;
    }
    // Draws wrapped text and moves the cursor down by the lines it took. Blank text draws nothing
    // and takes no height, so callers can pass optional fields unchecked. A negative w means all
    // the width right of x.
    void bloco(const QString& t, const QFont& f, int alinhamento = Qt::AlignHCenter, double x = 0,
               double w = -1) {
        if (t.trimmed().isEmpty())
            return;
        if (w < 0)
            w = largura - x;
        // Wrapping 4 units short of the box keeps the line count, and so the height, on the
        // cautious side of the drawn width.
        const QStringList ls = report::wrapText(t, f, w - 4);
        const double lh = report::lineHeight(f);
        texto(x, 0, w, lh * ls.size(), ls.join(QLatin1Char('\n')), estilo(f, alinhamento | Qt::AlignTop));
        by += lh * ls.size();
    }
    // Prints a label and a value on one row and advances by one line height. Both boxes are 70%
    // wide and share the middle 40%, so a long label can sit beside a short value: at width 280
    // they span 0 to 196 and 84 to 280.
    void par(const QString& esquerda, const QString& direita, const QFont& f) {
        const double lh = report::lineHeight(f);
        texto(0, 0, largura * 0.7, lh, esquerda, estilo(f, Qt::AlignLeft | Qt::AlignTop));
        texto(largura * 0.3, 0, largura * 0.7, lh, direita, estilo(f, Qt::AlignRight | Qt::AlignTop));
        by += lh;
    }
    void regua() {
        linha(0, 2, largura, 2);
        by += 4;
    }
    void cabecalho(bool cancelamento);
    void teste();
    void consumidor(const QString& rotulo);
    void itens();
    void totais();
    void pagamentos();
    void observacoes(bool resumido);
    void painelSAT(int serie, const QDate& data, const QTime& hora);
    void chaveEBarras(const QString& chave);
    void painelQR(const QString& conteudo, const QString& textoLateral);
    void rodapeFinal(bool comMensagem);
    QString textoConsumidorLateral() const;
    // Draws the code as filled black rectangles, one for each rectangle that qrCodeModules()
    // returns, already in millimetres on the page. The cursor stays where it is; painelQR()
    // accounts for the height.
    void qrCode(const QString& conteudo, double x, double lado) {
        for (const QRectF& m : report::qrCodeModules(conteudo, mm(x, 0, 0, 0).topLeft(), lado * kMmPorPx)) {
            report::PreparedItem it;
            it.kind = report::PreparedItem::Rect;
            it.rect = m;
            it.fill = Qt::black;
            it.penWidth = 0;
            pagina().append(std::move(it));
        }
    }

    TOrtaSATExtratoFortes& d;
    const TCFe& c;
    report::ReportForm margens;
    double largura = 280;
    bool lateral = true;
    QFont fNegrito, fChave, fCourier;
};

// Prints logo, issuer, receipt number and, where they apply, the cancellation and test marks. A
// side logo shifts the issuer texts right and aligns them left; otherwise the logo stands centred
// above them.
void LayoutSAT::cabecalho(bool cancelamento) {
    const TEmit& e = c.Emit;
    report::ImageControl img;
    // The logo named in d.Logo is tried first and PictureLogo is the fallback. With LogoVisible
    // off, the short circuit skips loading altogether.
    const bool temLogo =
        d.LogoVisible && (TDFeReportFortes::CarregarLogo(img, d.Logo) ||
                          (!d.PictureLogo.isNull() && d.PictureLogo.width() + d.PictureLogo.height() > 0));
    const QImage logo = img.picture.isNull() ? d.PictureLogo : img.picture;
    const double inicio = by;
    double x = 0;
    if (temLogo && d.ImprimeLogoLateral) {
        // An x above 0 is also the sign, further down, that the logo is at the side and still has
        // to be drawn.
        x = d.LogoWidth + 4;
    } else if (temLogo) {
        imagem((largura - d.LogoWidth) / 2, 0, d.LogoWidth, d.LogoHeigth, logo, !d.LogoStretch);
        by += d.LogoHeigth + 2;
    }
    const int al = x > 0 ? Qt::AlignLeft : Qt::AlignHCenter;
    bloco(e.xFant, fNegrito, al, x);
    bloco(e.xNome, fDado, al, x);
    bloco(enderecoEmitente(e.EnderEmit), fDado, al, x);
    report::MemoControl memo;
    memo.font = fDado;
    memo.lines = QStringList{numerosFiscais(e.CNPJ, e.IE, e.IM)};
    // The same 4 units that bloco() holds back when wrapping, so the font is fitted to the width
    // the text will really get.
    memo.clientWidth = int(largura - x - 4);
    TDFeReportFortes::DiminuirFonteSeNecessario(memo, 6);
    bloco(memo.lines.first(), memo.font, al, x);
    if (x > 0) {
        // The text came first, so the cursor goes back to the top for the logo and then below the
        // taller of the two. With 30 units of text and a logo of 50, the next block starts 50
        // below the top.
        const double fim = by;
        by = inicio;
        imagem(0, 0, d.LogoWidth, d.LogoHeigth, logo, !d.LogoStretch);
        by = qMax(fim, inicio + d.LogoHeigth);
    }
    by += 2;
    // The test environment outranks the other cases: the number is printed as zeros even on a
    // cancellation, and the test banner follows.
    const bool homologacao = c.ide.tpAmb == TOrtaTipoAmbiente::taHomologacao;
    QString numero;
    if (homologacao)
        numero = QStringLiteral("000000");
    else if (cancelamento)
        numero = QString::number(d.CFeCanc()->ide.nCFe);
    else
        numero = IntToStrZero(c.ide.nCFe, 6);
    report::MemoControl titulo;
    titulo.font = fonte(8, true);
    titulo.lines = QStringList{QStringLiteral("EXTRATO N° <NUMERO> do CUPOM FISCAL ELETRÔNICO - SAT")
                                   .replace(QStringLiteral("<NUMERO>"), numero)};
    titulo.clientWidth = int(largura - 4);
    TDFeReportFortes::DiminuirFonteSeNecessario(titulo, 6);
    bloco(titulo.lines.first(), titulo.font);
    if (cancelamento)
        bloco(QStringLiteral("CANCELAMENTO"), fNegrito);
    if (homologacao)
        teste();
}

void LayoutSAT::teste() {
    by += 2;
    bloco(QStringLiteral("= T E S T E ="), fonte(8, true));
    for (int i = 0; i < 3; ++i)
        bloco(QString(45, QLatin1Char('>')), fLegenda);
    by += 2;
}

// Prints the consumer as rows. Nothing appears in the side layout, where textoConsumidorLateral()
// supplies the same data, nor when the document is blank and ImprimeCPFNaoInformado is off; in
// that case a name is left out too.
void LayoutSAT::consumidor(const QString& rotulo) {
    const QString doc = c.Dest.CNPJCPF.trimmed();
    if (lateral || (doc.isEmpty() && !d.ImprimeCPFNaoInformado))
        return;
    regua();
    bloco(rotulo + (doc.isEmpty() ? kNaoIdentificado : FormatarCNPJCPF(doc)), fDado, Qt::AlignLeft);
    if (!c.Dest.xNome.trimmed().isEmpty())
        bloco(QStringLiteral("Razão Social/Nome: ") + c.Dest.xNome.trimmed(), fDado, Qt::AlignLeft);
}

// Lists the items in three columns: a sequence number of 16 units, the texts, and a total of 44.
// At width 280 the text column gets 220.
void LayoutSAT::itens() {
    regua();
    const QString legenda = TDFeReportFortes::EspacejarTextoGrafico(
        QStringLiteral("#|COD|DESC|QTD|UN| VL UN R$|(VLTR R$)*| VL ITEM R$"), int(largura - 6), fLegenda);
    bloco(legenda, fLegenda, Qt::AlignLeft);
    regua();
    const double lh = report::lineHeight(fLegenda);
    const double wSeq = 16, wValor = 44;
    const double wTexto = largura - wSeq - wValor;
    // The width in characters: how many asterisks fit in the text column.
    const int W = qMax(1, int(wTexto / qMax(1.0, report::textWidth(QStringLiteral("*"), fLegenda))) - 1);
    for (int i = 0; i < c.Det.Count(); ++i) {
        const TDetCollectionItem& it = c.Det[i];
        const TProd& p = it.Prod;
        // The EAN is used only if it is asked for and present; otherwise the product's own code is
        // printed.
        const QString codigo =
            d.ImprimeCodigoEan && !p.cEAN.trimmed().isEmpty() ? p.cEAN.trimmed() : p.cProd.trimmed();
        // Fuel is priced with three decimals whatever the configured mask says.
        const QString unit = p.EhCombustivel ? FormatFloatBr(p.vUnCom, QStringLiteral(",0.000"))
                                             : FormatFloatBr(p.vUnCom, d.CasasDecimais.MaskvUnCom);
        const QString trib =
            it.Imposto.vItem12741 > Currency()
                ? QStringLiteral(" (") + dinheiro(it.Imposto.vItem12741) + QStringLiteral(") ")
                : QString();
        QStringList linhas;
        if (d.ImprimeEmUmaLinha) {
            // The placeholder holds the place of the description until the length of everything
            // else on the line is known.
            QString l = codigo + QStringLiteral(" [DesProd] ") + d.FormatarQuantidade(p.qCom, false) +
                        QLatin1Char(' ') + p.uCom.trimmed() + QStringLiteral(" X ") + unit + trib;
            // The 9 gives back the placeholder's own length. With W at 54 and a line of 40
            // characters, 23 are free, and 40 - 9 + 23 fills the 54 exactly. If the other fields
            // already fill the line, the free width is 0 and the description disappears.
            const int livre = qMax(0, W - int(l.size()) + 9);
            l.replace(QStringLiteral("[DesProd]"), danfe::PadRight(p.xProd.trimmed().left(livre), livre));
            linhas << l;
        } else {
            QString l1 = codigo + QLatin1Char(' ') + p.xProd.trimmed();
            // The additional item text is printed only in this layout, and each semicolon in it
            // starts a new line.
            if (!it.infAdProd.trimmed().isEmpty())
                l1 += QLatin1Char('-') + QString(it.infAdProd).replace(QLatin1Char(';'), QLatin1Char('\n'));
            // Split into separate entries because the height of the item is computed from the
            // number of entries in linhas.
            linhas << l1.split(QLatin1Char('\n'));
            // The bars mark where PadSpace() may put the filling that stretches the line to W
            // characters.
            linhas << danfe::PadSpace(d.FormatarQuantidade(p.qCom, false) + QLatin1Char('|') +
                                          p.uCom.trimmed() + QStringLiteral(" X ") + unit + QLatin1Char('|') +
                                          trib + QStringLiteral("||"),
                                      W);
        }
        const double altura = lh * linhas.size();
        // Sequence number and total take only the first line of the item, while the text box
        // beside them covers its full height.
        texto(0, 0, wSeq, lh, IntToStrZero(it.nItem, 3), estilo(fLegenda, Qt::AlignLeft | Qt::AlignTop));
        texto(wSeq, 0, wTexto, altura, linhas.join(QLatin1Char('\n')),
              estilo(fLegenda, Qt::AlignLeft | Qt::AlignTop));
        texto(wSeq + wTexto, 0, wValor, lh, dinheiro(p.vProd),
              estilo(fLegenda, Qt::AlignRight | Qt::AlignTop));
        by += altura;
        bool ajuste = false;
        // Prints an adjustment only when it is above zero and records that one was printed. The
        // amounts are stored without a sign; the mask puts the minus or plus in front.
        const auto linhaAjuste = [&](const QString& rotulo, Currency v, const QString& mascara) {
            if (v > Currency()) {
                par(rotulo, dinheiro(v, mascara), fLegenda);
                ajuste = true;
            }
        };
        if (d.ImprimeDescAcrescItem) {
            linhaAjuste(QStringLiteral("desconto sobre item"), p.vDesc, QStringLiteral("-,0.00"));
            linhaAjuste(QStringLiteral("acréscimo sobre item"), p.vOutro, QStringLiteral("+,0.00"));
            linhaAjuste(QStringLiteral("rateio de desconto sobre subtotal"), p.vRatDesc,
                        QStringLiteral("-,0.00"));
            linhaAjuste(QStringLiteral("rateio de acréscimo sobre subtotal"), p.vRatAcr,
                        QStringLiteral("+,0.00"));
        }
        // The ISSQN rows depend on the deduction alone, not on ImprimeDescAcrescItem.
        if (it.Imposto.ISSQN.vDeducISSQN > Currency()) {
            par(QStringLiteral("Dedução para ISSQN"),
                dinheiro(it.Imposto.ISSQN.vDeducISSQN, QStringLiteral("-,0.00")), fLegenda);
            par(QStringLiteral("Base de cálculo ISSQN"), dinheiro(it.Imposto.ISSQN.vBC), fLegenda);
            ajuste = true;
        }
        // A small gap separates an item's adjustments from the next item. The last item needs
        // none, as the space after the loop follows it.
        if (ajuste && i < c.Det.Count() - 1)
            by += 3;
    }
    by += 3;
}

// Prints the gross total and adjustments only where they explain a difference, then the total,
// which is printed in every case.
void LayoutSAT::totais() {
    const TICMSTot& t = c.Total.ICMSTot;
    const TDescAcrEntr& s = c.Total.DescAcrEntr;
    // Surcharges and discounts on items are shown as one net amount. With 1.00 in vOutro and 3.00
    // in vDesc, dif is -2.00 and prints as -2,00. Equal amounts cancel out and the row is dropped.
    const Currency dif = t.vOutro - t.vDesc;
    if (!dif.isZero() || !s.vDescSubtot.isZero() || !s.vAcresSubtot.isZero())
        par(QStringLiteral("Total Bruto de Itens"), dinheiro(t.vProd), fDado);
    if (!dif.isZero()) {
        const bool neg = dif < Currency();
        // The value is made positive first because the mask brings the sign; a negative value
        // would carry it twice.
        par(QStringLiteral("Total de descontos / acréscimos sobre item"),
            dinheiro(neg ? -dif : dif, neg ? QStringLiteral("-,0.00") : QStringLiteral("+,0.00")), fDado);
    }
    if (s.vDescSubtot > Currency())
        par(QStringLiteral("Desconto sobre subtotal"), dinheiro(s.vDescSubtot, QStringLiteral("-,0.00")),
            fDado);
    if (s.vAcresSubtot > Currency())
        par(QStringLiteral("Acréscimo sobre subtotal"), dinheiro(s.vAcresSubtot, QStringLiteral("+,0.00")),
            fDado);
    par(QStringLiteral("TOTAL R$"), dinheiro(c.Total.vCFe), fonte(8, true));
}

void LayoutSAT::pagamentos() {
    by += 3;
    for (int i = 0; i < c.Pagto.Count(); ++i)
        par(dfeConversao::CodigoMPToDescricao(c.Pagto[i].cMP), dinheiro(c.Pagto[i].vMP), fDado);
    // Change is a field of the payment group, not one of its entries, and is printed only when
    // there is some.
    if (c.Pagto.vTroco > Currency())
        par(QStringLiteral("Troco R$"), dinheiro(c.Pagto.vTroco), fDado);
}

// Prints the tax authority's notes, the delivery address and the taxpayer's remarks, each only if
// it has content.
void LayoutSAT::observacoes(bool resumido) {
    QStringList fisco;
    if (c.Emit.cRegTrib == TRegTrib::RTSimplesNacional)
        fisco << QStringLiteral("ICMS a ser recolhido conforme LC 123/2006 - Simples Nacional");
    for (int i = 0; i < c.obsFisco.Count(); ++i)
        fisco << c.obsFisco[i].xCampo + QLatin1Char('-') + c.obsFisco[i].xTexto;
    by += 2;
    for (const QString& l : fisco)
        bloco(l, fLegenda, Qt::AlignLeft);
    const TEntrega& e = c.Entrega;
    // One filled address field is enough to print the block. The state alone is not, and it
    // appears only together with a city.
    if (!(e.xLgr.trimmed().isEmpty() && e.nro.trimmed().isEmpty() && e.xCpl.trimmed().isEmpty() &&
          e.xBairro.trimmed().isEmpty() && e.xMun.trimmed().isEmpty())) {
        QString t = e.xLgr;
        if (!e.nro.isEmpty())
            t += QStringLiteral(", ") + e.nro;
        if (!e.xCpl.isEmpty())
            t += QLatin1Char(' ') + e.xCpl;
        if (!e.xBairro.isEmpty())
            t += QLatin1Char(' ') + e.xBairro;
        if (!e.xMun.isEmpty())
            t += QLatin1Char(' ') + e.xMun + QLatin1Char('-') + e.UF;
        regua();
        bloco(QStringLiteral("ENDEREÇO DE ENTREGA: ") + t, fDado, Qt::AlignLeft);
    }
    const bool tributos = d.ImprimeMsgOlhoNoImposto && c.Total.vCFeLei12741 > Currency();
    if (c.InfAdic.infCpl.isEmpty() && !tributos)
        return;
    regua();
    bloco(QStringLiteral("OBSERVAÇÕES DO CONTRIBUINTE"), fNegrito, Qt::AlignLeft);
    if (!c.InfAdic.infCpl.isEmpty()) {
        QFont f = fCourier;
        f.setBold(true);
        // Semicolons in the free text stand for line breaks.
        bloco(QString(c.InfAdic.infCpl).replace(QLatin1Char(';'), QLatin1Char('\n')), f, Qt::AlignLeft);
    }
    if (c.Total.vCFeLei12741 > Currency()) {
        // Two calls share one row, so that the label is in the normal font and the amount in bold.
        // Each call advances the cursor, so it is set back by one line in between.
        par(QStringLiteral("Valor aproximado dos Tributos deste Cupom"), QString(), fDado);
        by -= report::lineHeight(fDado);
        par(QString(), dinheiro(c.Total.vCFeLei12741), fNegrito);
        bloco(QStringLiteral("(Conforme Lei Fed. 12.741/2012)"), fLegenda, Qt::AlignLeft);
    }
    // In the side layout this note goes beside the QR code instead, and a summary has no items for
    // it to refer to.
    if (!resumido && !lateral)
        bloco(kNotaItens, fLegenda, Qt::AlignLeft);
}

// Prints serial number and date as centred rows; the side layout carries both beside the QR code.
// The label ends 16 units left of the centre and the number starts there, so the pair looks
// centred although label and number differ in font.
void LayoutSAT::painelSAT(int serie, const QDate& data, const QTime& hora) {
    if (lateral)
        return;
    const double lh = report::lineHeight(fNegrito);
    texto(0, 0, largura / 2 - 16, lh, QStringLiteral("SAT N°: "),
          estilo(fDado, Qt::AlignRight | Qt::AlignTop));
    texto(largura / 2 - 16, 0, largura / 2 + 16, lh, SerieSATFormatada(serie),
          estilo(fNegrito, Qt::AlignLeft | Qt::AlignTop));
    by += lh;
    bloco(DataHoraExtrato(data, hora), fDado);
}

// Prints the key as text and as two bar codes, one above the other. The first holds digits 1 to 22
// and the second digits 23 to 44, so both are needed to read the whole key.
void LayoutSAT::chaveEBarras(const QString& chave) {
    bloco(OrtaDFeUtil::FormatarChaveAcesso(chave), fChave);
    const double w = largura - 20;
    // Each bar code starts 1 unit down and is 26 high. Advancing by 29 and then 31 leaves 2 units
    // between them and 4 below.
    barras(10, 1, w, 26, chave.left(22));
    by += 29;
    barras(10, 1, w, 26, chave.mid(22, 22));
    by += 31;
}

void LayoutSAT::painelQR(const QString& conteudo, const QString& textoLateral) {
    // Even with the QR code switched off, the side text has to be printed, now over the full
    // width: in this layout the rows for the same data were skipped.
    if (!d.ImprimeQRCode) {
        if (lateral)
            bloco(textoLateral, fLegenda, Qt::AlignLeft);
        return;
    }
    if (lateral) {
        // The code takes the left half less a gap of 4, and the text takes the right half. At
        // width 280 the code is 136 wide.
        const double lado = largura / 2 - 4;
        const double inicio = by;
        qrCode(conteudo, 0, lado);
        by = inicio;
        bloco(textoLateral, fLegenda, Qt::AlignLeft, largura / 2, largura / 2);
        by = qMax(by, inicio + lado) + 2;
        return;
    }
    // Without side text the code is centred and at most 150 wide: at width 280 it starts at 65. On
    // narrower paper it fills the width.
    const double lado = qMin(largura, 150.0);
    qrCode(conteudo, (largura - lado) / 2, lado);
    by += lado + 2;
}

void LayoutSAT::rodapeFinal(bool comMensagem) {
    regua();
    if (comMensagem && !lateral)
        bloco(d.MsgAppQRCode, fLegenda);
    QStringList sh;
    if (!d.Sistema.isEmpty())
        sh << d.Sistema;
    if (!d.Site.isEmpty())
        sh << d.Site;
    bloco(sh.join(QLatin1Char('\n')), fCourier);
    by += qMax(0, d.EspacoFinal);
}

// Joins document and name as "document - name", or gives whichever exists. The text for an
// unidentified consumer needs both to be missing and ImprimeCPFNaoInformado on. An empty result
// makes the callers leave out the consumer section.
QString LayoutSAT::textoConsumidorLateral() const {
    const QString doc = c.Dest.CNPJCPF.trimmed();
    QString t;
    if (!c.Dest.xNome.trimmed().isEmpty())
        t = c.Dest.xNome.trimmed();
    else if (d.ImprimeCPFNaoInformado && doc.isEmpty())
        t = kNaoIdentificado;
    if (!doc.isEmpty())
        t = FormatarCNPJCPF(doc) + (t.isEmpty() ? QString() : QStringLiteral(" - ") + t);
    return t;
}

// Prints the sale receipt. The summary differs by having a rule in place of the items and by
// leaving out the note on item taxes.
void LayoutSAT::venda(bool resumido) {
    cabecalho(false);
    consumidor(QStringLiteral("CPF/CNPJ Consumidor: "));
    if (!resumido)
        itens();
    else
        regua();
    totais();
    pagamentos();
    observacoes(resumido);
    regua();
    painelSAT(c.ide.nserieSAT, c.ide.dEmi, c.ide.hEmi);
    chaveEBarras(c.infCFe.ID);
    QString lado;
    if (lateral) {
        const QString cons = textoConsumidorLateral();
        if (!cons.isEmpty())
            lado += QStringLiteral("Consumidor\n") + cons + QStringLiteral("\n\n");
        lado += QStringLiteral("N° Série SAT ") + SerieSATFormatada(c.ide.nserieSAT) + QLatin1Char('\n') +
                DataHoraExtrato(c.ide.dEmi, c.ide.hEmi) + QStringLiteral("\n\n") + d.MsgAppQRCode;
        if (!resumido)
            lado += QStringLiteral("\n") + kNotaItens;
    }
    painelQR(TOrtaSATExtratoClass::CalcularConteudoQRCode(c.infCFe.ID, QDateTime(c.ide.dEmi, c.ide.hEmi),
                                                          c.Total.vCFe, c.Dest.CNPJCPF,
                                                          c.ide.assinaturaQRCODE),
             lado);
    rodapeFinal(true);
}

// Prints two parts, the cancelled sale and then the cancellation, each with its own SAT data, key,
// bar codes and QR code. c remains the sale throughout and k is the cancellation, which Preparar()
// has checked for null.
void LayoutSAT::cancelamento() {
    const TCFeCanc& k = *d.CFeCanc();
    cabecalho(true);
    regua();
    bloco(QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO"), fNegrito);
    consumidor(QStringLiteral("CPF/CNPJ Consumidor: "));
    par(QStringLiteral("TOTAL R$   "), dinheiro(c.Total.vCFe), fNegrito);
    regua();
    painelSAT(c.ide.nserieSAT, c.ide.dEmi, c.ide.hEmi);
    chaveEBarras(c.infCFe.ID);
    QString lado;
    if (lateral) {
        const QString cons = textoConsumidorLateral();
        if (!cons.isEmpty())
            lado += QStringLiteral("Consumidor\n") + cons + QStringLiteral("\n\n");
        lado += QStringLiteral("N° Série SAT ") + SerieSATFormatada(c.ide.nserieSAT) + QLatin1Char('\n') +
                DataHoraExtrato(c.ide.dEmi, c.ide.hEmi) + QStringLiteral("\n\n") + d.MsgAppQRCode;
    }
    painelQR(TOrtaSATExtratoClass::CalcularConteudoQRCode(c.infCFe.ID, QDateTime(c.ide.dEmi, c.ide.hEmi),
                                                          c.Total.vCFe, c.Dest.CNPJCPF,
                                                          c.ide.assinaturaQRCODE),
             lado);
    regua();
    bloco(QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO"), fNegrito);
    painelSAT(k.ide.nserieSAT, k.ide.dEmi, k.ide.hEmi);
    chaveEBarras(k.infCFe.ID);
    // The consumer and the app message already stand beside the first code, so this text holds
    // only the SAT number and date.
    const QString ladoCanc = lateral ? QStringLiteral("N° Série SAT ") + SerieSATFormatada(k.ide.nserieSAT) +
                                           QLatin1Char('\n') + DataHoraExtrato(k.ide.dEmi, k.ide.hEmi)
                                     : QString();
    painelQR(TOrtaSATExtratoClass::CalcularConteudoQRCode(k.infCFe.ID, QDateTime(k.ide.dEmi, k.ide.hEmi),
                                                          k.Total.vCFe, k.Dest.CNPJCPF,
                                                          k.ide.assinaturaQRCODE),
             ladoCanc);
    rodapeFinal(true);
}

} // namespace

TOrtaSATExtratoReportClass::TOrtaSATExtratoReportClass() {
    MargemInferior = 4;
    MargemSuperior = 2;
    MargemEsquerda = 2;
    MargemDireita = 2;
}

// Builds the report's name, which is also the default file name, by joining the key's groups with
// underscores. An invalid key raises, and because Preparar() calls this for every output, it stops
// printing and preview as well.
QString TOrtaSATExtratoFortes::FormatarTitulo(const QString& prefixo, const QString& chave) {
    // The key names files: only the 44 digits of a real key may reach a path.
    if (!chaveValida(chave))
        throw EOrtaSATErro(QStringLiteral("Chave de acesso do CF-e inválida: deve ter 44 dígitos"));
    return prefixo + QLatin1Char('-') +
           OrtaDFeUtil::FormatarChaveAcesso(chave).replace(QLatin1Char(' '), QLatin1Char('_'));
}

// Builds the report without sending it anywhere. Null documents are rejected before LayoutSAT,
// which dereferences them; the cancellation is required only for its own layout.
report::PreparedReport TOrtaSATExtratoFortes::Preparar() {
    if (!CFe())
        throw EOrtaSATErro(QStringLiteral("Nenhum CFe carregado na memória"));
    const bool canc = LayOut() == TOrtaSATExtratoLayOut::lCancelamento;
    if (canc && !CFeCanc())
        throw EOrtaSATErro(QStringLiteral("Nenhum CFeCanc carregado na memória"));
    report::ReportForm form;
    TDFeReportFortes::AjustarMargem(form, *this);
    report::PreparedReport rep;
    rep.name = canc ? FormatarTitulo(QStringLiteral("CFeCan"), CFeCanc()->infCFe.ID)
                    : FormatarTitulo(QStringLiteral("CFe"), CFe()->infCFe.ID);
    rep.title = rep.name;
    LayoutSAT layout(*this, rep, form);
    if (canc)
        layout.cancelamento();
    else
        layout.venda(LayOut() == TOrtaSATExtratoLayOut::lResumido);
    layout.fechar();
    return rep;
}

// Chooses the output. A stream takes precedence over Filtro and always receives a PDF.
void TOrtaSATExtratoFortes::imprimir() {
    const report::PreparedReport r = Preparar();
    if (Stream()) {
        // The engine writes files: the PDF goes through a private temporary folder into the stream.
        QTemporaryDir tmp;
        if (!tmp.isValid())
            throw report::ReportError(QStringLiteral("Erro ao gerar PDF. Pasta temporária indisponível"));
        const QString arq = tmp.filePath(QStringLiteral("extrato.pdf"));
        r.writePdf(arq);
        // Declared after tmp, so the file is closed before the temporary folder is removed.
        QFile f(arq);
        if (!f.open(QIODevice::ReadOnly) || Stream()->write(f.readAll()) < 0)
            throw report::ReportError(
                QStringLiteral("Erro ao gerar PDF. Não foi possível gravar no destino"));
        return;
    }
    switch (Filtro) {
    case TOrtaSATExtratoFiltro::fiNenhum: {
        // The form used in Preparar() is local to it, so the print needs one of its own, with
        // margins and printer settings applied.
        report::ReportForm form;
        TDFeReportFortes::AjustarMargem(form, *this);
        TDFeReportFortes::AjustarReport(form, *this, impressora());
        if (MostraPreview) {
            if (!impressora().canPreview())
                throw report::ReportError(
                    QStringLiteral("Visualização do extrato indisponível sem janelas."));
            impressora().preview(r);
            return;
        }
        impressora().print(r, form);
        return;
    }
    case TOrtaSATExtratoFiltro::fiPDF:
    case TOrtaSATExtratoFiltro::fiHTML: {
        // Cleared before writing and set again only after success, so a failed export does not
        // leave the path of an earlier one.
        setArquivoPDF(QString());
        const bool html = Filtro == TOrtaSATExtratoFiltro::fiHTML;
        QString nome = NomeDocumento().isEmpty() ? r.name : NomeDocumento();
        // A name without a slash goes under PathPDF(), joined as it stands with no separator
        // added. A name with a slash is taken as a path already.
        if (!nome.contains(QLatin1Char('/')))
            nome = PathPDF() + nome;
        // The filter's extension takes the place of the one given.
        const qsizetype barra = nome.lastIndexOf(QLatin1Char('/'));
        const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
        // Only a dot inside the file name counts. "saida/nota.txt" becomes "saida/nota" before the
        // new extension, while a dot in a folder or at the very start of the name, as in ".nota",
        // cuts nothing.
        if (ponto > barra + 1)
            nome.truncate(ponto);
        report::PdfFilter filtro;
        TDFeReportFortes::AjustarFiltroPDF(filtro, *this,
                                           nome + (html ? QStringLiteral(".html") : QStringLiteral(".pdf")));
        if (html)
            r.writeHtml(filtro.fileName);
        else
            r.writePdf(filtro.fileName);
        setArquivoPDF(filtro.fileName);
        return;
    }
    default:
        // SVG and PNG have no filter for this report: the print ends without output.
        return;
    }
}

// The base call must come first: it records the document and layout that imprimir() reads.
void TOrtaSATExtratoFortes::ImprimirExtrato(TCFe* ACFe) {
    TOrtaSATExtratoClass::ImprimirExtrato(ACFe);
    imprimir();
}

void TOrtaSATExtratoFortes::ImprimirExtratoResumido(TCFe* ACFe) {
    TOrtaSATExtratoClass::ImprimirExtratoResumido(ACFe);
    imprimir();
}

void TOrtaSATExtratoFortes::ImprimirExtratoCancelamento(TCFe* ACFe, TCFeCanc* ACFeCanc) {
    TOrtaSATExtratoClass::ImprimirExtratoCancelamento(ACFe, ACFeCanc);
    imprimir();
}

void TOrtaSATExtratoFortes::imprimirStream() {
    // PDF into the stream whatever the filter; the filter is back and the stream forgotten afterwards.
    const TOrtaSATExtratoFiltro filtro = Filtro;
    Filtro = TOrtaSATExtratoFiltro::fiPDF;
    try {
        imprimir();
    } catch (...) {
        Filtro = filtro;
        // As long as a stream is held, imprimir() writes to it before looking at Filtro, so it is
        // dropped on failure as well as on success.
        EsquecerStream();
        throw;
    }
    Filtro = filtro;
    EsquecerStream();
}

void TOrtaSATExtratoFortes::ImprimirExtrato(QIODevice* AStream, TCFe* ACFe) {
    TOrtaSATExtratoClass::ImprimirExtrato(AStream, ACFe);
    imprimirStream();
}

void TOrtaSATExtratoFortes::ImprimirExtratoResumido(QIODevice* AStream, TCFe* ACFe) {
    TOrtaSATExtratoClass::ImprimirExtratoResumido(AStream, ACFe);
    imprimirStream();
}

void TOrtaSATExtratoFortes::ImprimirExtratoCancelamento(QIODevice* AStream, TCFe* ACFe, TCFeCanc* ACFeCanc) {
    TOrtaSATExtratoClass::ImprimirExtratoCancelamento(AStream, ACFe, ACFeCanc);
    imprimirStream();
}

} // namespace ortaga::fiscal::sat
