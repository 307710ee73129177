/*
 * Lays out a consumer receipt (NFC-e) on pages and sends the result to preview, the printer or PDF
 * files. Preparar builds the margins and an empty report, then runs a LayoutA4 over them, and both
 * output methods go through it. The layout sections share a running vertical position, by: they
 * draw relative to it and then move it down, so their call order is the order on paper. A block
 * that must stay whole reserves its height first, which may start a new page and reset that
 * position. When a document is missing, or lacks its own QR code text, the linked component
 * supplies it.
 */
#include "OrtaNFeDANFCeFortesA4.h"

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

#include <QFileInfo>
#include <QSet>

namespace ortaga::fiscal::danfe {

using namespace ortaga::fiscal::nfe;
using namespace ortaga::fiscal::nfe::dfeConversaoNFe;
using internal::kLarguraBanda;
using internal::kMmPorPx;

namespace {

// The sign goes after the currency symbol and the amount is formatted without it: for -12.50 the
// prefix is "R$ -" and FormatFloatBr receives 12.50.
QString reais(Currency v) {
    return (v < Currency() ? QStringLiteral("R$ -") : QStringLiteral("R$ ")) +
           FormatFloatBr(v < Currency() ? Currency() - v : v);
}

const QString kSemComponente = QStringLiteral("Componente OrtaNFe não atribuído");

// Lays out one receipt into one report. It keeps references to the component and the document, so
// both must outlive it; Preparar keeps it on the stack for a single run.
class LayoutA4 : public internal::Desenho {
public:
    LayoutA4(TOrtaNFeDANFCeFortesA4& danfe, const TNFe& nota, report::PreparedReport& saida,
             const report::ReportForm& form)
        : Desenho(saida, form), d(danfe), n(nota) {
        // fLegenda, fDado and fTitulo are inherited, so they are assigned in the body; a
        // constructor's initializer list cannot set members of a base class.
        fLegenda = fonte(5.25);
        fDado = fonte(9.75);
        fTitulo = fonte(9.75, true);
        fItem = fonte(8.25);
        fPequeno = fonte(6.75);
        fPequenoNegrito = fonte(6.75, true);
        fNegrito = fonte(9.75, true);
        fGrande = fonte(11.25, true);
    }

    void executar();

private:
    static QFont fonte(double pt, bool negrito = false) {
        QFont q(QStringLiteral("Arial"));
        q.setPointSizeF(pt);
        q.setBold(negrito);
        return q;
    }
    // Starts a page and returns to its top. Inside the item table it also repeats the column
    // titles, so by then stands below them rather than at zero, and colunas must already be
    // filled.
    void novaPagina() {
        rep.pages.append(QList<report::PreparedItem>());
        paginaAtual = int(rep.pages.size()) - 1;
        by = 0;
        if (emItens)
            cabecalhoItens();
    }
    // Call it before drawing, because it may change both the page and by. A block that fits
    // exactly stays on the page. The check is made once and nothing is split, so a caller with
    // long content has to reserve it in pieces, as bloco does.
    void garantir(double h) {
        if (by + h > alturaUtil)
            novaPagina();
    }
    // Lines of text across the page, continuing on the next page when needed.
    void bloco(const QString& t, const QFont& f, int alinhamento = Qt::AlignHCenter,
               const QColor& cor = Qt::black) {
        // Blank text takes no space at all, which lets callers pass optional fields such as the
        // authority's message without testing them.
        if (t.trimmed().isEmpty())
            return;
        const double lh = report::lineHeight(f);
        for (const QString& l : report::wrapText(t, f, kLarguraBanda - 8)) {
            // Room is reserved line by line, so a long text can break between any two lines. The
            // wrap width equals the width of the box drawn below, with 4 units left free on each
            // side.
            garantir(lh);
            texto(4, 0, kLarguraBanda - 8, lh, l, estilo(f, alinhamento | Qt::AlignTop, false, cor));
            by += lh;
        }
    }
    // A right-aligned caption and its value.
    void total(const QString& legenda, const QString& valor, const QFont& f) {
        // Captions end at 600 and values end 4 units before the right edge, so successive calls
        // line up as two columns. Neither text is wrapped; a single line of height is reserved.
        const double lh = report::lineHeight(f);
        garantir(lh);
        texto(300, 0, 300, lh, legenda, estilo(f, Qt::AlignRight | Qt::AlignTop));
        texto(600, 0, kLarguraBanda - 604, lh, valor, estilo(f, Qt::AlignRight | Qt::AlignTop));
        by += lh;
    }
    void canhoto();
    void emitente();
    void cabecalhoItens();
    void itens();
    void totais();
    void pagamentos();
    void informacoes();

