/*
 * Keeps the web shop's connection settings and exchanges data between the local database and the
 * shop's MySQL. Sending first reads the keys the web already has, then updates or inserts in
 * batches; receiving brings new customers and then the open quotes, writing locally before marking
 * the web row. The codes kept on both sides (codigolocal on the web, CODIGO_WEB here) let a
 * repeated run find what an earlier one did. Customers must come before quotes, because a quote
 * finds its customer in the local register by CNPJ.
 */
#include "SincronizacaoWeb.h"

#include "ArquivoIni.h"
#include "Crypt.h"
#include "Erro.h"
#include "Numerador.h"
#include "Orcamentos.h"
#include "Produto.h"
#include "Programa.h"
#include "Segredos.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace ortaga::admin {

namespace {

// Rows per web transaction (and per multi-row insert) when a table is sent.
constexpr int kLote = 200;

// A column missing from the row gives an empty text, just as an empty one does.
QString texto(const QVariantMap& l, const char* coluna) {
    return l.value(QLatin1String(coluna)).toString();
}

// A text that isn't an amount, the empty one included, becomes Currency() instead of stopping the
// exchange.
Currency moeda(const QVariant& v) {
    return Currency::parse(v.toString()).value_or(Currency());
}

// Runs `linhas` rows through `enviar` in web transactions of kLote rows: a run cut short keeps the batches
// committed before, and the next run sends the rest again (every send is an update-or-insert).
template <class F> void emLotes(mysql::ClienteMySql& web, qsizetype total, F&& enviar) {
    // With 450 rows the calls are [0, 200), [200, 400) and [400, 450). With none, no transaction
    // is opened.
    for (qsizetype i = 0; i < total; i += kLote) {
        web.iniciarTransacao();
        try {
            enviar(i, std::min<qsizetype>(total, i + kLote));
            web.confirmar();
        } catch (...) {
            // Undoes the current batch only, then passes the error on so that the later batches
            // aren't tried.
            web.desfazer();
            throw;
        }
    }
}

// One multi-row INSERT of `colunas` for the rows [inicio, fim) of `valores` (each row's values in order).
void inserirVarios(mysql::ClienteMySql& web, const QString& tabela, const QStringList& colunas,
                   const QList<QVariantList>& valores) {
    // Without rows the statement would end at VALUES, which MySQL refuses.
    if (valores.isEmpty())
        return;
    // For four columns this is "(?,?,?,?)", repeated below once per row.
    const QString linha =
        QStringLiteral("(") + QStringList(colunas.size(), QStringLiteral("?")).join(',') + ')';
    // The placeholders are filled by position across all rows, so each row must hold as many
    // values as there are columns, in the same order; one value short would shift the rows after
    // it.
    QVariantList todos;
    for (const QVariantList& v : valores)
        todos += v;
    // Table and column names go into the SQL text itself and must be fixed names, as the callers'
    // are; the data goes through the placeholders. A full batch of products binds 200 x 9 = 1800
    // values.
    web.executar(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                     .arg(tabela, colunas.join(QStringLiteral(", ")),
                          QStringList(valores.size(), linha).join(QStringLiteral(", "))),
                 todos);
}

// The web's column as the user knows the field.
QString nomeCampoPessoa(const char* coluna) {
    // Used for the notices about shortened values. It covers the fields BaixarPessoa() cuts; a
    // column added there without an entry here appears under its web name.
    static const std::pair<const char*, const char*> nomes[] = {{"tipo", "Tipo"},
                                                                {"ie", "Inscrição estadual"},
                                                                {"razao", "Razão social"},
                                                                {"fantasia", "Fantasia"},
                                                                {"endereco", "Endereço"},
                                                                {"municipio", "Município"},
                                                                {"bairro", "Bairro"},
                                                                {"uf", "UF"},
                                                                {"cep", "CEP"},
                                                                {"celular1", "Celular"}};
    for (const auto& [c, nome] : nomes)
        if (qstrcmp(c, coluna) == 0)
            return QString::fromUtf8(nome);
    return QLatin1String(coluna);
}

} // namespace

