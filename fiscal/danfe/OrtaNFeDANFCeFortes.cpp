/*
 * Lays out the NFC-e receipt for a paper roll and sends it to the preview, the printer or PDF
 * files. Preparar builds a LayoutNFCe over an empty PreparedReport, runs either venda or
 * cancelamento, then fechar, which sizes the single page. The layout works from top to bottom:
 * each block draws at the current position and then moves by down by its height, so the order of
 * calls is the order on paper. The print and PDF operations choose the documents, and DadosQRCode
 * and UrlConsulta prefer what the document carries to what the linked component can build.
 */
#include "OrtaNFeDANFCeFortes.h"

#include "DANFeInterno.h"
#include "DANFeRLRetrato.h"
#include "DFeReportFortes.h"
#include "DesenhoRelatorio.h"
#include "OrtaDFeUtil.h"
#include "OrtaNFeNotasFiscais.h"
#include "ReportControls.h"
#include "ReportError.h"
#include "TextoImpressao.h"
#include "ufuncoes.h"

#include <QSet>

namespace ortaga::fiscal::danfe {

using namespace ortaga::fiscal::nfe;
using internal::kMmPorPx;

namespace {

// Rule E: the emitter's address on one line.
QString enderecoEmitente(const TNFe& n) {
    // Each part brings its own separator in front, so a missing one leaves no stray comma or dash:
    // "Rua A", "10", no complement, "Centro", "Recife", "PE" gives "Rua A, 10 Centro - Recife -
    // PE".
    const TenderEmit& e = n.Emit.EnderEmit;
    QString r = e.xLgr;
    if (!e.nro.isEmpty())
        r += QStringLiteral(", ") + e.nro;
    if (!e.xCpl.isEmpty())
        r += QLatin1Char(' ') + e.xCpl;
    if (!e.xBairro.isEmpty())
        r += QLatin1Char(' ') + e.xBairro;
    if (!e.xMun.isEmpty())
        r += QStringLiteral(" - ") + e.xMun;
    if (!e.UF.isEmpty())
        r += QStringLiteral(" - ") + e.UF;
    // The CEP is a number here, and 0 means that none was given.
    if (e.CEP > 0)
        r += QLatin1Char(' ') + FormatarCEPDanfe(e.CEP);
    if (!e.fone.isEmpty())
        r += QStringLiteral(" Fone: ") + FormatarFoneDanfe(e.fone);
    if (!n.Emit.IE.isEmpty())
        r += QStringLiteral(" I.E.: ") + n.Emit.IE;
    return r;
}

// A foreign id wins over CNPJCPF. After that the length decides: a CPF has 11 digits and a CNPJ
// 14, so the limit of 12 parts them.
QString linhaConsumidor(const TNFe& n) {
    const QString doc = n.Dest.CNPJCPF.trimmed();
    if (!n.Dest.idEstrangeiro.isEmpty())
        return QStringLiteral("CONSUMIDOR Id. Estrangeiro: ") + n.Dest.idEstrangeiro;
    if (doc.isEmpty())
        return QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
    if (doc.size() < 12)
        return QStringLiteral("CONSUMIDOR CPF: ") + FormatarCPF(digitos(doc));
    return QStringLiteral("CONSUMIDOR CNPJ: ") + FormatarCNPJ(digitos(doc));
}

QString enderecoConsumidor(const TNFe& n) {
    const TEnderDest& e = n.Dest.EnderDest;
    return juntar({e.xLgr, e.nro, e.xCpl, e.xBairro, e.xMun});
}

// True in the same case in which linhaConsumidor prints "NÃO IDENTIFICADO"; callers use it to
// leave the name out. Keep the two tests in step.
bool semDocumentoConsumidor(const TNFe& n) {
    return n.Dest.idEstrangeiro.isEmpty() && n.Dest.CNPJCPF.trimmed().isEmpty();
}

// Serves one receipt. It holds references to the component, the document and the output report, so
// all three must outlive it. Call venda or cancelamento once, and fechar after it.
class LayoutNFCe : public internal::Desenho {
public:
    LayoutNFCe(TOrtaNFeDANFCeFortes& danfe, const TNFe& nota, report::PreparedReport& saida,
               const report::ReportForm& form)
        : Desenho(saida, form), d(danfe), n(nota), margens(form) {
        // The roll's width is in pixels and the margins are in millimetres, hence the division by
        // kMmPorPx. This replaces the 260 given at the declaration.
        largura = d.LarguraBobina - (form.marginLeft + form.marginRight) / kMmPorPx;
        familia = QStringLiteral("Arial");
        fLegenda = fonte(5.25);
        fDado = fonte(6);
        fTitulo = fonte(6, true);
        fNegrito = fonte(6, true);
        fGrande = fonte(9, true);
        // The item lines use the font set in the component; the other texts use the Arial fonts
        // above.
        fItem = d.FonteLinhaItem;
        // The one page must exist before anything is drawn, because items such as the QR modules
        // are appended to the current page.
        rep.pages.append(QList<report::PreparedItem>());
        paginaAtual = 0;
    }

