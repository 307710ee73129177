/*
 * Searches the purchases of the session's company, takes finished ones back to open or cancelled,
 * and packs a month's XML files for mailing to the accountant. Reopening and cancelling each have
 * a refusal check that returns a message; the action runs the same check again inside its
 * transaction and throws that message. Both undo stock through EstoqueCompras and commit only at
 * the end. The package is built first, and the path it returns is what the mailing step takes as
 * its attachment.
 */
#include "ListaCompras.h"

#include "BackupXml.h"
#include "Contadores.h"
#include "DMEstoque.h"
#include "Erro.h"
#include "EstoqueCompras.h"
#include "GravaLog.h"
#include "PagarCompra.h"
#include "RegrasCompra.h"
#include "Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace ortaga::compras {

const QString kContasBaixadasReabrir = QStringLiteral(
    "Alteração não pode ser realizada!\r\nExistem contas baixadas no contas a pagar para esta compra!");
const QString kDevolucaoReabrir = QStringLiteral(
    "Alteração não pode ser realizada!\r\nExiste uma devolução de mercadoria para esta compra!");
const QString kDevolucaoCancelar = QStringLiteral(
    "Compra não pode ser cancelada!\r\nExiste devolução de mercadoria realizada para esta compra!");
const QString kContasBaixadasCancelar = QStringLiteral(
    "Compra não pode ser cancelada!\r\nExistem contas baixadas no contas a pagar para esta compra!");

namespace {

// The LEFT JOIN keeps purchases whose supplier row is missing. TEM_XML tells whether a document is
// stored without loading it for each row. The trailing space matters, since callers append their
// WHERE directly.
const QString kSelect =
    QStringLiteral("SELECT CO.ID, CO.DTEMISSAO, CO.DTENTRADA, CO.SERIE, CO.NR_NOTA, CO.CHAVE, CO.NOME, "
                   "CO.STATUS, CO.GERA_CP, CO.EHFISCAL, CO.TOTAL, CASE WHEN CO.XML IS NULL THEN 'N' ELSE 'S' "
                   "END AS TEM_XML, PES.RAZAO, PES.CNPJ FROM COMPRA CO LEFT JOIN PESSOA PES ON PES.CODIGO = "
                   "CO.FORNECEDOR ");

// Expects the query to be on a row already. Status and flags are trimmed because padded CHAR
// values would otherwise fail the comparisons with one-letter codes.
LinhaCompra lerLinha(const Consulta& c) {
    LinhaCompra l;
    l.id = static_cast<int>(c.inteiro(QStringLiteral("ID")));
    l.dtEmissao = c.valor(QStringLiteral("DTEMISSAO")).toDate();
    l.dtEntrada = c.valor(QStringLiteral("DTENTRADA")).toDate();
    l.serie = c.texto(QStringLiteral("SERIE"));
    l.nrNota = c.texto(QStringLiteral("NR_NOTA"));
    l.chave = c.texto(QStringLiteral("CHAVE"));
    l.nome = c.texto(QStringLiteral("NOME"));
    l.status = c.texto(QStringLiteral("STATUS")).trimmed();
    l.geraCp = c.texto(QStringLiteral("GERA_CP")).trimmed() == QLatin1String("S");
    l.ehFiscal = c.texto(QStringLiteral("EHFISCAL")).trimmed() == QLatin1String("S");
    l.total = c.moeda(QStringLiteral("TOTAL"));
    l.temXml = c.texto(QStringLiteral("TEM_XML")) == QLatin1String("S");
    l.razao = c.texto(QStringLiteral("RAZAO"));
    l.cnpj = c.texto(QStringLiteral("CNPJ"));
    return l;
}

// LIKE patterns take the typed text literally.
QString escaparLike(const QString& t) {
    // "50%_a" becomes "50\%\_a". The backslash is escaped too, and the result works only in a LIKE
    // that declares ESCAPE '\'.
    QString r;
    for (const QChar ch : t) {
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\'))
            r += QLatin1Char('\\');
        r += ch;
    }
    return r;
}

// A 44-digit access key: the only name a package file takes from the database.
bool chaveValida(const QString& chave) {
    // Digits alone also mean that no path separator or dot can reach the file name. The static
    // expression is built once, on the first call.
    static const QRegularExpression re(QStringLiteral("^[0-9]{44}$"));
    return re.match(chave).hasMatch();
}

} // namespace

