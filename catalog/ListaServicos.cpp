/*
 * Turns the state of a BuscaLCP into one SELECT on NFSE_LCP and writes single rows back to it.
 * Title clicks set the column and direction, localizar builds the filter and order from them, and
 * salvar checks a row before it inserts or updates. No rows are kept between calls, so a saved
 * change shows only after another search.
 */
#include "ListaServicos.h"

#include "Conexao.h"

#include <QRegularExpression>

namespace ortaga {

void BuscaLCP::clicarTitulo(Coluna clicada) {
    // Must run before coluna is overwritten, as it compares the click with the previous column.
    // From Codigo ascending, a click on Codigo gives descending, and one on Descricao ascending.
    decrescente = clicada == coluna && !decrescente;
    coluna = clicada;
    texto.clear();
}

namespace {

// Makes % and _ plain characters of a LIKE pattern escaped with "\".
QString escaparLike(const QString& texto) {
    QString r;
    for (const QChar c : texto) {
        // The backslash is escaped too, or a typed one would act on the character after it. "5%"
        // becomes "5\%".
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

} // namespace

QList<ServicoLCP> ListaServicos::localizar(const BuscaLCP& busca) {
    QString filtro;
    Parametros parametros;
    const QString texto = busca.texto.trimmed();
    if (!texto.isEmpty()) {
        if (busca.coluna == BuscaLCP::Coluna::Codigo) {
            bool ok = false;
            const qlonglong numero = texto.toLongLong(&ok);
            if (!ok || numero < 0 || numero > 9999)
                return {}; // no 4-digit code equals it
            filtro = QStringLiteral(" WHERE CODIGO = :CODIGO");
            // Zero padding to the stored width: "101" and "00101" both bind "0101".
            parametros.push_back(
                {QStringLiteral(":CODIGO"), QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0'))});
        } else {
            // Upper case matches what salvar stores. The closing % is added after escaping, so it
            // stays a wildcard.
            filtro = QStringLiteral(" WHERE DESCRICAO LIKE :DESCRICAO ESCAPE '\\'");
            parametros.push_back(
                {QStringLiteral(":DESCRICAO"), escaparLike(texto.toUpper()) + QLatin1Char('%')});
        }
    }
    // The order comes from this fixed list, never from text.
    const QString coluna =
        busca.coluna == BuscaLCP::Coluna::Codigo ? QStringLiteral("CODIGO") : QStringLiteral("DESCRICAO");
    const QString direcao = busca.decrescente ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    Consulta q(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO, ATIVO FROM NFSE_LCP") + filtro +
                              QStringLiteral(" ORDER BY ") + coluna + direcao);
    q.bind(parametros).executar();
    QList<ServicoLCP> lista;
    // Any ATIVO text other than "N" reads as active.
    while (q.proximo())
        lista << ServicoLCP{q.texto("CODIGO"), q.texto("DESCRICAO"), q.texto("ATIVO") != QLatin1String("N")};
    return lista;
}

void ListaServicos::salvar(const ServicoLCP& servico, bool novo) {
    // Normalised before the checks, so blanks count as empty and the limit applies to the text
    // actually stored.
    const QString descricao = servico.descricao.trimmed().toUpper();
    if (descricao.isEmpty())
        throw Erro(QStringLiteral("Digite o Descrição!"));
    if (descricao.size() > 100)
        throw Erro(QStringLiteral("A descrição tem no máximo 100 caracteres!"));
    const QString ativo = servico.ativo ? QStringLiteral("S") : QStringLiteral("N");
    static const QRegularExpression quatroDigitos(QStringLiteral("^\\d{4}$"));
    if (novo && !quatroDigitos.match(servico.codigo).hasMatch())
        throw Erro(QStringLiteral("Digite o Código com 4 dígitos!"));
    const Parametros p{{QStringLiteral(":CODIGO"), servico.codigo},
                       {QStringLiteral(":DESCRICAO"), descricao},
                       {QStringLiteral(":ATIVO"), ativo}};
    // On update a count of zero changed rows means the code does not exist.
    if (novo) {
        Consulta existe(m_conexao, QStringLiteral("SELECT 1 FROM NFSE_LCP WHERE CODIGO = :CODIGO"));
        existe.bind(QStringLiteral(":CODIGO"), servico.codigo).executar();
        if (existe.proximo())
            throw Erro(QStringLiteral("Código já cadastrado!"));
        m_conexao.executar(
            QStringLiteral(
                "INSERT INTO NFSE_LCP (CODIGO, DESCRICAO, ATIVO) VALUES (:CODIGO, :DESCRICAO, :ATIVO)"),
            p);
    } else if (m_conexao.executar(QStringLiteral("UPDATE NFSE_LCP SET DESCRICAO = :DESCRICAO, ATIVO = :ATIVO "
                                                 "WHERE CODIGO = :CODIGO"),
                                  p) == 0)
        throw Erro(QStringLiteral("Serviço %1 não encontrado!").arg(servico.codigo));
}

} // namespace ortaga
