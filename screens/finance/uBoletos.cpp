/*
 * Issues boletos through the billing service, lays each one out on its own page, previews them and
 * optionally e-mails them as a PDF. ImprimirBoletos drives the sequence: the issued data goes to
 * paginasBoletos, which has desenharBoleto fill one Pagina per boleto with positioned texts,
 * boxes, lines and barcode bars. The same prepared pages feed both the preview and the PDF, so the
 * attachment has the layout the user saw. The preview and the address prompt are called through
 * members that the constructor fills with default dialogs. Layout coordinates are fixed
 * millimetres, so moving one block means checking its neighbours.
 */
#include "uBoletos.h"

#include "Barcode.h"
#include "Mensagens.h"
#include "Modal.h"
#include "ReportError.h"
#include "ReportPreview.h"
#include "TelasFinanceiroInterno.h"
#include "ufuncoes.h"

#include <QBuffer>
#include <QFile>
#include <QInputDialog>
#include <QTemporaryDir>

using namespace ortaga;
using namespace ortaga::financeiro;
using ortaga::report::PreparedItem;
using ortaga::report::TextStyle;

// The three wording sets differ only in how they spell "email" and in the capitals of the caption;
// the caller picks one and the flow stays the same.
const TdtmCBR::Textos TdtmCBR::Receber{QStringLiteral("Deseja enviar boleto(s) para o email do cliente?"),
                                       QStringLiteral("Email do Cliente"), QStringLiteral("Email:")};
const TdtmCBR::Textos TdtmCBR::Venda{QStringLiteral("Deseja enviar boleto(s) para o e-mail do cliente?"),
                                     QStringLiteral("Email do cliente"), QStringLiteral("Email:")};
const TdtmCBR::Textos TdtmCBR::NFe{QStringLiteral("Deseja enviar boleto(s) para o e-mail do cliente?"),
                                   QStringLiteral("E-mail do cliente"), QStringLiteral("E-mail:")};

namespace {

// Takes just the horizontal flag, because vertical centring is always added here. The result
// points to a const style, so a variation has to be made on a copy, as the instructions text does.
std::shared_ptr<const TextStyle> estilo(double pt, bool negrito = false, int alinhamento = Qt::AlignLeft) {
    auto s = std::make_shared<TextStyle>();
    s->font = QFont(QStringLiteral("Arial"));
    s->font.setPointSizeF(pt);
    s->font.setBold(negrito);
    s->align = alinhamento | Qt::AlignVCenter;
    return s;
}

class Pagina {
public:
    QList<PreparedItem> itens;