namespace {

// "host", "host:port" or "[v6]:port" into the parameters.
void lerServidor(mysql::ParametrosMySql& p, QString servidor) {
    servidor = servidor.trimmed();
    // "loja:3307" gives the server "loja" and port 3307; "loja" alone leaves the port the
    // parameters came with. An IPv6 address needs its brackets, since without them the digits
    // after its last colon are read as a port.
    static const QRegularExpression kPorta(QStringLiteral("^(.*):(\\d{1,5})$"));
    // "[::1]:3307" fits the pattern too. It is kept out of this branch so that the brackets are
    // removed below.
    if (const QRegularExpressionMatch m = kPorta.match(servidor); m.hasMatch() && !servidor.startsWith('[')) {
        servidor = m.captured(1);
        p.porta = static_cast<quint16>(m.captured(2).toUInt());
    } else if (servidor.startsWith('[')) {
        const qsizetype fim = servidor.indexOf(']');
        if (fim > 0) {
            const QString resto = servidor.mid(fim + 1);
            // Only a ":" right after the bracket sets the port; "[::1]" alone keeps the one
            // already in `p`.
            if (resto.startsWith(':'))
                p.porta = static_cast<quint16>(resto.mid(1).toUInt());
            servidor = servidor.mid(1, fim - 1);
        }
    }
    p.servidor = servidor;
}

// These two settings come from the ini file in the program's folder, not from CONFIG, so they
// belong to the installation. A missing ExigirTLS counts as "S", and only an "N", in either case
// and with spaces around it, turns the requirement off.
void lerTls(mysql::ParametrosMySql& p) {
    const ArquivoIni ini(QDir(pastaPrograma()).filePath(QStringLiteral("Configuracoes.ini")));
    p.arquivoCA = ini.ler(QStringLiteral("AplicativoVendas"), QStringLiteral("ArquivoCA")).trimmed();
    // Verified TLS unless the shop wrote "N" by hand.
    p.exigirTls =
        ini.ler(QStringLiteral("AplicativoVendas"), QStringLiteral("ExigirTLS"), QStringLiteral("S"))
            .trimmed()
            .toUpper() != QLatin1String("N");
}

// The stored row: the server, and the three others in clear.
struct GravadoWeb {
    QString servidor, banco, usuario, senha;
};
GravadoWeb lerGravado(Conexao& conexao) {
    GravadoWeb g;
    Consulta q(conexao,
               QStringLiteral("SELECT SERVIDOR_APP, DATABASE_APP, USUARIO_APP, SENHA_APP FROM CONFIG"));
    q.executar();
    // Without a CONFIG row the four texts stay empty, which the callers treat as nothing
    // configured.
    if (!q.proximo())
        return g;
    // An empty column is returned as it is, without going through decifrarSegredo().
    const auto ler = [&q](const char* c) {
        const QString v = q.texto(QLatin1String(c)).trimmed();
        return v.isEmpty() ? QString() : decifrarSegredo(v, FormaAntiga::Embaralhada);
    };
    g.servidor = q.texto(QStringLiteral("SERVIDOR_APP")).trimmed();
    g.banco = ler("DATABASE_APP");
    g.usuario = ler("USUARIO_APP");
    g.senha = ler("SENHA_APP");
    return g;
}

} // namespace

// Joins the stored row with the ini file's TLS settings. An empty configuration isn't refused
// here: the parameters just come back with blank fields.
mysql::ParametrosMySql lerConfigWeb(Conexao& conexao) {
    mysql::ParametrosMySql p;
    const GravadoWeb g = lerGravado(conexao);
    lerServidor(p, g.servidor);
    p.banco = g.banco;
    p.usuario = g.usuario;
    p.senha = g.senha;
    lerTls(p);
    return p;
}

// The password's text isn't handed out, only whether one is stored. The blank field then means
// "unchanged" to gravarConfigAplicativo() and parametrosAplicativo().
ConfigAplicativoWeb lerConfigAplicativo(Conexao& conexao) {
    const GravadoWeb g = lerGravado(conexao);
    return {g.servidor, g.banco, g.usuario, QString(), !g.senha.isEmpty()};
}

// Returns an empty text when the settings can be saved, otherwise the message naming what is
// missing. With the database name blank and the rest filled, it asks for "o banco de dados".
QString verificarConfigAplicativo(const ConfigAplicativoWeb& c) {
    const std::pair<bool, const char*> campos[] = {{!c.servidor.trimmed().isEmpty(), "o servidor"},
                                                   {!c.banco.trimmed().isEmpty(), "o banco de dados"},
                                                   {!c.usuario.trimmed().isEmpty(), "o usuário"},
                                                   {!c.senha.isEmpty() || c.senhaGravada, "a senha"}};
    QStringList faltam;
    for (const auto& [preenchido, nome] : campos)
        if (!preenchido)
            faltam << QString::fromUtf8(nome);
    // A stored password alone is no setting: clearing the other three clears it too.
    const bool tresVazios =
        c.servidor.trimmed().isEmpty() && c.banco.trimmed().isEmpty() && c.usuario.trimmed().isEmpty();
    // All blank is accepted as "not used". A password typed with the other three blank is still
    // refused, with those three listed.
    if (faltam.isEmpty() || (tresVazios && c.senha.isEmpty()))
        return QString();
    return QStringLiteral("Aplicativo de vendas: informe %1, ou deixe os quatro dados em branco.")
        .arg(faltam.join(QStringLiteral(", ")));
}

