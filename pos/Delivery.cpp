/*
 * Runs the delivery orders, which are sales in VENDAS_MASTER marked with the delivery screen in
 * TELA. A customer is found by phone and gets an open order from pedidoDoCliente(); enviarPedido()
 * then moves it to approval or production, and aprovar() and enviarParaEntrega() take it further.
 * These moves go through mudarSituacaoVenda(), which is told the state the order should be
 * leaving, so a stale screen cannot push an order on twice. The queues are read by state letter,
 * and no order data is held in memory between calls.
 */
#include "Delivery.h"

#include "Erro.h"
#include "EstadosVenda.h"
#include "PosInterno.h"

#include <QRegularExpression>

namespace ortaga::pos {

namespace {

// Only the exact Verdadeiro text counts once spaces are trimmed; an empty column or any other
// letter reads as false.
bool verdadeiro(const QString& t) {
    return t.trimmed() == Verdadeiro;
}

QString flag(bool b) {
    return b ? Verdadeiro : Falso;
}

// There is no default case, so a compiler can warn when a queue is added without its letter.
// Encerrados leaves the switch and takes the final "F".
QString situacaoDe(FilaDelivery f) {
    switch (f) {
    case FilaDelivery::Aprovacao:
        return QStringLiteral("A");
    case FilaDelivery::Producao:
        return QStringLiteral("P");
    case FilaDelivery::Entrega:
        return QStringLiteral("E");
    case FilaDelivery::Encerrados:
        break;
    }
    return QStringLiteral("F");
}

} // namespace

QString mensagemPedidoMinimo(Currency minimo) {
    return QStringLiteral("Pedido mínimo de entrega ") + minimo.toBrazilian(2);
}

// Expects bare digits: a number typed with brackets, spaces or a hyphen is refused, and so is one
// of ten digits. The caller has to strip the punctuation first.
void VerificaFone(const QString& digitos) {
    static const QRegularExpression onze(QStringLiteral("^[0-9]{11}$"));
    if (!onze.match(digitos).hasMatch())
        throw Erro(FoneInvalido);
}

// The default customer stands for "nobody identified", so its own name and phone are not shown.
QString ClienteDelivery::rotulo() const {
    if (padrao)
        return QStringLiteral(" CLIENTE NÃO LOCALIZADO");
    return QStringLiteral(" ") + nome.toUpper() + QStringLiteral(" | ") + celular1;
}

// Gives for example " RUA A, 10 | CENTRO | FUNDOS". The number keeps its typed case, and a
// complement of spaces only adds no trailing separator.
QString ClienteDelivery::enderecoCompleto() const {
    if (padrao)
        return {};
    QString t = QStringLiteral(" ") + endereco.toUpper() + QStringLiteral(", ") + numero +
                QStringLiteral(" | ") + bairro.toUpper();
    if (!complemento.trimmed().isEmpty())
        t += QStringLiteral(" | ") + complemento.toUpper();
    return t;
}

QString PedidoDelivery::tipoPedido() const {
    return encomenda ? QStringLiteral("ENCOMENDA") : QStringLiteral("DELIVERY");
}

// `sempreEndereco` overrides counter pickup, for callers that need the address in either case.
QString PedidoDelivery::localEntrega(bool sempreEndereco) const {
    if (retirarBalcao && !sempreEndereco)
        return QStringLiteral("Local da Entrega:  Retirada no balcão");
    return QStringLiteral("Local da Entrega: ") + endereco.toUpper() + QStringLiteral(", ") + numero +
           QStringLiteral(" - ") + bairro.toUpper() + QStringLiteral(" - ") + municipio.toUpper() +
           QStringLiteral(" - ") + uf;
}

Delivery::Delivery(Conexao& conexao) : m_conexao(conexao) {}

QList<ClienteFone> Delivery::PesquisaCliente(const QString& digitos) {
    QList<ClienteFone> r;
    // Without this, an empty search would become "%%" and list every person who has any phone
    // filled in.
    if (digitos.trimmed().isEmpty())
        return r;
    // The digits are a bound value: "%" and "_" typed by mistake are the only wildcards they can carry.
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT CODIGO, FANTASIA, ENDERECO, NUMERO, BAIRRO, MUNICIPIO, UF, CEP, COMPLEMENTO, "
                       "CELULAR1, CELULAR2, FONE1, FONE2 FROM PESSOA WHERE (CELULAR1 LIKE :FONE) OR "
                       "(CELULAR2 LIKE :FONE) OR (FONE1 LIKE :FONE) OR (FONE2 LIKE :FONE) ORDER BY "
                       "FANTASIA"));
    // The digits may stand anywhere in the number, so the last four are enough. A number stored
    // with punctuation matches only where the typed digits run unbroken.
    c.bind(QStringLiteral(":FONE"), QStringLiteral("%") + digitos.trimmed() + QStringLiteral("%")).executar();
    while (c.proximo()) {
        ClienteFone f;
        f.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        f.fantasia = c.texto(QStringLiteral("FANTASIA"));
        f.endereco = c.texto(QStringLiteral("ENDERECO"));
        f.numero = c.texto(QStringLiteral("NUMERO"));
        f.bairro = c.texto(QStringLiteral("BAIRRO"));
        f.municipio = c.texto(QStringLiteral("MUNICIPIO"));
        f.uf = c.texto(QStringLiteral("UF"));
        f.cep = c.texto(QStringLiteral("CEP"));
        f.complemento = c.texto(QStringLiteral("COMPLEMENTO"));
        f.celular1 = c.texto(QStringLiteral("CELULAR1"));
        f.celular2 = c.texto(QStringLiteral("CELULAR2"));
        f.fone1 = c.texto(QStringLiteral("FONE1"));
        f.fone2 = c.texto(QStringLiteral("FONE2"));
        r << f;
    }
    return r;
}

