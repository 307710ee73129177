/*
 * Lists the users' action history and records supervisor authorisations. The screen fills its
 * choices from telas and usuarios, passes them back in a Filtro to acoes, and asks detalhe for the
 * text of one action by its code. An authorisation is stored in the same two tables, so it appears
 * in those lists like any other action.
 */
#include "Historico.h"

#include "FiltroSql.h"
#include "Numerador.h"

namespace ortaga {

Historico::Historico(Conexao& conexao) : m_conexao(conexao) {}

QStringList Historico::telas() {
    QStringList r;
    Consulta c(m_conexao, QStringLiteral("select distinct(tela) tela from LOG_MASTER order by 1"));
    c.executar();
    while (c.proximo())
        r << c.texto(QStringLiteral("TELA"));
    return r;
}

// RDB$DATABASE holds a single row in Firebird, so the second select adds exactly one entry. Its
// code 0 is the value that acoes reads as everyone.
Lista Historico::usuarios() {
    Lista r;
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO, LOGIN from( select usu.CODIGO, usu.LOGIN from usuarios usu "
                              "UNION SELECT (0) AS CODIGO, ('<Todos>') AS LOGIN from RDB$DataBase )"));
    c.executar();
    while (c.proximo())
        r.append({c.valor(QStringLiteral("CODIGO")), c.texto(QStringLiteral("LOGIN"))});
    return r;
}

// The period always applies, with both ends included; user and screen are added only when given.
// The left join keeps actions whose user no longer exists, with a null login.
std::vector<Historico::Acao> Historico::acoes(const Filtro& f) {
    FiltroSql filtro;
    if (f.usuario != 0)
        filtro.igual(QStringLiteral("log.fk_usuario"), f.usuario);
    if (!f.tela.isEmpty())
        // Wider than the column, so that a longer typed text finds nothing instead of failing.
        filtro.condicao(QStringLiteral("log.tela = CAST(:TELA AS VARCHAR(8191))"),
                        {{QStringLiteral(":TELA"), f.tela}});
    Consulta c(m_conexao);
    filtro.preparar(
        c, QStringLiteral(" select log.codigo, log.data, log.hora, usu.login, log.tela, log.operacao, "
                          "log.registro, log.descricao from LOG_MASTER LOG left join usuarios usu on "
                          "usu.codigo=log.fk_usuario where LOG.data between :data1 and :data2 /*where*/ "
                          "order by log.data desc, log.hora desc, usu.login"));
    // The period is bound after filtro.preparar, because that call gives the statement its text.
    c.bind(QStringLiteral(":data1"), f.inicio).bind(QStringLiteral(":data2"), f.fim).executar();
    std::vector<Acao> acoes;
    // Values are read by position into an aggregate, so the select list and the members of Acao
    // must keep the same order.
    while (c.proximo())
        acoes.push_back({c.valor(0).toInt(), c.valor(1).toDate(), c.valor(2).toTime(), c.valor(3).toString(),
                         c.valor(4).toString(), c.valor(5).toString(), c.valor(6).toString(),
                         c.valor(7).toString()});
    return acoes;
}

// Only the first detail row is read, even if the action has several.
QString Historico::detalhe(int acao) {
    Consulta c(m_conexao, QStringLiteral("select * from LOG_DETALHE WHERE LOG_MASTER=:CODIGO"));
    c.bind(QStringLiteral(":CODIGO"), acao).executar();
    return c.proximo() ? c.texto(QStringLiteral("HISTORICO")) : QString();
}

// The action is filed under the user who was authorised, and the supervisor's code goes into
// REGISTRO. The supervisor's login appears only in the detail text, and stays blank there if the
// code is unknown.
void Historico::registrarAutorizacao(int supervisor, const Sessao& quem, const QString& tela,
                                     const QString& operacao, const QString& descricao,
                                     const QDateTime& quando) {
    Consulta sup(m_conexao, QStringLiteral("SELECT LOGIN FROM USUARIOS WHERE CODIGO = :C"));
    sup.bind(QStringLiteral(":C"), supervisor).executar();
    const QString login = sup.proximo() ? sup.texto(QStringLiteral("LOGIN")) : QString();
    Transacao t(m_conexao);
    // The key is kept because the detail row refers to it, and for that reason the master row is
    // inserted first.
    const qint64 mestre = proximaChave(m_conexao, QStringLiteral("LOG_MASTER"), QStringLiteral("CODIGO"));
    // Texts are cut to fixed lengths here, while the detail keeps the description whole: of 140
    // characters, 100 go to DESCRICAO and all 140 to HISTORICO.
    m_conexao.executar(
        QStringLiteral("INSERT INTO LOG_MASTER (CODIGO, DATA, HORA, FK_USUARIO, TELA, OPERACAO, "
                       "FK_EMPRESA, DESCRICAO, REGISTRO) VALUES (:C, :D, :H, :U, :T, :O, :E, :DESC, :R)"),
        {{QStringLiteral(":C"), mestre},
         {QStringLiteral(":D"), quando.date()},
         {QStringLiteral(":H"), quando.time()},
         {QStringLiteral(":U"), quem.usuario},
         {QStringLiteral(":T"), tela.left(30)},
         {QStringLiteral(":O"), operacao.left(30)},
         {QStringLiteral(":E"), quem.empresa},
         {QStringLiteral(":DESC"), descricao.left(100)},
         {QStringLiteral(":R"), QString::number(supervisor)}});
    // The four texts go into one arg call, so a sequence such as %2 inside the description is kept
    // as typed and not replaced.
    m_conexao.executar(
        QStringLiteral("INSERT INTO LOG_DETALHE (CODIGO, LOG_MASTER, HISTORICO) VALUES (:C, :M, :H)"),
        {{QStringLiteral(":C"),
          proximaChave(m_conexao, QStringLiteral("LOG_DETALHE"), QStringLiteral("CODIGO"))},
         {QStringLiteral(":M"), mestre},
         {QStringLiteral(":H"),
          QStringLiteral("Autorizado pelo supervisor %1 para o usuário %2 em %3: %4")
              .arg(login, quem.login, quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), descricao)}});
    t.commit();
}

} // namespace ortaga