void gravarConfigAplicativo(Conexao& conexao, const ConfigAplicativoWeb& c) {
    if (const QString m = verificarConfigAplicativo(c); !m.isEmpty())
        throw Erro(m);
    // After the check above, a blank server means that the database and user are blank too, so
    // this one test decides whether everything is cleared.
    const bool vazio = c.servidor.trimmed().isEmpty();
    // The server is stored in clear, the database and user through Crypt. lerGravado() reads these
    // two back with decifrarSegredo(), so their stored form has to remain one it understands.
    Parametros p{{QStringLiteral(":S"), vazio ? QString(QLatin1String("")) : c.servidor.trimmed()},
                 {QStringLiteral(":D"),
                  vazio ? QString(QLatin1String("")) : Crypt(QStringLiteral("C"), c.banco.trimmed())},
                 {QStringLiteral(":U"),
                  vazio ? QString(QLatin1String("")) : Crypt(QStringLiteral("C"), c.usuario.trimmed())}};
    QString sql = QStringLiteral("UPDATE CONFIG SET SERVIDOR_APP = :S, DATABASE_APP = :D, USUARIO_APP = :U");
    // With the other fields filled and the password blank, the column is left out of the UPDATE
    // and the stored password remains. Clearing the settings clears it as well.
    if (vazio || !c.senha.isEmpty()) {
        sql += QStringLiteral(", SENHA_APP = :P");
        p.push_back({QStringLiteral(":P"), vazio ? QString(QLatin1String("")) : cifrarSegredo(c.senha)});
    }
    conexao.executar(sql, p);
}

// Builds the parameters from settings not yet saved, so that they can be used without changing
// CONFIG. A typed password wins; a blank one is replaced by the stored password only when
// senhaGravada says there is one.
mysql::ParametrosMySql parametrosAplicativo(Conexao& conexao, const ConfigAplicativoWeb& c) {
    mysql::ParametrosMySql p;
    lerServidor(p, c.servidor);
    p.banco = c.banco.trimmed();
    p.usuario = c.usuario.trimmed();
    p.senha = !c.senha.isEmpty() || !c.senhaGravada ? c.senha : lerGravado(conexao).senha;
    lerTls(p);
    return p;
}

// Works on a copy and leaves the caller's text alone. "12.345.678/0001-95" becomes
// "12345678000195", the form UploadPessoa() uses to match customers.
QString semMascara(const QString& documento) {
    static const QRegularExpression kSinais(QStringLiteral("[ (),\\-./]"));
    return QString(documento).remove(kSinais);
}

// Puts the mask of the local register on a document. Existing signs are removed first, so masked
// and unmasked input give the same result: "12345678901" becomes "123.456.789-01" and
// "12345678000195" becomes "12.345.678/0001-95". The check digits aren't verified.
QString CalculaCNPJ(const QString& documento) {
    // A missing document gives 14 zeros without a mask, the value BaixaOrcamento() compares with
    // to recognise a quote for the final consumer.
    if (documento.trimmed().isEmpty())
        return QStringLiteral("00000000000000");
    const QString t = semMascara(documento);
    if (t.size() == 11)
        return t.mid(0, 3) + '.' + t.mid(3, 3) + '.' + t.mid(6, 3) + '-' + t.mid(9, 2);
    return t.mid(0, 2) + '.' + t.mid(2, 3) + '.' + t.mid(5, 3) + '/' + t.mid(8, 4) + '-' + t.mid(12, 2);
}

SincronizacaoWeb::SincronizacaoWeb(Conexao& conexao, const Sessao& sessao, mysql::ClienteMySql& web)
    : m_conexao(conexao), m_sessao(sessao), m_web(web) {}