    void venda();
    void cancelamento();
    void fechar();

private:
    QFont fonte(double pt, bool negrito = false) const {
        QFont q(familia);
        q.setPointSizeF(pt);
        q.setBold(negrito);
        return q;
    }
    // A block of text across the roll, broken into the lines that fit.
    void bloco(const QString& t, const QFont& f, int alinhamento = Qt::AlignHCenter,
               const QColor& cor = Qt::black) {
        // Blank text draws nothing and takes no height. Callers rely on this and pass optional
        // texts, such as contingencia(), without testing them.
        if (t.trimmed().isEmpty())
            return;
        // Lines are broken 4 pixels short of the box width, so a broken line fits in its box. The
        // height is the line height times the number of lines: 3 lines of 10 pixels move the
        // position by 30.
        const QStringList linhas = report::wrapText(t, f, largura - 4);
        const double lh = report::lineHeight(f);
        texto(0, 0, largura, lh * linhas.size(), linhas.join(QLatin1Char('\n')),
              estilo(f, alinhamento | Qt::AlignTop, false, cor));
        by += lh * linhas.size();
    }
    // A caption on the left and its value on the right, on one line.
    void par(const QString& esquerda, const QString& direita, const QFont& f) {
        // The two boxes overlap in the middle: on a width of 260 the caption has 0 to 169 and the
        // value 91 to 260, so either one may be the long one. The position moves once, since both
        // share a line.
        const double lh = report::lineHeight(f);
        texto(0, 0, largura * 0.65, lh, esquerda, estilo(f, Qt::AlignLeft | Qt::AlignTop));
        texto(largura * 0.35, 0, largura * 0.65, lh, direita, estilo(f, Qt::AlignRight | Qt::AlignTop));
        by += lh;
    }
    // The line sits in the middle of a strip 4 pixels high, which leaves space above and below it.
    void regua() {
        linha(0, 2, largura, 2);
        by += 4;
    }
    void emitente();
    void itens();
    void ajustes(int i);
    void totais();
    void chave(bool titulo);
    QStringList identificacao(bool quebras) const;
    QString mensagemFiscal() const;
    QString contingencia() const;
    QString tributos() const;
    QString observacoes() const;
    void qrCode(double x, double lado);
    void rodapeSistema();

