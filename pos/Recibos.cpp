/*
 * Loads a sale, its items, payments and instalments into plain structures, turns them into tagged
 * receipt text and sends that to the receipt printer. The functions that build text touch neither
 * database nor printer; the Imprime functions at the end load the data, take the paper width from
 * the terminal's settings and call them. One loaded order serves the slip, the tickets and part of
 * the A4 data. Stored text is escaped as it enters the tagged text, so that tags typed into a name
 * or a note are not taken for the receipt's own.
 */
#include "Recibos.h"

#include "AuxiliaresFinanceiros.h"
#include "DMImpressao.h"
#include "FormatoNumero.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "OrtaTagProcessor.h"
#include "PosInterno.h"
#include "Programa.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSqlRecord>

namespace ortaga::pos {

namespace {

// Padded right (or left) to n: blanks added up to n characters, the text cut to its first n.
QString direitaCom(const QString& t, int n, QChar c = QLatin1Char(' ')) {
    return t.left(n).leftJustified(n, c);
}

QString mascara(Currency v, const char* m) {
    return formatarMascara(v.exato(), QLatin1String(m));
}

QString data(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}
QString hora(const QTime& h) {
    return h.toString(QStringLiteral("hh:mm:ss"));
}

// A quantity as it reads: "2", "0,5", "1,25".
QString quantidade(Currency q) {
    // The grouping dots go first, then the trailing zeros: 1.250,500 becomes 1250,500 and then
    // 1250,5. The comma ends the loop, so 10,000 is left as 10 and does not lose the zero of the
    // ten.
    QString s = q.toBrazilian(3).remove(QLatin1Char('.'));
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char(',')))
        s.chop(1);
    return s;
}

// `abertura` must open the bold tag that is closed after the trade name; callers may put other
// tags before it.
QStringList cabecalhoEmpresa(const EmpresaRecibo& e, const QString& abertura) {
    return {abertura + esc(e.fantasia) + QStringLiteral("</n>"),
            esc(e.endereco) + QLatin1Char(',') + esc(e.numero),
            esc(e.bairro.trimmed()) + QStringLiteral(" - ") + esc(e.cidade.trimmed()) + QLatin1Char('-') +
                esc(e.uf.trimmed()),
            QStringLiteral("Fone: ") + esc(e.fone.trimmed()), QStringLiteral("</linha_simples>")};
}

QString titulo(const QString& texto, int colunas) {
    // The text is centred before it is escaped, so that the fill is counted on the characters that
    // print and not on those the escaping adds.
    return QStringLiteral("<n>") + esc(centralizar(texto, colunas, QLatin1Char('*'))) +
           QStringLiteral("</n>");
}

// Each row becomes a map keyed by column name. When a query returns the same name twice, the later
// column replaces the earlier, so joined columns need aliases of their own.
QList<QVariantMap> linhas(Consulta& c) {
    QList<QVariantMap> r;
    while (c.proximo()) {
        const QSqlRecord rec = c.query().record();
        QVariantMap m;
        for (int i = 0; i < rec.count(); ++i)
            m.insert(rec.fieldName(i), c.valor(i));
        r << m;
    }
    return r;
}

QString erroImpressao(const QString& mensagem) {
    return QStringLiteral("Erro ao imprimir!\r\n") + mensagem +
           QStringLiteral("\r\nEntre em contato com o suporte técnico");
}

} // namespace

QString centralizar(const QString& texto, int largura, QChar preenchimento) {
    // A text as wide as the paper or wider is cut to the width and gets no fill.
    if (texto.size() >= largura)
        return texto.left(largura);
    // An odd blank goes to the right: SANGRIA in 10 columns filled with asterisks has one before
    // it and two after.
    const qsizetype antes = (largura - texto.size()) / 2;
    return (QString(antes, preenchimento) + texto).leftJustified(largura, preenchimento);
}