// Runs the chosen parts one after another. The parts commit on their own, so an error in one stops
// the rest but keeps what was already sent.
void SincronizacaoWeb::Upload(const OpcoesEnvio& o) {
    const auto passo = [this](const char* nome, int progresso) {
        if (aoAvancar)
            aoAvancar(QLatin1String(nome), progresso);
    };
    // Progress is reported after each quarter whether or not its part was chosen, so the indicator
    // reaches 100 with any choice of options.
    passo("", 0);
    if (o.clientes)
        UploadPessoa();
    passo("Clientes", 25);
    if (o.cidades)
        UploadCidade();
    passo("Cidades", 50);
    if (o.produtos)
        UploadProduto();
    passo("Produtos", 75);
    if (o.vendedores)
        UploadVendedor();
    passo("Vendedores", 100);
}

// Sends the company's active customers, matched to the web's by document without its mask, since
// the two sides number people differently. The local code goes along as codigolocal, which also
// keeps BaixarPessoa() from bringing the same person back.
void SincronizacaoWeb::UploadPessoa() {
    QHash<QString, qint64> naWeb;
    // If the web holds a document twice, the row read last is the one that gets updated.
    for (const QVariantMap& l : m_web.consultar(QStringLiteral("SELECT codigo, cnpj FROM pessoa")))
        naWeb.insert(texto(l, "cnpj"), l.value(QStringLiteral("codigo")).toLongLong());
    // The local rows are all read before the first web transaction opens, so the batches below
    // work from memory.
    QList<QVariantMap> locais;
    Consulta q(m_conexao,
               QStringLiteral("SELECT CODIGO, TIPO, CNPJ, IE, FANTASIA, RAZAO, ENDERECO, NUMERO, "
                              "CODMUN, MUNICIPIO, BAIRRO, UF, CEP, CELULAR1 FROM PESSOA WHERE EMPRESA "
                              "= :E AND CLI = 'S' AND ATIVO = 'S' ORDER BY CODIGO"));
    q.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    while (q.proximo()) {
        QVariantMap l;
        for (const char* c : {"CODIGO", "TIPO", "CNPJ", "IE", "FANTASIA", "RAZAO", "ENDERECO", "NUMERO",
                              "CODMUN", "MUNICIPIO", "BAIRRO", "UF", "CEP", "CELULAR1"})
            l.insert(QLatin1String(c), q.valor(QLatin1String(c)));
        locais << l;
    }
    emLotes(m_web, locais.size(), [&](qsizetype inicio, qsizetype fim) {
        for (qsizetype i = inicio; i < fim; ++i) {
            const QVariantMap& l = locais[i];
            const QString chave = semMascara(texto(l, "CNPJ"));
            // A NULL phone is sent as ten zeros.
            const QVariant celular = l.value(QStringLiteral("CELULAR1")).isNull()
                                         ? QVariant(QStringLiteral("0000000000"))
                                         : l.value(QStringLiteral("CELULAR1"));
            // The order is that of the placeholders in both statements below. CODIGO comes last,
            // for codigolocal; the UPDATE adds the web's own code after it for its WHERE. A new
            // field has to be placed in this list and in both statements.
            const QVariantList v = {texto(l, "TIPO"),
                                    chave,
                                    semMascara(texto(l, "IE")),
                                    texto(l, "FANTASIA"),
                                    texto(l, "RAZAO"),
                                    texto(l, "ENDERECO"),
                                    texto(l, "NUMERO"),
                                    l["CODMUN"],
                                    texto(l, "MUNICIPIO"),
                                    texto(l, "BAIRRO"),
                                    texto(l, "UF"),
                                    texto(l, "CEP"),
                                    celular,
                                    l["CODIGO"]};
            const auto achado = naWeb.constFind(chave);
            if (achado != naWeb.constEnd()) {
                QVariantList w = v;
                w << *achado;
                m_web.executar(
                    QStringLiteral("UPDATE pessoa SET tipo = ?, cnpj = ?, ie = ?, fantasia = ?, razao = ?, "
                                   "endereco = ?, numero = ?, codmun = ?, municipio = ?, bairro = ?, uf = "
                                   "?, cep = ?, celular1 = ?, codigolocal = ?, complemento = '', isento = "
                                   "'0' WHERE codigo = ?"),
                    w);
            } else {
                m_web.executar(
                    QStringLiteral("INSERT INTO pessoa (tipo, cnpj, ie, fantasia, razao, endereco, numero, "
                                   "codmun, municipio, bairro, uf, cep, celular1, codigolocal, "
                                   "complemento, isento) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "'', '0')"),
                    v);
                // The new row's id is remembered, so another local customer with the same document
                // updates it instead of adding a second. With codes 5 and 9 sharing one, 5
                // inserts, 9 updates, and codigolocal ends as 9. The id has to be read before
                // another insert on the connection.
                naWeb.insert(chave, static_cast<qint64>(m_web.ultimoId()));
            }
        }
    });
}