// An unknown order gives a default ClienteDelivery. An order whose customer row is gone keeps the
// customer's code, with the texts empty, because of the outer join.
ClienteDelivery Delivery::cliente(int pedido, int clientePadrao) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT VM.ID_CLIENTE, P.RAZAO, P.CELULAR1, P.ENDERECO, P.NUMERO, "
                              "P.BAIRRO, P.COMPLEMENTO FROM VENDAS_MASTER VM LEFT JOIN PESSOA P ON "
                              "P.CODIGO = VM.ID_CLIENTE WHERE VM.CODIGO = :C"));
    c.bind(QStringLiteral(":C"), pedido).executar();
    ClienteDelivery r;
    if (!c.proximo())
        return r;
    r.codigo = static_cast<int>(c.inteiro(QStringLiteral("ID_CLIENTE")));
    // No customer at all is treated like the default one, so rotulo() and enderecoCompleto() need
    // a single test.
    r.padrao = r.codigo <= 0 || r.codigo == clientePadrao;
    r.nome = c.texto(QStringLiteral("RAZAO"));
    r.celular1 = c.texto(QStringLiteral("CELULAR1"));
    r.endereco = c.texto(QStringLiteral("ENDERECO"));
    r.numero = c.texto(QStringLiteral("NUMERO"));
    r.bairro = c.texto(QStringLiteral("BAIRRO"));
    r.complemento = c.texto(QStringLiteral("COMPLEMENTO"));
    return r;
}

