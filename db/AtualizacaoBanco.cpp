/*
 * Brings the database schema to the program's version and tells whether it got there. The
 * statements come from a script file in the program folder or, failing that, from the built-in
 * script; they run one by one while a report is built in memory, which is then written to disk.
 * The version is stored last, after the report and only with no failure, so a partial upgrade is
 * tried again. An Erro raised outside a statement ends the upgrade, is logged and gives false.
 */
#include "AtualizacaoBanco.h"

#include "Conexao.h"
#include "GravaLog.h"
#include "Programa.h"
#include "Schema.h"
#include "Versao.h"

#include <QDir>
#include <QFile>

namespace ortaga {

namespace {

// Line ends are first all reduced to "\n" and then widened; widening at once would turn "\r\n"
// into "\r\r\n". For example "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
QString comCrLf(QString s) {
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s;
}

} // namespace

bool atualizarBanco(Conexao& conexao) {
    try {
        const Versao versao = Versao::ler(versaoPrograma()).value_or(Versao());
        const QString arquivoScript = QDir(pastaPrograma()).filePath(QStringLiteral("scriptUBD.txt"));

        QList<ComandoScript> comandos;
        bool embutido = false;
        if (QFile::exists(arquivoScript)) {
            QFile f(arquivoScript);
            if (!f.open(QIODevice::ReadOnly))
                throw Erro(QStringLiteral("Não foi possível ler %1: %2").arg(arquivoScript, f.errorString()));
            const QString texto = decodificarScript(f.readAll());
            // Closed before the removal, as Windows does not delete a file that is open here.
            f.close();
            // Removed before any statement runs: if it cannot be deleted nothing is executed,
            // otherwise the same script would run again at every start.
            if (!QFile::remove(arquivoScript))
                throw Erro(QStringLiteral("Não foi possível excluir %1").arg(arquivoScript));
            comandos = separarScript(texto);
        } else {
            Consulta c(conexao, QStringLiteral("SELECT VERSAO FROM CONFIG"));
            c.executar();
            // A CONFIG table without rows counts as version 0.
            const qint64 gravada = c.proximo() ? c.valor(0).toLongLong() : 0;
            if (!bancoDesatualizado(gravada, versao))
                return true;
            comandos = separarScript(scriptEmbutido());
            embutido = true;
        }
        if (comandos.isEmpty())
            return true;

        QString relatorio;
        QStringList falhas;
        for (const ComandoScript& c : comandos) {
            if (comandoVazio(c.sql))
                continue;
            const QString entrada = comCrLf(c.textoOriginal) + QLatin1String("\r\n");
            // Only the built-in script skips objects that exist, so a new try after a partial
            // failure passes over what was already created. Statements from the file are run as
            // they are.
            if (embutido && objetoJaExiste(conexao, c.sql)) {
                relatorio += entrada + QStringLiteral(" - já existe\r\n");
                continue;
            }
            try {
                executarComandoSchema(conexao, c.sql);
                // Committed at once, so a later failure does not undo it.
                conexao.commit();
                relatorio += entrada + QStringLiteral(" - atualizado\r\n");
            } catch (const Erro& e) {
                relatorio += entrada + QStringLiteral(" - não atualizado\r\n");
                falhas << e.mensagem();
                GravaLog(QStringLiteral("Erro -21: ") + e.mensagem());
                // Logs the whole report so far, with the failed statement as its last entry.
                GravaLog(QStringLiteral("Erro SQL: ") + relatorio);
            }
        }

        QFile log(QDir(pastaPrograma()).filePath(QStringLiteral("updateDatabase.log")));
        // Written before failures are looked at, so the report is there for a failed upgrade too.
        if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate) || log.write(relatorio.toUtf8()) < 0)
            throw Erro(
                QStringLiteral("Não foi possível gravar %1: %2").arg(log.fileName(), log.errorString()));
        log.close();

        if (!falhas.isEmpty()) {
            // The schema is not where this version needs it: the version stays, the next start tries again.
            return false;
        }
        gravarVersaoBanco(conexao);
        if (QFile::exists(arquivoScript))
            QFile::remove(arquivoScript);
        return true;
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -21: ") + e.mensagem());
        return false;
    }
}

} // namespace ortaga
