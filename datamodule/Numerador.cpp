#include "Numerador.h"

#include "FiltroSql.h"

#include <QElapsedTimer>

#include <algorithm>
#include <map>
#include <mutex>

namespace ortaga {

namespace {

// Reservations older than this are taken over by any connection (the caller gave up without inserting).
constexpr int MinutosReserva = 10;
// Abandoned reservations of a numbering are cleared at most this often by one connection.
constexpr qint64 MsEntreLimpezas = 60 * 1000;
// A block of keys: how many are reserved at once, and for how long this connection hands them out (the
// reservation holds for MinutosReserva, so every key handed out keeps most of that time to be inserted).
// A block used up while it was still being handed out is followed by one twice as large, up to
// MaiorBloco: a connection writing many rows of a table (the cash book's rows of each closing) reserves
// again, in a transaction of its own, a few times an hour instead of every few actions.
constexpr int ChavesPorBloco = 32;
constexpr int MaiorBloco = 256;
constexpr qint64 MsBloco = 2 * 60 * 1000;

struct Bloco {
    qint64 inicio = 0;
    qint64 fim = 0;    // one past the last reserved value
    qint64 ultima = 0; // greatest value handed out
    int tamanho = 0;   // how many were asked for
    QElapsedTimer desde;
    bool vivo() const { return fim > inicio && desde.isValid() && desde.elapsed() < MsBloco; }
    bool contem(qint64 v) const { return v >= inicio && v < fim; }
};

// What this process knows of one connection's reservations; dropped when the connection opens again.
struct EstadoConexao {
    quint64 geracao = 0;
    std::map<QString, Bloco> blocos;
    std::map<QString, QElapsedTimer> limpezas;
};

std::mutex travaEstado;
std::map<QString, EstadoConexao> estados;

EstadoConexao& estadoDe(const Conexao& conexao) {
    EstadoConexao& e = estados[conexao.nome()];
    if (e.geracao != conexao.geracao())
        e = EstadoConexao{conexao.geracao(), {}, {}};
    return e;
}

QString nomeNumeracao(const QString& tabela, const QString& campo, const QString& filtro) {
    return tabela + QLatin1Char('.') + campo + QLatin1Char('|') + filtro;
}

struct Faixa {
    qint64 primeiro = 0;
    int quantos = 0; // 0: this database keeps no reservations (not yet upgraded)
};

// Reserves up to `quantos` free values from `candidato` on (the first free one and those right after it).
Faixa reservar(Conexao& conexao, const QString& tabela, const QString& campo, const QString& filtro,
               qint64 candidato, int quantos) {
    if (filtro.size() > 100)
        throw Erro(QStringLiteral("Numerador: filtro longo demais (%1)").arg(filtro.left(40)));
    const Parametros p{{QStringLiteral(":T"), tabela},
                       {QStringLiteral(":C"), campo},
                       {QStringLiteral(":F"), filtro.isNull() ? QStringLiteral("") : filtro},
                       {QStringLiteral(":M"), MinutosReserva}};
    bool limpar = false;
    {
        std::lock_guard trava(travaEstado);
        QElapsedTimer& ultima = estadoDe(conexao).limpezas[nomeNumeracao(tabela, campo, filtro)];
        if (!ultima.isValid() || ultima.elapsed() >= MsEntreLimpezas) {
            limpar = true;
            ultima.start();
        }
    }
    try {
        if (limpar)
            conexao.executar(QStringLiteral("EXECUTE PROCEDURE NUMERADOR_LIMPAR(:T, :C, :F, :M)"), p);
        Consulta r(conexao, QStringLiteral("SELECT PRIMEIRO, QUANTOS FROM NUMERADOR_RESERVAR(:T, :C, :F, :V, "
                                           ":N, :M)"));
        r.bind(p).bind(QStringLiteral(":V"), candidato).bind(QStringLiteral(":N"), quantos).executar();
        if (r.proximo() && r.valor(1).toInt() > 0)
            return {r.valor(0).toLongLong(), r.valor(1).toInt()};
    } catch (const ErroBanco& e) {
        if (e.codigo() == QLatin1String("-204") || e.codigo() == QLatin1String("-805"))
            return {candidato, 0};
        throw;
    }
    throw Erro(
        QStringLiteral("Numerador: não foi possível reservar uma chave para %1.%2").arg(tabela, campo));
}

// Greatest `Campo` of `Tabela` (within `where` = `Valor` when filtered) plus one; 1 when there is no row.
qint64 maiorMaisUm(Conexao& conexao, const QString& Tabela, const QString& Campo, bool filtrar,
                   const QString& where, const QString& Valor) {
    // An integer key is bound as a number; any other text as text (compared by the engine, never pasted).
    bool inteiro = false;
    const qlonglong numero = Valor.trimmed().toLongLong(&inteiro);
    inteiro = inteiro && QString::number(numero) == Valor.trimmed();
    QString sql = QStringLiteral("SELECT MAX(%1) AS MAIOR FROM %2").arg(Campo, Tabela);
    if (filtrar)
        sql += inteiro ? QStringLiteral(" WHERE %1 = :VALOR").arg(where)
                       : QStringLiteral(" WHERE %1 = CAST(:VALOR AS VARCHAR(100))").arg(where);
    Consulta maior(conexao, sql);
    if (filtrar)
        maior.bind(QStringLiteral(":VALOR"), inteiro ? QVariant(numero) : QVariant(Valor));
    maior.executar();
    return (maior.proximo() ? maior.valor(0).toLongLong() : 0) + 1;
}

} // namespace

qint64 proximaChave(Conexao& conexao, const QString& Tabela, const QString& Campo, const QString& filtra,
                    const QString& where, const QString& Valor) {
    exigirIdentificador(Tabela);
    exigirIdentificador(Campo);
    const bool filtrar = filtra == QLatin1String("S");
    if (!filtrar && filtra != QLatin1String("N"))
        throw Erro(QStringLiteral("Numerador: filtro \"%1\" inválido").arg(filtra));
    if (filtrar)
        exigirIdentificador(where);
    const qint64 chave = maiorMaisUm(conexao, Tabela, Campo, filtrar, where, Valor);
    const QString filtro = filtrar ? where.toUpper() + QLatin1Char('=') + Valor : QStringLiteral("");
    return reservarNumero(conexao, Tabela, Campo, filtro, chave);
}

qint64 reservarNumero(Conexao& conexao, const QString& Tabela, const QString& Campo, const QString& filtro,
                      qint64 candidato) {
    // A concurrent caller that computed the same candidate moves on to the next free value. Reservations
    // commit by themselves (the caller's own transaction may stay open for a while).
    const QString tabela = Tabela.toUpper();
    const QString campo = Campo.toUpper();
    {
        // One value reserved here may lie in this connection's block: the block is not handed out any more.
        std::lock_guard trava(travaEstado);
        estadoDe(conexao).blocos.erase(nomeNumeracao(tabela, campo, filtro));
    }
    return reservar(conexao, tabela, campo, filtro, candidato, 1).primeiro;
}

namespace {

// A new block from `candidato` up for this connection; returns its first key, handed out.
qint64 novoBloco(Conexao& conexao, const QString& tabela, const QString& campo, const QString& nome,
                 qint64 candidato) {
    int tamanho = ChavesPorBloco;
    {
        std::lock_guard trava(travaEstado);
        const Bloco& anterior = estadoDe(conexao).blocos[nome];
        if (anterior.vivo() && anterior.ultima + 1 >= anterior.fim)
            tamanho = std::min(anterior.tamanho * 2, MaiorBloco);
    }
    const Faixa f = reservar(conexao, tabela, campo, QStringLiteral(""), candidato, tamanho);
    std::lock_guard trava(travaEstado);
    Bloco& b = estadoDe(conexao).blocos[nome];
    b = Bloco{};
    b.tamanho = std::max(tamanho, ChavesPorBloco);
    if (f.quantos > 0) {
        b.inicio = f.primeiro;
        b.fim = f.primeiro + f.quantos;
        b.ultima = f.primeiro;
        b.desde.start();
    }
    return f.primeiro;
}

} // namespace

qint64 proximaChaveEmBloco(Conexao& conexao, const QString& Tabela, const QString& Campo) {
    exigirIdentificador(Tabela);
    exigirIdentificador(Campo);
    const QString tabela = Tabela.toUpper();
    const QString campo = Campo.toUpper();
    const QString nome = nomeNumeracao(tabela, campo, QString());
    const qint64 candidato = maiorMaisUm(conexao, tabela, campo, false, QString(), QString());
    {
        std::lock_guard trava(travaEstado);
        Bloco& b = estadoDe(conexao).blocos[nome];
        if (b.vivo()) {
            // The greatest plus one when it is ours (asked again before inserting: the same key), else the
            // next value of the block that was never handed out (another computer numbered above it).
            if (b.contem(candidato)) {
                b.ultima = std::max(b.ultima, candidato);
                return candidato;
            }
            if (b.ultima + 1 < b.fim)
                return ++b.ultima;
        }
    }
    return novoBloco(conexao, tabela, campo, nome, candidato);
}

qint64 tomarChaveEmBloco(Conexao& conexao, const QString& Tabela, const QString& Campo) {
    exigirIdentificador(Tabela);
    exigirIdentificador(Campo);
    const QString tabela = Tabela.toUpper();
    const QString campo = Campo.toUpper();
    const QString nome = nomeNumeracao(tabela, campo, QString());
    {
        std::lock_guard trava(travaEstado);
        Bloco& b = estadoDe(conexao).blocos[nome];
        if (b.vivo() && b.ultima + 1 < b.fim)
            return ++b.ultima;
    }
    // The table is read only when a block begins.
    return novoBloco(conexao, tabela, campo, nome,
                     maiorMaisUm(conexao, tabela, campo, false, QString(), QString()));
}

void devolverChaveEmBloco(Conexao& conexao, const QString& Tabela, const QString& Campo, qint64 chave) {
    const QString nome = nomeNumeracao(Tabela.toUpper(), Campo.toUpper(), QString());
    std::lock_guard trava(travaEstado);
    EstadoConexao& e = estadoDe(conexao);
    const auto b = e.blocos.find(nome);
    // A key below the last one handed out stays a gap.
    if (b != e.blocos.end() && b->second.contem(chave) && chave == b->second.ultima)
        --b->second.ultima;
}

} // namespace ortaga