// Adds the cities the web lacks, matched by code. Those already there aren't touched, so a changed
// description isn't sent.
void SincronizacaoWeb::UploadCidade() {
    QSet<qint64> naWeb;
    for (const QVariantMap& l : m_web.consultar(QStringLiteral("SELECT codigo FROM cidade")))
        naWeb.insert(l.value(QStringLiteral("codigo")).toLongLong());
    QList<QVariantList> novas;
    Consulta q(m_conexao,
               QStringLiteral("SELECT CODIGO, DESCRICAO, CODUF, UF FROM CIDADE ORDER BY DESCRICAO"));
    q.executar();
    while (q.proximo())
        if (!naWeb.contains(q.inteiro(QStringLiteral("CODIGO"))))
            novas << QVariantList{q.valor(QStringLiteral("CODIGO")), q.texto(QStringLiteral("DESCRICAO")),
                                  q.valor(QStringLiteral("CODUF")), q.texto(QStringLiteral("UF"))};
    // For the batch [200, 400), mid(200, 200) takes exactly its rows, in the column order given
    // here.
    emLotes(m_web, novas.size(), [&](qsizetype inicio, qsizetype fim) {
        inserirVarios(m_web, QStringLiteral("cidade"),
                      {QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("coduf"),
                       QStringLiteral("uf")},
                      novas.mid(inicio, fim - inicio));
    });
}

// Sends the company's active products. The local code serves as the web's key, so no second code
// is needed and an order's fk_produto can be used here as it stands.
void SincronizacaoWeb::UploadProduto() {
    QSet<qint64> naWeb;
    for (const QVariantMap& l : m_web.consultar(QStringLiteral("SELECT codigo FROM produto")))
        naWeb.insert(l.value(QStringLiteral("codigo")).toLongLong());
    QList<QVariantList> novos, existentes;
    Consulta q(
        m_conexao,
        QStringLiteral("SELECT CODIGO, TIPO, DESCRICAO, CODBARRA, REFERENCIA, UNIDADE, PR_CUSTO, PR_VENDA, "
                       "QTD_ATUAL FROM PRODUTO WHERE EMPRESA = :E AND ATIVO = 'S' ORDER BY CODIGO"));
    q.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    while (q.proximo()) {
        // One list serves both statements: CODIGO is last because the UPDATE needs it in its
        // WHERE, and the INSERT's column list follows the same order. Prices and quantity go as
        // texts made by toString(2), not as floating-point numbers.
        const QVariantList v = {q.texto(QStringLiteral("TIPO")),
                                q.texto(QStringLiteral("DESCRICAO")),
                                q.texto(QStringLiteral("CODBARRA")),
                                q.texto(QStringLiteral("REFERENCIA")),
                                q.texto(QStringLiteral("UNIDADE")),
                                q.moeda(QStringLiteral("PR_CUSTO")).toString(2),
                                q.moeda(QStringLiteral("PR_VENDA")).toString(2),
                                catalogo::quantidadeDe(q.valor(QStringLiteral("QTD_ATUAL"))).toString(2),
                                q.valor(QStringLiteral("CODIGO"))};
        (naWeb.contains(q.inteiro(QStringLiteral("CODIGO"))) ? existentes : novos) << v;
    }
    // Updates go row by row and finish before the inserts start. The batches already committed
    // remain if an insert fails later.
    emLotes(m_web, existentes.size(), [&](qsizetype inicio, qsizetype fim) {
        for (qsizetype i = inicio; i < fim; ++i)
            m_web.executar(
                QStringLiteral("UPDATE produto SET tipo = ?, descricao = ?, codbarra = ?, referencia = ?, "
                               "unidade = ?, pr_custo = ?, pr_venda = ?, qtd_atual = ? WHERE codigo = ?"),
                existentes[i]);
    });
    emLotes(m_web, novos.size(), [&](qsizetype inicio, qsizetype fim) {
        inserirVarios(m_web, QStringLiteral("produto"),
                      {QStringLiteral("tipo"), QStringLiteral("descricao"), QStringLiteral("codbarra"),
                       QStringLiteral("referencia"), QStringLiteral("unidade"), QStringLiteral("pr_custo"),
                       QStringLiteral("pr_venda"), QStringLiteral("qtd_atual"), QStringLiteral("codigo")},
                      novos.mid(inicio, fim - inicio));
    });
}

