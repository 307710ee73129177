/*
 * Answers the queries of the people registers and holds the rules for saving and deleting a
 * person. A save runs the duplicate questions against the database first and then the field rules,
 * which need only the row itself; the form and record versions share that path. A delete passes
 * the user's right, the final consumer rule and the reference checks before any row is removed.
 * Results travel as a Verificacao, where a default one means the operation may go on. The two
 * writing methods open and commit their own transaction, and the other methods only read.
 */
#include "Pessoas.h"

#include "FiltroSql.h"
#include "GravaLog.h"
#include "Numerador.h"

namespace ortaga::pessoas {

namespace {

// The columns of the registers under the domains that hold a PESSOA.CODIGO: a product's last supplier and the
// fiscal settings' default customer. The domains above add their own (ReferenciasPessoa).
constexpr ReferenciaColuna Referencias[] = {
    {"SELECT FIRST 1 1 FROM PRODUTO WHERE ULTFORN = :C", "um produto (último fornecedor)"},
    {"SELECT FIRST 1 1 FROM VENDAS_PARAMETROS WHERE CLIENTE_PADRAO = :C",
     "as configurações fiscais (cliente padrão)"},
};

// Rows that belong to the person and go with it.
constexpr const char* Dependentes[][2] = {
    {"PESSOA_CONTATO", "FK_PESSOA"}, {"PESSOA_ENTREGA", "FKCLIENTE"}, {"PESSOA_COBRANCA", "FKCLIENTE"}};

// Shown alone when the database fails and followed by the reason when a reference keeps the
// person.
const QString MsgNaoExcluiu = QStringLiteral("Não foi possível excluir o registro selecionado!");

QString nome(const char* s) {
    return QString::fromLatin1(s);
}

} // namespace

// The list may be empty; excluir then asks only the columns listed in Referencias.
Pessoas::Pessoas(Conexao& conexao, ListaReferencias referencias)
    : m_conexao(conexao), m_referencias(std::move(referencias)) {}

EmpresaPessoas Pessoas::empresa(int codigo) {
    EmpresaPessoas e;
    // The CASE sorts the requested company first and the rest by code. With companies 1, 2 and 3,
    // asking for 2 returns 2, while asking for 0 or 9 gives all of them the same rank and returns
    // 1. The code in the result is therefore that of the row found, which may differ from the one
    // asked for.
    Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 CODIGO, UF, ID_CIDADE, CIDADE, BLOQUEAR_CPF, "
                                         "PESQUISA_POR_PARTE FROM EMPRESA ORDER BY "
                                         "CASE WHEN CODIGO = :C THEN 0 ELSE 1 END, CODIGO"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return e;
    e.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    e.uf = c.texto(QStringLiteral("UF"));
    e.codMun = c.valor(QStringLiteral("ID_CIDADE"));
    e.cidade = c.texto(QStringLiteral("CIDADE"));
    // Anything but "S", NULL included, leaves the flag off.
    e.bloquearCpf = c.texto(QStringLiteral("BLOQUEAR_CPF")) == QLatin1String("S");
    e.pesquisaPorParte = c.texto(QStringLiteral("PESQUISA_POR_PARTE")) == QLatin1String("S");
    return e;
}

QList<CidadeIBGE> Pessoas::cidades() {
    QList<CidadeIBGE> r;
    // UF breaks the tie between cities of the same name in different states.
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO, DESCRICAO, CODUF, UF FROM CIDADE ORDER BY DESCRICAO, UF"));
    c.executar();
    while (c.proximo())
        r << CidadeIBGE{static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                        c.texto(QStringLiteral("DESCRICAO")),
                        static_cast<int>(c.inteiro(QStringLiteral("CODUF"))), c.texto(QStringLiteral("UF"))};
    return r;
}

int Pessoas::codigoIbge(const QString& nome, const QString& uf) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 CODIGO FROM CIDADE WHERE DESCRICAO = :D AND UF = :U"));
    c.bind(QStringLiteral(":D"), nome).bind(QStringLiteral(":U"), uf).executar();
    return c.proximo() ? static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))) : 0;
}

// Relies on nomeCidade returning a null string only when there is no such city; testing isEmpty()
// here would also reject a city whose name is blank.
bool Pessoas::cidadeExiste(const QVariant& codigo) {
    return !nomeCidade(codigo).isNull();
}