QString observacaoVenda(Conexao& conexao, int empresa) {
    Consulta c(conexao, QStringLiteral("SELECT OBSERVACAO_VENDA FROM EMPRESA WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    return c.proximo() ? c.texto(QStringLiteral("OBSERVACAO_VENDA")) : QString();
}

EmpresaRecibo lerEmpresaRecibo(Conexao& conexao, int empresa) {
    EmpresaRecibo e;
    Consulta c(conexao, QStringLiteral("SELECT FANTASIA, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, FONE FROM "
                                       "EMPRESA WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    // An unknown company leaves the fields empty and raises nothing, unlike lerPedido, which
    // throws when the sale is missing.
    if (c.proximo())
        e = EmpresaRecibo{c.texto(QStringLiteral("FANTASIA")), c.texto(QStringLiteral("ENDERECO")),
                          c.texto(QStringLiteral("NUMERO")),   c.texto(QStringLiteral("BAIRRO")),
                          c.texto(QStringLiteral("CIDADE")),   c.texto(QStringLiteral("UF")),
                          c.texto(QStringLiteral("FONE"))};
    return e;
}

QString textoComprovante(const EmpresaRecibo& empresa, int colunas, const Comprovante& c) {
    QStringList l = cabecalhoEmpresa(empresa, QStringLiteral("<n>"));
    // The title follows the `suprimento` flag, while the value blocks below follow the amounts.
    // The date here is the voucher's own field; the hour and the footer come from `momento`, so
    // the two dates may differ.
    l << titulo(c.suprimento ? QStringLiteral("SUPRIMENTO") : QStringLiteral("SANGRIA"), colunas)
      << QStringLiteral("</linha_simples>") << QStringLiteral("Data....:") + data(c.data)
      << QStringLiteral("Hora....:") + hora(c.momento.time()) << QStringLiteral("Usuario.:") + esc(c.usuario)
      << QStringLiteral("Caixa...:") + esc(c.caixa) << QStringLiteral("</linha_simples>");
    if (c.entrada > Currency())
        l << QStringLiteral("<n>SUPRIMENTO DE DINHEIRO NO CAIXA</n>")
          << QStringLiteral("Valor R$:") + mascara(c.entrada, ",0.00");
    // The history is cut to 36 characters before escaping: a cut made afterwards could split an
    // escaped sequence and would count characters that do not print.
    if (c.saida > Currency())
        l << QStringLiteral("<n>Ref.....:") + esc(c.historico.left(36)) + QStringLiteral("</n>")
          << QStringLiteral("Valor R$:") + mascara(c.saida, ",0.00");
    l << QStringLiteral("</linha_simples>") << QStringLiteral("Declaro ter recebido o valor acima, ")
      << QStringLiteral("<ce> Assinatura </CE>") << QStringLiteral("</linha_dupla>")
      << QStringLiteral("Relatório emitido em ") + data(c.momento.date()) + QLatin1Char(' ') +
             hora(c.momento.time())
      << QStringLiteral("</corte>");
    return l.join(QLatin1Char('\n'));
}

Pedido lerPedido(Conexao& conexao, int venda) {
    Pedido p;
    // The LEFT JOINs keep a sale whose customer or seller has no row, so a missing sale is the one
    // case that finds nothing. CLIENTE is the code from PESSOA, not the ID_CLIENTE stored in the
    // sale.
    Consulta v(conexao,
               QStringLiteral(
                   "SELECT V.CODIGO, V.DATA_EMISSAO, V.SUBTOTAL, V.DESCONTO, V.TOTAL, V.DINHEIRO, V.TROCO, "
                   "V.OBSERVACOES, VE.NOME AS VENDEDOR, P.CODIGO AS CLIENTE, P.RAZAO, P.CNPJ, P.ENDERECO, "
                   "P.NUMERO, P.COMPLEMENTO, P.BAIRRO, P.MUNICIPIO, P.UF, P.CEP, P.FONE1, P.CELULAR1 FROM "
                   "VENDAS_MASTER V LEFT JOIN VENDEDORES VE ON VE.CODIGO = V.FK_VENDEDOR LEFT JOIN PESSOA P "
                   "ON P.CODIGO = V.ID_CLIENTE WHERE V.CODIGO = :V"));
    v.bind(QStringLiteral(":V"), venda).executar();
    if (!v.proximo())
        throw Erro(QStringLiteral("Venda %1 não encontrada!").arg(venda));
    auto t = [&v](const char* coluna) { return v.texto(QLatin1String(coluna)); };
    p.codigo = venda;
    p.emissao = v.valor(QStringLiteral("DATA_EMISSAO")).toDate();
    p.vendedor = t("VENDEDOR");
    p.cliente = ClientePedido{static_cast<int>(v.inteiro(QStringLiteral("CLIENTE"))),
                              t("RAZAO"),
                              t("CNPJ"),
                              t("ENDERECO"),
                              t("NUMERO"),
                              t("COMPLEMENTO"),
                              t("BAIRRO"),
                              t("MUNICIPIO"),
                              t("UF"),
                              t("CEP"),
                              t("FONE1"),
                              t("CELULAR1")};
    p.subtotal = v.moeda(QStringLiteral("SUBTOTAL"));
    p.desconto = v.moeda(QStringLiteral("DESCONTO"));
    p.total = v.moeda(QStringLiteral("TOTAL"));
    p.dinheiro = v.moeda(QStringLiteral("DINHEIRO"));
    p.troco = v.moeda(QStringLiteral("TROCO"));
    p.observacoes = t("OBSERVACOES");

    // The product's present description wins, and the one stored on the line serves when the
    // product has none or is gone. Cancelled lines are left out, with a NULL CANCELADO counted as
    // not cancelled.
    Consulta i(
        conexao,
        QStringLiteral("SELECT D.ITEM, D.CODIGO, D.ID_PRODUTO, COALESCE(PR.DESCRICAO, D.DESCRICAO_PROD) AS "
                       "DESCRICAO, D.QTD, D.PRECO, D.VALOR_ITEM, PR.IMPRIME_TICKET FROM VENDAS_DETALHE D "
                       "LEFT JOIN PRODUTO PR ON PR.CODIGO = D.ID_PRODUTO WHERE D.FKVENDA = :V AND "
                       "COALESCE(D.CANCELADO, 'N') <> 'S' ORDER BY D.ITEM, D.CODIGO"));
    i.bind(QStringLiteral(":V"), venda).executar();
    while (i.proximo())
        p.itens << ItemPedido{static_cast<int>(i.inteiro(QStringLiteral("ITEM"))),
                              static_cast<int>(i.inteiro(QStringLiteral("CODIGO"))),
                              static_cast<int>(i.inteiro(QStringLiteral("ID_PRODUTO"))),
                              i.texto(QStringLiteral("DESCRICAO")),
                              i.moeda(QStringLiteral("QTD")),
                              i.moeda(QStringLiteral("PRECO")),
                              i.moeda(QStringLiteral("VALOR_ITEM")),
                              i.texto(QStringLiteral("IMPRIME_TICKET")) == QLatin1String("S")};

    // VALOR > 0 drops NULL amounts as well as zero ones. A payment whose form no longer exists
    // stays in the list, without a description from the join.
    Consulta f(conexao,
               QStringLiteral("SELECT F.DESCRICAO, P.VALOR FROM VENDAS_FPG P LEFT JOIN FORMA_PAGAMENTO "
                              "F ON F.CODIGO = P.ID_FORMA WHERE P.VENDAS_MASTER = :V AND P.VALOR > 0 "
                              "ORDER BY P.CODIGO"));
    f.bind(QStringLiteral(":V"), venda).executar();
    while (f.proximo())
        p.pagamentos << PagamentoPedido{f.texto(QStringLiteral("DESCRICAO")),
                                        f.moeda(QStringLiteral("VALOR"))};

    // The instalments are the sale's receivables whatever their state; the due-date order is the
    // one in which textoPedido pairs them up.
    Consulta cr(conexao,
                QStringLiteral("SELECT DTVENCIMENTO, VALOR FROM CRECEBER WHERE FK_VENDA = :V ORDER BY "
                               "DTVENCIMENTO, CODIGO"));
    cr.bind(QStringLiteral(":V"), venda).executar();
    while (cr.proximo())
        p.parcelas << ParcelaPedido{cr.valor(QStringLiteral("DTVENCIMENTO")).toDate(),
                                    cr.moeda(QStringLiteral("VALOR"))};
    return p;
}

// The options shape the slip: `enderecoCliente` adds the address block, `terminalCaixa` the
// subtotal, discount, cash, change and payments, and `copiaEscritorio` picks a different ending.
// The hour comes in through the options as well, so the same arguments give the same text.
QString textoPedido(const EmpresaRecibo& empresa, const Pedido& p, const OpcoesPedido& o) {
    const int w = o.colunas;
    const ClientePedido& c = p.cliente;
    QStringList l = cabecalhoEmpresa(empresa, QStringLiteral("</ce><n>"));
    // Four digits are a minimum and nothing is cut: 57 prints as 0057 and 12345 stays as it is.
    l << titulo(QStringLiteral("NOTA No. ") + QString::number(p.codigo).rightJustified(4, QLatin1Char('0')),
                w)
      << QStringLiteral("</linha_simples>")
      << QStringLiteral("</ae>Cliente...: ") + QString::number(c.codigo).rightJustified(4, QLatin1Char('0')) +
             QStringLiteral("=>") + esc(c.razao);
    if (o.enderecoCliente)
        l << QStringLiteral("CNPJ/CPF..:") + esc(c.cnpj)
          << QStringLiteral("Endereco..: ") + esc(c.endereco) + QLatin1Char(',') + esc(c.numero)
          << QStringLiteral("Comp......:") + esc(c.complemento)
          << QStringLiteral("Bairro....: ") + esc(c.bairro)
          << QStringLiteral("Cidade....: ") + esc(c.municipio) + QLatin1Char('-') + esc(c.uf)
          << QStringLiteral("CEP.......: ") + esc(c.cep);
    l << QStringLiteral("Telefone..: ") + esc(c.fone1) + QLatin1Char(' ') + esc(c.celular1)
      << QStringLiteral("Emitido em:") + data(p.emissao) << QStringLiteral("Hora......:") + hora(o.hora)
      << QStringLiteral("Vendedor..:") + esc(p.vendedor) << QStringLiteral("</linha_simples>")
      << QStringLiteral("<c>") + direitaCom(QStringLiteral("COD"), 5) +
             direitaCom(QStringLiteral("PRODUTO"), 26) + direitaCom(QStringLiteral("QTD"), 6) +
             esquerda(QStringLiteral("VALOR"), 8) + esquerda(QStringLiteral("TOTAL"), 10) +
             QStringLiteral("</c>")
      << QStringLiteral("</linha_simples>");
    // The widths repeat those of the heading row, 5, 26, 6, 8 and 10, 55 characters in all, and do
    // not follow `o.colunas`; a change to one must be made in the other. The description is cut
    // and padded before escaping, so the columns after it stay aligned on paper.
    for (const ItemPedido& i : p.itens)
        l << QStringLiteral("<c>") + direitaCom(QString::number(i.produto), 5) +
                 esc(direitaCom(i.descricao, 26)) + direitaCom(quantidade(i.qtd), 6) +
                 esquerda(mascara(i.preco, "0.00"), 8) + esquerda(mascara(i.valor, "0.00"), 10) +
                 QStringLiteral("</c>");
    l << QStringLiteral("</linha_simples>");
    if (o.terminalCaixa)
        l << QStringLiteral("</ae>SubtTotal..: ") + mascara(p.subtotal, "###,##0.00")
          << QStringLiteral("Desconto...: ") + mascara(p.desconto, "##0.00");
    l << QStringLiteral("Total......: ") + mascara(p.total, o.copiaEscritorio ? "###,##0.00" : "###,##00.00");
    if (o.terminalCaixa) {
        l << QStringLiteral("Valor Pago.: ") + mascara(p.dinheiro, "###,##0.00")
          << QStringLiteral("Troco......: ") + mascara(p.troco, "###,##0.00")
          << titulo(QStringLiteral("Forma de pagamento"), w);
        // lerPedido already leaves out amounts that are not above zero; the test keeps the same
        // rule for a Pedido filled in another way.
        for (const PagamentoPedido& f : p.pagamentos)
            if (f.valor > Currency())
                l << esc(direitaCom(f.descricao, 20, QLatin1Char('.'))) + QStringLiteral(": ") +
                         mascara(f.valor, ",0.00");
    }
    if (!p.parcelas.isEmpty()) {
        l << titulo(QStringLiteral("Parcelas"), w);
        // Two instalments share a line. With three, the first pass prints numbers 1 and 2 and the
        // second prints number 3 alone, the check on n + 1 keeping it from reading past the end.
        for (qsizetype n = 0; n < p.parcelas.size(); n += 2) {
            auto parcela = [](const ParcelaPedido& x) {
                return data(x.vencimento) + QLatin1Char(' ') + mascara(x.valor, "0.00");
            };
            QString linha = parcela(p.parcelas[n]);
            if (n + 1 < p.parcelas.size())
                linha += QLatin1Char(' ') + parcela(p.parcelas[n + 1]);
            l << linha;
        }
    }
    // A note of nothing but blanks counts as none, so its separator line is left out too.
    if (!p.observacoes.trimmed().isEmpty())
        l << QStringLiteral("</linha_simples>") << esc(p.observacoes);
    if (o.copiaEscritorio) {
        // Every line of the company's observation, each escaped on its own.
        const QString obs = QString(o.observacaoVenda).replace(QLatin1String("\r\n"), QLatin1String("\n"));
        // The company's observation takes the place of the whole default ending: declaration,
        // signature, non-fiscal notice and thanks. One made only of blanks and line breaks counts
        // as empty and keeps the default.
        if (obs.trimmed().isEmpty())
            l << QStringLiteral("</linha_simples>")
              << QStringLiteral("</ae>Declaro ter recebido a mercadoria, ") << QStringLiteral("Assinatura:")
              << QStringLiteral("</linha_simples>") << QStringLiteral("<ce><n>DOCUMENTO NAO FISCAL</n></ce>")
              << QStringLiteral("<ce>**Obrigado Pela Preferência**</ce>");
        else
            for (const QString& linha : obs.split(QLatin1Char('\n')))
                l << esc(linha);
        l << QStringLiteral("</linha_dupla>")
          << QStringLiteral("Relatório emitido em ") +
                 o.emitido.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
          << QStringLiteral("</corte>");
        // The office copy returns here, before the drawer test, so printing it never opens the
        // cash drawer.
        return l.join(QLatin1Char('\n'));
    }
    l << QStringLiteral("</linha_simples>") << QStringLiteral("</ae>Declaro ter recebido a mercadoria, ")
      << QStringLiteral("Assinatura:") << QStringLiteral("</linha_simples>")
      << QStringLiteral("<ce><n>DOCUMENTO NAO FISCAL</n></ce>")
      << QStringLiteral("<ce>**Obrigado pela preferência**</ce>") << QStringLiteral("</linha_dupla>")
      << QStringLiteral("</corte>");
    // The drawer opens when cash came in or change goes out, and then only if the options allow
    // it; a sale paid wholly by other means leaves it shut.
    if ((p.dinheiro > Currency() || p.troco > Currency()) && o.gaveta)
        l << QStringLiteral("</abre_gaveta>");
    return l.join(QLatin1Char('\n'));
}

QStringList textosTickets(const QString& fantasia, const Pedido& p, int colunas, const QString& vendedor,
                          const QTime& agora) {
    QStringList r;
    // One ticket is made for each unit of a line whose product asks for tickets. The order comes
    // without its cancelled lines when lerPedido loaded it, so those give none.
    for (const ItemPedido& i : p.itens) {
        if (!i.imprimeTicket)
            continue;
        // The integer division drops the fraction: a quantity of 2,5 gives two tickets and 0,5
        // gives none. The ticket number is the line's CODIGO, so all units of one line carry the
        // same number.
        const qint64 unidades = i.qtd.exato().raw / Currency::Scale; // whole units only
        for (qint64 n = 0; n < unidades; ++n)
            r << QStringList{QStringLiteral("<n>") + esc(fantasia) + QStringLiteral("</n>"),
                             QStringLiteral("</linha_simples>"),
                             titulo(QStringLiteral("TICKET No. ") +
                                        QString::number(i.codigo).rightJustified(4, QLatin1Char('0')),
                                    colunas),
                             QStringLiteral("DATA:") + data(p.emissao).left(33),
                             QStringLiteral("Hora: ") + hora(agora),
                             QStringLiteral("Vendedor: ") + esc(vendedor),
                             QStringLiteral("</linha_simples>"),
                             QStringLiteral("<n>") + esc(i.descricao) + QStringLiteral("</n>"),
                             QStringLiteral("</linha_simples>"),
                             QStringLiteral("</corte>")}
                     .join(QLatin1Char('\n'));
    }
    return r;
}

PedidoA4 lerPedidoA4(Conexao& conexao, int venda) {
    PedidoA4 a;
    // The whole sale row goes into the map under its column names, with the joined names added
    // under VENDEDOR and CONTA. The LEFT JOINs keep a sale without customer, seller or account.
    Consulta v(conexao,
               QStringLiteral("SELECT PV.*, PES.RAZAO, VE.NOME AS VENDEDOR, CO.DESCRICAO AS CONTA FROM "
                              "VENDAS_MASTER PV LEFT JOIN PESSOA PES ON PES.CODIGO = PV.ID_CLIENTE "
                              "LEFT JOIN CONTAS CO ON CO.CODIGO = PV.FK_CAIXA LEFT JOIN VENDEDORES VE "
                              "ON VE.CODIGO = PV.FK_VENDEDOR WHERE PV.CODIGO = :V"));
    v.bind(QStringLiteral(":V"), venda).executar();
    const QList<QVariantMap> vendas = linhas(v);
    if (vendas.isEmpty())
        throw Erro(QStringLiteral("Venda %1 não encontrada!").arg(venda));
    a.venda = vendas.first();
    // The note is a text BLOB, which the driver hands over as bytes, and bytes print as a picture (blank).
    const QVariant observacoes = a.venda.value(QStringLiteral("OBSERVACOES"));
    if (observacoes.typeId() == QMetaType::QByteArray)
        a.venda.insert(QStringLiteral("OBSERVACOES"), QString::fromUtf8(observacoes.toByteArray()));
    Consulta i(conexao, QStringLiteral("SELECT D.*, COALESCE(P.DESCRICAO, D.DESCRICAO_PROD) AS DESCRICAO, "
                                       "COALESCE(P.UNIDADE, D.UNIDADE) AS UN FROM VENDAS_DETALHE D LEFT JOIN "
                                       "PRODUTO P ON P.CODIGO = D.ID_PRODUTO WHERE D.FKVENDA = :V AND "
                                       "COALESCE(D.CANCELADO, 'N') <> 'S' ORDER BY D.ITEM, D.CODIGO"));
    i.bind(QStringLiteral(":V"), venda).executar();
    a.itens = linhas(i);
    Consulta c(conexao,
               QStringLiteral("SELECT CODIGO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, CEP, "
                              "UF, MUNICIPIO, COMPLEMENTO, FONE1, CELULAR1, REFERENCIA FROM PESSOA "
                              "WHERE CODIGO = :C"));
    // A sale with a NULL ID_CLIENTE matches no row here, since a comparison with NULL is never
    // true, and `a.cliente` then stays empty.
    c.bind(QStringLiteral(":C"), a.venda.value(QStringLiteral("ID_CLIENTE"))).executar();
    const QList<QVariantMap> clientes = linhas(c);
    if (!clientes.isEmpty())
        a.cliente = clientes.first();

    // The sale is read a second time through lerPedido for its payments and instalments, so that
    // the A4 page and the slip apply the same filters. Each piece added to `fpg` and `ffpg` begins
    // with a blank, which keeps the pieces apart when they are joined.
    const Pedido p = lerPedido(conexao, venda);
    a.fpg = QStringLiteral(" TOTAL:") + mascara(p.total, ",0.00");
    for (const PagamentoPedido& f : p.pagamentos)
        a.ffpg += QLatin1Char(' ') + f.descricao + QLatin1Char(':') + mascara(f.valor, ",0.00");
    if (!p.parcelas.isEmpty())
        a.ffpg += QStringLiteral(" Parc:") + financeiro::AuxiliaresFinanceiros(conexao).GetParcelas(venda);
    return a;
}

// The file is written before the printer is looked at, so the text is on disk even when printing
// does not happen. False means just that the printer is not active after being configured; a file
// that cannot be written raises Erro instead. The logo has to go out before the text to stand at
// the top.
bool imprimirRecibo(TDMImpressao& impressao, const QString& texto, const QString& arquivo, bool logo) {
    gravarTexto(arquivo, texto);
    impressao.ConfiguraImpressora();
    if (!impressao.OrtaPosPrinter1.Ativo())
        return false;
    if (logo)
        impressao.ImprimeLogo();
    impressao.ImprimeTexto(texto);
    return true;
}

void ImprimeComprovante(TDMImpressao& impressao, Conexao& conexao, int empresa, const Comprovante& c) {
    const QString texto =
        textoComprovante(lerEmpresaRecibo(conexao, empresa), impressao.configuracaoTerminal().colunas, c);
    // The voucher's text file goes once printed (or not): the cashier's money is not left in the program
    // folder.
    const QString arquivo = QStringLiteral("Suprimento.txt");
    // Set before the file is written, the guard runs on a normal return and on an exception alike.
    // The path is built as gravarTexto builds it; if one changes, the other must follow or the
    // file stays behind. Nothing is caught here, so an Erro reaches the caller.
    const auto apagar = qScopeGuard([&arquivo] { QFile::remove(QDir(pastaPrograma()).filePath(arquivo)); });
    imprimirRecibo(impressao, texto, arquivo, true);
}

// `opcoes` is a copy, so setting the terminal's width does not alter the caller's options. Loading
// the order is inside the try as well: a sale that is not found ends as a message on screen and a
// log entry, not as an exception for the caller.
void ImprimePedido(TDMImpressao& impressao, Conexao& conexao, int empresa, int venda, OpcoesPedido opcoes) {
    try {
        opcoes.colunas = impressao.configuracaoTerminal().colunas;
        const QString texto =
            textoPedido(lerEmpresaRecibo(conexao, empresa), lerPedido(conexao, venda), opcoes);
        if (!imprimirRecibo(impressao, texto, QStringLiteral("caixa.txt"), true))
            Mensagens::erro(QStringLiteral("Erro ao imprimir o pedido!"));
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -243: ") + e.mensagem());
        // The case is told by the wording of the error, so if that message is reworded its
        // failures fall into the general text below.
        if (e.mensagem().contains(QStringLiteral("Porta não definida")))
            Mensagens::erro(QStringLiteral(
                "Erro: Verifique se a impressora foi configurada corretamente ou está desligada"));
        else
            Mensagens::erro(erroImpressao(e.mensagem()));
    }
}

// It works in two stages. All the texts are built first, and an error there ends the call with
// nothing printed; then each ticket is printed within a try of its own. The time is taken once, so
// the tickets of one call show the same hour.
void ImprimeTicket(TDMImpressao& impressao, Conexao& conexao, int empresa, int venda) {
    QStringList tickets;
    try {
        const Pedido p = lerPedido(conexao, venda);
        tickets = textosTickets(lerEmpresaRecibo(conexao, empresa).fantasia, p,
                                impressao.configuracaoTerminal().colunas, p.vendedor, QTime::currentTime());
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -244: ") + e.mensagem());
        Mensagens::erro(erroImpressao(e.mensagem()));
        return;
    }
    for (const QString& ticket : tickets) {
        // A ticket that fails is logged and reported, and the loop goes on with the next; with
        // several failures the user sees one message for each.
        try {
            // Each ticket overwrites the same file, which in the end holds the last one written.
            imprimirRecibo(impressao, ticket, QStringLiteral("ticket.txt"), false);
        } catch (const Erro& e) {
            GravaLog(QStringLiteral("Erro -244: ") + e.mensagem());
            Mensagens::erro(erroImpressao(e.mensagem()));
        }
    }
}

} // namespace ortaga::pos