// Sends the active sellers under their local codes, which is what lets fk_vendedor of a web order
// be used directly. The query has no company condition, unlike those for customers and products.
void SincronizacaoWeb::UploadVendedor() {
    QSet<qint64> naWeb;
    for (const QVariantMap& l : m_web.consultar(QStringLiteral("SELECT codigo FROM vendedor")))
        naWeb.insert(l.value(QStringLiteral("codigo")).toLongLong());
    QList<QVariantList> linhas;
    Consulta q(m_conexao,
               QStringLiteral("SELECT CODIGO, NOME FROM VENDEDORES WHERE ATIVO = 'S' ORDER BY CODIGO"));
    q.executar();
    while (q.proximo())
        linhas << QVariantList{q.texto(QStringLiteral("NOME")), q.valor(QStringLiteral("CODIGO"))};
    emLotes(m_web, linhas.size(), [&](qsizetype inicio, qsizetype fim) {
        // Name first and code second suits both statements, and linhas[i][1] is the code looked up
        // among the web's.
        for (qsizetype i = inicio; i < fim; ++i) {
            if (naWeb.contains(linhas[i][1].toLongLong()))
                m_web.executar(QStringLiteral("UPDATE vendedor SET nome = ? WHERE codigo = ?"), linhas[i]);
            else
                m_web.executar(QStringLiteral("INSERT INTO vendedor (nome, codigo) VALUES (?, ?)"),
                               linhas[i]);
        }
    });
}

// Lists the open orders without changing either side. The LEFT JOIN keeps an order whose customer
// isn't found, with an empty name; a date that isn't in ISO form gives an invalid QDate.
QList<PedidoWeb> SincronizacaoWeb::pedidos() {
    QList<PedidoWeb> r;
    for (const QVariantMap& l : m_web.consultar(
             QStringLiteral("SELECT orc.codigo, orc.data, orc.total, pes.razao FROM orcamento orc LEFT "
                            "JOIN pessoa pes ON pes.codigo = orc.fk_cliente WHERE orc.situacao = 'A' "
                            "ORDER BY orc.data, orc.codigo")))
        r << PedidoWeb{l.value(QStringLiteral("codigo")).toInt(),
                       QDate::fromString(texto(l, "data"), Qt::ISODate), texto(l, "razao"),
                       moeda(l.value(QStringLiteral("total")))};
    return r;
}

// The customers come first so that BaixaOrcamento() can find them by CNPJ. The count returned is
// that of the quotes alone.
int SincronizacaoWeb::Download() {
    BaixarPessoa();
    return BaixaOrcamento();
}