    void texto(double x, double y, double w, double h, const QString& t, std::shared_ptr<const TextStyle> s) {
        PreparedItem i;
        i.kind = PreparedItem::Text;
        i.rect = QRectF(x, y, w, h);
        i.text = t;
        i.style = std::move(s);
        itens << i;
    }
    void caixa(double x, double y, double w, double h, QColor fundo = QColor()) {
        PreparedItem i;
        i.kind = PreparedItem::Rect;
        i.rect = QRectF(x, y, w, h);
        i.penWidth = 0.2;
        i.fill = fundo;
        itens << i;
    }
    // The two end points are stored as the corners of the rectangle, so a horizontal line has zero
    // height and a vertical one zero width. QRectF::isEmpty() is true for both; code that skips
    // empty rectangles would drop them.
    void linha(double x1, double y1, double x2, double y2, double largura = 0.2) {
        PreparedItem i;
        i.kind = PreparedItem::Line;
        i.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
        i.penWidth = largura;
        itens << i;
    }
    // A labelled field: its box, the label in small type and the value.
    void campo(double x, double y, double w, double h, const QString& rotulo, const QString& valor,
               int alinhamento = Qt::AlignLeft, bool negrito = false, double tamanho = 8.5) {
        // The label takes the top 3 mm and the value starts at 3.2, ending 0.3 above the bottom
        // edge: a 9 mm box leaves 5.5 mm for the value, an 8 mm box 4.5. The height must therefore
        // stay above 3.5.
        caixa(x, y, w, h);
        texto(x + 1, y + 0.3, w - 2, 3, rotulo, estilo(5.5));
        texto(x + 1, y + 3.2, w - 2, h - 3.5, valor, estilo(tamanho, negrito, alinhamento));
    }
    // Each bar is a filled black rectangle. The outline is transparent as well as zero wide, since
    // a zero-width QPen still draws a one-pixel line, which would thicken the bars and narrow the
    // gaps a scanner measures.
    void barras(const QString& digitos, const QRectF& area) {
        for (const QRectF& r : ortaga::report::interleaved2of5Bars(digitos, area)) {
            PreparedItem i;
            i.kind = PreparedItem::Rect;
            i.rect = r;
            i.color = Qt::transparent;
            i.penWidth = 0;
            i.fill = Qt::black;
            itens << i;
        }
    }
};

// An invalid date gives an empty string, so its field prints blank.
QString data(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString pagadorLinha1(const boleto::Sacado& s) {
    return s.nome + QStringLiteral("  CPF/CNPJ: ") + ortaga::FormatarCNPJCPF(s.cnpjCpf);
}

// Each optional part brings its own separator, so an absent one leaves no stray punctuation: "Rua
// A", "10", no complement and "Centro" give "Rua A, 10 - Centro".
QString pagadorLinha2(const boleto::Sacado& s) {
    QString e = s.endereco;
    if (!s.numero.isEmpty())
        e += QStringLiteral(", ") + s.numero;
    if (!s.complemento.isEmpty())
        e += QStringLiteral(" ") + s.complemento;
    if (!s.bairro.isEmpty())
        e += QStringLiteral(" - ") + s.bairro;
    return e;
}

QString pagadorLinha3(const boleto::Sacado& s) {
    return ortaga::FormatarCEP(s.cep) + QStringLiteral(" ") + s.cidade + QStringLiteral(" - ") + s.uf;
}

// Draws the receipt from y = 10, the cut line at 99.5 and the compensation form from 105 down to
// the end of the barcode at 226.5. cfg.banco is dereferenced straight away, so it must be set.
void desenharBoleto(Pagina& p, const ConfiguracaoBoleta& cfg, const BoletoEmitido& b) {
    const boleto::Titulo& t = b.titulo;
    const boleto::Cedente& c = cfg.cedente;
    const QString banco = cfg.banco->nome();
    const QString numeroBanco = cfg.banco->numeroComDigito();
    const QString agencia = cfg.banco->agenciaCodigo(c);
    const QString beneficiario = c.nome + QStringLiteral(" - CNPJ: ") + ortaga::FormatarCNPJCPF(c.cnpjCpf);
    // The widths in every row of fields add up to these 190 mm, for example 110 + 45 + 35 in the
    // receipt and 30 + 35 + 20 + 15 + 50 + 40 in the form. Widening one field means narrowing
    // another in its row.
    const double x = 10, w = 190;

    // Payer's receipt.
    double y = 10;
    p.texto(x, y, 60, 8, banco, estilo(10, true));
    p.texto(x + 60, y, 20, 8, numeroBanco, estilo(12, true, Qt::AlignHCenter));
    p.texto(x + 80, y, 110, 8, QStringLiteral("Recibo do Pagador"), estilo(9, true, Qt::AlignRight));
    p.linha(x, y + 8, x + w, y + 8, 0.5);
    y += 9;
    p.campo(x, y, 110, 9, QStringLiteral("Beneficiário"), beneficiario);
    p.campo(x + 110, y, 45, 9, QStringLiteral("Agência / Código do Beneficiário"), agencia);
    p.campo(x + 155, y, 35, 9, QStringLiteral("Vencimento"), data(t.vencimento), Qt::AlignRight, true);
    y += 9;
    p.campo(x, y, 110, 9, QStringLiteral("Pagador"), t.sacado.nome);
    p.campo(x + 110, y, 45, 9, QStringLiteral("Nosso Número"), b.nossoNumero, Qt::AlignRight);
    p.campo(x + 155, y, 35, 9, QStringLiteral("Valor do Documento"), moedaArredondada(t.valor),
            Qt::AlignRight, true);
    y += 9;
    p.campo(x, y, 55, 9, QStringLiteral("Número do Documento"), t.numeroDocumento);
    p.campo(x + 55, y, 55, 9, QStringLiteral("Data do Documento"), data(t.dataDocumento));
    // The 54 characters of the line fit the receipt's box only in a smaller type.
    p.campo(x + 110, y, 80, 9, QStringLiteral("Linha Digitável"), b.linhaDigitavel, Qt::AlignLeft, false, 7);
    y += 10;
    p.texto(x, y, w, 5, QStringLiteral("Autenticação Mecânica"), estilo(6, false, Qt::AlignRight));
    p.texto(x, 95, w, 4, QStringLiteral("Corte na linha pontilhada"), estilo(6, false, Qt::AlignRight));
    // Dashes of 1.5 mm start every 3 mm, leaving equal gaps.
    for (double xi = x; xi < x + w; xi += 3)
        p.linha(xi, 99.5, xi + 1.5, 99.5);

    // Compensation form.
    y = 105;
    p.texto(x, y, 50, 9, banco, estilo(10, true));
    p.linha(x + 50, y, x + 50, y + 9, 0.5);
    p.texto(x + 50, y, 20, 9, numeroBanco, estilo(13, true, Qt::AlignHCenter));
    p.linha(x + 70, y, x + 70, y + 9, 0.5);
    p.texto(x + 72, y, 118, 9, b.linhaDigitavel, estilo(11, true, Qt::AlignRight));
    p.linha(x, y + 9, x + w, y + 9, 0.5);
    y += 9.5;
    p.campo(x, y, 150, 9, QStringLiteral("Local de Pagamento"), t.localPagamento);
    p.campo(x + 150, y, 40, 9, QStringLiteral("Vencimento"), data(t.vencimento), Qt::AlignRight, true);
    y += 9;
    p.campo(x, y, 150, 9, QStringLiteral("Beneficiário"), beneficiario);
    p.campo(x + 150, y, 40, 9, QStringLiteral("Agência / Código do Beneficiário"), agencia, Qt::AlignRight);
    y += 9;
    p.campo(x, y, 30, 9, QStringLiteral("Data do Documento"), data(t.dataDocumento));
    p.campo(x + 30, y, 35, 9, QStringLiteral("Nº do Documento"), t.numeroDocumento);
    p.campo(x + 65, y, 20, 9, QStringLiteral("Espécie Doc."), t.especieDoc);
    p.campo(x + 85, y, 15, 9, QStringLiteral("Aceite"), t.aceite ? QStringLiteral("S") : QStringLiteral("N"));
    p.campo(x + 100, y, 50, 9, QStringLiteral("Data do Processamento"), data(t.dataProcessamento.date()));
    p.campo(x + 150, y, 40, 9, QStringLiteral("Nosso Número"), b.nossoNumero, Qt::AlignRight);
    y += 9;
    p.campo(x, y, 30, 9, QStringLiteral("Uso do Banco"), QString());
    p.campo(x + 30, y, 20, 9, QStringLiteral("Carteira"), t.carteira);
    p.campo(x + 50, y, 20, 9, QStringLiteral("Espécie"), t.especieMoeda);
    p.campo(x + 70, y, 40, 9, QStringLiteral("Quantidade"), QString());
    p.campo(x + 110, y, 40, 9, QStringLiteral("Valor"), QString());
    p.campo(x + 150, y, 40, 9, QStringLiteral("(=) Valor do Documento"), moedaArredondada(t.valor),
            Qt::AlignRight, true);
    y += 9;
    p.caixa(x, y, 150, 40);
    p.texto(x + 1, y + 0.3, 148, 3, QStringLiteral("Instruções (Texto de responsabilidade do beneficiário)"),
            estilo(5.5));
    {
        // The shared style is const and centred vertically, so a copy is changed to start at the
        // top and wrap, as the message can run over several lines.
        auto s = std::make_shared<TextStyle>(*estilo(8));
        s->align = Qt::AlignLeft | Qt::AlignTop;
        s->wrap = true;
        p.texto(x + 1, y + 4, 148, 35, t.mensagem, s);
    }
    // Five boxes of 8 mm stack to 40 mm, the height of the instructions box beside them, so adding
    // a row means changing both. The accented labels are plain char strings, hence fromUtf8.
    const char* deducoes[] = {"(-) Desconto / Abatimento", "(-) Outras Deduções", "(+) Mora / Multa",
                              "(+) Outros Acréscimos", "(=) Valor Cobrado"};
    for (int i = 0; i < 5; ++i)
        p.campo(x + 150, y + i * 8, 40, 8, QString::fromUtf8(deducoes[i]), QString());
    y += 40;
    // Three payer lines of 4.3 mm start at 3.5, 7.8 and 12.1 and end at 16.4, just inside the 17
    // mm box.
    p.caixa(x, y, w, 17);
    p.texto(x + 1, y + 0.3, 30, 3, QStringLiteral("Pagador"), estilo(5.5));
    p.texto(x + 1, y + 3.5, w - 2, 4.3, pagadorLinha1(t.sacado), estilo(8));
    p.texto(x + 1, y + 7.8, w - 2, 4.3, pagadorLinha2(t.sacado), estilo(8));
    p.texto(x + 1, y + 12.1, w - 2, 4.3, pagadorLinha3(t.sacado), estilo(8));
    y += 18;
    p.texto(x, y, w, 4, QStringLiteral("Autenticação Mecânica - Ficha de Compensação"),
            estilo(6.5, true, Qt::AlignRight));
    y += 5;
    // The standard's proportions: about 103 mm by 13 mm, with quiet zones left on the white page.
    p.barras(b.codigoBarras, QRectF(x + 2, y, 103, 13));
}

} // namespace

// Pages keep the order of the issued boletos, one page each; an empty list gives a report without
// pages.
ortaga::report::PreparedReport paginasBoletos(const EmissaoBoletos& emissao) {
    ortaga::report::PreparedReport r;
    r.name = QStringLiteral("Boleto");
    r.title = QStringLiteral("Boleto");
    for (const BoletoEmitido& b : emissao.boletos) {
        Pagina p;
        desenharBoleto(p, emissao.configuracao, b);
        r.pages << p.itens;
    }
    return r;
}

// The lambdas capture this, so a copied or moved object would carry callbacks that still point to
// the old one. The billing service is used by reference and must remain alive through
// ImprimirBoletos.
TdtmCBR::TdtmCBR(Cobranca& cobranca, QWidget* parent) : m_cobranca(cobranca), m_parent(parent) {
    mostrar = [this](const ortaga::report::PreparedReport& r) {
        ortaga::report::ReportPreviewDialog d(r, m_parent);
        ortaga::forms::executarModal(d);
    };
    // Returns nullopt when the dialog is cancelled, which keeps that apart from accepting an empty
    // text.
    pedirTexto = [this](const QString& legenda, const QString& rotulo,
                        const QString& texto) -> std::optional<QString> {
        QInputDialog d(m_parent);
        d.setObjectName(QStringLiteral("dlgEmailCliente"));
        d.setWindowTitle(legenda);
        d.setLabelText(rotulo);
        d.setTextValue(texto);
        if (ortaga::forms::executarModal(d) != QDialog::Accepted)
            return std::nullopt;
        return d.textValue();
    };
}

// The result tells whether boletos were issued and shown, not whether they were mailed: declining,
// cancelling or a failed sending still returns true. False means that nothing was issued or that
// issuing or laying out threw.
bool TdtmCBR::ImprimirBoletos(const QList<int>& titulos, const Textos& textos) {
    Cobranca& cobranca = m_cobranca;
    // Declared outside the try because the preview, the suggested address and the PDF use them
    // after it.
    EmissaoBoletos emissao;
    ortaga::report::PreparedReport paginas;
    try {
        emissao = cobranca.emitir(titulos);
        if (emissao.boletos.isEmpty())
            return false;
        paginas = paginasBoletos(emissao);
    } catch (const std::exception& e) {
        Mensagens::erro(mensagemDe(e));
        return false;
    }
    // The default preview is modal, so the e-mail question appears only after the user closes it.
    mostrar(paginas);
    if (!Mensagens::confirmacao(textos.pergunta))
        return true;
    const auto endereco = pedirTexto(textos.legenda, textos.rotulo, emissao.emailCliente);
    // A cancelled prompt and a blank address both end the flow quietly, with the boletos already
    // shown.
    if (!endereco || endereco->trimmed().isEmpty())
        return true;
    try {
        // The folder and its PDF are deleted when this block ends, also on an exception. The file
        // object is declared later and so is closed first; Windows would refuse to delete an open
        // file.
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("Boleto.pdf"));
        paginas.writePdf(pdf);
        QFile f(pdf);
        if (!f.open(QIODevice::ReadOnly))
            throw Erro(QStringLiteral("Não foi possível ler o PDF do boleto."));
        // The attachment is read into memory, so sending does not depend on the temporary file.
        // The address goes as typed; trimming and lower case here apply to the message alone.
        cobranca.EnviarEmal(*endereco, emissao.cliente, f.readAll(), arquivoCAEmail);
        Mensagens::informacao(QStringLiteral("Boleto(s) enviado(s) para ") + endereco->trimmed().toLower());
    } catch (const std::exception& e) {
        Mensagens::erro(mensagemDe(e));
    }
    return true;
}