    TOrtaNFeDANFCeFortesA4& d;
    const TNFe& n;
    QFont fItem, fPequeno, fPequenoNegrito, fNegrito, fGrande;
    // True only while item rows are being drawn; tells novaPagina to repeat the column titles.
    bool emItens = false;
    // Left edge of each item column plus the right edge of the last one, so it holds one entry
    // more than there are columns.
    QList<double> colunas;
};

// The detachable stub: acknowledgement text and fields for date and signature on the left, number
// and series on the right. It makes no page check because executar draws it first on an empty
// page.
void LayoutA4::canhoto() {
    const double h = 57;
    caixa(0, 0, 600, h - 2);
    caixa(600, 0, kLarguraBanda - 600, h - 2);
    linha(0, 25, 600, 25);
    linha(130, 25, 130, h - 2);
    texto(2, 1, 596, 12,
          QStringLiteral("RECEBEMOS DE %1 OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADO AO LADO")
              .arg(n.Emit.xNome),
          estilo(fLegenda, Qt::AlignLeft | Qt::AlignVCenter, true));
    texto(2, 12, 596, 12,
          QStringLiteral("EMISSÃO: ") + n.Ide.dEmi.toString(QStringLiteral("dd/MM/yyyy")) +
              QStringLiteral("  -  ") + QStringLiteral("DEST. / REM.: ") + n.Dest.xNome +
              QStringLiteral("  -  ") + QStringLiteral("VALOR TOTAL: R$ ") +
              FormatFloatBr(n.Total.ICMSTot.vNF),
          estilo(fLegenda, Qt::AlignLeft | Qt::AlignVCenter));
    texto(2, 28, 126, 9, QStringLiteral("DATA DE RECEBIMENTO"), estilo(fLegenda, Qt::AlignLeft));
    texto(132, 28, 466, 9, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"),
          estilo(fLegenda, Qt::AlignLeft));
    const QString numero =
        d.FormatarNumeroDocumento ? IntToStrZero(n.Ide.nNF, 9) : QString::number(n.Ide.nNF);
    texto(600, 2, kLarguraBanda - 600, 16, QStringLiteral("NFC-e"), estilo(fGrande, Qt::AlignCenter));
    texto(600, 18, kLarguraBanda - 600, 16, QStringLiteral("Nº ") + numero,
          estilo(fPequenoNegrito, Qt::AlignCenter));
    texto(600, 34, kLarguraBanda - 600, 16, QStringLiteral(" Série ") + IntToStrZero(n.Ide.serie, 3),
          estilo(fPequenoNegrito, Qt::AlignCenter));
    by += h;
    // Dashed cutting line: 4 units drawn, 4 left blank, with qMin keeping the last dash inside the
    // page. It sits at 6, halfway down the 12 units then added to by.
    for (double x = 0; x < kLarguraBanda; x += 8)
        linha(x, 6, qMin(kLarguraBanda, x + 4), 6);
    by += 12;
}

// The issuer's text is drawn first and the frame afterwards, since the frame's height depends on
// how many lines the text wrapped into.
void LayoutA4::emitente() {
    const double inicio = by;
    report::ImageControl img;
    // A logo that is set but cannot be loaded counts as no logo, and the text then takes the full
    // width.
    const bool logo = !d.Logo.isEmpty() && TDFeReportFortes::CarregarLogo(img, d.Logo);
    if (logo)
        imagem(6, 6, 110, 80, img.picture, true);
    // The logo spans 6 to 116, so text beside it starts at 120.
    const double x = logo ? 120 : 4;
    const double w = kLarguraBanda - x - 4;
    by += 4;
    // Writes one centred paragraph and moves by past all its wrapped lines. Blank text is skipped
    // and leaves no gap.
    auto l = [&](const QString& t, const QFont& f) {
        if (t.trimmed().isEmpty())
            return;
        const QStringList ls = report::wrapText(t, f, w - 4);
        const double lh = report::lineHeight(f);
        texto(x, 0, w, lh * ls.size(), ls.join(QLatin1Char('\n')),
              estilo(f, Qt::AlignHCenter | Qt::AlignTop));
        by += lh * ls.size();
    };
    if (d.ImprimeNomeFantasia)
        l(n.Emit.xFant, fGrande);
    l(n.Emit.xNome, fDado);
    l(QStringLiteral("CNPJ: ") + FormatarCNPJ(digitos(n.Emit.CNPJCPF)), fDado);
    if (!n.Emit.IM.trimmed().isEmpty())
        l(QStringLiteral("Inscrição Municipal: ") + n.Emit.IM, fDado);
    if (!n.Emit.IE.trimmed().isEmpty())
        l(QStringLiteral("Inscrição Estadual: ") + n.Emit.IE, fDado);
    const TenderEmit& e = n.Emit.EnderEmit;
    // Empty parts are left out together with their separators: street "Rua A", number "10", no
    // complement, district "Centro" gives "Rua A, 10 - Centro" before the city and state. A postal
    // code of 0 counts as missing.
    QString end = e.xLgr;
    if (!e.nro.isEmpty())
        end += QStringLiteral(", ") + e.nro;
    for (const QString& parte : {e.xCpl, e.xBairro, e.xMun, e.UF})
        if (!parte.isEmpty())
            end += QStringLiteral(" - ") + parte;
    if (e.CEP != 0)
        end += QStringLiteral(" - ") + FormatarCEPDanfe(e.CEP);
    if (!e.fone.isEmpty())
        end += QStringLiteral(" - TEL: ") + FormatarFoneDanfe(e.fone);
    l(end, fDado);
    // With a logo the frame is at least 92 high, enough for the image that ends at 86. Text 60
    // high gives 4 + 60 + 4 = 68, so 92 is used with a logo and 68 without.
    const double altura = qMax(by - inicio + 4, logo ? 92.0 : 0.0);
    by = inicio;
    // by was rewound to the start so that the frame encloses the text already drawn; the next line
    // then moves past the frame.
    caixa(0, 0, kLarguraBanda, altura);
    by += altura + 4;
    bloco(QStringLiteral("DANFE NFC-e - Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"),
          fNegrito);
    bloco(QStringLiteral("Não permite aproveitamento de crédito de ICMS"), fNegrito);
    by += 4;
}

// Draws the column titles at the current position, both for the first page of items and, through
// novaPagina, for later ones. The number of titles must be one less than the entries in colunas,
// and both depend on ImprimeDescAcrescItem.
void LayoutA4::cabecalhoItens() {
    const double h = 18;
    fundo(0, 0, kLarguraBanda, h, QColor(220, 220, 220));
    QStringList titulos = {QStringLiteral("Produto"), QStringLiteral("Descrição do Produto"),
                           QStringLiteral("Quantidade"), QStringLiteral("Vlr.Unitário")};
    if (d.ImprimeDescAcrescItem)
        titulos << QStringLiteral("Desconto") << QStringLiteral("Acrésc/Frete");
    titulos << QStringLiteral("Valor Total");
    for (int i = 0; i < titulos.size(); ++i)
        texto(colunas[i] + 2, 0, colunas[i + 1] - colunas[i] - 4, h, titulos[i],
              estilo(fPequenoNegrito, (i <= 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter));
    by += h;
}

// Draws one row per item. Column edges, titles and cell values are three parallel lists that
// depend on the same option, so a new column has to be added to all of them in the same place.
void LayoutA4::itens() {
    // The two extra columns take their room mainly from the description, which shrinks from 400
    // units to 300.
    colunas = d.ImprimeDescAcrescItem ? QList<double>{0, 80, 380, 460, 540, 600, 670, kLarguraBanda}
                                      : QList<double>{0, 80, 480, 570, 660, kLarguraBanda};
    // Keeps the 18-unit title row from standing alone at the foot of a page. It runs before
    // emItens is set; otherwise a page break here would draw the titles and the next call would
    // draw them again.
    garantir(40);
    cabecalhoItens();
    emItens = true;
    const double lh = report::lineHeight(fItem);
    for (int i = 0; i < n.Det.Count(); ++i) {
        const TDetCollectionItem& det = n.Det[i];
        const TProd& p = det.Prod;
        QString desc = p.xProd;
        // The configured break character inside the item's additional text becomes a real line
        // break, which makes the row taller.
        if (!det.infAdProd.isEmpty())
            desc += QStringLiteral(" - ") +
                    QString(det.infAdProd).replace(d.CaractereQuebraDeLinha(), QStringLiteral("\n"));
        QStringList v = {p.cProd, desc, d.FormatarQuantidade(p.qCom) + QLatin1Char(' ') + p.uCom,
                         QStringLiteral("R$ ") + d.FormatarValorUnitario(p.vUnCom)};
        if (d.ImprimeDescAcrescItem)
            v << FormatFloatBr(p.vDesc) << FormatFloatBr(p.vFrete + p.vSeg + p.vOutro);
        v << QStringLiteral("R$ ") + FormatFloatBr(p.vProd);
        // Wrapped here to the same width as the description cell, so that the row height is known
        // before anything is drawn.
        const QStringList linhasDesc = report::wrapText(v[1], fItem, colunas[2] - colunas[1] - 4);
        // The description alone sets the height, with one line as the minimum: three wrapped lines
        // give 3 * lh + 2.
        const double h = qMax(lh, linhasDesc.size() * lh) + 2;
        // Must come before the shading and the cells, so that the whole row lands on one page.
        garantir(h);
        // Shades the second, fourth and following even items. Parity follows the item's index, so
        // the pattern carries on across a page break.
        if (i % 2 == 1)
            fundo(0, 0, kLarguraBanda, h, QColor(240, 240, 240));
        for (int c = 0; c < v.size(); ++c)
            texto(colunas[c] + 2, 1, colunas[c + 1] - colunas[c] - 4, h - 1,
                  c == 1 ? linhasDesc.join(QLatin1Char('\n')) : v[c],
                  estilo(fItem, (c <= 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop));
        by += h;
    }
    // Cleared before the totals, or page breaks in the later sections would repeat the item
    // titles.
    emItens = false;
    linha(0, 1, kLarguraBanda, 1);
    by += 4;
}

void LayoutA4::totais() {
    const TICMSTot& t = n.Total.ICMSTot;
    // Counts the item lines, not the quantities sold: one line with quantity 12 counts as 1.
    total(QStringLiteral("Quantidade Total de Itens:"), QString::number(n.Det.Count()), fDado);
    total(QStringLiteral("Subtotal :"), reais(t.vProd), fNegrito);
    // A default Currency is zero, so a discount of zero prints no line.
    if (t.vDesc > Currency())
        total(QStringLiteral("Valor Desconto :"), reais(t.vDesc), fDado);
    if (t.vFrete + t.vSeg + t.vOutro > Currency())
        total(QStringLiteral("Valor Acréscimo :"), reais(t.vSeg + t.vOutro), fDado);
    if (t.vFrete > Currency())
        total(QStringLiteral("Valor Frete :"), reais(t.vFrete), fDado);
    total(QStringLiteral("VALOR TOTAL :"), reais(t.vNF), fNegrito);
    by += 4;
}

void LayoutA4::pagamentos() {
    total(QStringLiteral("Forma de Pagamento"), QStringLiteral("Valor Pago"), fNegrito);
    for (int i = 0; i < n.pag.Count(); ++i)
        total(FormaPagamentoToDescricao(n.pag[i].tPag, n.pag[i].xPag),
              QStringLiteral("R$ ") + FormatFloatBr(n.pag[i].vPag), fDado);
    // The document's change wins; the component's vTroco is used only when the document has zero.
    // With 0 in the document and 5.00 in the component, 5.00 is printed. A result that is not
    // positive prints nothing.
    const Currency troco = n.pag.vTroco.isZero() ? d.vTroco : n.pag.vTroco;
    if (troco > Currency())
        total(QStringLiteral("Troco :"), QStringLiteral("R$ ") + FormatFloatBr(troco), fDado);
    by += 4;
}

// Writes everything below the payments: taxes, messages, access key, consumer, QR code and
// protocol. Most of it goes through bloco, which breaks pages by itself; the QR code needs its own
// reservation.
void LayoutA4::informacoes() {
    const Currency somaSeparados = d.vTribFed + d.vTribEst + d.vTribMun;
    // The normal mode prints one sentence, which is empty and so takes no space when the three
    // taxes do not add up to more than zero. The separate mode prints a heading and the table
    // below; any other mode prints neither.
    if (d.ImprimeTributos == TpcnTributos::trbNormal)
        bloco(d.FraseTributos(), fDado, Qt::AlignLeft);
    else if (d.ImprimeTributos == TpcnTributos::trbSeparadamente)
        bloco(QStringLiteral("Você pagou aproximadamente : "), fDado, Qt::AlignLeft);
    if (d.ImprimeTributos == TpcnTributos::trbSeparadamente) {
        const TICMSTot& t = n.Total.ICMSTot;
        total(QStringLiteral("Tributos Federais :"), QStringLiteral("R$ ") + FormatFloatBr(d.vTribFed),
              fDado);
        total(QStringLiteral("Tributos Estaduais :"), QStringLiteral("R$ ") + FormatFloatBr(d.vTribEst),
              fDado);
        total(QStringLiteral("Tributos Municipais :"), QStringLiteral("R$ ") + FormatFloatBr(d.vTribMun),
              fDado);
        // What remains of the sale after the three taxes: products 100, discount 10, other 0,
        // freight 5 and taxes 20 give 100 - 10 + 0 + 5 - 20 = 75.
        total(d.RotuloTributosSeparados(),
              QStringLiteral("R$ ") +
                  FormatFloatBr((t.vProd - t.vDesc + t.vOutro + t.vFrete) - somaSeparados),
              fDado);
    }
    // In separate mode a positive sum of the component's three values replaces the document's own
    // total: 3 + 2 + 0 prints 5 whatever vTotTrib holds. Otherwise vTotTrib is used, and printed
    // only when positive.
    const bool separados = d.ImprimeTributos == TpcnTributos::trbSeparadamente && somaSeparados > Currency();
    const Currency valor = separados ? somaSeparados : n.Total.ICMSTot.vTotTrib;
    QString fonteTrib;
    if (separados || valor > Currency())
        fonteTrib = QStringLiteral("Informação dos Tributos Totais (Lei Federal 12.741/2012 ) R$ ") +
                    FormatFloatBr(valor);
    // The source is appended to the tax sentence, or stands alone when there is no amount to show.
    if (!d.FonteTributos.trimmed().isEmpty())
        fonteTrib += QStringLiteral("Fonte : ") + d.FonteTributos + QStringLiteral("  ") + d.ChaveTributos +
                     QLatin1Char(' ');
    bloco(fonteTrib, fPequeno, Qt::AlignLeft);
    by += 4;

    if (!n.InfAdic.infCpl.trimmed().isEmpty()) {
        bloco(QStringLiteral("ÁREA DE MENSAGEM DE INTERESSE DO CONTRIBUINTE"), fPequenoNegrito);
        // The same break character is replaced in the taxpayer's remarks and in the complementary
        // information, so both can carry line breaks.
        const QString quebra = d.CaractereQuebraDeLinha();
        QStringList r;
        if (d.ImprimeInfContr)
            for (int i = 0; i < n.InfAdic.obsCont.Count(); ++i)
                r << QString(n.InfAdic.obsCont[i].xCampo + QStringLiteral(": ") + n.InfAdic.obsCont[i].xTexto)
                         .replace(quebra, QStringLiteral("\n"));
        r << QString(n.InfAdic.infCpl).replace(quebra, QStringLiteral("\n"));
        if (!n.Entrega.xLgr.isEmpty()) {
            r << QStringLiteral("INFORMAÇÕES SOBRE A ENTREGA");
            if (!n.Dest.xNome.isEmpty())
                r << n.Dest.xNome;
            const QString end = juntar({n.Entrega.xLgr, n.Entrega.nro, n.Entrega.xCpl, n.Entrega.xBairro,
                                        n.Entrega.xMun, n.Entrega.UF});
            if (!end.isEmpty())
                r << end;
        }
        bloco(r.join(QLatin1Char('\n')), fPequeno, Qt::AlignLeft);
        by += 4;
    }

    const bool homologacao = n.Ide.tpAmb == TOrtaTipoAmbiente::taHomologacao;
    // Any emission type other than normal counts as contingency.
    const bool contingencia = n.Ide.tpEmis != TOrtaTipoEmissao::teNormal;
    // The combined case is tested first, because a test-environment receipt issued in contingency
    // would also match the single conditions after it.
    bloco(homologacao && contingencia
              ? QStringLiteral("EMITIDA EM CONTINGÊNCIA - AMBIENTE DE HOMOLOGAÇÃO -  SEM VALOR FISCAL")
          : homologacao  ? QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")
          : contingencia ? QStringLiteral("EMITIDA EM CONTINGÊNCIA")
                         : QStringLiteral("ÁREA DE MENSAGEM FISCAL"),
          fPequenoNegrito);
    const QString numero =
        d.FormatarNumeroDocumento ? IntToStrZero(n.Ide.nNF, 9) : QString::number(n.Ide.nNF);
    bloco(QStringLiteral("Número ") + numero + QStringLiteral(" Série ") + IntToStrZero(n.Ide.serie, 3) +
              QStringLiteral(" Emissão ") + dataHora(n.Ide.dEmi),
          fPequeno);
    // The address stored in the document comes first. The component is asked only when that is
    // blank, and its absence raises no error here, unlike for the QR code.
    QString url = n.infNFeSupl.urlChave.trimmed();
    if (url.isEmpty() && d.OrtaNFe())
        url = d.OrtaNFe()->GetURLConsultaNFCe(n.Ide.cUF, n.Ide.tpAmb, n.infNFe.Versao.toDouble());
    bloco(QStringLiteral("Consulte pela Chave de Acesso em ") + url, fPequeno);
    bloco(QStringLiteral("CHAVE DE ACESSO"), fPequenoNegrito);
    // In normal emission a status of 0 prints a red notice in place of the access key. A
    // contingency receipt shows its key even with status 0.
    if (!contingencia && n.procNFe.cStat == 0)
        bloco(QStringLiteral("NFC-E NÃO ENVIADA PARA SEFAZ"), fPequenoNegrito, Qt::AlignHCenter, Qt::red);
    else
        bloco(OrtaDFeUtil::FormatarChaveAcesso(digitos(n.infNFe.ID)), fPequeno);
    if (d.NFeCancelada)
        bloco(QStringLiteral("NF-e CANCELADA"), fNegrito);
    bloco(n.procNFe.xMsg, fPequeno);
    by += 4;

    bloco(QStringLiteral("CONSUMIDOR"), fPequenoNegrito);
    const QString doc = n.Dest.CNPJCPF.trimmed();
    // A foreign identifier takes precedence over CNPJCPF; with neither, the consumer is printed as
    // unidentified. The length test counts the trimmed text as stored, so it relies on plain
    // digits: 11 for a CPF, 14 for a CNPJ.
    if (n.Dest.idEstrangeiro.isEmpty() && doc.isEmpty())
        bloco(QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO"), fPequeno);
    else
        bloco(QStringLiteral("CNPJ/CPF/ID Estrangeiro -") +
                  (!n.Dest.idEstrangeiro.isEmpty() ? n.Dest.idEstrangeiro
                   : doc.size() < 12               ? FormatarCPF(digitos(doc))
                                                   : FormatarCNPJ(digitos(doc))) +
                  QLatin1Char(' ') + n.Dest.xNome,
              fPequeno);
    const TEnderDest& e = n.Dest.EnderDest;
    bloco(juntar({e.xLgr, e.nro, e.xCpl, e.xBairro, e.xMun}), fPequeno);
    by += 4;

    // QR code: the document's own, which is the one the authority holds.
    const double lado = 150;
    // Reserves 14 + 150 + 30 = 194 units at once for the caption, the code and the protocol line.
    // The loop that adds the modules makes no page check, so the code cannot be divided between
    // pages.
    garantir(14 + lado + 30);
    bloco(QStringLiteral("Consulta via leitor de QR Code"), fPequeno);
    QString qr = n.infNFeSupl.qrCode.trimmed();
    if (qr.isEmpty()) {
        // Only a document without its own QR code text needs the component, so a receipt that
        // carries one can be laid out with none linked.
        if (!d.OrtaNFe())
            throw EOrtaNFeException(kSemComponente);
        qr = d.OrtaNFe()->GetURLQRCode(n);
    }
    // The code is centred across the page. Its origin and side are converted to millimetres first,
    // so the returned squares go straight into the page instead of through the drawing helpers,
    // which take layout units.
    for (const QRectF& m :
         report::qrCodeModules(qr, mm((kLarguraBanda - lado) / 2, 0, 0, 0).topLeft(), lado * kMmPorPx)) {
        report::PreparedItem it;
        it.kind = report::PreparedItem::Rect;
        it.rect = m;
        it.fill = Qt::black;
        it.penWidth = 0;
        pagina().append(std::move(it));
    }
    by += lado;
    bloco(QStringLiteral("Protocolo de Autorização: ") + n.procNFe.nProt + QLatin1Char(' ') +
              dataHora(n.procNFe.dhRecbto),
          fPequenoNegrito);
    QFont credito = fonte(6, true);
    credito.setItalic(true);
    bloco(d.Sistema.trimmed().isEmpty() ? QStringLiteral("Ortaga - sistema de gestão comercial") : d.Sistema,
          credito, Qt::AlignRight);
}

// Expects an empty report: it adds the first page itself and takes index 0 as the current one. The
// stub appears only when the consumer has a name.
void LayoutA4::executar() {
    rep.pages.append(QList<report::PreparedItem>());
    paginaAtual = 0;
    if (!n.Dest.xNome.trimmed().isEmpty())
        canhoto();
    emitente();
    itens();
    totais();
    pagamentos();
    informacoes();
}

} // namespace

// Chooses the caption for the remainder line from the taxes present. Federal and municipal without
// state means services; federal and state without municipal means products; every other mix gets
// the general caption. For example, 5, 0 and 2 (federal, state, municipal) gives "pelos serviços
// :".
QString TOrtaNFeDANFCeFortesA4::RotuloTributosSeparados() const {
    const Currency zero;
    if (vTribFed > zero && vTribEst > zero && vTribMun > zero)
        return QStringLiteral("pelos produtos/serviços :");
    if (vTribFed > zero && vTribMun > zero && vTribEst.isZero())
        return QStringLiteral("pelos serviços :");
    if (vTribFed > zero && vTribEst > zero && vTribMun.isZero())
        return QStringLiteral("pelos produtos :");
    return QStringLiteral("pelos produtos/serviços :");
}

// Builds one sentence from the positive taxes, or an empty string when their sum is not above
// zero.
QString TOrtaNFeDANFCeFortesA4::FraseTributos() const {
    const Currency zero;
    if (!(vTribFed + vTribEst + vTribMun > zero))
        return QString();
    const bool tres = vTribEst > zero && vTribMun > zero;
    // The suffixes carry the joining words and stay in the same order as valores. With all three
    // taxes the amounts read "Federal, ... Estadual e ... municipal"; with federal and state only,
    // "Federal e ... Estadual".
    const QString sufixos[] = {tres ? QStringLiteral(" Federal, ") : QStringLiteral(" Federal e "),
                               tres ? QStringLiteral(" Estadual e ") : QStringLiteral(" Estadual"),
                               QStringLiteral(" municipal")};
    const Currency valores[] = {vTribFed, vTribEst, vTribMun};
    QString r = QStringLiteral("Tributos aproxidamente R$:");
    for (int i = 0; i < 3; ++i)
        if (valores[i] > zero)
            r += QLatin1Char(' ') + FormatFloatBr(valores[i]) + sufixos[i];
    return r;
}

report::PreparedReport TOrtaNFeDANFCeFortesA4::Preparar(const TNFe& nfe) {
    report::ReportForm form;
    // Margins must be set before the layout is built, since its base takes the form in the
    // constructor.
    TDFeReportFortes::AjustarMargem(form, *this);
    report::PreparedReport rep;
    // A chosen document name wins; otherwise the name is the digits of the key plus "-nfe.xml",
    // with "-cancelado" before it for a cancelled receipt. ImprimirDANFEPDF recognises that
    // ending, so the two must change together.
    rep.name = !NomeDocumento().isEmpty()
                   ? NomeDocumento()
                   : digitos(nfe.infNFe.ID) + (NFeCancelada ? QStringLiteral("-cancelado") : QString()) +
                         QStringLiteral("-nfe.xml");
    LayoutA4 layout(*this, nfe, rep, form);
    layout.executar();
    return rep;
}

// Prints or previews the given document, or the component's first one when given null. A given
// document needs no component at this point, though its QR code may still ask for one during
// layout.
void TOrtaNFeDANFCeFortesA4::ImprimirDANFE(const TNFe* nfe) {
    const TNFe* doc = nfe;
    if (!doc) {
        if (!OrtaNFe())
            throw EOrtaNFeException(kSemComponente);
        if (OrtaNFe()->NotasFiscais().Count() == 0)
            throw EOrtaNFeException(QStringLiteral("Nenhuma NFC-e carregada para imprimir."));
        doc = &OrtaNFe()->NotasFiscais()[0].NFe();
    }
    report::ReportForm form;
    // This form carries the printer settings for the final print call; Preparar makes its own form
    // for the margins.
    TDFeReportFortes::AjustarReport(form, *this, impressora());
    const report::PreparedReport r = Preparar(*doc);
    if (MostraPreview) {
        // With preview requested but not possible, it raises an error instead of printing without
        // asking.
        if (!impressora().canPreview())
            throw report::ReportError(QStringLiteral("Visualização do DANFE indisponível sem janelas."));
        impressora().preview(r);
        return;
    }
    impressora().print(r, form);
}

// Writes one PDF for the given document, or one for each document of the component when given
// null. The component is required in both cases.
void TOrtaNFeDANFCeFortesA4::ImprimirDANFEPDF(const TNFe* nfe) {
    if (!OrtaNFe())
        throw EOrtaNFeException(kSemComponente);
    // Cleared first and filled only after the last file is written, so an error on the way leaves
    // it empty.
    setArquivoPDF(QString());
    // Holds pointers into the component's own list, which must not change while the loop runs. An
    // empty list writes no file.
    QList<const TNFe*> lista;
    if (nfe)
        lista << nfe;
    else
        for (int i = 0; i < OrtaNFe()->NotasFiscais().Count(); ++i)
            lista << &OrtaNFe()->NotasFiscais()[i].NFe();
    QStringList escritos;
    QSet<QString> usados;
    try {
        for (int i = 0; i < lista.size(); ++i) {
            // Set before Preparar so that it holds the position of the document being laid out; a
            // single given document leaves it alone.
            if (!nfe)
                IndexImpressaoIndividual = i;
            // Prepared first: a receipt that cannot be laid out writes nothing and says why.
            const report::PreparedReport r = Preparar(*lista[i]);
            // completeBaseName drops any folder and the last extension: "recibo.v2.pdf" becomes
            // "recibo.v2". For a name with the default ending only ".xml" is cut, keeping "-nfe".
            QString nome = QFileInfo(r.name).completeBaseName();
            if (r.name.endsWith(QLatin1String("-nfe.xml")))
                nome = r.name.chopped(4);
            QString arquivo = PathPDF() + nome + QStringLiteral(".pdf");
            // Three documents under the chosen name "recibo" become recibo.pdf, recibo-2.pdf and
            // recibo-3.pdf. Only names used in this call are compared, not files already on disk.
            for (int k = 2; usados.contains(arquivo); ++k)
                arquivo = PathPDF() + nome + QLatin1Char('-') + QString::number(k) + QStringLiteral(".pdf");
            usados.insert(arquivo);
            report::PdfFilter filtro;
            TDFeReportFortes::AjustarFiltroPDF(filtro, *this, arquivo);
            // The filter's file name, not arquivo, is the one written and reported, so an
            // adjustment made to it by AjustarFiltroPDF is respected.
            r.writePdf(filtro.fileName);
            escritos << filtro.fileName;
        }
    } catch (...) {
        // The index returns to 0 on failure as well as on success, and the error is passed on.
        // Files written before the failure stay on disk.
        IndexImpressaoIndividual = 0;
        throw;
    }
    IndexImpressaoIndividual = 0;
    // Several paths are joined with CR LF, one per line, in the order they were written.
    setArquivoPDF(escritos.join(QStringLiteral("\r\n")));
}

} // namespace ortaga::fiscal::danfe