// Brings the customers registered on the web that have no local code yet. Returns how many are now
// in the local register, including those found there from an earlier run; the ones that failed are
// not counted and are tried again next time.
int SincronizacaoWeb::BaixarPessoa() {
    int n = 0;
    const QList<QVariantMap> novas = m_web.consultar(QStringLiteral(
        "SELECT * FROM pessoa WHERE codigolocal IS NULL OR codigolocal = 0 ORDER BY razao, codigo"));
    for (const QVariantMap& w : novas) {
        const int codigoWeb = w.value(QStringLiteral("codigo")).toInt();
        int codigo = 0;
        try {
            // One transaction per person, so a row the database refuses undoes nothing of the
            // others.
            Transacao t(m_conexao);
            // Brought before by a run cut short: the same person, not a second one.
            Consulta ja(
                m_conexao,
                QStringLiteral("SELECT FIRST 1 CODIGO FROM PESSOA WHERE CODIGO_WEB = :W AND EMPRESA = :E"));
            ja.bind(QStringLiteral(":W"), codigoWeb).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
            // The person is already here and only the web's mark was missing: the code is taken
            // for the UPDATE below and the local data stays as it is.
            if (ja.proximo()) {
                codigo = static_cast<int>(ja.inteiro(QStringLiteral("CODIGO")));
            } else {
                codigo = static_cast<int>(
                    proximaChave(m_conexao, QStringLiteral("PESSOA"), QStringLiteral("CODIGO")));
                // A value longer than the register's column is cut to it, and the user is told which.
                QStringList cortados;
                // The limit is the argument, whatever the lambda's name suggests: from 2 for "uf"
                // to 100 for "razao". A "razao" of 120 characters is stored with its first 100,
                // and the notice tells both numbers. The limits must not exceed the widths of
                // PESSOA's columns, or the insert fails and the person is skipped.
                const auto t50 = [&w, &cortados](const char* c, int limite) {
                    const QString v = texto(w, c);
                    if (v.size() > limite)
                        cortados << QStringLiteral("%1 com %2 caracteres, gravado com %3")
                                        .arg(nomeCampoPessoa(c))
                                        .arg(v.size())
                                        .arg(limite);
                    return v.left(limite);
                };
                // The CNPJ is stored masked by CalculaCNPJ(), the same form BaixaOrcamento()
                // searches with; storing it bare would leave the quotes without their customer.
                // CODIGO_WEB is what lets a later run recognise the person, and :C also fills
                // REFERENCIA.
                m_conexao.executar(
                    QStringLiteral(
                        "INSERT INTO PESSOA (CODIGO, CODIGO_WEB, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, "
                        "ENDERECO, NUMERO, MUNICIPIO, BAIRRO, UF, CODMUN, CEP, CELULAR1, DT_CADASTRO, "
                        "DIA_PGTO, LIMITE, SALARIO, FATURA, CHEQUE, CCF, SPC, CLI, FORN, FUN, FAB, TRAN, "
                        "ADM, ATENDENTE, TECNICO, ISENTO, ATIVO, REFERENCIA) VALUES (:C, :W, :E, :TIPO, "
                        ":CNPJ, :IE, :RAZAO, :FANTASIA, :ENDERECO, 'SN', :MUNICIPIO, :BAIRRO, :UF, "
                        ":CODMUN, :CEP, :CELULAR1, :HOJE, 0, 0, 0, 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', "
                        "'N', 'N', 'N', 'N', '2', 'S', :C)"),
                    {{":C", codigo},
                     {":W", codigoWeb},
                     {":E", m_sessao.empresa},
                     {":TIPO", t50("tipo", 10)},
                     {":CNPJ", CalculaCNPJ(texto(w, "cnpj"))},
                     {":IE", t50("ie", 20)},
                     {":RAZAO", t50("razao", 100)},
                     {":FANTASIA", t50("fantasia", 50)},
                     {":ENDERECO", t50("endereco", 50)},
                     {":MUNICIPIO", t50("municipio", 35)},
                     {":BAIRRO", t50("bairro", 35)},
                     {":UF", t50("uf", 2)},
                     {":CODMUN", w.value(QStringLiteral("codmun")).toInt()},
                     {":CEP", t50("cep", 8)},
                     {":CELULAR1", t50("celular1", 14)},
                     {":HOJE", QDate::currentDate()}});
                // All the shortened fields of one person go into a single notice, with the web's
                // code so that the user can find the full text there.
                if (!cortados.isEmpty())
                    m_avisos << QStringLiteral("Cliente \"%1\" (código %2 no aplicativo): %3.")
                                    .arg(texto(w, "razao").left(100))
                                    .arg(codigoWeb)
                                    .arg(cortados.join(QStringLiteral("; ")));
            }
            // Committed before the web is marked. In the other order, a local failure would leave
            // a person marked as brought who isn't here, and the SELECT above would pass over them
            // from then on.
            t.commit();
        } catch (const std::exception&) {
            continue; // this person only; the others go on
        }
        // Counted as soon as the local row is there, even if marking the web fails below.
        ++n;
        try {
            m_web.executar(QStringLiteral("UPDATE pessoa SET codigolocal = ? WHERE codigo = ?"),
                           {codigo, codigoWeb});
        } catch (const std::exception&) {
            // The next run finds the person again through CODIGO_WEB.
        }
    }
    return n;
}

