/*
 * Imports three tax tables from delimited text files into the database and lists them back. An
 * import opens the file as a line reader, a reading function splits and checks its lines and hands
 * the accepted ones to a callback, and that callback inserts them inside the transaction in which
 * substituir has emptied the table. Refused lines are collected on the way with their number and
 * reason. For IBPT a single refused line keeps the old table, while the CEST and cClassTrib
 * imports leave such lines out and go on, unless the file was cut.
 */
#include "TabelasFiscais.h"

#include "Conexao.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace ortaga {

namespace {

// One delimited line; a field in quotes may hold the separator and a doubled quote. False when a quote is
// left open.
bool separarCampos(const QString& linha, QChar separador, QStringList& campos) {
    campos.clear();
    QString atual;
    // A quote opens a quoted field only when nothing but blanks stands before it, and those blanks
    // are dropped; in 5" tubo the quote is an ordinary character. With ; as separator,
    // a;"b;""c""";d gives the three fields a, b;"c" and d.
    bool entreAspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (entreAspas) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes stands for one quote. The extra step skips the
                // second of the pair, which would otherwise close the field.
                if (i + 1 < linha.size() && linha[i + 1] == QLatin1Char('"')) {
                    atual += c;
                    ++i;
                } else
                    entreAspas = false;
            } else
                atual += c;
        } else if (c == QLatin1Char('"') && atual.trimmed().isEmpty())
            entreAspas = true, atual.clear();
        else if (c == separador) {
            campos << atual;
            atual.clear();
        } else
            atual += c;
    }
    // The last field has no separator after it, so it is added here: n separators outside quotes
    // give n + 1 fields, and an empty line gives one empty field.
    campos << atual;
    return !entreAspas;
}

// The refused lines of a file: each with its number, a readable piece of it and the reason; after
// ErrosListados of them only counted.
template <typename Arquivo> void recusar(Arquivo& arquivo, int numero, const QString& linha, QString motivo) {
    // Counted before the limit is tested, so recusadas stays the true total even for lines that
    // are not listed; fecharRecusas and importarIBPT rely on that.
    ++arquivo.recusadas;
    if (arquivo.erros.size() >= ErrosListados)
        return;
    if (!motivo.endsWith(QLatin1Char('.')))
        motivo += QLatin1Char('.');
    // The two-argument arg() fills both places in one pass, so a %1 or %3 that occurs in the
    // file's own text is not taken for a place marker.
    arquivo.erros << (linha.isEmpty()
                          ? QStringLiteral("Linha %1:\n%2").arg(numero).arg(motivo)
                          : QStringLiteral("Linha %1: %2\n%3").arg(numero).arg(trechoLegivel(linha), motivo));
}

template <typename Arquivo> void fecharRecusas(Arquivo& arquivo) {
    // To be called once, after the last line, because the entry added here lengthens erros as
    // well. With 12 lines refused and 10 listed, it reports 2 more.
    if (arquivo.recusadas > arquivo.erros.size())
        arquivo.erros
            << QStringLiteral("… e mais %1 linhas recusadas.").arg(arquivo.recusadas - arquivo.erros.size());
}

// The next line to read: false at the end. Lines the reader refused and a last line without its break are
// listed; blank lines are passed over.
template <typename Arquivo> bool proximaLinha(ArquivoLinhas& leitor, Arquivo& arquivo, LinhaArquivo& l) {
    while (leitor.proxima(l)) {
        // The order of the tests counts: the reader's refusal comes first, and blank text is
        // passed over before the missing line break is looked at, so blanks after the last line do
        // not make the file count as cut.
        if (!l.recusa.isEmpty()) {
            recusar(arquivo, l.numero, l.texto, l.recusa);
            continue;
        }
        if (l.texto.trimmed().isEmpty())
            continue;
        if (!l.terminada) {
            recusar(
                arquivo, l.numero, l.texto,
                QStringLiteral("A última linha não termina com uma quebra de linha: o arquivo foi cortado"));
            // Only a result type with a cortado member gets the flag; for a type without it, the
            // refusal counted above is the only sign.
            if constexpr (requires { arquivo.cortado; })
                arquivo.cortado = true;
            continue;
        }
        return true;
    }
    return false;
}