// Tries three sources in turn: the customer's own open delivery order, the order on screen handed
// over to the customer, and a new sale. With order 40 on screen and customer 7 chosen, an open
// order 31 of customer 7 is returned and 40 stays as it is; without one, 40 becomes customer 7's.
// The steps share one transaction, so a failure does not leave a half-made change.
int Delivery::pedidoDoCliente(int cliente, int atual, const ContextoVenda& c) {
    Transacao t(m_conexao);
    int pedido = inteiro(m_conexao,
                         QStringLiteral("SELECT FIRST 1 CODIGO FROM VENDAS_MASTER WHERE ID_CLIENTE = :C AND "
                                        "SITUACAO = 'X' AND TELA = :T ORDER BY CODIGO"),
                         {{QStringLiteral(":C"), cliente}, {QStringLiteral(":T"), TelaDelivery}});
    // Customer 1 does not take over the order on screen; without an open order of its own it gets
    // a new sale.
    if (pedido == 0 && atual > 0 && cliente != 1) {
        const int mudou = m_conexao.executar(
            QStringLiteral(
                "UPDATE VENDAS_MASTER SET ID_CLIENTE = :C WHERE CODIGO = :P AND SITUACAO = 'X' AND "
                "TELA = :T"),
            {{QStringLiteral(":C"), cliente},
             {QStringLiteral(":P"), atual},
             {QStringLiteral(":T"), TelaDelivery}});
        // The update repeats the state and screen conditions, so an order sent meanwhile changes
        // no row. `pedido` then stays 0 and a new sale is made below.
        if (mudou > 0)
            pedido = atual;
    }
    if (pedido == 0) {
        // Works on a copy so that the caller's context keeps its screen. The delivery mark is what
        // lets the search above, and the queues, find this sale later.
        ContextoVenda d = c;
        d.tela = TelaDelivery;
        pedido = Vendas(m_conexao).inserevenda(d, cliente);
    }
    t.commit();
    return pedido;
}

