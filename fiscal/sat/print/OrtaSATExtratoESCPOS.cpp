/*
 * Turns a CF-e or its cancellation into a list of tagged text pieces for an ESC/POS printer. A
 * print call records documents and layout in the base class, then imprimir has Montar build the
 * pieces section by section and queues them in the printer's buffer. GerarImpressaoFiscalMFe uses
 * the same Montar but returns plain text and prints nothing. The sections share the printer's
 * column counts and the test for a side QR code, which decides where the consumer, serial number
 * and date appear, so a change to one section must be checked against the others.
 */
#include "OrtaSATExtratoESCPOS.h"

#include "ExtratoInterno.h"
#include "OrtaDFeUtil.h"
#include "OrtaNFeDANFeESCPOS.h"
#include "SATClass.h"
#include "TextoImpressao.h"
#include "ufuncoes.h"
#include "xml/dfeConversao.h"

#include <QRegularExpression>

namespace ortaga::fiscal::sat {

using danfe::DadoRecibo;
using danfe::FormatFloatBr;
using danfe::IntToStrZero;
using danfe::PadRight;
using danfe::PadSpace;
using danfe::QuebraLinhas;
using dfeConversao::CodigoMPToDescricao;
using dfeConversao::CUFtoUF;
using OrtaDFeUtil::FormatarChaveAcesso;
using pos::TOrtaPosDirecao;

namespace {

const QString CRLF = QStringLiteral("\r\n");

QString cnpjcpf(const QString& doc) {
    return DadoRecibo(FormatarCNPJCPF(doc.trimmed()));
}

int linhas(const QString& texto) {
    // Counts breaks plus one, so "a", CRLF, "b" gives 2, a text ending in CRLF counts one more
    // line, and an empty text gives 0. The heights of the side regions depend on it.
    return texto.isEmpty() ? 0 : int(texto.count(CRLF)) + 1;
}

// The QR content sits inside the QR tags: nothing in it may close them.
QString conteudoSeguro(const QString& q) {
    // Unwanted characters are dropped, not replaced: "a<b" becomes "ab". Bars pass through, so the
    // separators of the QR content survive.
    QString r;
    r.reserve(q.size());
    for (QChar c : q)
        if (c.unicode() >= 32 && c != QLatin1Char('<') && c != QLatin1Char('>'))
            r += c;
    return r;
}

} // namespace

// The width and tag queries below go through here, so a print without a printer stops with this
// error instead of following a null pointer.
pos::TOrtaPosPrinter& TOrtaSATExtratoESCPOS::impressora() const {
    if (!PosPrinter)
        throw EOrtaSATErro(QStringLiteral("Componente PosPrinter não associado"));
    return *PosPrinter;
}

int TOrtaSATExtratoESCPOS::N() const {
    return impressora().ColunasFonteNormal;
}
int TOrtaSATExtratoESCPOS::C() const {
    return impressora().ColunasFonteCondensada();
}
int TOrtaSATExtratoESCPOS::X() const {
    return impressora().ColunasFonteExpandida();
}
int TOrtaSATExtratoESCPOS::H() const {
    // Width of the text that stands beside the logo or the QR code: half the condensed columns
    // less two, so 64 columns leave 30.
    return C() / 2 - 2;
}

// The printer lists what it cannot do, hence the negation. The tag must be given with its angle
// brackets, as it appears in that list.
bool TOrtaSATExtratoESCPOS::suporta(const char* tag) const {
    return !impressora().TagsNaoSuportadas().contains(QByteArray(tag));
}

// Asked by the header, the contributor's notes, the footer and the cancellation section. They must
// all get the same answer within one print, or the consumer, serial number and date would come out
// twice or not at all.
bool TOrtaSATExtratoESCPOS::qrLateralPossivel() const {
    return ImprimeQRCode && ImprimeQRCodeLateral && suporta("<mp>");
}

bool TOrtaSATExtratoESCPOS::logoLateralPossivel() const {
    return !impressora().ConfigLogo.IgnorarLogo && ImprimeLogoLateral && suporta("<mp>");
}

// ---- print calls

void TOrtaSATExtratoESCPOS::imprimir() {
    // Fetched first, so a missing printer raises its error before anything else is done. The
    // consumer's data is then handed to the printer before Ativar and before any line is queued.
    pos::TOrtaPosPrinter& p = impressora();
    // The printer's log keeps the consumer as the SAT log does.
    if (CFe())
        p.DadosPessoaisNoLog(CFe()->Dest.CNPJCPF, CFe()->Dest.xNome);
    else if (CFeCanc())
        p.DadosPessoaisNoLog(CFeCanc()->Dest.CNPJCPF, QString());
    else
        p.DadosPessoaisNoLog(QString(), QString());
    p.Ativar();
    // Montar finishes the whole list before the first piece is queued, so an error while building
    // leaves no part of this receipt in the buffer.
    for (const QString& s : Montar())
        p.AdicionarLinhaBuffer(s);
    p.Imprimir(QString(), false, true, true, NumCopias());
}

void TOrtaSATExtratoESCPOS::ImprimirExtrato(TCFe* ACFe) {
    // The base call must come first: imprimir reads the document and the layout that it records.
    // The qualified name also keeps this method from calling itself.
    TOrtaSATExtratoClass::ImprimirExtrato(ACFe);
    imprimir();
}

void TOrtaSATExtratoESCPOS::ImprimirExtratoResumido(TCFe* ACFe) {
    TOrtaSATExtratoClass::ImprimirExtratoResumido(ACFe);
    imprimir();
}

void TOrtaSATExtratoESCPOS::ImprimirExtratoCancelamento(TCFe* ACFe, TCFeCanc* ACFeCanc) {
    TOrtaSATExtratoClass::ImprimirExtratoCancelamento(ACFe, ACFeCanc);
    imprimir();
}

// The three stream versions refuse before recording anything, so the documents, layout and stream
// of the last call stay as they were.
void TOrtaSATExtratoESCPOS::ImprimirExtrato(QIODevice*, TCFe*) {
    throw EOrtaSATErro(QStringLiteral("Este componente de impressão não da suporte a impressão em Stream"));
}
void TOrtaSATExtratoESCPOS::ImprimirExtratoResumido(QIODevice*, TCFe*) {
    throw EOrtaSATErro(QStringLiteral("Este componente de impressão não da suporte a impressão em Stream"));
}
void TOrtaSATExtratoESCPOS::ImprimirExtratoCancelamento(QIODevice*, TCFe*, TCFeCanc*) {
    throw EOrtaSATErro(QStringLiteral("Este componente de impressão não da suporte a impressão em Stream"));
}

QString TOrtaSATExtratoESCPOS::GerarImpressaoFiscalMFe(TCFe* ACFe) {
    // Calls the base version on purpose: it selects the document and the complete layout without
    // sending anything to the printer.
    TOrtaSATExtratoClass::ImprimirExtrato(ACFe);
    if (!CFe() || CFe()->infCFe.ID.trimmed().isEmpty())
        throw EOrtaSATErro(QStringLiteral("Nenhum CFe carregado na memória"));
    // The QR option is switched off for this build only. That also rules out the side QR layout,
    // so the consumer goes into the header and the serial number and date into the footer as
    // ordinary lines.
    const bool qr = ImprimeQRCode;
    ImprimeQRCode = false;
    m_mfe = true;
    QStringList p;
    // Both switches are members that later prints read, so they are put back on the error path as
    // well before the exception goes on.
    try {
        p = Montar();
    } catch (...) {
        ImprimeQRCode = qr;
        m_mfe = false;
        throw;
    }
    ImprimeQRCode = qr;
    m_mfe = false;
    return p.join(CRLF);
}

QStringList TOrtaSATExtratoESCPOS::Montar() const {
    // Called only for its check, so that a missing printer is reported before a missing document.
    impressora();
    // Needed for a cancellation too, since its header, totals and first footer describe the
    // cancelled receipt.
    if (!CFe())
        throw EOrtaSATErro(QStringLiteral("Nenhum CFe carregado na memória"));
    QStringList p;
    switch (LayOut()) {
    case TOrtaSATExtratoLayOut::lCancelamento:
        // Must come before cabecalho, which reads the extract number from the cancellation
        // document.
        if (!CFeCanc())
            throw EOrtaSATErro(QStringLiteral("Nenhum CFeCanc carregado na memória"));
        cabecalho(p, true);
        totais(p, true);
        rodape(p, true);
        dadosCancelamento(p);
        fechamento(p);
        break;
    case TOrtaSATExtratoLayOut::lCompleto:
    case TOrtaSATExtratoLayOut::lResumido: {
        const bool resumido = LayOut() == TOrtaSATExtratoLayOut::lResumido;
        cabecalho(p, false);
        // The short layout differs from the complete one here, by leaving out the items, and in
        // the note about item taxes.
        if (!resumido)
            itens(p);
        totais(p, false);
        pagamentos(p);
        observacoesFisco(p);
        entrega(p);
        observacoesContribuinte(p, resumido);
        rodape(p, false);
        fechamento(p);
        break;
    }
    }
    if (m_mfe) {
        // Plain text: every tag of ours goes; the document's own characters come back as written.
        static const QRegularExpression tag(QStringLiteral("<[^<>]*>"));
        // Tags are removed before the characters are restored. In the other order, a document text
        // such as "A<B>" would lose its "<B>" as if it were a tag.
        for (QString& s : p) {
            s.remove(tag);
            for (QChar& c : s) {
                // The private-use code points are 0xE000 plus the ASCII code: 0xE03C stands for
                // 0x3C, the "less than" sign.
                if (c.unicode() == 0xE03C)
                    c = QLatin1Char('<');
                else if (c.unicode() == 0xE03E)
                    c = QLatin1Char('>');
                else if (c.unicode() == 0xE07C)
                    c = QLatin1Char('|');
            }
        }
        return p;
    }
    for (QString& s : p)
        s = danfe::FinalizarPeca(s);
    return p;
}

// ---- header

void TOrtaSATExtratoESCPOS::cabecalho(QStringList& p, bool cancelamento) const {
    pos::TOrtaPosPrinter& imp = impressora();
    const TCFe& cfe = *CFe();
    const TEmit& e = cfe.Emit;
    const TenderEmit& a = e.EnderEmit;
    // Blank parts are left out together with their separators: street "Rua A", number 10, no
    // complement and district "Centro" give "Rua A, 10 Centro " before the city.
    QString endereco = a.xLgr.trimmed();
    if (!a.nro.trimmed().isEmpty())
        endereco += QStringLiteral(", ") + a.nro.trimmed();
    endereco += QLatin1Char(' ');
    if (!a.xCpl.trimmed().isEmpty())
        endereco += a.xCpl.trimmed() + QLatin1Char(' ');
    if (!a.xBairro.trimmed().isEmpty())
        endereco += a.xBairro.trimmed() + QLatin1Char(' ');
    endereco += a.xMun.trimmed() + QLatin1Char('-') + CUFtoUF(cfe.ide.cUF) + QLatin1Char(' ') + cep(a.CEP);
    endereco = DadoRecibo(endereco);
    const QString xFant = DadoRecibo(e.xFant.trimmed());
    const QString xNome = DadoRecibo(e.xNome.trimmed());

    if (logoLateralPossivel()) {
        QString texto;
        if (!xFant.isEmpty())
            texto += xFant + CRLF;
        texto += xNome + CRLF + endereco;
        // Wrapping comes before the bold mark, so the width is applied to printable text only. The
        // line count below is taken from this wrapped text.
        texto = QuebraLinhas(texto, H());
        texto = AplicarAtributoTexto(texto, xFant.isEmpty() ? xNome : xFant, QStringLiteral("<n>"));
        const int l = linhas(texto);
        // Both regions share one height, the text's own but at least 230, so a short address does
        // not shrink the room for the logo.
        const int altura = qMax(imp.CalcularAlturaTexto(l), 230);
        QString logo =
            QStringLiteral("</zera><mp>") +
            imp.ConfigurarRegiaoModoPagina(0, 0, altura, 290, TOrtaPosDirecao::dirEsquerdaParaDireita);
        // Adds one line feed fewer than there are text lines: four lines push the logo down by
        // three.
        if (AjusteDeAlturaLogoLateral)
            for (int i = 1; i < l; ++i)
                logo += QStringLiteral("</lf>");
        p << logo + QStringLiteral("</logo>");
        // The text region starts at 290, where the logo region ends. Page mode is opened in the
        // previous piece and closed in this one, so the two must stay next to each other.
        p << imp.ConfigurarRegiaoModoPagina(290, 0, altura, 325, TOrtaPosDirecao::dirEsquerdaParaDireita) +
                 QStringLiteral("</ae><c>") + texto + QStringLiteral("</mp>");
    } else {
        p << QStringLiteral("</zera></ce></logo>");
        p << QStringLiteral("<n>") + xFant + QStringLiteral("</n>");
        p << QStringLiteral("<c>") + xNome;
        p << QuebraLinhas(endereco, C());
    }

    QString fiscal = QStringLiteral("</ce><c>CNPJ:") + DadoRecibo(FormatarCNPJCPF(e.CNPJ)) +
                     QStringLiteral(" IE:") + DadoRecibo(e.IE.trimmed());
    // A municipal registration of "0" is treated as not given.
    if (!e.IM.trimmed().isEmpty() && e.IM.trimmed() != QLatin1String("0"))
        fiscal += QStringLiteral(" IM:") + DadoRecibo(e.IM.trimmed());
    p << fiscal;

    // In the test environment the number is printed as 000000 whatever the document says;
    // otherwise 123 becomes 000123. A cancellation shows its own number, not that of the receipt
    // it cancels.
    const bool teste = cfe.ide.tpAmb == TOrtaTipoAmbiente::taHomologacao;
    const int numero = cancelamento ? CFeCanc()->ide.nCFe : cfe.ide.nCFe;
    const QString n = teste ? QStringLiteral("000000") : IntToStrZero(numero, 6);
    p << QStringLiteral("</ce><c><n>EXTRATO No. <e>") + n + QStringLiteral("</e>") +
             QStringLiteral(" do CUPOM FISCAL ELETRÔNICO - SAT</n>");

    if (cancelamento) {
        p << QStringLiteral("</ce></fn><n>CANCELAMENTO</n>");
        p << QStringLiteral("<c><n>DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO</n>");
    }

    if (teste) {
        p << QStringLiteral("</ce></fn>") << QStringLiteral(" = T E S T E =") << QStringLiteral(" ");
        // Three full-width rows of "greater than" signs. Each row is a piece without an opening
        // bracket, so the tag removal in the plain text form leaves it intact.
        for (int i = 0; i < 3; ++i)
            p << QString(N(), QLatin1Char('>'));
        p << QStringLiteral(" ");
    }

    // With the QR code at the side, rodape prints the consumer beside it, so the header stays
    // silent. Here an absent document is announced only when the option asks for it, while a name
    // is printed whenever there is one.
    if (!qrLateralPossivel()) {
        bool impresso = false;
        const QString doc = cfe.Dest.CNPJCPF.trimmed();
        if (ImprimeCPFNaoInformado || !doc.isEmpty()) {
            p << QStringLiteral("</ae><c></linha_simples>");
            p << QStringLiteral("CPF/CNPJ do Consumidor: ") +
                     (doc.isEmpty() ? QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO") : cnpjcpf(doc));
            impresso = true;
        }
        if (!cfe.Dest.xNome.trimmed().isEmpty()) {
            p << QStringLiteral("Razão Social/Nome: ") + DadoRecibo(cfe.Dest.xNome);
            impresso = true;
        }
        // The closing rule is drawn only if something was printed under the opening one, and not
        // on a cancellation.
        if (impresso && !cancelamento)
            p << QStringLiteral("</linha_simples>");
    }
}

// ---- items

void TOrtaSATExtratoESCPOS::itens(QStringList& p) const {
    const TCFe& cfe = *CFe();
    const int c = C();
    const QString pre = QStringLiteral("</ae><c>");
    p << pre + PadSpace(QStringLiteral("#|COD|DESC|QTD|UN|VL UN R$|(VL TR R$)*|VL ITEM R$"), c);
    p << QStringLiteral("</linha_simples>");
    const int total = cfe.Det.Count();
    for (int i = 0; i < total; ++i) {
        const TDetCollectionItem& d = cfe.Det[i];
        const TProd& pr = d.Prod;
        const QString num = IntToStrZero(d.nItem, 3);
        // The EAN is used only when it is both requested and filled in; otherwise the product's
        // own code is printed.
        const QString codigo = DadoRecibo(
            ImprimeCodigoEan && !pr.cEAN.trimmed().isEmpty() ? pr.cEAN.trimmed() : pr.cProd.trimmed());
        const QString descricao = DadoRecibo(pr.xProd.trimmed());
        const QString qtd = FormatarQuantidade(pr.qCom, false);
        const QString un = DadoRecibo(pr.uCom.trimmed());
        // Fuel prices get three decimals whatever mask is configured for unit prices.
        const QString unit = pr.EhCombustivel ? FormatFloatBr(pr.vUnCom, QStringLiteral(",0.000"))
                                              : FormatFloatBr(pr.vUnCom, CasasDecimais.MaskvUnCom);
        const QString trib =
            d.Imposto.vItem12741 > Currency()
                ? QStringLiteral(" (") + dinheiro(d.Imposto.vItem12741) + QStringLiteral(") ")
                : QStringLiteral(" ");
        const QString valor = dinheiro(pr.vProd);
        if (ImprimeEmUmaLinha) {
            const QString marca = QStringLiteral("[DesProd]");
            QString l = num + QLatin1Char(' ') + codigo + QLatin1Char(' ') + marca + QLatin1Char(' ') + qtd +
                        QLatin1Char(' ') + un + QStringLiteral(" X ") + unit + trib + valor;
            // Columns left for the description once the rest is placed. With 64 columns and a line
            // of 49 that includes the 9-character marker, w is 64 - 49 + 9 = 24, so the
            // description is cut or padded to 24 and the line fills the paper. When nothing is
            // left, the marker is simply removed.
            const int w = c - int(l.size()) + int(marca.size());
            l.replace(marca, w > 0 ? PadRight(descricao.left(w), w) : QString());
            p << pre + l;
        } else {
            p << pre + num + QLatin1Char(' ') + codigo + QLatin1Char(' ') + descricao;
            // Narrow paper lets the fields flow. From 48 columns on they take fixed places, 15 + 1
            // + 6 + 3 + 13 = 38 columns before the bar, so that quantities, units and prices line
            // up from item to item.
            const QString l = c < 48 ? qtd + QLatin1Char('|') + un + QStringLiteral(" X ") + unit +
                                           QLatin1Char('|') + trib + valor
                                     : PadRight(qtd, 15) + QLatin1Char(' ') + PadRight(un, 6) +
                                           QStringLiteral(" X ") + PadRight(unit, 13) + QLatin1Char('|') +
                                           trib + valor;
            p << pre + PadSpace(l, c);
        }
        bool extra = false;
        // Prints a line only for a positive value and notes that the item has extra lines. The
        // value itself is positive; the plus or minus sign comes from the mask.
        const auto linha = [&](const QString& rotulo, Currency v, const QString& mascara) {
            if (v > Currency()) {
                p << pre + PadSpace(rotulo + QLatin1Char('|') + dinheiro(v, mascara), c);
                extra = true;
            }
        };
        if (ImprimeDescAcrescItem) {
            linha(QStringLiteral("desconto sobre item"), pr.vDesc, QStringLiteral("-,0.00"));
            linha(QStringLiteral("acréscimo sobre item"), pr.vOutro, QStringLiteral("+,0.00"));
            linha(QStringLiteral("rateio de desconto sobre subtotal"), pr.vRatDesc, QStringLiteral("-,0.00"));
            linha(QStringLiteral("rateio de acréscimo sobre subtotal"), pr.vRatAcr, QStringLiteral("+,0.00"));
        }
        const TISSQN& iss = d.Imposto.ISSQN;
        // Not tied to ImprimeDescAcrescItem: a deduction above zero is printed even when the
        // discount lines are switched off.
        if (iss.vDeducISSQN > Currency()) {
            p << pre + PadSpace(QStringLiteral("dedução para ISSQN|") +
                                    dinheiro(iss.vDeducISSQN, QStringLiteral("-,0.00")),
                                c);
            p << pre + PadSpace(QStringLiteral("base de cálculo ISSQN|") + dinheiro(iss.vBC), c);
            extra = true;
        }
        // Separates an item that has extra lines from the next one; the last item gets no blank
        // piece.
        if (extra && i < total - 1)
            p << QStringLiteral(" ");
    }
}

// ---- totals and payments

void TOrtaSATExtratoESCPOS::totais(QStringList& p, bool cancelamento) const {
    const TCFe& cfe = *CFe();
    // A cancellation shows just the total of the cancelled receipt, without the sums that lead to
    // it.
    if (cancelamento) {
        p << QStringLiteral("</ae></fn><n>TOTAL R$</n> ") + dinheiro(cfe.Total.vCFe);
        return;
    }
    const int c = C();
    const TICMSTot& t = cfe.Total.ICMSTot;
    const TDescAcrEntr& s = cfe.Total.DescAcrEntr;
    // Surcharges less discounts on items, shown as one net amount. With 1.00 of surcharge and 3.00
    // of discount d is -2.00; the sign is then turned and the minus comes from the mask, so it is
    // not printed twice.
    const Currency d = t.vOutro - t.vDesc;
    p << QStringLiteral("</ae><c> ");
    // The gross total appears only when an adjustment makes it worth comparing with the final one.
    if (!d.isZero() || !s.vDescSubtot.isZero() || !s.vAcresSubtot.isZero())
        p << PadSpace(QStringLiteral("Total Bruto de Itens|") + dinheiro(t.vProd), c);
    if (!d.isZero()) {
        const bool negativo = d < Currency();
        p << PadSpace(
            QStringLiteral("Total de descontos/acréscimos sobre item|") +
                dinheiro(negativo ? -d : d, negativo ? QStringLiteral("-,0.00") : QStringLiteral("+,0.00")),
            c);
    }
    if (s.vDescSubtot > Currency())
        p << PadSpace(QStringLiteral("Desconto sobre subtotal|") +
                          dinheiro(s.vDescSubtot, QStringLiteral("-,0.00")),
                      c);
    if (s.vAcresSubtot > Currency())
        p << PadSpace(QStringLiteral("Acréscimo sobre subtotal|") +
                          dinheiro(s.vAcresSubtot, QStringLiteral("+,0.00")),
                      c);
    // Padded to the expanded column count, since the line is printed in the wider font; the
    // condensed count would overrun the paper.
    p << QStringLiteral("</ae></fn><e>") +
             PadSpace(QStringLiteral("TOTAL R$|") + dinheiro(cfe.Total.vCFe), X()) + QStringLiteral("</e>");
}

void TOrtaSATExtratoESCPOS::pagamentos(QStringList& p) const {
    const TCFe& cfe = *CFe();
    p << QStringLiteral("</ae></fn> ");
    // One line for each payment, padded to the normal font's columns selected just above. Change
    // is added only when it is above zero.
    for (int i = 0; i < cfe.Pagto.Count(); ++i)
        p << PadSpace(CodigoMPToDescricao(cfe.Pagto[i].cMP) + QLatin1Char('|') + dinheiro(cfe.Pagto[i].vMP),
                      N());
    if (cfe.Pagto.vTroco > Currency())
        p << PadSpace(QStringLiteral("Troco R$|") + dinheiro(cfe.Pagto.vTroco), N());
}

void TOrtaSATExtratoESCPOS::observacoesFisco(QStringList& p) const {
    const TCFe& cfe = *CFe();
    const bool simples = cfe.Emit.cRegTrib == TRegTrib::RTSimplesNacional;
    if (cfe.InfAdic.obsFisco.Count() > 0 || simples)
        p << QStringLiteral("</ae><c> ");
    if (simples)
        p << QStringLiteral("ICMS a ser recolhido conforme LC 123/2006 - Simples Nacional");
    for (int i = 0; i < cfe.obsFisco.Count(); ++i)
        p << DadoRecibo(cfe.obsFisco[i].xCampo + QLatin1Char('-') + cfe.obsFisco[i].xTexto);
}

void TOrtaSATExtratoESCPOS::entrega(QStringList& p) const {
    const TEntrega& e = CFe()->Entrega;
    // The state alone does not count as an address: with these five fields blank nothing is
    // printed, even if UF is filled.
    if (e.xLgr.trimmed().isEmpty() && e.nro.trimmed().isEmpty() && e.xCpl.trimmed().isEmpty() &&
        e.xBairro.trimmed().isEmpty() && e.xMun.trimmed().isEmpty())
        return;
    QString t = e.xLgr.trimmed() + QLatin1Char(' ');
    if (!e.nro.trimmed().isEmpty())
        t += QStringLiteral(", ") + e.nro.trimmed();
    t += QLatin1Char(' ');
    if (!e.xCpl.trimmed().isEmpty())
        t += e.xCpl.trimmed() + QLatin1Char(' ');
    if (!e.xBairro.trimmed().isEmpty())
        t += e.xBairro.trimmed() + QLatin1Char(' ');
    t += e.xMun.trimmed() + QLatin1Char('-') + e.UF;
    const QString rotulo = QStringLiteral("ENDEREÇO DE ENTREGA:");
    // The label is wrapped together with the address, so the first line allows for its width; the
    // bold is added to the finished lines.
    const QString texto = QuebraLinhas(rotulo + QLatin1Char(' ') + DadoRecibo(t), C());
    p << QStringLiteral("</ae><c> ") + AplicarAtributoTexto(texto, rotulo, QStringLiteral("<n>"));
}

void TOrtaSATExtratoESCPOS::observacoesContribuinte(QStringList& p, bool resumido) const {
    const TCFe& cfe = *CFe();
    const QString infCpl = cfe.InfAdic.infCpl.trimmed();
    // The tax total needs both the option and an amount above zero. Without it and without a free
    // text, the heading is left out too.
    const bool tributos = ImprimeMsgOlhoNoImposto && cfe.Total.vCFeLei12741 > Currency();
    if (infCpl.isEmpty() && !tributos)
        return;
    p << QStringLiteral("</ae></fn> ") << QStringLiteral("OBSERVAÇÕES DO CONTRIBUINTE");
    if (!infCpl.isEmpty()) {
        QString t = DadoRecibo(infCpl);
        // A semicolon in the free text marks a line break, so "a;b" prints on two lines. This is
        // done before wrapping, which then handles each part by its own length.
        t.replace(QLatin1Char(';'), CRLF);
        p << QStringLiteral("<c>") + QuebraLinhas(t, C());
    }
    // Refers to the item lines, so the short layout omits it. With a side QR code, the note
    // belongs to the text that rodape places beside the code.
    if (!resumido && !qrLateralPossivel())
        p << QStringLiteral("<c>*Valor aproximado dos tributos do item");
    if (tributos) {
        p << QStringLiteral("<c>") +
                 PadSpace(QStringLiteral("Valor aproximado dos tributos deste cupom R$|<n>") +
                              dinheiro(cfe.Total.vCFeLei12741) + QStringLiteral("</n>"),
                          C());
        p << QStringLiteral("(conforme Lei Fed. 12.741/2012)");
    }
}

// ---- footer

void TOrtaSATExtratoESCPOS::codigoBarras(QStringList& p, const QString& chave,
                                         bool sempreUmaLinhaAuto) const {
    const bool c128c = suporta("<code128c>");
    const QString tag = c128c ? QStringLiteral("code128c") : QStringLiteral("code128");
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    bool umaLinha = ImprimeChaveEmUmaLinha == TAutoSimNao::rSim;
    // In automatic mode one line needs code128c and, unless the caller waives it, a key that fits
    // the normal columns less two. A key of 44 fits 48 columns (44 <= 46) but not 42 (44 > 40). An
    // explicit yes skips these checks.
    if (ImprimeChaveEmUmaLinha == TAutoSimNao::rAuto)
        umaLinha = c128c && (sempreUmaLinhaAuto || chave.size() <= N() - 2);
    if (umaLinha) {
        p << abre + chave + fecha;
    } else {
        // Splits a 44-digit key into two halves of 22. An even count matters for code 128 C, which
        // encodes digits in pairs.
        p << abre + chave.left(22) + fecha;
        p << abre + chave.mid(22, 22) + fecha;
    }
}

QString TOrtaSATExtratoESCPOS::comandosQR(const QString& conteudo) const {
    // The content is placed between tags as it stands, so callers must pass it through
    // conteudoSeguro first.
    return QStringLiteral("<qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error><qrcode>") + conteudo +
           QStringLiteral("</qrcode>");
}

void TOrtaSATExtratoESCPOS::qrLateral(QStringList& p, const QString& conteudo, const QString& texto) const {
    pos::TOrtaPosPrinter& imp = impressora();
    const int q = pos::TOrtaPosPrinter::CalcularAlturaQRCodeAlfaNumM(conteudo.toUtf8());
    // The taller of text and QR code sets the height of both regions, so neither is cut short.
    const int altura = qMax(imp.CalcularAlturaTexto(linhas(texto)), q);
    // Centres the code in the left part. For q = 200 the margin is (290 - 100) / 2 = 95 and the
    // region is 195 wide, so it ends at 290, where the text begins. From 580 up the margin is 0.
    const int esquerda = qMax(0, 290 - q / 2) / 2;
    p << QStringLiteral("<mp>") +
             imp.ConfigurarRegiaoModoPagina(esquerda, 0, altura, 290 - esquerda,
                                            TOrtaPosDirecao::dirEsquerdaParaDireita) +
             comandosQR(conteudo);
    p << imp.ConfigurarRegiaoModoPagina(290, 0, altura, 325, TOrtaPosDirecao::dirEsquerdaParaDireita) +
             QStringLiteral("</ce><c>") + texto + QStringLiteral("</mp>");
}

void TOrtaSATExtratoESCPOS::rodape(QStringList& p, bool cancelamento) const {
    const TCFe& cfe = *CFe();
    const bool lateral = qrLateralPossivel();
    const QString data = DataHoraExtrato(cfe.ide.dEmi, cfe.ide.hEmi);
    const QString serie = SerieSATFormatada(cfe.ide.nserieSAT);
    // With a side QR code the serial number and date are held back here and written next to the
    // code further down.
    if (lateral) {
        p << QStringLiteral(" ");
    } else {
        if (!cancelamento)
            p << QStringLiteral("</fn></linha_simples>");
        p << QStringLiteral("</ce></fn>SAT No. <n>") + serie + QStringLiteral("</n>");
        p << data;
    }
    const QString chave = cfe.infCFe.ID;
    QString textoChave = FormatarChaveAcesso(chave);
    // Falls back in steps to what fits. With 48 columns, a formatted key of 54 characters gives
    // way to the bare 44; on paper narrower than that, the key is printed as two lines of 22.
    if (textoChave.size() > C())
        textoChave = chave;
    if (textoChave.size() > C()) {
        p << chave.left(22) << chave.mid(22, 22);
    } else {
        p << QStringLiteral("</ce><c>") + textoChave;
    }
    codigoBarras(p, chave, false);
    // Loses nothing of the side layout, because qrLateralPossivel already requires this option.
    if (!ImprimeQRCode)
        return;
    const QString conteudo =
        conteudoSeguro(CalcularConteudoQRCode(chave, QDateTime(cfe.ide.dEmi, cfe.ide.hEmi), cfe.Total.vCFe,
                                              cfe.Dest.CNPJCPF, cfe.ide.assinaturaQRCODE));
    if (lateral) {
        const QString doc = cfe.Dest.CNPJCPF.trimmed();
        QString nome = DadoRecibo(cfe.Dest.xNome.trimmed());
        // The placeholder is used only when both document and name are absent. A document alone
        // prints by itself, the two together are joined by a dash, and with neither and the option
        // off the consumer line is dropped.
        if (nome.isEmpty() && ImprimeCPFNaoInformado && doc.isEmpty())
            nome = QStringLiteral("NÃO IDENTIFICADO");
        QString t;
        if (!doc.isEmpty() || !nome.isEmpty()) {
            t = QStringLiteral("Consumidor: ") + (doc.isEmpty() ? QString() : cnpjcpf(doc));
            if (!doc.isEmpty() && !nome.isEmpty())
                t += QStringLiteral(" - ");
            t += nome + CRLF;
        }
        t += QStringLiteral("No.Série do SAT:") + serie + CRLF + data + CRLF;
        // The text so far ends in a line break, so the leading CRLF leaves an empty line before
        // the message.
        if (!MsgAppQRCode.isEmpty())
            t += CRLF + DadoRecibo(MsgAppQRCode) + CRLF;
        if (!cancelamento && ImprimeMsgOlhoNoImposto)
            t += CRLF + QStringLiteral("*Valor aproximado dos tributos do item");
        // Wrapped to the side column first; the labels are made bold afterwards, and qrLateral
        // then counts the final lines for the height.
        t = QuebraLinhas(t, H());
        t = AplicarAtributoTexto(t, QStringLiteral("Consumidor:"), QStringLiteral("<n>"));
        t = AplicarAtributoTexto(t, QStringLiteral("No.Série do SAT:"), QStringLiteral("<n>"));
        qrLateral(p, conteudo, t);
    } else {
        p << comandosQR(conteudo);
        // On a cancellation the message is left to dadosCancelamento, which prints it under the
        // second QR code.
        if (!cancelamento && !MsgAppQRCode.isEmpty())
            p << QStringLiteral("</ce><c>") + QuebraLinhas(DadoRecibo(MsgAppQRCode), C());
    }
}

// Prints the second half of a cancellation. Key, serial number, date and signature all come from
// the cancellation document, whereas rodape has just printed those of the cancelled receipt, so
// the paper carries two keys.
void TOrtaSATExtratoESCPOS::dadosCancelamento(QStringList& p) const {
    const TCFeCanc& can = *CFeCanc();
    const bool lateral = qrLateralPossivel();
    const QString data = DataHoraExtrato(can.ide.dEmi, can.ide.hEmi);
    const QString serie = SerieSATFormatada(can.ide.nserieSAT);
    p << QStringLiteral("</fn></linha_simples>");
    p << QStringLiteral("</ce><n>DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO</n>");
    if (!lateral) {
        p << QStringLiteral("SAT No. <n>") + serie + QStringLiteral("</n>");
        p << data;
    }
    const QString chave = can.infCFe.ID;
    QString textoChave = FormatarChaveAcesso(chave);
    if (textoChave.size() > C())
        textoChave = chave;
    p << QStringLiteral("<c>") + textoChave;
    // Passing true waives the width test, so in automatic mode this key stays on one line whenever
    // the printer supports code128c.
    codigoBarras(p, chave, true);
    if (!ImprimeQRCode)
        return;
    const QString conteudo =
        conteudoSeguro(CalcularConteudoQRCode(chave, QDateTime(can.ide.dEmi, can.ide.hEmi), can.Total.vCFe,
                                              can.Dest.CNPJCPF, can.ide.assinaturaQRCODE));
    if (lateral) {
        // Serial number and date are enough here, since the consumer already stands beside the
        // first QR code.
        QString t = QuebraLinhas(QStringLiteral("No.Série do SAT:") + serie + CRLF + data, H());
        t = AplicarAtributoTexto(t, QStringLiteral("No.Série do SAT:"), QStringLiteral("<n>"));
        qrLateral(p, conteudo, t);
    } else {
        p << comandosQR(conteudo);
        if (!MsgAppQRCode.isEmpty())
            p << QStringLiteral("</ce><c>") + QuebraLinhas(DadoRecibo(MsgAppQRCode), C());
    }
}

void TOrtaSATExtratoESCPOS::fechamento(QStringList& p) const {
    if (!Sistema.isEmpty() || !Site.isEmpty()) {
        p << QStringLiteral("</linha_simples>");
        QString t = Sistema.trimmed();
        // The dash appears only between two filled parts: a system name alone, or a site alone, is
        // printed without it.
        if (!Site.isEmpty()) {
            if (!t.isEmpty())
                t += QStringLiteral(" - ");
            t += Site;
        }
        p << QStringLiteral("</ce><c>") + QuebraLinhas(DadoRecibo(t), C());
    }
    // Without a paper cut, lines are fed instead. The reset goes last, because anything placed
    // after it would no longer have the formatting set before.
    p << (impressora().CortaPapel ? QStringLiteral("</corte>") : QStringLiteral("</pular_linhas>"));
    p << QStringLiteral("</reset>");
}

} // namespace ortaga::fiscal::sat
