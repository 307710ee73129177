#include "ExportacaoCadastros.h"

#include "ConfigPadrao.h"
#include "Erro.h"
#include "GravaLog.h"
#include "LinhasJson.h"
#include "ZipLeitura.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlField>
#include <QSqlRecord>
#include <QThread>

#include <zip.h>

#include <algorithm>
#include <map>
#include <memory>

namespace ortaga::admin {

namespace {

const QStringList& colunasProduto() {
    static const QStringList c =
        QStringLiteral("CODIGO TIPO CODBARRA REFERENCIA GRUPO UNIDADE ULTFORN LOCALIZACAO ALIQ_ICM ALIQ_PIS "
                       "ALIQ_COF PR_CUSTO "
                       "MARGEM PR_VENDA QTD_ATUAL QTD_MIN E_MEDIO CSTICMS CSTE CSTS CSTIPI CSOSN NCM "
                       "COMISSAO DESCONTO FOTO ATIVO "
                       "CFOP PR_CUSTO_ANTERIOR PR_VENDA_ANTERIOR ULT_COMPRA ULT_COMPRA_ANTERIOR "
                       "PRECO_ATACADO QTD_ATACADO "
                       "COD_BARRA_ATACADO ALIQ_IPI EMPRESA CEST GRADE EFISCAL PAGA_COMISSAO PESO COMPOSICAO "
                       "PRECO_PROMO_ATACADO "
                       "PRECO_PROMO_VAREJO INICIO_PROMOCAO FIM_PROMOCAO ESTOQUE_INICIAL PR_VENDA_PRAZO "
                       "PRECO_VARIAVEL APLICACAO "
                       "REDUCAO_BASE MVA FCP PRODUTO_PESADO SERVICO DT_CADASTRO DESCRICAO PR_CUSTO2 "
                       "PERC_CUSTO RESTAUTANTE "
                       "TEMPO_ESPERA COMPLEMENTO FK_MARCA PREFIXO_BALANCA FK_PRINCIPIO_ATIVO REMEDIO "
                       "TIPO_RESTAURANTE FK_TECIDO "
                       "CFOP_EXTERNO ETQ CSOSN_EXTERNO CST_EXTERNO ALIQ_ICMS_EXTERNO ORIGEM GLP GNN GNI "
                       "PESO_LIQ ANP COMBUSTIVEL "
                       "FK_LCP ISSQN TIPO_TRIBUTACAO QTD_FISCAL ID_PRODUTO_SIMILAR DATA_PRECO "
                       "TRIBUTACAO_MONOFASICA ID_MENU "
                       "VALOR_PEQUENA VALOR_MEDIA VALOR_GRANDE TIPO_ALIMENTO SERIAL MVA_NORMAL "
                       "IMPRIME_TICKET ICMS_DIFERIDO "
                       "QTD_SABORES COD_ENQ_IPI ALIQ_DESON MOTIVO_DESONERACAO COD_BENEFICIO FABRICADO PESO_L "
                       "PESO_B CHATBOOT "
                       "SITUACAO_TRIBUTARIA")
            .split(QLatin1Char(' '));
    return c;
}

// One table of the archive: its entry, the rows exported, the statements that empty it before an import
// (":E" the company), the columns copied back, and the indicator's values.
struct TabelaArquivo {
    const char* arquivo;
    const char* tabela;
    const char* selecao;
    QStringList apagar;
    QStringList colunas;
    const char* rotulo;
    int valorExportacao;
    int valorImportacao;
};

const std::vector<TabelaArquivo>& tabelasArquivo() {
    static const std::vector<TabelaArquivo> t{
        {"grupos.json",
         "GRUPO",
         "SELECT * FROM GRUPO WHERE EMPRESA = :E ORDER BY CODIGO",
         {QStringLiteral("DELETE FROM GRUPO WHERE EMPRESA = :E")},
         {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
          QStringLiteral("ATIVO")},
         "Grupos",
         20,
         20},
        {"marcas.json",
         "MARCA",
         "SELECT * FROM MARCA ORDER BY CODIGO",
         {QStringLiteral("DELETE FROM MARCA")},
         {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ATIVO")},
         "Marcas",
         30,
         30},
        {"forma_pagamento.json",
         "FORMA_PAGAMENTO",
         "SELECT * FROM FORMA_PAGAMENTO ORDER BY CODIGO",
         {QStringLiteral("DELETE FROM FORMA_PAGAMENTO")},
         QStringLiteral(
             "CODIGO DESCRICAO GERACR GERACH ECARTAO USAVD USACR ATIVO TIPO FKCONTADESTINO PARCELAS "
             "INTERVALO TAXA ENTRADA DIAS FK_PESSOA USA_TEF FK_BANDEIRA COD_BEMA COD_DARU COD_ELGI "
             "COD_EPSO GERACC GERACX USA_POS")
             .split(QLatin1Char(' ')),
         "Forma pagamento",
         40,
         40},
        {"unidades.json",
         "UNIDADE",
         "SELECT * FROM UNIDADE ORDER BY CODIGO",
         {QStringLiteral("DELETE FROM UNIDADE WHERE TRIM(CODIGO) <> 'UN'")},
         {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
         "Unidades",
         60,
         60},
        {"produtos.json",
         "PRODUTO",
         "SELECT * FROM PRODUTO WHERE EMPRESA = :E ORDER BY CODIGO",
         {QStringLiteral(
              "DELETE FROM PRODUTO_COMPOSICAO WHERE FK_PRODUTO IN (SELECT CODIGO FROM PRODUTO WHERE "
              "EMPRESA = :E)"),
          QStringLiteral(
              "DELETE FROM PRODUTO_GRADE WHERE FK_PRODUTO IN (SELECT CODIGO FROM PRODUTO WHERE EMPRESA "
              "= :E)"),
          QStringLiteral("DELETE FROM PRODUTO WHERE EMPRESA = :E")},
         colunasProduto(),
         "Produtos",
         70,
         70},
        {"produto_composicao.json",
         "PRODUTO_COMPOSICAO",
         "SELECT * FROM PRODUTO_COMPOSICAO WHERE FK_PRODUTO IN (SELECT CODIGO FROM PRODUTO WHERE EMPRESA = "
         ":E) "
         "ORDER BY FK_PRODUTO, ID_PRODUTO",
         {},
         {QStringLiteral("FK_PRODUTO"), QStringLiteral("ID_PRODUTO"), QStringLiteral("PRECO"),
          QStringLiteral("QUANTIDADE"), QStringLiteral("TOTAL")},
         "",
         0,
         80},
        {"produto_grade.json",
         "PRODUTO_GRADE",
         "SELECT * FROM PRODUTO_GRADE WHERE FK_PRODUTO IN (SELECT CODIGO FROM PRODUTO WHERE EMPRESA = :E) "
         "ORDER "
         "BY CODIGO",
         {},
         {QStringLiteral("CODIGO"), QStringLiteral("FK_PRODUTO"), QStringLiteral("DESCRICAO"),
          QStringLiteral("QTD"), QStringLiteral("PRECO")},
         "",
         0,
         90},
    };
    return t;
}

// Value kinds kept in the archive so that a value goes back exactly as it came.
QString tipoDe(const QSqlField& campo) {
    switch (campo.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
        return QStringLiteral("inteiro");
    case QMetaType::QDate:
        return QStringLiteral("data");
    case QMetaType::QDateTime:
        return QStringLiteral("datahora");
    case QMetaType::QTime:
        return QStringLiteral("hora");
    case QMetaType::QByteArray:
        return QStringLiteral("binario");
    default:
        return QStringLiteral("texto"); // text and exact decimals (read as text)
    }
}

QJsonValue paraJson(const QVariant& v, const QString& tipo) {
    if (v.isNull())
        return QJsonValue::Null;
    if (tipo == QLatin1String("inteiro"))
        return QJsonValue(v.toLongLong());
    if (tipo == QLatin1String("data"))
        return v.toDate().toString(Qt::ISODate);
    if (tipo == QLatin1String("datahora"))
        return v.toDateTime().toString(Qt::ISODateWithMs);
    if (tipo == QLatin1String("hora"))
        return v.toTime().toString(Qt::ISODateWithMs);
    if (tipo == QLatin1String("binario"))
        return QString::fromLatin1(v.toByteArray().toBase64());
    return v.toString();
}

QVariant deJson(const QJsonValue& v, const QString& tipo) {
    if (v.isNull() || v.isUndefined())
        return QVariant();
    if (tipo == QLatin1String("inteiro"))
        return QVariant(static_cast<qlonglong>(v.toDouble()));
    if (tipo == QLatin1String("data"))
        return QDate::fromString(v.toString(), Qt::ISODate);
    if (tipo == QLatin1String("datahora"))
        return QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    if (tipo == QLatin1String("hora"))
        return QTime::fromString(v.toString(), Qt::ISODateWithMs);
    if (tipo == QLatin1String("binario"))
        return QByteArray::fromBase64(v.toString().toLatin1());
    return v.toString();
}

// The rows of one query as a JSON dataset: {"tabela", "colunas": [{"nome", "tipo"}], "linhas": [[...]]}.
QByteArray conjuntoJson(Consulta& c, const QString& tabela, int* linhas) {
    const QSqlRecord r = c.query().record();
    QJsonArray colunas;
    QStringList tipos;
    for (int i = 0; i < r.count(); ++i) {
        tipos << tipoDe(r.field(i));
        colunas.append(
            QJsonObject{{QStringLiteral("nome"), r.fieldName(i)}, {QStringLiteral("tipo"), tipos.last()}});
    }
    QJsonArray dados;
    while (c.proximo()) {
        QJsonArray linha;
        for (int i = 0; i < r.count(); ++i)
            linha.append(paraJson(c.valor(i), tipos[i]));
        dados.append(linha);
    }
    *linhas = int(dados.size());
    return QJsonDocument(QJsonObject{{QStringLiteral("tabela"), tabela},
                                     {QStringLiteral("colunas"), colunas},
                                     {QStringLiteral("linhas"), dados}})
        .toJson(QJsonDocument::Compact);
}

struct Zip {
    zip_t* z = nullptr;
    ~Zip() {
        if (z)
            zip_discard(z);
    }
};

QString erroZip(zip_t* z) {
    return QString::fromLocal8Bit(zip_strerror(z));
}

} // namespace

QString pastaExportacao(const QString& pastaPrograma, const QString& cnpj) {
    QStringList partes;
    for (const QString& p : cnpj.trimmed().split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (p != QLatin1String(".") && p != QLatin1String("..") && !p.contains(QLatin1Char('\\')))
            partes << p;
    return QDir(pastaPrograma).filePath(QStringLiteral("exportação/") + partes.join(QLatin1Char('/')));
}

ExportacaoCadastros::ExportacaoCadastros(Conexao& conexao, int empresa)
    : m_conexao(conexao), m_empresa(empresa) {}

QString ExportacaoCadastros::exportar(const QString& pasta, const Progresso& progresso) {
    const auto avancar = [&](int valor, const QString& rotulo) {
        if (progresso)
            progresso(valor, rotulo);
    };
    if (!QDir().mkpath(pasta))
        throw Erro(QStringLiteral("Não foi possível criar a pasta %1").arg(pasta));
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("cadastros.zip"));
    avancar(0, QStringLiteral("Exportando"));
    std::vector<std::pair<QByteArray, QByteArray>> entradas; // name, content
    int total = 0;
    for (const TabelaArquivo& t : tabelasArquivo()) {
        Consulta c(m_conexao, QLatin1String(t.selecao));
        if (QLatin1String(t.selecao).contains(QLatin1String(":E")))
            c.bind(QStringLiteral(":E"), m_empresa);
        c.executar();
        int linhas = 0;
        QByteArray json = conjuntoJson(c, QLatin1String(t.tabela), &linhas);
        // Every table goes in, an empty one as an empty list: the import needs each of them.
        total += linhas;
        entradas.emplace_back(QByteArray(t.arquivo), std::move(json));
        if (*t.rotulo)
            avancar(t.valorExportacao, QLatin1String(t.rotulo));
    }
    avancar(80, QString());
    QFile::remove(arquivo);
    if (total == 0) {
        avancar(100, QString());
        return {};
    }
    // Written beside and renamed when whole: a failed export never leaves a half archive under the name.
    const QString temporario = arquivo + QStringLiteral(".tmp");
    QFile::remove(temporario);
    int erro = 0;
    Zip zip;
    zip.z = zip_open(QFile::encodeName(temporario).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!zip.z)
        throw Erro(QStringLiteral("Não foi possível criar o arquivo %1").arg(arquivo));
    for (const auto& [nome, conteudo] : entradas) {
        zip_source_t* fonte =
            zip_source_buffer(zip.z, conteudo.constData(), zip_uint64_t(conteudo.size()), 0);
        const zip_int64_t i = fonte ? zip_file_add(zip.z, nome.constData(), fonte, ZIP_FL_ENC_UTF_8) : -1;
        if (i < 0) {
            if (fonte)
                zip_source_free(fonte);
            throw Erro(QStringLiteral("Não foi possível gravar %1: %2")
                           .arg(QString::fromLatin1(nome), erroZip(zip.z)));
        }
        zip_set_file_compression(zip.z, zip_uint64_t(i), ZIP_CM_DEFLATE, 0);
    }
    if (zip_close(zip.z) != 0) {
        const QString motivo = erroZip(zip.z);
        QFile::remove(temporario);
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, motivo));
    }
    zip.z = nullptr;
    if (!QFile::rename(temporario, arquivo)) {
        QFile::remove(temporario);
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
    }
    avancar(100, QStringLiteral("Pronto!"));
    return arquivo;
}

namespace {

// The database's refusal of a row said in Portuguese; the engine's own text goes to the log.
QString motivoRecusa(const QString& engine) {
    static const QRegularExpression coluna(
        QStringLiteral("validation error for column \"?([^\".]*)\"?\\.\"?([^\",]*)\"?, value \"([^\"]*)\""));
    if (const auto m = coluna.match(engine); m.hasMatch()) {
        const QString valor = m.captured(3) == QLatin1String("*** null ***")
                                  ? QStringLiteral("vazio")
                                  : QStringLiteral("\"%1\"").arg(m.captured(3));
        return QStringLiteral("a coluna %1 não aceita o valor %2").arg(m.captured(2), valor);
    }
    if (engine.contains(QLatin1String("PRIMARY or UNIQUE KEY")))
        return QStringLiteral("o código já está em outra linha");
    if (engine.contains(QLatin1String("FOREIGN KEY")))
        return QStringLiteral("refere-se a um cadastro que não existe");
    if (engine.contains(QLatin1String("string right truncation")))
        return QStringLiteral("um texto é maior que o da coluna");
    if (engine.contains(QLatin1String("conversion error")) || engine.contains(QLatin1String("overflow")))
        return QStringLiteral("um valor não cabe no tipo da coluna");
    return QStringLiteral("o banco de dados recusou a linha");
}

} // namespace

bool ExportacaoCadastros::importar(const QString& arquivo, const Progresso& progresso) {
    const auto avancar = [&](int valor, const QString& rotulo) {
        if (progresso)
            progresso(valor, rotulo);
    };
    avancar(0, QStringLiteral("Importando"));
    // A shop's registers are tens of megabytes of JSON; a few bytes of zip can claim gigabytes.
    constexpr LimitesZip limites{256ll * 1024 * 1024, 512ll * 1024 * 1024, 64};
    const ZipLeitura zip(arquivo, QStringLiteral("Arquivo cadastros.zip inválido!"), limites);
    // Entries are read as a stream, never written out; one that would leave the archive's root is refused.
    // Only the tables' entries are read at all.
    std::map<QString, qint64> entradas;
    const qint64 n = zip.entradas();
    if (n <= 0)
        throw Erro(QStringLiteral("Arquivo cadastros.zip inválido!"));
    QList<qint64> tabelas;
    for (qint64 i = 0; i < n; ++i) {
        const QString nome = zip.nome(i);
        if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) ||
            nome.contains(QLatin1String("..")))
            throw Erro(QStringLiteral(
                           "Arquivo cadastros.zip inválido: a entrada \"%1\" fica fora da pasta do arquivo.")
                           .arg(nome));
        if (std::any_of(tabelasArquivo().cbegin(), tabelasArquivo().cend(),
                        [&](const TabelaArquivo& t) { return nome == QLatin1String(t.arquivo); }))
            tabelas << i;
    }
    zip.conferirTamanhos(tabelas);
    for (const qint64 i : std::as_const(tabelas))
        entradas[zip.nome(i)] = i;

    Transacao tr(m_conexao);
    bool completo = false;
    int anterior = 0;
    for (const TabelaArquivo& t : tabelasArquivo()) {
        const auto e = entradas.find(QLatin1String(t.arquivo));
        const bool presente = e != entradas.end();
        // Groups to products decide by themselves; compositions and variants only when present.
        if (t.apagar.isEmpty()) {
            if (presente)
                completo = true;
        } else {
            completo = presente;
        }
        if (!presente)
            continue;
        const QString nomeArquivo = QLatin1String(t.arquivo);
        // Rows are read one at a time: the whole document is never held.
        qint64 lidos = 0;
        const auto fonte = zip.fluxo(e->second);
        LinhasJson leitor(
            [&](char* destino, qint64 maximo) {
                const qint64 k = fonte(destino, maximo);
                lidos += k;
                return k;
            },
            nomeArquivo);
        leitor.abrir();
        for (const QString& sql : t.apagar)
            m_conexao.executar(sql, sql.contains(QLatin1String(":E"))
                                        ? Parametros{{QStringLiteral(":E"), m_empresa}}
                                        : Parametros{});
        std::map<QString, std::pair<int, QString>> posicao; // column -> index in the row, kind
        const QJsonArray& colunasArquivo = leitor.colunas();
        for (int i = 0; i < colunasArquivo.size(); ++i) {
            const QJsonObject c = colunasArquivo[i].toObject();
            posicao[c.value(QStringLiteral("nome")).toString().toUpper()] = {
                i, c.value(QStringLiteral("tipo")).toString()};
        }
        QStringList colunas, marcadores;
        for (const QString& c : t.colunas)
            if (posicao.count(c)) {
                colunas << c;
                marcadores << QStringLiteral(":") + c;
            }
        // Column names come from the fixed lists above, never from the file.
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(QLatin1String(t.tabela), colunas.join(QStringLiteral(", ")),
                                        marcadores.join(QStringLiteral(", ")));
        // A text longer than its column is refused naming the row's record and the column, before the
        // engine's plain truncation error.
        const QHash<QString, int> tamanhos = tamanhosTexto(m_conexao, QLatin1String(t.tabela));
        const bool unidade = qstrcmp(t.tabela, "UNIDADE") == 0;
        const qint64 tamanho = std::max<qint64>(zip.tamanho(e->second), 1);
        QJsonArray linha;
        while (leitor.proxima(linha)) {
            if (colunas.isEmpty())
                continue;
            Parametros valores;
            for (const QString& c : colunas) {
                const auto& [i, tipo] = posicao[c];
                QVariant v = deJson(linha.at(i), tipo);
                if (c == QLatin1String("EMPRESA"))
                    v = m_empresa;
                valores.emplace_back(QStringLiteral(":") + c, v);
            }
            for (const auto& [marcador, v] : valores) {
                const QString coluna = marcador.mid(1);
                const auto limite = tamanhos.constFind(coluna);
                if (limite == tamanhos.cend() || v.typeId() != QMetaType::QString ||
                    v.toString().size() <= *limite)
                    continue;
                const auto valorDe = [&](const char* c) {
                    const auto p = posicao.find(QLatin1String(c));
                    return p == posicao.end()
                               ? QString()
                               : deJson(linha.at(p->second.first), p->second.second).toString();
                };
                QString registro = valorDe("CODIGO").trimmed();
                if (!registro.isEmpty()) {
                    const QString descricao = valorDe("DESCRICAO").simplified();
                    registro =
                        QStringLiteral(" (código %1%2)")
                            .arg(registro, descricao.isEmpty()
                                               ? QString()
                                               : QStringLiteral(", \"%1\"")
                                                     .arg(descricao.size() > 30
                                                              ? descricao.left(30) + QStringLiteral("…")
                                                              : descricao));
                }
                throw Erro(
                    QStringLiteral("Dados não foram importados: a linha %1 de %2%3 foi recusada (%4 tem %5 "
                                   "caracteres; a coluna aceita até %6). Nada foi alterado.")
                        .arg(leitor.numero())
                        .arg(nomeArquivo, registro, coluna)
                        .arg(v.toString().size())
                        .arg(*limite));
            }
            if (unidade) {
                const QJsonValue codigo = linha.at(posicao[QStringLiteral("CODIGO")].first);
                const QJsonValue descricao = posicao.count(QStringLiteral("DESCRICAO"))
                                                 ? linha.at(posicao[QStringLiteral("DESCRICAO")].first)
                                                 : QJsonValue();
                if (codigo.toString().trimmed() == QLatin1String("UN") || descricao.isNull() ||
                    descricao.toString().trimmed() == QLatin1String("UNIDADE"))
                    continue;
            }
            try {
                m_conexao.executar(insert, valores);
            } catch (const Erro& erro) {
                GravaLog(QStringLiteral("Importação de cadastros: a linha %1 de %2 foi recusada: %3")
                             .arg(leitor.numero())
                             .arg(nomeArquivo, erro.mensagem()));
                throw Erro(QStringLiteral("Dados não foram importados: a linha %1 de %2 foi recusada (%3). "
                                          "Nada foi alterado.")
                               .arg(leitor.numero())
                               .arg(nomeArquivo, motivoRecusa(erro.mensagem())));
            }
            if (leitor.numero() % 1000 == 0)
                avancar(anterior +
                            int((t.valorImportacao - anterior) * std::min<qint64>(lidos, tamanho) / tamanho),
                        QString());
        }
        anterior = t.valorImportacao;
        avancar(t.valorImportacao, QString());
    }
    if (!completo)
        return false; // the transaction rolls back
    tr.commit();
    avancar(100, QStringLiteral("Pronto!"));
    return true;
}

std::function<bool(const ExportacaoCadastros::Progresso&)>
ExportacaoCadastros::importacaoSeparada(const QString& arquivo) const {
    const QSqlDatabase db = m_conexao.db();
    return [servidor = m_conexao.servidor(), banco = m_conexao.banco(), usuario = db.userName(),
            senha = db.password(), porta = db.port(), empresa = m_empresa,
            arquivo](const Progresso& progresso) {
        // One name per thread: a connection belongs to the thread that opened it.
        Conexao c(QStringLiteral("importacao-cadastros-%1").arg(quintptr(QThread::currentThreadId()), 0, 16));
        c.configurar(servidor, banco, usuario, senha, porta);
        c.conectar();
        const bool importado = ExportacaoCadastros(c, empresa).importar(arquivo, progresso);
        c.desconectar();
        return importado;
    };
}

} // namespace ortaga::admin