OpcoesDelivery Delivery::opcoes(int pedido) {
    Consulta c(m_conexao, QStringLiteral("SELECT RETIRAR_BALCAO, ENCOMENDA, NECESSITA_APROVACAO, OBSERVACOES "
                                         "FROM VENDAS_MASTER WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), pedido).executar();
    OpcoesDelivery o;
    if (c.proximo()) {
        o.retirarBalcao = verdadeiro(c.texto(QStringLiteral("RETIRAR_BALCAO")));
        o.encomenda = verdadeiro(c.texto(QStringLiteral("ENCOMENDA")));
        o.necessitaAprovacao = verdadeiro(c.texto(QStringLiteral("NECESSITA_APROVACAO")));
        o.observacoes = c.texto(QStringLiteral("OBSERVACOES"));
    }
    return o;
}

// Writes all four columns every time, so a caller changing one option has to pass the others as
// opcoes() read them. Notes beyond 580 characters are cut without an error.
void Delivery::gravarOpcoes(int pedido, const OpcoesDelivery& o) {
    m_conexao.executar(QStringLiteral("UPDATE VENDAS_MASTER SET RETIRAR_BALCAO = :R, ENCOMENDA = :E, "
                                      "NECESSITA_APROVACAO = :A, OBSERVACOES = :O WHERE CODIGO = :C"),
                       {{QStringLiteral(":R"), flag(o.retirarBalcao)},
                        {QStringLiteral(":E"), flag(o.encomenda)},
                        {QStringLiteral(":A"), flag(o.necessitaAprovacao)},
                        {QStringLiteral(":O"), o.observacoes.left(580)},
                        {QStringLiteral(":C"), pedido}});
}

// Checks state and lines and changes the state in one transaction, and returns the letter of the
// new state. A refused transition is not turned into false here, as mudarFila() does, but goes on
// to the caller as an exception, before the commit.
QString Delivery::enviarPedido(int pedido, const QDate& previsao, const QTime& horaPrevisao) {
    Transacao t(m_conexao);
    Consulta c(m_conexao, QStringLiteral("SELECT SITUACAO, ENCOMENDA, NECESSITA_APROVACAO FROM VENDAS_MASTER "
                                         "WHERE CODIGO = :C AND TELA = :T"));
    c.bind(QStringLiteral(":C"), pedido).bind(QStringLiteral(":T"), TelaDelivery).executar();
    const std::optional<SituacaoVenda> atual =
        c.proximo() ? SituacaoVenda::daLetra(c.texto(QStringLiteral("SITUACAO"))) : std::nullopt;
    // An empty optional differs from every value, so an unknown order, a sale of another screen
    // and an unrecognised letter all stop here too. Past this line `*atual` has a value.
    if (atual != SituacaoVenda::Valor::Aberta)
        throw Erro(PedidoSemItens);
    const bool encomenda = verdadeiro(c.texto(QStringLiteral("ENCOMENDA")));
    // The approval flag counts only on an advance order (ENCOMENDA); a plain delivery goes
    // straight to production even when the flag is set.
    const bool aprovacao = encomenda && verdadeiro(c.texto(QStringLiteral("NECESSITA_APROVACAO")));
    // Lines with a null CANCELADO count as valid. An order whose lines are all cancelled is
    // refused like an empty one.
    if (inteiro(m_conexao,
                QStringLiteral("SELECT COUNT(*) FROM VENDAS_DETALHE WHERE FKVENDA = :C AND "
                               "COALESCE(CANCELADO, 'N') <> 'S'"),
                {{QStringLiteral(":C"), pedido}}) == 0)
        throw Erro(PedidoSemItens);
    const SituacaoVenda nova = aprovacao ? SituacaoVenda::Valor::Aprovacao : SituacaoVenda::Valor::Producao;
    // The forecast date and time are written only for an advance order; otherwise each CASE puts
    // the column's own value back, so whatever `previsao` and `horaPrevisao` hold has no effect.
    // They are set by the same statement as the state, so one cannot be stored without the other.
    mudarSituacaoVenda(
        m_conexao, pedido, *atual, nova,
        {QStringLiteral("DATA_PREVISAO_ENTREGA = CASE WHEN :E = 1 THEN CAST(:D AS DATE) ELSE "
                        "DATA_PREVISAO_ENTREGA END, HORA_PREVISAO_ENTREGA = CASE WHEN :E2 = 1 THEN "
                        "CAST(:H AS TIME) ELSE HORA_PREVISAO_ENTREGA END"),
         {},
         {{QStringLiteral(":E"), encomenda ? 1 : 0},
          {QStringLiteral(":D"), previsao},
          {QStringLiteral(":E2"), encomenda ? 1 : 0},
          {QStringLiteral(":H"), horaPrevisao}}});
    t.commit();
    return nova.letra();
}

// The three parts passed on are the extra columns to set, an extra condition and their values. The
// condition on TELA keeps a sale of another screen from being approved here. False means the order
// was not waiting for approval, for instance because another terminal approved it first.
bool Delivery::aprovar(int pedido, const QDate& hoje) {
    return mudarFila(pedido, SituacaoVenda::Valor::Aprovacao, SituacaoVenda::Valor::Producao,
                     {QStringLiteral("DATA_APROVACAO = :D"),
                      QStringLiteral("TELA = :T"),
                      {{QStringLiteral(":D"), hoje}, {QStringLiteral(":T"), TelaDelivery}}});
}
bool Delivery::enviarParaEntrega(int pedido) {
    return mudarFila(pedido, SituacaoVenda::Valor::Producao, SituacaoVenda::Valor::Entrega,
                     {{}, QStringLiteral("TELA = :T"), {{QStringLiteral(":T"), TelaDelivery}}});
}

// Only a refused transition becomes false, which a screen can answer by reloading its queue.
// Database errors still go up as exceptions.
bool Delivery::mudarFila(int pedido, SituacaoVenda de, SituacaoVenda para, const MudancaSituacao& mudanca) {
    try {
        mudarSituacaoVenda(m_conexao, pedido, de, para, mudanca);
        return true;
    } catch (const TransicaoRecusada&) {
        return false;
    }
}

// Returns quietly when the order may go on to payment and raises the message to show otherwise.
// The customer is checked before the amount, so an order failing both reports the customer.
void Delivery::verificarPagamento(int pedido, int empresa) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT VM.ID_CLIENTE, VM.TOTAL, VP.CLIENTE_PADRAO, E.PEDIDO_MINIMO FROM "
                              "VENDAS_MASTER VM LEFT JOIN VENDAS_PARAMETROS VP ON VP.EMPRESA = :E LEFT "
                              "JOIN EMPRESA E ON E.CODIGO = :E2 WHERE VM.CODIGO = :C"));
    c.bind(QStringLiteral(":E"), empresa)
        .bind(QStringLiteral(":E2"), empresa)
        .bind(QStringLiteral(":C"), pedido);
    c.executar();
    if (!c.proximo())
        throw Erro(InformeCliente);
    const qint64 cliente = c.inteiro(QStringLiteral("ID_CLIENTE"));
    if (cliente <= 0 || cliente == c.inteiro(QStringLiteral("CLIENTE_PADRAO")))
        throw Erro(InformeCliente);
    const Currency minimo = c.moeda(QStringLiteral("PEDIDO_MINIMO"));
    // A total equal to the minimum passes: with a minimum of 30,00 an order of 30,00 is accepted
    // and one of 29,99 refused.
    if (minimo > c.moeda(QStringLiteral("TOTAL")))
        throw Erro(mensagemPedidoMinimo(minimo));
}

