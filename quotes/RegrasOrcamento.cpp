/*
 * Holds the quote's arithmetic, its input checks and the layout of its receipt, as free functions
 * that work on the values passed in and keep no quote between calls. A barcode entry is split into
 * quantity and search text, a line is checked, priced and totalled, and the header discount is
 * checked and spread over the line totals. The checks hand back a message instead of throwing, so
 * the caller decides how to stop. Line totals, percentages and shares are each rounded to 2
 * decimals, which is why the spread has to place a remainder.
 */
#include "RegrasOrcamento.h"

#include "FormatoNumero.h"
#include "ItensVenda.h"
#include "OrtaTagProcessor.h"

#include <QRegularExpression>
#include <QStringList>

namespace ortaga::orcamentos {

namespace {

// Both ceilings are themselves accepted: 9999 units or a price of 999999 passes, anything above is
// refused.
const Quantidade kQtdMaxima = Quantidade::fromInt(9999);
const Currency kPrecoMaximo = Currency::fromInt(999999);

// Pads on the right and never cuts: text already `largura` long comes back whole, which also keeps
// the blank count from going negative.
QString esquerda(const QString& s, int largura) {
    return s.size() >= largura ? s : s + QString(largura - s.size(), QLatin1Char(' '));
}
// Blanks go in front so that amounts line up on their last digit; a wider amount keeps its digits
// and pushes the rest of the row to the right.
QString direita(const QString& s, int largura) {
    return s.size() >= largura ? s : QString(largura - s.size(), QLatin1Char(' ')) + s;
}
QString texto(const QString& s) {
    return pos::OrtaEscaparTags(s);
}
// A quantity as plain text: no trailing zeros, decimal comma.
QString qtdTexto(Quantidade q) {
    QString s = q.toString(Quantidade::Places);
    // Zeros are dropped only after a decimal point, or 10 would shrink to 1; "2.500" becomes "2,5"
    // and "3.000" becomes "3".
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

EntradaCodigoBarras lerCodigoBarras(const QString& texto) {
    EntradaCodigoBarras e{texto.trimmed(), Quantidade::fromInt(1)};
    // The first "*" is the separator; a later one stays in the search text.
    const qsizetype estrela = texto.indexOf(QLatin1Char('*'));
    if (estrela < 0)
        return e;
    e.vPesquisa = texto.mid(estrela + 1).trimmed();
    const QString antes = texto.left(estrela).trimmed();
    // Points are dropped as thousands separators before the comma becomes the decimal point:
    // "1.234,5" is read as 1234.5.
    const QString normal =
        QString(antes).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    // Text that is no number leaves the quantity at 1; the range is not checked here but by
    // validarQuantidade.
    if (const std::optional<Quantidade> q = Quantidade::parse(normal))
        e.vQtd = *q;
    return e;
}

std::optional<QString> validarQuantidade(Quantidade qtd) {
    if (qtd < Quantidade())
        return QStringLiteral("Quantidade Inválida!");
    if (qtd > kQtdMaxima)
        return QStringLiteral("Quantidade maior que o permitido!");
    return std::nullopt;
}

std::optional<QString> validarPreco(Currency preco) {
    if (preco < Currency())
        return QStringLiteral("Valor Inválido!");
    if (preco > kPrecoMaximo)
        return QStringLiteral("Valor maior que o permitido!");
    return std::nullopt;
}

Currency totalLinha(Quantidade qtd, Currency preco) {
    return produto<Currency>(qtd, preco, Rounding::HalfAwayFromZero).rounded(2);
}

Currency precoItem(const QVariantMap& produto, std::optional<Currency> precoGrade, Quantidade qtd,
                   const QDate& hoje) {
    // A variant's price wins even when it is 0, and then neither the quantity nor the date has any
    // effect.
    if (precoGrade)
        return *precoGrade;
    return pos::precoRegra(produto, qtd, hoje);
}

std::optional<QString> validarDesconto(Currency desconto, Currency subtotal) {
    if (desconto < Currency())
        return QStringLiteral("Desconto Inválido!");
    if (desconto > subtotal)
        return QStringLiteral("Desconto maior que o subtotal do orçamento!");
    return std::nullopt;
}

// A percentage already rounded can still give back its amount: 33.33 percent of 30 is 9.999, which
// rounds to 10.00.
Currency descontoDePercentual(Currency subtotal, Currency percentual) {
    return (subtotal * percentual / Currency::fromInt(100)).rounded(2);
}

Currency percentualDeDesconto(Currency subtotal, Currency desconto, Currency percentualAtual) {
    // Nothing can be derived from an empty quote, and the division below needs a subtotal other
    // than 0.
    if (subtotal <= Currency())
        return percentualAtual;
    const Currency total = subtotal - desconto;
    // Goes through the part still to pay: 10 off 30 leaves 20, about 66.67 percent, so the
    // discount is 33.33 percent.
    return (Currency::fromInt(100) - total * Currency::fromInt(100) / subtotal).rounded(2);
}

std::vector<Currency> ratearDesconto(Currency desconto, const std::vector<Currency>& totais) {
    std::vector<Currency> partes(totais.size());
    if (totais.empty())
        return partes;
    Currency subtotal;
    std::size_t recebe = 0;
    for (std::size_t i = 0; i < totais.size(); ++i) {
        subtotal += totais[i];
        // `>=` hands a tie to the later line, so equal totals leave the remainder on the last of
        // them.
        if (totais[i] >= totais[recebe])
            recebe = i;
    }
    Currency soma;
    if (subtotal != Currency())
        for (std::size_t i = 0; i < totais.size(); ++i) {
            partes[i] = (desconto * totais[i] / subtotal).rounded(2);
            soma += partes[i];
        }
    // A discount of 10 over three lines of 10 gives 3.33 each, 9.99 in all, and the missing 0.01
    // makes the last share 3.34. When the subtotal is 0 the loop was skipped, `soma` is still 0
    // and the whole discount lands here.
    partes[recebe] += (desconto - soma).rounded(2);
    return partes;
}

QString textoSituacao(const QString& situacao) {
    if (situacao == QLatin1String("A"))
        return QStringLiteral("ABERTO");
    if (situacao == QLatin1String("F"))
        return QStringLiteral("FECHADO");
    if (situacao == QLatin1String("C"))
        return QStringLiteral("CANCELADO");
    return {};
}

QString limparFone(const QString& fone) {
    static const QRegularExpression kSinais(QStringLiteral("[ ()\\-.,/]"));
    return QString(fone).remove(kSinais).trimmed();
}

bool foneWhatsappValido(const QString& fone) {
    const qsizetype n = limparFone(fone).size();
    return n == 10 || n == 11;
}

// Builds the receipt as a list of lines joined at the end. Text is cut and padded first and
// escaped last, so that an escape is neither split nor counted as column width.
QString textoBobina(const EmpresaBobina& e, const OrcamentoBobina& o, const QDateTime& agora) {
    const QString simples = QStringLiteral("</linha_simples>");
    QStringList l;
    l << QStringLiteral("<N>") + texto(e.fantasia.left(44)) + QStringLiteral("</n>");
    l << texto(e.endereco + QLatin1Char(',') + e.numero);
    l << texto(e.bairro.trimmed() + QStringLiteral(" - ") + e.cidade.trimmed() + QLatin1Char('-') +
               e.uf.trimmed());
    l << QStringLiteral("Fone: ") + texto(e.fone.trimmed());
    l << simples;
    l << QStringLiteral("<N><ce>*** ORÇAMENTO No. ") +
             QStringLiteral("%1").arg(o.codigo, 4, 10, QLatin1Char('0')) + QStringLiteral(" ***</CE></n>");
    l << simples;
    l << QStringLiteral("Cliente...: ") + texto(o.cliente.left(33));
    l << QStringLiteral("Endereco..: ") + texto((o.endereco.left(30) + QLatin1Char(',') + o.numero).left(33));
    l << QStringLiteral("Bairro....: ") + texto(o.bairro.left(33));
    l << QStringLiteral("Telefone..: ") + texto(o.telefone.left(33));
    // The date is the quote's own, while the time is that of the printing.
    l << QStringLiteral("Data:") + o.data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" Hora:") +
             agora.time().toString(QStringLiteral("hh:mm:ss"));
    l << QStringLiteral("Vendedor:") + texto(o.vendedor);
    l << simples;
    l << QStringLiteral("<C>COD PRODUTO                       QTD    VALOR     TOTAL</C>");
    l << simples;
    for (const ItemBobina& i : o.itens) {
        const QString linha =
            QLatin1Char(' ') + esquerda(QString::number(i.produto), 4) + QLatin1Char(' ') +
            esquerda(i.descricao.left(22) + QLatin1Char(' ') + i.grade.left(8), 22) + QLatin1Char(' ') +
            direita(qtdTexto(i.qtd), 6) + QLatin1Char(' ') +
            direita(formatarMascara(i.preco.exato(), QStringLiteral("0.00")), 8) + QLatin1Char(' ') +
            direita(formatarMascara(i.total.exato(), QStringLiteral("0.00")), 9) + QLatin1Char(' ');
        l << QStringLiteral("<C>") + texto(linha) + QStringLiteral("</C>");
    }
    l << simples;
    l << QStringLiteral(" SUBTOTAL.:  ") +
             direita(formatarMascara(o.subtotal.exato(), QStringLiteral("###,##0.00")), 10);
    l << QStringLiteral(" DESCONTO.:  ") +
             direita(formatarMascara(o.desconto.exato(), QStringLiteral("##0.00")), 10);
    l << QStringLiteral(" TOTAL....:  ") +
             direita(formatarMascara(o.total.exato(), QStringLiteral("###,##0.00")), 10);
    l << QString(29, QLatin1Char(' '));
    l << QString(29, QLatin1Char(' '));
    l << simples;
    l << QStringLiteral("<ce><<Obrigado Pela Preferencia>></CE>");
    l << simples;
    QString obs = o.obs;
    // Windows line ends are reduced to "\n" first, so the split leaves no stray carriage return
    // for the printer; each line is then escaped by itself.
    obs.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& linha : obs.split(QLatin1Char('\n')))
        l << texto(linha);
    l << QStringLiteral("</linha_dupla>");
    l << QStringLiteral("Relatório emitido em ") + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    l << QStringLiteral("</corte>");
    return l.join(QLatin1Char('\n'));
}

} // namespace ortaga::orcamentos