// The month has no leading zero: March 2024 gives "3_2024". The same name serves the zip file and
// the folder of its XML files.
QString nomeMesPacote(const QDate& data) {
    return QString::number(data.month()) + QLatin1Char('_') + QString::number(data.year());
}

// The package is named after the month of the start date, so a period reaching into another month
// would be filed under the wrong name. 1 to 31 March 2024 passes, 15 March to 14 April does not,
// nor does March 2023 to March 2024.
QString recusaPeriodoPacote(const QDate& inicio, const QDate& fim) {
    if (!inicio.isValid() || !fim.isValid() || inicio.year() != fim.year() || inicio.month() != fim.month())
        return QStringLiteral("Período inválido!");
    return QString();
}

ListaCompras::ListaCompras(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

bool ListaCompras::pesquisaPorParte() {
    Consulta e(m_conexao, QStringLiteral("SELECT PESQUISA_POR_PARTE FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    return e.proximo() && e.texto(QStringLiteral("PESQUISA_POR_PARTE")).trimmed() == QLatin1String("S");
}

// The condition text and the parameter list grow together: a branch that adds :T must also add its
// value. The typed text is always bound, never pasted into the SQL.
QList<LinhaCompra> ListaCompras::localiza(const FiltroListaCompras& f) {
    QString where = QStringLiteral("WHERE CO.ID > 0 AND CO.EMPRESA = :EMPRESA");
    Parametros p{{QStringLiteral(":EMPRESA"), m_sessao.empresa},
                 {QStringLiteral(":D1"), f.inicio},
                 {QStringLiteral(":D2"), f.fim}};
    where += f.coluna == ColEntrada ? QStringLiteral(" AND CO.DTENTRADA BETWEEN :D1 AND :D2")
                                    : QStringLiteral(" AND CO.DTEMISSAO BETWEEN :D1 AND :D2");
    const QString texto = f.texto.trimmed();
    if (!texto.isEmpty()) {
        const QString comeco = escaparLike(texto) + QLatin1Char('%');
        // With partial search on, "123" becomes "%123%"; otherwise it is "123%". The code and note
        // number columns use `comeco`, so they match from the beginning whatever the company's
        // setting is.
        const QString parte = (pesquisaPorParte() ? QStringLiteral("%") : QString()) + comeco;
        switch (f.coluna) {
        case ColCodigo:
            where += QStringLiteral(" AND CAST(CO.ID AS VARCHAR(12)) LIKE :T ESCAPE '\\'");
            p.emplace_back(QStringLiteral(":T"), comeco);
            break;
        case ColNumero:
            where += QStringLiteral(" AND CO.NR_NOTA LIKE :T ESCAPE '\\'");
            p.emplace_back(QStringLiteral(":T"), comeco);
            break;
        case ColChave:
            where += QStringLiteral(" AND CO.CHAVE LIKE :T ESCAPE '\\'");
            p.emplace_back(QStringLiteral(":T"), parte);
            break;
        case ColCnpj:
            where += QStringLiteral(" AND PES.CNPJ LIKE :T ESCAPE '\\'");
            p.emplace_back(QStringLiteral(":T"), parte);
            break;
        case ColFornecedor:
            where += QStringLiteral(" AND PES.RAZAO LIKE :T ESCAPE '\\'");
            p.emplace_back(QStringLiteral(":T"), parte);
            break;
        case ColTotal:
            // A decimal comma is accepted: "1234,5" is read as 1234.5 and finds totals from
            // 1234.50 up. Text that doesn't parse adds no condition, so the list is then limited
            // by date and tab alone.
            if (const auto v = Currency::parse(QString(texto).replace(QLatin1Char(','), QLatin1Char('.')))) {
                where += QStringLiteral(" AND CO.TOTAL >= :T");
                p.emplace_back(QStringLiteral(":T"), v->toString(2));
            }
            break;
        default:
            break;
        }
    }
    switch (f.aba) {
    case FiltroListaCompras::Aba::Aberta:
        where += QStringLiteral(" AND CO.STATUS = 'A'");
        break;
    case FiltroListaCompras::Aba::Fechada:
        where += QStringLiteral(" AND CO.STATUS = 'F'");
        break;
    case FiltroListaCompras::Aba::Cancelada:
        where += QStringLiteral(" AND CO.STATUS = 'C'");
        break;
    case FiltroListaCompras::Aba::Todas:
        break;
    }
    // Indexed by column number, so the entries must stay in step with the Col… constants and reach
    // ColTotal. A nullptr marks a column without sorting. Taking names from this table keeps the
    // ORDER BY text fixed, as it can't be a bound parameter.
    static const char* const kOrdem[] = {"CO.ID",    "CO.DTEMISSAO", "CO.DTENTRADA", nullptr, "CO.NR_NOTA",
                                         "CO.CHAVE", "PES.CNPJ",     "PES.RAZAO",    nullptr, "CO.TOTAL"};
    QString ordem;
    if (f.coluna >= 0 && f.coluna <= ColTotal && kOrdem[f.coluna])
        ordem = QStringLiteral(" ORDER BY ") + QLatin1String(kOrdem[f.coluna]) +
                (f.decrescente ? QStringLiteral(" DESC") : QString());
    Consulta c(m_conexao, kSelect + where + ordem);
    c.bind(p).executar();
    QList<LinhaCompra> r;
    while (c.proximo())
        r << lerLinha(c);
    return r;
}

// The company condition makes another company's purchase look absent, so the refusal checks built
// on this method answer "not found" for it.
std::optional<LinhaCompra> ListaCompras::ler(int id) {
    Consulta c(m_conexao, kSelect + QStringLiteral("WHERE CO.ID = :ID AND CO.EMPRESA = :EMPRESA"));
    c.bind(QStringLiteral(":ID"), id).bind(QStringLiteral(":EMPRESA"), m_sessao.empresa).executar();
    if (!c.proximo())
        return std::nullopt;
    return lerLinha(c);
}

bool ListaCompras::VerificaCP(int id) {
    return financeiro::PagarCompra(m_conexao).temPagamento(id);
}

bool ListaCompras::VerificaDevolucao(int id) {
    Consulta c(m_conexao, QStringLiteral("SELECT SUM(D.QTD_DEVOLVIDA) AS QTD FROM DEVOLUCAO_COMPRA_D D JOIN "
                                         "DEVOLUCA_COMPRA_M M ON M.CODIGO = D.FK_DEVOLUCAO_COMPRA_M WHERE "
                                         "M.NUMERO_COMPRA = :ID"));
    c.bind(QStringLiteral(":ID"), id).executar();
    // SUM over no rows still yields one row, holding NULL, so the null test is what recognises a
    // purchase without returns. A sum of 0 doesn't count as a return either.
    if (!c.proximo() || c.nulo(QStringLiteral("QTD")))
        return false;
    const auto q = Quantidade::parse(c.texto(QStringLiteral("QTD")));
    return q && *q > Quantidade();
}

// An empty answer has two meanings: a finished purchase that may be reopened, or one that isn't
// finished and has nothing to undo. reabrir tells them apart by reading the status again.
QString ListaCompras::recusaReabertura(int id) {
    const auto l = ler(id);
    if (!l)
        return QStringLiteral("Compra não encontrada!");
    if (l->status == QLatin1String("C"))
        return QStringLiteral("Compra cancelada não pode ser alterada!");
    if (l->status != QLatin1String("F"))
        return QString();
    // Paid payables refuse whatever GERA_CP says: finishing again would delete them with their payments.
    if (VerificaCP(id))
        return kContasBaixadasReabrir;
    if (VerificaDevolucao(id))
        return kDevolucaoReabrir;
    return QString();
}

void ListaCompras::reabrir(int id) {
    // Opened before the check, so that check and changes belong to one transaction. An exception
    // from any step leaves before the commit.
    Transacao t(m_conexao);
    if (const QString recusa = recusaReabertura(id); !recusa.isEmpty())
        throw Erro(recusa);
    // The refusal check has already rejected a missing purchase, so the optional holds a value
    // here.
    const auto l = ler(id);
    if (l->status != QLatin1String("F"))
        return;
    EstoqueCompras estoque(m_conexao, m_sessao);
    // The purchase's fiscal flag is passed on so that fiscal stock can be taken out along with
    // real stock. Unlike cancelling, reopening leaves the payables in place.
    estoque.RemoveEstoqueCompra(id, l->ehFiscal ? QStringLiteral("S") : QStringLiteral("N"));
    etapa(QStringLiteral("estoque"));
    estoque.RemoveEstoqueGradeCompra(id);
    etapa(QStringLiteral("grade"));
    m_conexao.executar(QStringLiteral("UPDATE COMPRA SET STATUS = 'A' WHERE ID = :ID AND STATUS = 'F'"),
                       {{QStringLiteral(":ID"), id}});
    t.commit();
}

// Applies to open purchases as well as finished ones. Returns are tested before payments, so when
// both exist the message speaks of the return.
QString ListaCompras::recusaCancelamento(int id) {
    const auto l = ler(id);
    if (!l)
        return QStringLiteral("Compra não encontrada!");
    if (l->status == QLatin1String("C"))
        return QStringLiteral("Compra já está cancelada!");
    if (VerificaDevolucao(id))
        return kDevolucaoCancelar;
    // Deleting a paid payable would leave its payments pointing to nothing.
    if (VerificaCP(id))
        return kContasBaixadasCancelar;
    return QString();
}

void ListaCompras::cancelar(int id) {
    Transacao t(m_conexao);
    if (const QString recusa = recusaCancelamento(id); !recusa.isEmpty())
        throw Erro(recusa);
    // Must be read before the updates below: the stock step needs the status the purchase had, and
    // after them it would read "C" and the stock would never be reversed.
    const auto l = ler(id);
    financeiro::PagarCompra(m_conexao).excluirTitulos(id);
    etapa(QStringLiteral("financeiro"));
    m_conexao.executar(QStringLiteral("UPDATE COMPRA SET NR_NOTA = NULL, STATUS = 'C' WHERE ID = :ID"),
                       {{QStringLiteral(":ID"), id}});
    m_conexao.executar(QStringLiteral("UPDATE COMPRA_ITENS SET SITUACAO = 'C' WHERE FK_COMPRA = :COMPRA"),
                       {{QStringLiteral(":COMPRA"), id}});
    etapa(QStringLiteral("itens"));
    // Only a finished purchase has its stock taken out; an open one has just its payables and
    // status changed. The items are already marked 'C' by now, which doesn't hide them, as the
    // stock queries filter by purchase and quantity and not by SITUACAO.
    if (l->status == QLatin1String("F")) {
        EstoqueCompras estoque(m_conexao, m_sessao);
        estoque.RemoveEstoqueCompra(id, l->ehFiscal ? QStringLiteral("S") : QStringLiteral("N"));
        etapa(QStringLiteral("estoque"));
        estoque.RemoveEstoqueGradeCompra(id);
    }
    t.commit();
}

// The company's own address comes first, followed by those of its registered accountants. Blanks
// are dropped, and addresses differing only in case count as one, keeping the first spelling.
QStringList ListaCompras::emailsContador() {
    QStringList r;
    const auto junta = [&r](const QString& e) {
        const QString t = e.trimmed();
        if (!t.isEmpty() && !r.contains(t, Qt::CaseInsensitive))
            r << t;
    };
    Consulta e(m_conexao, QStringLiteral("SELECT EMAIL_CONTADOR FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (e.proximo())
        junta(e.texto(QStringLiteral("EMAIL_CONTADOR")));
    for (const QString& email : ortaga::pessoas::Contadores(m_conexao).emails(m_sessao.empresa))
        junta(email);
    return r;
}

QString ListaCompras::fantasiaEmpresa() {
    Consulta e(m_conexao, QStringLiteral("SELECT FANTASIA FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    return e.proximo() ? e.texto(QStringLiteral("FANTASIA")).trimmed() : QString();
}

// Reads all the notes, writes each to its own file in the month's folder, then zips them and
// returns the zip's path. `progresso` receives the files done so far and the total. A failure
// throws and may leave already written XML files in the folder.
QString ListaCompras::gerarPacote(const QString& pasta, const QDate& inicio, const QDate& fim,
                                  const std::function<void(int, int)>& progresso) {
    if (const QString recusa = recusaPeriodoPacote(inicio, fim); !recusa.isEmpty())
        throw Erro(recusa);
    const QString mes = nomeMesPacote(inicio);
    const QString arquivo = QDir(pasta).filePath(mes + QStringLiteral(".zip"));
    Consulta c(m_conexao, QStringLiteral("SELECT CHAVE, XML FROM COMPRA WHERE EMPRESA = :E AND STATUS = 'F' "
                                         "AND DTENTRADA BETWEEN :D1 AND :D2 AND XML IS NOT NULL AND CHAVE IS "
                                         "NOT NULL ORDER BY DTENTRADA, NR_NOTA"));
    c.bind(QStringLiteral(":E"), m_sessao.empresa)
        .bind(QStringLiteral(":D1"), inicio)
        .bind(QStringLiteral(":D2"), fim)
        .executar();
    // Collected before anything is written, so that the total for `progresso` is known and an
    // empty month creates no folder.
    QList<std::pair<QString, QByteArray>> notas;
    while (c.proximo()) {
        const QString chave = c.texto(QStringLiteral("CHAVE")).trimmed();
        const QByteArray xml = c.texto(QStringLiteral("XML")).toUtf8();
        if (xml.trimmed().isEmpty())
            continue;
        // One bad key is logged and skipped rather than stopping the whole month. The logged text
        // is cut to 60 characters, as the value may be of any content.
        if (!chaveValida(chave)) {
            GravaLog(QStringLiteral("Erro -281: chave de compra inválida no pacote do mês: ") +
                     chave.left(60));
            continue;
        }
        notas.append({chave, xml});
    }
    // Also reached when rows were found but all of them were skipped for blank XML or a bad key.
    if (notas.isEmpty()) {
        // An archive of an earlier build would be mailed as if it were this one.
        QFile::remove(arquivo);
        throw Erro(QStringLiteral("Nenhuma compra fechada com XML no período!"));
    }
    const QString subpasta = QDir(pasta).filePath(mes);
    if (!QDir().mkpath(subpasta))
        throw Erro(QStringLiteral("Não foi possível criar a pasta %1").arg(subpasta));
    QStringList arquivos;
    int feitos = 0;
    for (const auto& [chave, xml] : notas) {
        const QString nome = QDir(subpasta).filePath(chave + QStringLiteral("-nfe.xml"));
        // QSaveFile replaces the target only on commit, so a failed write leaves the file of an
        // earlier run whole. The chained tests stop at the first failure.
        QSaveFile f(nome);
        if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size() || !f.commit())
            throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1").arg(nome));
        // Two purchases with the same key write to the same name and the later one wins; listing
        // it once avoids a repeated entry. Progress still counts both, so it reaches the total.
        if (!arquivos.contains(nome))
            arquivos << nome;
        if (progresso)
            progresso(++feitos, static_cast<int>(notas.size()));
    }
    // Receives the explicit list of this run's files, so XML left in the folder by an earlier run
    // isn't on it.
    orcamentos::compactanfce(pasta, mes, arquivos);
    return arquivo;
}

// The recipient and the file are checked before the account is read and the message built, so a
// bad call fails without any mail being attempted.
void ListaCompras::enviarPacote(const TEmail& email, const QString& para, const QString& arquivo,
                                const QDate& referencia, const std::function<void(PassoEmail)>& progresso) {
    if (para.trimmed().isEmpty())
        throw Erro(QStringLiteral("Informe o e-mail do contador!"));
    QFile f(arquivo);
    if (arquivo.trimmed().isEmpty() || !f.exists())
        throw Erro(QStringLiteral("Arquivo não existe!"));
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível ler o arquivo %1").arg(arquivo));
    const ContaEmail conta = email.contaSmtp();
    const QString corpo = QStringLiteral("SEGUE EM ANEXO ARQUIVOS XML DE COMPRA");
    MensagemEmail m;
    m.nomeRemetente = fantasiaEmpresa();
    m.para = para.trimmed().toLower();
    // A reference date in March 2024 gives "XML REF.202403", with the month padded to two digits,
    // unlike the zip's name.
    m.assunto = QStringLiteral("XML REF.") + referencia.toString(QStringLiteral("yyyyMM"));
    m.texto = corpo;
    m.html = corpo.toHtmlEscaped();
    m.confirmacaoLeitura = true;
    // The whole archive is read into memory, and the attachment carries the bare file name without
    // its folder.
    m.anexos << AnexoEmail{QFileInfo(arquivo).fileName(), f.readAll()};
    enviarEmail(conta, m, progresso);
}

// The calls sit between opening the transaction and its commit, so a callback that throws prevents
// the commit. With no callback set this does nothing.
void ListaCompras::etapa(const QString& nome) {
    if (aposEtapa)
        aposEtapa(nome);
}

} // namespace ortaga::compras