// Records only the moment and leaves the state alone. Date and time come from the same `agora`, so
// they agree even around midnight; a second call overwrites the first.
void Delivery::registrarEntrega(int pedido, const QDateTime& agora) {
    m_conexao.executar(
        QStringLiteral("UPDATE VENDAS_MASTER SET DATA_ENTREGA = :D, HORA_ENTREGA = :H WHERE CODIGO = :C"),
        {{QStringLiteral(":D"), agora.date()},
         {QStringLiteral(":H"), agora.time()},
         {QStringLiteral(":C"), pedido}});
}

// `inicio` and `fim` apply to Encerrados only; the other queues list their orders whatever the
// date. The outer joins keep an order that has no courier, seller or customer row.
QList<PedidoDelivery> Delivery::fila(FilaDelivery f, const QDate& inicio, const QDate& fim) {
    QString sql = QStringLiteral(
        "SELECT VM.CODIGO, VM.DATA_EMISSAO, VM.DATA_SAIDA, VM.TOTAL, VM.ENCOMENDA, VM.RETIRAR_BALCAO, "
        "VM.DATA_PREVISAO_ENTREGA, VM.HORA_PREVISAO_ENTREGA, VM.OBSERVACOES, VM.FK_ENTREGADOR, "
        "CLIENTE.FANTASIA AS NOME_CLIENTE, CLIENTE.ENDERECO, CLIENTE.NUMERO, CLIENTE.BAIRRO, "
        "CLIENTE.MUNICIPIO, "
        "CLIENTE.UF, VENDEDOR.NOME AS NOME_VENDEDOR, USUARIOS.LOGIN, ENT.NOME AS NOME_ENTREGADOR FROM "
        "VENDAS_MASTER VM LEFT JOIN PESSOA CLIENTE ON CLIENTE.CODIGO = VM.ID_CLIENTE LEFT JOIN VENDEDORES "
        "VENDEDOR ON VENDEDOR.CODIGO = VM.FK_VENDEDOR LEFT JOIN USUARIOS ON USUARIOS.CODIGO = VM.FK_USUARIO "
        "LEFT JOIN ENTREGADOR ENT ON ENT.CODIGO = VM.FK_ENTREGADOR WHERE VM.TELA = 'DELIVERY' AND "
        "VM.SITUACAO = :S");
    Parametros p{{QStringLiteral(":S"), situacaoDe(f)}};
    if (f == FilaDelivery::Encerrados) {
        // Both ends are included, and an order without DATA_SAIDA does not appear in any period.
        sql += QStringLiteral(" AND VM.DATA_SAIDA BETWEEN :INICIO AND :FIM");
        p.emplace_back(QStringLiteral(":INICIO"), inicio);
        p.emplace_back(QStringLiteral(":FIM"), fim);
    }
    Consulta c(m_conexao, sql + QStringLiteral(" ORDER BY VM.CODIGO"));
    c.bind(p).executar();
    QList<PedidoDelivery> r;
    while (c.proximo()) {
        PedidoDelivery d;
        d.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        // A null date or time column becomes an invalid QDate or QTime, so test isValid() before
        // showing it.
        d.dataEmissao = c.valor(QStringLiteral("DATA_EMISSAO")).toDate();
        d.dataSaida = c.valor(QStringLiteral("DATA_SAIDA")).toDate();
        d.nomeCliente = c.texto(QStringLiteral("NOME_CLIENTE"));
        d.nomeVendedor = c.texto(QStringLiteral("NOME_VENDEDOR"));
        d.operador = c.texto(QStringLiteral("LOGIN"));
        d.total = c.moeda(QStringLiteral("TOTAL"));
        d.encomenda = verdadeiro(c.texto(QStringLiteral("ENCOMENDA")));
        d.retirarBalcao = verdadeiro(c.texto(QStringLiteral("RETIRAR_BALCAO")));
        d.dataPrevisao = c.valor(QStringLiteral("DATA_PREVISAO_ENTREGA")).toDate();
        d.horaPrevisao = c.valor(QStringLiteral("HORA_PREVISAO_ENTREGA")).toTime();
        d.observacoes = c.texto(QStringLiteral("OBSERVACOES"));
        d.endereco = c.texto(QStringLiteral("ENDERECO"));
        d.numero = c.texto(QStringLiteral("NUMERO"));
        d.bairro = c.texto(QStringLiteral("BAIRRO"));
        d.municipio = c.texto(QStringLiteral("MUNICIPIO"));
        d.uf = c.texto(QStringLiteral("UF"));
        d.entregador = static_cast<int>(c.inteiro(QStringLiteral("FK_ENTREGADOR")));
        d.nomeEntregador = c.texto(QStringLiteral("NOME_ENTREGADOR"));
        r << d;
    }
    return r;
}