QDate lerData(const QString& texto) {
    const QString t = texto.trimmed();
    // The day comes before the month: 1/2/2025 fails the first two formats and the third reads it
    // as 1 February 2025. Unreadable text ends in an invalid QDate, which the caller has to test.
    for (const char* formato : {"dd/MM/yyyy", "yyyy-MM-dd", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

// Names compared without case, spaces or accents ("Descrição" matches "DESCRICAO").
QString nomeColuna(const QString& nome) {
    // Form D splits ç into c and a combining mark, and the pattern then removes the mark along
    // with spaces and punctuation. The slash is kept, so CST-IBS/CBS becomes CSTIBS/CBS.
    QString n = nome.normalized(QString::NormalizationForm_D).toUpper();
    n.remove(QRegularExpression(QStringLiteral("[^A-Z0-9/]")));
    return n;
}

} // namespace

LimitesArquivo limitesTabela() {
    return {20 * 1024 * 1024, 10000};
}

// Brings a percentage to one text form with a decimal comma: 07.50 becomes 7,5 and 0.00 becomes 0.
// A sign, a second separator or a missing whole part, as in ,5, does not match and gives an empty
// string, which stands for an invalid value.
QString percentualIBPT(const QString& texto) {
    static const QRegularExpression numero(QStringLiteral("^(\\d+)(?:[.,](\\d*))?$"));
    const auto m = numero.match(texto.trimmed());
    if (!m.hasMatch())
        return {};
    QString inteiro = m.captured(1);
    // The last digit stays, so 000 ends as 0 and not as an empty text.
    while (inteiro.size() > 1 && inteiro.startsWith(QLatin1Char('0')))
        inteiro.remove(0, 1);
    QString fracao = m.captured(2);
    while (fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    return fracao.isEmpty() ? inteiro : inteiro + QLatin1Char(',') + fracao;
}

// Takes characters 13 and 14 of the file name: TabelaIBPTaxSP24.1.A.csv gives SP. A name of 12
// characters or fewer gives an empty text.
QString ufArquivoIBPT(const QString& caminho) {
    return QFileInfo(caminho).fileName().mid(12, 2);
}

ArquivoIBPT lerIBPT(ArquivoLinhas& leitor,
                    const std::function<void(const LinhaIBPT&, const ArquivoIBPT&)>& linha) {
    ArquivoIBPT arquivo;
    QStringList campos;
    LinhaArquivo atual;
    bool cabecalho = true; // the first line is the header
    while (proximaLinha(leitor, arquivo, atual)) {
        if (std::exchange(cabecalho, false) && atual.numero == 1)
            continue;
        const QString& texto = atual.texto;
        const int numero = atual.numero;
        if (!separarCampos(texto, QLatin1Char(';'), campos)) {
            recusar(arquivo, numero, texto, QStringLiteral("Aspas não fechadas."));
            continue;
        }
        // Must come before the fields are used, since campos[0] to campos[12] are indexed directly
        // below. Fields beyond the 13th are ignored.
        if (campos.size() < 13) {
            recusar(arquivo, numero, texto,
                    QStringLiteral("Quantidade de campos inválida (%1 de 13).").arg(campos.size()));
            continue;
        }
        LinhaIBPT l;
        l.codigo = campos[0].trimmed();
        l.ex = campos[1].trimmed();
        bool ok = false;
        l.tipo = campos[2].trimmed().toInt(&ok);
        if (!ok || l.tipo < 0 || l.tipo > 2) {
            recusar(arquivo, numero, texto,
                    QStringLiteral("Tipo inválido: %1.").arg(trechoLegivel(campos[2], 20)));
            continue;
        }
        l.vigenciaInicio = lerData(campos[8]);
        l.vigenciaFim = lerData(campos[9]);
        // Codes the table does not keep (service list, NBS) are not checked further.
        if (l.codigo.size() == 8) {
            l.descricao = campos[3].trimmed();
            // The order of the pointers is the order of the file's columns: campos[4] is the
            // national federal rate, campos[5] the imported one, then state and municipal.
            // Changing it would store rates under the wrong name.
            QString* percentuais[] = {&l.nacionalFederal, &l.importadosFederal, &l.estadual, &l.municipal};
            QString percentualRuim;
            for (int p = 0; p < 4 && percentualRuim.isNull(); ++p) {
                *percentuais[p] = percentualIBPT(campos[4 + p]);
                if (percentuais[p]->isEmpty())
                    percentualRuim = campos[4 + p];
            }
            if (!percentualRuim.isNull()) {
                recusar(arquivo, numero, texto,
                        QStringLiteral("Percentual inválido: %1.").arg(trechoLegivel(percentualRuim, 20)));
                continue;
            }
            if (!l.vigenciaInicio.isValid() || !l.vigenciaFim.isValid()) {
                recusar(arquivo, numero, texto, QStringLiteral("Data de vigência inválida."));
                continue;
            }
            if (l.ex.size() > 5 || l.descricao.size() > 255) {
                recusar(arquivo, numero, texto, QStringLiteral("Código, EX ou descrição inválidos."));
                continue;
            }
        } else if (l.codigo.isEmpty() || l.codigo.size() > 30) {
            recusar(arquivo, numero, texto, QStringLiteral("Código, EX ou descrição inválidos."));
            continue;
        }
        // The first accepted line sets key, version and source for the whole file, and does so
        // before the callback runs, so the first row stored already carries them. linhas counts
        // accepted lines of every code length, so it can exceed the number of rows the import
        // stores.
        if (arquivo.linhas++ == 0) {
            arquivo.chave = campos[10].trimmed().left(20);
            arquivo.versao = campos[11].trimmed().left(20);
            arquivo.fonte = campos[12].trimmed().left(50);
        }
        // Lines whose code is not 8 characters long can get here with an invalid date, hence the
        // test. Later lines overwrite earlier ones, so the result keeps the dates of the last
        // accepted line that had both.
        if (l.vigenciaInicio.isValid() && l.vigenciaFim.isValid()) {
            arquivo.vigenciaInicio = l.vigenciaInicio;
            arquivo.vigenciaFim = l.vigenciaFim;
        }
        // The callback also receives the result as it stands so far; importarIBPT reads the
        // running refusal count from it.
        linha(l, arquivo);
    }
    fecharRecusas(arquivo);
    return arquivo;
}

ArquivoTabela lerCEST(ArquivoLinhas& leitor, const std::function<void(const LinhaCEST&)>& linha) {
    ArquivoTabela arquivo;
    LinhaArquivo atual;
    if (!proximaLinha(leitor, arquivo, atual)) {
        fecharRecusas(arquivo);
        return arquivo;
    }

    // The separator is the candidate seen most often in the first line.
    QChar separador = QLatin1Char(';');
    // CEST;NCM;DESCRICAO holds two semicolons and none of the others, so the semicolon wins. A tie
    // keeps the earlier candidate, and a line with none of the four keeps the semicolon.
    qsizetype maior = 0;
    for (const QChar c : {QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char('|'), QLatin1Char(',')}) {
        const qsizetype n = atual.texto.count(c);
        if (n > maior)
            maior = n, separador = c;
    }

    // The column positions for a file without a header; a header replaces them below.
    int colCest = 0, colNcm = 1, colDescricao = 2;
    QStringList campos;
    // The return value is not needed, because this split only looks for a header. If the line
    // turns out to be data, the loop splits it again and refuses an open quote there.
    separarCampos(atual.texto, separador, campos);
    QStringList nomes;
    for (const QString& c : campos)
        nomes << nomeColuna(c);
    bool temLinha = true;
    // Without a CEST column name the first line is data: temLinha stays true and the loop starts
    // with the line already read. With a header, the next line is fetched first. A header may lack
    // NCM or DESCRICAO; indexOf then gives -1 and the field is left empty.
    if (nomes.contains(QStringLiteral("CEST"))) { // a header
        colCest = int(nomes.indexOf(QStringLiteral("CEST")));
        colNcm = int(nomes.indexOf(QStringLiteral("NCM")));
        colDescricao = int(nomes.indexOf(QStringLiteral("DESCRICAO")));
        temLinha = proximaLinha(leitor, arquivo, atual);
    }

    static const QRegularExpression cest(QStringLiteral("^\\d{7}$"));
    // An NCM may be empty or shorter than 8 digits, while a CEST needs exactly 7.
    static const QRegularExpression ncm(QStringLiteral("^\\d{0,8}$"));
    for (; temLinha; temLinha = proximaLinha(leitor, arquivo, atual)) {
        const QString& texto = atual.texto;
        const int numero = atual.numero;
        if (!separarCampos(texto, separador, campos)) {
            recusar(arquivo, numero, texto, QStringLiteral("Aspas não fechadas."));
        } else {
            LinhaCEST l;
            // value() gives an empty text for a column the line does not have, so a line too short
            // for its CEST column fails the pattern instead of reading past the list.
            l.cest = campos.value(colCest).trimmed();
            l.ncm = colNcm < 0 ? QString() : campos.value(colNcm).trimmed();
            l.descricao = colDescricao < 0 ? QString() : campos.value(colDescricao).trimmed();
            if (!cest.match(l.cest).hasMatch())
                recusar(arquivo, numero, texto,
                        QStringLiteral("CEST inválido: %1.").arg(trechoLegivel(l.cest, 20)));
            else if (!ncm.match(l.ncm).hasMatch())
                recusar(arquivo, numero, texto,
                        QStringLiteral("NCM inválido: %1.").arg(trechoLegivel(l.ncm, 20)));
            else if (l.descricao.size() > 512)
                recusar(arquivo, numero, texto, QStringLiteral("Descrição maior que 512 caracteres."));
            else {
                ++arquivo.linhas;
                linha(l);
            }
        }
    }
    fecharRecusas(arquivo);
    return arquivo;
}

ArquivoTabela lerClassTrib(ArquivoLinhas& leitor, const std::function<void(const LinhaClassTrib&)>& linha) {
    ArquivoTabela arquivo;
    QStringList campos;
    LinhaArquivo atual;
    // The header is read straight from the reader and not through proximaLinha, so it has to be
    // the file's very first line; a blank one is not passed over. When it cannot be read, the
    // result has no rows, which situacaoTabela turns into SemLinhas.
    if (!leitor.proxima(atual) || !atual.recusa.isEmpty() ||
        !separarCampos(atual.texto, QLatin1Char(';'), campos))
        return arquivo;
    QStringList nomes;
    for (const QString& c : campos)
        nomes << nomeColuna(c);
    // The hyphen is taken out because nomeColuna also drops it from the names in the file; the two
    // would not match otherwise.
    const int colCst = int(nomes.indexOf(QStringLiteral("CST-IBS/CBS").remove(QLatin1Char('-'))));
    const int colCtrib = int(nomes.indexOf(QStringLiteral("CCLASSTRIB")));
    const int colNome = int(nomes.indexOf(QStringLiteral("NOMECCLASSTRIB")));
    // All three columns are required, in any order. The message goes into erros directly, without
    // counting a refused line, and linhas stays 0.
    if (colCst < 0 || colCtrib < 0 || colNome < 0) {
        arquivo.erros << QStringLiteral(
            "Cabeçalho inválido: esperados os campos \"CST-IBS/CBS\", \"cClassTrib\" e \"Nome cClassTrib\".");
        return arquivo;
    }
    while (proximaLinha(leitor, arquivo, atual)) {
        if (!separarCampos(atual.texto, QLatin1Char(';'), campos)) {
            recusar(arquivo, atual.numero, atual.texto, QStringLiteral("Aspas não fechadas."));
            continue;
        }
        // The name is stored in capitals. A line too short for a column gives an empty value
        // there, which is refused for cClassTrib but accepted for the CST and the name.
        LinhaClassTrib l{campos.value(colCst).trimmed(), campos.value(colCtrib).trimmed(),
                         campos.value(colNome).trimmed().toUpper()};
        if (l.ctrib.isEmpty() || l.ctrib.size() > 6 || l.cst.size() > 3 || l.descricao.size() > 255) {
            recusar(arquivo, atual.numero, atual.texto, QStringLiteral("CST, cClassTrib ou nome inválidos."));
        } else {
            ++arquivo.linhas;
            linha(l);
        }
    }
    fecharRecusas(arquivo);
    return arquivo;
}

namespace {

QString registros(int n) {
    return n == 1 ? QStringLiteral("1 registro") : QStringLiteral("%1 registros").arg(n);
}

} // namespace

QString ResultadoImportacao::mensagem() const {
    switch (situacao) {
    case Situacao::ArquivoInexistente:
        return QStringLiteral("Arquivo não existe!");
    case Situacao::UfInvalida:
        return QStringLiteral("Arquivo inválido para a UF da Empresa!");
    case Situacao::SemLinhas:
        return QStringLiteral("Nenhum registro encontrado no arquivo. A tabela não foi alterada.");
    case Situacao::Recusado:
        return QStringLiteral("Erro ao importar os dados!\r\nO arquivo tem linhas recusadas, listadas em "
                              "Erros: a tabela não foi alterada.");
    // Shows the last entry of erros: the imports put the file's own errors first, so the text of
    // the exception stands at the end. With an empty list, value(-1) gives an empty text.
    case Situacao::Falhou:
        return QStringLiteral("Erro ao importar os dados!\r\n%1\r\nEntre em contato com o suporte técnico")
            .arg(erros.value(erros.size() - 1));
    case Situacao::Mantido:
        return QStringLiteral("Importação cancelada: a tabela não foi alterada e tem %1.")
            .arg(registros(quantidade));
    // Leaves the switch, since the text for an import that went through depends on whether erros
    // has entries.
    case Situacao::Importado:
        break;
    }
    return erros.isEmpty()
               ? QStringLiteral("Dados importados com sucesso! A tabela tem agora %1.")
                     .arg(registros(quantidade))
               : QStringLiteral("Erro ao importar os dados!\r\nEntre em contato com o suporte técnico");
}

namespace {

// The file opened to be read line by line, or null with the reason in `r`.
std::unique_ptr<ArquivoLinhas> abrirTabela(const QString& caminho, ResultadoImportacao& r) {
    if (caminho.trimmed().isEmpty() || !QFileInfo(caminho).isFile()) {
        r.situacao = ResultadoImportacao::Situacao::ArquivoInexistente;
        return nullptr;
    }
    // An Erro from opening the file becomes a result here, so the caller gets Falhou with its
    // message instead of an exception and has only the null pointer to test.
    try {
        return std::make_unique<ArquivoLinhas>(caminho, CodificacaoArquivo::Utf8OuWindows1252,
                                               limitesTabela());
    } catch (const Erro& e) {
        r.situacao = ResultadoImportacao::Situacao::Falhou;
        r.erros << e.mensagem();
        return nullptr;
    }
}

using Gravar = std::function<void(const Parametros&)>;

// Empties `tabela` and stores the rows `ler` hands to the insert, in one transaction committed only when
// `ler` ends Importado: a refused file, one without rows or a row that fails to store leave the old table.
// `tabela` is one of this file's own names, never outside input.
int contarLinhas(Conexao& conexao, const QString& tabela) {
    // A table name cannot be a bound parameter, so it is joined into the statement; that is why it
    // has to be a constant of the code.
    Consulta q(conexao, QStringLiteral("SELECT COUNT(*) FROM ") + tabela);
    q.executar();
    return q.proximo() ? q.valor(0).toInt() : 0;
}

void substituir(Conexao& conexao, const QString& tabela, const QString& insercao,
                const std::function<ResultadoImportacao::Situacao(const Gravar&)>& ler,
                const std::function<bool(int, int)>& confirmarReducao, ResultadoImportacao& r) {
    try {
        Transacao t(conexao);
        // Taken before the DELETE, because the comparison further down needs the size of the old
        // table.
        const int atuais = contarLinhas(conexao, tabela);
        conexao.executar(QStringLiteral("DELETE FROM ") + tabela);
        Consulta q(conexao, insercao);
        // The insert function borrows q by reference, so `ler` may call it only while it runs and
        // must not keep it. One query object serves all rows.
        r.situacao = ler([&q](const Parametros& valores) { q.bind(valores).executar(); });
        if (r.situacao == ResultadoImportacao::Situacao::Importado && confirmarReducao) {
            // Counted in the table and not by lines read, since an import may skip accepted lines.
            // Less than half asks for confirmation: against 100 old rows, 49 new ones ask and 50
            // do not. A table that was empty does not ask. The transaction stays open while the
            // answer is awaited.
            const int novas = contarLinhas(conexao, tabela);
            if (novas * 2 < atuais && !confirmarReducao(atuais, novas))
                r.situacao = ResultadoImportacao::Situacao::Mantido;
        }
        if (r.situacao == ResultadoImportacao::Situacao::Importado)
            t.commit();
    } catch (const Erro& e) {
        r.situacao = ResultadoImportacao::Situacao::Falhou;
        r.erros << e.mensagem();
    }
}

// How a CEST or cClassTrib file ends: cut, without rows, or imported (with the lines it left out listed).
ResultadoImportacao::Situacao situacaoTabela(const ArquivoTabela& a) {
    // Tested before the row count, because a cut file may well have delivered rows before its last
    // line.
    if (a.cortado)
        return ResultadoImportacao::Situacao::Recusado;
    return a.linhas == 0 ? ResultadoImportacao::Situacao::SemLinhas
                         : ResultadoImportacao::Situacao::Importado;
}

} // namespace

QString TabelasFiscais::versaoIBPT() {
    // Takes the row whose validity ends last; an empty table gives an empty text.
    Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 VERSAO FROM IBPT ORDER BY VIGENCIAFIM DESC"));
    c.executar();
    return c.proximo() ? c.texto(QStringLiteral("VERSAO")).trimmed() : QString();
}

ResultadoImportacao TabelasFiscais::importarIBPT(const QString& caminho, const QString& ufEmpresa) {
    ResultadoImportacao r;
    // Comes before the state check, so that a wrong path is reported as a missing file and not as
    // a file of another state.
    if (!QFileInfo(caminho).isFile()) {
        r.situacao = ResultadoImportacao::Situacao::ArquivoInexistente;
        return r;
    }
    if (ufArquivoIBPT(caminho) != ufEmpresa) {
        r.situacao = ResultadoImportacao::Situacao::UfInvalida;
        return r;
    }
    const std::unique_ptr<ArquivoLinhas> leitor = abrirTabela(caminho, r);
    if (!leitor)
        return r;
    ArquivoIBPT arquivo;
    substituir(
        m_conexao, QStringLiteral("IBPT"),
        QStringLiteral(
            "INSERT INTO IBPT (CODIGO, EX, TIPO, DESCRICAO, NACIONALFEDERAL, IMPORTADOSFEDERAL, "
            "ESTADUAL, MUNICIPAL, VIGENCIAINICIO, VIGENCIAFIM, CHAVE, VERSAO, FONTE) VALUES (:CODIGO, "
            ":EX, :TIPO, :DESCRICAO, :NAC, :IMP, :EST, :MUN, :INI, :FIM, :CHAVE, :VERSAO, :FONTE)"),
        [&](const Gravar& gravar) {
            // NCM codes only (service codes have other lengths), and of an NCM listed again with another EX
            // only its first line. After a refused line nothing more is stored: the table stays.
            QSet<QString> vistos;
            // Reading goes on after a refusal although storing stops, so the user gets the refused
            // lines of the whole file at once. `vistos` looks at the code alone, whatever the EX.
            arquivo = lerIBPT(*leitor, [&](const LinhaIBPT& l, const ArquivoIBPT& a) {
                if (a.recusadas > 0 || l.codigo.size() != 8 || vistos.contains(l.codigo))
                    return;
                vistos.insert(l.codigo);
                gravar({{QStringLiteral(":CODIGO"), l.codigo},
                        {QStringLiteral(":EX"), l.ex},
                        {QStringLiteral(":TIPO"), QString::number(l.tipo)},
                        {QStringLiteral(":DESCRICAO"), l.descricao},
                        {QStringLiteral(":NAC"), l.nacionalFederal},
                        {QStringLiteral(":IMP"), l.importadosFederal},
                        {QStringLiteral(":EST"), l.estadual},
                        {QStringLiteral(":MUN"), l.municipal},
                        {QStringLiteral(":INI"), l.vigenciaInicio},
                        {QStringLiteral(":FIM"), l.vigenciaFim},
                        {QStringLiteral(":CHAVE"), a.chave},
                        {QStringLiteral(":VERSAO"), a.versao},
                        {QStringLiteral(":FONTE"), a.fonte}});
            });
            if (arquivo.recusadas > 0)
                return ResultadoImportacao::Situacao::Recusado;
            // Looks at accepted lines, not stored rows, so lines with other code lengths count
            // here too.
            return arquivo.linhas == 0 ? ResultadoImportacao::Situacao::SemLinhas
                                       : ResultadoImportacao::Situacao::Importado;
        },
        confirmarReducao, r);
    // The file's errors go first and the exception's message last, the order mensagem() relies on
    // for Falhou.
    r.erros = arquivo.erros + r.erros;
    // Only a completed import reports version, key, source and dates; for the other outcomes they
    // would describe a file that is not in the table.
    if (r.importado()) {
        r.versao = arquivo.versao;
        r.chave = arquivo.chave;
        r.fonte = arquivo.fonte;
        r.vigenciaInicio = arquivo.vigenciaInicio;
        r.vigenciaFim = arquivo.vigenciaFim;
    }
    // Counted once substituir has ended its transaction, so it is what the table really holds: the
    // new rows after a commit, the old ones otherwise.
    r.quantidade = contar(QStringLiteral("IBPT"));
    return r;
}

ResultadoImportacao TabelasFiscais::importarCEST(const QString& caminho) {
    ResultadoImportacao r;
    const std::unique_ptr<ArquivoLinhas> leitor = abrirTabela(caminho, r);
    if (!leitor)
        return r;
    ArquivoTabela arquivo;
    substituir(
        m_conexao, QStringLiteral("CEST"),
        QStringLiteral("INSERT INTO CEST (CEST, NCM, DESCRICAO) VALUES (:CEST, :NCM, :DESCRICAO)"),
        [&](const Gravar& gravar) {
            // `arquivo` is assigned only when the reader returns. If an insert throws, it stays
            // empty and r.erros holds just the message of the exception.
            arquivo = lerCEST(*leitor, [&](const LinhaCEST& l) {
                gravar({{QStringLiteral(":CEST"), l.cest},
                        {QStringLiteral(":NCM"), l.ncm},
                        {QStringLiteral(":DESCRICAO"), l.descricao}});
            });
            return situacaoTabela(arquivo);
        },
        confirmarReducao, r);
    r.erros = arquivo.erros + r.erros;
    r.quantidade = contar(QStringLiteral("CEST"));
    return r;
}

ResultadoImportacao TabelasFiscais::importarClassTrib(const QString& caminho) {
    ResultadoImportacao r;
    const std::unique_ptr<ArquivoLinhas> leitor = abrirTabela(caminho, r);
    if (!leitor)
        return r;
    ArquivoTabela arquivo;
    // CODIGO comes from a generator, which neither the DELETE nor a rollback sets back, so the
    // codes keep rising from one import to the next and must not be taken as fixed keys of a
    // classification.
    substituir(
        m_conexao, QStringLiteral("CLASSIFICACAO_TRIBUTARIA"),
        QStringLiteral("INSERT INTO CLASSIFICACAO_TRIBUTARIA (CODIGO, CST, CTRIB, DESCRICAO) VALUES (NEXT "
                       "VALUE FOR GEN_CLASSIFICACAO_TRIBUTARIA, :CST, :CTRIB, :DESCRICAO)"),
        [&](const Gravar& gravar) {
            arquivo = lerClassTrib(*leitor, [&](const LinhaClassTrib& l) {
                gravar({{QStringLiteral(":CST"), l.cst},
                        {QStringLiteral(":CTRIB"), l.ctrib},
                        {QStringLiteral(":DESCRICAO"), l.descricao}});
            });
            return situacaoTabela(arquivo);
        },
        confirmarReducao, r);
    r.erros = arquivo.erros + r.erros;
    r.quantidade = contar(QStringLiteral("CLASSIFICACAO_TRIBUTARIA"));
    return r;
}

int TabelasFiscais::contar(const QString& tabela) {
    return contarLinhas(m_conexao, tabela);
}

QList<LinhaIBPT> TabelasFiscais::listarIBPT() {
    QList<LinhaIBPT> lista;
    // TIPO is written as text by the import and turned back into a number here; the braces fill
    // LinhaIBPT by position, so they must follow the order of its fields.
    Consulta q(m_conexao,
               QStringLiteral("SELECT CODIGO, EX, TIPO, DESCRICAO, NACIONALFEDERAL, IMPORTADOSFEDERAL, "
                              "ESTADUAL, MUNICIPAL, VIGENCIAINICIO, VIGENCIAFIM FROM IBPT ORDER BY 1"));
    q.executar();
    while (q.proximo())
        lista << LinhaIBPT{q.texto("CODIGO"),
                           q.texto("EX"),
                           q.texto("TIPO").toInt(),
                           q.texto("DESCRICAO"),
                           q.texto("NACIONALFEDERAL"),
                           q.texto("IMPORTADOSFEDERAL"),
                           q.texto("ESTADUAL"),
                           q.texto("MUNICIPAL"),
                           q.valor("VIGENCIAINICIO").toDate(),
                           q.valor("VIGENCIAFIM").toDate()};
    return lista;
}

QList<LinhaCEST> TabelasFiscais::listarCEST() {
    QList<LinhaCEST> lista;
    Consulta q(m_conexao, QStringLiteral("SELECT CEST, NCM, DESCRICAO FROM CEST ORDER BY 1"));
    q.executar();
    while (q.proximo())
        lista << LinhaCEST{q.texto("CEST"), q.texto("NCM"), q.texto("DESCRICAO")};
    return lista;
}

QList<LinhaClassTrib> TabelasFiscais::listarClassTrib() {
    QList<LinhaClassTrib> lista;
    // CODIGO is left out of the list, and the order is by CST and then by cClassTrib, not by the
    // order of the file.
    Consulta q(
        m_conexao,
        QStringLiteral("SELECT CST, CTRIB, DESCRICAO FROM CLASSIFICACAO_TRIBUTARIA ORDER BY CST, CTRIB"));
    q.executar();
    while (q.proximo())
        lista << LinhaClassTrib{q.texto("CST"), q.texto("CTRIB"), q.texto("DESCRICAO")};
    return lista;
}

} // namespace ortaga