// Copies the open web orders into local quotes and returns how many were copied. An error isn't
// caught here, unlike in BaixarPessoa(): it ends the run, the orders already done stay done, and
// the rest are still open for the next run.
int SincronizacaoWeb::BaixaOrcamento() {
    orcamentos::Orcamentos quotes(m_conexao, m_sessao.empresa);
    int n = 0;
    const QList<QVariantMap> abertos = m_web.consultar(QStringLiteral(
        "SELECT orc.*, pes.razao, pes.cnpj, pes.tipo FROM orcamento orc LEFT JOIN pessoa pes ON "
        "pes.codigo = orc.fk_cliente WHERE orc.situacao = 'A' ORDER BY orc.data, orc.codigo"));
    for (const QVariantMap& w : abertos) {
        const int codigoWeb = w.value(QStringLiteral("codigo")).toInt();
        orcamentos::Orcamento o;
        // Zero for an order that hasn't been brought before, as a NULL also converts to 0.
        o.CODIGO = w.value(QStringLiteral("codigolocal")).toInt();
        o.FKEMPRESA = m_sessao.empresa;
        o.CNPJ = CalculaCNPJ(texto(w, "cnpj"));
        if (o.CNPJ != QLatin1String("00000000000") && o.CNPJ != QLatin1String("00000000000000")) {
            // The same CNPJ may be registered under several companies. The CASE puts the session's
            // company first, and the lowest code decides among equals: with code 3 in another
            // company and 8 in this one, 8 is taken.
            Consulta c(m_conexao,
                       QStringLiteral("SELECT FIRST 1 CODIGO, RAZAO, ENDERECO, NUMERO, MUNICIPIO, BAIRRO, "
                                      "UF, CEP FROM PESSOA WHERE CNPJ = :C ORDER BY CASE WHEN EMPRESA = "
                                      ":E THEN 0 ELSE 1 END, CODIGO"));
            c.bind(QStringLiteral(":C"), o.CNPJ).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
            if (c.proximo()) {
                o.FK_CLIENTE = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
                o.CLIENTE = c.texto(QStringLiteral("RAZAO"));
                o.ENDERECO = c.texto(QStringLiteral("ENDERECO"));
                o.NUMERO = c.texto(QStringLiteral("NUMERO"));
                o.CIDADE = c.texto(QStringLiteral("MUNICIPIO"));
                o.BAIRRO = c.texto(QStringLiteral("BAIRRO"));
                o.UF = c.texto(QStringLiteral("UF"));
                o.CEP = c.texto(QStringLiteral("CEP"));
            }
        } else {
            // An order without a document goes to the final consumer, code 1, the PESSOA row that
            // zerarBanco() leaves in place.
            o.CLIENTE = QStringLiteral("CONSUMIDOR FINAL");
            o.FK_CLIENTE = 1;
        }
        // Used without translation, because UploadVendedor() sends the sellers under their local
        // codes.
        o.FKVENDEDOR = w.value(QStringLiteral("fk_vendedor")).toInt();
        o.FORMA_PAGAMENTO = texto(w, "forma_pagamento");
        o.SITUACAO = QStringLiteral("A");
        o.DATA = QDate::fromString(texto(w, "data"), Qt::ISODate);
        // The totals are taken as the shop stored them; they aren't recomputed from the items read
        // below.
        o.SUBTOTAL = moeda(w.value(QStringLiteral("subtotal")));
        o.DESCONTO = moeda(w.value(QStringLiteral("desconto")));
        o.TOTAL = moeda(w.value(QStringLiteral("total")));
        QList<orcamentos::ItemOrcamento> itens;
        // The items are found by the order's web code. The LEFT JOIN keeps an item whose product
        // the web no longer has, with an empty description, so the quote doesn't lose a line.
        for (const QVariantMap& i : m_web.consultar(
                 QStringLiteral(
                     "SELECT orc.*, pro.descricao FROM orcamento_item orc LEFT JOIN produto pro ON "
                     "pro.codigo = orc.fk_produto WHERE orc.fk_orcamento = ? ORDER BY orc.codigo"),
                 {codigoWeb})) {
            orcamentos::ItemOrcamento item;
            item.FK_PRODUTO = i.value(QStringLiteral("fk_produto")).toInt();
            item.DESCRICAO = texto(i, "descricao");
            // A quantity that can't be read becomes the default Quantidade() and the item is still
            // kept.
            item.QTD = catalogo::Quantidade::parse(texto(i, "qtd")).value_or(catalogo::Quantidade());
            item.PRECO = moeda(i.value(QStringLiteral("preco")));
            item.TOTAL = moeda(i.value(QStringLiteral("total")));
            itens << item;
        }
        // The quote first (committed here), then the web order marked: a run cut short in between finds
        // the order again and overwrites the same quote.
        const int local = quotes.gravarPedidoWeb(o, codigoWeb, itens);
        // Situation 'B' takes the order out of the 'A' filter used here and in pedidos(), and
        // codigolocal records which quote it became.
        m_web.executar(
            QStringLiteral("UPDATE orcamento SET codigolocal = ?, situacao = 'B' WHERE codigo = ?"),
            {local, codigoWeb});
        ++n;
    }
    return n;
}

} // namespace ortaga::admin