    TOrtaNFeDANFCeFortes& d;
    const TNFe& n;
    // A copy of the form, kept because fechar needs its bottom margin after the drawing is done.
    report::ReportForm margens;
    double largura = 260;
    QString familia;
    QFont fNegrito, fGrande, fItem;
};

void LayoutNFCe::emitente() {
    report::ImageControl img;
    const bool temLogo = TDFeReportFortes::CarregarLogo(img, d.Logo);
    QStringList textos;
    const double w = d.TamanhoLogoWidth, h = d.TamanhoLogoHeight;
    // A side logo needs both the option and a picture that loaded; otherwise x is 0 and the text
    // gets the full width.
    const bool lateral = temLogo && d.ImprimeLogoLateral;
    if (temLogo && !lateral) {
        // A logo on top is centred, so a width of 80 on 260 starts at 90. It moves the position
        // before the text starts.
        imagem((largura - w) / 2, 0, w, h, img.picture, !d.ExpandeLogoMarca);
        by += h + 2;
    }
    // Top of the text block, kept so that the side logo can be drawn level with the first line
    // once the text's height is known.
    const double inicio = by;
    const double x = lateral ? w + 4 : 0;
    const double wt = largura - x;
    // Same rule as bloco, but for the column that starts at x, so the lines are broken to what the
    // side logo leaves free.
    auto linha_ = [&](const QString& t, const QFont& f) {
        if (t.trimmed().isEmpty())
            return;
        const QStringList ls = report::wrapText(t, f, wt - 4);
        const double lh = report::lineHeight(f);
        texto(x, 0, wt, lh * ls.size(), ls.join(QLatin1Char('\n')),
              estilo(f, (lateral ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop));
        by += lh * ls.size();
    };
    if (d.ImprimeNomeFantasia)
        linha_(n.Emit.xFant, fGrande);
    linha_(QStringLiteral("CNPJ: ") + FormatarCNPJ(digitos(n.Emit.CNPJCPF)) + QLatin1Char(' ') + n.Emit.xNome,
           fDado);
    linha_(enderecoEmitente(n), fDado);
    if (lateral) {
        // The position goes back to the top for the logo and then to the lower of the two ends:
        // text ending 45 below the start beside a logo 60 high leaves it 60 below.
        const double fim = by;
        by = inicio;
        imagem(0, 0, w, h, img.picture, true);
        by = qMax(fim, inicio + h);
    }
    by += 2;
}

void LayoutNFCe::itens() {
    // The legend is spaced out for the same bold copy of the item font that bloco prints it with;
    // measuring with another font would shift the captions.
    const QString legenda = TDFeReportFortes::EspacejarTextoGrafico(
        QStringLiteral("#|Cód|Descrição|Qtd|Un|Vl Unit.|Vl Total"), int(largura - 10), [&] {
            QFont f = fItem;
            f.setBold(true);
            return f;
        }());
    QFont itemNegrito = fItem;
    itemNegrito.setBold(true);
    bloco(legenda, itemNegrito, Qt::AlignLeft);
    const double lh = report::lineHeight(fItem);
    for (int i = 0; i < n.Det.Count(); ++i) {
        const TProd& p = n.Det[i].Prod;
        // An item without a number of its own takes its position in the list, counted from 1 and
        // padded to three digits, as in "003".
        const QString num = IntToStrZero(p.nItem > 0 ? p.nItem : i + 1, 3);
        const QString codigo = d.ManterCodigo(p.cEAN, p.cProd);
        // Decimals are not forced here, so a whole quantity prints as "2", while a fractional one
        // gets the configured places.
        const QString qtd = d.FormatarQuantidade(p.qCom, false);
        const QString vun = d.FormatarValorUnitario(p.vUnCom);
        const QString total = FormatFloatBr(p.vProd);
        // The description cut or padded until the line fills the memo.
        auto ajustada = [&](const QString& antes, const QString& depois) {
            // On a width of 260 the target is 220. The description starts at 10 characters and
            // grows by one until the full line reaches the target, so the quantity and total
            // placed after it end near the right edge. A roll too narrow for a target gives an
            // empty line, which bloco skips.
            const double alvo = largura - 40;
            if (alvo <= 0)
                return QString();
            const QString desc = p.xProd.trimmed();
            QString linha;
            for (int k = 10; k < 500; ++k) {
                linha = antes + PadRight(desc, k) + depois;
                if (report::textWidth(linha, fItem) >= alvo)
                    break;
            }
            return linha;
        };
        QString linha1, linha2;
        // There are three forms, and the one-line form wins if both options are on. One line fits
        // everything beside a cut description; two lines cut the description to one line and put
        // the values below; otherwise the description prints in full, wraps, and brings the item's
        // additional information with it.
        if (d.ImprimeEmUmaLinha) {
            linha1 = ajustada(num + QLatin1Char(' ') + codigo + QLatin1Char(' '),
                              QLatin1Char(' ') + qtd + QLatin1Char(' ') + p.uCom.trimmed() +
                                  QStringLiteral(" X ") + vun + QLatin1Char(' ') + total);
        } else {
            if (d.ImprimeEmDuasLinhas) {
                linha1 = ajustada(num + QLatin1Char(' ') + codigo + QLatin1Char(' '), QString());
            } else {
                linha1 = num + QLatin1Char(' ') + codigo + QLatin1Char(' ') + p.xProd.trimmed();
                const QString inf = d.ManterinfAdProd(n, i);
                if (!inf.trimmed().isEmpty())
                    linha1 += inf;
            }
            // Quantity, unit and unit price are spaced to fit in 70 percent of the width, less 10
            // pixels; the total takes the remaining 30 percent.
            linha2 = TDFeReportFortes::EspacejarTextoGrafico(QStringLiteral("| ") + qtd + QLatin1Char('|') +
                                                                 p.uCom.trimmed() + QStringLiteral(" X ") +
                                                                 vun + QLatin1Char('|'),
                                                             int(largura * 0.7 - 10), fItem);
        }
        bloco(linha1, fItem, Qt::AlignLeft);
        // linha2 is empty in the one-line form, whose first line already holds the total.
        if (!linha2.isEmpty()) {
            texto(0, 0, largura * 0.7, lh, linha2, estilo(fItem, Qt::AlignLeft | Qt::AlignTop));
            texto(largura * 0.7, 0, largura * 0.3, lh, total, estilo(fItem, Qt::AlignRight | Qt::AlignTop));
            by += lh;
        }
        ajustes(i);
    }
    by += 2;
}

// Prints the item's discount, freight and surcharges, with the net value after the last of them
// that applies. Products 50, discount 5, freight 4 and surcharges 2 give three adjustment lines
// and one "Valor Líquido" of 51.
void LayoutNFCe::ajustes(int i) {
    if (!d.ImprimeDescAcrescItem)
        return;
    const TProd& p = n.Det[i].Prod;
    const Currency desconto = d.CalcularValorDescontoItem(n, i);
    const Currency outros = p.vSeg + p.vOutro;
    if (desconto > Currency()) {
        par(QStringLiteral("Desconto"), FormatFloatBr(desconto, QStringLiteral("-,0.00")), fItem);
        // Freight or a surcharge still to come holds the net value back, so no intermediate net is
        // printed.
        if (!(p.vFrete + outros > Currency()))
            par(QStringLiteral("Valor Líquido"), FormatFloatBr(d.CalcularValorLiquidoItem(n, i, TVLDesconto)),
                fItem);
    }
    if (p.vFrete > Currency()) {
        par(QStringLiteral("Frete"), FormatFloatBr(p.vFrete, QStringLiteral("+,0.00")), fItem);
        // The freight term also adds insurance, but insurance is part of outros, and a positive
        // outros leaves the net value to the next block.
        if (!(outros > Currency()))
            par(QStringLiteral("Valor Líquido"),
                FormatFloatBr(d.CalcularValorLiquidoItem(n, i, TVLFrete | TVLDesconto)), fItem);
    }
    if (outros > Currency()) {
        par(QStringLiteral("Acréscimo"), FormatFloatBr(outros, QStringLiteral("+,0.00")), fItem);
        par(QStringLiteral("Valor Líquido"),
            FormatFloatBr(d.CalcularValorLiquidoItem(n, i, TVLFrete | TVLDesconto | TVLOutros | TVLSeguros)),
            fItem);
    }
}

void LayoutNFCe::totais() {
    const TICMSTot& t = n.Total.ICMSTot;
    // This counts item lines, not units: one line with a quantity of 12 counts as 1.
    par(QStringLiteral("QTD. TOTAL DE ITENS"), IntToStrZero(n.Det.Count(), 3), fNegrito);
    // Goods and services are added up before any discount or surcharge; the amount to pay further
    // down is read from the document's vNF and not computed here.
    par(QStringLiteral("VALOR TOTAL R$"), FormatFloatBr(t.vProd + n.Total.ISSQNtot.vServ), fNegrito);
    // Includes the exempted ICMS when the component shows it as a discount, the same rule as for
    // the items.
    const Currency desc = d.CalcularValorDescontoTotal(n);
    if (desc > Currency())
        par(QStringLiteral("Descontos R$"), QLatin1Char('-') + FormatFloatBr(desc), fDado);
    if (t.vFrete > Currency())
        par(QStringLiteral("Frete R$"), QLatin1Char('+') + FormatFloatBr(t.vFrete), fDado);
    if (t.vSeg + t.vOutro > Currency())
        par(QStringLiteral("Acréscimos R$"), QLatin1Char('+') + FormatFloatBr(t.vSeg + t.vOutro), fDado);
    if (t.vFrete + t.vSeg + t.vOutro > Currency() || t.vDesc > Currency())
        par(QStringLiteral("VALOR A PAGAR R$"), FormatFloatBr(t.vNF), fNegrito);
    par(QStringLiteral("FORMA DE PAGAMENTO"), QStringLiteral("Valor Pago"), fNegrito);
    // One line per payment, in the document's order.
    for (int i = 0; i < n.pag.Count(); ++i)
        par(d.ManterDescricaoPagamentos(n.pag[i]), FormatFloatBr(n.pag[i].vPag), fDado);
    // The document's change, or the setting when the document has none.
    const Currency troco = n.pag.vTroco.isZero() ? d.vTroco : n.pag.vTroco;
    if (troco > Currency())
        par(QStringLiteral("Troco R$"), FormatFloatBr(troco), fDado);
    by += 2;
}

void LayoutNFCe::chave(bool titulo) {
    // cancelamento passes false because it prints this caption itself, in the regular font.
    if (titulo)
        bloco(QStringLiteral("Consulte pela Chave de Acesso em"), fNegrito);
    // The memo is not drawn. It carries the address, the width and a starting size of 9.75 into
    // DiminuirFonteSeNecessario, and bloco then prints with the font found in it afterwards.
    report::MemoControl memo;
    memo.font = fonte(9.75);
    memo.lines = QStringList{d.UrlConsulta(n)};
    memo.clientWidth = int(largura - 4);
    TDFeReportFortes::DiminuirFonteSeNecessario(memo, 5);
    bloco(memo.lines.first(), memo.font);
    // A normal receipt with no status yet gets a red notice in place of its key. One issued in
    // contingency shows the key even before authorization.
    if (n.Ide.tpEmis == TOrtaTipoEmissao::teNormal && n.procNFe.cStat == 0)
        bloco(QStringLiteral("NFC-E NÃO ENVIADA PARA SEFAZ"), fNegrito, Qt::AlignHCenter, Qt::red);
    else
        bloco(OrtaDFeUtil::FormatarChaveAcesso(digitos(n.infNFe.ID)), fDado);
    by += 2;
}

// With quebras the parts come back as separate entries, one for each line of the narrow side
// column; without it they form one entry for the full width.
QStringList LayoutNFCe::identificacao(bool quebras) const {
    const QString numero =
        d.FormatarNumeroDocumento ? IntToStrZero(n.Ide.nNF, 9) : QString::number(n.Ide.nNF);
    // The copy is named just while there is no protocol. Afterwards via is empty, and in the
    // separate form it remains as an empty entry that venda removes.
    const QString via = n.procNFe.nProt.isEmpty()
                            ? QStringLiteral(" Via ") +
                                  (d.ViaConsumidor ? QStringLiteral("Consumidor") : QStringLiteral("Empresa"))
                            : QString();
    QStringList r;
    if (quebras)
        r << QStringLiteral("NFC-e nº ") + numero + QLatin1Char(' ')
          << QStringLiteral("Série ") + IntToStrZero(n.Ide.serie, 3) + QLatin1Char(' ')
          << dataHora(n.Ide.dEmi) << via.trimmed();
    else
        r << QStringLiteral("NFC-e nº ") + numero + QLatin1Char(' ') + QStringLiteral("Série ") +
                 IntToStrZero(n.Ide.serie, 3) + QLatin1Char(' ') + dataHora(n.Ide.dEmi) + via;
    return r;
}

// Empty for normal issue and as soon as a protocol exists, so printing again after authorization
// drops the notice.
QString LayoutNFCe::contingencia() const {
    if (n.Ide.tpEmis != TOrtaTipoEmissao::teNormal && n.procNFe.nProt.isEmpty())
        return QStringLiteral("EMITIDA EM CONTINGÊNCIA\nPendente de Autorização");
    return QString();
}

QString LayoutNFCe::mensagemFiscal() const {
    QStringList r;
    if (n.Ide.tpAmb == TOrtaTipoAmbiente::taHomologacao)
        r << QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO") << QStringLiteral("SEM VALOR FISCAL");
    if (!n.procNFe.xMsg.trimmed().isEmpty())
        r << n.procNFe.xMsg;
    return r.join(QLatin1Char('\n'));
}

// Split amounts come from the component's three fields, the single total from the document. With
// the split option on and amounts 3, 2 and 1, the line shows a total of 6 and each part; if they
// add up to nothing, the document's total is used, and if that is zero too, nothing prints.
QString LayoutNFCe::tributos() const {
    if (d.ImprimeTributos == TpcnTributos::trbNenhum)
        return QString();
    const Currency soma = d.vTribFed + d.vTribEst + d.vTribMun;
    if (d.ImprimeTributos == TpcnTributos::trbSeparadamente && soma > Currency())
        return QStringLiteral(
                   "Tributos Incidentes Lei Federal 12.741/12 - Total R$ %1 Federal R$ %2 Estadual R$ %3 "
                   "Municipal R$ %4")
            .arg(FormatFloatBr(soma), FormatFloatBr(d.vTribFed), FormatFloatBr(d.vTribEst),
                 FormatFloatBr(d.vTribMun));
    if (n.Total.ICMSTot.vTotTrib > Currency())
        return QStringLiteral("Tributos Totais Incidentes(Lei Federal 12.741/12): R$ ") +
               FormatFloatBr(n.Total.ICMSTot.vTotTrib);
    return QString();
}

QString LayoutNFCe::observacoes() const {
    QStringList r;
    const QString quebra = d.CaractereQuebraDeLinha();
    if (d.ImprimeInfContr)
        for (int i = 0; i < n.InfAdic.obsCont.Count(); ++i)
            r << QString(n.InfAdic.obsCont[i].xCampo + QStringLiteral(": ") + n.InfAdic.obsCont[i].xTexto)
                     .replace(quebra, QStringLiteral("\n"));
    if (!n.InfAdic.infCpl.isEmpty())
        r << QString(n.InfAdic.infCpl).replace(quebra, QStringLiteral("\n"));
    // A delivery street is what switches this section on; the other address parts alone do not.
    if (!n.Entrega.xLgr.isEmpty()) {
        r << QStringLiteral("INFORMAÇÕES SOBRE A ENTREGA");
        if (!n.Dest.xNome.isEmpty())
            r << n.Dest.xNome;
        const QString end = juntar(
            {n.Entrega.xLgr, n.Entrega.nro, n.Entrega.xCpl, n.Entrega.xBairro, n.Entrega.xMun, n.Entrega.UF});
        if (!end.isEmpty())
            r << end;
    }
    return r.join(QLatin1Char('\n'));
}

// x and lado are in pixels and are converted, because the modules come back as rectangles in
// millimetres. Each one is added to the page as a black rectangle. The position does not move, so
// the caller must add the height.
void LayoutNFCe::qrCode(double x, double lado) {
    for (const QRectF& m :
         report::qrCodeModules(d.DadosQRCode(n), mm(x, 0, 0, 0).topLeft(), lado * kMmPorPx)) {
        report::PreparedItem it;
        it.kind = report::PreparedItem::Rect;
        it.rect = m;
        it.fill = Qt::black;
        it.penWidth = 0;
        pagina().append(std::move(it));
    }
}

void LayoutNFCe::rodapeSistema() {
    QFont f = fonte(6, true);
    f.setItalic(true);
    const QString credito = d.Sistema.isEmpty() ? QStringLiteral("Ortaga - sistema de gestão comercial")
                                                : d.Sistema + QString(8, QLatin1Char(' '));
    const double lh = report::lineHeight(f);
    texto(0, 0, largura, lh, credito, estilo(f, Qt::AlignRight | Qt::AlignTop));
    by += lh + qMax(0, d.EspacoFinal);
}

// Draws the sale receipt: issuer, items, totals and key across the roll, then the consumer,
// identification and QR code in one of two arrangements, and last the taxes, notes and system
// line.
void LayoutNFCe::venda() {
    emitente();
    bloco(QStringLiteral("DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR ELETRÔNICA"), fTitulo);
    if (n.Ide.tpAmb == TOrtaTipoAmbiente::taHomologacao)
        bloco(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO\nSEM VALOR FISCAL"), fNegrito);
    if (n.Ide.tpEmis != TOrtaTipoEmissao::teNormal && n.procNFe.nProt.isEmpty())
        bloco(contingencia(), fNegrito);
    // The short receipt leaves out the items alone; the totals still print.
    const bool resumido = !d.ImprimeItens;
    if (!resumido)
        itens();
    totais();
    chave(true);
    const QString protocolo = n.procNFe.nProt.isEmpty()
                                  ? QString()
                                  : QStringLiteral("Protocolo de Autorização: ") + n.procNFe.nProt;
    // The date needs both a protocol and a valid receipt time, so an invalid date is not printed.
    const QString dataAut = n.procNFe.nProt.isEmpty() || !n.procNFe.dhRecbto.isValid()
                                ? QString()
                                : QStringLiteral("Data de Autorização ") + dataHora(n.procNFe.dhRecbto);
    if (!d.ImprimeQRCodeLateral) {
        bloco(linhaConsumidor(n), fNegrito);
        if (!semDocumentoConsumidor(n))
            bloco(n.Dest.xNome, fDado);
        bloco(enderecoConsumidor(n), fDado);
        bloco(identificacao(false).join(QString()), fNegrito);
        bloco(protocolo, fDado);
        bloco(dataAut, fDado);
        bloco(contingencia(), fNegrito);
        if (d.NFeCancelada)
            bloco(QStringLiteral("NFC-e CANCELADA"), fNegrito);
        bloco(mensagemFiscal(), fDado);
        // The code is at most 160 pixels wide and shrinks on a narrower roll. On 260 it starts at
        // 50.
        const double lado = qMin(largura, 160.0);
        qrCode((largura - lado) / 2, lado);
        by += lado;
    } else {
        if (d.NFeCancelada)
            bloco(QStringLiteral("NFC-e CANCELADA"), fNegrito);
        // The QR on the left, the consumer and identification beside it.
        const double lado = 144;
        // The code goes first and leaves the position alone, so the side text starts level with
        // its top. At the end the position is set to the lower of the two, which keeps the taxes
        // below both of them.
        const double inicio = by;
        qrCode(0, lado);
        // On a width of 260 the text column starts at 146 and is 114 wide.
        const double x = lado + 2, w = largura - x;
        QFont f8 = fonte(6), f8n = fonte(6, true);
        // Like bloco, for the column beside the code: blank texts take no space.
        auto lateral = [&](const QString& t, const QFont& f) {
            if (t.trimmed().isEmpty())
                return;
            const QStringList ls = report::wrapText(t, f, w - 4);
            const double lh = report::lineHeight(f);
            texto(x, 0, w, lh * ls.size(), ls.join(QLatin1Char('\n')),
                  estilo(f, Qt::AlignLeft | Qt::AlignTop));
            by += lh * ls.size();
        };
        lateral(linhaConsumidor(n), f8n);
        if (!semDocumentoConsumidor(n))
            lateral(n.Dest.xNome, f8);
        lateral(enderecoConsumidor(n), f8);
        QStringList ident = identificacao(true);
        // Removes the entry left empty when the copy is not named, which would otherwise print as
        // a blank line.
        ident.removeAll(QString());
        lateral(ident.join(QLatin1Char('\n')), f8n);
        lateral(protocolo, f8);
        lateral(dataAut, f8);
        lateral(contingencia(), f8n);
        lateral(mensagemFiscal(), f8);
        by = qMax(by, inicio + lado);
    }
    by += 2;
    bloco(tributos(), fDado);
    bloco(observacoes(), fDado, Qt::AlignLeft);
    rodapeSistema();
}

// Draws the receipt of a cancelled document. It has no items, totals or payments; ImprimeItens
// adds just a dividing line here.
void LayoutNFCe::cancelamento() {
    report::ImageControl img;
    if (TDFeReportFortes::CarregarLogo(img, d.Logo)) {
        imagem((largura - d.TamanhoLogoWidth) / 2, 0, d.TamanhoLogoWidth, d.TamanhoLogoHeight, img.picture,
               true);
        by += d.TamanhoLogoHeight + 2;
    }
    bloco(n.Emit.xFant, fonte(11, true));
    bloco(n.Emit.xNome, fDado);
    bloco(QStringLiteral("CNPJ:") + n.Emit.CNPJCPF +
              (n.Emit.IE.isEmpty() ? QString() : QStringLiteral(" IE:") + n.Emit.IE) +
              (n.Emit.IM.isEmpty() ? QString() : QStringLiteral(" IM:") + n.Emit.IM),
          fDado);
    bloco(enderecoEmitente(n), fDado);
    regua();
    bloco(QStringLiteral("DANFE NFC-e - Documento Auxiliar"), fDado);
    bloco(QStringLiteral("da Nota Fiscal Eletrônica para Consumidor Final"), fDado);
    bloco(QStringLiteral("DOCUMENTO CANCELADO"), fonte(8.25, true));
    if (d.ImprimeItens)
        regua();
    if (!n.InfAdic.infCpl.isEmpty()) {
        bloco(QStringLiteral("AREA DE MENSAGEM DE INTERESSE DO CONTRIBUINTE"), fNegrito);
        bloco(QString(n.InfAdic.infCpl).replace(d.CaractereQuebraDeLinha(), QStringLiteral("\n")), fDado);
    }
    bloco(QStringLiteral("CONSUMIDOR"), fNegrito);
    QString consumidor = linhaConsumidor(n);
    // Replaces the label that linhaConsumidor gives a foreign consumer; for the others its text is
    // kept.
    if (!n.Dest.idEstrangeiro.isEmpty())
        consumidor = QStringLiteral("CONSUMIDOR ID Estrangeiro: ") + n.Dest.idEstrangeiro;
    if (!semDocumentoConsumidor(n))
        consumidor += QLatin1Char(' ') + n.Dest.xNome;
    bloco(consumidor, fDado);
    bloco(enderecoConsumidor(n), fDado);
    // One notice at most: the test environment comes before contingency. Here contingency is shown
    // whether or not a protocol exists, unlike in contingencia().
    const QString cabecalho = n.Ide.tpAmb == TOrtaTipoAmbiente::taHomologacao
                                  ? QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")
                              : n.Ide.tpEmis != TOrtaTipoEmissao::teNormal
                                  ? QStringLiteral("EMITIDA EM CONTINGÊNCIA")
                                  : QString();
    bloco(cabecalho, fNegrito);
    const QString numero =
        d.FormatarNumeroDocumento ? IntToStrZero(n.Ide.nNF, 9) : QString::number(n.Ide.nNF);
    bloco(QStringLiteral("Número ") + numero + QStringLiteral(" - Série ") + IntToStrZero(n.Ide.serie, 3),
          fDado);
    bloco(QStringLiteral("Emissão ") + dataHora(n.Ide.dEmi) + QStringLiteral(" - Via ") +
              (d.ViaConsumidor ? QStringLiteral("Consumidor") : QStringLiteral("Estabelecimento")),
          fDado);
    bloco(QStringLiteral("Consulte pela Chave de Acesso em"), fDado);
    chave(false);
    if (d.NFeCancelada)
        bloco(QStringLiteral("NFC-e CANCELADA"), fNegrito);
    bloco(n.procNFe.xMsg, fDado);
    regua();
    bloco(QStringLiteral("Consulta via leitor de QR Code"), fDado);
    const double lado = qMin(largura, 160.0);
    qrCode((largura - lado) / 2, lado);
    by += lado;
    bloco(QStringLiteral("Protocolo de Autorização: ") + n.procNFe.nProt + QLatin1Char(' ') +
              dataHora(n.procNFe.dhRecbto),
          fDado);
    rodapeSistema();
}

// Must come last, because the page length is the position reached plus the bottom margin. The
// width is the full roll converted to millimetres and rounded to a whole number.
void LayoutNFCe::fechar() {
    // A roll has one page, as long as what was printed.
    rep.customPageSizeMm =
        QSizeF(qRound(d.LarguraBobina * kMmPorPx), (y0 + by) * kMmPorPx + margens.marginBottom);
}

} // namespace

TOrtaNFeDANFCeFortes::TOrtaNFeDANFCeFortes() {
    // Default for the item lines; a caller may replace it before printing, since the layout copies
    // the font when it is created.
    FonteLinhaItem = QFont(QStringLiteral("Lucida Console"));
    FonteLinhaItem.setPointSize(7);
}

QString TOrtaNFeDANFCeFortes::DadosQRCode(const TNFe& nfe) const {
    // The text stored in the document wins, so a reprint shows the same code. Without it the
    // linked component must build one, and with neither the layout stops with an error.
    const QString q = nfe.infNFeSupl.qrCode.trimmed();
    if (!q.isEmpty())
        return q;
    if (!OrtaNFe())
        throw EOrtaNFeException(QStringLiteral("Componente OrtaNFe não atribuído"));
    return OrtaNFe()->GetURLQRCode(nfe);
}

QString TOrtaNFeDANFCeFortes::UrlConsulta(const TNFe& nfe) const {
    const QString url = nfe.infNFeSupl.urlChave.trimmed();
    // Unlike the QR data, a missing address is no error: without a component the result is empty
    // and chave prints no address line.
    if (!url.isEmpty() || !OrtaNFe())
        return url;
    return OrtaNFe()->GetURLConsultaNFCe(nfe.Ide.cUF, nfe.Ide.tpAmb, nfe.infNFe.Versao.toDouble());
}

// A null document stands for the first one loaded, while ImprimirDANFEPDF takes them all. The
// result refers to the caller's document or the component's own, so it must stay alive during the
// print.
const TNFe& TOrtaNFeDANFCeFortes::documento(const TNFe* nfe) const {
    if (nfe)
        return *nfe;
    if (!OrtaNFe())
        throw EOrtaNFeException(QStringLiteral("Componente OrtaNFe não atribuído"));
    if (OrtaNFe()->NotasFiscais().Count() == 0)
        throw EOrtaNFeException(QStringLiteral("Nenhuma NFC-e carregada para imprimir."));
    return OrtaNFe()->NotasFiscais()[0].NFe();
}

report::PreparedReport TOrtaNFeDANFCeFortes::Preparar(const TNFe& nfe, bool cancelamento) {
    report::ReportForm form;
    TDFeReportFortes::AjustarMargem(form, *this);
    report::PreparedReport rep;
    // A name set in the component wins; otherwise the report is named after the digits of the
    // document's id, with "-cancelado" for a cancellation.
    rep.name = !NomeDocumento().isEmpty()
                   ? NomeDocumento()
                   : digitos(nfe.infNFe.ID) + (cancelamento ? QStringLiteral("-cancelado") : QString()) +
                         QStringLiteral("-nfe.xml");
    // The layout writes into rep by reference, so rep is complete once fechar has run.
    LayoutNFCe layout(*this, nfe, rep, form);
    if (cancelamento)
        layout.cancelamento();
    else
        layout.venda();
    layout.fechar();
    return rep;
}

void TOrtaNFeDANFCeFortes::imprimir(const TNFe& nfe, bool cancelamento) {
    report::ReportForm form;
    TDFeReportFortes::AjustarReport(form, *this, impressora());
    // The layout is made before the preview is checked, so a receipt that cannot be laid out fails
    // first and nothing is shown or printed.
    const report::PreparedReport r = Preparar(nfe, cancelamento);
    // A preview ends the operation here, without sending anything to the printer. Where no preview
    // is possible, it raises an error and does not fall back to printing.
    if (MostraPreview) {
        if (!impressora().canPreview())
            throw report::ReportError(QStringLiteral("Visualização do DANFE indisponível sem janelas."));
        impressora().preview(r);
        return;
    }
    impressora().print(r, form);
}

void TOrtaNFeDANFCeFortes::ImprimirDANFE(const TNFe* nfe) {
    imprimir(documento(nfe), false);
}

void TOrtaNFeDANFCeFortes::ImprimirDANFECancelado(const TNFe* nfe) {
    imprimir(documento(nfe), true);
}

void TOrtaNFeDANFCeFortes::ImprimirDANFEPDF(const TNFe* nfe) {
    // Cleared before anything can fail, so after an error ArquivoPDF does not give the path of an
    // earlier run. Files written before the error stay on disk.
    setArquivoPDF(QString());
    QList<const TNFe*> lista;
    if (nfe) {
        lista << nfe;
    } else {
        if (!OrtaNFe())
            throw EOrtaNFeException(QStringLiteral("Componente OrtaNFe não atribuído"));
        // With no documents loaded the list stays empty and the call ends without an error and
        // without files. The list holds pointers into the component, so its documents must stay in
        // place until the loop ends.
        for (int i = 0; i < OrtaNFe()->NotasFiscais().Count(); ++i)
            lista << &OrtaNFe()->NotasFiscais()[i].NFe();
    }
    QStringList escritos;
    QSet<QString> usados;
    try {
        for (int i = 0; i < lista.size(); ++i) {
            // PathPDF may pick its folder from the document at this index, so it must be set
            // before CalcularArquivoPDF.
            if (!nfe)
                IndexImpressaoIndividual = i;
            const TNFe& n = *lista[i];
            // Prepared first: a receipt that cannot be laid out writes nothing and says why.
            const report::PreparedReport r = Preparar(n, false);
            QString arquivo = CalcularArquivoPDF(digitos(n.infNFe.ID) + QStringLiteral("-nfe.pdf"));
            // With NomeDocumento set, the documents of a batch can share one path. A number is
            // then added: "venda.pdf", "venda-2.pdf", "venda-3.pdf". Just the paths of this call
            // are compared, not the files already on disk.
            const QString base = arquivo.endsWith(QLatin1String(".pdf")) ? arquivo.chopped(4) : arquivo;
            for (int k = 2; usados.contains(arquivo); ++k)
                arquivo = base + QLatin1Char('-') + QString::number(k) + QStringLiteral(".pdf");
            usados.insert(arquivo);
            report::PdfFilter filtro;
            TDFeReportFortes::AjustarFiltroPDF(filtro, *this, arquivo);
            r.writePdf(filtro.fileName);
            escritos << filtro.fileName;
        }
    } catch (...) {
        // The index goes back to 0 on failure as well as on success; otherwise later calls to
        // PathPDF would use the folder of whichever document came last.
        IndexImpressaoIndividual = 0;
        throw;
    }
    IndexImpressaoIndividual = 0;
    setArquivoPDF(escritos.join(QStringLiteral("\r\n")));
}

} // namespace ortaga::fiscal::danfe