QString Pessoas::nomeCidade(const QVariant& codigo) {
    // An empty field, text that is not a number, zero and negatives are answered without a query.
    bool numero = false;
    const qlonglong n = codigo.toLongLong(&numero);
    if (!numero || n <= 0)
        return {};
    Consulta c(m_conexao, QStringLiteral("SELECT DESCRICAO FROM CIDADE WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), n).executar();
    if (!c.proximo())
        return {};
    const QString nome = c.texto(QStringLiteral("DESCRICAO"));
    // The row exists, so a null name is turned into an empty but non-null string to keep
    // cidadeExiste true.
    return nome.isNull() ? QStringLiteral("") : nome;
}

// A new person may have no code yet. In SQL a comparison with NULL is never true, so binding a
// null code would hide every duplicate; 0 stands in for it and leaves out only a row with code 0.
std::optional<QString> Pessoas::outroComNome(const QString& razao, const QVariant& codigo) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 RAZAO FROM PESSOA WHERE RAZAO = :R AND CODIGO <> :C"));
    c.bind(QStringLiteral(":R"), razao).bind(QStringLiteral(":C"), codigo.isNull() ? QVariant(0) : codigo);
    c.executar();
    if (!c.proximo())
        return std::nullopt;
    return c.texto(QStringLiteral("RAZAO"));
}

std::optional<QString> Pessoas::outroComDocumento(const QString& documento, const QVariant& codigo) {
    // Ordered by code so that the holder named in the refusal is the same on each attempt when
    // several share the document.
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT FIRST 1 RAZAO FROM PESSOA WHERE CNPJ = :D AND CODIGO <> :C ORDER BY CODIGO"));
    c.bind(QStringLiteral(":D"), documento)
        .bind(QStringLiteral(":C"), codigo.isNull() ? QVariant(0) : codigo);
    c.executar();
    if (!c.proximo())
        return std::nullopt;
    return c.texto(QStringLiteral("RAZAO"));
}

// The user is asked only when a duplicate is really found, and answering no ends the check at once
// with Desistiu. The field rules run last, so their refusal can come after the user has already
// accepted a repeated name.
Verificacao Pessoas::verificar(const QVariantMap& l, bool bloquearCpf, const Confirmar& confirmar) {
    const QVariant codigo = l.value(QStringLiteral("CODIGO"));
    if (outroComNome(l.value(QStringLiteral("RAZAO")).toString(), codigo) &&
        !confirmar(QStringLiteral("Já existe uma pessoa cadastrada com este nome!\r\nDeseja continuar?")))
        return {Verificacao::Tipo::Desistiu, {}, {}};
    // A blank document is not looked up, otherwise people saved without one, such as the final
    // consumer with its single space, would count as duplicates of each other.
    const QString documento = l.value(QStringLiteral("CNPJ")).toString();
    if (!documento.trimmed().isEmpty() && !placeholderDocumento(documento)) {
        if (const auto titular = outroComDocumento(documento, codigo)) {
            const QString repetido = QStringLiteral("Já existe pessoa cadastrada com este CPF/CNPJ!");
            // With the block on there is no question: the result is an Erro that gives the
            // holder's name on a second line and points to the CNPJ field. With it off, the user
            // may accept the repetition.
            if (bloquearCpf)
                return {Verificacao::Tipo::Erro, repetido + QStringLiteral("\r\n") + *titular,
                        QStringLiteral("CNPJ")};
            if (!confirmar(repetido + QStringLiteral("\r\nDeseja continuar?")))
                return {Verificacao::Tipo::Desistiu, {}, {}};
        }
    }
    return verificarCamposPessoa(l);
}

// Asks about the name only; a repeated document is not looked for on this path.
Verificacao Pessoas::verificarRapida(const QVariantMap& l, const Confirmar& confirmar) {
    if (outroComNome(l.value(QStringLiteral("RAZAO")).toString(), l.value(QStringLiteral("CODIGO"))) &&
        !confirmar(QStringLiteral("Já existe pessoa cadastrada com este nome!\r\nDeseja Continuar?")))
        return {Verificacao::Tipo::Desistiu, {}, {}};
    return verificarCamposPessoaRapida(l);
}

// Turns the record into the same column map the form supplies, so both go through one set of
// rules.
Verificacao Pessoas::verificar(const Pessoa& pessoa, bool bloquearCpf, const Confirmar& confirmar) {
    return verificar(internal::linha(pessoa), bloquearCpf, confirmar);
}

Verificacao Pessoas::verificarRapida(const Pessoa& pessoa, const Confirmar& confirmar) {
    return verificarRapida(internal::linha(pessoa), confirmar);
}

bool Pessoas::garantirConsumidorFinal(const EmpresaPessoas& e, const QDate& hoje) {
    // Opened before the query so that the test and the insert belong to one transaction. When a
    // customer is found the method leaves without a commit, having written nothing.
    Transacao t(m_conexao);
    // The customer has to be active and have a positive code; a register with only suppliers or
    // inactive customers still gets the new row.
    Consulta existe(m_conexao,
                    QStringLiteral("SELECT FIRST 1 CODIGO FROM PESSOA WHERE CODIGO > 0 AND CLI = 'S' "
                                   "AND ATIVO = 'S'"));
    existe.executar();
    if (existe.proximo())
        return false;
    const qint64 codigo = proximaChave(m_conexao, QStringLiteral("PESSOA"), QStringLiteral("CODIGO"));
    bool numero = false;
    // When ID_CIDADE is null or not a number, the city code is stored as 0.
    const int codMun = e.codMun.toInt(&numero);
    // The document and IE are stored as a single space, which verificar treats as blank.
    // REFERENCIA receives the person's own new code.
    m_conexao.executar(
        QStringLiteral(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, "
            "BAIRRO, CODMUN, MUNICIPIO, UF, CEP, LIMITE, SALARIO, ISENTO, CLI, FORN, FUN, FAB, TRAN, ADM, "
            "ATIVO, CCF, SPC, FATURA, CHEQUE, DT_CADASTRO, REFERENCIA) VALUES (:C, :E, :T, ' ', ' ', :N, "
            ":N2, '', '', '', :CM, :M, :U, '', 0, 0, '2', 'S', 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', "
            "'N', 'N', :D, :C2)"),
        {{QStringLiteral(":C"), codigo},
         {QStringLiteral(":E"), e.codigo},
         {QStringLiteral(":T"), Fisica},
         {QStringLiteral(":N"), ConsumidorFinal},
         {QStringLiteral(":N2"), ConsumidorFinal},
         {QStringLiteral(":CM"), numero ? codMun : 0},
         {QStringLiteral(":M"), e.cidade.left(35)},
         {QStringLiteral(":U"), e.uf.left(2)},
         {QStringLiteral(":D"), hoje},
         {QStringLiteral(":C2"), codigo}});
    t.commit();
    return true;
}

Verificacao Pessoas::podeExcluir(int codigo) {
    Consulta c(m_conexao, QStringLiteral("SELECT RAZAO FROM PESSOA WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    // Both conditions must hold: code 1 and a RAZAO containing "CONSUMIDOR" in capitals. The code
    // is tested first, so for other codes the row is not even fetched. A code with no row passes.
    if (codigo == 1 && c.proximo() && c.texto(QStringLiteral("RAZAO")).contains(QLatin1String("CONSUMIDOR")))
        return {Verificacao::Tipo::Informacao,
                QStringLiteral("Não é possível excluir o cliente %1!").arg(c.texto(QStringLiteral("RAZAO"))),
                {}};
    return {};
}

// The right and the final consumer rule are settled before the transaction begins. The references
// are read inside the same transaction as the deletes, and a refusal returns before anything has
// been deleted.
Verificacao Pessoas::excluir(int codigo, const Direitos& direitos) {
    if (!direitos.excluir)
        return {Verificacao::Tipo::Informacao,
                QStringLiteral("Você não tem permissão para excluir pessoas!"),
                {}};
    if (Verificacao v = podeExcluir(codigo); !v.ok())
        return v;
    try {
        Transacao t(m_conexao);
        Consulta pessoa(m_conexao, QStringLiteral("SELECT CLI FROM PESSOA WHERE CODIGO = :C"));
        pessoa.bind(QStringLiteral(":C"), codigo).executar();
        // Passed on to the domains' checks; a missing person counts as not being a customer.
        const bool cliente = pessoa.proximo() && pessoa.texto(QStringLiteral("CLI")) == QLatin1String("S");
        std::optional<QString> motivo;
        // The assignment inside the condition keeps the first reason found and ends the loop. Null
        // entries in the list are skipped.
        for (const auto& r : m_referencias)
            if (r && (motivo = r->vinculo(m_conexao, codigo, cliente)))
                break;
        // The registers' own columns are asked only when no domain has objected, so a domain's
        // reason takes precedence in the message.
        if (!motivo)
            motivo = primeiroVinculo(m_conexao, codigo, Referencias);
        // For a product's last supplier the text ends in "Pessoa vinculada a um produto (último
        // fornecedor)."
        if (motivo)
            return {Verificacao::Tipo::Erro, MsgNaoExcluiu + QLatin1Char(' ') + *motivo, {}};
        // The rows that point to the person go before the person itself. Table and column names
        // cannot be bound as parameters, so they are put into the text from the constant list,
        // while the code stays bound.
        for (const auto& [tabela, coluna] : Dependentes)
            m_conexao.executar(QStringLiteral("DELETE FROM %1 WHERE %2 = :C").arg(nome(tabela), nome(coluna)),
                               {{QStringLiteral(":C"), codigo}});
        m_conexao.executar(QStringLiteral("DELETE FROM PESSOA WHERE CODIGO = :C"),
                           {{QStringLiteral(":C"), codigo}});
        t.commit();
    } catch (const Erro& e) {
        // Leaving the try block has already destroyed the transaction, uncommitted. The database's
        // message goes to the log and the user sees only the general text.
        GravaLog(QStringLiteral("Erro ao excluir pessoa %1: %2").arg(codigo).arg(e.mensagem()));
        return {Verificacao::Tipo::Informacao, MsgNaoExcluiu, {}};
    }
    return {};
}

QList<ClienteBusca> Pessoas::clientes(const QString& nome, const QString& documento, int limite) {
    // The limit is written into the statement as a number, and 0 or a negative value becomes 1.
    // ATIVO is not tested, so inactive customers are listed too.
    Consulta q(
        m_conexao,
        QStringLiteral("SELECT FIRST %1 CODIGO, RAZAO, CNPJ, ENDERECO, NUMERO, BAIRRO, MUNICIPIO, UF, CEP, "
                       "FONE1, CELULAR1, IE FROM PESSOA WHERE (RAZAO LIKE :N OR CNPJ LIKE :D) AND CLI = 'S' "
                       "ORDER BY RAZAO")
            .arg(std::max(1, limite)));
    q.bind(QStringLiteral(":N"), nome).bind(QStringLiteral(":D"), documento).executar();
    QList<ClienteBusca> r;
    while (q.proximo())
        r << ClienteBusca{static_cast<int>(q.inteiro(QStringLiteral("CODIGO"))),
                          q.texto(QStringLiteral("RAZAO")),
                          q.texto(QStringLiteral("CNPJ")),
                          q.texto(QStringLiteral("ENDERECO")),
                          q.texto(QStringLiteral("NUMERO")),
                          q.texto(QStringLiteral("BAIRRO")),
                          q.texto(QStringLiteral("MUNICIPIO")),
                          q.texto(QStringLiteral("UF")),
                          q.texto(QStringLiteral("CEP")),
                          q.texto(QStringLiteral("FONE1")),
                          q.texto(QStringLiteral("CELULAR1")),
                          q.texto(QStringLiteral("IE"))};
    return r;
}

Lista Pessoas::vendedores() {
    // These codes come from VENDEDORES and are not PESSOA codes, unlike those of tecnicos and
    // atendentes.
    Consulta q(m_conexao, QStringLiteral("SELECT CODIGO, NOME FROM VENDEDORES ORDER BY NOME"));
    q.executar();
    Lista r;
    while (q.proximo())
        r << ItemLista{q.inteiro(QStringLiteral("CODIGO")), q.texto(QStringLiteral("NOME"))};
    return r;
}

Lista Pessoas::tecnicos() {
    Consulta q(m_conexao,
               QStringLiteral("SELECT CODIGO, FANTASIA FROM PESSOA WHERE TECNICO = 'S' ORDER BY FANTASIA"));
    q.executar();
    Lista r;
    while (q.proximo())
        r << ItemLista{q.inteiro(QStringLiteral("CODIGO")), q.texto(QStringLiteral("FANTASIA"))};
    return r;
}

Lista Pessoas::atendentes() {
    // Someone marked both as attendant and as technician appears in both lists.
    Consulta q(m_conexao,
               QStringLiteral("SELECT CODIGO, FANTASIA FROM PESSOA WHERE ATENDENTE = 'S' ORDER BY FANTASIA"));
    q.executar();
    Lista r;
    while (q.proximo())
        r << ItemLista{q.inteiro(QStringLiteral("CODIGO")), q.texto(QStringLiteral("FANTASIA"))};
    return r;
}

} // namespace ortaga::pessoas
