#include "TabelasFiscais.h"

#include "Conexao.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace ortaga {

namespace {

// Published tables come in UTF-8 or in the Windows code page; Latin-1 reads the latter's letters.
QString decodificar(const QByteArray& conteudo) {
    QByteArray dados = conteudo;
    if (dados.startsWith("\xEF\xBB\xBF"))
        dados.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8.decode(dados);
    if (!utf8.hasError())
        return texto;
    return QString::fromLatin1(dados);
}

QStringList linhasDe(const QByteArray& conteudo) {
    QString texto = decodificar(conteudo);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto.split(QLatin1Char('\n'));
}

// One delimited line; a field in quotes may hold the separator and a doubled quote. False when a quote is
// left open.
bool separarCampos(const QString& linha, QChar separador, QStringList& campos) {
    campos.clear();
    QString atual;
    bool entreAspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (entreAspas) {
            if (c == QLatin1Char('"')) {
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
    campos << atual;
    return !entreAspas;
}

QString erroLinha(int numero, const QString& linha, const QString& motivo) {
    return QStringLiteral("Linha %1: %2\n%3").arg(numero).arg(linha, motivo);
}

QDate lerData(const QString& texto) {
    const QString t = texto.trimmed();
    for (const char* formato : {"dd/MM/yyyy", "yyyy-MM-dd", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

// Names compared without case, spaces or accents ("Descrição" matches "DESCRICAO").
QString nomeColuna(const QString& nome) {
    QString n = nome.normalized(QString::NormalizationForm_D).toUpper();
    n.remove(QRegularExpression(QStringLiteral("[^A-Z0-9/]")));
    return n;
}

} // namespace

QString percentualIBPT(const QString& texto) {
    static const QRegularExpression numero(QStringLiteral("^(\\d+)(?:[.,](\\d*))?$"));
    const auto m = numero.match(texto.trimmed());
    if (!m.hasMatch())
        return {};
    QString inteiro = m.captured(1);
    while (inteiro.size() > 1 && inteiro.startsWith(QLatin1Char('0')))
        inteiro.remove(0, 1);
    QString fracao = m.captured(2);
    while (fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    return fracao.isEmpty() ? inteiro : inteiro + QLatin1Char(',') + fracao;
}

QString ufArquivoIBPT(const QString& caminho) {
    return QFileInfo(caminho).fileName().mid(12, 2);
}

ArquivoIBPT lerIBPT(const QByteArray& conteudo) {
    ArquivoIBPT arquivo;
    const QStringList linhas = linhasDe(conteudo);
    QStringList campos;
    for (int i = 1; i < linhas.size(); ++i) { // the first line is the header
        const QString& linha = linhas[i];
        if (linha.trimmed().isEmpty())
            continue;
        const int numero = i + 1;
        if (!separarCampos(linha, QLatin1Char(';'), campos)) {
            arquivo.erros << erroLinha(numero, linha, QStringLiteral("Aspas não fechadas."));
            continue;
        }
        if (campos.size() < 13) {
            arquivo.erros << erroLinha(
                numero, linha,
                QStringLiteral("Quantidade de campos inválida (%1 de 13).").arg(campos.size()));
            continue;
        }
        LinhaIBPT l;
        l.codigo = campos[0].trimmed();
        l.ex = campos[1].trimmed();
        bool ok = false;
        l.tipo = campos[2].trimmed().toInt(&ok);
        if (!ok || l.tipo < 0 || l.tipo > 2) {
            arquivo.erros << erroLinha(numero, linha, QStringLiteral("Tipo inválido: %1.").arg(campos[2]));
            continue;
        }
        l.descricao = campos[3].trimmed();
        QString* percentuais[] = {&l.nacionalFederal, &l.importadosFederal, &l.estadual, &l.municipal};
        bool valido = true;
        for (int p = 0; p < 4 && valido; ++p) {
            *percentuais[p] = percentualIBPT(campos[4 + p]);
            if (percentuais[p]->isEmpty()) {
                arquivo.erros << erroLinha(numero, linha,
                                           QStringLiteral("Percentual inválido: %1.").arg(campos[4 + p]));
                valido = false;
            }
        }
        if (!valido)
            continue;
        l.vigenciaInicio = lerData(campos[8]);
        l.vigenciaFim = lerData(campos[9]);
        if (!l.vigenciaInicio.isValid() || !l.vigenciaFim.isValid()) {
            arquivo.erros << erroLinha(numero, linha, QStringLiteral("Data de vigência inválida."));
            continue;
        }
        if (l.codigo.isEmpty() || l.codigo.size() > 30 || l.ex.size() > 5 || l.descricao.size() > 255) {
            arquivo.erros << erroLinha(numero, linha, QStringLiteral("Código, EX ou descrição inválidos."));
            continue;
        }
        if (arquivo.itens.isEmpty()) {
            arquivo.chave = campos[10].trimmed().left(20);
            arquivo.versao = campos[11].trimmed().left(20);
            arquivo.fonte = campos[12].trimmed().left(50);
        }
        arquivo.itens << l;
    }
    return arquivo;
}

ArquivoTabela<LinhaCEST> lerCEST(const QByteArray& conteudo) {
    ArquivoTabela<LinhaCEST> arquivo;
    const QStringList linhas = linhasDe(conteudo);
    qsizetype primeira = 0;
    while (primeira < linhas.size() && linhas[primeira].trimmed().isEmpty())
        ++primeira;
    if (primeira == linhas.size())
        return arquivo;

    // The separator is the candidate seen most often in the first line.
    QChar separador = QLatin1Char(';');
    qsizetype maior = 0;
    for (const QChar c : {QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char('|'), QLatin1Char(',')}) {
        const qsizetype n = linhas[primeira].count(c);
        if (n > maior)
            maior = n, separador = c;
    }

    int colCest = 0, colNcm = 1, colDescricao = 2;
    QStringList campos;
    separarCampos(linhas[primeira], separador, campos);
    QStringList nomes;
    for (const QString& c : campos)
        nomes << nomeColuna(c);
    if (nomes.contains(QStringLiteral("CEST"))) {
        colCest = int(nomes.indexOf(QStringLiteral("CEST")));
        colNcm = int(nomes.indexOf(QStringLiteral("NCM")));
        colDescricao = int(nomes.indexOf(QStringLiteral("DESCRICAO")));
        ++primeira;
    }

    for (qsizetype i = primeira; i < linhas.size(); ++i) {
        const QString& linha = linhas[i];
        if (linha.trimmed().isEmpty())
            continue;
        const int numero = int(i) + 1;
        if (!separarCampos(linha, separador, campos)) {
            arquivo.erros << erroLinha(numero, linha, QStringLiteral("Aspas não fechadas."));
            continue;
        }
        LinhaCEST l;
        l.cest = campos.value(colCest).trimmed();
        l.ncm = colNcm < 0 ? QString() : campos.value(colNcm).trimmed();
        l.descricao = colDescricao < 0 ? QString() : campos.value(colDescricao).trimmed();
        static const QRegularExpression cest(QStringLiteral("^\\d{7}$"));
        static const QRegularExpression ncm(QStringLiteral("^\\d{0,8}$"));
        if (!cest.match(l.cest).hasMatch())
            arquivo.erros << erroLinha(numero, linha, QStringLiteral("CEST inválido: %1.").arg(l.cest));
        else if (!ncm.match(l.ncm).hasMatch())
            arquivo.erros << erroLinha(numero, linha, QStringLiteral("NCM inválido: %1.").arg(l.ncm));
        else if (l.descricao.size() > 512)
            arquivo.erros << erroLinha(numero, linha, QStringLiteral("Descrição maior que 512 caracteres."));
        else
            arquivo.itens << l;
    }
    return arquivo;
}

ArquivoTabela<LinhaClassTrib> lerClassTrib(const QByteArray& conteudo) {
    ArquivoTabela<LinhaClassTrib> arquivo;
    const QStringList linhas = linhasDe(conteudo);
    QStringList campos;
    if (linhas.isEmpty() || !separarCampos(linhas[0], QLatin1Char(';'), campos))
        return arquivo;
    QStringList nomes;
    for (const QString& c : campos)
        nomes << nomeColuna(c);
    const int colCst = int(nomes.indexOf(QStringLiteral("CST-IBS/CBS").remove(QLatin1Char('-'))));
    const int colCtrib = int(nomes.indexOf(QStringLiteral("CCLASSTRIB")));
    const int colNome = int(nomes.indexOf(QStringLiteral("NOMECCLASSTRIB")));
    if (colCst < 0 || colCtrib < 0 || colNome < 0) {
        arquivo.erros << QStringLiteral(
            "Cabeçalho inválido: esperados os campos \"CST-IBS/CBS\", \"cClassTrib\" e \"Nome cClassTrib\".");
        return arquivo;
    }
    for (int i = 1; i < linhas.size(); ++i) {
        const QString& linha = linhas[i];
        if (linha.trimmed().isEmpty())
            continue;
        if (!separarCampos(linha, QLatin1Char(';'), campos)) {
            arquivo.erros << erroLinha(i + 1, linha, QStringLiteral("Aspas não fechadas."));
            continue;
        }
        LinhaClassTrib l{campos.value(colCst).trimmed(), campos.value(colCtrib).trimmed(),
                         campos.value(colNome).trimmed().toUpper()};
        if (l.ctrib.isEmpty() || l.ctrib.size() > 6 || l.cst.size() > 3 || l.descricao.size() > 255)
            arquivo.erros << erroLinha(i + 1, linha, QStringLiteral("CST, cClassTrib ou nome inválidos."));
        else
            arquivo.itens << l;
    }
    return arquivo;
}

QString ResultadoImportacao::mensagem() const {
    switch (situacao) {
    case Situacao::ArquivoInexistente:
        return QStringLiteral("Arquivo não existe!");
    case Situacao::UfInvalida:
        return QStringLiteral("Arquivo inválido para a UF da Empresa!");
    case Situacao::SemLinhas:
        return QStringLiteral("Nenhum registro encontrado no arquivo. A tabela não foi alterada.");
    case Situacao::Falhou:
        return QStringLiteral("Erro ao importar os dados!\r\n%1\r\nEntre em contato com o suporte técnico")
            .arg(erros.value(erros.size() - 1));
    case Situacao::Importado:
        break;
    }
    return erros.isEmpty()
               ? QStringLiteral("Dados importados com sucesso!")
               : QStringLiteral("Erro ao importar os dados!\r\nEntre em contato com o suporte técnico");
}

namespace {

// Reads the whole file, or says why not.
bool lerArquivo(const QString& caminho, QByteArray& conteudo, ResultadoImportacao& r) {
    QFile f(caminho);
    if (caminho.trimmed().isEmpty() || !QFileInfo(caminho).isFile()) {
        r.situacao = ResultadoImportacao::Situacao::ArquivoInexistente;
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        r.situacao = ResultadoImportacao::Situacao::Falhou;
        r.erros << f.errorString();
        return false;
    }
    conteudo = f.readAll();
    return true;
}

// Empties `tabela` and stores the rows in one transaction; on any failure the old table stays.
template <typename Linha>
bool substituir(Conexao& conexao, const QString& tabela, const QString& insercao, const QList<Linha>& itens,
                const std::function<Parametros(const Linha&)>& parametros, ResultadoImportacao& r) {
    try {
        Transacao t(conexao);
        conexao.executar(QStringLiteral("DELETE FROM ") + tabela);
        Consulta q(conexao, insercao);
        for (const Linha& l : itens)
            q.bind(parametros(l)).executar();
        t.commit();
        return true;
    } catch (const Erro& e) {
        r.situacao = ResultadoImportacao::Situacao::Falhou;
        r.erros << e.mensagem();
        return false;
    }
}

} // namespace

QString TabelasFiscais::versaoIBPT() {
    Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 VERSAO FROM IBPT ORDER BY VIGENCIAFIM DESC"));
    c.executar();
    return c.proximo() ? c.texto(QStringLiteral("VERSAO")).trimmed() : QString();
}

ResultadoImportacao TabelasFiscais::importarIBPT(const QString& caminho, const QString& ufEmpresa) {
    ResultadoImportacao r;
    QByteArray conteudo;
    if (!QFileInfo(caminho).isFile()) {
        r.situacao = ResultadoImportacao::Situacao::ArquivoInexistente;
        return r;
    }
    if (ufArquivoIBPT(caminho) != ufEmpresa) {
        r.situacao = ResultadoImportacao::Situacao::UfInvalida;
        return r;
    }
    if (!lerArquivo(caminho, conteudo, r))
        return r;
    const ArquivoIBPT arquivo = lerIBPT(conteudo);
    r.erros = arquivo.erros;
    if (arquivo.itens.isEmpty()) {
        r.situacao = ResultadoImportacao::Situacao::SemLinhas;
        r.quantidade = contar(QStringLiteral("IBPT"));
        return r;
    }
    // NCM codes only (service codes have other lengths), and of an NCM listed again with another EX only
    // its first line.
    QList<LinhaIBPT> ncm;
    QSet<QString> vistos;
    for (const LinhaIBPT& l : arquivo.itens)
        if (l.codigo.size() == 8 && !vistos.contains(l.codigo)) {
            vistos.insert(l.codigo);
            ncm << l;
        }
    const std::function<Parametros(const LinhaIBPT&)> valores = [&arquivo](const LinhaIBPT& l) {
        return Parametros{{QStringLiteral(":CODIGO"), l.codigo},
                          {QStringLiteral(":EX"), l.ex},
                          {QStringLiteral(":TIPO"), QString::number(l.tipo)},
                          {QStringLiteral(":DESCRICAO"), l.descricao},
                          {QStringLiteral(":NAC"), l.nacionalFederal},
                          {QStringLiteral(":IMP"), l.importadosFederal},
                          {QStringLiteral(":EST"), l.estadual},
                          {QStringLiteral(":MUN"), l.municipal},
                          {QStringLiteral(":INI"), l.vigenciaInicio},
                          {QStringLiteral(":FIM"), l.vigenciaFim},
                          {QStringLiteral(":CHAVE"), arquivo.chave},
                          {QStringLiteral(":VERSAO"), arquivo.versao},
                          {QStringLiteral(":FONTE"), arquivo.fonte}};
    };
    substituir<LinhaIBPT>(
        m_conexao, QStringLiteral("IBPT"),
        QStringLiteral(
            "INSERT INTO IBPT (CODIGO, EX, TIPO, DESCRICAO, NACIONALFEDERAL, IMPORTADOSFEDERAL, "
            "ESTADUAL, MUNICIPAL, VIGENCIAINICIO, VIGENCIAFIM, CHAVE, VERSAO, FONTE) VALUES (:CODIGO, "
            ":EX, :TIPO, :DESCRICAO, :NAC, :IMP, :EST, :MUN, :INI, :FIM, :CHAVE, :VERSAO, :FONTE)"),
        ncm, valores, r);
    r.versao = arquivo.versao;
    r.chave = arquivo.chave;
    r.fonte = arquivo.fonte;
    r.vigenciaInicio = arquivo.itens.last().vigenciaInicio;
    r.vigenciaFim = arquivo.itens.last().vigenciaFim;
    r.quantidade = contar(QStringLiteral("IBPT"));
    return r;
}

ResultadoImportacao TabelasFiscais::importarCEST(const QString& caminho) {
    ResultadoImportacao r;
    QByteArray conteudo;
    if (!lerArquivo(caminho, conteudo, r))
        return r;
    const ArquivoTabela<LinhaCEST> arquivo = lerCEST(conteudo);
    r.erros = arquivo.erros;
    if (arquivo.itens.isEmpty()) {
        r.situacao = ResultadoImportacao::Situacao::SemLinhas;
    } else {
        const std::function<Parametros(const LinhaCEST&)> valores = [](const LinhaCEST& l) {
            return Parametros{{QStringLiteral(":CEST"), l.cest},
                              {QStringLiteral(":NCM"), l.ncm},
                              {QStringLiteral(":DESCRICAO"), l.descricao}};
        };
        substituir<LinhaCEST>(m_conexao, QStringLiteral("CEST"),
                              QStringLiteral("INSERT INTO CEST (CEST, NCM, DESCRICAO) VALUES (:CEST, :NCM, "
                                             ":DESCRICAO)"),
                              arquivo.itens, valores, r);
    }
    r.quantidade = contar(QStringLiteral("CEST"));
    return r;
}

ResultadoImportacao TabelasFiscais::importarClassTrib(const QString& caminho) {
    ResultadoImportacao r;
    QByteArray conteudo;
    if (!lerArquivo(caminho, conteudo, r))
        return r;
    const ArquivoTabela<LinhaClassTrib> arquivo = lerClassTrib(conteudo);
    r.erros = arquivo.erros;
    if (arquivo.itens.isEmpty()) {
        r.situacao = ResultadoImportacao::Situacao::SemLinhas;
    } else {
        const std::function<Parametros(const LinhaClassTrib&)> valores = [](const LinhaClassTrib& l) {
            return Parametros{{QStringLiteral(":CST"), l.cst},
                              {QStringLiteral(":CTRIB"), l.ctrib},
                              {QStringLiteral(":DESCRICAO"), l.descricao}};
        };
        substituir<LinhaClassTrib>(
            m_conexao, QStringLiteral("CLASSIFICACAO_TRIBUTARIA"),
            QStringLiteral(
                "INSERT INTO CLASSIFICACAO_TRIBUTARIA (CODIGO, CST, CTRIB, DESCRICAO) VALUES (NEXT "
                "VALUE FOR GEN_CLASSIFICACAO_TRIBUTARIA, :CST, :CTRIB, :DESCRICAO)"),
            arquivo.itens, valores, r);
    }
    r.quantidade = contar(QStringLiteral("CLASSIFICACAO_TRIBUTARIA"));
    return r;
}

int TabelasFiscais::contar(const QString& tabela) {
    // `tabela` is one of this class's own names, never outside input.
    Consulta q(m_conexao, QStringLiteral("SELECT COUNT(*) FROM ") + tabela);
    q.executar();
    return q.proximo() ? q.valor(0).toInt() : 0;
}

QList<LinhaIBPT> TabelasFiscais::listarIBPT() {
    QList<LinhaIBPT> lista;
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
    Consulta q(
        m_conexao,
        QStringLiteral("SELECT CST, CTRIB, DESCRICAO FROM CLASSIFICACAO_TRIBUTARIA ORDER BY CST, CTRIB"));
    q.executar();
    while (q.proximo())
        lista << LinhaClassTrib{q.texto("CST"), q.texto("CTRIB"), q.texto("DESCRICAO")};
    return lista;
}

} // namespace ortaga