// Lines come in ITEM order, and one whose product is no longer registered stays in the list with
// an empty description. The quantity is already display text, while price and value remain
// amounts.
QList<ItemDelivery> Delivery::itens(int pedido) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT VD.ITEM, P.DESCRICAO, VD.QTD, VD.PRECO, VD.VALOR_ITEM, "
                              "VD.OBSERVACAO FROM VENDAS_DETALHE VD LEFT JOIN PRODUTO P ON P.CODIGO = "
                              "VD.ID_PRODUTO WHERE VD.FKVENDA = :C ORDER BY VD.ITEM"));
    c.bind(QStringLiteral(":C"), pedido).executar();
    QList<ItemDelivery> r;
    while (c.proximo()) {
        ItemDelivery i;
        i.item = static_cast<int>(c.inteiro(QStringLiteral("ITEM")));
        i.descricao = c.texto(QStringLiteral("DESCRICAO"));
        i.quantidade = textoQuantidade(c.moeda(QStringLiteral("QTD")));
        i.preco = c.moeda(QStringLiteral("PRECO"));
        i.valor = c.moeda(QStringLiteral("VALOR_ITEM"));
        i.observacao = c.texto(QStringLiteral("OBSERVACAO"));
        r << i;
    }
    return r;
}

QList<EntregadorLista> Delivery::entregadores() {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, NOME FROM ENTREGADOR ORDER BY NOME"));
    c.executar();
    QList<EntregadorLista> r;
    while (c.proximo())
        r << EntregadorLista{static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                             c.texto(QStringLiteral("NOME"))};
    return r;
}

void Delivery::atribuirEntregador(int pedido, int entregador) {
    // An `entregador` of zero or less stores NULL, which takes the courier off the order; fila()
    // then finds no name for it.
    m_conexao.executar(
        QStringLiteral("UPDATE VENDAS_MASTER SET FK_ENTREGADOR = :E WHERE CODIGO = :C AND TELA = :T"),
        {{QStringLiteral(":E"), entregador > 0 ? QVariant(entregador) : QVariant()},
         {QStringLiteral(":C"), pedido},
         {QStringLiteral(":T"), TelaDelivery}});
}

QString textoQuantidade(Currency q) {
    QString t = q.toString(4);
    // Zeros are cut only behind a decimal point; otherwise a plain "100" would shrink to "1".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace ortaga::pos
