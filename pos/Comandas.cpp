/*
 * Turns a stored sale into ticket text in the printer's tag language and sends it to a printer.
 * Comandas::carregar fills a Comanda from the database and Comandas::impressoras gives the
 * terminal's ports and width; a composer builds lines from these and joins them with newlines, and
 * imprimir sets up the port, files the text and prints it. The composers touch neither database
 * nor printer, and get the time as a parameter. The bar and kitchen composers answer an empty text
 * when they have nothing to print, which ImprimeRestaurante skips. A printer that is not active
 * gives a message for the item and delivery tickets, an exception for the restaurant ones.
 */
#include "Comandas.h"

#include "DMImpressao.h"
#include "Delivery.h"
#include "Erro.h"
#include "Formatos.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "OrtaTagProcessor.h"
#include "PosInterno.h"
#include "Programa.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>

#include <algorithm>

namespace ortaga::pos {

namespace {

// Tags the composers put in themselves, each as a line of its own. They must not pass through esc,
// which is for typed values and would have them printed as text.
const QString Simples = QStringLiteral("</linha_simples>");
const QString Dupla = QStringLiteral("</linha_dupla>");
const QString Corte = QStringLiteral("</corte>");

// Width of the description on a line of `colunas` characters whose other columns take `resto`: 36 when it
// fits, less on a narrow printer (never under 8).
int larguraProduto(int colunas, int resto) {
    // On 48 columns an item line with only a quantity (6) leaves 42, capped to 36; with the price
    // columns (24) it leaves 24. On 30 columns the latter leaves 6, raised to 8.
    return std::clamp(colunas - resto, 8, 36);
}

// Uses the same widths as blocoItem, so that each title stands over its column; change both
// together.
QString cabecalhoColunas(int largura) {
    return direita(QStringLiteral("PRODUTO"), largura) + direita(QStringLiteral("QTD"), 6);
}

// The kitchen ticket's columns: description, quantity, unit price (8) and item value (10).
constexpr int ColunasPreco = 6 + 8 + 10;

// Lines 1 to 9 of the order ticket: company, order number, table, moment and the column heading.
QStringList cabecalhoPedido(const Comanda& c, int colunas, const QString& momento,
                            const QString& colunasItens) {
    // The order number is zero-filled to at least four digits: 42 prints as 0042, while 12345
    // keeps its five. textoCozinha takes the first seven of these lines by position, so a line
    // added or removed here must be matched there.
    return {QStringLiteral("<n>") + esc(c.empresa) + QStringLiteral("</n>"),
            Simples,
            QStringLiteral("<n>") +
                centralizadoAsteriscos(QStringLiteral("Pedido No. ") +
                                           QStringLiteral("%1").arg(c.pedido, 4, 10, QLatin1Char('0')),
                                       colunas) +
                QStringLiteral("</n>"),
            Simples,
            QStringLiteral("</ae>Mesa: ") + esc(c.mesa),
            QStringLiteral("Data/Hora: ") + momento,
            Simples,
            colunasItens,
            Simples};
}

// Description and quantity, the observation when there is one, a rule.
void blocoItem(QStringList& l, const ItemComanda& i, int largura, bool precos) {
    // Fitted first and escaped after, so that the column is measured on the characters as typed
    // and the cut cannot fall inside an escaped sequence.
    QString linha = esc(direita(i.descricao, largura)) + direita(i.quantidade, 6);
    if (precos)
        linha += esquerda(valorComanda(i.preco), 8) + esquerda(valorComanda(i.valor), 10);
    // Prices at 48 columns fill the line exactly: 24 + 6 + 8 + 10.
    l << linha;
    if (!i.observacao.trimmed().isEmpty())
        l << esc(i.observacao);
    l << Simples;
}

QList<ItemComanda> itensDe(const Comanda& c, int tipo) { // 0 all, 1 bar, 2 kitchen
    QList<ItemComanda> r;
    // For types 1 and 2 the item's bar flag must equal "type is 1". Whatever is not marked as bar
    // goes to the kitchen, so a product without a food type still lands on one of the two tickets,
    // and never on both. Cancelled lines are dropped for every type.
    for (const ItemComanda& i : c.itens)
        if (!i.cancelado && (tipo == 0 || (tipo == 1) == i.bar))
            r << i;
    return r;
}

// The printing sequence of every ticket; false when the printer is not active after set-up.
bool imprimir(TDMImpressao& impressao, const QString& porta, const QString& arquivo, const QString& texto) {
    // The port has to be set first, because Ativo is asked about the printer just configured.
    impressao.ConfiguraImpressora(porta);
    // Written before the check below, so the ticket's text is filed even when the printer turns
    // out not to be active.
    gravarTexto(arquivo, texto);
    if (!impressao.OrtaPosPrinter1.Ativo())
        return false;
    impressao.ImprimeLogo();
    impressao.ImprimeTexto(texto);
    return true;
}

QString agora() {
    return formatarDataHora(QDateTime::currentDateTime());
}

} // namespace

QString direita(const QString& texto, int n) {
    return texto.left(n).leftJustified(n, QLatin1Char(' '));
}

// With n = 8, "12,50" gets three blanks in front, which lines up the decimals of a column. A
// longer text keeps its first n characters.
QString esquerda(const QString& texto, int n) {
    return texto.left(n).rightJustified(n, QLatin1Char(' '));
}

QString centralizadoAsteriscos(const QString& texto, int n) {
    // "Pedido No. 0042" has 15 characters: in 48 columns it gets (48 - 15) / 2 = 16 asterisks
    // before and the remaining 17 after. A text wider than n would give a negative count, hence
    // the floor of 0; the justification then cuts it to n.
    const int antes = std::max(0, (n - static_cast<int>(texto.size())) / 2);
    return (QString(antes, QLatin1Char('*')) + texto).leftJustified(n, QLatin1Char('*'), true);
}

// No thousands separator, which saves a character in the 8-wide price column; totalComanda, used
// on lines of their own, has it.
QString valorComanda(Currency v) {
    return v.toString(2).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString totalComanda(Currency v) {
    return v.toBrazilian(2);
}

// Takes the item as given, without the filter of itensDe, because a cancelled line also gets a
// ticket here, marked as cancelled.
QString textoItem(const Comanda& c, const ItemComanda& item, int colunas, const QString& momento) {
    const int largura = larguraProduto(colunas, 6);
    QStringList l{QStringLiteral("<n>") + esc(c.empresa) + QStringLiteral("</n>"), Simples,
                  QStringLiteral("</ae>Mesa: ") + esc(c.mesa), QStringLiteral("Data/Hora: ") + momento};
    // A line cancelled after it went to the kitchen must not be made twice.
    if (item.cancelado)
        l << QStringLiteral("<n>*** CANCELADO ***</n>");
    l << Simples << cabecalhoColunas(largura) << Simples
      << esc(direita(item.descricao, largura)) + direita(item.quantidade, 6);
    if (!item.observacao.trimmed().isEmpty())
        l << esc(item.observacao);
    l << Dupla << Corte;
    return l.join(QLatin1Char('\n'));
}

QString textoPedidoMesa(const Comanda& c, int colunas, const QString& momento) {
    const int largura = larguraProduto(colunas, 6);
    QStringList l = cabecalhoPedido(c, colunas, momento, cabecalhoColunas(largura));
    // Type 0 mixes bar and kitchen lines in the order they were loaded. Without items the ticket
    // still has its heading and cut, so this text is never empty, unlike those of textoBar and
    // textoCozinha.
    for (const ItemComanda& i : itensDe(c, 0))
        blocoItem(l, i, largura, false);
    l << Corte;
    return l.join(QLatin1Char('\n'));
}

QString textoBar(const Comanda& c, int colunas, const QString& momento) {
    const QList<ItemComanda> itens = itensDe(c, 1);
    // The empty text tells ImprimeRestaurante not to print; a heading alone would otherwise waste
    // paper at the bar.
    if (itens.isEmpty())
        return {};
    const int largura = larguraProduto(colunas, 6);
    QStringList l = cabecalhoPedido(c, colunas, momento, cabecalhoColunas(largura));
    for (const ItemComanda& i : itens)
        blocoItem(l, i, largura, false);
    l << Corte;
    return l.join(QLatin1Char('\n'));
}

QString textoCozinha(const Comanda& c, int colunas, const QString& momento) {
    const QList<ItemComanda> itens = itensDe(c, 2);
    if (itens.isEmpty())
        return {};
    // The price columns are reserved in both variants, so the description has the same width with
    // and without prices.
    const int largura = larguraProduto(colunas, ColunasPreco);
    const QString titulos = cabecalhoColunas(largura) + direita(QStringLiteral("VALOR"), 8) +
                            esquerda(QStringLiteral("TOTAL"), 10);
    QStringList l;
    // Santa Catarina: the kitchen ticket carries no prices.
    const bool semPrecos = c.uf == QLatin1String("SC");
    // The variant without prices starts at the table line, leaving out company, order number and
    // time. The other keeps the seven heading lines up to the rule under the time. Both then put
    // the column titles and a rule before the items.
    if (semPrecos)
        l << QStringLiteral("</ae>Mesa: ") + esc(c.mesa) << Simples << titulos << Simples;
    else
        l = cabecalhoPedido(c, colunas, momento, titulos).mid(0, 7) << titulos << Simples;
    // The ticket's total is the total of its own lines: the bar's are on the bar's ticket.
    Currency total;
    // Cancelled lines are already out of the list, so they count neither here nor on paper.
    // Kitchen items of 10.00 and 5.50 beside a bar item of 8.00 give "TOTAL: 15,50".
    for (const ItemComanda& i : itens) {
        blocoItem(l, i, largura, !semPrecos);
        total += i.valor;
    }
    if (!semPrecos)
        l << QStringLiteral("TOTAL: ") + totalComanda(total);
    l << Corte;
    return l.join(QLatin1Char('\n'));
}

// The date is the sale's own issue date, while the hour is the one passed in by the caller, which
// is the time of printing. Only the order number line depends on the printer's width; the item
// columns are fixed.
QString textoDelivery(const Comanda& c, int colunas, const QString& hora) {
    QStringList l{
        QStringLiteral("<n>") + esc(c.empresa) + QStringLiteral("</n>"),
        Simples,
        QStringLiteral("<n>") +
            centralizadoAsteriscos(QStringLiteral("Pedido No. ") +
                                       QStringLiteral("%1").arg(c.pedido, 4, 10, QLatin1Char('0')),
                                   colunas) +
            QStringLiteral("</n>"),
        Simples,
        QStringLiteral("Data: ") + c.emissao.toString(QStringLiteral("dd/MM/yyyy")),
        QStringLiteral("Hora: ") + hora,
        Simples,
        QStringLiteral("Cliente: ") + esc(c.cliente.razao),
        QStringLiteral("Endereco.: ") + esc(c.cliente.endereco + QStringLiteral(",") + c.cliente.numero),
        QStringLiteral("Comp: ") + esc(c.cliente.complemento),
        QStringLiteral("Bairro: ") + esc(c.cliente.bairro),
        QStringLiteral("Fone: ") + esc(c.cliente.celular1),
        Simples,
        QStringLiteral("<c>") + direita(QStringLiteral("COD"), 5) + direita(QStringLiteral("PRODUTO"), 26) +
            direita(QStringLiteral("QTD"), 6) + direita(QStringLiteral("VALOR"), 8) +
            esquerda(QStringLiteral("TOTAL"), 10) + QStringLiteral("</c>"),
        Simples};
    // Bar and kitchen lines go together here, without the cancelled ones. Item lines and their
    // observations each open and close their own <c> tag, so the rules and the total between them
    // stay outside it.
    for (const ItemComanda& i : itensDe(c, 0)) {
        l << QStringLiteral("<c>") + direita(QString::number(i.produto), 5) + esc(direita(i.descricao, 24)) +
                 esquerda(i.quantidade, 6) + esquerda(valorComanda(i.preco), 8) +
                 esquerda(valorComanda(i.valor), 10) + QStringLiteral("</c>");
        if (!i.observacao.trimmed().isEmpty())
            l << QStringLiteral("<c>") + esc(i.observacao) + QStringLiteral("</c>");
        l << Simples;
    }
    // The stored total of the sale, not a sum of the lines above, unlike the kitchen ticket.
    l << QStringLiteral("TOTAL: ") + totalComanda(c.total);
    if (!c.observacoes.trimmed().isEmpty())
        l << QStringLiteral("Observações:") + esc(c.observacoes);
    l << Dupla << Corte;
    return l.join(QLatin1Char('\n'));
}

Comandas::Comandas(Conexao& conexao) : m_conexao(conexao) {}

// Runs three queries: company, sale with customer, and items. Only a missing sale raises an error.
Comanda Comandas::carregar(int venda, int empresa) {
    Comanda r;
    Consulta e(m_conexao, QStringLiteral("SELECT FANTASIA, UF FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), empresa).executar();
    // An unknown company leaves name and state empty. The state is trimmed because textoCozinha
    // compares it with "SC" exactly.
    if (e.proximo()) {
        r.empresa = e.texto(QStringLiteral("FANTASIA"));
        r.uf = e.texto(QStringLiteral("UF")).trimmed();
    }
    // The left join keeps a sale that has no customer; an inner join would make it look like a
    // sale that does not exist.
    Consulta v(m_conexao,
               QStringLiteral("SELECT VM.CODIGO, VM.FK_MESA, VM.TOTAL, VM.DATA_EMISSAO, VM.OBSERVACOES, "
                              "P.RAZAO, P.ENDERECO, P.NUMERO, P.COMPLEMENTO, P.BAIRRO, P.CELULAR1 FROM "
                              "VENDAS_MASTER VM LEFT JOIN PESSOA P ON P.CODIGO = VM.ID_CLIENTE WHERE "
                              "VM.CODIGO = :V"));
    v.bind(QStringLiteral(":V"), venda).executar();
    if (!v.proximo())
        throw Erro(QStringLiteral("Venda %1 não encontrada.").arg(venda));
    r.pedido = static_cast<int>(v.inteiro(QStringLiteral("CODIGO")));
    // Tested for null first, so that a sale without a table prints a blank and not a number.
    if (!v.nulo(QStringLiteral("FK_MESA")))
        r.mesa = QString::number(v.inteiro(QStringLiteral("FK_MESA")));
    r.total = v.moeda(QStringLiteral("TOTAL"));
    r.emissao = v.valor(QStringLiteral("DATA_EMISSAO")).toDate();
    r.observacoes = v.texto(QStringLiteral("OBSERVACOES"));
    r.cliente = {v.texto(QStringLiteral("RAZAO")),  v.texto(QStringLiteral("ENDERECO")),
                 v.texto(QStringLiteral("NUMERO")), v.texto(QStringLiteral("COMPLEMENTO")),
                 v.texto(QStringLiteral("BAIRRO")), v.texto(QStringLiteral("CELULAR1"))};

    // Lines sharing the same ITEM are ordered by their code, which keeps the sequence the same on
    // every printing. The left join keeps a line whose product is no longer found, so it is not
    // lost from the ticket.
    Consulta i(m_conexao,
               QStringLiteral("SELECT VD.CODIGO, VD.ID_PRODUTO, P.DESCRICAO, VD.QTD, VD.PRECO, "
                              "VD.VALOR_ITEM, VD.OBSERVACAO, VD.CANCELADO, P.TIPO_ALIMENTO FROM "
                              "VENDAS_DETALHE VD LEFT JOIN PRODUTO P ON P.CODIGO = VD.ID_PRODUTO WHERE "
                              "VD.FKVENDA = :V ORDER BY VD.ITEM, VD.CODIGO"));
    i.bind(QStringLiteral(":V"), venda).executar();
    while (i.proximo()) {
        ItemComanda it;
        it.codigo = static_cast<int>(i.inteiro(QStringLiteral("CODIGO")));
        it.produto = static_cast<int>(i.inteiro(QStringLiteral("ID_PRODUTO")));
        it.descricao = i.texto(QStringLiteral("DESCRICAO"));
        it.quantidade = textoQuantidade(i.moeda(QStringLiteral("QTD")));
        it.preco = i.moeda(QStringLiteral("PRECO"));
        it.valor = i.moeda(QStringLiteral("VALOR_ITEM"));
        it.observacao = i.texto(QStringLiteral("OBSERVACAO"));
        // Cancelled lines are loaded too and left for the caller to filter: ImprimeItem must still
        // find them.
        it.cancelado = i.texto(QStringLiteral("CANCELADO")).trimmed() == QLatin1String("S");
        it.bar = i.texto(QStringLiteral("TIPO_ALIMENTO")).trimmed() == QLatin1String("B");
        r.itens << it;
    }
    return r;
}

// A terminal without a row gets empty ports and the default width of 48, not an error.
ImpressorasComanda Comandas::impressoras(const QString& terminal) {
    ImpressorasComanda r;
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT CAMINHO_BAR, CAMINHO_COZINHA, COLUNAS FROM VENDAS_TERMINAIS WHERE NOME = :N"));
    c.bind(QStringLiteral(":N"), terminal).executar();
    if (c.proximo()) {
        r.bar = c.texto(QStringLiteral("CAMINHO_BAR")).trimmed();
        r.cozinha = c.texto(QStringLiteral("CAMINHO_COZINHA")).trimmed();
        bool ok = false;
        const int colunas = c.valor(QStringLiteral("COLUNAS")).toString().trimmed().toInt(&ok);
        // A null, blank, non-numeric, zero or negative width leaves the default in place, so the
        // composers get a positive number of columns.
        if (ok && colunas > 0)
            r.colunas = colunas;
    }
    return r;
}

bool ImprimeItem(TDMImpressao& impressao, Conexao& conexao, int empresa, int venda, int linha) {
    const Comanda c = Comandas(conexao).carregar(venda, empresa);
    for (const ItemComanda& i : c.itens) {
        // The match is on the line's own code, not its position in the sale. When no line has it,
        // the loop ends and the function returns false without a message.
        if (i.codigo != linha)
            continue;
        const int colunas = Comandas(conexao).impressoras(impressao.terminal()).colunas;
        if (imprimir(impressao, QString(), QStringLiteral("Restaurante.txt"),
                     textoItem(c, i, colunas, agora())))
            return true;
        Mensagens::erro(ErroImpressao);
        return false;
    }
    return false;
}

void ImprimeRestaurante(TDMImpressao& impressao, Conexao& conexao, int empresa, int venda) {
    const Comanda c = Comandas(conexao).carregar(venda, empresa);
    const ImpressorasComanda p = Comandas(conexao).impressoras(impressao.terminal());
    const QString momento = agora();
    // Raising from here leaves the whole function. If the bar ticket is out and the kitchen
    // printer fails, calling again prints the bar ticket a second time.
    const auto enviar = [&](const QString& porta, const QString& texto) {
        if (texto.isEmpty())
            return;
        if (!imprimir(impressao, porta, QStringLiteral("Restaurante.txt"), texto))
            throw Erro(ErroImpressao);
    };
    // Two empty ports also compare equal, so a terminal without ticket printers gets the single
    // order ticket, sent to the empty port as the item ticket is.
    if (p.mesmaImpressora()) {
        enviar(p.cozinha, textoPedidoMesa(c, p.colunas, momento));
        return;
    }
    // Both tickets carry the same time, taken once above, so bar and kitchen can match them.
    enviar(p.bar, textoBar(c, p.colunas, momento));
    enviar(p.cozinha, textoCozinha(c, p.colunas, momento));
}

bool ImprimeDelivery(TDMImpressao& impressao, Conexao& conexao, int empresa, int venda) {
    const Comanda c = Comandas(conexao).carregar(venda, empresa);
    const int colunas = Comandas(conexao).impressoras(impressao.terminal()).colunas;
    // The empty port stands for the default printer, as in ImprimeItem; the configured bar and
    // kitchen ports are not used, only the terminal's width.
    if (imprimir(impressao, QString(), QStringLiteral("delivery.txt"),
                 textoDelivery(c, colunas, formatarHora(QTime::currentTime()))))
        return true;
    Mensagens::erro(ErroImpressao);
    return false;
}

} // namespace ortaga::pos
